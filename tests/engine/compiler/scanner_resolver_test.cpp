// The scanner's lexemes and the resolver's order of kinds.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/compiler/compile.h"
#include "engine/compiler/compiler_test_support.h"
#include "engine/compiler/name_resolution.h"
#include "engine/compiler/scanner.h"
#include "foundation/messages/messages.h"

namespace valdoran {
namespace {

// Cuts a text the way a caller of NextLexeme has to: the position goes back in unchanged, and
// found, not the lexeme, tells whether there was one more.
std::vector<std::string> Lexemes(std::string_view source) {
    std::vector<std::string> out;
    int position = 0;
    std::string lexeme;
    bool found = true;
    // The limit keeps a scanner that stops advancing from looping forever; the longest case below
    // has 13 lexemes.
    while (out.size() < 20) {
        NextLexeme(source, position, lexeme, found);
        if (!found) break;
        out.push_back(lexeme);
        if (lexeme.empty()) break;  // a number at the very end: the position stays
    }
    return out;
}

// The closing semicolon in nearly all cases matters: an identifier that touches the end is lost
// and a number there comes back empty, while an open string is still delivered. An exponent needs
// the capital E: "1.5E-3" stays one lexeme, "1.5e-3" falls into "1.5", "e", "-" and "3".
TEST(Scanner, CutsTextsIntoLexemes) {
    struct Case {
        std::string source;
        std::vector<std::string> lexemes;
    } cases[] = {
        {"abc;", {"abc", ";"}},
        {"x abc", {"x"}},  // an identifier running to the end is no lexeme
        {"x = 1", {"x", "=", ""}},
        {"x=12.5+3;", {"x", "=", "12.5", "+", "3", ";"}},
        {"1.5E-3;", {"1.5E-3", ";"}},
        {"1.5e-3;", {"1.5", "e", "-", "3", ";"}},
        {"2E5+1;", {"2E5", "+", "1", ";"}},
        {"a<=b<>c>=d=<e;", {"a", "<=", "b", "<>", "c", ">=", "d", "=", "<", "e", ";"}},
        {"a!b:c;", {"a", "!", "b", ":", "c", ";"}},
        {"'Hallo Welt' ;", {"'Hallo Welt'", ";"}},
        {"'offen", {"'offen"}},
        {"\"lib.v\"+1;", {"\"lib.v\"", "+", "1", ";"}},
        {"a\rb;", {"a", "\r", "b", ";"}},
        {"f(x,y)[2]{z};", {"f", "(", "x", ",", "y", ")", "[", "2", "]", "{", "z", "}", ";"}},
        {"   x ;", {"x", ";"}},
        {"$1F;", {"$1F", ";"}},
        {"", {}},
        {"a", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(Lexemes(c.source), c.lexemes);
    }
}

// Fills a project so that nearly every name is ambiguous, and the number in the result shows which
// of the candidates was taken. The numbers follow from the order of the calls in SetUp, so a name
// inserted in the middle shifts the expected values of several tests.
class Resolver : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(SetKeywordLanguage(klGerman));
        // One name in two kinds each: the earlier kind wins.
        const std::pair<TNameKind, TNameKind> pairs[] = {
            {TNameKind::SysVar, TNameKind::UserVar},
            {TNameKind::UserVar, TNameKind::IOVar},
            {TNameKind::IOVar, TNameKind::SysProcedure},
            {TNameKind::SysProcedure, TNameKind::SysFunction},
            {TNameKind::SysFunction, TNameKind::UserProcedure},
            {TNameKind::UserProcedure, TNameKind::UserFunction},
            {TNameKind::UserFunction, TNameKind::TextVar},
            {TNameKind::TextVar, TNameKind::StorageProcess},
        };
        // Each middle kind gets two names, first as the second of a pair, then as the first of the
        // next. N2 is therefore user variable 2, after N1, and also IO variable 1; the lookup must
        // give the user variable.
        int n = 1;
        for (auto [first, second] : pairs) {
            const std::string name = "N" + std::to_string(n++);
            AddName(first, name);
            AddName(second, name);
        }
        AddName(TNameKind::StorageProcess, "N9");
        // Takes user variable number 3, which is why Zaehler is number 4 and its lower-case twin
        // number 5.
        AddName(TNameKind::UserVar, "wenn");  // a keyword hides it
        AddName(TNameKind::UserVar, "Zaehler");
        AddName(TNameKind::UserVar, "zaehler");  // the first of a kind wins
        AddName(TNameKind::SysVar, "wert");      // a parameter hides it
        // Third user function, after N6 and N7; the parameter test below fetches it by that
        // number.
        project_.AddRoutine(TNameKind::UserFunction, "F", {pkValue, pkValue}, {"Wert", "Zahl"});
    }
    void TearDown() override { SetKeywordLanguage(saved_); }

