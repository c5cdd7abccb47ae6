#pragma once
// Small projects built in code for tests of the process cycle and of what
// drives it: a model with user variables, compiled statements and
// conditions, processes of steps with actions and logic blocks, and a
// headless run that passes over the processes like the run clock does.
//
//   CycleProject p;
//   const int x = p.Var("x");
//   const int inc = p.Statement("x = x + 1;");
//   const int big = p.Condition("x >= 3");
//   p.Process(1, 2);
//   p.Step(1, 1).Do(inc);                      // kind 3: always goes on
//   p.Step(1, 2).JumpUnless(big, 1);           // back to step 1 until x >= 3
//   p.Start();
//   p.Pass();                                  // one project cycle
//
// Gate inputs are condition numbers (0 always true, 1 never true, 2.. the
// project's) or other gates of the block (GateIn); Not() inverts one.

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>

#include "engine/compiler/compile.h"
#include "engine/compiler/compiler_tables.h"
#include "engine/compiler/model_compile_project.h"
#include "engine/interpreter/interpreter.h"
#include "engine/language/keywords.h"
#include "engine/routines/register_routines.h"
#include "engine/run/process_cycle.h"
#include "engine/support/statement_test_support.h"
#include "engine/tables/sys_routine_view_of.h"
#include "engine/tables/sys_routines.h"
#include "project/model/model.h"
#include "project/records/process_defaults.h"
#include "project/run/process_run.h"

namespace valdoran::testing_cycle {

inline constexpr int kAlways = 0;         // the always-true condition
inline constexpr int kNever = 1;          // the never-true condition
inline constexpr int kCycleTimeMs = 100;  // the base cycle and every process's cycle

// One gate input.
struct In {
    In(int c) : source(c) {}  // NOLINT: a plain number is a condition
    In(int s, bool inv) : source(s), invert(inv) {}
    int source = 0;
    bool invert = false;
};
inline In Not(In in) {
    return In(in.source, !in.invert);
}
inline In GateIn(int g) {
    return In(kGateInputBase + g, false);
}

// The parts of one step of a process.
class StepBuilder {
  public:
    StepBuilder(Prozess& p, int s) : step_(p.Schritt(s)), block_(p.Logikblock(s)) {}

    // Appends an action calling statement n.
    StepBuilder& Do(int n, bool locked = false) {
        TAktionRec& a = step_.actions[step_.actionCount++];
        a.statementNr = static_cast<std::int16_t>(n);
        a.locked = locked ? 1 : 0;
        return *this;
    }
    // Kind 1: waits until the condition holds.
    StepBuilder& WaitFor(In c) { return Kind(kCondWait).Gate(0, kGateOder, {c}); }
    // Kind 2: jumps to step t while the condition does not hold.
    StepBuilder& JumpUnless(In c, int t) {
        block_.jumpStep = static_cast<std::uint8_t>(t);
        return Kind(kCondJumpToStep).Gate(0, kGateOder, {c});
    }
    // Kind 0: enters branch z while the condition does not hold.
    StepBuilder& BranchUnless(In c, int z) {
        block_.parallelBranch = static_cast<std::uint8_t>(z);
        return Kind(kCondParallelBranch).Gate(0, kGateOder, {c});
    }
    StepBuilder& Kind(std::uint8_t kind) {
        block_.condKind = kind;
        return *this;
    }
    // Gate g of kind kGateOder or kGateUnd over the inputs.
    StepBuilder& Gate(int g, std::uint8_t kind, std::initializer_list<In> inputs) {
        TLogikbausteinRec& gate = block_.gates[g];
        gate.kind = kind;
        gate.inputCount = 0;
        for (const In& in : inputs) {
            TLBEingangRec& e = gate.inputs[gate.inputCount++];
            e.source = static_cast<std::int16_t>(in.source);
            e.invert = in.invert ? 1 : 0;
        }
        block_.lastGate = static_cast<std::uint8_t>(std::max<int>(block_.lastGate, g));
        return *this;
    }
    // The condition counts only on a change from false to true.
    StepBuilder& Edge() {
        block_.evaluation = kEvalPositiveEdge;
        return *this;
    }
    // Waits w process cycles before the step runs (a wait time of w cycles
    // of the builder's 100 ms, as the run preparation computes it).
    StepBuilder& WaitCycles(int w) {
        block_.waitBeforeStep = 1;
        block_.waitTime = static_cast<std::int16_t>(w * kCycleTimeMs);
        block_.waitCycles = static_cast<std::int16_t>(w);
        return *this;
    }
    // The wait time in ms comes from a variable (operand class and number).
    StepBuilder& WaitLinked(int operandClass, int n) {
        block_.waitBeforeStep = 1;
        block_.waitLinkClass = static_cast<std::int16_t>(operandClass);
        block_.waitLinkNr = static_cast<std::int16_t>(n);
        return *this;
    }
    TLogikblockRec& Block() { return block_; }

