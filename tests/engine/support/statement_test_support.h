#pragma once
// Statement texts compiled against a model (and entered in its tables) and
// run by its interpreter, for tests that follow a statement from its text to
// the values it leaves.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/compiler/compile.h"
#include "engine/compiler/compiler_tables.h"
#include "engine/compiler/model_compile_project.h"
#include "engine/interpreter/interpreter.h"
#include "project/model/model.h"
#include "project/code/routine_records.h"

namespace valdoran::testing_support {

// Compiles a statement into `code`; a statement that does not compile is a
// test failure (with the compiler's message) and gives false.
inline bool CompileStatement(const ProjectModel& m, const std::string& source, TCodeRec& code) {
    const ModelCompileProject project(m);
    TCompileContext ctx(project, CompilerTables());
    if (CompileAnweisung(ctx, source, code).ok) return true;
    ADD_FAILURE() << source << ": " << ctx.ErrorText();
    return false;
}

// Appends user variable `name` with its value; its number.
inline int AddVariable(ProjectModel& m, const std::string& name, Extended value = 0) {
    const std::size_t n = m.variablen.Count() + 1;
    m.variablen.SetCount(n);
    m.variablen[n].name = name;
    m.variablen[n].wert = value;
    return static_cast<int>(n);
}

// Appends a code statement of that text, compiled, to the statement table;
// its number.
inline int AddStatement(ProjectModel& m, const std::string& source) {
    TAnweisungTable& t = *m.anweisungen;
    const int n = ++t.count;
    anweisung& a = t.items[n];
    InitAnweisungRec(a);
    SetRoutineText(a.text, source);
    CompileStatement(m, source, a.code);
    return n;
}

// Compiles and runs a statement: whether the run succeeded, nothing when it
// did not compile.
inline std::optional<bool> CompileAndRun(Interpreter& in, const ProjectModel& m,
                                         const std::string& source) {
    TCodeRec code;
    if (!CompileStatement(m, source, code)) return std::nullopt;
    return in.RunCode(code).ok;
}

}  // namespace valdoran::testing_support
