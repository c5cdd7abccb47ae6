/*
 * Keeps one table of caption words, filled as a whole in German or English, and turns flags into
 * its yes/no words and back. Both directions read the table at the moment of the call, so a word
 * written before a language switch is not recognised after it. The table holds Windows-1252 bytes,
 * which is why words with umlauts pass through _cp.
 */
#include "foundation/text/captions.h"

#include "foundation/text/cp1252.h"
#include "foundation/text/name_case.h"
#include "foundation/text/strings.h"

namespace valdoran {
namespace {

constexpr std::size_t kMaxYesNoLen = 10;

TStandardCaptions Captions(bool english) {
    TStandardCaptions c;
    c.CaptionYes = english ? "Yes" : "JA";
    c.CaptionNo = english ? "No" : "NEIN";
    c.CaptionCancel = english ? "Cancel" : "Abbruch";
    c.CaptionQuestion = english ? "Question" : "Frage";
    c.CaptionWarning = english ? "Warning" : "Warnung";
    c.CaptionError = english ? "Error" : "Fehler";
    c.CaptionErrorUpper = english ? "ERROR" : "FEHLER";
    // In the UTF-8 literal Ü takes two bytes; _cp makes it the single byte 0xDC.
    c.CaptionApply = english ? "Apply" : "Übernehmen"_cp;
    c.CaptionAbout = english ? "about" : "über"_cp;
    c.CaptionInputError = english ? "Input Error" : "Eingabefehler";
    c.CaptionDialogHelp = english ? "Dialog Help" : "Dialoghilfe";
    c.CaptionMessage = english ? "Information" : "Mitteilung";
    c.CaptionAttention = english ? "Attention" : "Achtung";
    c.CaptionHelp = english ? "Help" : "Hilfe";
    c.CaptionNextStep = english ? "Next Step" : "Weiter";
    c.CaptionNext = english ? "Next" : "Nächster"_cp;
    c.CaptionPrevious = english ? "Previous" : "Voriger";
    return c;
}

}  // namespace

// Filled during static initialisation. Cp1252 reads a constexpr table, so the initialisation order
// of the files does not matter to it.
TStandardCaptions StandardCaptions = Captions(false);

void SetCaptionLanguage(int flag) {
    StandardCaptions = Captions(flag != 0);
}

std::string YesNoStr(int flag) {
    const TShortStr<20>& caption =
        flag != 0 ? StandardCaptions.CaptionYes : StandardCaptions.CaptionNo;
    return ClipText(caption.view(), kMaxYesNoLen);
}

std::string BoolToYesNoStr(bool value) {
    return YesNoStr(value ? 1 : 0);
}

int StrToYesNo(std::string_view text, bool& ok) {
    // Clipping comes before trimming, so leading blanks use up the ten characters: eight blanks
    // and "NEIN" leave "NE", which is not recognised.
    std::string word = ClipText(text, kMaxYesNoLen);
    TrimStr(word);
    ok = true;
    if (NamesEqualNoCase(word, StandardCaptions.CaptionNo.view())) return 0;
    if (NamesEqualNoCase(word, StandardCaptions.CaptionYes.view())) return 1;
    // An unknown text returns 0 just as a "no" does; ok alone tells them apart.
    ok = false;
    return 0;
}

}  // namespace valdoran
