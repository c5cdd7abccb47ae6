// Workloads on the constructs users write, each beside its Lua 5.4 twin in
// workload_bench.lua (written as straight code); run_workload_bench prints
// both and the ratio. The argument --benchmark_filter picks one:
//
//   intdiv    a counting loop on the operators mod_ and div_
//   intneg    the same on negative numbers, by a divisor that passes 0
//   reals     a loop of products and quotients whose results are not
//             exact in the 6-byte form (the hash takes them scaled and cut)
//   realswhile  the same as a while loop
//   consts    a computation on 60 constants: a code record holds 30, so
//             it runs as two statements one after the other
//   stepscan  the scan body of statement_bench as the actions of a process
//             step, once every cycle
//   procvars  the same on the process's own variables PVar1..PVar16
//
// After each cycle h = (h * 31 + hashed values) mod 1000000007; prints the
// CPU time per cycle and the hash. The sequences of steps (waits,
// comparisons, jumps) are cycle_bench, whose straight-code twin is
// cycle_straight.lua.

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "bench_project.h"

namespace valdoran::bench {
namespace {

// Runs `cycles` cycles: prepare(c), run(), then hashed() into the hash.
template <class Prepare, class Run, class Hashed>
void RunCycles(const char* name, long long cycles, Prepare prepare, Run run, Hashed hashed) {
    long long hash = 0;
    bool failed = false;
    const std::clock_t start = std::clock();
    for (long long c = 1; c <= cycles && !failed; ++c) {
        prepare(c);
        failed = !run();
        hash = NextHash(hash, hashed());
    }
    Report(name, cycles, start, hash, failed);
}

void BM_IntDiv(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        BenchProject p;
        const int c = p.Var("c"), k = p.Var("k"), q = p.Var("q"), r = p.Var("r");
        p.Var("i");
        TCodeRec code;
        p.Compile(
            "k = c mod_ 1000;\r\n"
            "for i = 1 to 100 do begin\r\n"
            "  k = (k * 7 + i) mod_ 10007;\r\n"
            "  q = q + k div_ 13;\r\n"
            "  if (q > 100000) then q = q - 100000;\r\n"
            "  r = (q + k) mod_ 97 + r div_ 3;\r\n"
            "end;\r\n",
            code);
        state.ResumeTiming();
        RunCycles(
            "intdiv", 20000, [&](long long n) { p.Set(c, static_cast<double>(n)); },
            [&] { return p.in.RunCode(code).ok; },
            [&] { return static_cast<long long>(p.Value(k) + p.Value(q) * 3 + p.Value(r)); });
    }
}
BENCHMARK(BM_IntDiv)->Iterations(1)->Unit(benchmark::kMillisecond);

// mod_ and div_ of negative numbers by a divisor that runs through -8..8,
// 0 among them (where the left operand stays), and by a negative constant.
void BM_IntNeg(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        BenchProject p;
        const int c = p.Var("c"), k = p.Var("k"), q = p.Var("q"), r = p.Var("r");
        p.Var("i");
        p.Var("d");
        TCodeRec code;
        p.Compile(
            "k = c mod_ 2000 - 1000;\r\n"
            "for i = 1 to 100 do begin\r\n"
            "  d = i mod_ 17 - 8;\r\n"
            "  k = (k * 3 - i) mod_ -9973;\r\n"
            "  q = q + k div_ d;\r\n"
            "  if (q > 100000) then q = q - 200000;\r\n"
            "  if (q < -100000) then q = q + 200000;\r\n"
            "  r = k mod_ d + r div_ -2;\r\n"
            "end;\r\n",
            code);
        state.ResumeTiming();
        RunCycles(
            "intneg", 20000, [&](long long n) { p.Set(c, static_cast<double>(n)); },
            [&] { return p.in.RunCode(code).ok; },
            [&] { return static_cast<long long>(p.Value(k) + p.Value(q) * 3 + p.Value(r)); });
    }
}
BENCHMARK(BM_IntNeg)->Iterations(1)->Unit(benchmark::kMillisecond);

// Products and quotients that are not exact 6-byte values, on c, s and u;
// the hash takes s and u scaled and cut.
void RealsWorkload(benchmark::State& state, const char* name, const char* text) {
    for (auto _ : state) {
        state.PauseTiming();
        BenchProject p;
        const int c = p.Var("c"), s = p.Var("s"), u = p.Var("u");
        p.Var("i");
        TCodeRec code;
        p.Compile(text, code);
        state.ResumeTiming();
        RunCycles(
            name, 20000, [&](long long n) { p.Set(c, static_cast<double>(n % 30000)); },
            [&] { return p.in.RunCode(code).ok; },
            [&] {
                return static_cast<long long>(std::floor(p.Value(s) * 16)) +
                       static_cast<long long>(std::floor(p.Value(u) * 16));
            });
    }
}

void BM_Reals(benchmark::State& state) {
    RealsWorkload(state, "reals",
                  "s = modulo(c, 1000) * 0.37;\r\n"
                  "for i = 1 to 100 do begin\r\n"
                  "  s = s * 0.93 + i * 0.37;\r\n"
                  "  u = s / 3.1 - i * 0.7;\r\n"
                  "end;\r\n");
}
BENCHMARK(BM_Reals)->Iterations(1)->Unit(benchmark::kMillisecond);

// The same as a while loop: each pass handles the pending messages (here
// none: no handler is installed) and asks whether the run cycle is due.
void BM_RealsWhile(benchmark::State& state) {
    RealsWorkload(state, "realswhile",
                  "s = modulo(c, 1000) * 0.37;\r\n"
                  "i = 1;\r\n"
                  "while (i <= 100) do begin\r\n"
                  "  s = s * 0.93 + i * 0.37;\r\n"
                  "  u = s / 3.1 - i * 0.7;\r\n"
                  "  i = i + 1;\r\n"
                  "end;\r\n");
}
BENCHMARK(BM_RealsWhile)->Iterations(1)->Unit(benchmark::kMillisecond);

