/*
 * Lets the user create, edit, choose and merge the statements and conditions that a flow chart
 * refers to by number. Dialogs are reached through hooks that may be unset, in which case a
 * message is shown and nothing is edited. They work on a copy of the record, which goes into the
 * table only after confirmation. Storing may move an edited element to another slot when it is
 * shared, so the functions hand the number back by reference and the caller writes it into the
 * action or gate input.
 */
#include "editing/elements/element_edits.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "editing/elements/copy_on_write.h"
#include "editing/elements/element_commands.h"
#include "editing/flow/flow_dialogs.h"
#include "editing/flow/flow_edit.h"
#include "editing/usage/element_use.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/text_hooks.h"
#include "project/code/source_text.h"
#include "project/model/change_marks.h"
#include "project/model/message_shortcuts.h"
#include "project/names/sorted_indexes.h"
#include "project/records/process_defaults.h"

namespace valdoran {

namespace {

constexpr int kMaxConditionNr = kBedingungSlots - 1;  // 99
constexpr std::size_t kMergedTextLimit = 1000;

// Statements and conditions written from the flow chart take a free slot
// only when the edited one is shared.
constexpr bool kSlotReuse = false;

void SayMissing(const char* dialog) {
    ShowMeldung(InsertTextArg("Der # ist noch nicht verfügbar"_cp, Cp1252(dialog)));
}

// Steps and actions count from 1. The upper limit is the capacity, not the step's actionCount, so
// callers that need an existing action have to test that themselves, as ToggleActionLock does.
bool ValidAction(const Prozess& p, int step, int action) {
    return step >= 1 && step <= p.UsedSteps() && action >= 1 && action <= kMaxAktionen;
}

// A statement slot taken for a new statement, given back when its dialog
// was not confirmed.
struct TStatementSlotUndo {
    // Must be built before NewActionStatement runs: it looks up the free slot with the same
    // arguments and remembers the record, the count and the change flag as they were.
    explicit TStatementSlotUndo(ProjectModel& m)
        : m_(m), slot_(FindFreeAnweisungSlot(m, kSlotReuse)), count_(m.anweisungen->count),
          part_(m.changeFlags[cfAnweisungen]) {
        // A slot above the highest index means that the table is full. Nothing is saved then, and
        // Undo does nothing.
        if (slot_ <= kMaxAnweisungIndex) saved_ = std::make_unique<anweisung>(m.anweisungen->items[slot_]);
    }
    // Nothing calls this automatically; the caller has to do so when the dialog was not confirmed.
    // Restoring the change flag as well keeps a cancelled entry from leaving the project marked as
    // changed.
    void Undo() {
        if (!saved_) return;
        m_.anweisungen->items[slot_] = *saved_;
        m_.anweisungen->count = count_;
        m_.changeFlags[cfAnweisungen] = part_;
    }

