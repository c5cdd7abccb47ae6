// Compiling a whole project of the largest size: 200 statements, 99
// conditions, 120 user procedures and 120 user functions, as the project
// check does (one compile session, the program-wide tables emptied first),
// against full element tables and the built-in routine tables.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/compiler/compile.h"
#include "engine/compiler/model_compile_project.h"
#include "engine/language/keywords.h"
#include "engine/tables/sys_routine_tables.h"
#include "engine/tables/sys_routine_view_of.h"
#include "project/model/model.h"

namespace valdoran {
namespace {

// Measures how long the compiler takes for a generated project whose texts refer to one another's
// names by number. The MaxProject constructor first fills the model with variables, channels and
// routine heads, then builds the source texts that use them. The benchmark selects the keyword
// language, installs the routine view and compiles the texts again in each iteration, adding up
// failures. Names are numbered from 1, and the indexes in the texts must stay within the numbers
// declared.
std::string N(const char* prefix, int n) {
    return prefix + std::to_string(n);
}

struct MaxProject {
    std::unique_ptr<ProjectModel> model = std::make_unique<ProjectModel>();
    SysRoutineTables routines;
    // Refers to routines, so it must be declared after it: members are constructed in declaration
    // order.
    SysRoutineViewOf view{routines};
    std::vector<std::string> statements, conditions, procBodies, funcBodies;

    MaxProject() {
        ProjectModel& m = *model;
        for (int i = 1; i <= 400; ++i) {
            SYSVAR s{};
            s.name = N("SysW", i);
            m.sysvars.Append(s);
            AVAR v{};
            v.name = N("Wert", i);
            m.variablen.Append(v);
            TTextVarRec t{};
            t.name = N("Text", i);
            m.textvars.Append(t);
        }
        for (int i = 1; i <= 200; ++i) {
            IOVAR io{};
            io.name = N("Kanal", i);
            // Alternates the two types: odd channels get 1, even ones 0.
            io.ioType = static_cast<std::int16_t>(i % 2);
            m.iovars.Append(io);
        }
        // Only the heads are filled here. They give the compiler the names and parameter lists it
        // needs for calls such as Formel5(...), whichever order the bodies are compiled in.
        for (int i = 1; i <= kProcFuncCapacity; ++i) {
            procfunctyp& p = *m.uprocs->Find(i);
            p.head.name = N("Ablauf", i);
            p.head.paramCount = 2;
            p.head.paramKinds[0] = pkValue;
            p.head.paramKinds[1] = pkVar;
            p.head.paramNames[0] = "Soll";
            p.head.paramNames[1] = "Ist";
            procfunctyp& f = *m.ufuncs->Find(i);
            f.head.name = N("Formel", i);
            f.head.isFunction = 1;
            f.head.paramCount = 1;
            f.head.paramKinds[0] = pkValue;
            f.head.paramNames[0] = "Arg";
        }
        m.uprocs->count = m.ufuncs->count = kProcFuncCapacity;
        // No generated text uses these names; they only fill the model.
        m.param.speicherprozZahl = 20;
        for (int i = 1; i <= 20; ++i)
            m.speicherprozesse[static_cast<std::size_t>(i)].name = N("Mess", i);

        for (int i = 1; i <= 200; ++i) {
            // Three separate ranges of Wert: i = 200 gives 200, 300 and 400, the last one
            // declared. The routine number i % 120 + 1 wraps within 1..120, so i = 119 calls
            // number 120 and i = 120 calls number 1.
            const int a = i, b = i + 100, c = i + 200;
            statements.push_back(
                "wenn (" + N("Wert", a) + " < " + N("Wert", b) + ") und (" + N("SysW", c) +
                " <> 0) dann beginne\r\n  " + N("Wert", c) + " = " + N("Wert", a) +
                " * 2.5 + sin(" + N("Wert", b) + ") - " + N("Formel", i % 120 + 1) + "(" +
                N("Kanal", i) + ");\r\n  " + N("Text", i) + " = 'Meldung " +
                std::to_string(i % 40) + "';\r\nende sonst " + N("Wert", b) + " = abs(" +
                N("Wert", a) + " - 1);\r\nvon " + N("Wert", 399) + " = 1 bis 10 mach " +
                N("Wert", 400) + " = " + N("Wert", 400) + " + " + N("Wert", 399) + ";\r\n" +
                N("Ablauf", i % 120 + 1) + "(" + N("Wert", a) + ", " + N("Wert", b) + ");\r\n");
        }
        for (int i = 1; i <= 99; ++i)
            conditions.push_back(N("Wert", i) + " + " + N("SysW", i) + " >= " + N("Kanal", i) +
                                 " * 2;");
        // Bodies use the parameter names set in the heads above, Soll and Ist for procedures and
        // Arg for functions, so renaming one there breaks these texts. A function gives its result
        // by assigning to its own name.
        for (int i = 1; i <= kProcFuncCapacity; ++i) {
            procBodies.push_back("wenn (Soll > " + N("Wert", i) +
                                 ") dann Ist = Soll * 2 sonst Ist = " + N("Formel", i) +
                                 "(Soll);\r\nsolangebis (Ist < 100) mach Ist = Ist + 1;\r\n" +
                                 N("Wert", i) + " = Ist;");
            funcBodies.push_back("wiederhole Arg = Arg / 2; bis (Arg < " + N("Wert", i) + ");\r\n" +
                                 N("Formel", i) + " = Arg * Arg + sqrt(abs(Arg)) - " +
                                 N("SysW", i) + ";");
        }
    }
};

void BM_CompileMaximalProject(benchmark::State& state) {
    // The generated texts use German keywords such as wenn and solangebis, so this has to be set
    // before they are compiled.
    SetKeywordLanguage(klGerman);
    MaxProject p;
    // The view belongs to the local p, so it is taken out again before p goes out of scope.
    InstallSysRoutineView(&p.view);
    const ModelCompileProject project(*p.model);
    TCodeRec code;
    int failures = 0;
    for (auto _ : state) {
        // The tables are shared program-wide and outlive an iteration; emptying them makes each
        // pass start from the same state instead of finding entries from the one before.
        CompilerTables().Clear();
        // One context serves all texts of a pass, so its construction is part of the measured
        // time.
        TCompileContext ctx(project);
        for (const std::string& s : p.statements) failures += !CompileAnweisung(ctx, s, code).ok;
        for (const std::string& s : p.conditions) failures += !CompileBedingung(ctx, s, code);
        for (int i = 1; i <= kProcFuncCapacity; ++i) {
            // Routine numbers start at 1 and the vectors at 0, hence i - 1. The flag selects
            // procedure (false) or function (true).
            failures += !CompileProcFuncBody(ctx, false, i, p.procBodies[i - 1], code).ok;
            failures += !CompileProcFuncBody(ctx, true, i, p.funcBodies[i - 1], code).ok;
        }
        benchmark::DoNotOptimize(code);
    }
    InstallSysRoutineView(nullptr);
    // Every text compiles: a failure would stop early and flatter the figure.
    state.counters["failures"] = failures;
    // Texts per iteration, 539 with a capacity of 120. The failures counter, in contrast, adds up
    // over all iterations.
    state.counters["texts"] = 200 + 99 + 2 * kProcFuncCapacity;
}
BENCHMARK(BM_CompileMaximalProject)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace valdoran
