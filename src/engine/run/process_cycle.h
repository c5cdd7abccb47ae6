#pragma once
// The process cycle: runs the steps of one process until it waits, ends or
// stops.
//
// A step waits its wait time (whole process cycles), evaluates its step
// condition (gate 0 of its logic block, a tree of OR/AND gates over
// conditions), then by the block's condition kind either runs its actions
// and goes on to the next step, or waits, or jumps to the start of a
// parallel branch or to a jump step. Everything a step decides is written to
// the process's run state; a failure records the first run-time error of the
// selection and stops the process with stop code 2, too many steps in one
// cycle with stop code 3 (error 108).
//
// One ProzessCycle per interpreter. While it lives it carries out the
// interpreter procedures ExecProzess (38) and ExecProzesschritt (39), which
// run another process's cycle nested inside an action; any other
// interpreter procedure goes to the hook that was installed before. A
// process whose actions are running cannot be run again by them, so
// processes calling each other cannot recurse without bound.
//
// The caller selects the process (SelectProzess) before running its cycle
// or a step.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/interpreter/decoded_code.h"
#include "engine/tables/sys_param_block.h"
#include "project/code/routine_records.h"

namespace valdoran {

class Interpreter;
struct Prozess;
struct TProzessRunRec;
struct TLogikblockRec;
struct TSchrittRec;
struct TAnweisungTable;
struct anweisung;
struct bedingung;

// Run-time errors of the process cycle.
inline constexpr int kErrActionFailed = 105;   // "Aktion nicht ausführbar!"
inline constexpr int kErrBadStep = 106;        // "Falsche Schrittnr!"
inline constexpr int kErrStepCondition = 107;  // "Schrittbedingung nicht auswertbar!"
inline constexpr int kErrStepLimit = 108;      // "mehr als # Schritte ausgeführt"
inline constexpr int kErrStatementKind = 110;  // "Anweisart falsch!" + kind

// The interpreter procedures the cycle carries out.
inline constexpr int kProcExecProzess = 38;
inline constexpr int kProcExecProzesschritt = 39;

class ProzessCycle {
  public:
    explicit ProzessCycle(Interpreter& in);
    ~ProzessCycle();
    ProzessCycle(const ProzessCycle&) = delete;
    ProzessCycle& operator=(const ProzessCycle&) = delete;

    Interpreter& interpreter;

    // One process cycle: steps until the run state waits, has ended, is not
    // active or has a stop code. The step limit is the project's; with limit
    // N at most N + 1 steps run, then the process stops with error 108.
    void RunProzessCycle(std::uint8_t fullGates, std::uint8_t ignoreWait, Prozess& prozess,
                         TProzessRunRec& run);

    // One step at the run state's current step (the single-step mode calls
    // it directly). A wait link recomputes the block's wait cycles in memory.
    void RunProzessStep(std::uint8_t fullGates, std::uint8_t ignoreWait, Prozess& prozess,
                        TProzessRunRec& run);

    // The actions of step s, in order, while ok and no exit is requested; a
    // locked action is skipped, statement 0 does nothing. A failed action
    // records error 105. Clears the exit request. Also runs abort steps.
    void RunStepActions(int s, const Prozess& prozess, TProzessRunRec& run, bool& ok);

    // Statement n: kind 0 does nothing, kind 4 runs its code, any other kind
    // fails with error 110.
    void ExecAnweisung(int n, const anweisung& statement, bool& ok);

    // Gate g of a block (gate 0 is the step condition). A gate that fails
    // records error 107 with the gate as third location word.
    void EvalLogikglied(std::uint8_t fullGates, const TLogikblockRec& block, int g, bool& result,
                        bool& ok);

    // One condition: kind 0 true, kind 1 its code, 2..6 not evaluable (fail),
    // 7 and above false. Inline where the gates are (step_gates.h), which
    // ask for their conditions through it.
    inline void EvalBedingungNr(int n, const bedingung& condition, bool& ok, bool& result);
    void EvalBedingung(const bedingung& condition, bool& ok, bool& result);

