/*
 * Carries out small commands that stand largely on their own: default PVar names, the project's
 * help file, speech tests, the data refresh, a desktop calculator, screenshots and the replacement
 * of linked variables. The functions that ask for input change nothing in the project when the
 * user cancels. The PVar names, the data refresh and the link replacement write into the project
 * model and set its change flag, while the voice functions write into the person record handed to
 * them and set no flag. The help file and the refresh divider are kept in function statics for the
 * whole run.
 */
#include "ui/mainwindow/commands/small_dialog_commands.h"

#include "dialogs/speech/voice_dialogs.h"
#include "services/speech/speech_api.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "editing/usage/element_use.h"
#include "engine/language/name_replace.h"
#include "dialogs/variables/variable_tree.h"
#include "engine/program/program_startup.h"
#include "foundation/files/records.h"
#include "project/visu/visu_datasets.h"
#include "project/visu/visu_props.h"
#include "project/visu/visu_record.h"
#include "foundation/dialogs/dialog_items.h"
#include "foundation/drawing/environment.h"
#include "foundation/files/path_map.h"
#include "foundation/system/program_launch.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/strings.h"
#include "project/model/change_flags.h"
#include "project/program/run_start_settings.h"
#include "project/model/message_shortcuts.h"
#include "project/names/element_names.h"
#include "project/records/cast_records.h"
#include "project/variables/value_texts.h"
#include "ui/framework/boxes/message_boxes.h"
#include "ui/framework/dialogs/dialog_description.h"
#include "ui/framework/dialogs/usage_counters.h"
#include "ui/framework/generic/file_choice.h"
#include "ui/framework/generic/input_dialogs.h"
#include "ui/framework/generic/standard_dialog.h"
#include "ui/mainwindow/painter/line_list_views.h"
#include "ui/mainwindow/windows/child_window.h"

namespace valdoran {

namespace {

constexpr TCommandCode kCmdProjectHelpIndex = 91;
constexpr TCommandCode kCmdProjectHelpTopic = 93;
constexpr TCommandCode kCmdCalculator = 388;
constexpr TCommandCode kCmdScreenshot = 587;
constexpr TCommandCode kCmdPVarNames = 769;
constexpr TCommandCode kCmdTestSpeech = 808;
constexpr TCommandCode kCmdChooseHelpFile = 932;
constexpr TCommandCode kCmdReplaceLink = 882;
// The PVars are a stretch of the system variables: PVar 1 is system variable 43 and PVar 150 is
// number 192.
constexpr int kFirstPVar = 43;
constexpr int kPVarCount = 150;
constexpr int kVoiceDialogId = 212;
constexpr int kDataRefreshDialogId = 211;
// The interval is stored in 16 bits without sign, which end at 65535. This limit keeps the cast in
// EditDataRefresh from wrapping round.
constexpr int kMaxRefreshMs = 65500;
constexpr TCommandCode kCmdDataRefresh = 780;

// The calculators of the desktop, in the order they are tried.
constexpr const char* kCalculators[] = {"gnome-calculator", "galculator", "kcalc", "mate-calc",
                                        "qalculate-gtk", "xcalc"};

// Walks through PATH entry by entry: "/usr/bin:/bin" gives "/usr/bin" first and leaves "/bin" for
// the next round. The first folder with a regular file of that name wins, and an empty result
// means not found.
std::string FoundOnPath(const char* program) {
    const char* path = std::getenv("PATH");
    if (!path) return {};
    std::string rest = path;
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        const std::string dir = rest.substr(0, colon);
        rest = colon == std::string::npos ? std::string() : rest.substr(colon + 1);
        // A shell takes an empty entry for the current folder; here it is skipped.
        if (dir.empty()) continue;
        const std::filesystem::path file = std::filesystem::path(dir) / program;
        // With the error code an unreadable folder counts as no match instead of throwing.
        std::error_code error;
        if (std::filesystem::is_regular_file(file, error)) return file.string();
    }
    return {};
}

}  // namespace

