// The process cycle, its steps, their wait times and transitions, and the
// actions of a step.

#include "engine/run/process_cycle.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <type_traits>

#include "engine/interpreter/interpreter.h"
#include "engine/interpreter/scopes.h"
#include "engine/run/step_gates.h"
#include "foundation/text/cp1252.h"
#include "foundation/numbers/number_helpers.h"
#include "foundation/numbers/number_text.h"
#include "project/model/model.h"
#include "project/records/process.h"
#include "project/records/process_branches.h"
#include "project/run/process_run.h"
#include "project/code/routine_records.h"

namespace valdoran {

namespace {

// Continuations followed at the end of a branch before the process ends.
constexpr int kMaxContinuations = 20;

const TZweigRec& Branch(const Prozess& p, int z) {
    return p.branches[std::clamp(z, 0, kMaxZweigIndex)];
}

// The wait cycles of a linked wait time of ms milliseconds: rounded, halves
// to even; at least 1.
std::int16_t WaitCyclesOf(std::uint16_t ms, Extended cycleTime) {
    if (!(cycleTime > 0)) return 1;
    const Extended cycles = std::nearbyint(static_cast<Extended>(ms) / cycleTime);
    if (cycles < 1) return 1;
    return static_cast<std::int16_t>(std::min<Extended>(cycles, 32767));
}

// A step's entry in the trace (waiting, passed, a jump, the end): in debug
// mode 0 only failures pass its filter (TracePasses), so the entry of a
// step that went well is not even built there.
void StepTraceEntry(Interpreter& in, bool ok, int kind, int value, int v1 = 0) {
    if (in.debugMode != 0 || !ok) in.TraceEntry(ok, kind, value, v1);
}

// The run error of a cycle over its step limit, and its trace entry.
[[gnu::cold, gnu::noinline]] void StepLimitError(Interpreter& in, int limit) {
    bool ok = true;
    in.SetRunError(kErrStepLimit, "mehr als " + LongToStr(limit) + " Schritte ausgeführt"_cp, ok);
    in.TraceEntry(true, trStepLimit, in.place.step, limit);
}

// Whether the cycle goes on to a further step: the run state is active,
// neither waits nor has ended, and has no stop code. The four flags lie in
// the record's bytes 19..26 (active, stop code, exit request, condition
// kind, restart request, ended, waiting, step limit) and are read as one
// word of 8 bytes.
static_assert(offsetof(TProzessRunRec, active) == 19 && offsetof(TProzessRunRec, stopCode) == 20 &&
              offsetof(TProzessRunRec, ended) == 24 && offsetof(TProzessRunRec, waiting) == 25 &&
              offsetof(TProzessRunRec, stepLimit) == 26);
bool TakesNextStep(const TProzessRunRec& run) {
    std::uint64_t flags = 0;
    std::memcpy(&flags, reinterpret_cast<const unsigned char*>(&run) + offsetof(TProzessRunRec, active), 8);
    constexpr std::uint64_t kActive = 0xFFULL;                             // byte 19
    constexpr std::uint64_t kStopEndedWaiting = 0x00FFFF000000FF00ULL;   // bytes 20, 24, 25
    return (flags & kStopEndedWaiting) == 0 && (flags & kActive) != 0;
}

// The place of a step that starts: the step, no action, gate or input. The
// four words are stored as one.
static_assert(sizeof(TInterpreterPlace) == 8 && offsetof(TInterpreterPlace, step) == 0 &&
              std::is_trivially_copyable_v<TInterpreterPlace>);
void StartPlace(TInterpreterPlace& place, int s) {
    const std::uint64_t word = static_cast<std::uint16_t>(s);
    std::memcpy(static_cast<void*>(&place), &word, sizeof word);
}

// What of an action its step's entry for ActionsAtOnce keeps: its
// statement number and its locked flag, as they lie in the action's first
// eight bytes (ActionWord), the others masked off.
static_assert(offsetof(TAktionRec, statementNr) == 0 && offsetof(TAktionRec, locked) == 6 &&
              sizeof(TAktionRec) >= 8 && std::endian::native == std::endian::little);
constexpr std::uint64_t kActionKeyMask = 0x00FF'0000'0000'FFFFULL;
std::uint64_t ActionWord(const TAktionRec& action) {
    std::uint64_t word = 0;
    std::memcpy(&word, &action, sizeof word);
    return word;
}
std::uint64_t ActionKey(const TAktionRec& action) {
    return ActionWord(action) & kActionKeyMask;
}

}  // namespace

ProzessCycle::ProzessCycle(Interpreter& in)
    : interpreter(in), stepSequences_((kMaxProzesse + 1) * (kMaxSchritte + 1)) {
    previousProcedures_ = in.hooks.interpreterProc;
    in.hooks.interpreterProc = [this](int n, TSysParamBlock& block, bool& ok) {
        InterpreterProcedure(n, block, ok);
    };
}

ProzessCycle::~ProzessCycle() {
    interpreter.hooks.interpreterProc = previousProcedures_;
}

bool ProzessCycle::IsRunning(int n) const {
    return n >= 1 && n <= kMaxProzesse && (runningMask_ >> n) & 1U;
}

void ProzessCycle::RunProzessCycle(std::uint8_t fullGates, std::uint8_t ignoreWait,
                                   Prozess& prozess, TProzessRunRec& run) {
    const int limit = interpreter.model.param.maxSchritte;
    // The step count beyond which the cycle is over its limit (none: above
    // any count the 16 bits hold).
    const int bound = limit > 0 ? limit : 0xFFFF;
    bool overLimit = false;
    run.cycleSteps = 0;
    do {
        Step(fullGates, ignoreWait, prozess, run);
        // Read back after the step: a restart in it counts afresh.
        const int steps = run.cycleSteps;
        const int counted = steps + (steps < 0xFFFF ? 1 : 0);
        run.cycleSteps = static_cast<std::uint16_t>(counted);
        ++run.roundSteps;
        overLimit = counted > bound;
        run.stepLimit = overLimit ? 1 : 0;
        // Over the limit the run state has a stop code, its own or this
        // one, and the cycle ends.
        if (overLimit) [[unlikely]] {
            if (run.stopCode == kStopNone) run.stopCode = kStopStepLimit;
            break;
        }
        // A process that is not active (deactivated, or run on request
        // while inactive) takes no further step in this cycle.
    } while (TakesNextStep(run));

    if (overLimit) [[unlikely]]
        StepLimitError(interpreter, limit);
}

void ProzessCycle::RunProzessStep(std::uint8_t fullGates, std::uint8_t ignoreWait, Prozess& prozess,
                                  TProzessRunRec& run) {
    Step(fullGates, ignoreWait, prozess, run);
}

// Inline in the cycle's loop: a call less for each step. A step that
// waits, is passed or jumps ends where its way ends; the flags, counters and
// trace entries are those of one general order: the run state's waiting and
// stop code cleared, the step's place, its wait, its condition (with the
// edge memory), the trace entry, then the transition.
[[gnu::always_inline]] inline void ProzessCycle::Step(std::uint8_t fullGates, std::uint8_t ignoreWait,
                                                      Prozess& prozess, TProzessRunRec& run) {
    Interpreter& in = interpreter;
    if (run.restartRequest) InitProzessRunState(1, prozess, run);
    run.waiting = 0;
    run.stopCode = kStopNone;
    int s = run.schritt;
    StartPlace(in.place, s);
    if (!run.active) return;
    bool ok = true;
    // 1..UsedSteps(): the step count itself where it is below 101.
    if (static_cast<unsigned>(s - 1) >= static_cast<unsigned>(kMaxSchritte) || s > prozess.stepCount) {
        step_gates::RunError(in, kErrBadStep, "Falsche Schrittnr!", s, 0, 0);
        run.stopCode = kStopRunError;
        return;
    }

    TLogikblockRec& block = prozess.blocks[s - 1];
    const std::uint8_t kind = block.condKind;
    run.lastSchritt = static_cast<std::uint16_t>(s);
    run.zweig = FindZweigOfSchritt(static_cast<std::uint8_t>(s), prozess);
    run.condKind = kind;
    if (block.waitBeforeStep && WaitsBefore(block, s, prozess, run)) {
        Waits(run);
        return;
    }

    bool condition = true;
    bool waitIgnored = false;
    if (kind != kCondIgnored) {
        condition = false;
        GateAt(fullGates, block, 0, 0, condition, ok);
        if (block.evaluation == kEvalPositiveEdge) {
            const bool old = run.edgeMemory[s] != 0;
            run.edgeMemory[s] = condition ? 1 : 0;
            if (old) condition = false;
        }
        if (kind == kCondWait) {
            if (!condition) {
                if (ignoreWait == 0) {
                    Waits(run);
                    if (!ok) run.stopCode = kStopRunError;
                    return;
                }
                waitIgnored = true;
            }
            condition = true;
        }
        // A step whose condition failed stays where it was.
        if (!ok) {
            run.stopCode = kStopRunError;
            return;
        }
    }
    if (condition) {
        if (in.debugMode != 0)
            in.TraceEntry(true, trStepPassed, prozess.steps[s - 1].actionCount, waitIgnored ? 1 : 0);
        PassStep(prozess, run, ok, s);
    } else {
        ok = JumpFromStep(block, prozess, run, s);
    }
    // Written back even where the transition failed: an action may have
    // moved the step meanwhile (ProzessEnde), the step stays where it was.
    run.schritt = static_cast<std::uint16_t>(s);
    if (!ok) run.stopCode = kStopRunError;
}

// Whether the step waits its wait time (a wait link recomputes the block's
// wait cycles first); counts the dwell. Inline in the step.
[[gnu::always_inline]] inline bool ProzessCycle::WaitsBefore(TLogikblockRec& block, int s, const Prozess& prozess,
                                                             TProzessRunRec& run) {
    if (block.waitLinkNr > 0) {
        TReal6 value;
        interpreter.ReadOperand(interpreter.StackLevel(), block.waitLinkClass, block.waitLinkNr, value);
        block.waitCycles =
            WaitCyclesOf(RealToWordLimited(value.ToExtended()), prozess.effCycleTime.ToExtended());
    }
    const std::uint16_t dwell = run.dwellCounts[s];
    if (dwell < block.waitCycles || run.cycleSteps > 0) {
        if (dwell < 0xFFFF) run.dwellCounts[s] = dwell + 1;
        return true;
    }
    run.dwellCounts[s] = 0;
    return false;
}

// The step waits: the run state says so, and the trace.
[[gnu::always_inline]] inline void ProzessCycle::Waits(TProzessRunRec& run) {
    run.waiting = 1;
    StepTraceEntry(interpreter, true, trWaiting, run.cycleSteps);
}

// The step's condition held: its actions, then the next step of its branch
// (following the continuations at a branch's end), or the end of the
// process. A failed action leaves s where it was.
[[gnu::always_inline]] inline void ProzessCycle::PassStep(const Prozess& prozess, TProzessRunRec& run, bool& ok,
                                                          int& s) {
    Actions(s, prozess, run, ok);
    if (!ok) return;
    // Read once after the actions: from here on only this loop changes the
    // branch, and the main branch (0) has no continuations to follow.
    int z = run.zweig;
    for (int k = 0; k < kMaxContinuations && z != 0 && Branch(prozess, z).lastStep <= s; ++k) {
        s = Branch(prozess, z).continueStep;
        z = FindZweigOfSchritt(static_cast<std::uint8_t>(s), prozess);
        run.zweig = static_cast<std::uint16_t>(z);
    }
    if (Branch(prozess, z).lastStep > s) {
        ++s;
    } else {
        run.ended = 1;
        run.active = 0;
        StepTraceEntry(interpreter, true, trProcessEnded, s);
    }
}

// The step's condition did not hold: a jump into the parallel branch or to
// the jump step, by the block's kind (any other kind stays at the step).
// False for a branch or a step that is not there.
// Inline in the step.
[[gnu::always_inline]] inline bool ProzessCycle::JumpFromStep(const TLogikblockRec& block, const Prozess& prozess,
                                                              TProzessRunRec& run, int& s) {
    if (block.condKind == kCondParallelBranch) {
        const int z = block.parallelBranch;
        if (z < 1 || z > prozess.UsedLastBranch()) {
            interpreter.TraceEntry(true, trError, 9, z);
            return false;
        }
        run.zweig = static_cast<std::uint16_t>(z);
        s = prozess.branches[z].firstStep;
        StepTraceEntry(interpreter, true, trBranchJump, s, z);
    } else if (block.condKind == kCondJumpToStep) {
        const int t = block.jumpStep;
        if (t < 1 || t > prozess.UsedSteps()) {
            interpreter.TraceEntry(true, trError, 10, t);
            return false;
        }
        StepTraceEntry(interpreter, true, trStepJump, t, s);
        s = t;
    }
    return true;
}

// The place is the step's, with no action, before the actions run (a step
// of the cycle starts with that place already).
void ProzessCycle::RunStepActions(int s, const Prozess& prozess, TProzessRunRec& run, bool& ok) {
    interpreter.place.step = static_cast<std::uint16_t>(s);
    interpreter.place.action = 0;
    Actions(s, prozess, run, ok);
}

// Inline where a passed step runs them; the place is the step's, with no
// action.
[[gnu::always_inline]] inline void ProzessCycle::Actions(int s, const Prozess& prozess, TProzessRunRec& run,
                                                         bool& ok) {
    ProjectModel& m = interpreter.model;
    const int self = m.prozesse.CurrentNr();
    // No statement replaces the statement table: it is read for the step's
    // actions before any runs (a load between runs may replace it).
    const TAnweisungTable& statements = *m.anweisungen;
    if (s >= 1 && s <= kMaxSchritte) {
        const TSchrittRec& step = prozess.Schritt(s);
        const int count = std::clamp<int>(step.actionCount, 0, kMaxAktionen);
        // Run at once they leave nothing to undo: a frame run calls no
        // process (the running mask is not asked), leaves the place as it
        // was and requests no exit (the request was 0 for it to run).
        if (count >= 2 && ActionsAtOnce(self, s, step, count, statements, run, ok)) return;
        // A flag that failed before runs none of them.
        if (ok) {
            ok = ActionsOneByOne(s, step, count, run);
            return;
        }
    }
    run.exitRequest = 0;
    interpreter.place.action = 0;
}

// The actions of step s one by one, while none failed and no exit is
// requested; out of line, so that the step's own code stays small. The
// current process's actions run meanwhile: ExecProzess must not run it
// again. The process number and the statement table are read again as
// Actions read them (nothing ran since: a frame run that declined ran
// nothing). Then the exit request is cleared and the place has no action.
// False where an action failed.
bool ProzessCycle::ActionsOneByOne(int s, const TSchrittRec& step, int count, TProzessRunRec& run) {
    bool ok = true;
    ProjectModel& m = interpreter.model;
    const int self = m.prozesse.CurrentNr();
    const TAnweisungTable& statements = *m.anweisungen;
    const std::uint16_t mask = runningMask_;
    if (self >= 1 && self <= kMaxProzesse) runningMask_ |= static_cast<std::uint16_t>(1U << self);
    for (int i = 1; i <= count && ok && run.exitRequest == 0; ++i) {
        interpreter.place.action = static_cast<std::uint16_t>(i);
        const TAktionRec& action = step.actions[i - 1];
        if (action.locked) continue;
        const int n = action.statementNr;
        if (n < 0 || n > statements.count || n > kMaxAnweisungIndex)
            ok = false;
        else if (n != 0)
            Statement(n, statements.items[n], &statementForms_[n], ok);
        if (!ok) step_gates::RunError(interpreter, kErrActionFailed, "Aktion nicht ausführbar!"_cp, s, i, 0);
    }
    runningMask_ = mask;
    run.exitRequest = 0;
    interpreter.place.action = 0;
    return ok;
}

// The actions of a step in one frame run, where each that runs is a
// statement of code that would run in its first frame program straight
// away (Interpreter::RunCodesAtOnce): between two actions the loop reads no
// variable, and actions that go well report and trace nothing here and
// leave the statement number, the routine and the place as the loop leaves
// them; a frame program neither calls nor requests an exit. False: nothing
// ran, the loop runs them.
bool ProzessCycle::ActionsAtOnce(int self, int s, const TSchrittRec& step, int count,
                                 const TAnweisungTable& statements, const TProzessRunRec& run, bool ok) {
    static_assert(kMaxAktionen <= TDecodedSequence::kMaxParts);
    if (!ok || run.exitRequest != 0 || interpreter.debugMode >= 2) return false;  // debug mode 2 traces each
    StepSequence& entry =
        stepSequences_[(self >= 1 && self <= kMaxProzesse ? self : 0) * (kMaxSchritte + 1) + s];
    // The actions' keys against the entry's, every action's at once: the
    // words' differences or'ed, the bytes beyond the keys masked off at
    // the end.
    std::uint64_t differ = 0;
    for (int i = 0; i < count; ++i) differ |= entry.actions[i] ^ ActionWord(step.actions[i]);
    const bool same = entry.step == &step && entry.statements == &statements && entry.actionCount == count &&
                      (differ & kActionKeyMask) == 0;
    if (!same) MakeStepSequence(entry, step, count, statements);
    if (!entry.sequence) return false;
    // The sequence's codes are those of the entry's parts, in their order:
    // each still a statement of code of the table.
    return interpreter.RunCodesAtOnce(*entry.sequence, entry.hints, [&](int k) {
        const int n = entry.parts[k];
        return n <= statements.count && statements.items[n].kind == kAnweisungCode;
    });
}

// The entry of a step's actions made anew: the statements of those that
// run and their sequence.
void ProzessCycle::MakeStepSequence(StepSequence& entry, const TSchrittRec& step, int count,
                                    const TAnweisungTable& statements) {
    entry = StepSequence{};
    entry.step = &step;
    entry.statements = &statements;
    entry.actionCount = count;
    bool numbered = true;  // every action's statement is one of the table's (else the loop reports)
    for (int i = 0; i < count; ++i) {
        const TAktionRec& action = step.actions[i];
        entry.actions[i] = ActionKey(action);
        if (action.locked) continue;
        const int n = action.statementNr;
        if (n < 0 || n > kMaxAnweisungIndex) numbered = false;
        if (n > 0) entry.parts[entry.partCount++] = static_cast<std::int16_t>(n);
    }
    if (!numbered || entry.partCount < 2) return;
    const TCodeRec* codes[TDecodedSequence::kMaxParts];
    for (int k = 0; k < entry.partCount; ++k) {
        codes[k] = &statements.items[entry.parts[k]].code;
        entry.hints[k] = &statementForms_[entry.parts[k]];
    }
    entry.sequence = &interpreter.Sequence(codes, entry.partCount);
}

void ProzessCycle::ExecAnweisung(int n, const anweisung& statement, bool& ok) {
    Statement(n, statement, n >= 0 && n <= kMaxAnweisungIndex ? &statementForms_[n] : nullptr, ok);
}

// Inline in the actions' loop; the hint is that of statement n where n is
// a number of the table.
[[gnu::always_inline]] inline void ProzessCycle::Statement(int n, const anweisung& statement, TDecodedHint* hint,
                                                           bool& ok) {
    Interpreter& in = interpreter;
    const std::uint16_t outerStatement = in.statementNumber;
    RoutineScope routine(in, rcStatement, n);
    in.statementNumber = static_cast<std::uint16_t>(n);
    if (statement.kind == kAnweisungCode) [[likely]] {
        if (in.debugMode > 2) in.TraceEntry(true, trStatement, n);
        if (in.debugMode >= 4) in.WriteRunTraceLine(RoutineText(statement.text));
        if (!(hint ? in.RunCode(statement.code, *hint) : in.RunCode(statement.code)).ok) ok = false;
        if (!ok || in.debugMode == 2) in.TraceEntry(ok, trStatement, n);
    } else if (statement.kind != kAnweisungEmpty) {
        step_gates::RunError(in, kErrStatementKind, "Anweisart falsch!" + LongToStrWidth(statement.kind, 3), 0, 0,
                             0);
        ok = false;
    }
    in.statementNumber = outerStatement;
}

}  // namespace valdoran
