// Statement texts run cycle after cycle through the interpreter, headless,
// beside their Lua 5.4 twins in statement_bench.lua (run_statement_bench
// prints both and the ratio):
//
//   scan   a scan body of 20 statements (integers, reals, booleans, if,
//          comparisons, modulo) over an image of 16 variables, the input
//          set from the cycle number before each run
//   loop   a tight counting loop of integer and real arithmetic, 200 passes
//          a run
//
// Every value stays exact in both number formats (binary fractions, small
// magnitudes), so both sides reach the same per-cycle hash: after each
// cycle h = (h * 31 + hashed values) mod 1000000007. Prints the CPU time per
// cycle and the hash. With PLAIN set in the environment the interpreter
// evaluates token by token (its plain evaluation), for comparison.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include "engine/compiler/compile.h"
#include "engine/compiler/compiler_tables.h"
#include "engine/compiler/model_compile_project.h"
#include "engine/interpreter/interpreter.h"
#include "engine/language/keywords.h"
#include "engine/tables/sys_routine_view_of.h"
#include "engine/tables/sys_routines.h"
#include "foundation/numbers/real6_double.h"
#include "project/model/model.h"

namespace valdoran {
namespace {

const char* const kScanBody =
    "x1 = modulo(c, 1000);\r\n"
    "x2 = x2 + x1 * 0.5;\r\n"
    "if (x2 > 1000) then x2 = x2 - 1000;\r\n"
    "x3 = modulo(x1 * 7 + 3, 256);\r\n"
    "if (x3 > 128) then x4 = 1 else x4 = 0;\r\n"
    "x5 = modulo(x5 + x4, 1000);\r\n"
    "if ((x4 = 1) and (x1 < 500)) then x6 = x6 + 0.25 else x6 = x6 - 0.25;\r\n"
    "x7 = modulo(x5, 100);\r\n"
    "x8 = x7 * x7 - x3;\r\n"
    "if (x8 < 0) then x8 = -x8;\r\n"
    "x9 = modulo(x8 + x1, 997);\r\n"
    "x10 = x9 * 0.125 + x6;\r\n"
    "if (x10 >= 100) then x11 = 1 else x11 = 0;\r\n"
    "x12 = x12 + x11 + x11 - 1;\r\n"
    "if (x12 > 1000) then x12 = 0;\r\n"
    "if (x12 < -1000) then x12 = 0;\r\n"
    "x13 = modulo(x13 + x9, 1000);\r\n"
    "x14 = x13 + x13 + x7 - x3;\r\n"
    "x15 = modulo(abs(x14), 256);\r\n"
    "x16 = x15 + x11 + x4 * 10;\r\n";

const char* const kLoopBody =
    "for i = 1 to 200 do begin\r\n"
    "  k = modulo(k * 3 + i, 10007);\r\n"
    "  s = s + i * 0.5 - k * 0.25;\r\n"
    "  if (s > 100000) then s = s - 100000;\r\n"
    "  if (s < -100000) then s = s + 100000;\r\n"
    "  n = n + 1;\r\n"
    "end;\r\n";

struct StatementProject {
    std::unique_ptr<ProjectModel> model = std::make_unique<ProjectModel>();
    SysRoutines routines;
    SysRoutineViewOf view{routines.tables};
    Interpreter in{*model, routines};
    TCodeRec code{};

    explicit StatementProject(const std::vector<std::string>& names, const char* source) {
        InstallSysRoutineView(&view);
        SetKeywordLanguage(klEnglish);
        model->param.maxWhileDurchlaeufe = 0;
        in.plainEvaluation = std::getenv("PLAIN") != nullptr;
        for (const std::string& name : names) {
            AVAR v{};
            v.name = name;
            model->variablen.Append(v);
        }
        code.Clear();
        const ModelCompileProject project(*model);
        TCompileContext ctx(project, CompilerTables());
        if (!CompileAnweisung(ctx, source, code).ok)
            std::fprintf(stderr, "does not compile: %s\n", ctx.ErrorText().c_str());
    }
    ~StatementProject() { InstallSysRoutineView(nullptr); }

    // The values set and hashed are whole numbers and binary fractions: the
    // doubles hold them exactly.
    double Value(int n) const {
        return real6_double::ToDouble(model->variablen[static_cast<std::size_t>(n)].wert);
    }
    void Set(int n, double v) { model->variablen[static_cast<std::size_t>(n)].wert = real6_double::FromExactDouble(v); }
};

constexpr long long kModulus = 1000000007;

void Report(const char* name, long long cycles, std::clock_t start, long long hash, bool failed) {
    const double ns = 1e9 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    std::printf("%s ns_per_cycle=%.1f hash=%lld%s\n", name, ns / static_cast<double>(cycles), hash,
                failed ? " FAILED" : "");
}

// Runs the project's code cycle after cycle, `prepare(c)` before each run;
// `hashed()` is what a cycle adds to the hash.
template <class Prepare, class Hashed>
void RunCycles(const char* name, StatementProject& p, long long cycles, Prepare prepare,
               Hashed hashed) {
    long long hash = 0;
    bool failed = false;
    const std::clock_t start = std::clock();
    for (long long c = 1; c <= cycles && !failed; ++c) {
        prepare(c);
        failed = !p.in.RunCode(p.code).ok;
        hash = ((hash * 31 + hashed()) % kModulus + kModulus) % kModulus;
    }
    Report(name, cycles, start, hash, failed);
}

void BM_Scan(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::string> names = {"c"};
        for (int k = 1; k <= 16; ++k) names.push_back("x" + std::to_string(k));
        StatementProject p(names, kScanBody);
        state.ResumeTiming();
        RunCycles(
            "scan", p, 200000,
            // modulo takes 16-bit numbers: the input stays below 30000
            [&](long long c) { p.Set(1, static_cast<double>(c % 30000)); },
            // x16 and x10 * 8 (variables 17 and 11), both whole numbers.
            [&] { return static_cast<long long>(p.Value(17)) + static_cast<long long>(p.Value(11) * 8); });
    }
}
BENCHMARK(BM_Scan)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Loop(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        StatementProject p({"i", "k", "s", "n"}, kLoopBody);
        state.ResumeTiming();
        RunCycles(
            "loop", p, 5000, [](long long) {},
            [&] {
                return static_cast<long long>(p.Value(2)) + static_cast<long long>(p.Value(3) * 4) +
                       static_cast<long long>(p.Value(4));
            });
    }
}
BENCHMARK(BM_Loop)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace valdoran
