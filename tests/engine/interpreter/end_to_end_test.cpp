// Statement texts compiled and run: the compiler's token code as the
// interpreter reads it.

#include <gtest/gtest.h>

#include "engine/compiler/compile.h"
#include "engine/compiler/compiler_tables.h"
#include "engine/compiler/model_compile_project.h"
#include "engine/language/keywords.h"
#include "engine/interpreter/interp_fixture.h"

namespace valdoran::testing_interp {
namespace {

// Compiles statement texts to token code, runs that code on the fixture's model and compares the
// resulting variables and text. The parameterized test first fills in the bodies of one procedure
// and one function, so that a statement can call them. Names must be in the model before a
// compile, because every compile resolves them through a project built on that model. The keyword
// language is shared state outside the fixture, set per case and put back to English on teardown.
struct SourceCase {
    int language;  // keyword language
    const char* source;
    Extended x;  // expected after the run; x, y, z start at 1, 2, 0
    Extended y;
    Extended z;
};

class EndToEndTest : public InterpreterTest, public ::testing::WithParamInterface<SourceCase> {
  protected:
    // Slots count from 1, so the name at index 0 is only a filler. The procedure's second
    // parameter is pkVar, which lets an assignment to b reach the caller's variable.
    EndToEndTest() {
        const char* names[] = {"", "x", "y", "z", "n", "u", "w"};
        for (int k = 1; k <= 6; ++k) m.variablen[static_cast<std::size_t>(k)].name = names[k];
        m.textvars[1].name = "meldung";
        DefineRoutine(false, 1, "", {pkValue, pkVar});
        m.uprocs->Find(1)->head.name = "addiere";
        m.uprocs->Find(1)->head.paramNames[0] = "a";
        m.uprocs->Find(1)->head.paramNames[1] = "b";
        DefineRoutine(true, 1, "", {pkValue});
        m.ufuncs->Find(1)->head.name = "doppelt";
        m.ufuncs->Find(1)->head.paramNames[0] = "a";
        // text constants come from the program's compiler tables
        in.hooks.textConstant = nullptr;
    }
    ~EndToEndTest() override { SetKeywordLanguage(klEnglish); }

    // Compiles a statement text, or a routine body, into code.
    bool Compile(const std::string& source, TCodeRec& out, int routine = 0,
                 bool isFunction = false) {
        // Routine 0 selects a free-standing statement; any other value is the number of the
        // procedure or function whose body is compiled. A failed compile is recorded with its
        // error text and returned as false, so callers wrap the call in ASSERT_TRUE to stop before
        // running unusable code.
        const ModelCompileProject project(m);
        TCompileContext ctx(project, tables);
        const TCompileResult r = routine
                                     ? CompileProcFuncBody(ctx, isFunction, routine, source, out)
                                     : CompileAnweisung(ctx, source, out);
        if (!r.ok) ADD_FAILURE() << source << ": " << ctx.ErrorText();
        return r.ok;
    }

