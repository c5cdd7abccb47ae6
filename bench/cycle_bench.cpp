// The process cycle of a full project, headless: 15 processes, each a chain
// of 10 steps with waits, comparisons and jumps and 2 actions a step, run
// for 100000 base cycles over the processes (every process due in every
// cycle). Prints the CPU time per base cycle and a checksum of the values;
// cycle_bench.lua runs the same logic in Lua for comparison
// (run_cycle_bench prints the ratio).
//
// Process p (1..15), variables a_p and b_p, t the base cycle modulo 4
// (modulo works on 16-bit numbers, so every value stays small):
//   every step    actions  a_p = modulo(a_p + p + 3, 1000);
//                          b_p = modulo(b_p + 1, 10000);
//   step 3        waits 1 + p mod 3 cycles first
//   step 5        jumps to step 7 unless a_p > 500
//   step 7        waits until modulo(t + a_p, 4) = 0
//   step 9        jumps to step 2 unless modulo(b_p, 5) <> 0
//   step 10       waits 1 cycle first, then jumps to step 1

#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <memory>
#include <string>

#include "engine/compiler/compile.h"
#include "engine/compiler/compiler_tables.h"
#include "engine/compiler/model_compile_project.h"
#include "engine/interpreter/interpreter.h"
#include "engine/language/keywords.h"
#include "engine/run/process_cycle.h"
#include "engine/tables/sys_routine_view_of.h"
#include "engine/tables/sys_routines.h"
#include "project/model/model.h"
#include "project/run/process_run.h"

namespace valdoran {
namespace {

constexpr int kProzesse = 15;
constexpr int kSteps = 10;
constexpr int kBaseCycles = 100000;

struct CycleProject {
    std::unique_ptr<ProjectModel> model = std::make_unique<ProjectModel>();
    SysRoutines routines;
    SysRoutineViewOf view{routines.tables};
    Interpreter in{*model, routines};
    ProzessCycle cycle{in};

    CycleProject() {
        InstallSysRoutineView(&view);
        SetKeywordLanguage(klEnglish);
        ProjectModel& m = *model;
        m.param.maxSchritte = 30;
        m.param.prozessZahl = kProzesse;
        Var("t");
        for (int p = 1; p <= kProzesse; ++p) {
            Var("a" + std::to_string(p));
            Var("b" + std::to_string(p));
        }
        for (int p = 1; p <= kProzesse; ++p) BuildProzess(p);
    }
    ~CycleProject() { InstallSysRoutineView(nullptr); }

    void Var(const std::string& name) {
        AVAR v{};
        v.name = name;
        model->variablen.Append(v);
    }

    int Statement(const std::string& source) {
        TAnweisungTable& t = *model->anweisungen;
        const int n = ++t.count;
        InitAnweisungRec(t.items[n]);
        const ModelCompileProject project(*model);
        TCompileContext ctx(project, CompilerTables());
        if (!CompileAnweisung(ctx, source, t.items[n].code).ok)
            std::fprintf(stderr, "%s: %s\n", source.c_str(), ctx.ErrorText().c_str());
        return n;
    }

    int Condition(const std::string& source) {
        TBedingungTable& t = *model->bedingungen;
        const int n = ++t.count;
        InitBedingungRec(t.items[n]);
        const ModelCompileProject project(*model);
        TCompileContext ctx(project, CompilerTables());
        if (!CompileBedingung(ctx, source, t.items[n].code))
            std::fprintf(stderr, "%s: %s\n", source.c_str(), ctx.ErrorText().c_str());
        return n;
    }

    static void Input(TLogikblockRec& b, std::uint8_t kind, int condition) {
        b.condKind = kind;
        b.gates[0].kind = kGateOder;
        b.gates[0].inputCount = 1;
        b.gates[0].inputs[0].source = static_cast<std::int16_t>(condition);
    }

    void BuildProzess(int p) {
        const std::string a = "a" + std::to_string(p), b = "b" + std::to_string(p);
        const int x = Statement(a + " = modulo(" + a + " + " + std::to_string(p) + " + 3, 1000);");
        const int y = Statement(b + " = modulo(" + b + " + 1, 10000);");
        const int big = Condition(a + " > 500;");
        const int turn = Condition("modulo(t + " + a + ", 4) = 0;");
        const int odd = Condition("modulo(" + b + ", 5) <> 0;");

        Prozess& pr = model->prozesse[p];
        pr.nummer = static_cast<std::int16_t>(p);
        pr.stepCount = kSteps;
        pr.cycleDivider = 1;
        pr.effCycleTime = 10;
        pr.branches[0].firstStep = 1;
        pr.branches[0].lastStep = kSteps;
        for (int s = 1; s <= kSteps; ++s) {
            TSchrittRec& step = pr.Schritt(s);
            step.actionCount = 2;
            step.actions[0].statementNr = static_cast<std::int16_t>(x);
            step.actions[1].statementNr = static_cast<std::int16_t>(y);
            pr.Logikblock(s).condKind = kCondIgnored;
        }
        TLogikblockRec& wait3 = pr.Logikblock(3);
        wait3.waitBeforeStep = 1;
        wait3.waitCycles = static_cast<std::int16_t>(1 + p % 3);
        Input(pr.Logikblock(5), kCondJumpToStep, big);
        pr.Logikblock(5).jumpStep = 7;
        Input(pr.Logikblock(7), kCondWait, turn);
        Input(pr.Logikblock(9), kCondJumpToStep, odd);
        pr.Logikblock(9).jumpStep = 2;
        TLogikblockRec& back = pr.Logikblock(10);
        back.waitBeforeStep = 1;
        back.waitCycles = 1;
        Input(back, kCondJumpToStep, 1);  // never true
        back.jumpStep = 1;
    }

    // 1 when a process stopped.
    int Run(int cycles) {
        ProjectModel& m = *model;
        for (int p = 1; p <= kProzesse; ++p) InitProzessRunState(1, m.prozesse[p], m.RunState(p));
        for (int c = 1; c <= cycles; ++c) {
            m.variablen[1].wert = c % 4;
            for (int p = 1; p <= kProzesse; ++p) {
                TProzessRunRec& run = m.RunState(p);
                SelectProzess(m, p);
                cycle.RunProzessCycle(0, 0, m.prozesse[p], run);
                if (run.stopCode != kStopNone) {
                    std::fprintf(stderr, "process %d stopped in cycle %d: %s\n", p, c,
                                 m.runError.text.str().c_str());
                    return 1;
                }
            }
        }
        return 0;
    }

    long long Checksum() const {
        long long sum = 0;
        for (int p = 1; p <= kProzesse; ++p) {
            sum += static_cast<long long>(model->variablen[2 * p].wert.ToExtended());
            sum += static_cast<long long>(model->variablen[2 * p + 1].wert.ToExtended());
            sum += model->RunState(p).schritt;
        }
        return sum;
    }
};

void BM_ProzessCycles(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        CycleProject project;
        state.ResumeTiming();
        const std::clock_t start = std::clock();
        const int failed = project.Run(kBaseCycles);
        const double ns = 1e9 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
        const double perCycle = ns / kBaseCycles;
        state.counters["ns_per_base_cycle"] = perCycle;
        std::printf("cycle_bench ns_per_base_cycle=%.1f checksum=%lld%s\n", perCycle,
                    project.Checksum(), failed ? " FAILED" : "");
    }
}
BENCHMARK(BM_ProzessCycles)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace valdoran
