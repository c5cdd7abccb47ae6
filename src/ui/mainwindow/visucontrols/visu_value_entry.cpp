/*
 * Turns what a user does to a control or a drawn switch into a value for the linked variable, or,
 * while no run is active, into the selection of the element. Control events arrive through the
 * hooks set by InstallVisuValueEntry; the control number gives the group, and the group gives the
 * window. PassControlValue then finds the element and has ReadControlValue fetch the value by
 * element kind. SetLinkedVariable writes it to the model or, in master mode, leaves it in a single
 * pending slot, from which PassControlValue sends it.
 */
#include "ui/mainwindow/visucontrols/visu_value_entry.h"

#include <algorithm>

#include "engine/program/program_startup.h"
#include "foundation/messages/media.h"
#include "foundation/messages/messages.h"
#include "foundation/numbers/number_helpers.h"
#include "foundation/numbers/real_text.h"
#include "foundation/text/cp1252.h"
#include "foundation/time/ticks.h"
#include "project/model/message_shortcuts.h"
#include "project/names/element_kinds.h"
#include "project/names/operand_texts.h"
#include "project/program/program_state.h"
#include "project/variables/variable_access.h"
#include "project/variables/variable_reads.h"
#include "project/visu/visu_element_helpers.h"
#include "project/visu/visu_props.h"
#include "ui/mainwindow/commands/visu_element_commands.h"
#include "ui/mainwindow/program/main_hooks.h"
#include "ui/mainwindow/run/project_run.h"
#include "ui/mainwindow/run/replay.h"
#include "ui/mainwindow/visucontrols/run_visu_controls.h"
#include "ui/mainwindow/visucontrols/visu_controls.h"
#include "ui/mainwindow/windows/child_kinds.h"
#include "ui/mainwindow/windows/child_window.h"
#include "ui/mainwindow/windows/main_window.h"
#include "visu/geometry/visu_geometry.h"
#include "visu/update/visu_update.h"

