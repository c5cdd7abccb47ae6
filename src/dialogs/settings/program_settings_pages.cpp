/*
 * Builds the program settings pages, fills their controls from the program parameter record and
 * reads them back. Each constructor lays out its items in the item array, labels before inputs,
 * has FinishItems add buttons and header, and then calls SetupWindow to load the controls. On OK,
 * canclose lets the page read into a copy, commits it and calls TakeOver, which carries values on
 * into the options, locale, message and drawing state. Some buttons on the speech page act at once
 * instead of waiting for OK.
 */
#include "dialogs/settings/program_settings_pages.h"

#include <QAbstractButton>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "dialogs/settings/project_settings_pages.h"
#include "dialogs/speech/voice_dialogs.h"
#include "foundation/messages/messages.h"
#include "foundation/drawing/text_screen.h"
#include "foundation/numbers/real_text.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/strings.h"
#include "foundation/time/date_locale.h"
#include "project/model/message_shortcuts.h"
#include "services/settings/settings_store.h"
#include "services/speech/speech_api.h"
#include "services/speech/speech_sound.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/dialogs/dialog_item_values.h"
#include "ui/framework/dialogs/dialog_settings.h"
#include "ui/framework/generic/folder_colour_font_choice.h"
#include "ui/framework/generic/input_dialogs.h"

