#pragma once
// The editor of the DOS target's line-oriented language files: a source
// file of German texts, a translation file whose line i translates source
// line i (line 0 is the language's header line "name charset verbalization")
// and the common comment file DOSULVAR\lang\langcom.txt, side by side in a
// list of three columns (view 502, menu 224). Translations and comments are
// edited in input dialogs or the soft keyboard and stored back; a file
// named "new.txt" is a template and never overwritten.

#include <string>
#include <string_view>
#include <vector>

#include "foundation/drawing/canvas.h"

namespace valdoran {

class TACW;
class TCommandRegistry;

inline constexpr std::uint16_t kViewTranslationEditor = 502;
inline constexpr std::uint16_t kMenuTranslationEditor = 224;

// The header line of a language file: the language's name, its character
// set (second word) and verbalization number (third word); a missing or
// non-numeric word gives 0.
struct TLanguageHeader {
    std::string name;
    int charset = 0;
    int verbalization = 0;
};
TLanguageHeader ParseLanguageHeader(std::string_view line);

// A font fits a language when the language's set is 0 and the font's is
// 0 or 1 (the default), or when both are equal.
bool FontFitsLanguage(int languageCharset, int fontCharset);
// Double-byte fonts: the character sets 128, 129, 130, 134 and 136.
bool IsDoubleByteCharset(int charset);

struct TTranslationEditor {
    std::string sourceFile, translationFile, commentFile;  // Windows form
    TLanguageHeader language;
    TFont font;
    bool codeForm = false;     // some translation line is in character-code form
    bool doubleByte = false;   // the font's character set is double-byte
    bool translationsChanged = false;
    bool commentsChanged = false;
    // One row per source line.
    std::vector<std::string> sources, translations, comments;
};
// The editor of the view (one for the program).
TTranslationEditor& TranslationEditor();

// Fills the rows from the three files: each source line (up to 80
// characters shown), the translation line of the same number (decoded when
// it is in character-code form, which sets codeForm) and the comment line
// (up to 80); lines a file lacks are empty. False when the source or the
// translation file cannot be read.
bool LoadTranslationRows(TTranslationEditor& e);
// Writes one line per row: translations (all but line 0 in character-code
// form when codeForm is set) or comments. Written whole or not at all.
bool WriteTranslationLines(const TTranslationEditor& e, const std::string& file);
bool WriteCommentLines(const TTranslationEditor& e, const std::string& file);

// 939 and 952: asks the translation file and a fitting font, then shows the
// three columns in the window (a shown editor is stored first, asking).
void OpenTranslationEditor(TACW& window, const std::string& sourceFile);
// The row's translation (from 1) in a one-line input dialog ("Input
// Translation for " + source line, "Text", 120); in character-code form
// while codeForm is set.
void EditTranslationLine(TACW& window, int row);
// The row's comment ("Input Comment for", "Text", 120).
void EditTranslationComment(TACW& window, int row);
// Stores changed translations and comments: asking each (leaving the view)
// or at once with the messages "Translation stored" / "No Changes".
void StoreTranslationFile(TACW& window, bool asking);
// The selected row of the shown editor (from 1); 0 without one.
int SelectedTranslationRow(const TACW& window);
// The list of the shown editor; nullptr when none is shown.
class tvxlistview;
tvxlistview* TranslationEditorList();

// The tool menus of the DOS target (the editor among them) are offered
// while the target's resource folder (DOSULVAR) is present.
bool DosResourcePackagePresent();

// 939, 950, 951, 952, 959 and the change command 112 in the view; leaving
// the view stores asking and frees the list.
void RegisterTranslationEditorCommands(TCommandRegistry& registry);

}  // namespace valdoran
