/*
 * Runs the Autoplay list as a chain of small macros and also draws and edits that list. The
 * functions share the one state behind Autoplay(): NextAutoplayEntry picks an entry,
 * StartAutoplayEntry builds its macro and raises continueStep, and AutoplayIdle uses that flag up
 * to let AutoplayStep run a single command. When the steps are used up, AutoplayStep goes back to
 * NextAutoplayEntry while list mode is on, and the cycle closes there. Editing works on the same
 * list that a run reads, so a change takes effect when the run next looks at the list.
 */
#include "ui/mainwindow/commands/autoplay.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "foundation/dialogs/dialog_items.h"
#include "foundation/drawing/text_screen.h"
#include "foundation/files/files.h"
#include "foundation/messages/messages.h"
#include "foundation/files/paths.h"
#include "foundation/numbers/real6.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/strings.h"
#include "lists/text/list_text.h"
#include "ui/framework/generic/file_choice.h"
#include "ui/framework/generic/standard_dialog.h"
#include "ui/framework/views/view_painters.h"
#include "ui/framework/views/view_types.h"
#include "ui/mainwindow/windows/child_window.h"

namespace valdoran {

namespace {

void MessageBoxesOn(bool on) {
    MessagesOn = on ? 1 : 0;
    ConfirmationsOn = on ? 1 : 0;
}

// Steps count from 1: the counter is raised before the write, so the first step lands in steps[1]
// and slot 0 stays unused. A step beyond kMaxMacroSteps is dropped without a message.
void AddStep(TAutoplayMacroRec& macro, TCommandCode code, std::uint8_t flag) {
    if (macro.stepCount >= kMaxMacroSteps) return;
    ++macro.stepCount;
    macro.steps[std::size_t(macro.stepCount)] = {flag, code};
}

// n counts from 1 and is not checked here; the callers test n <= count first.
bool EntryLocked(const TAutoplayListRec& list, int n) {
    return list.entries[n - 1].gesperrt != 0;
}

constexpr TCommandCode kCmdNeu = 111;
constexpr TCommandCode kCmdAendern = 112;
constexpr TCommandCode kCmdLoeschen = 113;

// A value other than kAutoplaySlave counts as the program's own project, the same split
// StartAutoplayEntry makes.
const char* KindText(std::uint8_t art) {
    return art == kAutoplaySlave ? "Ostrel" : "Valdoran";
}

// A number input of the Autoplay dialog with its limits.
void NumberInput(TDlgItemArray& items, int i, const char* label, int value, int lowest,
                 int highest) {
    // Label and input of a row lie five slots apart: row 3 has its label in items[3] and its input
    // in items[8]. EditAutoplayEntry reads the inputs back by these numbers, so a sixth row would
    // need another distance.
    items[std::size_t(i)].caption = Cp1252(label);
    items[std::size_t(i)].cols = 26;
    TDlgItemRec& input = items[std::size_t(5 + i)];
    input.kind = dkNumberEdit;
    input.cols = 8;
    input.stepvalue = TReal6::From(value);
    input.minvalue = TReal6::From(lowest);
    input.maxvalue = TReal6::From(highest);
}

void TextInput(TDlgItemArray& items, int i, const char* label, std::string_view value) {
    items[std::size_t(i)].caption = Cp1252(label);
    items[std::size_t(i)].cols = 26;
    TDlgItemRec& input = items[std::size_t(5 + i)];
    input.kind = dkEdit;
    input.cols = 80;
    input.caption = value;
}

// The dialog keeps numbers as reals; rounding instead of cutting off keeps a value stored as
// slightly less than 1 from becoming 0.
int RoundedValue(const TDlgItemRec& input) {
    return int(std::lround(double(input.stepvalue.ToExtended())));
}

}  // namespace

TAutoplayState& Autoplay() {
    static TAutoplayState state;
    return state;
}

// The whole state is replaced, so the list and the loadProjekt hook are emptied too. Until the
// hook is set again, a started entry runs its macro without loading a project.
void ResetAutoplay() {
    Autoplay() = TAutoplayState{};
}

void StopAutoplay() {
    TAutoplayState& a = Autoplay();
    // Read before the flag is cleared below, otherwise the closing message could not tell whether
    // a macro was running.
    const bool wasActive = a.active;
    a.listMode = false;
    a.active = false;
    a.continueStep = false;
    MessageBoxesOn(true);
    if (wasActive) ShowMessageText("Autoplay beendet");
}

void StartAutoplayList(TACW& window) {
    TAutoplayState& a = Autoplay();
    a.active = false;
    a.continueStep = false;
    a.listMode = true;
    // With 0 as the current entry, the search in NextAutoplayEntry begins at entry 1.
    a.list.current = 0;
    NextAutoplayEntry(window);
}

// With three entries and the second locked, current 1 leads to 3. From 3 the search reaches 4,
// which ends Autoplay, or in continuous run begins again at 1. The second search is made just
// once, so a list with all entries locked leaves n at count + 1 and stops instead of circling for
// ever; an empty list ends the same way.
void NextAutoplayEntry(TACW& window) {
    TAutoplayState& a = Autoplay();
    const int count = AutoplayEntryCount(a.list);
    int n = a.list.current + 1;
    while (n <= count && EntryLocked(a.list, n)) ++n;
    if (n > count && a.list.dauerlauf != 0) {
        n = 1;
        while (n <= count && EntryLocked(a.list, n)) ++n;
    }
    a.list.current = std::int16_t(n);
    if (n >= 1 && n <= count) {
        StartAutoplayEntry(window, n);
    } else {
        StopAutoplay();
    }
}

void StartAutoplayEntry(TACW& window, int n) {
    TAutoplayState& a = Autoplay();
    // Both flags go down before the checks, so the early returns below leave no step due for the
    // idle pass.
    a.continueStep = false;
    a.active = false;
    if (a.traceMode) ShowWindowMessage(window, "Makrostart:" + window.Caption());
    if (n < 1 || n > AutoplayEntryCount(a.list)) return;
    const TAutoplayEntryRec& entry = a.list.entries[n - 1];
    // The extension is taken off and added again, so an entry LINE1 and an entry LINE1.PRJ both
    // lead to LINE1.PRJ. The load hook gets the name without it.
    const std::string base = StripFileExt(entry.projekt.str());
    const std::string file = base + ".PRJ";
    if (!FileExists(file)) {
        ShowFileMissing(file);
        return;
    }
    TAutoplayMacroRec macro;
    macro.duration = entry.dauer;
    // The place of the flag 0 step decides where the macro waits. The slave macro waits right
    // after its first command, and the following three then run on successive idle passes. The
    // other macro waits after its second command, so leaving the view comes after
    // ContinueAutoplay.
    if (entry.art == kAutoplaySlave) {
        macro.name = entry.slaveProgramm.str();
        AddStep(macro, kCmdVerbinden, 0);
        AddStep(macro, kCmdSlaveprojektAbbrechen, 1);
        AddStep(macro, kCmdSlaveprogrammBeenden, 1);
        AddStep(macro, kCmdLeaveView, 1);
    } else {
        macro.name = entry.projekt.str();
        AddStep(macro, kCmdAusfuehren, 1);
        AddStep(macro, kCmdStarten, 0);
        AddStep(macro, kCmdLeaveView, 1);
    }
    a.macro = macro;
    MessageBoxesOn(false);
    if (a.loadProjekt) a.loadProjekt(base);
    // Set again because the hook runs foreign code that can change these global switches; they
    // stay off until AutoplayStep turns them on.
    MessageBoxesOn(false);
    // Raised last: an idle pass that comes while the project is still loading finds no step due.
    a.continueStep = true;
    a.active = true;
}

void AutoplayStep(TACW& window) {
    TAutoplayState& a = Autoplay();
    MessageBoxesOn(true);
    TAutoplayMacroRec& m = a.macro;
    // position starts at 0, so the first call runs step 1. A macro of four steps ends at the fifth
    // call, when position 5 exceeds stepCount; the flag 1 on the last step of both macros is what
    // brings about that extra call.
    ++m.position;
    if (m.position > m.stepCount) {
        a.continueStep = false;
        a.active = false;
        if (a.traceMode) ShowWindowMessage(window, "Makro beendet");
        if (a.listMode) NextAutoplayEntry(window);
        return;
    }
    if (a.traceMode) ShowWindowMessage(window, "Makro:" + std::to_string(m.position));
    // A copy, because the command below may replace the macro that m refers to, and the flag is
    // needed again afterwards.
    const TAutoplayMacroStep step = m.steps[std::size_t(m.position)];
    if (step.flag == 1) MessageBoxesOn(false);
    window.ExecMenuCommand(step.code);
    // Set after the command has returned, so an idle pass inside the command does not start the
    // following step too early.
    if (step.flag == 1) a.continueStep = true;
}

void ContinueAutoplay() {
    // Without the test, a run the user started by hand would arm a step when it ends.
    if (Autoplay().active) Autoplay().continueStep = true;
}

bool AutoplayIdle(TACW& window) {
    TAutoplayState& a = Autoplay();
    if (!a.continueStep) return false;
    // Cleared before the step, since AutoplayStep may raise it again for the next pass; clearing
    // it afterwards would lose that request and halt the macro.
    a.continueStep = false;
    AutoplayStep(window);
    return true;
}

}  // namespace valdoran

