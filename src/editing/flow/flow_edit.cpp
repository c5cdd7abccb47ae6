/*
 * Edits the flow chart of a process directly in its records: steps, actions, condition gates with
 * their inputs, and parallel branches. InsertFlowObject, DeleteFlowObject, CopyFlowObject and
 * MoveFlowObject receive an object reference and pass it by kind to a specialised method, where
 * limit checks and questions come before the first lasting change to steps, gates or branches.
 * Steps are numbered without gaps, and jumps and branch ranges refer to these numbers, so
 * OpenStepGap and CloseStep shift both together. Gates refer to each other by number inside one
 * block, and CompactLogikblock renumbers them after a removal. The abort and end steps are tied to
 * step identities, which do not change with position, and are looked up again after steps have
 * shifted.
 */
#include "editing/flow/flow_edit.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include "foundation/text/cp1252.h"
#include "project/model/message_shortcuts.h"
#include "project/records/process_defaults.h"

namespace valdoran {

namespace {

using K = TAblaufObjektKind;
using GateSet = std::array<bool, kLogikbausteine>;

// lastGate is the index of the last gate, not a count, so 0 means one gate. The upper limit keeps
// loops inside the gate table even when the stored value is too large.
int GateCount(const TLogikblockRec& b) { return std::min<int>(b.lastGate, kLogikbausteine - 1) + 1; }
// The stored count is clamped before use, so a negative or oversized value cannot lead a loop
// outside the array. The same holds for ActionCount.
int InputCount(const TLogikbausteinRec& g) { return std::clamp<int>(g.inputCount, 0, kMaxLBEingaenge); }
int ActionCount(const TSchrittRec& s) { return std::clamp<int>(s.actionCount, 0, kMaxAktionen); }

std::string ThreeDigits(int n) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%03d", n);
    return buffer;
}

// Inputs: insert at position pos (1-based), remove at pos.
void InsertInputAt(TLogikbausteinRec& g, int pos, const TLBEingangRec& value) {
    // There is no check for room here: the caller must make sure the gate has a free input and
    // that pos lies in 1..n+1. The value must not refer to an element of this same gate, because
    // the shift would overwrite it before it is stored.
    const int n = InputCount(g);
    // Runs from the back so that no input is overwritten before it has been copied. With three
    // inputs and pos 2, slot 2 goes to slot 3 and slot 1 to slot 2, then the value lands in slot 1
    // (0-based).
    for (int i = n; i >= pos; --i) g.inputs[i] = g.inputs[i - 1];
    g.inputs[pos - 1] = value;
    g.inputCount = static_cast<std::uint8_t>(n + 1);
}

// Expects pos in 1..n with at least one input present. The slot that falls free at the end is
// cleared so that no stale reference stays behind the count.
void RemoveInputAt(TLogikbausteinRec& g, int pos) {
    const int n = InputCount(g);
    for (int i = pos; i < n; ++i) g.inputs[i - 1] = g.inputs[i];
    ClearLBEingang(g.inputs[n - 1]);
    g.inputCount = static_cast<std::uint8_t>(n - 1);
}

// Works like InsertInputAt: pos is 1-based and may be n+1 to append, the caller guarantees a free
// slot, and the value must be a copy from outside the shifted array.
void InsertActionAt(TSchrittRec& s, int pos, const TAktionRec& value) {
    const int n = ActionCount(s);
    for (int k = n; k >= pos; --k) s.actions[k] = s.actions[k - 1];
    s.actions[pos - 1] = value;
    s.actionCount = static_cast<std::int16_t>(n + 1);
}

// Expects an existing 1-based position. Callers that must leave a step with at least one action
// check that themselves.
void RemoveActionAt(TSchrittRec& s, int pos) {
    const int n = ActionCount(s);
    for (int k = pos; k < n; ++k) s.actions[k - 1] = s.actions[k];
    ClearAktionRec(s.actions[n - 1]);
    s.actionCount = static_cast<std::int16_t>(n - 1);
}

// The gate an input refers to, -1 for a condition.
int GateOf(const TLBEingangRec& in) {
    // Gate references are stored as kGateInputBase plus the gate number. A number outside the gate
    // table is treated like a condition, so the result can index the gates once it is not
    // negative.
    const int k = in.source - kGateInputBase;
    return k >= 0 && k < kLogikbausteine ? k : -1;
}

// Gate g and every gate reachable from it, in the order they are reached.
void CollectTree(const TLogikblockRec& b, int g, GateSet& seen, std::vector<int>& order) {
    // The seen set ends the recursion when a gate is reached twice, so shared gates are listed
    // once and a circular reference cannot loop forever.
    if (g < 0 || g >= kLogikbausteine || seen[g]) return;
    seen[g] = true;
    // A gate is entered before its inputs are followed, so the root comes first. If gate 0 has
    // inputs from gates 2 and 1, in that order, and these have none, the result is 0, 2, 1.
    // CopyGateTree depends on the root being first.
    order.push_back(g);
    const auto& gate = b.gates[g];
    for (int i = 0; i < InputCount(gate); ++i) CollectTree(b, GateOf(gate.inputs[i]), seen, order);
}

// A gate number outside the table yields an empty list.
std::vector<int> TreeOf(const TLogikblockRec& b, int g) {
    GateSet seen{};
    std::vector<int> order;
    CollectTree(b, g, seen, order);
    return order;
}

// Removes the gates of the set; the others are renumbered in order and
// every reference follows them.
void CompactLogikblock(TLogikblockRec& b, const GateSet& removed) {
    // Old gate number to new one, -1 for a removed gate. Removing gate 1 from gates 0 to 3 gives 0
    // to 0, 2 to 1 and 3 to 2, and lastGate becomes 2.
    std::array<int, kLogikbausteine> map{};
    map.fill(-1);
    TLogikbausteinRec kept[kLogikbausteine];
    int n = 0;
    for (int g = 0; g < GateCount(b); ++g)
        if (!removed[g]) {
            map[g] = n;
            kept[n++] = b.gates[g];
        }
    for (int g = 0; g < kLogikbausteine; ++g) {
        if (g < n) {
            b.gates[g] = kept[g];
            for (int i = 0; i < InputCount(b.gates[g]); ++i) {
                const int k = GateOf(b.gates[g].inputs[i]);
                // An input that points to a removed gate is left as it is, so the callers take out
                // the input leading to the removed gates before they compact the block.
                if (k >= 0 && map[k] >= 0) b.gates[g].inputs[i].source = std::int16_t(kGateInputBase + map[k]);
            }
        } else {
            InitLogikbausteinRec(b.gates[g]);
        }
    }
    // lastGate cannot express an empty block. If all gates were removed, gate 0 remains as a
    // freshly initialised one.
    b.lastGate = static_cast<std::uint8_t>(std::max(n - 1, 0));
}

// The input of the block that refers to gate g: (gate, input), or (-1, 0).
std::pair<int, int> ParentInput(const TLogikblockRec& b, int g) {
    // Gates are searched in ascending order and the first match wins. A gate that refers to itself
    // does not count as its own parent.
    for (int h = 0; h < GateCount(b); ++h)
        for (int i = 1; i <= InputCount(b.gates[h]); ++i)
            if (GateOf(b.gates[h].inputs[i - 1]) == g && h != g) return {h, i};
    return {-1, 0};
}

// Finds the smallest identity from 1 to 255 that is free, or 0 if there is none. With steps 1, 2
// and 4 and the abort identity 3, the result is 5.
std::uint8_t FreshIdentity(const Prozess& p) {
    std::array<bool, 256> used{};
    for (int s = 1; s <= p.UsedSteps(); ++s) used[p.Schritt(s).stepNr] = true;
    // The abort and end identities stay reserved even when no step carries them; otherwise a new
    // step would become the abort or end step by accident. 0 is reserved because it means that no
    // such step is set.
    used[p.abortStepNr] = used[p.endStepNr] = used[0] = true;
    for (int v = 1; v < 256; ++v)
        if (!used[v]) return static_cast<std::uint8_t>(v);
    return 0;
}

bool IsBranchKind(K kind) { return kind == K::Zweiganfang || kind == K::Zweigende || kind == K::Zweig; }

}  // namespace