    void AddName(TNameKind kind, const std::string& name) {
        if (kind == TNameKind::SysProcedure || kind == TNameKind::SysFunction ||
            kind == TNameKind::UserProcedure || kind == TNameKind::UserFunction)
            project_.AddRoutine(kind, name, {});
        else
            project_.Add(kind, name);
    }

    // Read while the fixture is constructed, before SetUp switches to German, so TearDown can put
    // the former language back.
    int saved_ = KeywordLanguage();
    FakeCompileProject project_;
    TCompilerTables tables_;
};

// Expected numbers tell the candidates apart: "ZAEHLER" must give 4, not 5, and "n3" gives IO
// variable 2, not system procedure 1. "zahl" exists only as a parameter of F, so outside its body
// it resolves to nothing.
TEST_F(Resolver, KindsAreSearchedInTheirOrderLetterCaseIgnored) {
    struct Case {
        const char* lexeme;
        int token;
        int number;
    } cases[] = {
        {"n1", ocSysVar, 1},         {"N2", ocUserVar, 2},
        {"n3", ocIOVar, 2},          {"N4", ocSysProc, 2},
        {"n5", ocSysFunc, 2},        {"N6", ocUserProc, 2},
        {"n7", ocUserFunc, 2},       {"N8", ocTextVar, 2},
        {"n9", ocStorageProcess, 2}, {"WENN", tkIf, tkIf},
        {"BiS", tkUntil, tkUntil},   {"ZAEHLER", ocUserVar, 4},
        {"wert", ocSysVar, 2},       {"zahl", 0, 0},
        {"+", tkPlus, tkPlus},       {"<>", tkNotEqual, tkNotEqual},
        {"mod_", tkMod, tkMod},      {"\r", tkLineEnd, tkLineEnd},
    };
    TCompileContext ctx(project_, tables_);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lexeme);
        TResolved r;
        // Token 0 marks a lexeme that must stay unresolved; the result then has to hold zeros as
        // well.
        EXPECT_EQ(ctx.ResolveLexeme(c.lexeme, r), c.token != 0);
        EXPECT_EQ(r.token, c.token);
        EXPECT_EQ(r.number, c.number);
    }
}

// The same lexeme changes its meaning with the context: "WERT" is parameter 1 while the body of F
// is set, and system variable 2 again once it is cleared. Parameter numbers count from 1 and
// letter case is ignored here too.
TEST_F(Resolver, ParametersComeRightAfterTheKeywordsInABody) {
    TCompileContext ctx(project_, tables_);
    const TSysRoutineRec* head = project_.Routine(TNameKind::UserFunction, 3);
    ASSERT_NE(head, nullptr);
    ctx.SetRoutineBody(*head, 3);
    TResolved r;
    ASSERT_TRUE(ctx.ResolveLexeme("WERT", r));
    EXPECT_EQ(r.token, ocParam);
    EXPECT_EQ(r.number, 1);
    ASSERT_TRUE(ctx.ResolveLexeme("zahl", r));
    EXPECT_EQ(r.number, 2);
    ctx.ClearRoutineBody();
    ASSERT_TRUE(ctx.ResolveLexeme("wert", r));
    EXPECT_EQ(r.token, ocSysVar);
}

TEST_F(Resolver, NumbersDecimalAndHexadecimalReadWhole) {
    struct Case {
        const char* lexeme;
        double value;
    } cases[] = {
        {"$1F", 31},    {"1.5E-3", 0.0015}, {"2E3", 2000}, {"12345678901234", 12345678901234},
        {"0.25", 0.25}, {"7", 7},
    };
    TCompileContext ctx(project_, tables_);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lexeme);
        TResolved r;
        ASSERT_TRUE(ctx.ResolveLexeme(c.lexeme, r));
        EXPECT_EQ(r.token, ocNumConst);
        // The tolerance is relative to the expected value, so that 0.0015 and 12345678901234 are
        // held to the same precision.
        EXPECT_NEAR(static_cast<double>(r.value.ToExtended()), c.value, c.value * 1e-9);
    }
    TResolved r;
    EXPECT_FALSE(ctx.ResolveLexeme("1.2.3", r));
    EXPECT_EQ(ctx.ErrorText(), "Unbekannter Bezeichner: *1.2.3*");
}