namespace valdoran {

// While this is unset, PassControlValue treats a pending value as a failed transfer.
std::function<bool(const TPendingSlaveValue&)> WriteSlaveTransfer;
// While true, clicks, scrolling and switch clicks are ignored, and a help request shows no
// message.
bool VisuInputSuppressed = false;

// There is one slot, not a queue: a second value stored before the first was sent replaces it.
TPendingSlaveValue& PendingSlaveValue() {
    static TPendingSlaveValue pending;
    return pending;
}

TVisuInputStat& VisuInputStat() {
    static TVisuInputStat stat;
    return stat;
}

namespace {

// The program whose element dialog a chosen element opens.
ValdoranProgram*& EntryProgram() {
    // Null until InstallVisuValueEntry runs and again after RemoveVisuValueEntry;
    // SelectElementByControlId then opens no properties box.
    static ValdoranProgram* program = nullptr;
    return program;
}

bool MasterMode() { return ProgramKind() == kProgramMaster; }

bool RunActive() {
    const TProjectRun* run = ProjectRun();
    return run && run->IsRunActive();
}

// The window of a group's controls.
TACW* WindowOfGroup(int group) {
    // The result may be null when the window does not exist, so the hooks test it before they pass
    // an event on.
    if (group == 2) return WindowTable[cwBedienfeld];
    return MainWindow();
}

int WindowNumber(const TACW& window) { return window.childIndex; }

// Leading blanks are cut so that the value sits directly between the name and the arrow in a
// message; a text of blanks alone becomes empty.
std::string ValueText(Extended v) {
    std::string t = RealToStrDefault(v);
    const std::size_t first = t.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : t.substr(first);
}

// The common tail: the value to the variable, the message.
void PassValueEntry(VisuRecordSpan e, std::string& message, bool& passed) {
    // The value is read back from the element's value entry, so the caller must store it there
    // first. The message starts with 1 in master mode and with 0 otherwise.
    int cls = 0, number = 0;
    GetVisuValueLink(e, cls, number);
    const Extended v = GetPropValue(e, kPropInputValue);
    SetLinkedVariable(cls, number, TReal6::From(v));
    const ProjectModel* m = VisuControlModel();
    message = std::to_string(MasterMode() ? 1 : 0) + " " + GetVisuObjectName(e) + " " +
              ValueText(v) + "->" + (m ? GetOperandText(*m, cls, number) : std::string());
    passed = true;
}

}  // namespace

// In master mode the local model stays unchanged and the value only waits in the pending slot.
// Otherwise it is written at once, or dropped when no model is installed.
void SetLinkedVariable(int operandClass, int number, TReal6 value) {
    if (MasterMode()) {
        TPendingSlaveValue& p = PendingSlaveValue();
        p.operandClass = operandClass;
        p.number = number;
        p.value = value;
        p.toSend = true;
        return;
    }
    if (ProjectModel* m = VisuControlModel()) SetOperandValueAt(*m, operandClass, number, value);
}

// The outputs are cleared first, so an element without a control leaves passed false and the
// message empty. Only sliders use position; the other kinds take their value from the control
// itself.
void ReadControlValue(TACW& window, int position, VisuRecordSpan e, std::string& message,
                      bool& passed) {
    (void)window;
    passed = false;
    message.clear();
    ProjectModel* m = VisuControlModel();
    TVisuControl* control = ControlOfElement(e);
    if (!m || !control) return;
    int cls = 0, number = 0;
    GetVisuValueLink(e, cls, number);
    // An element that names a process for its links is read with that
    // process as the process of unqualified process variables.
    const std::uint8_t prozess = e[kVisuProzessAt];
    // This setting belongs to the model and affects other variable accesses too, so it must be put
    // back at the end. Each case therefore has to leave with break; a return inside the switch
    // would skip the restore.
    const int savedProzess = m->varAccessProzess;
    if (prozess != 0) m->varAccessProzess = prozess;
    switch (e[0]) {
        case kVisuEdit: {
            std::string text = control->Text();
            // Blanks around the typed text are removed before the check, and a field of blanks is
            // checked as an empty text.
            const std::size_t a = text.find_first_not_of(' ');
            const std::size_t b = text.find_last_not_of(' ');
            text = a == std::string::npos ? std::string() : text.substr(a, b - a + 1);
            const TValueDisplayKind kind = GetVariableType(*m, cls, number);
            const Extended lo = GetVisuReal(e, kVisuLowerLimitAt);
            const Extended hi = GetVisuReal(e, kVisuUpperLimitAt);
            TReal6 v;
            const bool valid = CheckValueText(kind, text, v);
            // Both limits belong to the range: with 0 and 100, an entry of 100 is taken and 101 is
            // refused. The validity test comes first, so v is compared only after a successful
            // conversion.
            if (valid && lo <= v.ToExtended() && v.ToExtended() <= hi) {
                SetPropValue(e, kPropInputValue, v.ToExtended());
                SetLinkedVariable(cls, number, v);
                RefreshVisuEdit(false, e);
                message = Cp1252("Wert wurde übergeben");
                passed = true;
            } else {
                // A refused entry is replaced by the text last kept in the parameters, and its
                // modified mark is cleared. The variable is not touched.
                control->Params().modified = 0;
                control->SetText(control->Params().text);
                if (valid)
                    message = Cp1252("Wert außerhalb des zulässigen Bereichs: ") +
                              ValueToStrTrim(kind, lo) + " " + ValueToStrTrim(kind, hi);
                else
                    message = Cp1252("Kein gültiger Wert");
                BeepOrInfo(1, "Eingabefehler");
            }
            break;
        }
        case kVisuCheck: {
            auto* box = dynamic_cast<tvxcheckbox*>(control);
            // A control of another class counts as unchecked and gives 0.
            const int v = box && box->Checked() ? 1 : 0;
            SetPropValue(e, kPropInputValue, v);
            // The control's own record must follow the element's value entry, as both hold the
            // state.
            control->Params().value = TReal6::From(v);
            PassValueEntry(e, message, passed);
            break;
        }
        case kVisuButton: {
            // A button has no state to read; it sends the fixed value kept in its parameters.
            const TReal6 v = control->Params().buttonValue;
            if (PropLinked(e, kPropInputValue)) SetLinkedVariable(cls, number, v);
            message = std::to_string(MasterMode() ? 1 : 0) + " " + GetVisuObjectName(e) + " " +
                      ValueText(v.ToExtended()) + "->" + GetOperandText(*m, cls, number);
            SetVisuChangeWord(e, 1);
            InvalidateWindow(window.Ref());
            passed = true;
            break;
        }
        case kVisuHSlider:
        case kVisuVSlider: {
            SetVisuChangeWord(e, 2);
            SetPropChanged(e, kPropInputValue, 2);
            // The inverse of the slider position rule.
            const Extended minimum = GetPropValue(e, kPropInputCaption);
            // The two entries hold the ends of the slider's range. With minimum 10, maximum 50 and
            // a position at a quarter of the scroll range, f is 0.25 and the value is 10 + 0.25 *
            // 40 = 20.
            const Extended range = GetPropValue(e, kPropInputExtra) - minimum;
            Extended f = std::clamp<Extended>(Extended(position) / VisuScrollRangeMaximum(), 0, 1);
            // A vertical slider has its maximum at position 0, so the fraction is turned round:
            // the same quarter becomes 0.75 and the value 40.
            if (e[0] == kVisuVSlider) f = 1 - f;
            SetPropValue(e, kPropInputValue, minimum + f * range);
            PassValueEntry(e, message, passed);
            break;
        }
        case kVisuMemo: {
            // The number of the text variable may itself come from a variable, so it is read anew
            // before the text is stored.
            if (PropLinked(e, kPropInputParam)) ReadVisuLinkedValue(e, kPropInputParam);
            const int n = RealToWordLimited(GetPropValue(e, kPropInputParam));
            // Text variables count from 1 here. With a number outside the range nothing is stored
            // and passed stays false.
            if (n >= 1 && n <= int(m->textvars.Count())) {
                m->textvars[std::size_t(n)].text = control->Text();
                // The text variable gets the whole text, while the copy in the parameters is cut
                // to kVisuCtlTextMax.
                control->Params().text = ClipText(control->Text(), kVisuCtlTextMax);
                message = Cp1252("Wert wurde übergeben");
                // The linked variable receives 1 to signal an entry, not the text.
                if (PropLinked(e, kPropInputValue)) SetLinkedVariable(cls, number, TReal6::From(1));
                passed = true;
            }
            break;
        }
        case kVisuSelection: {
            TReal6 v;
            // The value is the item index plus one: the third entry gives 3. No selection gives 0,
            // which passes the test below and is written as well.
            GetVisuListSelection(e, v);
            SetPropValue(e, kPropInputValue, v.ToExtended());
            message = std::to_string(MasterMode() ? 1 : 0) + " " + GetVisuObjectName(e) + " " +
                      ValueText(v.ToExtended()) + "->" + GetOperandText(*m, cls, number);
            if (v.ToExtended() >= 0) SetLinkedVariable(cls, number, v);
            passed = true;
            break;
        }
        default: break;
    }
    m->varAccessProzess = savedProzess;
}

// Handles an input during an active run. The search covers the whole group even after a hit,
// because the final report needs to know whether the number is unknown or used more than once.
void PassControlValue(TACW& window, int group, int id, int position) {
    VisuDatensatzSlot* set = VisuGroupSet(group);
    if (!set) return;
    const int count = VisuGroupCount(group);
    int found = 0;
    bool anyPassed = false;
    std::string message;
    for (int n = 1; n <= count; ++n) {
        VisuRecordSpan e = VisuRecord(*set, std::size_t(n));
        if (!IsVisuInputKind(e[0]) || VisuControlNr(e) != id) continue;
        // Only the first element with this number is handled; further ones are just counted.
        if (++found > 1) continue;
        // An element without a linked variable has no target. A memo is exempt because it writes
        // to a text variable.
        if (!PropLinked(e, kPropInputValue) && e[0] != kVisuMemo) continue;
        // An inactive element refuses the input with a message and leaves the input statistics
        // unchanged.
        if (RealToWordLimited(GetPropValue(e, kPropActive)) == 0) {
            message = GetVisuObjectName(e) + " nicht aktiv";
            continue;
        }
        bool passed = false;
        ReadControlValue(window, position, e, message, passed);
        if (passed) {
            // toSend is cleared only after a successful transfer. On failure the error text
            // replaces the message, but the input still counts as passed.
            if (MasterMode() && PendingSlaveValue().toSend) {
                if (WriteSlaveTransfer && WriteSlaveTransfer(PendingSlaveValue()))
                    PendingSlaveValue().toSend = false;
                else
                    message = "Schreibfehler Daten!";
            }
            SetVisuChangeWord(e, 1);
            anyPassed = true;
            TVisuInputStat& stat = VisuInputStat();
            stat.inputHappened = 1;
            stat.lastInputTick = GetTicks();
        }
        // Refused entries are counted here too, whereas inputHappened and the tick change only for
        // values that passed.
        ++VisuInputStat().inputCount;
    }
    // Other elements linked to the same variable show the new value at once
    // rather than at the next display period, and so does what the picture
    // draws beside the controls (a slider's value line).
    if (anyPassed) {
        RefreshVisuWindow(group);
        InvalidateWindow(window.Ref());
    }
    if (!message.empty()) {
        VisuInputStat().lastStatus = std::to_string(id) + " " + message;
        ShowStatusMessage(VisuInputStat().lastStatus);
    }
    // In these slave run states the status message above still appears, but no number report
    // follows.
    if (Replay().slaveRunState > 1) return;
    std::string report;
    if (found == 0)
        report = "Unbekannte ID " + std::to_string(id) + " NR " + std::to_string(group) +
                 " Fenster " + std::to_string(WindowNumber(window));
    else if (found > 1)
        report = "mehrfache ID " + std::to_string(id) + " NR " + std::to_string(group) +
                 " FNR " + std::to_string(WindowNumber(window));
    if (report.empty()) return;
    VisuInputStat().lastReport = report;
    ShowMeldung(report);
}

// A switch is found by its drawn box, not by a control number. The result tells whether a switch
// took the click.
bool ClickVisuSwitchAt(TACW& window, int x, int y) {
    constexpr std::uint8_t kVisuSwitch = 16;
    constexpr int kSwitchStateEntry = 7;
    if (VisuInputSuppressed || !RunActive()) return false;
    const int group = window.visuGroup;
    if (group != 1 && group != 2) return false;
    const TVisuControlGroupState& g = VisuControlGroup(group);
    VisuDatensatzSlot* set = VisuGroupSet(group);
    ProjectModel* m = VisuControlModel();
    // The click counts only in the window for which the group's controls were built.
    if (!g.built || g.window != &window || !set || !m) return false;
    // The last drawn element lies on top.
    for (int n = VisuGroupCount(group); n >= 1; --n) {
        VisuRecordSpan e = VisuRecord(*set, std::size_t(n));
        if (e[0] != kVisuSwitch || !IsVisuObjectShown(e)) continue;
        const TVisuDrawnBox b = GetVisuDrawnBox(e);
        // The corners of a drawn box may come in either order, hence min and max. Points on the
        // edge belong to the switch.
        if (x < std::min(b.x1, b.x2) || x > std::max(b.x1, b.x2) || y < std::min(b.y1, b.y2) ||
            y > std::max(b.y1, b.y2))
            continue;
        // Only the low byte decides: 1 is on, while 256 has a low byte of 0, counts as off and is
        // switched to 1.
        const bool on = (RealToWordLimited(GetPropValue(e, kSwitchStateEntry)) & 0xFF) != 0;
        const Extended state = on ? 0 : 1;
        SetPropValue(e, kSwitchStateEntry, state);
        SetPropChanged(e, kSwitchStateEntry, 2);
        std::string message = GetVisuObjectName(e) + " " + ValueText(state);
        // A switch without a link still changes its own entry and is redrawn; only the write to a
        // variable is left out.
        if (PropLinked(e, kSwitchStateEntry)) {
            int cls = 0, number = 0;
            GetVisuValueLink(e, cls, number);
            // Process variables of the process the element names.
            const int savedProzess = m->varAccessProzess;
            if (e[kVisuProzessAt] != 0) m->varAccessProzess = e[kVisuProzessAt];
            SetLinkedVariable(cls, number, TReal6::From(state));
            m->varAccessProzess = savedProzess;
            message += "->" + GetOperandText(*m, cls, number);
        }
        SetVisuChangeWord(e, 1);
        TVisuInputStat& stat = VisuInputStat();
        stat.inputHappened = 1;
        stat.lastInputTick = GetTicks();
        ++stat.inputCount;
        ShowStatusMessage(message);
        RefreshVisuWindow(group);
        InvalidateWindow(window.Ref());
        // Leaving at the first hit keeps a switch hidden under this one from changing too.
        return true;
    }
    return false;
}

// The first click on a control selects its element, and another click on the same one toggles its
// shown state. current refers to the window's own selection and is changed here. If several
// elements share the number, the last one is taken.
void SelectElementByControlId(TACW& window, int group, int& current, int id) {
    VisuDatensatzSlot* set = VisuGroupSet(group);
    if (!set) return;
    const int count = VisuGroupCount(group);
    int found = 0;
    for (int n = 1; n <= count; ++n) {
        ConstVisuRecordSpan e = VisuRecord(*set, std::size_t(n));
        if (IsVisuInputKind(e[0]) && ControlOfElement(e) && VisuControlNr(e) == id) found = n;
    }
    if (found == 0) return;
    if (found != current) {
        // The old selection may be 0 or exceed the count of the present data set, so it is checked
        // before its record is used. Setting it to shown undoes a hiding by an earlier toggle.
        if (current >= 1 && current <= count)
            SetVisuControlShown(VisuRecord(*set, std::size_t(current)), 1);
        SetVisuControlShown(VisuRecord(*set, std::size_t(found)), 1);
        SelectVisuTreeElement(found);
        current = found;
        // The properties box at the element's place when the automatic
        // definition box is on.
        if (AutoDefinitionBox && EntryProgram()) {
            ConstVisuRecordSpan e = VisuRecord(*set, std::size_t(found));
            ShowVisuElementProperties(*EntryProgram(), window, PercentToPixel(GetPropValue(e, 2)),
                                      PercentToPixelY(GetPropValue(e, 3)), found);
        }
    } else {
        ApplyVisuControlShown(VisuRecord(*set, std::size_t(found)), 2);
    }
    InvalidateWindow(window.Ref());
}

// Fills the shared update context from the present run state. A project that is not running counts
// as stopped, even if its run is paused; a running one without a run object counts as running.
void PrepareVisuUpdate(ProjectModel* model) {
    TVisuUpdateContext& c = VisuUpdateContext();
    c.model = model;
    c.projectRunning = ProjectRunning();
    const TProjectRun* run = ProjectRun();
    c.runState = !c.projectRunning      ? kVisuRunStopped
                 : run && run->Paused() ? kVisuRunHeld
                                        : kVisuRunRunning;
    c.controlInput = RunActive() && !VisuInputSuppressed;
}

// Without an active run, a control of group 1 can be selected only in a window of that group,
// while group 2 is accepted from any window. The position is 0 because sliders report theirs
// through HandleVisuScroll.
void HandleControlInput(TACW& window, int id) {
    if (VisuInputSuppressed) return;
    const int group = VisuGroupOfControlNr(id);
    if (RunActive()) {
        PassControlValue(window, group, id, 0);
    } else if (window.visuGroup == group || group == 2) {
        SelectElementByControlId(window, group, VisuCurrentElement(window), id);
    }
}

void HandleVisuScroll(TACW& window, tvxpscrollbar& sender, int code, int position) {
    // Events with code 5 end here, before a value is read or an element selected.
    if (VisuInputSuppressed || code == 5) return;
    const int id = sender.Tag();
    const int first1 = VisuFirstControlNr[1], first2 = VisuFirstControlNr[2];
    // Group 1 ends where group 2 begins, and group 2 spans 500 numbers: a first number of 1000
    // covers 1000 to 1499.
    const bool inGroup1 = id >= first1 && id < first2;
    const bool inGroup2 = id >= first2 && id <= first2 + 499;
    const bool slaveDisplay = Replay().slaveRunState > 1;
    if (!inGroup1 && !inGroup2 && !slaveDisplay)
        ShowMeldung("Scrollbartag falsch " + std::to_string(id));
    const int group = inGroup2 ? 2 : 1;
    if (!RunActive()) {
        SelectElementByControlId(window, group, VisuCurrentElement(window), id);
    } else if (!slaveDisplay) {
        // With an active run and a slave display, neither branch applies and the slider movement
        // writes nothing.
        PassControlValue(window, group, id, position);
    }
}

void HandleVisuHelpRequest(bool& handled) {
    // Set before the suppression test, so the request counts as handled in both cases.
    handled = true;
    if (VisuInputSuppressed) return;
    ShowStatusMessage(Cp1252("Zu diesem Thema ist keine Hilfe vorhanden"));
    SystemBeep();
}

// Connects the control events to this module. The hooks keep the program's address, so
// RemoveVisuValueEntry must run before the program object ends.
void InstallVisuValueEntry(ValdoranProgram& program) {
    EntryProgram() = &program;
    InstallVisuControlModel(&program.Model(), &program.VisuSets());
    VisuClickProc = [](TVisuControl& sender) {
        const int group = VisuGroupOfControlNr(sender.Tag());
        if (TACW* w = WindowOfGroup(group)) HandleControlInput(*w, sender.Tag());
    };
    VisuScrollProc = [](tvxpscrollbar& sender, int code, int position) {
        const int group = VisuGroupOfControlNr(sender.Tag());
        if (TACW* w = WindowOfGroup(group)) HandleVisuScroll(*w, sender, code, position);
    };
    VisuPopupProc = [](TVisuControl&, bool& handled) { HandleVisuHelpRequest(handled); };
    ShowStatusLineTextHook = [](std::string_view text) { ShowStatusMessage(text); };
    InstallVisuListTables(program);
    // The result of SetSlaveVariable decides whether PassControlValue clears the pending mark or
    // shows a write error.
    WriteSlaveTransfer = [p = &program](const TPendingSlaveValue& v) {
        return SetSlaveVariable(*p, v.operandClass, v.number, v.value);
    };
}

// Takes back what InstallVisuValueEntry set, including the hooks for the list tables. The pending
// value, the input statistics and VisuInputSuppressed keep their state.
void RemoveVisuValueEntry() {
    EntryProgram() = nullptr;
    VisuClickProc = nullptr;
    VisuScrollProc = nullptr;
    VisuPopupProc = nullptr;
    ShowStatusLineTextHook = nullptr;
    WriteSlaveTransfer = nullptr;
    VisuProfileTableHook = nullptr;
    VisuStorageTableHook = nullptr;
    InstallVisuControlModel(nullptr, nullptr);
}

}  // namespace valdoran
