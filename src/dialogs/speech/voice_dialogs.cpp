/*
 * Builds and runs the dialogs for speech output, and words or speaks the test lines for a voice.
 * Both dialog classes take the same path: the constructor lays out numbered items and calls
 * SetupWindow, which fills the controls from the bound record, and canclose checks the ranges and
 * writes that record. The Show functions for them bind the dialog to a copy and take it over only
 * after OK. The voice lists and the audio format rest on the shared state behind SpeechOutput();
 * its list of usable voices must stay the same while a dialog is open, because entries are matched
 * by position.
 */
#include "dialogs/speech/voice_dialogs.h"

#include <algorithm>

#include "foundation/messages/messages.h"
#include "foundation/text/cp1252.h"
#include "project/model/message_shortcuts.h"
#include "services/speech/espeak_synth.h"
#include "services/speech/speech_api.h"
#include "ui/framework/boxes/message_boxes.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/dialogs/dialog_item_values.h"
#include "ui/framework/generic/choice_dialogs.h"

namespace valdoran {

namespace {

constexpr TColorRef kInfoColour = MakeColorRef(255, 255, 225);

std::string Blanks(std::string s) {
    std::replace(s.begin(), s.end(), '_', ' ');
    return s;
}

// A percent edit within 10..100; false (the dialog stays open) otherwise.
bool ReadPercent(Tvxdialog& d, int id, std::int16_t& value) {
    // Works on a local, so value changes only after the check has passed: 10 and 100 are accepted,
    // 9 and 101 refused.
    std::int16_t v = value;
    bool ok = true;
    int errorId = 0;
    ReadDlgIntInRange(d, id, v, 10, 100, ok, errorId);
    if (!ok) {
        FocusDlgItemError(d, errorId, false);
        return false;
    }
    value = v;
    return true;
}

}  // namespace

// Entry k stands for voice number usableMap[k]. With usableMap {0, 3, 5} and voice 3 the texts
// begin with 1, 2 and 3, and position 1 is selected. A voice that is not in the map leaves
// position 0 selected, so a following OK stores the first usable voice in its place.
void FillVoiceCombo(Tvxdialog& d, int id, int voice) {
    const TVoiceList& v = SpeechOutput().voices;
    int selected = 0;
    for (std::size_t k = 0; k < v.usableMap.size(); ++k) {
        const int n = v.usableMap[k];
        AddDlgComboString(d, id, std::to_string(k + 1) + " " + GetVoiceName(n));
        if (n == voice) selected = static_cast<int>(k);
    }
    SetDlgComboSel(d, id, selected);
}

// The inverse of FillVoiceCombo: position 1 of {0, 3, 5} gives 3. It goes by position, not by
// text, so the combo must keep the order in which its entries were added. The upper bound also
// turns position 0 of an empty list into -1, on which the callers keep the old voice.
int ChosenVoice(Tvxdialog& d, int id) {
    const TVoiceList& v = SpeechOutput().voices;
    const int k = ReadDlgComboSel(d, id);
    return k >= 0 && k < static_cast<int>(v.usableMap.size()) ? v.usableMap[static_cast<std::size_t>(k)] : -1;
}

// --- one standard voice ------------------------------------------------------

Tstimmparamdlg1::Tstimmparamdlg1(TWindowRef owner, const std::string& caption, TSprecherRec& voice)
    : Tvxdialog(owner), voice_(voice) {
    // p[0] is the header, p[1..3] are the labels, p[4..6] the inputs, and the buttons start at
    // p[7]; i carries the next free slot along. The input numbers 0, 1 and 2 answer to kVoiceList,
    // kVoiceSpeed and kVoicePitch (300..302), so both orders must change together.
    GetDlgLineMetrics();
    TDlgItemArray& p = *par;
    int i = 1;
    AddDlgLabel(2, 1, i, 25, "Stimme", p[i]);
    ++i;
    AddDlgLabel(2, 3, i, 25, "Speed (%)", p[i]);
    ++i;
    AddDlgLabel(2, 5, i, 25, "Pitch (%)", p[i]);
    ++i;
    labelcount = 3;
    AddDlgDropDownList(15, 1, 0, 30, 12, p[i++]);
    AddDlgEdit(15, 3, 1, 30, std::to_string(voice.speed), p[i++]);
    AddDlgEdit(15, 5, 2, 30, std::to_string(voice.pitch), p[i++]);
    inputcount = 3;
    int buttons = 2;
    AddDlgStdButtons(75, 8, i, buttons, p);
    itemcount = std::uint16_t(i - 1 + buttons);
    SetDlgHeader(75, 11, caption, p[0]);
    dialogid = 0;
    // Comes last because it fills the controls that the items above describe. A virtual call in a
    // constructor reaches this class's own SetupWindow, not that of a derived class.
    SetupWindow();
}

void Tstimmparamdlg1::SetupWindow() {
    Tvxdialog::SetupWindow();
    FillVoiceCombo(*this, kVoiceList, voice_.voice);
    SetDlgItemLong(*this, kVoiceSpeed, voice_.speed, 5);
    SetDlgItemLong(*this, kVoicePitch, voice_.pitch, 5);
}

// Both percents are read into locals before voice_ is touched, so a refused pitch does not leave a
// new speed behind. The || stops at the first bad field, and only that one is reported.
bool Tstimmparamdlg1::canclose() {
    if (!Tvxdialog::canclose()) return false;
    std::int16_t speed = voice_.speed, pitch = voice_.pitch;
    if (!ReadPercent(*this, kVoiceSpeed, speed) || !ReadPercent(*this, kVoicePitch, pitch)) return false;
    const int n = ChosenVoice(*this, kVoiceList);
    if (n >= 0) voice_.voice = static_cast<std::uint8_t>(n);
    voice_.speed = speed;
    voice_.pitch = pitch;
    return true;
}

// canclose writes into the record it is bound to, so the dialog gets a copy; the caller's voice
// changes only when ShowModal returns 1.
bool ShowVoiceDlg(TWindowRef owner, const std::string& caption, TSprecherRec& voice) {
    TSprecherRec edited = voice;
    Tstimmparamdlg1 d(owner, caption, edited);
    if (d.ShowModal() != 1) return false;
    voice = edited;
    return true;
}

// --- a person ------------------------------------------------------------------

Tstimmparamdlg2::Tstimmparamdlg2(TWindowRef owner, TPersonRec& person)
    : Tvxdialog(owner), person_(person) {
    // The labels take p[1..10] and the inputs p[11..20]. Input k stands in row 1 + 2 * k beside
    // label k and is reached as pdName + k, so a new field in the middle means changing kLabels,
    // the loops, the counts and TPersonDlgItem together.
    GetDlgLineMetrics();
    TDlgItemArray& p = *par;
    static const char* kLabels[] = {"Name",
                                    "Beschreibung",
                                    "Stimme",
                                    "Speed (%,Ber:0..100,Def:50)",
                                    "Pitch (%,Ber:0..100,Def:50)",
                                    "Größe(Ber:2.0..10,Def:6)",
                                    "Dicke(Ber:0.5..3,Def:1)",
                                    "Hautfarbe",
                                    "Haarfarbe",
                                    "Schuhfarbe"};
    int i = 1;
    for (int k = 0; k < 10; ++k, ++i) AddDlgLabel(2, 1 + 2 * k, i, 30, Cp1252(kLabels[k]), p[i]);
    labelcount = 10;
    AddDlgEdit(25, 1, 0, 30, "", p[i++]);
    AddDlgEdit(25, 3, 1, 60, "", p[i++]);
    AddDlgDropDownList(25, 5, 2, 60, 20, p[i++]);
    // Inputs 3..6 are speed, pitch, size and thickness in rows 7 to 13; inputs 7..9 are the three
    // colours in rows 15 to 19. The edits stay empty here since SetupWindow fills them.
    for (int k = 3; k <= 6; ++k) AddDlgEdit(25, 1 + 2 * k, k, 30, "", p[i++]);
    for (int k = 7; k <= 9; ++k) AddDlgDropDownList(25, 1 + 2 * k, k, 30, 12, p[i++]);
    inputcount = 10;
    int buttons = 2;
    AddDlgStdButtons(115, 22, i, buttons, p);
    itemcount = std::uint16_t(i - 1 + buttons);
    SetDlgHeader(115, 25, "Personendaten", p[0]);
    dialogid = 0;
    SetupWindow();
}

void Tstimmparamdlg2::SetupWindow() {
    Tvxdialog::SetupWindow();
    SetDlgItemStrMax(*this, pdName, person_.name.view(), 20);
    SetDlgItemStrMax(*this, pdBeschreibung, person_.beschreibung.view(), 120);
    FillVoiceCombo(*this, pdStimme, person_.voice);
    SetDlgItemLong(*this, pdSpeed, person_.speed, 5);
    SetDlgItemLong(*this, pdPitch, person_.pitch, 5);
    SetDlgItemReal(*this, pdGroesse, person_.size.ToExtended(), 2);
    SetDlgItemReal(*this, pdDicke, person_.thickness.ToExtended(), 2);
    // The position in a colour list is the colour number. A stored number above 15 is shown as 15,
    // and OK then stores 15 unless another colour is chosen.
    FillDlgColourCombo(*this, pdHautfarbe, 15, false, std::min<int>(person_.skinColour, 15));
    FillDlgColourCombo(*this, pdHaarfarbe, 15, false, std::min<int>(person_.hairColour, 15));
    FillDlgColourCombo(*this, pdSchuhfarbe, 15, false, std::min<int>(person_.shoeColour, 15));
}

bool Tstimmparamdlg2::canclose() {
    if (!Tvxdialog::canclose()) return false;
    // The record holds speed and pitch unsigned while ReadPercent works on int16; once the values
    // are within 10..100 the cast back loses nothing.
    std::int16_t speed = static_cast<std::int16_t>(person_.speed);
    std::int16_t pitch = static_cast<std::int16_t>(person_.pitch);
    if (!ReadPercent(*this, pdSpeed, speed) || !ReadPercent(*this, pdPitch, pitch)) return false;
    TReal6 size = person_.size, thickness = person_.thickness;
    bool ok = true;
    int errorId = 0;
    ReadDlgRealInRange(*this, pdGroesse, size, TReal6::From(2.0), TReal6::From(10.0), ok, errorId);
    // Read only when the size has passed, so errorId still names the size field if that one
    // failed.
    if (ok) ReadDlgRealInRange(*this, pdDicke, thickness, TReal6::From(0.5), TReal6::From(3.0), ok, errorId);
    if (!ok) {
        FocusDlgItemError(*this, errorId, false);
        return false;
    }
    // No check follows from here on, so the fields of person_ change together or not at all.
    person_.name = ReadDlgItemStr(*this, pdName, 20);
    person_.beschreibung = ReadDlgItemStr(*this, pdBeschreibung, 120);
    const int n = ChosenVoice(*this, pdStimme);
    if (n >= 0) person_.voice = static_cast<std::uint8_t>(n);
    person_.speed = static_cast<std::uint16_t>(speed);
    person_.pitch = static_cast<std::uint16_t>(pitch);
    person_.size = size;
    person_.thickness = thickness;
    // The lambda leaves the old colour in place when a list has no selection.
    auto colour = [this](int id, std::uint8_t& field) {
        const int sel = ReadDlgComboSel(*this, id);
        if (sel >= 0) field = static_cast<std::uint8_t>(sel);
    };
    colour(pdHautfarbe, person_.skinColour);
    colour(pdHaarfarbe, person_.hairColour);
    colour(pdSchuhfarbe, person_.shoeColour);
    return true;
}

bool ShowPersonDlg(TWindowRef owner, TPersonRec& person) {
    TPersonRec edited = person;
    Tstimmparamdlg2 d(owner, edited);
    if (d.ShowModal() != 1) return false;
    person = edited;
    return true;
}

// --- tests of the voices -------------------------------------------------------------

bool SpeakVoiceTest(const TProgParamRec& settings, const TSprecherRec& voice) {
    const std::string text = Blanks(GetVoiceName(voice.voice) + " Speed " + std::to_string(voice.speed));
    // Pitch goes before speed in this call, the reverse of their order in the dialogs. Both are
    // cast to the same type, so a swap would compile unnoticed.
    return SpeakTextChecked(settings.speechEngine, true, false, voice.voice,
                            static_cast<std::uint16_t>(voice.pitch), static_cast<std::uint16_t>(voice.speed),
                            text);
}

std::string StandardVoiceTestText(const TSprecherRec& voice, bool female) {
    // The language of the voice picks the wording: 1 gives the English text, every other value the
    // German one. Two blanks separate the text from the name.
    const bool english = GetVoiceLanguage(voice.voice) == 1;
    std::string text = english ? std::string("Standardvoice ") + (female ? "female" : "male")
                               : "Standardstimme "_cp + (female ? "weiblich" : "männlich"_cp);
    return text + "  " + Blanks(GetVoiceName(voice.voice));
}

// --- audio format, information, driver -------------------------------------------------

bool ChooseAudioFormat(TWindowRef owner, TProgParamRec& settings) {
    // The choice acts on the live voice object, and settings is only read. Both tests are needed
    // because the engine setting alone does not tell whether a voice object exists.
    if (settings.speechEngine != 1) {
        ShowMeldung("Sprachausgabe (eSpeak NG) nicht aktiv!");
        return false;
    }
    SpVoice* voice = SpeechOutput().voice.get();
    if (voice == nullptr) {
        ShowMeldung("Sprachausgabe (eSpeak NG) nicht initialisiert");
        return false;
    }
    TChoiceTextArray texts{}, hints{};
    for (int k = 1; k <= 7; ++k) texts[static_cast<std::size_t>(k - 1)] = GetAudioFormatName(k);
    // Formats count from 1, list positions from 0: format 3 preselects position 2, and choosing
    // position 4 sets format 5. An index still negative after the box counts as no choice, as it
    // would give AudioFormatCode a number below 1.
    std::int16_t index = static_cast<std::int16_t>(AudioFormatIndex(GetAudioOutputFormat(*voice)) - 1);
    if (!AskChoiceCombo(owner, 20, 30, "Audioparameter eingeben", "Audioformat", 0, 6, texts, hints, index) ||
        index < 0)
        return false;
    SetAudioOutputFormat(*voice, AudioFormatCode(index + 1));
    ShowSapiInfo(owner);
    return true;
}

void ShowSapiInfo(TWindowRef owner) {
    ShowTextBoxModal(owner, kInfoColour, 70, GetSapiInfoText(SpeechOutput().voice.get()), "Sprachausgabe-Info");
}

void ShowSpeechEngineInfo(TWindowRef owner) {
    ShowTextBoxModal(owner, kInfoColour, 70, EspeakSynth::EngineReport(), "Sprachsynthese");
}

// One check yields two flags: the return value is found, while exists is handed out separately.
// The report is shown on every call, the message with both paths only when the path was replaced.
bool CheckSapiDriverPath(TWindowRef owner, TProgParamRec& settings, bool& exists) {
    const TSapiDriverCheck c = CheckSapiDriverPathIn(settings);
    ShowTextBoxModal(owner, kInfoColour, 70, c.report, "Sprachsynthese");
    if (c.updated)
        ShowMeldung("Pfad der Sprachsynthese wurde aktualisiert\r\n" + c.oldPath + " ->\r\n" + c.newPath);
    exists = c.exists;
    return c.found;
}

// For callers that need only the found flag; exists is dropped.
bool CheckSapiDriver(TWindowRef owner, TProgParamRec& settings) {
    bool exists = false;
    return CheckSapiDriverPath(owner, settings, exists);
}

}  // namespace valdoran
