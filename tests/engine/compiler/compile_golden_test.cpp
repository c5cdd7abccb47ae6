// Golden token code: every statement form, in German and in English
// keywords, compiled to its exact tokens, operand words and constants.

#include <gtest/gtest.h>

#include <vector>

#include "engine/compiler/compile.h"
#include "engine/compiler/compiler_test_support.h"

namespace valdoran {
namespace {

// Compiles sample texts and compares the whole result: tokens with their operands, then constants.
// Each row holds a German text, an English twin where keywords differ, the entry point and the
// expected output; Compile picks the entry point, and the main test runs every row once per
// language over one shared set of tables. Both runs must give the same tokens, so compiled code
// does not reveal the keyword language. Two more tests look at the raw byte layout of the record
// and at how text constants are numbered and shared.
struct Golden {
    const char* german;
    const char* english;  // nullptr: the German text holds no keyword
    CompileEntry entry;
    std::vector<Tok> code;
    // In order of appearance and with repeats, since every literal takes its own entry: case x 1 y
    // = 1; a y = 2; gives 1, 1, 2.
    std::vector<double> constants;
};

const Tok X{ocUserVar, kX}, Y{ocUserVar, kY}, A{ocUserVar, kA}, B{ocUserVar, kB}, I{ocUserVar, kI};
// j is the constant's place in the row's constants, counted from 1, and not its value: with {2,
// 1.5, 31}, C(3) stands for 31, written $1F in the source.
Tok C(int j) {
    return {ocNumConst, j};
}
// One token serves both assignment and comparison, so kAssign also appears inside the condition
// (x=1).
const Tok kAssign = K(tkEqual), kSemi = K(tkSemicolon), kOpen = K(tkOpenParen),
          kClose = K(tkCloseParen), kComma = K(tkComma), kPlus = K(tkPlus);

// The tokens follow the source closely, with a few points to know before editing a row. A leading
// minus is the ordinary minus token with no operand before it. Comments leave nothing behind. Piep
// and Piep() both compile but differ by the two bracket tokens. Keywords ignore case, so int and
// Int, or trunc and TRUNC in English, give one token. The lengths of a list statement are plain
// constants: wennsonst(x<3, 1, 1) puts 3, 1, 1 ahead of the assigned 1 and 2.
const std::vector<Golden>& GoldenCases() {
    // Names are resolved by their place. In the body of Doppel the name left of = is the
    // function's result, while Doppel(w - 1) on the right is a call of user function 1, so
    // recursion compiles. Parameter numbers do not follow the order of use: ziel is 2 and wert is
    // 1 although ziel comes first. A condition argument may stand bare, as in Warte(x > 1, 5), or
    // as bracketed parts joined by und.
    static const std::vector<Golden> cases = {
        // assignments
        {"x = 1;", nullptr, Statement, {X, kAssign, C(1), kSemi}, {1}},
        {"x = -a * 2 + (b - 1.5) / $1F;",
         nullptr,
         Statement,
         {X, kAssign, K(tkMinus), A, K(tkTimes), C(1), kPlus, kOpen, B, K(tkMinus), C(2), kClose,
          K(tkDivide), C(3), kSemi},
         {2, 1.5, 31}},
        {"Meldung = 'Hallo';",
         nullptr,
         Statement,
         {{ocTextVar, 1}, kAssign, {ocTextConst, 1}, kSemi},
         {}},
        {"SysA = Messung + Dup;",
         nullptr,
         Statement,
         {{ocSysVar, 1}, kAssign, {ocStorageProcess, 1}, kPlus, {ocUserVar, 9}, kSemi},
         {}},
        // indexed variables
        {"pvar[2] = x + 1;",
         nullptr,
         Statement,
         {K(tkPVar), K(tkIndexOpen), C(1), K(tkIndexClose), kAssign, X, kPlus, C(2), kSemi},
         {2, 1}},
        {"x = avar[y] + iovar[1];",
         nullptr,
         Statement,
         {X, kAssign, K(tkAVar), K(tkIndexOpen), Y, K(tkIndexClose), kPlus, K(tkIOVar),
          K(tkIndexOpen), C(1), K(tkIndexClose), kSemi},
         {1}},
        // if with and without else; the then part ends at the else itself
        {"wenn (a<b) dann x = 1 sonst x = 2;",
         "if (a<b) then x = 1 else x = 2;",
         Statement,
         {K(tkIf), kOpen, A, K(tkLess), B, kClose, K(tkThen), X, kAssign, C(1), K(tkElse), X,
          kAssign, C(2), kSemi},
         {1, 2}},
        {"wenn ((a<b) oder (x=1)) und (y<>2) dann Piep;",
         "if ((a<b) or (x=1)) and (y<>2) then Piep;",
         Statement,
         {K(tkIf),   kOpen,
          kOpen,     A,
          K(tkLess), B,
          kClose,    K(tkOr),
          kOpen,     X,
          kAssign,   C(1),
          kClose,    kClose,
          K(tkAnd),  kOpen,
          Y,         K(tkNotEqual),
          C(2),      kClose,
          K(tkThen), {ocSysProc, kPiep},
          kSemi},
         {1, 2}},
        // case
        {"case x 1 y = 1; a y = 2; ende;",
         "case x 1 y = 1; a y = 2; end;",
         Statement,
         {K(tkCase), X, C(1), Y, kAssign, C(2), kSemi, A, Y, kAssign, C(3), kSemi, K(tkEnd), kSemi},
         {1, 1, 2}},
        // loops
        {"solangebis (x<10) mach x = x + 1;",
         "while (x<10) do x = x + 1;",
         Statement,
         {K(tkWhile), kOpen, X, K(tkLess), C(1), kClose, K(tkDo), X, kAssign, X, kPlus, C(2),
          kSemi},
         {10, 1}},
        {"wiederhole x = x + 1; y = x; bis (x>5);",
         "repeat x = x + 1; y = x; until (x>5);",
         Statement,
         {K(tkRepeat), X, kAssign, X, kPlus, C(1), kSemi, Y, kAssign, X, kSemi, K(tkUntil), kOpen,
          X, K(tkGreater), C(2), kClose, kSemi},
         {1, 5}},
        {"von i = 1 bis x * 2 mach y = y + i;",
         "for i = 1 to x * 2 do y = y + i;",
         Statement,
         {K(tkFor), I, kAssign, C(1), K(tkTo), X, K(tkTimes), C(2), K(tkDo), Y, kAssign, Y, kPlus,
          I, kSemi},
         {1, 2}},
        // blocks and comments
        {"beginne x = 1; y = 2; ende;",
         "begin x = 1; y = 2; end;",
         Statement,
         {K(tkBegin), X, kAssign, C(1), kSemi, Y, kAssign, C(2), kSemi, K(tkEnd), kSemi},
         {1, 2}},
        {"{ Zähler x } x = 1; {2}", nullptr, Statement, {X, kAssign, C(1), kSemi}, {1}},
        // list statements and their lines
        {"waehle(x, 2); x = 1; x = 2;",
         "select(x, 2); x = 1; x = 2;",
         Statement,
         {K(tkWaehle), kOpen, X, kComma, C(1), kClose, kSemi, X, kAssign, C(2), kSemi, X, kAssign,
          C(3), kSemi},
         {2, 1, 2}},
        {"machbis((x<3), 1); x = x + 1;",
         "whiledo((x<3), 1); x = x + 1;",
         Statement,
         {K(tkMachBis), kOpen, kOpen, X, K(tkLess), C(1), kClose, kComma, C(2), kClose, kSemi, X,
          kAssign, X, kPlus, C(3), kSemi},
         {3, 1, 1}},
        {"wennsonst(x<3, 1, 1); x = 1; x = 2;",
         "ifelse(x<3, 1, 1); x = 1; x = 2;",
         Statement,
         {K(tkWennSonst), kOpen, X, K(tkLess), C(1), kComma, C(2), kComma, C(3), kClose, kSemi, X,
          kAssign, C(4), kSemi, X, kAssign, C(5), kSemi},
         {3, 1, 1, 1, 2}},
        // procedure calls: none, empty, value, constant, var and ref arguments
        {"Piep; Piep();",
         nullptr,
         Statement,
         {{ocSysProc, kPiep}, kSemi, {ocSysProc, kPiep}, kOpen, kClose, kSemi},
         {}},
        {"Setze(x + 1, 5, y, avar[2]);",
         nullptr,
         Statement,
         {{ocSysProc, kSetze},
          kOpen,
          X,
          kPlus,
          C(1),
          kComma,
          C(2),
          kComma,
          Y,
          kComma,
          K(tkAVar),
          K(tkIndexOpen),
          C(3),
          K(tkIndexClose),
          kClose,
          kSemi},
         {1, 5, 2}},
        {"Holen(Schalter); Ausgeben(Motor);",
         nullptr,
         Statement,
         {{ocSysProc, kHolen},
          kOpen,
          {ocIOVar, kSchalter},
          kClose,
          kSemi,
          {ocSysProc, kAusgeben},
          kOpen,
          {ocIOVar, kMotor},
          kClose,
          kSemi},
         {}},
        {"Warte(x > 1, 5); Warte((x > 1) und (y < 2), 5);",
         "Warte(x > 1, 5); Warte((x > 1) and (y < 2), 5);",
         Statement,
         {{ocSysProc, kWarte},
          kOpen,
          X,
          K(tkGreater),
          C(1),
          kComma,
          C(2),
          kClose,
          kSemi,
          {ocSysProc, kWarte},
          kOpen,
          kOpen,
          X,
          K(tkGreater),
          C(3),
          kClose,
          K(tkAnd),
          kOpen,
          Y,
          K(tkLess),
          C(4),
          kClose,
          kComma,
          C(5),
          kClose,
          kSemi},
         {1, 5, 1, 2, 5}},
        {"MeinProc(3, x);",
         nullptr,
         Statement,
         {{ocUserProc, 1}, kOpen, C(1), kComma, X, kClose, kSemi},
         {3}},
        // function calls: system without and with arguments, user, built-in
        {"x = Jetzt + Max(a, 2) + Doppel(b) + arcustan(a, sin(b));",
         nullptr,
         Statement,
         {X,
          kAssign,
          {ocSysFunc, kJetzt},
          kPlus,
          {ocSysFunc, kMax},
          kOpen,
          A,
          kComma,
          C(1),
          kClose,
          kPlus,
          {ocUserFunc, 1},
          kOpen,
          B,
          kClose,
          kPlus,
          K(tkArcusTan),
          kOpen,
          A,
          kComma,
          K(tkSin),
          kOpen,
          B,
          kClose,
          kClose,
          kSemi},
         {2}},
        {"x = int(a) + Int(b);",
         "x = trunc(a) + TRUNC(b);",
         Statement,
         {X, kAssign, K(tkInt), kOpen, A, kClose, kPlus, K(tkInt), kOpen, B, kClose, kSemi},
         {}},
        // the integer operators stand between two operands
        {"x = 7 div_ 2 + a mod_ 3;",
         nullptr,
         Statement,
         {X, kAssign, C(1), K(tkDiv), C(2), kPlus, A, K(tkMod), C(3), kSemi},
         {7, 2, 3}},
        // bodies: parameters, the function result
        {"ziel = wert * 2;",
         nullptr,
         ProcBody,
         {{ocParam, 2}, kAssign, {ocParam, 1}, K(tkTimes), C(1), kSemi},
         {2}},
        {"Doppel = w + Doppel(w - 1);",
         nullptr,
         FuncBody,
         {{ocFuncResult, 1},
          kAssign,
          {ocParam, 1},
          kPlus,
          {ocUserFunc, 1},
          kOpen,
          {ocParam, 1},
          K(tkMinus),
          C(1),
          kClose,
          kSemi},
         {1}},
        // condition texts
        {"a > 5;", nullptr, Condition, {A, K(tkGreater), C(1), kSemi}, {5}},
        {"x + 1 <= Max(a, b) ! 3",
         nullptr,
         Condition,
         {X,
          kPlus,
          C(1),
          K(tkLessEqual),
          {ocSysFunc, kMax},
          kOpen,
          A,
          kComma,
          B,
          kClose,
          K(tkNotEqualBang)},
         {1}},
    };
    return cases;
}

TCompileResult Compile(TCompileContext& ctx, CompileEntry entry, const char* source, TCodeRec& code) {
    switch (entry) {
        case Condition:
            // CompileBedingung gives only a bool, so the other two members are filled with 0 and
            // mean nothing here; use ok alone.
            return {CompileBedingung(ctx, source, code), 0, 0};
        case ProcBody:
            return CompileProcFuncBody(ctx, false, 1, source, code);
        case FuncBody:
            return CompileProcFuncBody(ctx, true, 1, source, code);
        default:
            return CompileAnweisung(ctx, source, code);
    }
}

TEST(CompileGolden, EveryFormGivesItsTokensInBothLanguages) {
    KeywordLanguageGuard guard;
    const FakeCompileProject project = MakeTestProject();
    // Kept across all rows: 'Hallo' is compiled once per language and must still be text constant
    // 1 the second time.
    TCompilerTables tables;
    for (const Golden& g : GoldenCases()) {
        for (int language : {klGerman, klEnglish}) {
            // A row without an English text runs its German one under English keywords too, which
            // shows that nothing in it depends on the language.
            const char* source = language == klGerman || !g.english ? g.german : g.english;
            SCOPED_TRACE(source);
            ASSERT_TRUE(SetKeywordLanguage(language));
            TCompileContext ctx(project, tables);
            TCodeRec code;
            // A non-zero pattern makes leftovers visible: the compile call itself has to clear
            // what it does not write. The cast to void* marks the overwriting of the object's raw
            // bytes as intended.
            std::memset(static_cast<void*>(&code), 0xAB, sizeof(code));
            const TCompileResult r = Compile(ctx, g.entry, source, code);
            EXPECT_TRUE(r.ok) << ctx.ErrorText();
            EXPECT_EQ(Tokens(code), g.code);
            EXPECT_EQ(Constants(code), g.constants);
            // Everything behind the code stays cleared.
            for (std::size_t k = code.tokenCount + 1; k <= kMaxCodeTokens; ++k) {
                // Positions count from 1, so the last one is kMaxCodeTokens itself. An assertion
                // ends the test at the first stale entry instead of printing hundreds of failures.
                ASSERT_EQ(code.Token(k), 0);
                ASSERT_EQ(code.Operand(k), 0);
            }
        }
    }
}

TEST(CompileGolden, ExactBytesOfASimpleAssignment) {
    const FakeCompileProject project = MakeTestProject();
    TCompilerTables tables;
    TCompileContext ctx(project, tables);
    TCodeRec code;
    ASSERT_TRUE(CompileAnweisung(ctx, "x = 1;", code).ok);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&code);
    // Two little-endian words, 4 tokens and 1 constant, then one byte per token: x, =, the number
    // and the semicolon.
    const std::uint8_t head[] = {4, 0, 1, 0, 72, 13, 70, 17};
    EXPECT_TRUE(std::equal(std::begin(head), std::end(head), bytes));
    // One 16-bit operand per token, starting behind 4 bytes of counts and 350 token bytes, at 354.
    // x and the number carry their index 1, while = and the semicolon repeat their own token
    // codes, 13 and 17.
    const std::uint8_t operands[] = {1, 0, 13, 0, 1, 0, 17, 0};
    EXPECT_TRUE(std::equal(std::begin(operands), std::end(operands), bytes + 354));
    const std::uint8_t one[] = {0x81, 0, 0, 0, 0, 0};  // 1.0 as a 6-byte real
    // The constants follow 350 operand words: 354 + 700 = 1054. The exponent byte 0x81 is 129, the
    // bias of this format, so it means 2 to the power 0, and the zero mantissa has an implied
    // leading 1.
    EXPECT_TRUE(std::equal(std::begin(one), std::end(one), bytes + 1054));
}

TEST(CompileGolden, TextConstantsKeepTheirCaseAndAreEnteredOnce) {
    const FakeCompileProject project = MakeTestProject();
    TCompilerTables tables;
    TCompileContext ctx(project, tables);
    TCodeRec code;
    // Six uses in three rounds may enter just two texts; upper and lower case keep them apart.
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(
            CompileAnweisung(ctx, "Meldung = 'Hallo Welt'; Meldung = 'hallo welt';", code).ok);
    }
    ASSERT_EQ(tables.TextConstantCount(), 2u);
    EXPECT_EQ(tables.TextConstant(1), "Hallo Welt");
    EXPECT_EQ(tables.TextConstant(2), "hallo welt");
    // code holds the last round. The two texts are its 3rd and 7th tokens, behind a variable and =
    // each time, and they still carry the numbers given in the first round.
    EXPECT_EQ(code.Operand(3), 1);
    EXPECT_EQ(code.Operand(7), 2);
}

}  // namespace
}  // namespace valdoran
