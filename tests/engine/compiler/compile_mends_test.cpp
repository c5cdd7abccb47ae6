// Behaviour kept sound where a literal reading would lose input or accept
// nonsense: stray tokens in expressions, the last character of a text,
// structure checks of short texts, the German counting loop, and the error
// context of a text that ends too early.

#include <gtest/gtest.h>

#include "engine/compiler/compile.h"
#include "engine/compiler/compiler_test_support.h"

namespace valdoran {
namespace {

class CompileMends : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(SetKeywordLanguage(klGerman)); }
    TCompileResult Compile(const char* text) { return CompileAnweisung(ctx_, text, code_); }

    KeywordLanguageGuard guard_;
    FakeCompileProject project_ = MakeTestProject();
    TCompilerTables tables_;
    TCompileContext ctx_{project_, tables_};
    TCodeRec code_;
};

TEST_F(CompileMends, IntegerOperatorsCompileWhileOtherStrayTokensFail) {
    ASSERT_TRUE(Compile("x = 7 div_ 2;").ok);
    EXPECT_EQ(ctx_.ErrorText(), "3     6 + - * / erwartet! ");  // noted, not a failure
    EXPECT_TRUE(Compile("x = (a mod_ 2) * 3;").ok);
    for (const char* text : {"x = 7 2;", "x = a (b);", "x = a oder b;", "x = a _not b;",
                             "x = a schiebl 2;", "x = a = b;", "x = a wenn;"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Compile(text).ok);
    }
}

TEST_F(CompileMends, TheLastCharacterOfATextIsNeverDropped) {
    ASSERT_TRUE(Compile("x = 1;;").ok);
    EXPECT_EQ(Tokens(code_),
              (std::vector<Tok>{
                  {ocUserVar, kX}, K(tkEqual), {ocNumConst, 1}, K(tkSemicolon), K(tkSemicolon)}));
    EXPECT_FALSE(Compile("x = 1; y").ok);
    EXPECT_FALSE(Compile("x = 1; 5").ok);
}

TEST_F(CompileMends, ShortTextsGetTheStructureChecks) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"beginne Piep;", "Begin .. End !!!: beginne ohne ende"},
        {"ende;", "Begin .. End !!!: ende ohne beginne"},
        {"waehle(x, 1);", "Select endet hinter Codeende!"},
        {"machbis(x<1, 1);", "Whileschleife endet hinter Codeende!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_FALSE(Compile(c.text).ok);
        EXPECT_EQ(ctx_.ErrorText(), c.error);
    }
}

TEST_F(CompileMends, GermanBisIsTheBoundOfACountingLoopAndUntilElsewhere) {
    ASSERT_TRUE(Compile("wiederhole von i = 1 bis 3 mach x = i; bis (x > 1);").ok)
        << ctx_.ErrorText();
    std::vector<int> bis;
    for (const Tok& t : Tokens(code_))
        if (t.token == tkTo || t.token == tkUntil) bis.push_back(t.token);
    EXPECT_EQ(bis, (std::vector<int>{tkTo, tkUntil}));
}

TEST_F(CompileMends, CountsStatementsAndKeepsTheContextOfAnEarlyEnd) {
    const TCompileResult r = Compile("beginne x = 1; ende; y = 2;");
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.statementCount, 4);
    EXPECT_FALSE(Compile("x = 1; Piep").ok);
    EXPECT_EQ(ctx_.ErrorContext(), "x = 1; Piep");
    ASSERT_TRUE(Compile("x = 2;").ok);
    EXPECT_EQ(ctx_.ErrorText(), "");
    EXPECT_EQ(ctx_.ErrorContext(), "");
}

TEST_F(CompileMends, LineEndsAndTrailingBlanksOfAStatementTextAreBlanks) {
    ASSERT_TRUE(Compile("x = 1;\r\ny = 2;\r\n   ").ok) << ctx_.ErrorText();
    EXPECT_EQ(code_.tokenCount, 8);
    // A condition text is taken as it stands: a line end is a token of its own.
    EXPECT_FALSE(CompileBedingung(ctx_, "a >\r 5;", code_));
}

}  // namespace
}  // namespace valdoran