int SetPVarDefaultNames(ValdoranProgram& p, TACW& window) {
    // 0 is returned for a refusal as well as for names that already were the defaults, so the
    // caller can't tell the two apart.
    if (!AskJaNein(window, "Alle PVar-Namen löschen?"_cp)) return 0;
    ProjectModel& m = p.Model();
    int changed = 0;
    for (int i = 1; i <= kPVarCount; ++i) {
        const std::size_t n = std::size_t(kFirstPVar - 1 + i);
        // A model with fewer system variables ends the loop early, so n stays within the list.
        if (n > m.sysvars.Count()) break;
        SYSVAR& v = m.sysvars[n];
        // Clipped before the comparison, so that a variable already holding the clipped name is
        // passed over and not counted.
        const std::string name = ClipText(MakePVarName(i), 20);
        if (v.name.str() == name) continue;
        // The old name is saved before it is overwritten, since the replacement in the code
        // searches for it. Variables whose readFigure and writeFigure are both 0 need no such
        // search.
        const std::string old = v.name.str();
        v.name = name;
        ++changed;
        if (v.readFigure != 0 || v.writeFigure != 0) ReplaceNameInCode(m, old, name);
    }
    // Comes after the loop, so the use of the elements is worked out from the code with the new
    // names already in it.
    ElementUseAnalysis(m).UpdateElementUse();
    m.changeFlags[cfSysVars] = kChangedByEditor;
    RepaintWindow(window);
    return changed;
}

TProjectHelpFile& ProjectHelpFile() {
    static TProjectHelpFile help;
    return help;
}

void ChooseHelpFile(TACW& window) {
    TProjectHelpFile& help = ProjectHelpFile();
    std::string file = help.file;
    // A cancel keeps the old file as the next suggestion but sets chosen to false; the topic and
    // index commands then report that no help file is chosen.
    help.chosen = AskOpenFileName(window.Ref(), "Hilfedatei", "Hilfedatei", ".HLP;.HTM;.HTML;.TXT;.RTF;.PDF", file);
    if (help.chosen) help.file = file;
}

void ShowHelpIndex(const std::string& file) {
    ShowHelpFile(0, file);
}

void ShowProjectHelpTopic(TACW& window) {
    const TProjectHelpFile& help = ProjectHelpFile();
    if (!help.chosen) {
        ShowWindowMessage(window, "Keine Projekthilfedatei gewählt"_cp);
        return;
    }
    // The caption of the view in the window serves as the keyword, so the help opens at the topic
    // of what the user is looking at.
    ShowHelpKeyword(0, help.file, ViewCaptionOf(window));
}

void ShowProjectHelpIndex(TACW& window) {
    const TProjectHelpFile& help = ProjectHelpFile();
    if (!help.chosen) {
        ShowWindowMessage(window, "Keine Projekthilfedatei gewählt"_cp);
        return;
    }
    ShowHelpIndex(help.file);
}

void TestSpeech(ValdoranProgram& p, TACW& window) {
    // The program's speech output on the one voice object.
    if (p.Context().targets.speech == nullptr || !IsSprachausgabeReady()) {
        ShowNote(window.Ref(), "Sprachausgabe (eSpeak NG) nicht initialisiert");
        return;
    }
    ShowSapiInfo(window.Ref());
}