    TCompilerTables& tables = CompilerTables();
};

TEST_P(EndToEndTest, CompiledStatementGivesItsValues) {
    const SourceCase& c = GetParam();
    SetKeywordLanguage(c.language);
    // Neither body contains a keyword, so the same texts serve both languages.
    ASSERT_TRUE(Compile("b = a + 10;", m.uprocs->Find(1)->code, 1));
    ASSERT_TRUE(Compile("doppelt = a * 2;", m.ufuncs->Find(1)->code, 1, true));
    SetV(1, 1);
    SetV(2, 2);
    TCodeRec statement;
    ASSERT_TRUE(Compile(c.source, statement));
    const TCodeRun r = in.RunCode(statement);
    ASSERT_TRUE(r.ok) << c.source << (Lines().empty() ? "" : "\n" + Lines().back());
    EXPECT_EQ(V(1), c.x) << c.source;
    EXPECT_EQ(V(2), c.y) << c.source;
    EXPECT_EQ(V(3), c.z) << c.source;
}

// Several results pin down control flow. A for loop tests after its body: 5 to 1 still runs once,
// giving y = 3 and z = 6. Division by zero yields 0 and the run continues. With x = 1, select(x,
// 2) executes the first of the next two statements and skips the second, so y = 7 and z = 1 still
// follows. addiere(5, y) writes 15 into y, which doppelt turns into 30.
INSTANTIATE_TEST_SUITE_P(
    Sources, EndToEndTest,
    ::testing::Values(
        SourceCase{klEnglish, "x = 2 + 3 * 4;", 14, 2, 0},
        SourceCase{klEnglish, "x = 7 / 0; y = 10 - 4 - 3;", 0, 3, 0},
        SourceCase{klEnglish, "if (x = 1) then y = 5 else y = 6;", 1, 5, 0},
        SourceCase{klEnglish, "if (x = 2) then y = 5 else y = 6; z = 1;", 1, 6, 1},
        SourceCase{klEnglish, "if (x = 1) and (y = 2) then begin z = 1; y = 3; end else z = 2;", 1,
                   3, 1},
        SourceCase{klEnglish, "while (x < 5) do x = x + 1;", 5, 2, 0},
        SourceCase{klEnglish, "while (x < 5) do begin x = x + 1; z = z + 1; end;", 5, 2, 4},
        SourceCase{klEnglish, "repeat x = x + 1; until (x >= 3);", 3, 2, 0},
        SourceCase{klEnglish, "for z = 1 to 4 do y = y + z;", 1, 12, 5},
        SourceCase{klEnglish, "for z = 5 to 1 do y = y + 1;", 1, 3, 6},
        SourceCase{klEnglish, "case x 1 y = 10; 2 y = 20; end;", 1, 10, 0},
        SourceCase{klEnglish, "pvar[150] = 3; avar[3] = pvar[150] + 1;", 1, 2, 4},
        SourceCase{klEnglish, "addiere(5, y); z = doppelt(y);", 1, 15, 30},
        SourceCase{klEnglish, "select(x, 2); y = 7; y = 8; z = 1;", 1, 7, 1},
        SourceCase{klEnglish, "ifelse((x = 1), 1, 1); y = 7; y = 8; z = 1;", 1, 7, 1},
        SourceCase{klEnglish, "x = sqrt(16) + abs(-2) + gdiv(7, 2);", 9, 2, 0},
        SourceCase{klEnglish, "begin x = 3; end;", 3, 2, 0},
        SourceCase{klGerman, "wenn (x = 1) dann y = 5 sonst y = 6;", 1, 5, 0},
        SourceCase{klGerman, "von z = 1 bis 3 mach y = y + 1;", 1, 5, 4},
        SourceCase{klGerman, "wiederhole x = x + 1; bis (x >= 3);", 3, 2, 0},
        SourceCase{klGerman, "solangebis (x < 4) mach beginne x = x + 1; ende;", 4, 2, 0}));

// The second assignment also shows that references from the first do not linger: the count falls
// from 1 to 0.
TEST_F(EndToEndTest, TextAssignmentResolvesVariableReferences) {
    TCodeRec statement;
    ASSERT_TRUE(Compile("meldung = 'Wert #x Ende';", statement));
    ASSERT_TRUE(in.RunCode(statement).ok);
    EXPECT_EQ(m.textvars[1].refCount, 1);
    EXPECT_EQ(m.textvars[1].refs[0].number, 1);  // user variable x
    // a reference that does not resolve keeps the plain text
    ASSERT_TRUE(Compile("meldung = 'Wert #gibtsnicht';", statement));
    ASSERT_TRUE(in.RunCode(statement).ok);
    EXPECT_EQ(m.textvars[1].refCount, 0);
    EXPECT_EQ(m.textvars[1].text.str(), "Wert #gibtsnicht");
}

TEST_F(EndToEndTest, TextAssignmentAndConditionCode) {
    TCodeRec statement;
    ASSERT_TRUE(Compile("meldung = 'Hallo Welt';", statement));
    ASSERT_TRUE(in.RunCode(statement).ok);
    EXPECT_EQ(m.textvars[1].text.str(), "Hallo Welt");
    const ModelCompileProject project(m);
    TCompileContext ctx(project, tables);
    TCodeRec condition;
    ASSERT_TRUE(CompileBedingung(ctx, "x + 1 > y;", condition)) << ctx.ErrorText();
    // The variables are set after compiling, so the condition must read them at evaluation: 2 + 1
    // > 2 holds. Starting value at false means only the evaluation can make the check pass.
    SetV(1, 2);
    SetV(2, 2);
    bool value = false;
    ASSERT_TRUE(in.EvalConditionCode(condition, value));
    EXPECT_TRUE(value);
}

}  // namespace
}  // namespace valdoran::testing_interp
