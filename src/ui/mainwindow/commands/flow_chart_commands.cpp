/*
 * Carries out the editing commands of the flow chart on the current process. Each command reads
 * the chosen object from the shared window state, checks that it suits the command, and changes
 * the process through a short-lived flow editor, a dialog or the step records themselves. Copy and
 * move need two objects: the marked one as source and the current one as target. Successful edits
 * end in FlowChanged, which marks the process, recounts the use of elements and asks for a new
 * layout. Commands that remove or shift objects drop the current object before that, so that the
 * repaint does not meet an outdated reference.
 */
#include "ui/mainwindow/commands/flow_chart_commands.h"

#include <cstring>
#include <string>

#include "editing/elements/copy_on_write.h"
#include "editing/elements/element_edits.h"
#include "editing/elements/element_commands.h"
#include "editing/flow/flow_dialogs.h"
#include "editing/flow/flow_edit.h"
#include "editing/usage/element_use.h"
#include "engine/program/program_startup.h"
#include "foundation/messages/messages.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/text_hooks.h"
#include "project/model/change_marks.h"
#include "project/model/message_shortcuts.h"
#include "project/settings/process_timing.h"
#include "ui/framework/generic/input_dialogs.h"
#include "ui/mainwindow/commands/command_registry.h"
#include "ui/mainwindow/input/flow_chart_input.h"
#include "ui/mainwindow/views/flow_chart_view.h"
#include "ui/mainwindow/views/view_stack.h"
#include "ui/mainwindow/windows/child_window.h"