namespace valdoran {

namespace {

// Cleared whenever the "Einstellungen" page is read back.
constexpr std::size_t kEinstellClears[] = {40, 65, 161, 168};
// Byte offsets into TProgParamRec, used through ProgByte, so they hold just as long as the
// record's layout stays the same. Inserting or resizing a field before one of them would make the
// pages read and write a neighbouring field.
constexpr std::size_t kSortierteMessdateien = 38;
constexpr std::size_t kSpeichernOhneAbfrage = 67;
constexpr std::size_t kVorlesen = 41;
constexpr std::size_t kSprechblasenfarbe = 74;
constexpr std::size_t kTextausrichtung = 167;
constexpr std::size_t kGrafikRunden = 171;
constexpr std::size_t kOglHintergrund = 1957;
// Start offsets of three 4-byte values, indexed by the same k as the colour buttons. They are not
// multiples of four, so they have to go through ProgLong and SetProgLong, which copy bytes instead
// of casting the address.
constexpr std::size_t kTabellenfarben[] = {5017, 5021, 5025};

// Limits in minutes as typed by the user; the record holds fifteenths of a minute, so 10 minutes
// are stored as 150 and the upper limit as 15000.
constexpr Extended kAutosaveMin = 1;
constexpr Extended kAutosaveMax = 1000;
constexpr int kAutosavePerMinute = 15;

void Check(Tvxdialog& d, int id, bool on) {
    SetDlgItemChecked(d, id, on);
}
// Yields the 0 or 1 byte that the record stores. A flag stored as some other non-zero value shows
// as checked and comes back as 1.
std::uint8_t Checked(Tvxdialog& d, int id) {
    return ReadDlgItemChecked(d, id) ? 1 : 0;
}
// The n that the pages pass is the control's id less 300, for example 2 for peModDiv = 302. A
// change of n therefore needs the same change in the header's enum, or SetupWindow and ReadInto
// address the wrong control. Radio and Button follow the same numbering.
void Box(int x, int y, int n, int width, const char* caption, const char* hint, TDlgItemRec& rec) {
    AddDlgCheckBox(x, y, n, width, Cp1252(caption), rec);
    rec.hint = Cp1252(hint);
}
void Radio(int x, int y, int n, int width, const char* caption, const char* hint, TDlgItemRec& rec) {
    AddDlgRadioButton(x, y, n, width, Cp1252(caption), rec);
    rec.hint = Cp1252(hint);
}
void Button(int x, int y, int n, int width, const char* caption, const char* hint, TDlgItemRec& rec) {
    AddDlgButton(false, x, y, n, width, Cp1252(caption), rec);
    rec.hint = Cp1252(hint);
}
// Does nothing when the id has no control or the control is not a button, because the cast then
// yields null. The handlers passed in here capture the page, so they must not outlive it.
void OnClick(Tvxdialog& d, int id, std::function<void()> handler) {
    if (auto* b = qobject_cast<QAbstractButton*>(d.FindControl(id)))
        d.SetButtonHandler(b, std::move(handler));
}
void Enable(Tvxdialog& d, int id, bool on) {
    if (QWidget* w = d.FindControl(id)) w->setEnabled(on);
}

using TRead = TDialogReads;

}  // namespace

// --- the page pattern -----------------------------------------------------

TProgParamPage::TProgParamPage(TWindowRef owner, TProgramData& data)
    : Tvxdialog(owner), data_(data), rec_(data.param) {}

// The base class may refuse first. ReadInto can fail after writing some of its fields, so it works
// on a copy that is dropped on failure, and the record keeps its old values as a whole.
bool TProgParamPage::canclose() {
    if (!Tvxdialog::canclose()) return false;
    // Kept on the heap because the record is large: the last table colour alone ends at byte 5029.
    auto copy = std::make_unique<TProgParamRec>(rec_);
    if (!ReadInto(*copy)) return false;
    // rec_ refers to data.param, so this changes the program's live record. TakeOver reads its
    // values from rec_ and has to come after it.
    rec_ = *copy;
    TakeOver();
    return true;
}

// Ends the layout of a page. next is the first free index in the item array, so next - 1 items
// exist already. A page standing alone gets the standard buttons on top of these; a hosted page
// leaves them out and keeps its count, for example next = 4 gives three items. The dialog is made
// three rows higher than the button row, and the header goes into item 0.
void TProgParamPage::FinishItems(int width, int buttonRow, int next, const char* header,
                                 const char* hint) {
    TDlgItemArray& p = *par;
    int i = next;
    if (!hosted) {
        int count = 2;
        AddDlgStdButtons(width, buttonRow, i, count, p);
        itemcount = std::uint16_t(i - 1 + count);
    } else {
        // No buttons are built on this path, so the request is reset here and does not stay set
        // for a dialog built later.
        DialogState.helpButtonRequested = false;
        itemcount = std::uint16_t(i - 1);
    }
    SetDlgHeader(width, buttonRow + 3, Cp1252(header), p[0]);
    p[0].hint = Cp1252(hint);
}

// --- "Einstellungen" ------------------------------------------------------

Tprgeinstelldlg::Tprgeinstelldlg(TWindowRef owner, TProgramData& data) : TProgParamPage(owner, data) {
    GetDlgLineMetrics();
    TDlgItemArray& p = *par;
    // Index 0 is left for the header that FinishItems writes, so the page's own items start at 1.
    int i = 1;
    labelcount = 0;
    Box(2, 1, 0, 40, "Baumlisten zeigen", "Qt-Baumansichten zur Darstellung verwenden.", p[i++]);
    Box(2, 3, 1, 40, "Proc-Funceingabe im Pascalstil",
        "Bei der Eingabe von Prozeduren und Funktionen die Eingabe des Namens und der Parameter im "
        "Hauptdialog durchführen.",
        p[i++]);
    Box(2, 9, 2, 40, "mod und div Operatoren nicht unterstützen", "", p[i++]);
    inputcount = std::uint16_t(i - 1);
    FinishItems(85, 11, i, "Einstellungen", "Grundeinstellungen des Programms wählen");
    dialogid = 142;
    // Inside a constructor this virtual call runs the version of this class. An override in a
    // class derived from it would not be reached.
    SetupWindow();
}

void Tprgeinstelldlg::SetupWindow() {
    Tvxdialog::SetupWindow();
    Check(*this, peBaumlisten, rec_.listsAsTrees != 0);
    Check(*this, pePascalstil, rec_.pascalStyleRoutineInput != 0);
    Check(*this, peModDiv, rec_.integerOperatorsOff != 0);
}

// Check boxes cannot hold an invalid state, so this page has no failing path.
bool Tprgeinstelldlg::ReadInto(TProgParamRec& t) {
    t.listsAsTrees = Checked(*this, peBaumlisten);
    t.pascalStyleRoutineInput = Checked(*this, pePascalstil);
    t.integerOperatorsOff = Checked(*this, peModDiv);
    for (std::size_t offset : kEinstellClears) ProgByte(t, offset) = 0;
    return true;
}

// Just the Pascal style flag has a counterpart in the options that is updated here; the other two
// values stay in the record.
void Tprgeinstelldlg::TakeOver() {
    data_.options.pascalStyleRoutineInput = rec_.pascalStyleRoutineInput != 0;
}

// --- "Zeit" ---------------------------------------------------------------

TzeitdatDlg::TzeitdatDlg(TWindowRef owner, TProgramData& data) : TProgParamPage(owner, data) {
    SetDialogId(332);
    GetDlgLineMetrics();
    TDlgItemArray& p = *par;
    int i = 1;
    AddDlgLabel(2, 7, 0, 20, "eigenes Datumformat", p[i]);
    p[i++].hint = "benutzerdefinierte Datumsdarstellung";
    AddDlgLabel(2, 9, 1, 20, "eigenes Zeitformat", p[i]);
    p[i++].hint = "benutzerdefinierte Zeitdarstellung";
    // Counted while the array holds nothing but labels, which is why they have to be added before
    // the inputs.
    labelcount = std::uint16_t(i - 1);
    Radio(2, 1, 0, 40, "Standard Datum-Zeit-Format", "Die deutsche Zeit- und Datumsdarstellung verwenden.",
          p[i++]);
    Radio(2, 3, 1, 40, "Nationales Datum-Zeit-Format",
          "Die von der Computereinstellung abhängige Zeit- und Datumsdarstellung verwenden.", p[i++]);
    Radio(2, 5, 2, 40, "Eigenes Datum-Zeit-Format",
          "Eine benutzerdefinierte Zeit- und Datumsdarstellung verwenden.", p[i++]);
    AddDlgEmptyEdit(22, 7, 3, 20, p[i]);
    p[i++].hint = "benutzerdefinierte Datumsdarstellung";
    AddDlgEmptyEdit(22, 9, 4, 20, p[i]);
    p[i++].hint = "benutzerdefinierte Zeitdarstellung";
    // i is 8 at this point: seven items less two labels leave five inputs, the ids zdStandard to
    // zdZeitformat.
    inputcount = std::uint16_t(i - 1 - labelcount);
    FinishItems(62, 11, i, "Zeit- und Datum-Formate",
                "Die vom Programm verwendeten Zeit- und Datum-Formate wählen");
    SetupWindow();
}

void TzeitdatDlg::SetupWindow() {
    Tvxdialog::SetupWindow();
    // Folds two flags into one of three radio buttons: own 0 gives 0 whatever the custom flag
    // says, own 1 with custom 0 gives 1, and both set give 2. ReadInto does the reverse.
    const int choice = rec_.ownDateTimeFormat == 0 ? 0 : rec_.customDateTimeFormat == 0 ? 1 : 2;
    // Relies on the three radio ids being consecutive, starting at zdStandard.
    for (int k = 0; k < 3; ++k) Check(*this, zdStandard + k, k == choice);
    SetDlgItemStrMax(*this, zdDatumformat, rec_.ownDateFormat.str(), 20);
    SetDlgItemStrMax(*this, zdZeitformat, rec_.ownTimeFormat.str(), 20);
}

bool TzeitdatDlg::ReadInto(TProgParamRec& t) {
    if (ReadDlgItemChecked(*this, zdStandard)) {
        t.ownDateTimeFormat = 0;
        t.customDateTimeFormat = 0;
    } else {
        // Covers both remaining choices; the custom flag tells the national format (0) from the
        // user's own (1).
        t.ownDateTimeFormat = 1;
        t.customDateTimeFormat = Checked(*this, zdEigenes);
    }
    // Both texts are stored whichever radio button is chosen, so a user's own format is still
    // there after switching to another one and back.
    t.ownDateFormat = ReadDlgItemStr(*this, zdDatumformat, 20);
    t.ownTimeFormat = ReadDlgItemStr(*this, zdZeitformat, 20);
    return true;
}

// The own formats are put into the locale when both flags are set. Standard and national both
// restore the system formats kept in the record, and the option flag set first is what tells these
// two apart.
void TzeitdatDlg::TakeOver() {
    data_.options.ownDateTimeFormat = rec_.ownDateTimeFormat != 0;
    TDateTimeLocale& locale = SystemDateTimeLocale();
    const bool custom = rec_.ownDateTimeFormat != 0 && rec_.customDateTimeFormat != 0;
    locale.shortDateFormat = custom ? rec_.ownDateFormat.str() : rec_.systemDateFormat.str();
    locale.longTimeFormat = custom ? rec_.ownTimeFormat.str() : rec_.systemTimeFormat.str();
}

// --- "Editor" -------------------------------------------------------------

Teditordlg::Teditordlg(TWindowRef owner, TProgramData& data) : TProgParamPage(owner, data) {
    SetDialogId(333);
    GetDlgLineMetrics();
    TDlgItemArray& p = *par;
    int i = 1;
    AddDlgLabel(2, 21, 0, 20, "Autospeicherabstand(min)", p[i]);
    p[i++].hint =
        Cp1252("Den Speicherabstand für die automatische Speicherung des Projekts festlegen.");
    labelcount = 1;
    Box(2, 1, 0, 40, "Änderungen (Löschen) bestätigen",
        "Vor wichtigen Änderungen abfragen, ob die Änderung durchgeführt werden soll.", p[i++]);
    Box(2, 3, 1, 40, "Verschieben Bestätigen",
        "Bei Positions- und Größenänderungen von Elementen abfragen, ob die Änderung durchgeführt "
        "werden soll.",
        p[i++]);
    Box(2, 5, 2, 40, "Eingabefehler akustisch melden",
        "Bei Eingabefehlern einen Piepton über die Systemlautsprecher ausgeben.", p[i++]);
    Box(2, 7, 3, 40, "Dialoghilfe", "In Dialogen zu einzelnen Feldern Hilfeinformationen bereitstellen.",
        p[i++]);
    Radio(5, 9, 4, 40, "Hilfe am Bezeichner bzw. Eingabefeld",
          "Beim Verweilen mit dem Cursor über einem Bezeichner bzw. Eingabefeld dort einen "
          "Hilfetext einblenden.",
          p[i++]);
    Radio(5, 11, 5, 40, "Hilfe in einem Hilfetextfeld",
          "Beim Verweilen mit dem Cursor über einem Bezeichner bzw. Eingabefeld den Hilfetext in "
          "einem Feld am unteren Ende der Dialogbox zeigen.",
          p[i++]);
    Box(2, 13, 6, 40, "Sortierte Messdateiliste", "", p[i++]);
    Box(2, 15, 7, 40, "Projekt retten",
        "Projekt im Testmodus laden und dadurch versuchen, nicht mehr ladbares Projekt zu retten.",
        p[i++]);
    Box(2, 17, 8, 40, "Geänderte Projekte vor Ausführung ohne Abfrage speichern", "", p[i++]);
    Box(2, 19, 9, 40, "Autospeichern aktivieren",
        "Die Automatische Speicherung des Projekts in regelmäßigen Zeitabständen einschalten.",
        p[i++]);
    AddDlgEmptyEdit(25, 21, 10, 10, p[i]);
    // p[1] is the interval's label, so field and label show the same hint. This depends on the
    // label staying the first item.
    p[i++].hint = p[1].hint;
    inputcount = std::uint16_t(i - 1 - labelcount);
    FinishItems(50, 23, i, "Editor-Einstellungen",
                "Die Einstellungen beim Editieren des Projekts wählen");
    SetupWindow();
}

void Teditordlg::SetupWindow() {
    Tvxdialog::SetupWindow();
    Check(*this, edBestaetigen, rec_.confirmChanges != 0);
    Check(*this, edVerschieben, rec_.confirmMoves != 0);
    Check(*this, edPiepton, rec_.inputErrorBeep != 0);
    Check(*this, edDialoghilfe, rec_.dialogHelp != 0);
    Check(*this, edHilfeAmFeld, rec_.helpAtField != 0);
    // Both help radio buttons show the one helpAtField flag, this one inverted, so exactly one of
    // them is set. ReadInto therefore needs to look at the first alone.
    Check(*this, edHilfeImFeld, rec_.helpAtField == 0);
    Check(*this, edSortiert, ProgByte(rec_, kSortierteMessdateien) != 0);
    Check(*this, edRetten, rec_.projektRetten != 0);
    Check(*this, edOhneAbfrage, ProgByte(rec_, kSpeichernOhneAbfrage) != 0);
    Check(*this, edAutospeichern, ProgByte(rec_, kAutosaveOn) != 0);
    // Stored units become minutes: 150 shows as 10, while 100 gives 6.666..., which no decimal
    // text can show exactly.
    const Extended minutes = Extended(ProgLong(rec_, kAutosaveInterval)) / kAutosavePerMinute;
    SetEditRealValueDefault(*this, edAutospeicherAbstand, minutes, 10, kAutosaveMin, kAutosaveMax);
    // Remembers the text as the control returns it, after formatting, so that ReadInto can tell an
    // edited field from an untouched one without comparing rounded numbers.
    shownInterval_ = ReadDlgItemStr(*this, edAutospeicherAbstand, 20);
}

bool Teditordlg::ReadInto(TProgParamRec& t) {
    TRead read(*this);
    t.confirmChanges = Checked(*this, edBestaetigen);
    t.confirmMoves = Checked(*this, edVerschieben);
    t.inputErrorBeep = Checked(*this, edPiepton);
    t.dialogHelp = Checked(*this, edDialoghilfe);
    t.helpAtField = Checked(*this, edHilfeAmFeld);
    ProgByte(t, kSortierteMessdateien) = Checked(*this, edSortiert);
    t.projektRetten = Checked(*this, edRetten);
    ProgByte(t, kSpeichernOhneAbfrage) = Checked(*this, edOhneAbfrage);
    ProgByte(t, kAutosaveOn) = Checked(*this, edAutospeichern);
    // The check boxes are already in t at this point; what is skipped is the range check and the
    // conversion. Without this exit, a stored interval outside the limits could block OK although
    // nobody had touched the field.
    if (ReadDlgItemStr(*this, edAutospeicherAbstand, 20) == shownInterval_) return true;
    TReal6 minutes = TReal6::From(Extended(ProgLong(t, kAutosaveInterval)) / kAutosavePerMinute);
    ReadDlgRealInRange(*this, edAutospeicherAbstand, minutes, TReal6::From(kAutosaveMin),
                       TReal6::From(kAutosaveMax), read.ok, read.errorId);
    // A bad interval fails the whole page. The flags written to t above do no harm, since canclose
    // throws the copy away.
    if (!read.Finish()) return false;
    // Back to whole units by rounding, with halves going to the even number in the default
    // rounding mode: 1.5 minutes are 22.5 units and are stored as 22, which shows as about 1.47
    // the next time.
    SetProgLong(t, kAutosaveInterval,
                std::int32_t(std::nearbyint(minutes.ToExtended() * kAutosavePerMinute)));
    return true;
}

// Carries over the beep switch and the two help settings, which have copies outside the record.
// The confirmation, sorting, rescue and autosave values are left in the record alone.
void Teditordlg::TakeOver() {
    BeepingOn = rec_.inputErrorBeep != 0 ? 1 : 0;
    data_.options.dialogHelp = rec_.dialogHelp != 0;
    data_.options.helpAtField = rec_.helpAtField != 0;
}

// --- "Sprachausgabe" ------------------------------------------------------

Tsprachausgabdlg::Tsprachausgabdlg(TWindowRef owner, TProgramData& data)
    : TProgParamPage(owner, data) {
    GetDlgLineMetrics();
    TDlgItemArray& p = *par;
    int i = 1;
    AddDlgLabel(1, 19, 1, 20, "Sprechblasenfarbe", p[i++]);
    labelcount = std::uint16_t(i - 1);
    Box(2, 1, 0, 40, "Sprachausgabe benutzen", "Sprachausgabe insgesamt ein/ausschalten", p[i++]);
    Box(2, 3, 1, 40, "Hinweise und Fehlermeldungen vorlesen",
        "Bei der Programmbedienung auftretende Hinweise und Fehlermeldungen vorlesen", p[i++]);
    // The numbering jumps from 1 to 4 to match saTreiber = 304; this page has no controls with the
    // ids 302 and 303.
    Button(2, 9, 4, 30, "Sprachsynthese prüfen",
           "Die Sprachsynthese eSpeak NG zeigen: Version, Sprachdaten und Stimmen", p[i++]);
    Button(2, 11, 5, 30, "männliche Standardstimme einstellen",
           "männliche Standardstimme einstellen und testen", p[i++]);
    Button(2, 13, 6, 30, "weibliche Standardstimme einstellen",
           "weibliche Standardstimme einstellen und testen", p[i++]);
    Button(2, 15, 7, 30, "Sprachausgabe testen",
           "männliche und weibliche Standardstimme sprechen lassen", p[i++]);
    Button(2, 17, 8, 30, "Erweiterte Sprachparameter", "Audioformat 8-48 kHz einstellen", p[i++]);
    AddDlgDropDownList(20, 19, 9, 20, 10, p[i++]);
    Button(35, 17, 10, 30, "Ausgabe in WAV-Datei..",
           "Das Gesprochene in eine WAV-Datei schreiben statt es abzuspielen (leer: Tonausgabe)",
           p[i++]);
    // Ten items less one label leave nine inputs. The count follows the items added, not the
    // highest id, which is 310.
    inputcount = std::uint16_t(i - 1 - labelcount);
    FinishItems(70, 21, i, "Sprachausgabe", "Sprachausgabeeinstellungen wählen");
    dialogid = 102;
    SetupWindow();
}

void Tsprachausgabdlg::SetupWindow() {
    Tvxdialog::SetupWindow();
    Check(*this, saBenutzen, rec_.speechOutputOn != 0);
    Check(*this, saVorlesen, ProgByte(rec_, kVorlesen) != 0);
    // The stored byte can be as high as 255, so it is capped at the last colour index: 200 selects
    // entry 15.
    FillDlgColourCombo(*this, saBlasenfarbe, 15, false, std::min<int>(ProgByte(rec_, kSprechblasenfarbe), 15));
    // These buttons act as soon as they are clicked. The voice and audio format dialogs work on
    // rec_ itself and not on the copy that canclose makes, so their changes do not wait for the
    // page's OK.
    OnClick(*this, saTreiber, [this] { ShowSpeechEngine(); });
    OnClick(*this, saMaennlich, [this] { EditStandardVoice(1); });
    OnClick(*this, saWeiblich, [this] { EditStandardVoice(2); });
    OnClick(*this, saTesten, [this] { TestStandardVoices(); });
    OnClick(*this, saWavDatei, [this] { ChooseWavFile(); });
    OnClick(*this, saErweitert, [this] {
        if (ChooseAudioFormat(Owner(), rec_)) SpeakVoiceTest(rec_, rec_.femaleVoice);
    });
}

void Tsprachausgabdlg::ShowSpeechEngine() {
    ShowSpeechEngineInfo(Owner());
}

// The file name goes into the settings store and not into the parameter record, so it is
// independent of the page's OK. Cancelling the input changes nothing.
void Tsprachausgabdlg::ChooseWavFile() {
    TSettingsStore& store = TSettingsStore::Program();
    std::string file = SpeechWavFile(store);
    if (!AskTextInput(Owner(), "Ausgabe in WAV-Datei", "WAV-Datei (leer: Tonausgabe)", 0, 255,
                      file))
        return;
    // Trimmed before it is stored, so that an entry of blanks counts as empty and selects the
    // sound output.
    TrimStr(file);
    if (!StoreSpeechWavFile(store, file)) {
        ShowMeldung("Die Einstellung wurde nicht gespeichert: " + TSettingsStore::DefaultFile());
        return;
    }
    // Reached after the name has been stored. If storing fails, the running output keeps its old
    // target and stays in step with the saved setting.
    SpeechSound().SetWavFile(file);
}

// kind is 1 for the male voice and 2 for the female one. StandardVoice takes it as it is, while
// GetSpeakerKindName counts from 0, hence the kind - 1.
void Tsprachausgabdlg::EditStandardVoice(int kind) {
    TSprecherRec& voice = StandardVoice(rec_, kind);
    if (!ShowVoiceDlg(Owner(), "Standardstimme " + GetSpeakerKindName(kind - 1), voice)) return;
    // The voice has been edited in the record directly, so the change is marked here and not left
    // to ReadInto.
    data_.MarkParamChanged();
    // Speaks a sample if the engine is running already; unlike TestStandardVoices, it does not
    // offer to start it.
    if (IsSprachausgabeReady()) SpeakVoiceTest(rec_, voice);
}

void Tsprachausgabdlg::TestStandardVoices() {
    for (int kind = 1; kind <= 2; ++kind) {
        // Selects the engine before the readiness check, because initsprachausgabe below is given
        // this record. ReadInto stores the same value.
        rec_.speechEngine = 1;
        // Checked again for the second voice. If the user declines the start, or the start fails,
        // the whole test ends, including a voice still to come.
        if (!IsSprachausgabeReady()) {
            if (!AskFrage("Treiber:" + GetSpeechProgramName(true) + " nicht initalisiert! Initalisieren?"))
                return;
            initsprachausgabe(0, false, rec_);
            if (!IsSprachausgabeReady()) {
                ShowMeldung("Kein Treiber");
                return;
            }
        }
        const TSprecherRec& voice = StandardVoice(rec_, kind);
        const std::string text = StandardVoiceTestText(voice, kind == 2);
        SetMainStatusText(1, 3, text);
        // The second voice follows the first when it has ended.
        SpeakOrQueueNow(true, voice.voice, static_cast<std::uint16_t>(voice.pitch),
                        static_cast<std::uint16_t>(voice.speed), text);
    }
}

// Besides reading the controls, this starts the speech engine when output is switched on and the
// engine is not ready yet. The page has no TakeOver of its own, so the start happens here, before
// the record is replaced.
bool Tsprachausgabdlg::ReadInto(TProgParamRec& t) {
    t.speechEngine = 1;
    t.speechOutputOn = Checked(*this, saBenutzen);
    ProgByte(t, kVorlesen) = Checked(*this, saVorlesen);
    const int colour = ReadDlgComboSel(*this, saBlasenfarbe);
    // A negative index means that nothing is selected; the colour already in t is then kept.
    if (colour >= 0) ProgByte(t, kSprechblasenfarbe) = std::uint8_t(colour);
    if (t.speechOutputOn != 0 && !IsSprachausgabeReady()) {
        ShowMeldung("Treiber:" + GetSpeechProgramName(true) + " wird initalisiert!");
        // Starts with t, because rec_ still holds the old values at this moment. A failed start is
        // reported but does not fail the page, so OK goes on.
        if (!initsprachausgabe(0, false, t)) ShowMeldung("Sprachausgabe abgeschaltet!");
    }
    data_.MarkParamChanged();
    return true;
}

// --- "Darstellung" --------------------------------------------------------

Tdarstelldlg::Tdarstelldlg(TWindowRef owner, TProgramData& data) : TProgParamPage(owner, data) {
    GetDlgLineMetrics();
    TDlgItemArray& p = *par;
    int i = 1;
    labelcount = 0;
    Button(2, 1, 0, 30, "Zeilen-Hintergrund-Farbe ändern", "Zeilenhintergrundfarbe ändern.", p[i++]);
    Button(2, 3, 1, 30, "Kopf-Hintergrund-Farbe ändern", "", p[i++]);
    Button(2, 5, 2, 30, "Titel-Hintergrund-Farbe ändern", "", p[i++]);
    Box(2, 7, 3, 50, "Die Meßtabellen als Listen zeigen",
        "Die Tabelle eines Meßdatenfensters als Qt-Liste zeigen; sonst wird sie gezeichnet.", p[i++]);
    Box(2, 9, 4, 50, "Funktionsgrafik: Runden auf 10er-Potenzen",
        "Bestimmt die Rundungsart bei der Bestimmung der Maxima für die Funktionsgrafik.", p[i++]);
    Box(2, 11, 5, 50, "Nachkommanullen unterdücken", "", p[i++]);
    Box(2, 13, 6, 50, "Bildschirm: Tabellenrahmen zeigen", "", p[i++]);
    Box(2, 15, 7, 50, "Drucker: Tabellenrahmen zeigen", "", p[i++]);
    Box(2, 17, 8, 50, "Textausrichtung von Qt benutzen",
        "Texte zentriert und rechtsbündig ausrichten lässt das Programm mit dieser Option Qt "
        "(QPainter) beim Zeichnen. Bei Abwahl dieser Option benutzt das Programm eine eigene "
        "Textausrichtungsroutine.",
        p[i++]);
    Box(2, 19, 9, 50, "Textboxen im Kiln-Stil zeigen", "", p[i++]);
    inputcount = std::uint16_t(i - 1);
    FinishItems(71, 21, i, "Darstellung", "");
    // The buttons cannot hold a value themselves, so the chosen colours live in this array while
    // the page is open. They reach a record through ReadInto, and leaving without OK drops them.
    for (int k = 0; k < 3; ++k) colours[std::size_t(k)] = ProgLong(rec_, kTabellenfarben[k]);
    shownStyle_ = rec_.messageDlgStyle;
    SetupWindow();
}

void Tdarstelldlg::SetupWindow() {
    Tvxdialog::SetupWindow();
    Check(*this, dsWindowstabellen, rec_.measureTablesAsWindowsTables != 0);
    Check(*this, dsRunden, ProgByte(rec_, kGrafikRunden) != 0);
    Check(*this, dsNachkommanullen, rec_.noTrailingZeros != 0);
    Check(*this, dsBildschirmrahmen, rec_.screenTableFrames != 0);
    Check(*this, dsDruckerrahmen, rec_.printerTableFrames != 0);
    Check(*this, dsTextausrichtung, ProgByte(rec_, kTextausrichtung) != 0);
    Check(*this, dsBoxstil, rec_.messageDlgStyle != 0);
    for (int k = 0; k < 3; ++k)
        OnClick(*this, dsZeilenfarbe + k, [this, k] {
            TColorRef colour = TColorRef(colours[std::size_t(k)]);
            // The dialog works on a local value, and the array changes when it returns true; a
            // cancelled choice leaves the earlier colour.
            if (AskColour(Owner(), true, true, false, colour))
                colours[std::size_t(k)] = std::int32_t(colour);
        });
}

bool Tdarstelldlg::ReadInto(TProgParamRec& t) {
    t.measureTablesAsWindowsTables = Checked(*this, dsWindowstabellen);
    ProgByte(t, kGrafikRunden) = Checked(*this, dsRunden);
    t.noTrailingZeros = Checked(*this, dsNachkommanullen);
    t.screenTableFrames = Checked(*this, dsBildschirmrahmen);
    t.printerTableFrames = Checked(*this, dsDruckerrahmen);
    ProgByte(t, kTextausrichtung) = Checked(*this, dsTextausrichtung);
    t.messageDlgStyle = Checked(*this, dsBoxstil);
    for (int k = 0; k < 3; ++k) SetProgLong(t, kTabellenfarben[k], colours[std::size_t(k)]);
    return true;
}

// Mirrors the committed record into the options and into the globals for text alignment, number
// format and message boxes, so that the new look applies without a restart.
void Tdarstelldlg::TakeOver() {
    TProgramOptions& o = data_.options;
    o.noTrailingZeros = rec_.noTrailingZeros != 0;
    TextScreen.DeviceTextAlign = QtTextAlignment(rec_);
    o.screenTableFrames = rec_.screenTableFrames != 0;
    o.printerTableFrames = rec_.printerTableFrames != 0;
    // Reads the option set a few lines above and so has to stay below that assignment.
    DefaultNumberFormat.compact = o.noTrailingZeros;
    // A zero in the record counts as no colour given, and the option keeps the colour it has. The
    // same holds for the head and title colours.
    if (rec_.tableRowColour != 0) o.tableRowColour = rec_.tableRowColour;
    if (rec_.tableHeadColour != 0) o.tableHeadColour = rec_.tableHeadColour;
    if (rec_.tableTitleColour != 0) o.tableTitleColour = rec_.tableTitleColour;
    if (rec_.messageDlgStyle != 0) {
        UseMessageDlgBoxes();
    } else {
        UseWindowsMessageBoxes();
    }
    // Comes after the switch, so the message itself appears in the newly chosen style. It is shown
    // when the style differs from the one last taken over; updating shownStyle_ afterwards keeps a
    // second take-over from repeating it.
    if (rec_.messageDlgStyle != shownStyle_)
        ShowMeldung(rec_.messageDlgStyle != 0 ? "Textbox im Kiln-Stil" : "Textbox im Qt-Stil");
    shownStyle_ = rec_.messageDlgStyle;
}

// --- "OPEN-GL" ------------------------------------------------------------

Topengldlg::Topengldlg(TWindowRef owner, TProgramData& data) : TProgParamPage(owner, data) {
    GetDlgLineMetrics();
    TDlgItemArray& p = *par;
    int i = 1;
    AddDlgLabel(1, 1, 0, 15, "Farbbits", p[i]);
    p[i++].hint = "Anzahl der Hardware-Farbbits (16,24,32) Standard:32";
    AddDlgLabel(1, 3, 1, 15, "Tiefenbits", p[i]);
    p[i++].hint = "Anzahl der Hardware-Tiefenbits (16,24,32) Standard:16";
    labelcount = std::uint16_t(i - 1);
    AddDlgEmptyEdit(16, 1, 0, 10, p[i]);
    // The fields borrow the hints of their labels, which are items 1 and 2. Labels and inputs each
    // number their n from 0, so the first input gets id 300 despite the labels before it.
    p[i++].hint = p[1].hint;
    AddDlgEmptyEdit(16, 3, 1, 10, p[i]);
    p[i++].hint = p[2].hint;
    Box(2, 5, 2, 40, "Aufbereitung im Hintergrund", "Erfordert Hardware der Grafikkarte (Standard:Ja)",
        p[i++]);
    Box(2, 7, 3, 40, "OPENGL Verwenden", "OPENGL soll wom Programm verwendet werden", p[i++]);
    inputcount = std::uint16_t(i - 1 - labelcount);
    FinishItems(71, 9, i, "OPENGL", "");
    dialogid = 528;
    SetupWindow();
}

void Topengldlg::SetupWindow() {
    Tvxdialog::SetupWindow();
    SetEditLongValue(*this, ogFarbbits, rec_.openGlBits[0], 10, 16, 32);
    SetEditLongValue(*this, ogTiefenbits, rec_.openGlBits[1], 10, 16, 32);
    Check(*this, ogHintergrund, ProgByte(rec_, kOglHintergrund) != 0);
    Check(*this, ogVerwenden, rec_.openGlOn != 0);
    // Without OpenGL the box still shows the stored choice but cannot be changed.
    Enable(*this, ogVerwenden, SettingsEnvironment().openGlAvailable);
}

bool Topengldlg::ReadInto(TProgParamRec& t) {
    TRead read(*this);
    // Read into locals first, so that t gets both values or neither. They start with the present
    // values.
    std::uint8_t colourBits = t.openGlBits[0];
    std::uint8_t depthBits = t.openGlBits[1];
    ReadDlgByteInRange(*this, ogFarbbits, colourBits, 16, 32, read.ok, read.errorId);
    ReadDlgByteInRange(*this, ogTiefenbits, depthBits, 16, 32, read.ok, read.errorId);
    // The range check lets every number from 16 to 32 through; this narrows it to three. An entry
    // of 20 passes the first test and fails here.
    const auto allowed = [](std::uint8_t b) { return b == 16 || b == 24 || b == 32; };
    // Tested while no error is pending, so a range error keeps its own item id. With two wrong
    // entries, the colour bits are reported before the depth bits.
    if (read.ok && !allowed(colourBits)) {
        read.ok = false;
        read.errorId = ogFarbbits;
    } else if (read.ok && !allowed(depthBits)) {
        read.ok = false;
        read.errorId = ogTiefenbits;
    }
    if (!read.ok) {
        read.Finish();
        ShowMeldung("Nur 16,24,32 erlaubt");
        return false;
    }
    t.openGlBits[0] = colourBits;
    t.openGlBits[1] = depthBits;
    ProgByte(t, kOglHintergrund) = Checked(*this, ogHintergrund);
    // Without OpenGL the box is disabled and the flag in t stays as it was, so the choice survives
    // a session on a machine that lacks it.
    if (SettingsEnvironment().openGlAvailable) t.openGlOn = Checked(*this, ogVerwenden);
    return true;
}

}  // namespace valdoran