// Derives the positions abortStep and endStep from the identities. It has to run whenever steps
// have shifted or a step record has been replaced; a position becomes 0 when the identity is 0 or
// no step carries it.
void FindDistinguishedSteps(Prozess& p) {
    const auto find = [&p](std::uint8_t identity) -> std::int16_t {
        if (identity == 0) return 0;
        for (int s = 1; s <= p.UsedSteps(); ++s)
            if (p.Schritt(s).stepNr == identity) return static_cast<std::int16_t>(s);
        return 0;
    };
    p.abortStep = find(p.abortStepNr);
    p.endStep = find(p.endStepNr);
}

// Makes room for a new step at position a, which may be n+1 to append. A full table or a position
// out of range is ignored without a message, so callers check the limits beforehand.
void OpenStepGap(Prozess& p, int a, int owner) {
    const int n = p.UsedSteps();
    if (n >= kMaxSchritte || a < 1 || a > n + 1) return;
    const std::uint8_t identity = FreshIdentity(p);
    // Record, condition block and mark of a step share one number and must move together, from the
    // back so that nothing is overwritten too early.
    for (int s = n; s >= a; --s) {
        p.Schritt(s + 1) = p.Schritt(s);
        p.Logikblock(s + 1) = p.Logikblock(s);
        p.StepMark(s + 1) = p.StepMark(s);
    }
    InitSchrittRec(p.Schritt(a));
    p.Schritt(a).stepNr = identity;
    NewLogikblock(p.Logikblock(a));
    p.StepMark(a) = 0;
    p.stepCount = static_cast<std::int16_t>(n + 1);
    for (int s = 1; s <= n + 1; ++s) {
        auto& b = p.Logikblock(s);
        // Jumps to step a or later follow their target: with a = 3, a jump to 3 becomes 4 and a
        // jump to 2 stays. The value 0 is below any valid a and is not touched. The new step's own
        // block is skipped because it was just created.
        if (s != a && b.jumpStep >= a) b.jumpStep = static_cast<std::uint8_t>(b.jumpStep + 1);
    }
    // The new step belongs to `owner`: a range ending just before it grows
    // only when it is the owner's, a range starting at it moves on unless
    // it is the owner's.
    for (int z = 0; z <= p.UsedLastBranch(); ++z) {
        // Example: the main branch covers 1..5, branch 1 covers 6..7, and the new step is 6. With
        // owner 0 the ranges become 1..6 and 7..8; with owner 1 they become 1..5 and 6..8. The
        // position alone cannot decide this, hence the owner parameter.
        auto& r = p.branches[z];
        const auto up = [](std::uint8_t v) { return static_cast<std::uint8_t>(v + 1); };
        if (z > 0 && (r.firstStep > a || (r.firstStep == a && z != owner))) r.firstStep = up(r.firstStep);
        if (r.lastStep >= a || (r.lastStep == a - 1 && z == owner)) r.lastStep = up(r.lastStep);
        if (z > 0 && r.branchStep > a) r.branchStep = up(r.branchStep);
        if (z > 0 && r.continueStep >= a) r.continueStep = up(r.continueStep);
    }
    FindDistinguishedSteps(p);
}

// Removes step a and pulls the later steps forward. Here it is not checked whether a branch loses
// its last step; the step commands call StepLengthError for that first.
void CloseStep(Prozess& p, int a) {
    const int n = p.UsedSteps();
    if (a < 1 || a > n) return;
    for (int s = a; s < n; ++s) {
        p.Schritt(s) = p.Schritt(s + 1);
        p.Logikblock(s) = p.Logikblock(s + 1);
        p.StepMark(s) = p.StepMark(s + 1);
    }
    // The last slot is emptied because its content now also stands one place earlier; without this
    // a duplicate identity would remain behind the used steps.
    p.Schritt(n) = TSchrittRec{};
    p.Logikblock(n) = TLogikblockRec{};
    p.StepMark(n) = 0;
    p.stepCount = static_cast<std::int16_t>(n - 1);
    for (int s = 1; s < n; ++s) {
        auto& b = p.Logikblock(s);
        // A jump to the removed step itself goes to the step before it: when step 5 is removed,
        // jumps to 5 and to 6 become 4 and 5. If step 1 is removed, a jump to it becomes 0.
        if (b.jumpStep >= a) b.jumpStep = static_cast<std::uint8_t>(b.jumpStep - 1);
    }
    for (int z = 0; z <= p.UsedLastBranch(); ++z) {
        auto& r = p.branches[z];
        const auto down = [](std::uint8_t v) { return static_cast<std::uint8_t>(v - 1); };
        if (z > 0 && r.firstStep > a) r.firstStep = down(r.firstStep);
        // Removing step 3 from the ranges 1..5 and 6..7 gives 1..4 and 5..6. A branch made up of
        // the removed step alone would end before its start, for example 6..5.
        if (r.lastStep >= a && r.lastStep > 0) r.lastStep = down(r.lastStep);
        if (z > 0 && r.branchStep > a) r.branchStep = down(r.branchStep);
        if (z > 0 && r.continueStep >= a && r.continueStep > 0) r.continueStep = down(r.continueStep);
    }
    FindDistinguishedSteps(p);
}