namespace valdoran {

namespace {

using K = TAblaufObjektKind;

// Statements and conditions edited here go into a free slot only when the
// edited one is shared; slots are not reused.
constexpr bool kSlotReuse = false;

Prozess& Current(ValdoranProgram& program) { return program.Model().prozesse.Current(); }

// Returns a reference by kind and position, not a pointer into the process. Such a position no
// longer fits once objects before it are inserted or removed.
TAblaufObjektRef CurrentObject() { return RefOf(FlowChartWindowState().current); }

void SayMissing(const char* dialog) {
    ShowMeldung(InsertTextArg("Der # ist noch nicht verfügbar"_cp, Cp1252(dialog)));
}

// The current object is gone or changed its kind: none is chosen.
void ForgetCurrentObject(ValdoranProgram& program, TACW& window) {
    ForgetCurrentFlowObject(program.Model(), window);
}

// Builds an editor for one command. Its callbacks hold references to the window and the program,
// so it is to be used and dropped within that command.
TFlowEditor MakeEditor(ValdoranProgram& program, TACW& window) {
    TFlowEditor editor(Current(program));
    editor.askStepName = [&window](std::string& name) {
        return AskTextInput(window.Ref(), "Name des Schritts eingeben", "Schrittname:", 0, 20, name);
    };
    // The input dialog: a new gate (number 100), or choice 0 a condition
    // from the list, 1 a condition written anew.
    editor.chooseInput = [&program](TLBEingangRec& input, bool& newGate) {
        int choice = 0;
        // The present source is the dialog's starting value; on return the number tells a new gate
        // from a condition.
        int number = input.source;
        if (!FlowDialogs().gateInputChoice(choice, number)) return false;
        // Source numbers from kGateInputBase up stand for gates, those below for conditions. For a
        // new gate the callback leaves input.source alone and reports the wish through newGate.
        newGate = number >= kGateInputBase;
        if (newGate) return true;
        if (choice == 0) {
            if (!FlowDialogs().conditionChoice) {
                SayMissing("Bedingungsauswahl");
                return false;
            }
            int condition = input.source;
            // A condition numbered kGateInputBase or higher would be read as a gate, so it is
            // refused like a cancel and the input keeps its source.
            if (!FlowDialogs().conditionChoice(condition) || condition < 0 || condition >= kGateInputBase)
                return false;
            input.source = static_cast<std::int16_t>(condition);
            return true;
        }
        if (!ElementDialogs().bedingung) {
            SayMissing("Bedingungsdialog");
            return false;
        }
        bedingung rec{};
        rec.kind = kBedingungCode;
        int condition = 0;
        // The new condition is stored only after its dialog was confirmed. The number it received
        // becomes the input's source; a failed store leaves the input unchanged.
        if (!ElementDialogs().bedingung(rec) || !StoreBedingung(program.Model(), kSlotReuse, rec, condition))
            return false;
        input.source = static_cast<std::int16_t>(condition);
        return true;
    };
    return editor;
}

// --- the commands ------------------------------------------------------------

void InsertCommand(ValdoranProgram& program, TACW& w, bool behind) {
    const TAblaufObjektRef r = CurrentObject();
    if (r.Empty()) {
        ShowMeldung("Kein Objekt gewählt"_cp);
        return;
    }
    TFlowDialogs& d = FlowDialogs();
    // Dialogs are optional hooks. Testing them first ends the command before anything in the
    // process has been touched.
    if (r.kind == K::Aktion && !d.actionChoice) return SayMissing("Aktionsdialog");
    if (r.kind == K::LBEingang && !d.gateInputChoice) return SayMissing("Eingangsdialog");
    if (r.kind == K::Aktion) {
        bool chosen = false;
        // Actions do not go through the flow editor: NewAction runs the choice and the insertion
        // itself and reports trouble as an error number.
        const int error = NewAction(program.Model(), Current(program), behind, r.step, r.index, chosen);
        if (error != 0) return ShowFlowEditError(error);
        return FlowChanged(program, w);
    }
    TFlowEditor editor = MakeEditor(program, w);
    const bool inputAsked = r.kind == K::LBEingang;
    const bool ok = editor.InsertFlowObject(r, behind);
    // The input dialog counts as a change once it ran, also when cancelled.
    if (ok || inputAsked) FlowChanged(program, w);
}

void DeleteCommand(ValdoranProgram& program, TACW& w) {
    const TAblaufObjektRef r = CurrentObject();
    // Stays in force until the command returns, so the questions the editor asks while deleting
    // fall within it. It has to be created before the editor is called.
    DestructiveQuestionScope destructive;
    TFlowEditor editor = MakeEditor(program, w);
    if (!editor.DeleteFlowObject(r)) return RepaintWindow(w);
    // The reference now names a removed object or its successor, so it is dropped before the chart
    // is laid out again.
    ForgetCurrentObject(program, w);
    FlowChanged(program, w);
}

void CopyCommand(ValdoranProgram& program, TACW& w, bool behind) {
    TFlowChartWindowState& s = FlowChartWindowState();
    const TAblaufObjektRef target = CurrentObject();
    if (target.Empty()) return ShowMeldung("Kein Zielobjekt gewählt!"_cp);
    if (s.marked.Empty()) return ShowMeldung("Zuerst ein Objekt markieren!");
    // A copy needs source and target of the same kind, for example a step beside a step.
    if (s.marked.kind != target.kind)
        return ShowMeldung("Das markierte Objekt hat einen anderen Typ als das Zielobjekt");
    TFlowEditor editor = MakeEditor(program, w);
    const bool ok = editor.CopyFlowObject(false, false, behind ? kPlaceBehind : kPlaceBefore, s.marked, target, true);
    if (!ok) return RepaintWindow(w);
    // The mark is used up by a successful copy. After a failed one it stays, so another target can
    // be tried at once.
    s.marked = {};
    FlowChanged(program, w);
}

void MoveCommand(ValdoranProgram& program, TACW& w, bool behind) {
    TFlowChartWindowState& s = FlowChartWindowState();
    const TAblaufObjektRef target = CurrentObject();
    if (target.Empty()) return ShowMeldung("Kein Zielobjekt gewählt!!"_cp);
    if (s.marked.Empty()) return ShowMeldung("Kein Objekt markiert!!");
    TFlowEditor editor = MakeEditor(program, w);
    const bool ok = editor.MoveFlowObject(s.marked, target, behind, true);
    if (!ok) return RepaintWindow(w);
    s.marked = {};
    // Moving shifts positions, so besides the mark the target reference is dropped as well; after
    // a copy the current object stays chosen.
    ForgetCurrentObject(program, w);
    SetStatusLine("");
    FlowChanged(program, w);
}

void MarkCommand(ValdoranProgram& program, TACW& w) {
    TFlowChartWindowState& s = FlowChartWindowState();
    const TAblaufObjektRef r = CurrentObject();
    Prozess& p = Current(program);
    if (r.Empty()) return ShowMeldung("Objektmarkfehler");
    s.marked = r;
    // Step and logic block are remembered only for a step in use; for any other position the
    // values of the earlier mark stay in the state.
    if (r.step >= 1 && r.step <= p.UsedSteps()) {
        s.markedStep = p.Schritt(r.step);
        s.markedBlock = p.Logikblock(r.step);
    }
    SetStatusPanel(0, "Markiert: " + GetAblaufObjektKindName(r.kind));
    SetFlowMark(p, 2, r);
    // The marked object gives up its role as current one, so a target must be chosen next before
    // copy or move will run.
    ForgetCurrentObject(program, w);
    RepaintWindow(w);
}

// Changes the chosen object in one of three ways: an action through the statement choice, a gate
// input through the condition choice, anything else through the flow editor. The window is
// repainted even when nothing changed.
void ChangeCommand(ValdoranProgram& program, TACW& w) {
    const TAblaufObjektRef r = CurrentObject();
    Prozess& p = Current(program);
    if (r.Empty()) return ShowMeldung("Kein Objekt gewählt"_cp);
    bool changed = false;
    if (r.kind == K::Aktion) {
        if (!FlowDialogs().actionChoice) return SayMissing("Aktionsdialog");
        changed = ChooseActionStatement(program.Model(), p, r.step, r.index, false);
    } else if (r.kind == K::LBEingang) {
        TLogikblockRec& block = p.Logikblock(r.step);
        // Gates are addressed by the index as it stands, inputs are counted from 1: input 2 is
        // inputs[1].
        TLBEingangRec& in = block.gates[r.index].inputs[r.input - 1];
        // The choice works on a copy, and the input receives it only when a change is reported. An
        // error is shown apart from that.
        std::int16_t value = in.source;
        const int error = ChooseGateInputCondition(program.Model(), block, value, changed);
        if (changed) in.source = value;
        if (error != 0) ShowFlowEditError(error);
    } else {
        TFlowEditor editor = MakeEditor(program, w);
        changed = editor.ChangeFlowObject(r);
    }
    if (changed) FlowChanged(program, w);
    else RepaintWindow(w);
}

void ToggleCommand(ValdoranProgram& program, TACW& w) {
    const TAblaufObjektRef r = CurrentObject();
    // For a step, toggling means editing its wait time. The process timing depends on it and is
    // computed again from the base cycle before the chart is refreshed; other kinds are left to
    // the editor.
    if (r.kind == K::Schritt) {
        if (!EditStepWaitTime(program.Model(), program.Model().prozesse.CurrentNr(), r.step)) return;
        CalcProzessTiming(Current(program), program.Model().param.basistaktMs.ToExtended());
        return FlowChanged(program, w);
    }
    TFlowEditor editor = MakeEditor(program, w);
    if (editor.ToggleFlowObject(r)) FlowChanged(program, w);
}

// Exchanges only the number that the action or gate input holds; the statement or condition behind
// the old number is not edited. Choosing the same number again counts as no change.
void ReassignCommand(ValdoranProgram& program, TACW& w) {
    const TAblaufObjektRef r = CurrentObject();
    Prozess& p = Current(program);
    TFlowDialogs& d = FlowDialogs();
    if (r.kind == K::Aktion) {
        if (!d.statementChoice) return SayMissing("Anweisungsauswahl");
        TAktionRec& a = p.Schritt(r.step).actions[r.index - 1];
        int number = a.statementNr;
        if (!d.statementChoice(number) || number == a.statementNr) return;
        a.statementNr = static_cast<std::int16_t>(number);
    } else if (r.kind == K::LBEingang) {
        if (!d.conditionChoice) return SayMissing("Bedingungsauswahl");
        TLBEingangRec& in = p.Logikblock(r.step).gates[r.index].inputs[r.input - 1];
        int number = in.source;
        // Numbers from kGateInputBase up are kept out, because as a source they would mean a gate
        // instead of a condition.
        if (!d.conditionChoice(number) || number == in.source || number < 0 || number >= kGateInputBase) return;
        in.source = static_cast<std::int16_t>(number);
    } else {
        return ShowMeldung("Kein Objekt gewählt"_cp);
    }
    FlowChanged(program, w);
}

void EvaluationCommand(ValdoranProgram& program, TACW& w) {
    const TAblaufObjektRef r = CurrentObject();
    Prozess& p = Current(program);
    // The step number is tested before the logic block is fetched with it. An ignored condition
    // has no evaluation to choose, so that case ends with a message.
    if (r.kind != K::Schritt || r.step < 1 || r.step > p.UsedSteps()) return ShowMeldung("Kein Objekt gewählt"_cp);
    if (p.Logikblock(r.step).condKind == kCondIgnored) return ShowWindowMessage(w, "Bedingung wird ignoriert");
    if (!FlowDialogs().evaluationKind) return SayMissing("Auswertungsdialog");
    if (FlowDialogs().evaluationKind(program.Model().prozesse.CurrentNr(), r.step)) FlowChanged(program, w);
}

// Joins a step through the editor, or an action with the one before it. The first action of a step
// has no predecessor, so actions qualify from index 2 on.
void MergeCommand(ValdoranProgram& program, TACW& w) {
    const TAblaufObjektRef r = CurrentObject();
    Prozess& p = Current(program);
    TFlowEditor editor = MakeEditor(program, w);
    if (r.kind == K::Schritt) {
        if (!editor.MergeStep(r.step)) return;
        ForgetCurrentObject(program, w);
        return FlowChanged(program, w);
    }
    if (r.kind != K::Aktion || r.index < 2) return ShowMeldung("Kein Objekt gewählt"_cp);
    if (!AskFrage("Aktion mit vorheriger verschmelzen?")) return;
    ProjectModel& m = program.Model();
    TSchrittRec& step = p.Schritt(r.step);
    // Actions are counted from 1 but stored from 0: for index 3 the pair is actions[1] and
    // actions[2].
    const int first = step.actions[r.index - 2].statementNr;
    const int second = step.actions[r.index - 1].statementNr;
    // Both numbers must lie within the statement table before the merge uses them; otherwise the
    // data error is shown and the step stays as it is.
    if (first < 0 || second < 0 || first > m.anweisungen->count || second > m.anweisungen->count) {
        ShowFlowEditError(kFlowErrData);
        return;
    }
    // The number goes in as the first statement and is stored again below, so the action follows
    // if the merged text ends up under another number.
    int number = first;
    if (!MergeAnweisungen(m, number, second)) {
        ShowFehlerMeldung("Text zu lang");
        return;
    }
    // The earlier action takes the merged statement first, and only then is the later one removed.
    // With index 3, action 2 remains and action 3 goes.
    step.actions[r.index - 2].statementNr = static_cast<std::int16_t>(number);
    editor.RemoveMergedAction(r.step, r.index);
    ForgetCurrentObject(program, w);
    FlowChanged(program, w);
}

void BranchCommand(ValdoranProgram& program, TACW& w) {
    TAblaufObjektRef r = CurrentObject();
    if (r.kind != K::Schritt) return ShowMeldung("Kein Objekt gewählt"_cp);
    // The branch is inserted at the chosen step: the reference keeps its position and only its
    // kind is exchanged for the editor.
    r.kind = K::Zweig;
    TFlowEditor editor = MakeEditor(program, w);
    if (editor.InsertFlowObject(r, false)) FlowChanged(program, w);
}

}  // namespace

// Every command that altered the process ends here. Element use is counted again because an edit
// can add or drop references to statements and conditions, and the layout is requested before the
// repaint so that the window draws from the new arrangement.
void FlowChanged(ValdoranProgram& program, TACW& window) {
    ProjectModel& m = program.Model();
    m.currentProzessChangePending = true;
    MarkCurrentProzessChanged(m);
    ElementUseAnalysis(m).CountFlowUse();
    RequestFlowLayout(window);
    RepaintWindow(window);
}

void RegisterFlowChartCommands(TCommandRegistry& registry, ValdoranProgram& program) {
    ValdoranProgram* p = &program;
    // Wraps a handler that needs only the window. The handler is copied into the registered
    // function, while the registry reference serves just during this call.
    const auto on = [&registry](int code, std::function<void(TACW&)> run) {
        registry.Register(TDispatcher::Child, TCommandCode(code), [run](TACW& w, TCommandCode) { run(w); });
    };
    // The flag true means behind the target and false before it. Behind are 140 for insert, 157
    // for copy and 149 for move; their counterparts are 141, 142 and 145.
    on(140, [p](TACW& w) { InsertCommand(*p, w, true); });
    on(141, [p](TACW& w) { InsertCommand(*p, w, false); });
    on(142, [p](TACW& w) { CopyCommand(*p, w, false); });
    on(157, [p](TACW& w) { CopyCommand(*p, w, true); });
    on(143, [p](TACW& w) { ChangeCommand(*p, w); });
    on(144, [p](TACW& w) { ToggleCommand(*p, w); });
    on(145, [p](TACW& w) { MoveCommand(*p, w, false); });
    on(149, [p](TACW& w) { MoveCommand(*p, w, true); });
    on(146, [p](TACW& w) { DeleteCommand(*p, w); });
    on(147, [p](TACW& w) { MarkCommand(*p, w); });
    on(148, [p](TACW& w) { BranchCommand(*p, w); });
    on(391, [p](TACW& w) { EvaluationCommand(*p, w); });
    on(526, [p](TACW& w) { ReassignCommand(*p, w); });
    on(581, [p](TACW& w) { MergeCommand(*p, w); });
}

}  // namespace valdoran
