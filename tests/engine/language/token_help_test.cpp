/*
 * Checks what the editor can tell about a token: its help text, the title and parameters shown in
 * the help list, and the number and kinds of its arguments. Help texts and titles are put together
 * from German wording and the keywords of the current language, so these tests choose a language
 * before they ask. Tokens without help or signature, and numbers that are no token, give empty
 * strings. The argument tests at the end do not depend on the language and therefore run without
 * the fixture.
 */
#include "engine/language/token_help.h"

#include <gtest/gtest.h>

#include "engine/language/keywords.h"
#include "engine/language/tokens.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/text_hooks.h"

namespace valdoran {
namespace {

// The keyword language is process-wide and the tests change it, so English is set again after each
// of them.
class TokenHelp : public testing::Test {
  protected:
    void TearDown() override { ASSERT_TRUE(SetKeywordLanguage(klEnglish)); }
};

TEST_F(TokenHelp, TextsUseTheCurrentKeywords) {
    struct Case {
        int language;
        int token;
        const char* text;
    };
    // The sentence around the keyword stays German in either language. Tokens of one construct
    // share a text: tkIf and tkThen both describe the whole conditional, tkFor and tkTo the whole
    // loop. The comparison is exact, down to two blanks after "oder:" and one after "and:". The
    // rows at the end, with operators, tkCase, tkLineEnd and the bare numbers 0 and 63, expect no
    // text.
    const Case cases[] = {
        {klGerman, tkOr, "oder:  Dient zur Oder-Verknüpfung von Bedingungen."},
        {klEnglish, tkAnd, "and: Dient zur Und-Verknüpfung von Bedingungen."},
        {klEnglish, tkXor, "xor:  Dient zur Exclusiv-Oder-Verknüpfung von Bedingungen."},
        {klGerman, tkLn, "Liefert den natürlichen Logarithmus des Arguments"},
        {klGerman, tkRound, "Liefert das ganzahlig gerundete des Arguments"},
        {klGerman, tkArcusTan,
         "Liefert den arcustangens von y/x, wobei das Ergebnis im Bereich von 0 bis 360 ° liegt"},
        {klGerman, tkModulo,
         "Liefert den Wert x modulo y, wobei x und y vor Ausführung der Operation ganzzahlig "
         "gerundet werden"},
        {klGerman, tkWennSonst,
         "Wenn die Bedingung a erfüllt ist, so werden die Anweisungen des If-Teils der Länge b "
         "ausgeführt. Andernfalls werden die Anweisungen des Else-Teils der Länge c "
         "ausgeführt."},
        {klGerman, tkThen,
         "Syntax: wenn <Bedingung> dann <Codeblock1> [ sonst <Codeblock2> ]. Wenn die Bedingung "
         "erfüllt ist, so werden die Anweisungen von Codeblock1 ausgeführt. Wenn sonst "
         "angebenen ist, werden andernfalls die Anweisungen von Codeblock2 ausgeführt."},
        {klEnglish, tkIf,
         "Syntax: if <Bedingung> then <Codeblock1> [ else <Codeblock2> ]. Wenn die Bedingung "
         "erfüllt ist, so werden die Anweisungen von Codeblock1 ausgeführt. Wenn else "
         "angebenen ist, werden andernfalls die Anweisungen von Codeblock2 ausgeführt."},
        {klGerman, tkDo,
         "Syntax: solangebis <Bedingung> mach <Codeblock>  Solange die Bedingung erfüllt ist, "
         "werden die Anweisungen von Codeblock ausgeführt."},
        {klEnglish, tkUntil,
         "Syntax: repeat <Codezeilen> until <Bedingung>; Die Anweisungen von Codeblock werden "
         "ausgeführt bis die Bedingung nicht erfüllt ist."},
        {klEnglish, tkFor,
         "Syntax: for <Variable> =<Ausdruck1> to <Ausdruck2> do <Codeblock> . <Variable> muss "
         "nicht ganzzahlig sein. Der Wert von <Ausdruck2> wird nur einmal berechnet."},
        {klGerman, tkTo,
         "Syntax: von <Variable> =<Ausdruck1> bis <Ausdruck2> mach <Codeblock> . <Variable> muss "
         "nicht ganzzahlig sein. Der Wert von <Ausdruck2> wird nur einmal berechnet."},
        {klGerman, tkEnd,
         "Syntax: beginne <Codezeilen> ende; Erzeugt einen Codeblock, der behandelt wird wie "
         "eine einzelne Codezeile."},
        {klEnglish, tkPVar,
         "Syntax: <Variable>=pvar [<Ausdruck>]; oder:pvar [<Ausdruck>]=<Ausdruck>; Kann anstelle "
         "des Namens der Prozessvariablen verwendet werden."},
        {klEnglish, tkAVar,
         "Syntax: <Variable>=avar [<Ausdruck>]; oder:avar [<Ausdruck>]=<Ausdruck>; Kann anstelle "
         "des Namens der Variablen verwendet werden."},
        {klEnglish, tkIOVar,
         "Syntax: <Variable>=iovar [<num. Ausdruck>]; oder:iovar [<Ausdruck>]=<Ausdruck>; Kann "
         "anstelle des Namens der IO-Variablen verwendet werden."},
        {klGerman, tkPlus, ""},
        {klGerman, tkNotEqualBang, ""},
        {klGerman, tkCase, ""},
        {klGerman, tkLineEnd, ""},
        {klGerman, 0, ""},
        {klGerman, 63, ""},
    };
    for (const Case& c : cases) {
        // Set anew for each row, because the rows mix languages and the text is built from the
        // table that is current at the time of the call.
        ASSERT_TRUE(SetKeywordLanguage(c.language));
        // The engine's texts are in Windows-1252, where an umlaut or the degree sign is one byte,
        // so the expected literal is converted before comparing. The token is printed to tell
        // which row failed.
        EXPECT_EQ(GetTokenHelpText(c.token), Cp1252(c.text)) << c.token;
    }
}

TEST_F(TokenHelp, TextsPassThroughTheTranslationHook) {
    ASSERT_TRUE(SetKeywordLanguage(klEnglish));
    // The brackets make the hook's work visible. They enclose the complete help text, so it is
    // translated as one piece.
    TranslateHook = [](std::string_view text) { return "[" + std::string(text) + "]"; };
    EXPECT_EQ(GetTokenHelpText(tkSqr), "[Liefert das Quadrat von x]");
    EXPECT_EQ(GetTokenHelpText(tkPlus), "");  // no help, nothing to translate
    // The hook is global; left in place it would put brackets around the texts of later tests.
    TranslateHook = nullptr;
}

TEST_F(TokenHelp, SignaturesOfTheHelpList) {
    ASSERT_TRUE(SetKeywordLanguage(klGerman));
    struct Case {
        int token;
        const char* title;
        const char* params;
    };
    // The title is a kind followed by the current keyword. List statements and functions carry a
    // parameter list; syntax elements carry a single blank, which is not the same as the empty
    // string of a token without signature. tkThen, tkDo and tkUntil have a help text but no
    // signature of their own.
    const Case cases[] = {
        {tkWaehle, "Prozedur waehle", "(a,b)"},
        {tkMachBis, "Prozedur machbis", "(a,b)"},
        {tkWennSonst, "Prozedur wennsonst", "(a,b,c)"},
        {tkAbs, "Funktion abs", "(x)"},
        {tkInt, "Funktion int", "(x)"},
        {tkArcusTan, "Funktion arcustan", "(x,y)"},
        {tkGDiv, "Funktion gdiv", "(x,y)"},
        {tkModulo, "Funktion modulo", "(x,y)"},
        {tkSqrt, "Funktion sqrt", "(x)"},
        {tkIf, "Syntaxelement wenn", " "},
        {tkElse, "Syntaxelement sonst", " "},
        {tkWhile, "Syntaxelement solangebis", " "},
        {tkRepeat, "Syntaxelement wiederhole", " "},
        {tkFor, "Syntaxelement von", " "},
        {tkTo, "Syntaxelement bis", " "},
        {tkPVar, "Syntaxelement pvar", " "},
        {tkIOVar, "Syntaxelement iovar", " "},
        {tkThen, "", ""},
        {tkDo, "", ""},
        {tkUntil, "", ""},
        {tkBegin, "", ""},
        {tkPlus, "", ""},
        {0, "", ""},
        {75, "", ""},
    };
    for (const Case& c : cases) {
        const TTokenSignature s = GetTokenSignature(c.token);
        EXPECT_EQ(s.title, c.title) << c.token;
        EXPECT_EQ(s.params, c.params) << c.token;
    }
    // The function lookup covers functions alone: tkWaehle, which has a signature as a procedure
    // above, gives an empty title here.
    EXPECT_EQ(GetFunctionSignature(tkWaehle).title, "");
}

TEST(TokenArguments, FunctionArgumentCounts) {
    // Relies on the function tokens being numbered without a gap from tkAbs to tkModulo. A token
    // added inside that range is expected to take one argument unless it is named in the condition
    // below.
    for (int t = tkAbs; t <= tkModulo; ++t) {
        const bool two = t == tkArcusTan || t == tkGDiv || t == tkModulo;
        EXPECT_EQ(GetFunctionArgCount(t), two ? 2 : 1) << t;
    }
}

TEST(TokenArguments, ListStatementParameters) {
    struct Case {
        int token;
        int count;
        // The first `count` entries are compared; what follows them in a row is filler. For
        // tkWaehle that is the third entry, for tkIf all three.
        TSysParamKind kinds[3];
    };
    const Case cases[] = {
        {tkWaehle, 2, {pkVar, pkConstant, pkValue}},
        {tkMachBis, 2, {pkCondition, pkConstant, pkValue}},
        {tkWennSonst, 3, {pkCondition, pkConstant, pkConstant}},
        {tkIf, 0, {pkValue, pkValue, pkValue}},
    };
    for (const Case& c : cases) {
        const TListStatementParams p = GetListStatementParams(c.token);
        // Ends the test on a wrong count, since the kinds that follow would then be compared
        // against the wrong number of entries.
        ASSERT_EQ(p.count, c.count) << c.token;
        for (int k = 0; k < c.count; ++k) EXPECT_EQ(p.kinds[k], c.kinds[k]) << c.token;
    }
    // The kinds are those the compiler reads from routine descriptors.
    EXPECT_EQ(pkCondition, 5);
    EXPECT_EQ(pkConstant, 1);
    EXPECT_EQ(pkVar, 2);
}

}  // namespace
}  // namespace valdoran