// Questions and notes go to the application's dialogs by default. Both callbacks can be replaced
// or emptied by the owner of the editor.
TFlowEditor::TFlowEditor(Prozess& p) : p_(p) {
    ask = [](std::string_view text) { return AskFrage(text); };
    note = [](std::string_view text) { ShowMeldung(text); };
}

// Without an ask callback each question counts as answered with yes, so edits can run without a
// dialog.
bool TFlowEditor::Confirm(const std::string& question) { return !ask || ask(question); }

bool TFlowEditor::AskDeleteFlowObject(TAblaufObjektKind kind, int step) {
    return Confirm(AskDeleteFlowObjectText(p_, kind, step));
}
bool TFlowEditor::AskInsertBefore(TAblaufObjektKind kind) { return Confirm(AskInsertFlowObjectText(kind, false)); }
bool TFlowEditor::AskInsertAfter(TAblaufObjektKind kind) { return Confirm(AskInsertFlowObjectText(kind, true)); }
bool TFlowEditor::AskCopyFlowObject(const TAblaufObjektRef& source, const TAblaufObjektRef& target, int placement) {
    const std::string q = AskCopyFlowObjectText(source, target, placement, false);
    // An empty text means there is nothing to ask, and the copy goes ahead.
    return q.empty() || Confirm(q);
}
bool TFlowEditor::AskMoveFlowObject(const TAblaufObjektRef& source, const TAblaufObjektRef& target, int placement) {
    const std::string q = AskCopyFlowObjectText(source, target, placement, true);
    return q.empty() || Confirm(q);
}

// 2 or 4: the step is the only one of its parallel branch; 3 or 5: the
// only one of the main branch; 0: it may go.
int TFlowEditor::StepLengthError(int step, bool move) const {
    const int z = FindBranchOfStep(p_, step);
    const auto& r = p_.branches[z];
    // OpenStepGap and CloseStep do not adjust firstStep of branch 0, so for the main branch a
    // lastStep of at most 1 also counts as a single step. The move flag selects the error code and
    // has no influence on the test.
    if (r.firstStep == r.lastStep || (z == 0 && r.lastStep <= 1))
        return z > 0 ? (move ? kFlowErrBranchLengthMove : kFlowErrBranchLengthDelete)
                     : (move ? kFlowErrForkLengthMove : kFlowErrForkLengthDelete);
    return 0;
}

// --- insert ------------------------------------------------------------------

bool TFlowEditor::InsertFlowObject(const TAblaufObjektRef& r, bool behind) {
    const int steps = p_.UsedSteps();
    // For a branch the step is checked in InsertBranch, which also asks its question itself once
    // its own limits are passed.
    if (r.kind != K::Zweig && (r.step < 1 || r.step > steps)) {
        ShowFlowEditError(kFlowErrData);
        return false;
    }
    if (r.kind == K::Aktion || r.kind == K::Logikbaustein || r.kind == K::LBEingang || r.kind == K::Schritt ||
        r.kind == K::Zweig) {
        if (r.kind == K::Zweig) return InsertBranch(r.step);
        if (!(behind ? AskInsertAfter(r.kind) : AskInsertBefore(r.kind))) return false;
    }
    switch (r.kind) {
        case K::Logikbaustein: return InsertGate(r.step, r.index);
        case K::Aktion: return InsertAction(r.step, r.index, behind);
        // On an action block the new action is appended after the existing ones, whatever the
        // behind flag says, and no question is asked.
        case K::Aktionsblock: return InsertAction(r.step, ActionCount(p_.Schritt(r.step)), true);
        case K::LBEingang: return InsertInput(r.step, r.index, r.input, behind);
        case K::Schritt: return InsertStep(r.step, behind);
        default: ShowFlowEditError(kFlowErrNotImplemented); return false;
    }
}

bool TFlowEditor::InsertGate(int step, int gate) {
    auto& b = p_.Logikblock(step);
    // The new gate gets number lastGate + 1, so the highest gate number after an insert is 5: a
    // block with lastGate 4 may still grow, one with lastGate 5 may not.
    if (b.lastGate > 4) {
        ShowFlowEditError(kFlowErrMaxGates);
        return false;
    }
    if (gate < 0 || gate > b.lastGate) {
        ShowFlowEditError(kFlowErrData);
        return false;
    }
    const int n = b.lastGate + 1;
    // The old gate moves to the free number n and the new gate takes over its place, so inputs
    // that referred to the old gate now lead to the new one without renumbering. In a block with
    // gates 0 to 2, inserting at gate 0 makes the old one gate 3, and the new gate 0 has gate 3 as
    // its single input.
    b.gates[n] = b.gates[gate];
    auto& g = b.gates[gate];
    // Here only the inputs are reset; the new gate keeps the kind of the gate it was put in front
    // of.
    for (auto& in : g.inputs) ClearLBEingang(in);
    g.inputCount = 1;
    g.inputs[0].source = static_cast<std::int16_t>(kGateInputBase + n);
    b.lastGate = static_cast<std::uint8_t>(n);
    return true;
}

bool TFlowEditor::InsertAction(int step, int index, bool behind) {
    auto& s = p_.Schritt(step);
    const int n = ActionCount(s);
    if (n >= kMaxAktionen) {
        ShowFlowEditError(kFlowErrMaxActions);
        return false;
    }
    // With three actions and index 2 the new one becomes action 3 when placed behind and action 2
    // otherwise. The clamp turns any index into a valid position from 1 to n+1.
    const int pos = std::clamp(behind ? index + 1 : index, 1, n + 1);
    TAktionRec empty;
    ClearAktionRec(empty);
    InsertActionAt(s, pos, empty);
    // Tells the caller which action was created, as the clamp may have changed the requested
    // position.
    insertedAction = pos;
    return true;
}

bool TFlowEditor::InsertInput(int step, int gate, int input, bool behind) {
    // What to insert comes from the chooseInput callback; without it, or when it returns false,
    // the block stays unchanged.
    if (!chooseInput) return false;
    auto& b = p_.Logikblock(step);
    if (gate < 0 || gate > b.lastGate) {
        ShowFlowEditError(kFlowErrData);
        return false;
    }
    TLBEingangRec value;
    ClearLBEingang(value);
    bool newGate = false;
    if (!chooseInput(value, newGate)) return false;
    // Tested before a new gate is added, so a refusal does not leave a gate in the block that no
    // input refers to.
    if (InputCount(b.gates[gate]) >= kMaxLBEingaenge) {
        ShowFlowEditError(kFlowErrMaxInputs);
        return false;
    }
    if (newGate) {
        if (b.lastGate >= kLogikbausteine - 1) {
            ShowFlowEditError(kFlowErrMaxGates);
            return false;
        }
        b.lastGate = static_cast<std::uint8_t>(b.lastGate + 1);
        InitLogikbausteinRec(b.gates[b.lastGate]);
        // The new gate is placed behind the existing ones, so their numbers stay valid, and the
        // input becomes the reference to it.
        value.source = static_cast<std::int16_t>(kGateInputBase + b.lastGate);
    }
    const int n = InputCount(b.gates[gate]);
    InsertInputAt(b.gates[gate], std::clamp(behind ? input + 1 : input, 1, n + 1), value);
    return true;
}

