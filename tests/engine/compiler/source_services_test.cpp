// The services on names, source texts and finished code that the editors
// use, and the compiler's view of a loaded project.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/compiler/code_buffer.h"
#include "engine/compiler/compile.h"
#include "engine/compiler/compiler_test_support.h"
#include "engine/compiler/element_name_check.h"
#include "engine/compiler/model_compile_project.h"
#include "engine/compiler/source_edit.h"
#include "foundation/text/cp1252.h"
#include "project/names/identifier_lookup.h"
#include "project/support/names_fixture.h"

namespace valdoran {
namespace {

// Only the source is folded to upper case, the pattern is taken as given, so the lower-case
// pattern "motor" finds nothing even in "x = motor;". Position 0 is reported both for a miss and
// for a hit at the very start; only found tells them apart. In the second case the search starts
// at 5, behind the first letter of the word at 4, and so finds the one at 12.
TEST(SourceSearch, FindsTheUpperCasePatternAnywhere) {
    struct Case {
        const char* pattern;
        const char* source;
        int from;
        bool found;
        int position;
    } cases[] = {
        {"MOTOR", "x = motor + 1;", 0, true, 4},
        {"MOTOR", "x = motor + Motor;", 5, true, 12},
        {"MOTOR", "x = moto", 0, false, 0},
        {"motor", "x = motor;", 0, false, 0},
        {"", "x;", 0, false, 0},
        {"X", "x", 0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        const TTextHit hit = FindTextInSource(c.pattern, c.source, c.from);
        EXPECT_EQ(hit.found, c.found);
        EXPECT_EQ(hit.position, c.position);
    }
}

// Letter case is ignored and the count tells how many words were exchanged. In the second case the
// four are both in "a=a*2", the one after "<" and the one in "a=1"; the letter inside "ba", "wenn"
// or "dann" does not count.
TEST(SourceReplace, ReplacesWholeWordsOnly) {
    struct Case {
        const char* oldName;
        const char* newName;
        std::string source;
        std::string result;
        int count;
    } cases[] = {
        {"A", "B", "A+AB", "B+AB", 1},
        {"a", "Neu", "a=a*2;\nwenn (ba<a) dann a=1;", "Neu=Neu*2;\nwenn (ba<Neu) dann Neu=1;", 4},
        {"Motor", "M", "Motor1 = xMotor + MOTOR;", "Motor1 = xMotor + M;", 1},
        {"x", "xx", "x=x;", "xx=xx;", 2},  // the new name holding the old is not replaced again
        {"q", "r", "x = 1;", "x = 1;", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        std::string text = c.source;
        EXPECT_EQ(ReplaceTextInSource(c.oldName, c.newName, text), c.count);
        EXPECT_EQ(text, c.result);
    }
}

// Answering No does not cancel the replacement: the word is still exchanged and counted, only the
// mode is off afterwards. The A inside "AB" stays, as it is not a whole word.
TEST(SourceReplace, ConfirmationModeAsksAndNoSwitchesItOff) {
    ResetMessageService();
    HeadlessBoxes().Clear();
    ReplaceConfirmationMode() = true;
    HeadlessBoxes().answers = {false};
    std::string text = "AB+A";
    EXPECT_EQ(ReplaceTextInSource("A", "C", text), 1);
    EXPECT_EQ(text, "AB+C");
    EXPECT_FALSE(ReplaceConfirmationMode());
    std::vector<std::string> shown;
    for (const TShownBox& b : HeadlessBoxes().shown) shown.push_back(b.text);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], "Strlen=  4  1");
    EXPECT_EQ(shown[1], "B Repl:  0  0 A AB+A");
    // The mode outlives the call, so it is set back here to keep later tests from being asked.
    ReplaceConfirmationMode() = false;
    ResetMessageService();
}

TEST(CodeServices, EqualityLooksAtCountsTokensOperandsAndConstantsOnly) {
    const FakeCompileProject project = MakeTestProject();
    TCompilerTables tables;
    TCompileContext ctx(project, tables);
    TCodeRec a, b;
    ASSERT_TRUE(CompileAnweisung(ctx, "x = y + 2;", a).ok);
    ASSERT_TRUE(CompileAnweisung(ctx, "X = Y+2;", b).ok);
    EXPECT_TRUE(CodeRecEqual(a, b));
    // The text gives six tokens, so entry 200 lies far behind the part in use.
    b.tokens[200] = 9;  // beyond the count: not compared
    EXPECT_TRUE(CodeRecEqual(a, b));
    // Each text differs from the first one in a single respect: the constant, an operand, an
    // operator token, and the number of tokens.
    const char* different[] = {"x = y + 3;", "x = a + 2;", "x = y - 2;", "x = y + 2; Piep;"};
    for (const char* text : different) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(CompileAnweisung(ctx, text, b).ok);
        EXPECT_FALSE(CodeRecEqual(a, b));
    }
}

// Plays the deletion of user variable 1. The variables a and b move from 3 and 4 to 2 and 3, the
// operand 1 itself stays, and Schalter keeps its 2 although that is higher, because it belongs to
// another class.
TEST(CodeServices, RenumberingLowersOnlyHigherNumbersOfTheClass) {
    const FakeCompileProject project = MakeTestProject();
    TCompilerTables tables;
    TCompileContext ctx(project, tables);
    TCodeRec code;
    ASSERT_TRUE(CompileAnweisung(ctx, "a = x + b + Schalter;", code).ok);
    RenumberOperandsAfterDelete(kX, ocUserVar, code);
    EXPECT_EQ(Tokens(code), (std::vector<Tok>{{ocUserVar, kA - 1},
                                              K(tkEqual),
                                              {ocUserVar, kX},
                                              K(tkPlus),
                                              {ocUserVar, kB - 1},
                                              K(tkPlus),
                                              {ocIOVar, kSchalter},
                                              K(tkSemicolon)}));
}

class ModelCompile : public testing_fixture::NamesTest {};

// Uses one element of each kind, so that a kind the project view fails to pass on shows up as an
// unknown name. The keyword language is switched for this test only; the guard puts it back.
TEST_F(ModelCompile, ResolvesEveryKindOfALoadedProject) {
    KeywordLanguageGuard guard;
    ASSERT_TRUE(SetKeywordLanguage(klEnglish));
    AddSysVar("Takt");
    AddVar("Zaehler");
    AddVar("Fest").istKonstante = 1;
    AddIOVar("Taster").ioType = 0;
    AddIOVar("Lampe").ioType = 1;
    AddTextVar("Zeile");
    TSysRoutineRec& holen = routines.Add(TSysRoutineTable::Procedures, "Holen");
    holen.paramCount = 1;
    holen.paramKinds[0] = pkVar;
    routines.Add(TSysRoutineTable::Procedures, "Ausgeben");
    routines.Add(TSysRoutineTable::Functions, "Jetzt");
    procfunctyp& proc = AddRoutine(*m->uprocs, "Schritt");
    proc.head.paramCount = 1;
    proc.head.paramKinds[0] = pkValue;
    proc.head.paramNames[0] = "Weite";
    AddRoutine(*m->ufuncs, "Quadrat");
    // The number of storage processes is kept apart from their table, whose entries are used from
    // index 1, so both have to be set.
    m->param.speicherprozZahl = 1;
    m->speicherprozesse[1].name = "Messdaten";

    const ModelCompileProject project(*m);
    TCompilerTables tables;
    TCompileContext ctx(project, tables);
    TCodeRec code;
    const TCompileResult r = CompileAnweisung(
        ctx,
        "Holen(Taster); Zaehler = Takt + Jetzt + Quadrat + Messdaten; Zeile = 'x'; Schritt(1);",
        code);
    ASSERT_TRUE(r.ok) << ctx.ErrorText();
    // Numbers start at 1 within each class. Text constants and numeric constants are counted
    // separately, hence 'x' and the argument of Schritt are both number 1 of their class.
    const std::vector<Tok> expected = {
        {ocSysProc, 1}, K(tkOpenParen),        {ocIOVar, 1},    K(tkCloseParen),
        K(tkSemicolon), {ocUserVar, 1},        K(tkEqual),      {ocSysVar, 1},
        K(tkPlus),      {ocSysFunc, 1},        K(tkPlus),       {ocUserFunc, 1},
        K(tkPlus),      {ocStorageProcess, 1}, K(tkSemicolon),  {ocTextVar, 1},
        K(tkEqual),     {ocTextConst, 1},      K(tkSemicolon),  {ocUserProc, 1},
        K(tkOpenParen), {ocNumConst, 1},       K(tkCloseParen), K(tkSemicolon)};
    EXPECT_EQ(Tokens(code), expected);

    // Lampe has ioType 1, an output, while Holen wants an input. Fest is refused as a target
    // because it is marked as a constant.
    EXPECT_FALSE(CompileAnweisung(ctx, "Holen(Lampe);", code).ok);
    EXPECT_EQ(ctx.ErrorText(), "Input-IO-Variable erwartet");
    EXPECT_FALSE(CompileAnweisung(ctx, "Fest = 1;", code).ok);

    // A body sees its parameters; the setting admits them to the IO procedures.
    EXPECT_FALSE(CompileProcFuncBody(ctx, false, 1, "Holen(Weite);", code).ok);
    // Set after the project view and the context were made: the view must read the setting from
    // the model when asked, not copy it at construction.
    m->param.procParamAlsIOArgumente = 1;
    EXPECT_TRUE(CompileProcFuncBody(ctx, false, 1, "Holen(Weite);", code).ok) << ctx.ErrorText();
    // Third token of "Holen(Weite);", after the procedure and the opening parenthesis.
    EXPECT_EQ(code.Token(3), ocParam);
    // Outside the body of Schritt the name Weite is unknown, so the setting does not help here.
    EXPECT_FALSE(CompileAnweisung(ctx, "Holen(Weite);", code).ok);
}

// The number says which element is being named, and that element's own present name is no clash:
// IO variable 1 may be called "taster", but variable 2 may not take the name of variable 1. Names
// have to be unique across kinds, with letter case ignored, so a new variable cannot be called
// "taster" either.
TEST_F(ModelCompile, ElementNamesMustBeValidAndUnique) {
    AddVar("Zaehler");
    AddIOVar("Taster");
    struct Case {
        int kind;
        int number;
        const char* name;
        bool accepted;
        const char* shown;  // UTF-8
    } cases[] = {
        {kIdentVar, 0, "Neu", true, ""},
        {kIdentVar, 0, "", false, " :Unzulässiger Name!"},
        {kIdentVar, 0, "1a", false, "1a :Unzulässiger Name!"},
        {kIdentVar, 0, "_a", false, "_a :Unzulässiger Name!"},
        {kIdentVar, 0, "a b", false, "a b :Unzulässiger Name!"},
        {kIdentVar, 0, "a;b", false, "a;b :Unzulässiger Name!"},
        {kIdentVar, 0, "taster", false, "taster :Name existiert bereits"},
        {kIdentIOVar, 1, "taster", true, ""},
        {kIdentVar, 1, "ZAEHLER", true, ""},
        {kIdentVar, 2, "ZAEHLER", false, "ZAEHLER :Name existiert bereits"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, since an accepted name must show no box at all and one left from
        // the case before would fail it.
        HeadlessBoxes().Clear();
        EXPECT_EQ(CheckElementName(*m, c.kind, c.number, c.name), c.accepted);
        if (c.accepted) {
            EXPECT_TRUE(HeadlessBoxes().shown.empty());
        } else {
            ASSERT_FALSE(HeadlessBoxes().shown.empty());
            // The expected texts are written in UTF-8 here, while the boxes carry Windows-1252, so
            // the umlaut has to be converted before comparing.
            EXPECT_EQ(HeadlessBoxes().shown.back().text, Cp1252(c.shown));
        }
    }
}

}  // namespace
}  // namespace valdoran