bool AskSpeechText(ValdoranProgram& p, TACW& window, std::string& text) {
    // Works on a copy, so text is untouched when the user cancels.
    std::string answer = text;
    if (!AskTextInput(window.Ref(), "Text", "Text oder Textvarnr. eingeben", 0, 250, answer)) return false;
    std::string trimmed = answer;
    TrimStr(trimmed);
    // One to four digits stand for the number of a text variable; the length limit also keeps atoi
    // within its range. "12" becomes the text of variable 12, while "0" or a number beyond the
    // list stays as typed and is spoken as that number.
    const bool number = !trimmed.empty() && trimmed.size() <= 4 &&
                        std::all_of(trimmed.begin(), trimmed.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (number) {
        const int n = std::atoi(trimmed.c_str());
        if (n >= 1 && std::size_t(n) <= p.Model().textvars.Count()) answer = GetTextVarText(p.Model(), n);
    }
    text = answer;
    return true;
}

void TestPersonVoice(ValdoranProgram& p, TACW& window, TPersonRec& person) {
    if (p.Data().param.speechOutputOn == 0) return;
    std::string test = person.name.str() + " " + GetVoiceName(person.voice) + " Speed " + std::to_string(person.speed);
    // The underscores of names become spaces for the spoken text. This default text goes into the
    // person's record before the question, so it is there even if the test is then cancelled; what
    // the user types is only spoken, not stored.
    std::replace(test.begin(), test.end(), '_', ' ');
    person.speechText = std::string_view(ClipText(test, 255));
    if (!AskSpeechText(p, window, test) || test.empty()) return;
    if (ISpeechOutput* speech = p.Context().targets.speech)
        speech->SpeakOrQueue(person.voice, person.pitch, person.speed, test);
    else
        ShowNote(window.Ref(), "Sprachausgabe (eSpeak NG) nicht initialisiert");
}

void EditPersonVoice(TACW& window, TPersonRec& person, bool& ok) {
    TDlgItemArray items;
    InitDlgItemTable(items);
    items[0].caption = "Parameter eingebn";
    const char* labels[] = {"Stimme", "Tonhöhe (%)", "Geschwindigkeit (%)"};
    const int values[] = {person.voice, person.pitch, person.speed};
    const int highest[] = {255, 100, 100};
    // Items 1 to 3 carry the labels and items 4 to 6 the matching number fields, so label k
    // belongs to field k + 3. The values read back below rely on this layout.
    for (int k = 0; k < 3; ++k) {
        items[std::size_t(1 + k)].caption = Cp1252(labels[k]);
        items[std::size_t(1 + k)].cols = 20;
        TDlgItemRec& input = items[std::size_t(4 + k)];
        input.kind = dkNumberEdit;
        input.cols = 10;
        input.stepvalue = TReal6::From(values[k]);
        input.minvalue = TReal6::From(0);
        input.maxvalue = TReal6::From(highest[k]);
    }
    ok = ShowStandardDlg(window.Ref(), kVoiceDialogId, true, 3, items);
    if (!ok) return;
    const auto value = [&items](int i, int high) {
        // Adding a half before the cut rounds to the nearest whole number, so 49.5 gives 50. The
        // clamp then keeps the value in the range of its field, which makes the narrowing casts
        // below lossless.
        return std::clamp<int>(int(items[std::size_t(i)].stepvalue.ToExtended() + 0.5L), 0, high);
    };
    person.voice = std::uint8_t(value(4, 255));
    person.pitch = std::uint16_t(value(5, 100));
    person.speed = std::uint16_t(value(6, 100));
}

int DataRefreshDivider(int intervalMs, double baseCycleMs) {
    // Written as a negation so that a NaN is caught along with zero and negative cycles. All of
    // them give the divider 0.
    if (!(baseCycleMs > 0)) return 0;
    // With a base cycle of 100 ms, 250 ms give 2.5 and so 2, while 350 ms give 3.5 and so 4. An
    // interval of less than half a cycle also ends at 0.
    return int(std::nearbyint(double(intervalMs) / baseCycleMs));  // the default rounding: halves to even
}

int& CurrentDataRefreshDivider() {
    static int divider = 0;
    return divider;
}

bool EditDataRefresh(ValdoranProgram& p, TACW& window) {
    TProjektParamRec& param = p.Model().param;
    TDlgItemArray items;
    InitDlgItemTable(items);
    items[0].caption = "Datenaktualisierung";
    items[1].cols = 30;
    TDlgItemRec& automatic = items[3];
    automatic.kind = dkCheckBox;
    automatic.caption = "Daten automatisch aktualisieren";
    automatic.stepvalue = TReal6::From(DataRefreshAuto(param) ? 1 : 0);
    items[2].caption = "Zeitabstand (ms)";
    items[2].cols = 30;
    TDlgItemRec& interval = items[4];
    interval.kind = dkNumberEdit;
    interval.cols = 10;
    // A stored interval above the limit is shown as the limit, so the field never starts outside
    // its own range.
    interval.stepvalue = TReal6::From(std::min<int>(DataRefreshIntervalMs(param), kMaxRefreshMs));
    interval.minvalue = TReal6::From(0);
    interval.maxvalue = TReal6::From(kMaxRefreshMs);
    if (!ShowStandardDlg(window.Ref(), kDataRefreshDialogId, true, 2, items)) return false;
    const int ms = std::clamp<int>(int(std::lround(double(items[4].stepvalue.ToExtended()))), 0, kMaxRefreshMs);
    SetDataRefresh(param, items[3].stepvalue.ToExtended() != 0, std::uint16_t(ms));
    p.Model().changeFlags[cfProjekt] = kChangedByEditor;
    // The divider is derived from the interval and the base cycle and kept apart from the model,
    // so it has to be set again whenever the interval changes.
    CurrentDataRefreshDivider() = DataRefreshDivider(ms, double(param.basistaktMs.ToExtended()));
    return true;
}

void StartCalculator(TACW& window) {
    // A program that is found but does not start does not end the search: the next candidate is
    // tried, and the message appears only when none of them has started.
    for (const char* candidate : kCalculators) {
        const std::string program = FoundOnPath(candidate);
        if (program.empty()) continue;
        bool ok = false;
        int code = 0;
        ExecProgramShown(program, "", ok, code);
        if (ok) return;
    }
    ShowWindowMessage(window, "Kein Taschenrechner installiert (gnome-calculator, galculator, kcalc, xcalc)");
}

void SaveDialogScreenshot(TACW& window, int number) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) {
        ShowWindowMessage(window, "Clipboard format falsch");
        return;
    }
    QImage image = clipboard->image();
    // A null image has two causes with a text each: the clipboard holds something that is no
    // image, or it holds nothing at all.
    if (image.isNull()) {
        ShowWindowMessage(window, clipboard->mimeData() && !clipboard->mimeData()->formats().isEmpty()
                                      ? "Clipboard format falsch"
                                      : "Clipboard empty");
        return;
    }
    // The number is the view type of the window, handed in at the registration: view 99 suggests
    // "men99.BMP" in the documentation folder.
    std::string file = std::string(kDocumentationFolder) + "men" + std::to_string(number) + ".BMP";
    if (!AskSaveFileName(window.Ref(), "Bitmapdatei", "Bitmap speichern unter", ".BMP", file)) return;
    const TPoint size = window.ClientSize();
    // Cuts the picture to the client area from its upper left corner. QImage would fill an area
    // beyond the picture, so the smaller measure counts: 1024 x 500 in a client area of 800 x 600
    // gives 800 x 500.
    if (size.x > 0 && size.y > 0) image = image.copy(0, 0, std::min(size.x, image.width()), std::min(size.y, image.height()));
    const std::string path = MapPath(file);
    std::error_code error;
    // The error is not looked at here, because a folder that could not be made shows itself in the
    // failed save just below.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    if (!image.save(QString::fromStdString(path), "BMP")) {
        ShowWindowError(window, "Datei nicht schreibbar: " + file);
        return;
    }
    // Counter and clipboard change only after a successful save. After a failure the picture is
    // still in the clipboard and the command can be given again.
    IncrementUsageCounter(kMenuCounterFile, number);
    clipboard->clear();
}