// 20 statements on 3 constants each, split where a record's 30 constants
// end: y1..y10 in the first, y11..y20 in the second.
std::string ConstantsText(int first, int last) {
    std::string text;
    for (int k = first; k <= last; ++k) {
        const std::string prev = k == 1 ? "c" : "y" + std::to_string(k - 1);
        text += "y" + std::to_string(k) + " = modulo(" + prev + " * " + std::to_string(k + 2) + " + " +
                std::to_string(100 + k) + ", " + std::to_string(1000 + k) + ");\r\n";
    }
    return text;
}

void BM_Consts(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        BenchProject p;
        const int c = p.Var("c");
        for (int k = 1; k <= 20; ++k) p.Var("y" + std::to_string(k));
        TCodeRec first, second;
        p.Compile(ConstantsText(1, 10), first);
        p.Compile(ConstantsText(11, 20), second);
        state.ResumeTiming();
        RunCycles(
            // modulo takes 16-bit numbers: every value stays below 25000
            "consts", 200000, [&](long long n) { p.Set(c, static_cast<double>(n % 1000)); },
            [&] { return p.in.RunCode(first).ok && p.in.RunCode(second).ok; },
            [&] { return static_cast<long long>(p.Value(c + 10) + p.Value(c + 20)); });
    }
}
BENCHMARK(BM_Consts)->Iterations(1)->Unit(benchmark::kMillisecond);

// The scan body of statement_bench over the variables named prefix + 1..16
// and c.
std::string ScanBody(const std::string& x) {
    const auto v = [&x](int n) { return x + std::to_string(n); };
    return v(1) + " = modulo(c, 1000);\r\n" +                                                  //
           v(2) + " = " + v(2) + " + " + v(1) + " * 0.5;\r\n" +                                 //
           "if (" + v(2) + " > 1000) then " + v(2) + " = " + v(2) + " - 1000;\r\n" +            //
           v(3) + " = modulo(" + v(1) + " * 7 + 3, 256);\r\n" +                                 //
           "if (" + v(3) + " > 128) then " + v(4) + " = 1 else " + v(4) + " = 0;\r\n" +         //
           v(5) + " = modulo(" + v(5) + " + " + v(4) + ", 1000);\r\n" +                         //
           "if ((" + v(4) + " = 1) and (" + v(1) + " < 500)) then " + v(6) + " = " + v(6) +     //
           " + 0.25 else " + v(6) + " = " + v(6) + " - 0.25;\r\n" +                             //
           v(7) + " = modulo(" + v(5) + ", 100);\r\n" +                                         //
           v(8) + " = " + v(7) + " * " + v(7) + " - " + v(3) + ";\r\n" +                        //
           "if (" + v(8) + " < 0) then " + v(8) + " = -" + v(8) + ";\r\n" +                     //
           v(9) + " = modulo(" + v(8) + " + " + v(1) + ", 997);\r\n" +                          //
           v(10) + " = " + v(9) + " * 0.125 + " + v(6) + ";\r\n" +                              //
           "if (" + v(10) + " >= 100) then " + v(11) + " = 1 else " + v(11) + " = 0;\r\n" +     //
           v(12) + " = " + v(12) + " + " + v(11) + " + " + v(11) + " - 1;\r\n" +                //
           "if (" + v(12) + " > 1000) then " + v(12) + " = 0;\r\n" +                            //
           "if (" + v(12) + " < -1000) then " + v(12) + " = 0;\r\n" +                           //
           v(13) + " = modulo(" + v(13) + " + " + v(9) + ", 1000);\r\n" +                       //
           v(14) + " = " + v(13) + " + " + v(13) + " + " + v(7) + " - " + v(3) + ";\r\n" +      //
           v(15) + " = modulo(abs(" + v(14) + "), 256);\r\n" +                                  //
           v(16) + " = " + v(15) + " + " + v(11) + " + " + v(4) + " * 10;\r\n";
}

// Process 1 of two steps: step 1 runs the body, step 2 waits a cycle and
// jumps back (its condition never holds), so the body runs once a cycle.
void StepScan(benchmark::State& state, const char* name, const std::string& prefix, bool pvars) {
    for (auto _ : state) {
        state.PauseTiming();
        BenchProject p;
        const int c = p.Var("c");
        if (!pvars)
            for (int k = 1; k <= 16; ++k) p.Var(prefix + std::to_string(k));
        const int body = p.Statement(ScanBody(prefix));
        const int never = p.Condition("c < 0;");
        Prozess& pr = p.AddProzess(1, 2, {body});
        pr.Schritt(2).actionCount = 0;
        TLogikblockRec& back = pr.Logikblock(2);
        back.waitBeforeStep = 1;
        back.waitCycles = 1;
        BenchProject::Input(back, kCondJumpToStep, never);
        back.jumpStep = 1;
        p.StartProzesse();
        const auto value = [&](int n) { return pvars ? p.PVar(1, n) : p.Value(c + n); };
        state.ResumeTiming();
        RunCycles(
            name, 200000, [&](long long n) { p.Set(c, static_cast<double>(n % 30000)); },
            [&] { return p.RunProzess(1); },
            [&] { return static_cast<long long>(value(16)) + static_cast<long long>(value(10) * 8); });
    }
}

void BM_StepScan(benchmark::State& state) { StepScan(state, "stepscan", "x", false); }
BENCHMARK(BM_StepScan)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ProcVars(benchmark::State& state) { StepScan(state, "procvars", "PVar", true); }
BENCHMARK(BM_ProcVars)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace valdoran::bench