bool TFlowEditor::InsertStep(int step, bool behind) {
    if (p_.UsedSteps() >= kMaxSchritte) {
        ShowFlowEditError(kFlowErrMaxSteps);
        return false;
    }
    // The new step joins the branch of the step it was placed at. If the main branch ends at step
    // 5 and branch 1 starts at 6, inserting behind 5 extends the main branch, while inserting
    // before 6 extends branch 1.
    OpenStepGap(p_, behind ? step + 1 : step, FindBranchOfStep(p_, step));
    return true;
}

bool TFlowEditor::InsertBranch(int step) {
    if (p_.UsedLastBranch() >= kMaxZweigIndex) {
        ShowFlowEditError(kFlowErrMaxBranches);
        return false;
    }
    if (p_.UsedSteps() >= kMaxSchritte) {
        ShowFlowEditError(kFlowErrMaxSteps);
        return false;
    }
    if (step < 1 || step > p_.UsedSteps()) {
        ShowFlowEditError(kFlowErrData);
        return false;
    }
    // A step can be the fork of one branch only, since its condition block holds a single
    // parallelBranch number.
    if (FindBranchForkingAt(p_, step, -1) != 0) {
        ShowFlowEditError(kFlowErrBranchExists);
        return false;
    }
    if (!AskInsertBefore(K::Zweig)) return false;
    // The branch starts with one empty step, appended after all others, so no existing step number
    // changes and OpenStepGap is not needed.
    const int n = p_.UsedSteps() + 1;
    const std::uint8_t identity = FreshIdentity(p_);
    InitSchrittRec(p_.Schritt(n));
    p_.Schritt(n).stepNr = identity;
    NewLogikblock(p_.Logikblock(n));
    p_.StepMark(n) = 0;
    p_.stepCount = static_cast<std::int16_t>(n);
    const int b = p_.UsedLastBranch() + 1;
    p_.branches[b] = TZweigRec{};
    p_.branches[b].firstStep = p_.branches[b].lastStep = static_cast<std::uint8_t>(n);
    // Fork and join are at first the same step; ChangeJoinStep can move the join further down
    // later.
    p_.branches[b].branchStep = p_.branches[b].continueStep = static_cast<std::uint8_t>(step);
    p_.lastBranch = static_cast<std::uint8_t>(b);
    // Fork and branch refer to each other: branchStep names the step, parallelBranch names the
    // branch. Both have to be set together, or the two sides would disagree.
    auto& fork = p_.Logikblock(step);
    fork.condKind = kCondParallelBranch;
    fork.parallelBranch = static_cast<std::uint8_t>(b);
    return true;
}

// --- delete ------------------------------------------------------------------

bool TFlowEditor::DeleteFlowObject(const TAblaufObjektRef& r) {
    // For branch kinds the step field of the reference holds the branch number, so it must not be
    // tested against the number of steps.
    if (IsBranchKind(r.kind)) return DeleteBranch(r.step);
    if (r.step < 1 || r.step > p_.UsedSteps()) {
        ShowFlowEditError(r.kind == K::KeinObjekt ? kFlowErrNotImplemented : kFlowErrData);
        return false;
    }
    switch (r.kind) {
        case K::Logikbaustein: return DeleteGate(r.step, r.index);
        case K::Aktion: return DeleteAction(r.step, r.index);
        case K::LBEingang: return DeleteInput(r.step, r.index, r.input);
        case K::Schritt: return DeleteStep(r.step);
        default: ShowFlowEditError(kFlowErrNotImplemented); return false;
    }
}

bool TFlowEditor::DeleteGate(int step, int gate) {
    auto& b = p_.Logikblock(step);
    const auto [parent, at] = ParentInput(b, gate);
    // Gate 0 and a gate that no other gate refers to cannot be deleted, as there is no parent
    // input to replace or remove.
    if (gate == 0 || parent < 0) {
        ShowFlowEditError(kFlowErrFirstGate);
        return false;
    }
    const int own = InputCount(b.gates[gate]);
    const int theirs = InputCount(b.gates[parent]);
    // The parent's input leading to the gate disappears, so the total may exceed the limit by one:
    // three parent inputs and two of its own end as four. The test comes before the questions and
    // therefore applies to either answer.
    if (own + theirs > kMaxLBEingaenge + 1) {
        ShowFlowEditError(kFlowErrInputsExceeded);
        return false;
    }
    if (!AskDeleteFlowObject(K::Logikbaustein, step)) return false;
    GateSet removed{};
    // Yes keeps what feeds the gate by hanging its inputs on the parent; no removes the gate
    // together with its whole sub-tree.
    if (Confirm(Cp1252("Eingänge an Mutterbaustein anhängen?"))) {
        auto& pg = b.gates[parent];
        const TLogikbausteinRec moved = b.gates[gate];
        RemoveInputAt(pg, at);
        // The inputs take the place of the removed one in their old order: parent inputs A, G, C
        // and own inputs X, Y with G at position 2 become A, X, Y, C.
        for (int i = 0; i < own; ++i) InsertInputAt(pg, at + i, moved.inputs[i]);
        removed[gate] = true;
    } else {
        // Nothing replaces the removed input in this case, so the parent needs a second one to
        // keep at least one.
        if (theirs < 2) {
            ShowFlowEditError(kFlowErrLastInput);
            return false;
        }
        for (int g : TreeOf(b, gate)) removed[g] = true;
        RemoveInputAt(b.gates[parent], at);
    }
    // Compacting comes last because it renumbers the gates; the numbers in gate and parent are no
    // longer valid afterwards.
    CompactLogikblock(b, removed);
    return true;
}

bool TFlowEditor::DeleteAction(int step, int index) {
    auto& s = p_.Schritt(step);
    // A step keeps at least one action, so the last one cannot be deleted.
    if (ActionCount(s) < 2) {
        ShowFlowEditError(kFlowErrActionNotDeletable);
        return false;
    }
    if (index < 1 || index > ActionCount(s)) {
        ShowFlowEditError(kFlowErrData);
        return false;
    }
    if (!AskDeleteFlowObject(K::Aktion, step)) return false;
    RemoveActionAt(s, index);
    return true;
}