// Knows a single library and compares exactly, so "MESS" is found only if the caller has already
// turned the name into upper case. 0 stands for a library that is not there.
class FakeAddIns : public TAddInLibraries {
  public:
    int LibraryByName(std::string_view upperName) const override {
        return upperName == "MESS" ? 3 : 0;
    }
};

// The second round compiles the same text against the same tables and must add nothing, and the
// two spellings of Mess.Temp share entry 1. A variable whose library is unknown is still entered,
// with library 0.
TEST_F(Resolver, AddInVariablesAreEnteredOnceWithTheirLibrary) {
    FakeAddIns addIns;
    InstallAddInLibraries(&addIns);
    TCompileContext ctx(project_, tables_);
    TCodeRec code;
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(
            CompileAnweisung(ctx, "\"Mess.Temp\" = \"mess.temp\" + \"Andere.Lib.X\";", code).ok)
            << ctx.ErrorText();
    }
    // The installed object is a local of this test, so it has to be taken out before it goes out
    // of scope.
    InstallAddInLibraries(nullptr);
    ASSERT_EQ(tables_.AddInVarCount(), 2u);
    EXPECT_EQ(tables_.AddInVar(1)->name.view(), "MESS.TEMP");
    EXPECT_EQ(tables_.AddInVar(1)->library, 3);
    EXPECT_EQ(tables_.AddInVar(2)->name.view(), "ANDERE.LIB.X");
    EXPECT_EQ(tables_.AddInVar(2)->library, 0);
    EXPECT_EQ(Tokens(code), (std::vector<Tok>{{ocAddInVar, 1},
                                              K(tkEqual),
                                              {ocAddInVar, 1},
                                              K(tkPlus),
                                              {ocAddInVar, 2},
                                              K(tkSemicolon)}));
}

// The table is filled directly up to its limit of 80. A name already in it still resolves when it
// is full; only a new one is refused, with a message box besides the error text of the context.
TEST_F(Resolver, TheEighty_FirstAddInVariableIsRefusedWithAMessage) {
    ResetMessageService();
    HeadlessBoxes().Clear();
    for (int n = 1; n <= 80; ++n) tables_.AddAddInVar("L.V" + std::to_string(n), 0);
    TCompileContext ctx(project_, tables_);
    TResolved r;
    EXPECT_TRUE(ctx.ResolveLexeme("\"l.v80\"", r));
    EXPECT_EQ(r.number, 80);
    EXPECT_FALSE(ctx.ResolveLexeme("\"l.v81\"", r));
    EXPECT_EQ(ctx.ErrorText(), "Unbekannter Bezeichner: *\"l.v81\"*");
    ASSERT_FALSE(HeadlessBoxes().shown.empty());
    EXPECT_EQ(HeadlessBoxes().shown.back().text, "L.V81: zu viele DllVars:80");
    ResetMessageService();
}

// N4 names a system procedure and a system function, N9 a storage process, and none of these
// counts as a variable here. N8 is found as a text variable although a storage process has the
// same name. Add-in variables are looked up without the quotes that source texts put around them.
TEST_F(Resolver, OutsideTextsFindVariablesOnly) {
    tables_.AddAddInVar("MESS.TEMP", 3);
    struct Case {
        const char* name;
        bool found;
        int operandClass;
        int number;
    } cases[] = {
        {"n1", true, ocSysVar, 1},
        {"N2", true, ocUserVar, 2},
        {"n3", true, ocIOVar, 2},
        {"N8", true, ocTextVar, 2},
        {"mess.temp", true, ocAddInVar, 1},
        {"N4", false, 0, 0},
        {"N9", false, 0, 0},
        {"", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TVariableHit hit = FindVariableByName(project_, tables_, c.name);
        EXPECT_EQ(hit.found, c.found);
        EXPECT_EQ(hit.operandClass, c.operandClass);
        EXPECT_EQ(hit.number, c.number);
    }
}

// A context keeps a failed lookup too: "neu" stays unknown after it was added to the project,
// until InvalidateNames is called. Code that changes names while a context lives has to make that
// call.
TEST_F(Resolver, ANameChangedWithinASessionNeedsInvalidation) {
    TCompileContext ctx(project_, tables_);
    TResolved r;
    EXPECT_FALSE(ctx.ResolveLexeme("neu", r));
    project_.Add(TNameKind::UserVar, "neu");
    EXPECT_FALSE(ctx.ResolveLexeme("neu", r));
    ctx.InvalidateNames();
    EXPECT_TRUE(ctx.ResolveLexeme("neu", r));
    EXPECT_EQ(r.token, ocUserVar);
}

}  // namespace
}  // namespace valdoran