  private:
    TSchrittRec& step_;
    TLogikblockRec& block_;
};

// A project and everything that runs it.
class CycleProject {
  public:
    CycleProject() {
        InstallSysRoutineView(&view);
        RegisterAllRoutines(routines.dispatcher, context);
        context.setDebugMode = [this](std::uint8_t mode) { in.debugMode = mode; };
        SetKeywordLanguage(klEnglish);
        m.sysvars.SetCount(200);
        m.param.maxSchritte = 30;
        m.param.basistaktMs = kCycleTimeMs;
        m.prozesse.SelectCurrent(1);
    }
    ~CycleProject() { InstallSysRoutineView(nullptr); }
    CycleProject(const CycleProject&) = delete;
    CycleProject& operator=(const CycleProject&) = delete;

    // A user variable; its number.
    int Var(const std::string& name, Extended start = 0) {
        return testing_support::AddVariable(m, name, start);
    }
    Extended Value(int n) const {
        return m.variablen[static_cast<std::size_t>(n)].wert.ToExtended();
    }
    Extended Value(const std::string& name) const {
        for (std::size_t n = 1; n <= m.variablen.Count(); ++n)
            if (m.variablen[n].name.str() == name) return m.variablen[n].wert.ToExtended();
        ADD_FAILURE() << "no variable " << name;
        return 0;
    }

    // A compiled code statement; its number.
    int Statement(const std::string& source) { return testing_support::AddStatement(m, source); }
    // A compiled code condition (a ";" is added when missing); its number
    // (2 and above).
    int Condition(std::string source) {
        if (source.empty() || source.back() != ';') source += ";";
        TBedingungTable& t = *m.bedingungen;
        const int n = ++t.count;
        bedingung& b = t.items[n];
        InitBedingungRec(b);
        b.name = "B" + std::to_string(n);
        b.text = source;
        const ModelCompileProject project(m);
        TCompileContext ctx(project, CompilerTables());
        if (!CompileBedingung(ctx, source, b.code))
            ADD_FAILURE() << source << ": " << ctx.ErrorText();
        return n;
    }

    // Process n of `steps` steps, all in the main branch, every condition of
    // kind 3 (always goes on), a cycle time of 100 ms. The project's process
    // count grows to n.
    Prozess& Process(int n, int steps) {
        Prozess& p = m.prozesse[n];
        p.nummer = static_cast<std::int16_t>(n);
        p.stepCount = static_cast<std::int16_t>(steps);
        p.cycleDivider = 1;
        p.cycleTime = kCycleTimeMs;
        p.effCycleTime = kCycleTimeMs;
        p.effCycleTimeMs = kCycleTimeMs;
        p.lastBranch = 0;
        p.branches[0] = TZweigRec{};
        p.branches[0].firstStep = 1;
        p.branches[0].lastStep = static_cast<std::uint8_t>(steps);
        for (int s = 1; s <= steps; ++s) p.Logikblock(s).condKind = kCondIgnored;
        m.param.prozessZahl = static_cast<std::uint8_t>(std::max<int>(m.param.prozessZahl, n));
        figures.RunningProzessCount = m.param.prozessZahl;
        return p;
    }
    StepBuilder Step(int n, int s) { return StepBuilder(m.prozesse[n], s); }
    // Branch z of process n: steps first..last, continuing after step cont.
    void Branch(int n, int z, int first, int last, int cont) {
        Prozess& p = m.prozesse[n];
        p.lastBranch = static_cast<std::uint8_t>(std::max<int>(p.lastBranch, z));
        TZweigRec& b = p.branches[z];
        b.firstStep = static_cast<std::uint8_t>(first);
        b.lastStep = static_cast<std::uint8_t>(last);
        b.continueStep = static_cast<std::uint8_t>(cont);
    }