bool TFlowEditor::DeleteInput(int step, int gate, int input) {
    auto& b = p_.Logikblock(step);
    if (gate < 0 || gate > b.lastGate) {
        ShowFlowEditError(kFlowErrData);
        return false;
    }
    auto& g = b.gates[gate];
    if (InputCount(g) < 2) {
        ShowFlowEditError(kFlowErrLastInput);
        return false;
    }
    if (input < 1 || input > InputCount(g)) {
        ShowFlowEditError(kFlowErrData);
        return false;
    }
    if (!AskDeleteFlowObject(K::LBEingang, step)) return false;
    // The reference has to be read before the removal, which moves the following input into this
    // slot.
    const int k = GateOf(g.inputs[input - 1]);
    RemoveInputAt(g, input);
    // An input from another gate takes that gate's whole sub-tree along, as nothing would feed
    // from it any more. Gate 0 and the edited gate itself are never taken as the root of such a
    // sub-tree.
    if (k > 0 && k != gate) {
        if (trace) trace(Cp1252("Teilblocklöschen"));
        GateSet removed{};
        for (int h : TreeOf(b, k)) {
            if (trace) trace("Delete 1:" + ThreeDigits(h));
            removed[h] = true;
        }
        if (trace) trace("Delete 2");
        CompactLogikblock(b, removed);
        if (trace) {
            trace("Delete 3");
            trace(Cp1252("Teilblocklöschen beendet"));
        }
    }
    return true;
}

bool TFlowEditor::DeleteStep(int step) {
    // The last step of a process is kept, without a message.
    if (p_.UsedSteps() < 2) return false;
    if (const int error = StepLengthError(step, false)) {
        ShowFlowEditError(error);
        return false;
    }
    if (!AskDeleteFlowObject(K::Schritt, step)) return false;
    CloseStep(p_, step);
    return true;
}

bool TFlowEditor::DeleteBranch(int branch) {
    if (branch < 1 || branch > p_.UsedLastBranch()) {
        ShowFlowEditError(kFlowErrData);
        return false;
    }
    if (!AskDeleteFlowObject(K::Zweig, branch)) return false;
    // A copy is needed because the entry is overwritten when the following branches move up, while
    // its step range is still used at the end.
    const TZweigRec z = p_.branches[branch];
    if (z.branchStep >= 1 && z.branchStep <= p_.UsedSteps()) {
        auto& fork = p_.Logikblock(z.branchStep);
        // The fork becomes an ordinary wait step again, with no branch and no jump target left.
        fork.condKind = kCondWait;
        fork.parallelBranch = 0;
        fork.jumpStep = 0;
    }
    for (int b = branch; b < p_.UsedLastBranch(); ++b) p_.branches[b] = p_.branches[b + 1];
    p_.branches[p_.UsedLastBranch()] = TZweigRec{};
    p_.lastBranch = static_cast<std::uint8_t>(p_.UsedLastBranch() - 1);
    // Branches behind the deleted one now have a number lower by one, so their fork steps must be
    // given the new number.
    for (int b = 1; b <= p_.UsedLastBranch(); ++b) {
        const int fork = p_.branches[b].branchStep;
        if (fork >= 1 && fork <= p_.UsedSteps()) p_.Logikblock(fork).parallelBranch = static_cast<std::uint8_t>(b);
    }
    const int count = z.lastStep >= z.firstStep ? z.lastStep - z.firstStep + 1 : 0;
    // The steps go last, when the branch is already out of the table, so CloseStep adjusts the
    // remaining ranges alone. The same number is closed repeatedly because later steps move up:
    // for a range 6..7, step 6 is closed twice. One step of the process is always left.
    for (int i = 0; i < count && p_.UsedSteps() > 1; ++i) CloseStep(p_, z.firstStep);
    return true;
}

// --- copy --------------------------------------------------------------------

bool TFlowEditor::CopyGateTree(int sourceStep, int gate, int targetStep, int targetGate, int position) {
    // Source and target may be the same block, so the tree is read from a copy that does not
    // change while the target grows.
    const TLogikblockRec source = p_.Logikblock(sourceStep);  // a working copy
    auto& t = p_.Logikblock(targetStep);
    if (gate < 0 || gate > source.lastGate || targetGate < 0 || targetGate > t.lastGate) {
        ShowFlowEditError(kFlowErrData);
        return false;
    }
    if (trace) trace("Subblockmarkierung beginnt");
    const std::vector<int> tree = TreeOf(source, gate);
    if (trace) {
        for (int g : tree) trace("Mark" + ThreeDigits(g));
        trace(Cp1252("Restblocklöschen beginnt"));
        trace(Cp1252("Restblocklöschen beendet"));
    }
    // Both limits are tested before the target is touched: one free input at the target gate and
    // enough free gates for the entire tree.
    if (InputCount(t.gates[targetGate]) >= kMaxLBEingaenge) {
        ShowFlowEditError(kFlowErrTargetFull);
        return false;
    }
    const int first = t.lastGate + 1;
    if (first + int(tree.size()) > kLogikbausteine) {
        ShowFlowEditError(kFlowErrTooManyGates);
        return false;
    }
    std::array<int, kLogikbausteine> map{};
    // Copied gates get consecutive numbers behind the target's last gate. The tree 2, 4 copied
    // into a block with lastGate 1 becomes gates 2 and 3, and a reference to gate 4 inside it
    // becomes one to gate 3.
    for (std::size_t i = 0; i < tree.size(); ++i) map[tree[i]] = first + int(i);
    for (std::size_t i = 0; i < tree.size(); ++i) {
        TLogikbausteinRec g = source.gates[tree[i]];
        for (int k = 0; k < InputCount(g); ++k) {
            const int ref = GateOf(g.inputs[k]);
            // Each gate referred to from inside the tree is itself part of the tree, so it has an
            // entry in the map. Inputs from conditions are copied unchanged.
            if (ref >= 0) g.inputs[k].source = static_cast<std::int16_t>(kGateInputBase + map[ref]);
        }
        t.gates[first + int(i)] = g;
    }
    t.lastGate = static_cast<std::uint8_t>(first + int(tree.size()) - 1);
    TLBEingangRec in;
    ClearLBEingang(in);
    // The root of the tree is first in the list and so received the number first; the new input
    // connects it to the target gate.
    in.source = static_cast<std::int16_t>(kGateInputBase + first);
    auto& tg = t.gates[targetGate];
    InsertInputAt(tg, std::clamp(position, 1, InputCount(tg) + 1), in);
    produced = {K::LBEingang, std::uint8_t(targetStep), std::uint8_t(targetGate),
                std::uint8_t(std::clamp(position, 1, InputCount(tg)))};
    return true;
}