int ReplaceVisuVariableLinks(VisuDatensatzSlot& set, int count, int fromClass, int fromNumber, int toClass,
                             int toNumber, bool apply) {
    // Serves two passes: with apply false it only counts the links that match, with apply true it
    // also rewrites them. The count is the same in both, as it is raised before that decision.
    int replaced = 0;
    // Elements count from 1, and the limit keeps a count that is too large within the data set.
    for (int n = 1; n <= std::min<int>(count, int(kMaxVisuElemente)); ++n) {
        const VisuRecordSpan element = VisuRecord(set, std::size_t(n));
        if (element[kVisuKindAt] == 255) continue;
        for (int entry = 0; entry < int(kVisuProps); ++entry) {
            std::uint8_t* link = element.data() + PropEntryAt(entry);
            // A link is a pair of class and number, and both must match: number 5 of another class
            // is a different variable. The values are loaded from and stored to the raw bytes of
            // the record, so element refers to the data set itself and not to a copy.
            const int cls = LoadAt<std::int16_t>(link, kPropLinkClassAt);
            const int number = LoadAt<std::int16_t>(link, kPropLinkNumberAt);
            if (cls != fromClass || number != fromNumber) continue;
            ++replaced;
            if (!apply) continue;
            StoreAt<std::int16_t>(link, kPropLinkClassAt, std::int16_t(toClass));
            StoreAt<std::int16_t>(link, kPropLinkNumberAt, std::int16_t(toNumber));
        }
    }
    return replaced;
}