    // Runs process n for one cycle nested in the running action, with the
    // project's run options; with a step (1..step count) the process first
    // goes to that step. False, nothing run, for the calling process itself,
    // a number outside the project's processes, a bad step, or a process
    // already running in the chain of nested cycles (an error line names it).
    // The caller's selection is restored afterwards.
    bool ExecProzess(int n);
    bool ExecProzesschritt(int n, int step);

    // Whether process n's actions are running now.
    bool IsRunning(int n) const;

  private:
    // The ways of a step (process_cycle.cpp).
    bool WaitsBefore(TLogikblockRec& block, int s, const Prozess& prozess, TProzessRunRec& run);
    void Waits(TProzessRunRec& run);
    void PassStep(const Prozess& prozess, TProzessRunRec& run, bool& ok, int& s);
    bool JumpFromStep(const TLogikblockRec& block, const Prozess& prozess, TProzessRunRec& run, int& s);
    void GateInput(std::uint8_t fullGates, const TLogikblockRec& block, int g, int i, int depth,
                   bool& value, bool& ok);
    void Gate(std::uint8_t fullGates, const TLogikblockRec& block, int g, int depth, bool& result,
              bool& ok);
    void GateAt(std::uint8_t fullGates, const TLogikblockRec& block, int g, int depth, bool& result,
                bool& ok);
    bool GateOfInputs(std::uint8_t fullGates, const TLogikblockRec& block, int g, int count, int depth, bool& ok);
    bool RunNested(int n, int step);
    // The bodies of RunProzessStep, RunStepActions and ExecAnweisung,
    // inline where the cycle runs them.
    void Step(std::uint8_t fullGates, std::uint8_t ignoreWait, Prozess& prozess, TProzessRunRec& run);
    void Actions(int s, const Prozess& prozess, TProzessRunRec& run, bool& ok);
    void Statement(int n, const anweisung& statement, TDecodedHint* hint, bool& ok);
    bool ActionsOneByOne(int s, const TSchrittRec& step, int count, TProzessRunRec& run);
    bool ActionsAtOnce(int self, int s, const TSchrittRec& step, int count, const TAnweisungTable& statements,
                       const TProzessRunRec& run, bool ok);
    void InterpreterProcedure(int n, TSysParamBlock& block, bool& ok);

    // The decoded forms of the statements and conditions by number, as
    // their last runs left them: a step runs its codes without a lookup.
    TDecodedHint statementForms_[kMaxAnweisungIndex + 1] = {};
    TDecodedHint conditionForms_[kBedingungSlots] = {};

    // A step whose actions may run in one frame run (ActionsAtOnce): the
    // step record, the statement table and the step's actions (statement
    // number and locked flag each) as they were when the entry was made,
    // checked at every run; the statements of the actions that run, their
    // hints and their sequence (none where fewer than two run, or one is
    // not a statement of the table).
    struct StepSequence {
        const TSchrittRec* step = nullptr;
        const TAnweisungTable* statements = nullptr;
        int actionCount = -1;
        std::uint64_t actions[TDecodedSequence::kMaxParts] = {};  // ActionKey of each action
        int partCount = 0;
        std::int16_t parts[TDecodedSequence::kMaxParts] = {};
        TDecodedHint* hints[TDecodedSequence::kMaxParts] = {};
        TDecodedSequence* sequence = nullptr;
    };
    // By process (0: none selected) and step; there from the start, so
    // that a run allocates nothing for them.
    std::vector<StepSequence> stepSequences_;
    void MakeStepSequence(StepSequence& entry, const TSchrittRec& step, int count, const TAnweisungTable& statements);

    std::uint16_t runningMask_ = 0;  // bit p: process p's actions are running
    std::function<void(int, TSysParamBlock&, bool&)> previousProcedures_;
};

}  // namespace valdoran