bool TFlowEditor::CopyFlowObject(bool move, bool replace, int placement, const TAblaufObjektRef& source,
                       const TAblaufObjektRef& target, bool askFirst) {
    const int steps = p_.UsedSteps();
    if (source.step < 1 || source.step > steps || target.step < 1 || target.step > steps) {
        ShowFlowEditError(kFlowErrNotImplemented);
        return false;
    }
    const bool behind = placement == kPlaceBehind;
    if (askFirst && !(move ? AskMoveFlowObject(source, target, placement) : AskCopyFlowObject(source, target, placement)))
        return false;
    // Default for the mark set at the end; cases that know the resulting position more precisely
    // replace it.
    produced = target;
    bool ok = false;
    switch (source.kind) {
        case K::Logikbaustein:
            ok = CopyGateTree(source.step, source.index, target.step, target.index,
                              behind ? InputCount(p_.Logikblock(target.step).gates[target.index]) + 1 : 1);
            break;
        case K::Aktion: {
            auto& ts = p_.Schritt(target.step);
            // Taken by value, because removing or inserting actions below would change the
            // contents of the slot.
            const TAktionRec a = p_.Schritt(source.step).actions[std::clamp<int>(source.index, 1, kMaxAktionen) - 1];
            const bool sameStep = source.step == target.step;
            if (!move && sameStep && !replace) {
                ShowFlowEditError(kFlowErrCopyActionInStep);
                return false;
            }
            if (replace && target.index >= 1 && target.index <= ActionCount(ts)) {
                ts.actions[target.index - 1] = a;
                // The source is removed unless the action was dropped on itself or is the last one
                // of its step; then it stays as well.
                if (move && !(sameStep && source.index == target.index) && ActionCount(p_.Schritt(source.step)) > 1) {
                    RemoveActionAt(p_.Schritt(source.step), source.index);
                }
                // Within one step the removal shifts the target: moving action 1 onto action 3
                // leaves the result at position 2.
                produced = {K::Aktion, target.step,
                            std::uint8_t(sameStep && move && source.index < target.index ? target.index - 1
                                                                                          : target.index),
                            0};
                ok = true;
                break;
            }
            // A move within one step needs no free slot, since one is vacated first.
            if (!(move && sameStep) && ActionCount(ts) >= kMaxAktionen) {
                ShowFlowEditError(kFlowErrMaxActions);
                return false;
            }
            int pos = std::clamp(behind ? target.index + 1 : int(target.index), 1, ActionCount(ts) + 1);
            if (move) {
                if (ActionCount(p_.Schritt(source.step)) < 2) return false;
                RemoveActionAt(p_.Schritt(source.step), source.index);
                // The position was computed before the removal. Moving action 1 behind action 3
                // gives position 4, which becomes 3 once action 1 is gone.
                if (sameStep && source.index < pos) --pos;
            }
            InsertActionAt(ts, std::clamp(pos, 1, ActionCount(ts) + 1), a);
            produced = {K::Aktion, target.step, std::uint8_t(pos), 0};
            ok = true;
            break;
        }
        case K::LBEingang: {
            const auto& sb = p_.Logikblock(source.step);
            if (source.index > sb.lastGate || source.input < 1 || source.input > InputCount(sb.gates[source.index]) ||
                target.index > p_.Logikblock(target.step).lastGate) {
                ShowFlowEditError(kFlowErrData);
                return false;
            }
            const TLBEingangRec in = sb.gates[source.index].inputs[source.input - 1];
            if (move) {
                ok = MoveInput(source, target, behind);
                break;
            }
            auto& tg = p_.Logikblock(target.step).gates[target.index];
            const int pos = std::clamp(behind ? target.input + 1 : int(target.input), 1, InputCount(tg) + 1);
            const int k = GateOf(in);
            // Replacing applies when both source and target are conditions. If a gate is involved
            // on either side, the input is inserted beside the existing ones instead.
            if (k < 0 && replace && target.input >= 1 && target.input <= InputCount(tg) &&
                GateOf(tg.inputs[target.input - 1]) < 0) {
                tg.inputs[target.input - 1] = in;
                ok = true;
            } else if (k >= 0) {
                ok = CopyGateTree(source.step, k, target.step, target.index, pos);
            } else {
                if (InputCount(tg) >= kMaxLBEingaenge) {
                    ShowFlowEditError(kFlowErrTargetFull);
                    return false;
                }
                InsertInputAt(tg, pos, in);
                produced = {K::LBEingang, target.step, target.index, std::uint8_t(pos)};
                ok = true;
            }
            break;
        }
        case K::Aktionsblock: {
            // The copy keeps the number of actions fixed, so copying a block onto its own step
            // doubles it once and the loop still ends.
            const TSchrittRec s = p_.Schritt(source.step);
            auto& ts = p_.Schritt(target.step);
            if (ActionCount(s) + ActionCount(ts) > kMaxAktionen) {
                ShowFlowEditError(kFlowErrMaxActions);
                return false;
            }
            for (int k = 0; k < ActionCount(s); ++k) InsertActionAt(ts, ActionCount(ts) + 1, s.actions[k]);
            produced = {K::Aktionsblock, target.step, 0, 0};
            ok = true;
            break;
        }
        case K::Schritt: {
            // A move also needs a free step here, because the new place is opened before the old
            // one is closed. MoveStep works the other way round.
            if (steps >= kMaxSchritte) {
                ShowFlowEditError(kFlowErrMaxSteps);
                return false;
            }
            if (move) {
                if (const int error = StepLengthError(source.step, true)) {
                    ShowFlowEditError(error);
                    return false;
                }
            }
            const int a = behind ? target.step + 1 : target.step;
            // Both records are saved first, since opening the gap may shift the source step to
            // another number.
            const TSchrittRec s = p_.Schritt(source.step);
            const TLogikblockRec b = p_.Logikblock(source.step);
            OpenStepGap(p_, a, FindBranchOfStep(p_, target.step));
            const std::uint8_t identity = p_.Schritt(a).stepNr;
            p_.Schritt(a) = s;
            // A moved step takes its identity along (it stays the abort or
            // end step); a copy keeps the new step's own.
            if (!move) p_.Schritt(a).stepNr = identity;
            p_.Logikblock(a) = b;
            int placed = a;
            if (move) {
                // Moving step 5 before step 2 opens 2, so the source is now step 6 and the result
                // stays at 2. Moving step 2 behind step 5 opens 6, the source stays 2, and closing
                // it brings the result down to 5.
                const int old = source.step >= a ? source.step + 1 : source.step;
                // The leftover step takes the fresh identity until it is closed, so two steps
                // never carry the same one.
                p_.Schritt(old).stepNr = identity;
                CloseStep(p_, old);
                if (old < a) --placed;
            }
            FindDistinguishedSteps(p_);
            produced = {K::Schritt, std::uint8_t(placed), 0, 0};
            ok = true;
            break;
        }
        default: ShowFlowEditError(kFlowErrNotImplemented); return false;
    }
    if (ok) {
        // On success the result is the one marked object; after a refusal the previous marks
        // remain.
        ClearFlowMarks(p_);
        SetFlowMark(p_, 1, produced);
    }
    return ok;
}