void ReplaceLinkedVariable(ValdoranProgram& p, TACW& window) {
    if (!AskJaNein(window, "Bei allen Elemente des Datensatzes eine verknüpfte Variable durch eine andere ersetzen?"_cp))
        return;
    // The visualisation's current data set, else the control panel's.
    const int group = p.VisuSets().Current(1) ? 1 : 2;
    VisuDatensatzSlot* set = p.VisuSets().Current(group);
    if (!set) {
        ShowWindowMessage(window, "Kein Datensatz gewählt"_cp);
        return;
    }
    ProjectModel& m = p.Model();
    int fromClass = 0, fromNumber = 0;
    if (!AskVariableChoice(window.Ref(), m, "Zu ersetzende Variable", "OK", "Abbruch", fromClass, fromNumber, {}) ||
        fromClass == 0)
        return;
    const int count = p.VisuSets().ElementCount(group);
    // A counting pass before the second question. A variable without links ends the command here,
    // before the user has chosen a replacement for nothing.
    if (ReplaceVisuVariableLinks(*set, count, fromClass, fromNumber, 0, 0, false) == 0) {
        ShowWindowMessage(window, "Die Variable ist nicht mit Elementen des Datensatzes verknüpft"_cp);
        return;
    }
    int toClass = fromClass, toNumber = fromNumber;
    if (!AskVariableChoice(window.Ref(), m, "Variable ersetzen durch", "OK", "Abbruch", toClass, toNumber, {}) ||
        toClass == 0)
        return;
    // The undo state is saved after the last chance to cancel and before the first link changes.
    // Earlier it would leave an undo step without a change, later it would hold the new links.
    p.VisuSets().SaveUndoState(group, true, "Replace");
    const int replaced = ReplaceVisuVariableLinks(*set, count, fromClass, fromNumber, toClass, toNumber, true);
    ShowWindowMessage(window, std::to_string(replaced) + " Ersetzungen durchgeführt"_cp);
    if (replaced > 0) {
        // The flag follows the group the data set came from: the visualisation for 1, the control
        // panels for 2. Without a replacement neither the flag nor the count of variable uses is
        // touched.
        m.changeFlags[group == 1 ? cfVisu : cfBedienfelder] = kChangedByEditor;
        ElementUseAnalysis(m).CountVariableUse(true);
    }
    RepaintWindow(window);
}

void RegisterSmallDialogCommands(TCommandRegistry& r, ValdoranProgram& program) {
    // The handlers hold this pointer and not a copy, so the program must outlive the registry's
    // use of them.
    ValdoranProgram* p = &program;
    r.Register(TDispatcher::Child, kCmdPVarNames, [p](TACW& window, TCommandCode) { SetPVarDefaultNames(*p, window); });
    r.Register(TDispatcher::Child, kCmdChooseHelpFile, [](TACW& window, TCommandCode) { ChooseHelpFile(window); });
    r.Register(TDispatcher::Child, kCmdProjectHelpTopic,
               [](TACW& window, TCommandCode) { ShowProjectHelpTopic(window); });
    r.Register(TDispatcher::Child, kCmdProjectHelpIndex,
               [](TACW& window, TCommandCode) { ShowProjectHelpIndex(window); });
    r.Register(TDispatcher::Child, kCmdTestSpeech, [p](TACW& window, TCommandCode) { TestSpeech(*p, window); });
    r.Register(TDispatcher::Main, kCmdReplaceLink,
               [p](TACW& window, TCommandCode) { ReplaceLinkedVariable(*p, window); });
    r.Register(TDispatcher::Main, kCmdDataRefresh,
               [p](TACW& window, TCommandCode) { EditDataRefresh(*p, window); });
    r.Register(TDispatcher::Main, kCmdCalculator, [](TACW& window, TCommandCode) { StartCalculator(window); });
    // The view type is read when the command runs, so the file number and the usage counter belong
    // to the view shown at that moment.
    r.Register(TDispatcher::Child, kCmdScreenshot,
               [](TACW& window, TCommandCode) { SaveDialogScreenshot(window, window.viewType); });
}

}  // namespace valdoran