    // --- a headless run (the run clock's own runs start process 1 only;
    // here every process starts, so that tests need no ProzessStart)

    // Every run state cleared, then every process of the project starts at
    // step 1.
    void Start() {
        m.ClearProzessRunStates();
        for (int p = 1; p <= m.param.prozessZahl; ++p)
            InitProzessRunState(1, m.prozesse[p], m.RunState(p));
        ended = aborted = false;
    }
    // One project cycle: every active process runs one process cycle, in
    // number order. A stop code aborts the run (the abort steps run);
    // process 1 having ended ends it. False once the run is over.
    bool Pass() {
        if (ended || aborted) return false;
        for (int p = 1; p <= m.param.prozessZahl; ++p) {
            TProzessRunRec& run = m.RunState(p);
            if (!run.active) continue;
            SelectProzess(m, p);
            cycle.RunProzessCycle(m.param.volleGatterauswertung, m.param.warteBedIgnorieren,
                                  m.prozesse[p], run);
            TakeRunSnapshot(run);
            if (run.stopCode != kStopNone) {
                stoppedProzess = p;
                stopError = m.runError;
                Abort();
                return false;
            }
        }
        ended = m.RunState(1).ended != 0;
        return !ended;
    }
    // Runs the abort step of every process that has one; a stopped process
    // keeps its stop code.
    void Abort() {
        aborted = true;
        for (int p = 1; p <= m.param.prozessZahl; ++p) {
            const Prozess& prozess = m.prozesse[p];
            if (prozess.abortStep < 1 || prozess.abortStep > prozess.UsedSteps()) continue;
            const std::uint8_t stopCode = m.RunState(p).stopCode;
            SelectProzess(m, p);
            bool ok = true;
            cycle.RunStepActions(prozess.abortStep, prozess, m.RunState(p), ok);
            m.RunState(p).stopCode = stopCode;
        }
    }
    // Sends every process that has an end step there.
    void RequestEnd() {
        for (int p = 1; p <= m.param.prozessZahl; ++p)
            if (m.prozesse[p].endStep > 0)
                m.RunState(p).schritt = static_cast<std::uint16_t>(m.prozesse[p].endStep);
    }

    // The state of process p as one letter: s stopped, e ended, i inactive,
    // w waiting, r running on.
    char State(int p) const {
        const TProzessRunRec& run = m.RunState(p);
        if (run.stopCode != kStopNone) return 's';
        if (run.ended) return 'e';
        if (!run.active) return 'i';
        return run.waiting ? 'w' : 'r';
    }

    ProjectModel m;
    SysRoutines routines;
    SysRoutineViewOf view{routines.tables};
    Interpreter in{m, routines};
    ProzessCycle cycle{in};
    RoutineRunFigures figures;
    TProjektFileNameTable fileNames;
    RoutineContext context = MakeRoutineContext(m, figures, fileNames);

    bool ended = false;
    bool aborted = false;
    int stoppedProzess = 0;
    TRunErrorFields stopError{};
};

// Process 1 of a model: step 1 runs the statement `once`, step 2 runs
// `repeated` once a cycle (it waits a cycle before it runs), step 3 goes
// back to step 2.
inline void MakeOnceThenRepeatProcess(ProjectModel& m, const std::string& once,
                                      const std::string& repeated) {
    Prozess& p = m.prozesse[1];
    p.cycleTime = m.param.basistaktMs;
    p.stepCount = 3;
    p.branches[0].lastStep = 3;
    for (int s = 1; s <= 3; ++s) {
        NewLogikblock(p.Logikblock(s));
        p.Schritt(s).actionCount = 0;
    }
    StepBuilder(p, 1).Do(testing_support::AddStatement(m, once)).Kind(kCondIgnored);
    StepBuilder(p, 2).Do(testing_support::AddStatement(m, repeated)).Kind(kCondIgnored).WaitCycles(1);
    StepBuilder(p, 3).JumpUnless(kNever, 2);
}

}  // namespace valdoran::testing_cycle