// --- move --------------------------------------------------------------------

bool TFlowEditor::MoveFlowObject(const TAblaufObjektRef& source, const TAblaufObjektRef& target, bool behind,
                       bool askFirst) {
    // The two ends of a branch may be dropped on a step line; other moves need a target of the
    // same kind.
    const bool branchOntoLine = (source.kind == K::Zweiganfang || source.kind == K::Zweigende) &&
                                target.kind == K::Schrittlinie;
    if (source.kind != target.kind && !branchOntoLine) {
        ShowMeldung("Das markierte Objekt hat einen anderen Typ als das Zielobjekt");
        return false;
    }
    if (source.kind == K::Schritt) {
        // Position the step would take in the present numbering. For step 4, behind 3 gives 4, and
        // behind 4 or before 5 gives 5; in these cases the order would not change.
        const int t = target.step + (behind ? 1 : 0);
        if (t == source.step || t == source.step + 1) {
            ShowMeldung("Ziel=Quelle!");
            return false;
        }
    }
    if (askFirst && !AskMoveFlowObject(source, target, behind ? kPlaceBehind : kPlaceBefore)) return false;
    bool ok = false;
    switch (source.kind) {
        case K::Aktion: ok = MoveAction(source, target, behind); break;
        case K::LBEingang: ok = MoveInput(source, target, behind); break;
        case K::Schritt: ok = MoveStep(source.step, target.step, behind); break;
        case K::Zweigende:
            if (branchOntoLine) {
                // The source's step field is the branch number here. The join goes to the step
                // before the one the target line belongs to.
                ok = ChangeJoinStep(source.step, target.step - 1);
                break;
            }
            [[fallthrough]];
        default: ShowFlowEditError(kFlowErrNotImplemented); return false;
    }
    // The marks are cleared even when the move itself was refused, because the step and gate
    // numbers they name may have changed.
    ClearFlowMarks(p_);
    return ok;
}

bool TFlowEditor::MoveAction(const TAblaufObjektRef& s, const TAblaufObjektRef& t, bool behind) {
    const int steps = p_.UsedSteps();
    if (s.step < 1 || s.step > steps || t.step < 1 || t.step > steps) return false;
    auto& from = p_.Schritt(s.step);
    // A step must keep one action, so its last one cannot be moved away. Invalid references are
    // refused without a message.
    if (ActionCount(from) < 2 || s.index < 1 || s.index > ActionCount(from)) return false;
    int pos = behind ? t.index + 1 : t.index;
    if (s.step == t.step && (pos == s.index || pos == s.index + 1)) {
        ShowMeldung("Ziel=Quelle!");
        return false;
    }
    auto& to = p_.Schritt(t.step);
    if (s.step != t.step && ActionCount(to) >= kMaxAktionen) return false;  // stays where it was
    const TAktionRec a = from.actions[s.index - 1];
    RemoveActionAt(from, s.index);
    // Within one step the removal pulls the later actions forward, so a target position behind the
    // source drops by one.
    if (s.step == t.step && s.index < pos) --pos;
    InsertActionAt(to, std::clamp(pos, 1, ActionCount(to) + 1), a);
    return true;
}

bool TFlowEditor::MoveInput(const TAblaufObjektRef& s, const TAblaufObjektRef& t, bool behind) {
    auto& sb = p_.Logikblock(s.step);
    if (s.index > sb.lastGate || s.input < 1 || s.input > InputCount(sb.gates[s.index])) {
        ShowFlowEditError(kFlowErrData);
        return false;
    }
    // The source gate must keep at least one input after the move; this also applies when the
    // input is just reordered within the gate.
    if (InputCount(sb.gates[s.index]) < 2) {
        ShowFlowEditError(kFlowErrSourceOneInput);
        return false;
    }
    int pos = behind ? t.input + 1 : t.input;
    const TLBEingangRec in = sb.gates[s.index].inputs[s.input - 1];
    const int k = GateOf(in);
    if (s.step == t.step) {
        if (t.index > sb.lastGate) {
            ShowFlowEditError(kFlowErrData);
            return false;
        }
        if (k >= 0) {
            // If the target gate were part of the moved sub-tree, that sub-tree would feed itself
            // and lose its connection to the rest of the block.
            const auto tree = TreeOf(sb, k);
            if (std::find(tree.begin(), tree.end(), int(t.index)) != tree.end()) {
                ShowFlowEditError(kFlowErrMoveTarget);
                return false;
            }
        }
        // Reordering within one gate needs no free input, as the old one is removed first.
        if (t.index != s.index && InputCount(sb.gates[t.index]) >= kMaxLBEingaenge) {
            ShowFlowEditError(kFlowErrTargetFull);
            return false;
        }
        // Inside one block the gates of a sub-tree keep their numbers; moving the single input
        // that refers to them is enough.
        RemoveInputAt(sb.gates[s.index], s.input);
        if (t.index == s.index && s.input < pos) --pos;
        auto& tg = sb.gates[t.index];
        InsertInputAt(tg, std::clamp(pos, 1, InputCount(tg) + 1), in);
        return true;
    }
    // Between steps: the input (with its sub-tree) is copied, then removed.
    auto& tb = p_.Logikblock(t.step);
    if (t.index > tb.lastGate) {
        ShowFlowEditError(kFlowErrData);
        return false;
    }
    auto& tg = tb.gates[t.index];
    pos = std::clamp(pos, 1, InputCount(tg) + 1);
    if (k >= 0) {
        // The source is cut down after the copy has succeeded, so a full target loses nothing.
        if (!CopyGateTree(s.step, k, t.step, t.index, pos)) return false;
        GateSet removed{};
        for (int h : TreeOf(sb, k)) removed[h] = true;
        RemoveInputAt(sb.gates[s.index], s.input);
        CompactLogikblock(sb, removed);
        return true;
    }
    if (InputCount(tg) >= kMaxLBEingaenge) {
        ShowFlowEditError(kFlowErrTargetFull);
        return false;
    }
    InsertInputAt(tg, pos, in);
    RemoveInputAt(sb.gates[s.index], s.input);
    return true;
}

