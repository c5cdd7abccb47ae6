// Texts that must not compile: the message each gives and where scanning
// stopped.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/compiler/compile.h"
#include "engine/compiler/compiler_test_support.h"
#include "foundation/text/cp1252.h"
#include "foundation/messages/messages.h"

namespace valdoran {
namespace {

// Feeds the compiler texts that must fail and pins down what it reports. A table pairs each source
// with its message and stop position, and one loop runs every row through the entry point it
// names, with fresh tables and context. Further tests cover the limit on text constants, the
// message boxes of case and the tokens left in the record after a failure. The value below marks
// rows whose source was scanned to its end; the loop replaces it with the source's length.
constexpr int kAtEnd = -1;  // the position behind the last character

// Rows are aggregate-initialized in this order, so a row that needs another language must spell
// out its entry as well.
struct Failing {
    std::string source;
    std::string error;  // UTF-8
    // Counts the characters scanned so far: z = 1; stops at 1, right behind the z.
    int position;
    CompileEntry entry = Statement;
    int language = klGerman;
};

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// The capacity rows stop at the first item that no longer fits. A record holds 350 tokens and x =
// y; takes four: 87 copies use 348, the next x and = fill it, and y fails at 87 * 7 + 5 = 614.
// Equal constants are not shared, so thirty 1s fill the table and the next stops at 4 + 60 + 1 =
// 65. In the wenn row the 0 of the condition takes an entry too, so the 30th copy already
// overflows, at 26 + 29 * 12 + 10 = 384.
const std::vector<Failing>& FailingCases() {
    // Some numbers in the messages are token codes: 70 is a numeric constant and 72 a user
    // variable, as in x = 7 2; and x = a y;. Parz is the routine's parameter count, 4 for Setze
    // and 0 for Piep. A long identifier is cut to 40 characters in the message, yet all 50 are
    // scanned, hence 4 + 50 = 54. List statements have their lengths and lines checked after the
    // whole text is read, so those rows use kAtEnd.
    static const std::vector<Failing> cases = {
        // limits of the code record
        {Repeat("x = y; ", 88), "Codesegmentgrenze erreicht", 614},
        {"x = " + Repeat("1+", 30) + "1;", "Maximal  30  Konstanten zulässig! ", 65},
        {Repeat("x = 1; ", 31), "Maximal  30  Konstanten zulässig! ", 215},
        {"wenn (x > 0) dann beginne " + Repeat("x = x * 10; ", 31) + "ende;",
         "Maximal  30  Konstanten zulässig! ", 384},
        // unknown names and lexemes
        {"z = 1;", "Unbekannter Bezeichner: *z*", 1},
        {"x = 1", "Unbekannter Bezeichner: **", 4},
        {"x = " + std::string(50, 'q') + ";",
         "Unbekannter Bezeichner: *" + std::string(40, 'q') + "*", 54},
        // the text ends too early
        {"Piep", "makefindtoken    0  111 Codeende erreicht: ", 4},
        {"x = y", "makefindtoken  108  107 Codeende erreicht: ", 5},
        {"x = (a)", "testmakefindtoken2108107 Codeende erreicht: ", 7},
        // statements
        {"wiederhole x = 1;", "until erwartet", kAtEnd},
        {"repeat x = 1; x = 2;", "until erwartet", kAtEnd, Statement, klEnglish},
        {"wiederhole x = ; bis (x>1);", "until erwartet", 16},
        // a fault of the structure is marked at its keyword and says what is wrong
        {"wenn (a<b) dann x = 1; sonst x = 2;",
         "If .. Else !!!: sonst ohne offenes wenn (ein ; vor sonst beendet das wenn)", 28},
        {"if (a<b) then x = 1; else x = 2;",
         "If .. Else !!!: else ohne offenes if (ein ; vor else beendet das if)", 25, Statement,
         klEnglish},
        {"wenn a < b dann x = 1;",
         " ( erwartet: jeder Vergleich einer Bedingung steht in Klammern, z.B. (a < b), "
         "gefunden: a",
         6},
        {"wenn (a<b) x = 1;", "boolausdruckfehler:", 12},
        {"beginne x = 1;", "Begin .. End !!!: beginne ohne ende", 7},
        {"x = 1; ende;", "Begin .. End !!!: ende ohne beginne", 11},
        {"KonstV = 1;", "Der Variable können keine Werte zugewiesen werden!", 6},
        {"SysKonst = 1;", "Der Variable können keine Werte zugewiesen werden!", 8},
        {"x 1;", " = erwartet !", 3},
        {"Meldung = 'a' 'b';", " ; erwartet", 17},
        {"Meldung = x;", "Textkonstante erwartet", 11},
        {"pvar 2 = 1;", " [ erwartet", 6},
        {"x = y[1];", "3    58 + - * / erwartet! ", 6},
        {"x = pvar(1);", " [ erwartet", 9},
        {"x = sin[1];", " [ hier nicht zulässig", 8},
        {"Jetzt;", "Prozedur erwartet", 5},
        {"Piep x;", " ; erwartet", 6},
        {"von 5 = 1 bis 2 mach x = 1;", "Variable erwartet:70", 5},
        {"von i 1 bis 2 mach x = 1;", "= erwartet", 7},
        {"von i = 1 mach x = 1;", "to erwartet", 14},
        {"von i = 1 bis 10 x = 1;", "do erwartet", 18},
        {"case 5 1 x = 1; ende;", "Variable erwartet:70", 6},
        {"{ offen", " } erwartet", kAtEnd},
        // expressions
        {"x = -(a);", "( Bezeichner nicht klassifizierbar: ", 6},
        {"x = 'abc';", "Textkonstante hier nicht zulässig", 9},
        {"x = 7 2;", "3    70 + - * / erwartet! ", 7},
        {"x = a y;", "3    72 + - * / erwartet! ", 7},
        {"x = a sin(b);", "3    27 + - * / erwartet! ", 9},
        {"x = a und b;", "3     9 + - * / erwartet! ", 9},
        {"x = sin a;", "\"(\" erwartet!", 9},
        // arguments
        {"Setze(1, x, y, b);", "Konstante erwartet", 10},
        {"Setze(x, 5, 3, b);", "Variable erwartet:70", 13},
        {"Setze(x, 5, y b);", " , erwartet. Parz=4", 15},
        {"Setze(x, 5, y, b;", " ) erwartet. Parz=4", 17},
        {"Piep(1);", " ) erwartet. Parz=0", 6},
        {"MeinProc 3;", " ( erwartet: MeinProc braucht 2 Parameter in Klammern, gefunden: 3", 10},
        {"x = Max(a);", "2    16 + - * / erwartet! ", 10},
        {"Holen(x);", "Input-IO-Variable erwartet", 7},
        {"Holen(Motor);", "Input-IO-Variable erwartet", 11},
        {"Ausgeben(Schalter);", "Output-IO-Variable erwartet", 17},
        {"waehle x, 1;", "\"(\" erwartet!", 8},
        // list statements
        {"waehle(x, 2.5); x = 1; x = 2; x = 3;", "SelectZahl not Ganzzahl!", kAtEnd},
        {"waehle(x, 0); x = 1;", "SelectZahl<=0!", kAtEnd},
        {"waehle(x, 3); x = 1; x = 2;", "Select endet hinter Codeende!", kAtEnd},
        {"select(x, 2);", "Select endet hinter Codeende!", kAtEnd, Statement, klEnglish},
        {"waehle(x, 1); beginne x = 1; ende;", "beginne hier nicht erlaubt!", kAtEnd},
        {"machbis((x<3), 0); x = 1;", "Whileschleifelänge <=0 oder nicht ganzzahlig!", kAtEnd},
        {"machbis((x<3), 2); x = 1;", "Whileschleife endet hinter Codeende!", kAtEnd},
        {"machbis((x<3), 1); wenn (a<b) dann x = 1;", "wenn hier nicht erlaubt!", kAtEnd},
        {"wennsonst(x<3, 0.5, 1); x = 1; x = 2;", "Iflänge Parameter falsch!", kAtEnd},
        {"wennsonst(x<3, 1, 1.5); x = 1; x = 2; x = 3;", "Elselänge Parameter falsch!", kAtEnd},
        {"wennsonst(x<3, 1, 2); x = 1; x = 2;", "IfElse endet hinter Codeende!", kAtEnd},
        // condition texts and bodies
        {"a > 5 oder b < 3;", "7     8 + - * / erwartet! ", 10, Condition},
        {"a 5;", "4    70 + - * / erwartet! ", 3, Condition},
        {"x = w;", "Funktionsresultat nicht definiert", kAtEnd, FuncBody},
    };
    return cases;
}

TEST(CompileErrors, EachTextGivesItsMessageAndStopPosition) {
    KeywordLanguageGuard guard;
    ResetMessageService();
    MessagesOn = 0;  // the information messages of case go to the status bar
    const FakeCompileProject project = MakeTestProject();
    for (const Failing& f : FailingCases()) {
        SCOPED_TRACE(f.source);
        ASSERT_TRUE(SetKeywordLanguage(f.language));
        // New tables for every row keep the text constants of one row out of the next.
        TCompilerTables tables;
        TCompileContext ctx(project, tables);
        TCodeRec code;
        bool ok = true;
        int position = 0;
        if (f.entry == Condition) {
            ok = CompileBedingung(ctx, f.source, code);
            // CompileBedingung returns only success or failure, so the stop position has to be
            // read from the context.
            position = ctx.position;
        } else {
            // The body is compiled as that of function 1, which supplies the parameter w; without
            // it the last row would fail on an unknown name instead.
            const TCompileResult r = f.entry == FuncBody
                                         ? CompileProcFuncBody(ctx, true, 1, f.source, code)
                                         : CompileAnweisung(ctx, f.source, code);
            ok = r.ok;
            position = r.position;
        }
        EXPECT_FALSE(ok);
        // The rows hold UTF-8 while the compiler's text is in code page 1252, so the ä of zulässig
        // would differ without the conversion.
        EXPECT_EQ(ctx.ErrorText(), Cp1252(f.error));
        EXPECT_EQ(position, f.position == kAtEnd ? static_cast<int>(f.source.size()) : f.position);
    }
    ResetMessageService();
}

TEST(CompileErrors, TheEighty_FirstTextConstantIsUnknown) {
    const FakeCompileProject project = MakeTestProject();
    TCompilerTables tables;
    // One context and one set of tables serve all calls, because the limit counts the distinct
    // texts of every compilation that shares the tables.
    TCompileContext ctx(project, tables);
    TCodeRec code;
    for (int n = 1; n <= 80; ++n) {
        const std::string text = "Meldung = 'T" + std::to_string(n) + "';";
        ASSERT_TRUE(CompileAnweisung(ctx, text, code).ok) << text;
    }
    // Known texts still compile once the table is full.
    EXPECT_TRUE(CompileAnweisung(ctx, "Meldung = 'T80';", code).ok);
    // The new text finds no free entry and is reported like an unknown name, quotes included; the
    // count stays at 80.
    EXPECT_FALSE(CompileAnweisung(ctx, "Meldung = 'T81';", code).ok);
    EXPECT_EQ(ctx.ErrorText(), "Unbekannter Bezeichner: *'T81'*");
    EXPECT_EQ(tables.TextConstantCount(), 80u);
}

TEST(CompileErrors, CaseStatementsReportTheirFaultsAsInformation) {
    KeywordLanguageGuard guard;
    ASSERT_TRUE(SetKeywordLanguage(klGerman));
    ResetMessageService();
    HeadlessBoxes().Clear();
    const FakeCompileProject project = MakeTestProject();
    // Each source breaks case at another place: the selector is no variable, a branch's statement
    // is faulty, neither a branch nor ende follows, or the semicolon behind ende is missing.
    struct Case {
        const char* source;
        const char* shown;
    } cases[] = {
        {"case 5 1 x = 1; ende;", "case ??"},
        {"case x 1 x = ; ende;", "case code"},
        {"case x 1 x = 1; Piep;", "case end"},
        {"case x 1 x = 1; ende x = 1;", "case ;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        TCompilerTables tables;
        TCompileContext ctx(project, tables);
        TCodeRec code;
        HeadlessBoxes().Clear();
        EXPECT_FALSE(CompileAnweisung(ctx, c.source, code).ok);
        // Ends the test here if nothing was shown, since back() on an empty list is undefined.
        ASSERT_FALSE(HeadlessBoxes().shown.empty());
        EXPECT_EQ(HeadlessBoxes().shown.back().text, c.shown);
    }
    ResetMessageService();
}

TEST(CompileErrors, AFailedCompilationStillHandsOverItsPartialCode) {
    const FakeCompileProject project = MakeTestProject();
    TCompilerTables tables;
    TCompileContext ctx(project, tables);
    TCodeRec code;
    // z is unknown and adds no token, so the record ends behind the second =. A filled record is
    // therefore no sign of success; callers must look at ok.
    EXPECT_FALSE(CompileAnweisung(ctx, "x = 1; y = z;", code).ok);
    EXPECT_EQ(Tokens(code), (std::vector<Tok>{{ocUserVar, kX},
                                              K(tkEqual),
                                              {ocNumConst, 1},
                                              K(tkSemicolon),
                                              {ocUserVar, kY},
                                              K(tkEqual)}));
}

}  // namespace
}  // namespace valdoran
