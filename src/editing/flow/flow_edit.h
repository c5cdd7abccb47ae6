#pragma once
// The editing operations of a process's flow chart: insert, delete, copy,
// move, change and merge steps, actions, gates, gate inputs and parallel
// branches, with their limits, questions and messages.
//
// Every operation checks its limits before it changes anything; a refusal
// shows its message (FlowEditErrorText) and leaves the process as it was.
// The result tells whether the process changed; the caller then flags the
// process changed, asks for a new layout and refreshes the usage counts.
//
// Step numbers: inserting opens a gap in the step table and renumbering
// moves jump targets and the branch table along; deleting closes it again.
// The abort and end steps are found again afterwards by their identity
// bytes (TSchrittRec::stepNr), so they stay on the same step records.

#include <functional>
#include <string>
#include <string_view>

#include "editing/flow/flow_objects.h"

namespace valdoran {

// Placement of a copy or move relative to its target.
inline constexpr int kPlaceBehind = 0;
inline constexpr int kPlaceBefore = 1;
inline constexpr int kPlaceReplace = 2;

class TFlowEditor {
  public:
    explicit TFlowEditor(Prozess& p);

    // Yes/no questions (default: the project's question box).
    std::function<bool(std::string_view)> ask;
    // Information such as "gelöscht:3 eingefügt:5" (default: the project's note).
    std::function<void(std::string_view)> note;
    // The new name of a step (text input); false = cancelled.
    std::function<bool(std::string& name)> askStepName;
    // The input a new gate input gets; newGate set: a new gate behind the
    // last one. False = cancelled. Without it inputs cannot be inserted.
    std::function<bool(TLBEingangRec& input, bool& newGate)> chooseInput;
    // Progress messages of the sub-tree operations (trace mode).
    std::function<void(std::string_view)> trace;

    // Insert before or behind the object: gate (1), action (2; an empty
    // action, its index in insertedAction), input (3), step (6), parallel
    // branch at the step (9).
    bool InsertFlowObject(const TAblaufObjektRef& r, bool behind);
    bool DeleteFlowObject(const TAblaufObjektRef& r);
    // Copy (or, with move, move) source to target at the placement
    // (kPlaceBehind, kPlaceBefore, kPlaceReplace); ask: the question first.
    bool CopyFlowObject(bool move, bool replace, int placement, const TAblaufObjektRef& source,
              const TAblaufObjektRef& target, bool askFirst);
    // The move command: source before or behind target.
    bool MoveFlowObject(const TAblaufObjektRef& source, const TAblaufObjektRef& target, bool behind, bool askFirst);
    // Gate: OR <-> AND; step: its name (askStepName).
    bool ChangeFlowObject(const TAblaufObjektRef& r);
    // Input: negation on / off.
    bool ToggleFlowObject(const TAblaufObjektRef& r);
    // Step s with step s - 1; action k's place (the statement texts are the
    // caller's, who merges them before): action k removed.
    bool MergeStep(int step);
    bool RemoveMergedAction(int step, int action);
    // The join step of branch b becomes s.
    bool ChangeJoinStep(int branch, int step);

    // The questions of the operations through `ask`; a kind without a
    // question (empty text) is not asked about and counts as yes.
    bool AskDeleteFlowObject(TAblaufObjektKind kind, int step);
    bool AskInsertBefore(TAblaufObjektKind kind);
    bool AskInsertAfter(TAblaufObjektKind kind);
    bool AskCopyFlowObject(const TAblaufObjektRef& source, const TAblaufObjektRef& target, int placement);
    bool AskMoveFlowObject(const TAblaufObjektRef& source, const TAblaufObjektRef& target, int placement);

    // The action that the last insertion of an action made (1..10).
    int insertedAction = 0;
    // The object the last copy produced (marked with value 1).
    TAblaufObjektRef produced;

  private:
    bool Confirm(const std::string& question);
    bool InsertGate(int step, int gate);
    bool InsertAction(int step, int index, bool behind);
    bool InsertInput(int step, int gate, int input, bool behind);
    bool InsertStep(int step, bool behind);
    bool InsertBranch(int step);
    bool DeleteGate(int step, int gate);
    bool DeleteAction(int step, int index);
    bool DeleteInput(int step, int gate, int input);
    bool DeleteStep(int step);
    bool DeleteBranch(int branch);
    bool CopyGateTree(int sourceStep, int gate, int targetStep, int targetGate, int position);
    bool MoveAction(const TAblaufObjektRef& s, const TAblaufObjektRef& t, bool behind);
    bool MoveInput(const TAblaufObjektRef& s, const TAblaufObjektRef& t, bool behind);
    bool MoveStep(int source, int target, bool behind);
    int StepLengthError(int step, bool move) const;

    Prozess& p_;
};

// Step table primitives (exposed for the tests of the renumbering).
// Opens a gap at step a for a new step of branch `owner`.
void OpenStepGap(Prozess& p, int a, int owner);
// Removes step a.
void CloseStep(Prozess& p, int a);
// The abort and end step numbers from their identity bytes (0 while no step
// carries one; the identity stays reserved).
void FindDistinguishedSteps(Prozess& p);

// The flow-editing copy of a drop: source copied (or moved) to target at
// the placement, without a question first.
bool CopyFlowObject(Prozess& p, bool move, bool replace, int placement, const TAblaufObjektRef& source,
                    const TAblaufObjektRef& target);

}  // namespace valdoran