namespace valdoran {

void DrawAutoplayList(int x, int firstRow, int highlighted, const TAutoplayListRec& list) {
    HighlightHeaderRows(firstRow, firstRow);
    WriteTextAt(x, firstRow, "Projekt");
    WriteTextAt(x + 50, firstRow, "Ostrel");
    WriteTextAt(x + 100, firstRow, "Art");
    WriteTextAt(x + 110, firstRow, "Gesperrt");
    WriteTextAt(x + 120, firstRow, "Dauer");
    ShadeListLines(firstRow);
    const int count = AutoplayEntryCount(list);
    int row = firstRow + 1;
    {
        const ElementDataScope data;
        for (int n = 1; n <= count; ++n, ++row) {
            const TAutoplayEntryRec& e = list.entries[n - 1];
            UseElementLineColor(n == highlighted);
            WriteTextAt(x, row, e.projekt.view());
            WriteTextAt(x + 50, row, e.slaveProgramm.view());
            WriteTextAt(x + 100, row, KindText(e.art));
            WriteTextAt(x + 110, row, std::to_string(int(e.gesperrt)));
            WriteTextAt(x + 120, row, std::to_string(int(e.dauer)));
        }
    }
    // Back to the normal colour, otherwise the last line would be highlighted whenever the last
    // entry is. With firstRow 1 and three entries, row is 5 here and the text goes to row 6.
    UseElementLineColor(false);
    WriteTextAt(x, row + 1, "Dauerlauf:" + std::to_string(int(list.dauerlauf)));
}

bool EditAutoplayEntry(TACW& window, int n) {
    TAutoplayListRec& list = Autoplay().list;
    if (n < 1 || n > AutoplayEntryCount(list)) return false;
    TAutoplayEntryRec& e = list.entries[n - 1];
    TDlgItemArray items;
    InitDlgItemTable(items);
    items[0].caption = "Autoplay-Parameter eingeben"_cp;
    TextInput(items, 1, "Valdoran-Projekt", e.projekt.view());
    TextInput(items, 2, "Ostrel-Projekt", e.slaveProgramm.view());
    NumberInput(items, 3, "Art(0=Valdoran 1=Ostrel)", e.art, 0, 1);
    NumberInput(items, 4, "Dauer(s) (0= Unbegrenzt)", e.dauer, 0, 32767);
    NumberInput(items, 5, "Gesperrt (1= Gesperrt)", e.gesperrt, 0, 1);
    if (!ShowStandardDlg(window.Ref(), 0, false, 5, items)) return false;
    // The entry names the project without its file's extension; one typed
    // with the name would be given twice.
    std::string projekt = items[6].caption.str();
    if (UpperCaseStr(GetFileExtDot(projekt)) == ".PRJ") projekt = StripFileNameExt(projekt);
    e.projekt = projekt;
    e.slaveProgramm = items[7].caption.view();
    e.art = std::uint8_t(RoundedValue(items[8]));
    e.dauer = std::int16_t(RoundedValue(items[9]));
    e.gesperrt = std::uint8_t(RoundedValue(items[10]));
    // The file dialog opens with the typed name as its preset. Cancelling it keeps the typed name
    // and the other inputs, and the edit still counts as done.
    std::string file = e.projekt.str() + ".PRJ";
    if (AskOpenFileName(window.Ref(), "Projektdatei", "Projektdatei", ".PRJ", file))
        e.projekt = StripFileExt(file);
    return true;
}

bool NewAutoplayEntry(TACW& window) {
    TAutoplayListRec& list = Autoplay().list;
    const int count = AutoplayEntryCount(list);
    if (count >= kMaxAutoplayEntries) {
        BeepOrInfo(1, "Maximalzahl erreicht");
        return false;
    }
    // The count is raised before the dialog because EditAutoplayEntry refuses an n beyond the
    // count. The slot is cleared as well, so the dialog starts from default values.
    list.count = std::int16_t(count + 1);
    list.entries[count] = TAutoplayEntryRec{};
    if (EditAutoplayEntry(window, count + 1)) {
        window.currentLine = std::uint16_t(count + 1);
        return true;
    }
    list.count = std::int16_t(count);  // a cancelled new entry is not kept
    return false;
}

bool DeleteAutoplayEntry(int n) {
    TAutoplayListRec& list = Autoplay().list;
    const int count = AutoplayEntryCount(list);
    if (n < 1 || n > count) return false;
    // Deleting entry 2 of 4 copies 3 to 2 and 4 to 3; the freed fourth slot is then cleared and
    // the count becomes 3.
    for (int k = n; k < count; ++k) list.entries[k - 1] = list.entries[k];
    list.entries[count - 1] = TAutoplayEntryRec{};
    list.count = std::int16_t(count - 1);
    if (list.current > list.count) list.current = list.count;
    return true;
}

bool AutoplayListCommand(TACW& window, TCommandCode code) {
    const int n = window.currentLine;
    switch (code) {
        case kCmdNeu: NewAutoplayEntry(window); break;
        case kCmdAendern: EditAutoplayEntry(window, n); break;
        case kCmdLoeschen:
            if (DeleteAutoplayEntry(n))
                window.currentLine = std::uint16_t(std::clamp(n, 1, std::max(1, int(Autoplay().list.count))));
            break;
        default: return false;
    }
    RepaintWindow(window);
    return true;
}

void RegisterAutoplayListPainter() {
    RegisterViewPainter(kViewAutoplayList, [](const TViewTarget& target, const TRect&) {
        DrawAutoplayList(2, 1, target.currentLine, Autoplay().list);
    });
}

}  // namespace valdoran