bool TFlowEditor::MoveStep(int source, int target, bool behind) {
    // Moves a step by closing it and opening its new place, so it also works when the step table
    // is full.
    if (p_.UsedSteps() < 2 || source < 1 || source > p_.UsedSteps() || target < 1 || target > p_.UsedSteps())
        return false;
    if (const int error = StepLengthError(source, true)) {
        ShowFlowEditError(error);
        return false;
    }
    // Determined while the target still has its old number. CloseStep changes the ranges of
    // branches but not their numbers, so the owner stays valid.
    const int owner = FindBranchOfStep(p_, target);
    int a = target + (behind ? 1 : 0);
    const TSchrittRec s = p_.Schritt(source);
    const TLogikblockRec b = p_.Logikblock(source);
    const std::uint8_t mark = p_.StepMark(source);
    CloseStep(p_, source);
    // Closing the source moves later positions forward: step 2 behind step 5 aims at 6 and lands
    // at 5, while step 5 before step 2 stays at 2.
    if (a > source) --a;
    OpenStepGap(p_, a, owner);
    // The saved record includes the step's identity and replaces the fresh one from OpenStepGap.
    p_.Schritt(a) = s;
    p_.Logikblock(a) = b;
    p_.StepMark(a) = mark;
    // While the step was out of the table its identity could not be found, so a moved abort or end
    // step had position 0 until this call.
    FindDistinguishedSteps(p_);
    if (note) note(Cp1252("gelöscht:") + std::to_string(source) + Cp1252(" eingefügt:") + std::to_string(a));
    return true;
}

bool TFlowEditor::ChangeJoinStep(int branch, int step) {
    if (branch < 1 || branch > p_.UsedLastBranch() || step < 1 || step > p_.UsedSteps()) {
        ShowFlowEditError(kFlowErrData);
        return false;
    }
    auto& z = p_.branches[branch];
    // An unchanged join is not an error, but it reports that nothing was done.
    if (z.continueStep == step) return false;
    const std::uint8_t old = z.continueStep;
    // The new join is entered before the tests, which are given the whole process, so each refusal
    // below has to put the old value back.
    z.continueStep = static_cast<std::uint8_t>(step);
    if (!StepsInSameBranch(p_, step, z.branchStep)) {
        z.continueStep = old;
        ShowFlowEditError(kFlowErrBranchEndsElsewhere);
        return false;
    }
    // A join at the fork step itself is allowed, as InsertBranch creates it; one before the fork
    // is not.
    if (z.branchStep > step) {
        z.continueStep = old;
        ShowFlowEditError(kFlowErrBranchStartBehindEnd);
        return false;
    }
    if (BranchCrossesRange(p_, z.branchStep, step)) {
        z.continueStep = old;
        ShowFehlerMeldung("Zweige würden sich kreuzen! Befehl nicht ausgeführt!"_cp);
        return false;
    }
    return true;
}

// --- change, toggle, merge -----------------------------------------------------

bool TFlowEditor::ChangeFlowObject(const TAblaufObjektRef& r) {
    if (r.step < 1 || r.step > p_.UsedSteps()) return false;
    if (r.kind == K::Logikbaustein) {
        auto& g = p_.Logikblock(r.step).gates[std::min<int>(r.index, kLogikbausteine - 1)];
        // Swaps the two gate kinds; a gate of another kind is left alone. The result is true only
        // if something was changed.
        if (g.kind == kGateOder)
            g.kind = kGateUnd;
        else if (g.kind == kGateUnd)
            g.kind = kGateOder;
        else
            return false;
        return true;
    }
    if (r.kind == K::Schritt && askStepName) {
        std::string name = p_.Schritt(r.step).name.str();
        if (!askStepName(name)) return false;
        // The name is cut to 20 characters before the comparison, so an input that differs only
        // beyond that length counts as unchanged.
        if (name.size() > 20) name.resize(20);
        if (name == p_.Schritt(r.step).name.str()) return false;
        p_.Schritt(r.step).name = name;
        return true;
    }
    return false;
}

bool TFlowEditor::ToggleFlowObject(const TAblaufObjektRef& r) {
    if (r.kind != K::LBEingang || r.step < 1 || r.step > p_.UsedSteps()) return false;
    auto& b = p_.Logikblock(r.step);
    if (r.index > b.lastGate || r.input < 1 || r.input > InputCount(b.gates[r.index])) return false;
    auto& in = b.gates[r.index].inputs[r.input - 1];
    // Any value other than 0 counts as inverted and becomes 0, so after a toggle the flag is
    // exactly 0 or 1.
    in.invert = in.invert != 0 ? 0 : 1;
    return true;
}

bool TFlowEditor::MergeStep(int step) {
    // Step 1 has no predecessor to merge with.
    if (step < 2 || step > p_.UsedSteps()) return false;
    auto& prev = p_.Schritt(step - 1);
    const TSchrittRec s = p_.Schritt(step);
    if (ActionCount(prev) + ActionCount(s) > kMaxAktionen) {
        ShowFlowEditError(kFlowErrMaxActions);
        return false;
    }
    // Merging removes the step, so it is subject to the same rule as deleting: a branch must not
    // lose its only step.
    if (const int error = StepLengthError(step, false)) {
        ShowFlowEditError(error);
        return false;
    }
    if (!Confirm("Schritt mit vorherigem verschmelzen?")) return false;
    // The actions are appended in order: two existing and three new ones become actions 3 to 5.
    // The condition block of the merged step is dropped by CloseStep, and the previous step keeps
    // its own.
    for (int k = 0; k < ActionCount(s); ++k) InsertActionAt(prev, ActionCount(prev) + 1, s.actions[k]);
    CloseStep(p_, step);
    return true;
}

bool TFlowEditor::RemoveMergedAction(int step, int action) {
    if (step < 1 || step > p_.UsedSteps()) return false;
    auto& s = p_.Schritt(step);
    // The first action cannot be removed this way, so the step never ends up without one.
    if (action < 2 || action > ActionCount(s)) return false;
    RemoveActionAt(s, action);
    return true;
}

// Runs the copy with a temporary editor and without the opening question. Errors are still
// reported, and the result can be found by its mark, as the editor's produced field is gone
// afterwards.
bool CopyFlowObject(Prozess& p, bool move, bool replace, int placement, const TAblaufObjektRef& source,
                    const TAblaufObjektRef& target) {
    return TFlowEditor(p).CopyFlowObject(move, replace, placement, source, target, false);
}

}  // namespace valdoran