  private:
    ProjectModel& m_;
    int slot_;
    std::uint16_t count_;
    std::uint8_t part_;
    std::unique_ptr<anweisung> saved_;
};

}  // namespace

bool EditActionStatement(ProjectModel& m, int& number) {
    if (number == 0) {
        ShowFehlerMeldung("Diese Anweisung kann nicht geändert werden"_cp);
        return false;
    }
    TAnweisungTable& t = *m.anweisungen;
    if (number < 0 || number > t.count) return false;
    if (!ElementDialogs().anweisung) {
        SayMissing("Anweisungsdialog");
        return false;
    }
    // The dialog edits this copy, so cancelling leaves the table untouched.
    auto rec = std::make_unique<anweisung>(t.items[number]);
    if (!ElementDialogs().anweisung(*rec)) return false;
    // Rebuilt before the comparison below, so that a name derived from the text is stored together
    // with it.
    if (rec->nameFollowsText != 0) rec->name = GetAnweisungText(40, *rec);
    // A confirmed but unchanged record returns false just like a cancelled dialog. For a newly
    // taken slot this makes EditActionStatementOnly give the slot back.
    if (std::memcmp(rec.get(), &t.items[number], sizeof(anweisung)) == 0) return false;
    if (!StoreAnweisung(m, kSlotReuse, *rec, number)) return false;
    ElementUseAnalysis(m).CountCodeAndVariableUse(true);
    return true;
}

bool EditActionStatementOnly(ProjectModel& m, Prozess& p, int step, int action) {
    if (!ValidAction(p, step, action)) return false;
    TAktionRec& a = p.Schritt(step).actions[action - 1];
    // An action without a statement holds 0 and first gets a new slot. The action itself is
    // written only at the end, so a cancelled dialog leaves its old number in place.
    int number = a.statementNr;
    if (number <= 0) {
        if (!ElementDialogs().anweisung) {
            SayMissing("Anweisungsdialog");
            return false;
        }
        TStatementSlotUndo undo(m);
        if (!NewActionStatement(m, kSlotReuse, number)) return false;
        if (!EditActionStatement(m, number)) {
            undo.Undo();
            return false;
        }
    } else if (!EditActionStatement(m, number)) {
        return false;
    }
    a.statementNr = static_cast<std::int16_t>(number);
    return true;
}

bool ChooseActionStatement(ProjectModel& m, Prozess& p, int step, int action, bool newAction) {
    if (!ValidAction(p, step, action)) return false;
    TFlowDialogs& d = FlowDialogs();
    if (!d.actionChoice) {
        SayMissing("Aktionsdialog");
        return false;
    }
    int choice = 0;
    if (!d.actionChoice(newAction, choice)) return false;
    // Choice 1 picks an existing statement from the list; any other confirmed choice edits the
    // action's own one or creates it.
    if (choice != 1) return EditActionStatementOnly(m, p, step, action);
    if (!d.statementChoice) {
        SayMissing("Anweisungsauswahl");
        return false;
    }
    TAktionRec& a = p.Schritt(step).actions[action - 1];
    int number = a.statementNr;
    if (!d.statementChoice(number) || number < 0 || number > kMaxAnweisungIndex) return false;
    a.statementNr = static_cast<std::int16_t>(number);
    return true;
}

// The return value carries flow errors only. 0 also covers a refused insertion and a cancelled
// choice, so the caller has to look at changed to learn whether a statement was set.
int NewAction(ProjectModel& m, Prozess& p, bool behind, int step, int position, bool& changed) {
    changed = false;
    if (step < 1 || step > p.UsedSteps()) return kFlowErrData;
    if (p.Schritt(step).actionCount >= kMaxAktionen) return kFlowErrMaxActions;
    TFlowEditor editor(p);
    // Questions the editor would ask during the insertion are answered with yes, so that no extra
    // dialog comes before the choice of the statement.
    editor.ask = [](std::string_view) { return true; };
    if (!editor.InsertFlowObject({TAblaufObjektKind::Aktion, std::uint8_t(step), std::uint8_t(position), 0}, behind))
        return 0;
    changed = ChooseActionStatement(m, p, step, editor.insertedAction, true);
    return 0;
}

bool ToggleActionLock(ProjectModel& m, Prozess& p, int step, int action) {
    if (!ValidAction(p, step, action) || action > p.Schritt(step).actionCount) return false;
    TAktionRec& a = p.Schritt(step).actions[action - 1];
    if (!AskFrage(a.locked != 0 ? "Anweisung entsperren?" : "Anweisung sperren?")) return false;
    a.locked = a.locked != 0 ? 0 : 1;
    MarkCurrentProzessChanged(m);
    return true;
}

// Appends the text of b to that of a and stores the result under a, which may come back as a new
// number. Statement b stays in the table; removing it is up to the caller.
bool MergeAnweisungen(ProjectModel& m, int& a, int b) {
    TAnweisungTable& t = *m.anweisungen;
    if (a < 0 || b < 0 || a > t.count || b > t.count) return false;
    auto rec = std::make_unique<anweisung>(t.items[a]);
    const std::string text = RoutineText(rec->text) + "\r\n" + RoutineText(t.items[b].text);
    // The line break counts too: texts of 500 and 497 characters give 999 and pass, 500 and 498
    // give 1000 and are refused. The test comes before a slot is taken, so a refusal changes
    // nothing.
    if (text.size() >= kMergedTextLimit) return false;
    SetRoutineText(rec->text, text);
    rec->edited = 1;
    // Statement 0 is fixed and must not be overwritten, so the merged text goes into a newly taken
    // slot.
    if (a == 0 && !NewActionStatement(m, kSlotReuse, a)) return false;
    return StoreAnweisung(m, kSlotReuse, *rec, a);
}

// Conditions 0 and 1 are fixed. Unlike the statement edit there is no comparison with the old
// record, so a confirmed dialog stores even when nothing was changed.
bool EditBedingungShared(ProjectModel& m, int& number) {
    if (number < 2) {
        ShowFehlerMeldung("Diese Bedingung kann nicht geändert werden"_cp);
        return false;
    }
    TBedingungTable& t = *m.bedingungen;
    if (number > t.count) return false;
    if (!ElementDialogs().bedingung) {
        SayMissing("Bedingungsdialog");
        return false;
    }
    auto rec = std::make_unique<bedingung>(t.items[number]);
    if (!ElementDialogs().bedingung(*rec)) return false;
    if (!StoreBedingung(m, kSlotReuse, *rec, number)) return false;
    ElementUseAnalysis(m).CountCodeAndVariableUse(true);
    return true;
}

bool NewBedingung(ProjectModel& m, int& number) {
    TBedingungTable& t = *m.bedingungen;
    if (t.count >= kMaxConditionNr) {
        ShowFehlerMeldung("Keine weitere Bedingung möglich"_cp);
        return false;
    }
    if (!ElementDialogs().bedingung) {
        SayMissing("Bedingungsdialog");
        return false;
    }
    // New conditions go behind the last one, but never below 2: a count of 0 gives 2, a count of 5
    // gives 6. The limit above guarantees that the slot exists, as count 98 still leads to 99.
    const int n = std::max<int>(t.count + 1, 2);
    auto rec = std::make_unique<bedingung>();
    InitBedingungRec(*rec);
    if (!ElementDialogs().bedingung(*rec)) return false;
    // The table is first touched here, after the confirmation, so a cancelled dialog needs no
    // undo.
    t.items[n] = *rec;
    t.count = static_cast<std::uint16_t>(n);
    SortBedingungIndex(m);
    m.changeFlags[cfBedingungen] = kChangedByEditor;
    number = n;
    return true;
}

int ChooseGateInputCondition(ProjectModel& m, TLogikblockRec& block, std::int16_t& value, bool& changed) {
    changed = false;
    // One number serves for both meanings: below kGateInputBase it is a condition, from there on a
    // gate. An input already fed by a gate is not reassigned here.
    if (value >= kGateInputBase) return kFlowErrInputIsGate;
    TFlowDialogs& d = FlowDialogs();
    if (!d.gateInputChoice) {
        SayMissing("Eingangsdialog");
        return 0;
    }
    int choice = 0;
    int chosen = value;
    if (!d.gateInputChoice(choice, chosen)) return 0;
    // Any choice from the base upwards just asks for a new gate; the exact number chosen is not
    // used.
    if (chosen >= kGateInputBase) {
        // A new gate behind the last one; the input refers to it.
        if (block.lastGate >= kLogikbausteine - 1) {
            // With all gates taken the input is cleared, and changed is set along with the error,
            // so the caller has to take over the change even in this case.
            value = 0;
            changed = true;
            return kFlowErrMaxGates;
        }
        ++block.lastGate;
        InitLogikbausteinRec(block.gates[block.lastGate]);
        // The gate's index is added to the base: if lastGate rises from 2 to 3, the input holds
        // kGateInputBase + 3.
        value = static_cast<std::int16_t>(kGateInputBase + block.lastGate);
        changed = true;
        return 0;
    }
    int number = value;
    if (choice == 1) {
        // Numbers 0 and 1 cannot be edited, so an input holding one of them gets a new condition
        // instead.
        const bool ok = number > 1 ? EditBedingungShared(m, number) : NewBedingung(m, number);
        if (!ok) return 0;
    } else {
        if (!d.conditionChoice) {
            SayMissing("Bedingungsauswahl");
            return 0;
        }
        if (!d.conditionChoice(number) || number < 0 || number >= kGateInputBase) return 0;
    }
    // Tells only whether the input refers to another number. A condition edited in its own slot
    // leaves changed false.
    changed = number != value;
    value = static_cast<std::int16_t>(number);
    return 0;
}

// Skips the choice dialog and goes straight to editing or creating the condition. Gates count from
// 0 but inputs from 1.
bool EditGateInputCondition(ProjectModel& m, int gate, int input, TLogikblockRec& block) {
    if (gate < 0 || gate >= kLogikbausteine || input < 1 || input > kMaxLBEingaenge) return false;
    TLBEingangRec& in = block.gates[gate].inputs[input - 1];
    if (in.source >= kGateInputBase) return false;
    int number = in.source;
    const bool ok = number > 1 ? EditBedingungShared(m, number) : NewBedingung(m, number);
    if (!ok) return false;
    in.source = static_cast<std::int16_t>(number);
    return true;
}

bool EditStepWaitTime(ProjectModel& m, int process, int step) {
    if (process < 1 || process > kMaxProzesse) return false;
    Prozess& p = m.prozesse[process];
    if (step < 1 || step > p.UsedSteps()) return false;
    if (!FlowDialogs().stepCondition) {
        SayMissing("Schrittbedingungsdialog");
        return false;
    }
    if (!FlowDialogs().stepCondition(process, step)) return false;
    TLogikblockRec& block = p.Logikblock(step);
    const Extended cycle = p.cycleTime.ToExtended();
    // The division below needs a positive cycle time; otherwise effWaitTime keeps its value.
    if (cycle > 0) {
        // The wait time is rounded to whole cycles. With cycle 2 and wait time 7, 3.5 rounds to 4
        // cycles and the effective time is 8. Fewer than two cycles count as no wait, so a wait
        // time of 2 gives 0.
        const long cycles = std::max(1L, std::lround(double(block.waitTime / cycle)));
        block.effWaitTime =
            cycles < 2 ? 0 : static_cast<std::int16_t>(std::lround(double(cycles * cycle)));
    }
    return true;
}

}  // namespace valdoran
