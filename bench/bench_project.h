#pragma once
// A headless project for the interpreter workloads: user variables,
// statement and condition texts compiled into the model's tables or into a
// code record of their own, and processes whose steps run them. Also the
// per-cycle hash and the report line both sides of a workload print.

#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "engine/compiler/compile.h"
#include "engine/compiler/compiler_tables.h"
#include "engine/compiler/model_compile_project.h"
#include "engine/interpreter/interpreter.h"
#include "engine/language/keywords.h"
#include "engine/run/process_cycle.h"
#include "engine/tables/sys_routine_view_of.h"
#include "engine/tables/sys_routines.h"
#include "foundation/numbers/real6_double.h"
#include "project/model/model.h"
#include "project/run/process_run.h"
#include "project/run/system_variables.h"

namespace valdoran::bench {

constexpr long long kModulus = 1000000007;

// After each cycle h = (h * 31 + what the cycle hashed) mod kModulus.
inline long long NextHash(long long h, long long value) {
    return ((h * 31 + value) % kModulus + kModulus) % kModulus;
}

inline void Report(const char* name, long long cycles, std::clock_t start, long long hash, bool failed) {
    const double ns = 1e9 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    std::printf("%s ns_per_cycle=%.1f hash=%lld%s\n", name, ns / static_cast<double>(cycles), hash,
                failed ? " FAILED" : "");
}

struct BenchProject {
    std::unique_ptr<ProjectModel> model = std::make_unique<ProjectModel>();
    SysRoutines routines;
    SysRoutineViewOf view{routines.tables};
    Interpreter in{*model, routines};
    ProzessCycle cycle{in};

    BenchProject() {
        InstallSysRoutineView(&view);
        SetKeywordLanguage(klEnglish);
        InitSysVarTable(model->sysvars);
        model->param.maxWhileDurchlaeufe = 0;
        model->param.maxSchritte = 30;
    }
    ~BenchProject() { InstallSysRoutineView(nullptr); }
    BenchProject(const BenchProject&) = delete;
    BenchProject& operator=(const BenchProject&) = delete;

    // User variable n (from 1) by name, in the order added.
    int Var(const std::string& name) {
        AVAR v{};
        v.name = name;
        model->variablen.Append(v);
        return static_cast<int>(model->variablen.Used().size());
    }

    // Compiles into a record of the caller's; false (said on stderr) where
    // the text does not compile.
    bool Compile(const std::string& source, TCodeRec& code) {
        code.Clear();
        const ModelCompileProject project(*model);
        TCompileContext ctx(project, CompilerTables());
        if (CompileAnweisung(ctx, source, code).ok) return true;
        std::fprintf(stderr, "does not compile: %s: %s\n", source.c_str(), ctx.ErrorText().c_str());
        return false;
    }

    // A statement of the model's table: its number.
    int Statement(const std::string& source) {
        TAnweisungTable& t = *model->anweisungen;
        const int n = ++t.count;
        InitAnweisungRec(t.items[n]);
        Compile(source, t.items[n].code);
        return n;
    }

    int Condition(const std::string& source) {
        TBedingungTable& t = *model->bedingungen;
        const int n = ++t.count;
        InitBedingungRec(t.items[n]);
        const ModelCompileProject project(*model);
        TCompileContext ctx(project, CompilerTables());
        if (!CompileBedingung(ctx, source, t.items[n].code))
            std::fprintf(stderr, "does not compile: %s: %s\n", source.c_str(), ctx.ErrorText().c_str());
        return n;
    }

    // Process p (1..15) of `steps` steps, each running `actions` and going
    // on to the next; the caller sets waits, conditions and jumps.
    Prozess& AddProzess(int p, int steps, const std::vector<int>& actions) {
        model->param.prozessZahl = static_cast<std::int16_t>(std::max<int>(model->param.prozessZahl, p));
        Prozess& pr = model->prozesse[p];
        pr.nummer = static_cast<std::int16_t>(p);
        pr.stepCount = static_cast<std::int16_t>(steps);
        pr.cycleDivider = 1;
        pr.effCycleTime = 10;
        pr.branches[0].firstStep = 1;
        pr.branches[0].lastStep = static_cast<std::int16_t>(steps);
        for (int s = 1; s <= steps; ++s) {
            TSchrittRec& step = pr.Schritt(s);
            step.actionCount = static_cast<std::uint8_t>(actions.size());
            for (std::size_t k = 0; k < actions.size(); ++k)
                step.actions[k].statementNr = static_cast<std::int16_t>(actions[k]);
            pr.Logikblock(s).condKind = kCondIgnored;
        }
        return pr;
    }

    // A step's logic on one condition.
    static void Input(TLogikblockRec& b, std::uint8_t kind, int condition) {
        b.condKind = kind;
        b.gates[0].kind = kGateOder;
        b.gates[0].inputCount = 1;
        b.gates[0].inputs[0].source = static_cast<std::int16_t>(condition);
    }

    void StartProzesse() {
        for (int p = 1; p <= model->param.prozessZahl; ++p)
            InitProzessRunState(1, model->prozesse[p], model->RunState(p));
    }

    // One cycle of process p; false (said on stderr) where it stopped.
    bool RunProzess(int p) {
        ProjectModel& m = *model;
        TProzessRunRec& run = m.RunState(p);
        SelectProzess(m, p);
        cycle.RunProzessCycle(0, 0, m.prozesse[p], run);
        if (run.stopCode == kStopNone) return true;
        std::fprintf(stderr, "process %d stopped: %s\n", p, m.runError.text.str().c_str());
        return false;
    }

    // The values set and hashed are whole numbers and binary fractions, or
    // compared only after a coarse scaling: the doubles hold them.
    double Value(int n) const { return real6_double::ToDouble(model->variablen[static_cast<std::size_t>(n)].wert); }
    void Set(int n, double v) { model->variablen[static_cast<std::size_t>(n)].wert = real6_double::FromExactDouble(v); }
    double PVar(int p, int n) const { return real6_double::ToDouble(model->RunState(p).PVar(n)); }
};

}  // namespace valdoran::bench
