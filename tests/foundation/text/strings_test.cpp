/*
 * Exercises helpers for single-byte Windows-1252 text: character classes, case mapping, trimming,
 * padding, splitting, counting, capacity limits and name ordering. Routines that map one text to
 * another share a parameterized test over one table, with InPlace bringing those that edit their
 * argument into the same shape; the rest have tests with local rows or direct expectations. Texts
 * with letters outside ASCII carry the _cp suffix, so one character is one byte and sizes and
 * positions count characters. Reported positions start at 1, and 0 means not found. The tests
 * share no changing state, since in-place routines work on a fresh copy.
 */
#include "foundation/text/strings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <set>

#include "foundation/text/cp1252.h"

namespace valdoran {
namespace {

// ---- Character classes and case --------------------------------------------

TEST(CharClass, LettersAreAsciiUmlautsSharpSAndAmpersand) {
    // The expected letters are listed here independently of the routines under test, as codes from
    // 0 to 255, so the loop below can compare the whole byte range with them.
    std::set<int> letters;
    for (int c = 'A'; c <= 'Z'; ++c) letters.insert(c);
    for (int c = 'a'; c <= 'z'; ++c) letters.insert(c);
    // Read as unsigned char on purpose: where char is signed, Ä (code 196) would enter the set as
    // -60 and no value of the loop below would match it.
    for (unsigned char c : "ÄÖÜäöüß&"_cp) letters.insert(c);
    for (int c = 0; c < 256; ++c) {
        // The routines take a char, so codes from 128 up reach them as negative values on
        // platforms with signed char. Running through all 256 codes covers those too.
        const char ch = static_cast<char>(c);
        EXPECT_EQ(IsLetterChar(ch), letters.count(c) == 1) << "code " << c;
        const bool digit = c >= '0' && c <= '9';
        EXPECT_EQ(IsDigitChar(ch), digit) << "code " << c;
        EXPECT_EQ(IsDigitOrSign(ch), digit || c == '+' || c == '-') << "code " << c;
        EXPECT_EQ(IsLetterOrDigit(ch), digit || letters.count(c) == 1) << "code " << c;
        EXPECT_EQ(IsLetterDigitOrSign(ch), IsLetterChar(ch) || IsDigitOrSign(ch)) << "code " << c;
        // strchr also finds the terminator of its search string, so code 0 would count as
        // punctuation in the expected value without the second condition.
        EXPECT_EQ(IsPunctuationChar(ch), std::strchr("!,-.:;?", c) != nullptr && c != 0)
            << "code " << c;
    }
    // the e with acute accent and the other accented letters are no letters
    EXPECT_FALSE(IsLetterChar("é"_cp[0]));
    // A single é is enough to fail the whole text, although the other three characters are
    // letters.
    EXPECT_FALSE(IsLetterStr("Café"_cp));
    // The ampersand counts as a letter, so it does not break the run.
    EXPECT_TRUE(IsLetterStr("Größe&Maß"_cp));
}

// The two strings pair up by index. Some pairs are not 32 codes apart as in ASCII: š and Š are 9A
// and 8A, ÿ and Ÿ are FF and 9F. A conversion that just adds or subtracts 32 therefore fails here.
TEST(CharClass, CaseFollowsTheCodePagePairs) {
    const std::string lower = "abcxyzàáâãäåæçèéêëìíîïðñòóôõöøùúûüýþšœžÿ"_cp;
    const std::string upper = "ABCXYZÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖØÙÚÛÜÝÞŠŒŽŸ"_cp;
    // Fatal on purpose: a letter missing from one list would shift the pairs after it and make the
    // comparisons below meaningless.
    ASSERT_EQ(lower.size(), upper.size());
    EXPECT_EQ(UpperCaseStr(lower), upper);
    std::string s = upper;
    LowerCaseInPlace(s);
    EXPECT_EQ(s, lower);
    // ß, ÷, ×, µ, digits and signs have no other case
    const std::string fixed = "ß÷×µ09+-_@[`{"_cp;
    // The characters @, [, ` and { lie directly beside the ASCII letter ranges and catch a bound
    // that is off by one. × (D7) and ÷ (F7) are 32 apart like a letter pair and sit amid the
    // accented letters, so a plain range test would convert them.
    EXPECT_EQ(UpperCaseStr(fixed), fixed);
    s = fixed;
    LowerCaseInPlace(s);
    EXPECT_EQ(s, fixed);
    // ß stays as it is and does not become SS, so the text keeps its length.
    EXPECT_EQ(UpperCaseStr("Straße"_cp), "STRAßE"_cp);
    // every byte: the two conversions agree with each other
    for (int c = 0; c < 256; ++c) {
        const char ch = static_cast<char>(c);
        // Holds only if each mapping has its way back. Were ÿ upper-cased to a plain Y, for
        // example, lower-casing that would give y and the second check would fail for ÿ.
        EXPECT_EQ(ToUpperChar(ToLowerChar(ch)), ToUpperChar(ch)) << "code " << c;
        EXPECT_EQ(ToLowerChar(ToUpperChar(ch)), ToLowerChar(ch)) << "code " << c;
    }
}

// ---- Single-text routines, as a table --------------------------------------

struct TextCase {
    // Shown in failure messages and as the printed parameter, so it should tell apart the rows
    // that test the same routine.
    const char* what;
    // Takes its text by value, so an operation can change it freely while the row's input stays
    // intact for the failure message.
    std::function<std::string(std::string)> op;
    std::string in;
    std::string out;
};

std::string Blanks(std::size_t n) {
    return std::string(n, ' ');
}
// A filler without blanks: a text cut to 120 characters can then be told from one that was filled
// up with blanks.
std::string Xs(std::size_t n) {
    return std::string(n, 'x');
}

// Turns a routine that edits its argument into one that returns the result. The parameter s is the
// working copy, and a return value of f is dropped. The callable is stored by value, so the
// wrapper outlives the temporary lambda it was made from; it must be callable as const, because
// the wrapping lambda is not mutable.
template <class F>
std::function<std::string(std::string)> InPlace(F f) {
    return [f](std::string s) {
        f(s);
        return s;
    };
}

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of TextCase. Without it a parameter would be printed as a dump of its raw bytes.
void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.what;
}

// Holds no state of its own; it exists to give the test below its parameter type.
class TextRoutine : public testing::TestWithParam<TextCase> {};

// Runs once per table row. The operation gets a copy of the input, so the message can still show
// the original text after a failure.
TEST_P(TextRoutine, GivesItsResult) {
    const TextCase& c = GetParam();
    EXPECT_EQ(c.op(c.in), c.out) << c.what << " of \"" << c.in << "\"";
}

// Rows worth knowing before a change: ShortenStr keeps width minus 2 characters and adds two dots,
// so width 6 gives abcd.., but it keeps at least one character, so width 1 gives a.. with three.
// PadStrRight stops at 120 characters and PadStrLeft at 80: width 100 for 7 gives 79 blanks and
// the digit. PadStrLeft cuts from the right, 12345 at width 3 becoming 123. GetStrBeforeLastChar
// passes over a separator at the very end and returns the whole text when the only one comes
// first.
const TextCase kTextCases[] = {
    {"TrimStr", InPlace([](std::string& s) { TrimStr(s); }), "  a b  ", "a b"},
    {"TrimStr blanks only", InPlace([](std::string& s) { TrimStr(s); }), "   ", ""},
    {"TrimRight keeps tabs", InPlace([](std::string& s) { TrimRight(s); }), "a\t ", "a\t"},
    {"PadStrRight fills", [](std::string s) { return PadStrRight(5, s); }, "ab", "ab   "},
    {"PadStrRight cuts", [](std::string s) { return PadStrRight(2, s); }, "abcd", "ab"},
    {"PadStrRight width 0", [](std::string s) { return PadStrRight(0, s); }, "abc", ""},
    {"PadStrRight empty to 120", [](std::string s) { return PadStrRight(120, s); }, "",
     Blanks(120)},
    {"PadStrRight caps width", [](std::string s) { return PadStrRight(200, s); }, Xs(130), Xs(120)},
    {"PadStrRightNoCut keeps long", [](std::string s) { return PadStrRightNoCut(2, s); }, "abcd",
     "abcd"},
    {"PadStrRightNoCut fills", [](std::string s) { return PadStrRightNoCut(4, s); }, "a", "a   "},
    {"PadStrRightNoCut caps", [](std::string s) { return PadStrRightNoCut(3, s); }, Xs(200),
     Xs(120)},
    {"PadStrLeft justifies", [](std::string s) { return PadStrLeft(5, s); }, "42", "   42"},
    {"PadStrLeft cuts first", [](std::string s) { return PadStrLeft(3, s); }, "12345", "123"},
    {"PadStrLeft caps at 80", [](std::string s) { return PadStrLeft(100, s); }, "7",
     Blanks(79) + "7"},
    {"SetLeadingBlanks removes", InPlace([](std::string& s) { SetLeadingBlanks(1, s); }), "   x",
     " x"},
    {"SetLeadingBlanks adds", InPlace([](std::string& s) { SetLeadingBlanks(1, s); }), "x", " x"},
    {"SetLeadingBlanks none", InPlace([](std::string& s) { SetLeadingBlanks(0, s); }), "  x ",
     "x "},
    {"ShortenStr long", [](std::string s) { return ShortenStr(6, s); }, "abcdefgh", "abcd.."},
    {"ShortenStr fits", [](std::string s) { return ShortenStr(8, s); }, "abcdefgh", "abcdefgh"},
    {"ShortenStr tiny width", [](std::string s) { return ShortenStr(1, s); }, "abcdefgh", "a.."},
    {"StripEnclosing", [](std::string s) { return StripEnclosing(s, '(', ')'); }, "(a)", "a"},
    {"StripEnclosing one side", [](std::string s) { return StripEnclosing(s, '(', ')'); }, "(a",
     "a"},
    {"StripDoubleQuotes lone quote", [](std::string s) { return StripDoubleQuotes(s); }, "\"", ""},
    {"StripSingleQuotes", [](std::string s) { return StripSingleQuotes(s); }, "'ab'", "ab"},
    {"StripLeadingChar once", [](std::string s) { return StripLeadingChar(s, '0'); }, "007", "07"},
    {"StripTrailingChar once", [](std::string s) { return StripTrailingChar(s, '\\'); }, "a\\\\",
     "a\\"},
    {"StripLeadingChars keeps one", [](std::string s) { return StripLeadingChars(s, '0'); }, "000",
     "0"},
    {"StripLeadingChars", [](std::string s) { return StripLeadingChars(s, '0'); }, "0012", "12"},
    {"StripLastChar other", [](std::string s) { return StripLastChar(s, ';'); }, "a,", "a,"},
    {"UnquoteFirst", [](std::string s) { return UnquoteFirst(s).text; }, "x\"ab\"y", "ab"},
    {"UnquoteFirst open", [](std::string s) { return UnquoteFirst(s).text; }, "x\"ab", "ab"},
    {"UnquoteFirst none", [](std::string s) { return UnquoteFirst(s).text; }, "ab", "ab"},
    {"UnquoteAll", [](std::string s) { return UnquoteAll(s); }, "\"a\"b\"c\"", "a"},
    {"AppendCharIfMissing", [](std::string s) { return AppendCharIfMissing(s, ';', 10); }, "a",
     "a;"},
    {"AppendCharIfMissing has it", [](std::string s) { return AppendCharIfMissing(s, ';', 10); },
     "a;", "a;"},
    {"AppendCharIfMissing at limit", [](std::string s) { return AppendCharIfMissing(s, ';', 2); },
     "ab", "ab"},
    {"AppendCharIfMissing empty", [](std::string s) { return AppendCharIfMissing(s, ';', 0); }, "",
     ";"},
    {"AddBackslash", [](std::string s) { return AddBackslash(s); }, "C:\\A", "C:\\A\\"},
    {"AddBackslash empty stays", [](std::string s) { return AddBackslash(s); }, "", ""},
    {"AddBackslash has one", [](std::string s) { return AddBackslash(s); }, "C:\\", "C:\\"},
    {"ReplaceAllChar equal chars", InPlace([](std::string& s) { ReplaceAllChar(s, 'a', 'a'); }),
     "banana", "banana"},
    {"ReplaceAllChar", InPlace([](std::string& s) { ReplaceAllChar(s, 'a', 'o'); }), "banana",
     "bonono"},
    {"DotToComma first only", InPlace([](std::string& s) { DotToComma(s); }), "1.5.2", "1,5.2"},
    {"CommaToDot", InPlace([](std::string& s) { CommaToDot(s); }), "1,5", "1.5"},
    {"ReplaceFirstStr", InPlace([](std::string& s) { ReplaceFirstStr(s, "ab", "xyz"); }), "cabab",
     "cxyzab"},
    {"ReplaceFirstStr empty search", InPlace([](std::string& s) { ReplaceFirstStr(s, "", "x"); }),
     "ab", "ab"},
    {"InsertCharAt after 1", InPlace([](std::string& s) { InsertCharAt(s, 1, '-'); }), "ab", "a-b"},
    {"InsertCharAt front", InPlace([](std::string& s) { InsertCharAt(s, 0, '-'); }), "ab", "-ab"},
    {"InsertCharAt beyond", InPlace([](std::string& s) { InsertCharAt(s, 9, '-'); }), "ab", "ab-"},
    {"DeleteCharAt", InPlace([](std::string& s) { DeleteCharAt(s, 2); }), "abc", "ac"},
    {"DeleteCharAt outside", InPlace([](std::string& s) { DeleteCharAt(s, 0); }), "abc", "abc"},
    {"DeleteHashToken", InPlace([](std::string& s) { DeleteHashToken(s); }), "Open #12 file",
     "Open  file"},
    {"DeleteHashToken to end", InPlace([](std::string& s) { DeleteHashToken(s); }), "a #12", "a "},
    {"DeleteHashToken lone hash", InPlace([](std::string& s) { DeleteHashToken(s); }), "a# b",
     "a b"},
    {"DeleteHashToken none", InPlace([](std::string& s) { DeleteHashToken(s); }), "a b", "a b"},
    {"GetStrBeforeChar", [](std::string s) { return GetStrBeforeChar(s, '='); }, "a=b=c", "a"},
    {"GetStrBeforeChar first", [](std::string s) { return GetStrBeforeChar(s, '='); }, "=b", "=b"},
    {"GetStrBeforeChar absent", [](std::string s) { return GetStrBeforeChar(s, '='); }, "ab", "ab"},
    {"GetStrAfterChar", [](std::string s) { return GetStrAfterChar(s, '='); }, "a=b=c", "b=c"},
    {"GetStrAfterChar absent", [](std::string s) { return GetStrAfterChar(s, '='); }, "ab", ""},
    {"GetStrBeforeLastChar trailing", [](std::string s) { return GetStrBeforeLastChar(s, '\\'); },
     "C:\\A\\B\\", "C:\\A"},
    {"GetStrBeforeLastChar", [](std::string s) { return GetStrBeforeLastChar(s, '\\'); },
     "C:\\A\\B", "C:\\A"},
    {"GetStrBeforeLastChar only first", [](std::string s) { return GetStrBeforeLastChar(s, '\\'); },
     "\\A", "\\A"},
    {"GetStrAfterLastChar", [](std::string s) { return GetStrAfterLastChar(s, '.'); }, "a.b.txt",
     "txt"},
    {"GetStrAfterLastChar absent", [](std::string s) { return GetStrAfterLastChar(s, '.'); }, "ab",
     ""},
    {"ReplaceUmlauts", [](std::string s) { return ReplaceUmlauts(s); }, "Größe ÄÖÜäöü"_cp,
     "Groesse AeOeUeaeoeue"},
    {"ReplaceUmlautsSz", [](std::string s) { return ReplaceUmlautsSz(s); }, "Größe"_cp, "Groesze"},
    {"FirstDigitRun", [](std::string s) { return FirstDigitRun(s, 1); }, "Akt12b3", "12"},
    {"FirstDigitRun later", [](std::string s) { return FirstDigitRun(s, 6); }, "Akt12b3", "3"},
    {"FirstDigitRun mid run", [](std::string s) { return FirstDigitRun(s, 5); }, "Akt123", "23"},
    {"FirstDigitRun none after", [](std::string s) { return FirstDigitRun(s, 4); }, "12ab", ""},
    {"FirstDigitRun beyond", [](std::string s) { return FirstDigitRun(s, 9); }, "12", ""},
    {"LeftStr", [](std::string s) { return LeftStr(s, 2); }, "abc", "ab"},
};

// The table has to be defined above this line, since objects of one source file are initialized in
// order and ValuesIn copies the rows here. Test names end in the row's index, so a row inserted in
// the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Table, TextRoutine, testing::ValuesIn(kTextCases));

// Both routines shorten the text and return how many blanks they took, so the second call works on
// what the first one left.
TEST(StringsCounts, TrimCountsTheBlanks) {
    std::string s = "   ab  ";
    EXPECT_EQ(TrimRightCount(s), 2u);
    EXPECT_EQ(TrimLeftCount(s), 3u);
    EXPECT_EQ(s, "ab");
    s = "    ";
    // The left trim takes all four blanks, which leaves the right trim an empty text and a count
    // of 0.
    EXPECT_EQ(TrimLeftCount(s), 4u);
    EXPECT_EQ(TrimRightCount(s), 0u);
}

// The steps build on one another: s goes from a.b.c to a/b/c, then a-b/c, then a-/c. A changed
// step alters the expectations after it.
TEST(StringsCounts, ReplaceReportsWhatItDid) {
    std::string s = "a.b.c";
    // Starts at 5 instead of 0 to show that the count is added to the variable and does not
    // replace it: 5 plus two dots gives 7.
    int counter = 5;
    ReplaceCharCount(s, '.', '/', counter);
    EXPECT_EQ(s, "a/b/c");
    EXPECT_EQ(counter, 7);
    ReplaceCharCount(s, '/', '/', counter);  // equal characters: nothing, and it ends
    EXPECT_EQ(counter, 7);
    EXPECT_TRUE(ReplaceFirstChar(s, '/', '-'));
    EXPECT_EQ(s, "a-b/c");
    EXPECT_FALSE(ReplaceFirstChar(s, '#', '-'));
    // The result is the length that remains, not the number of deletions: one b goes from the five
    // characters of a-b/c, leaving 4.
    EXPECT_EQ(DeleteAllChar(s, 'b'), 4u);
    EXPECT_EQ(s, "a-/c");
}

TEST(StringsCounts, LettersAndOtherCharacters) {
    // Ä, b and the ampersand count; the digit and é do not.
    EXPECT_EQ(CountLetters("Ä1b&é"_cp), 3u);
    // The three others are 1, é and the full stop. The last of them is reported with its position,
    // which is 6 because Ä and é take one byte each.
    const TNonLetterCount n = CountNonLetters("Ä1b&é."_cp);
    EXPECT_EQ(n.count, 3u);
    EXPECT_EQ(n.last, '.');
    EXPECT_EQ(n.pos, 6u);
    EXPECT_EQ(CountNonLetters("abc").pos, 0u);
    EXPECT_EQ(CountChar("a,b,,", ','), 3u);
    EXPECT_TRUE(IsDigitStr("0123"));
    // An empty text is not a number, while IsLetterStr below accepts an empty text. The two must
    // not be brought into line with each other.
    EXPECT_FALSE(IsDigitStr(""));
    EXPECT_FALSE(IsDigitStr("12a"));
    EXPECT_FALSE(IsDigitStr("-1"));
    EXPECT_TRUE(IsLetterStr(""));
    // One matching character anywhere is enough; here the minus sign does it.
    EXPECT_TRUE(HasLetterDigitOrSign("  - "));
    EXPECT_FALSE(HasLetterDigitOrSign("  .é"_cp));
    // An empty text yields the zero character, so a caller need not check the length first.
    EXPECT_EQ(LastChar(""), '\0');
    EXPECT_EQ(LastChar("ab"), 'b');
}

// Both routines return one part, leave the other in their argument and drop the separator itself.
// They mirror each other when it is absent: the first returns the whole text and empties the
// argument, the second returns nothing and leaves the argument alone.
TEST(StringsSplit, CutsAtTheFirstAndTheLastCharacter) {
    struct Row {
        std::string in;
        char c;
        // Out is the returned part and Kept is what remains in the argument: a.b.c gives a and b.c
        // at the first dot, c and a.b at the last.
        std::string firstOut, firstKept;  // SplitAtFirstChar
        std::string lastOut, lastKept;    // SplitAtLastChar
    };
    const Row rows[] = {
        {"a.b.c", '.', "a", "b.c", "c", "a.b"},
        {"abc", '.', "abc", "", "", "abc"},
        {".x", '.', "", "x", "x", ""},
        {"x.", '.', "x", "", "", "x"},
        {"", '.', "", "", "", ""},
    };
    for (const Row& r : rows) {
        std::string s = r.in;
        EXPECT_EQ(SplitAtFirstChar(s, r.c), r.firstOut) << r.in;
        EXPECT_EQ(s, r.firstKept) << r.in;
        // The first split has consumed part of s, so it is set back before the second.
        s = r.in;
        EXPECT_EQ(SplitAtLastChar(s, r.c), r.lastOut) << r.in;
        EXPECT_EQ(s, r.lastKept) << r.in;
    }
}

TEST(StringsSplit, PositionsOfCharacters) {
    // The position is that of the opening quote, not of the text inside.
    EXPECT_EQ(UnquoteFirst("x\"ab\"").pos, 2u);
    EXPECT_EQ(UnquoteFirst("ab").pos, 0u);
    // The position is that of the character searched for. It separates an empty prefix, as in :c
    // with position 1, from a text without the character, where it is 0.
    const TTextAtPos p = PrefixBeforeChar("ab:c", ':');
    EXPECT_EQ(p.text, "ab");
    EXPECT_EQ(p.pos, 3u);
    EXPECT_EQ(PrefixBeforeChar(":c", ':').text, "");
    EXPECT_EQ(PrefixBeforeChar(":c", ':').pos, 1u);
    EXPECT_EQ(PrefixBeforeChar("abc", ':').pos, 0u);
    EXPECT_EQ(LastPosOfChar("a.b.c", '.'), 4u);
    // The third argument is where the backward search starts. The dots are at 2 and 4, so starting
    // at 3 finds 2 and starting at 1 finds none; a start beyond the end is taken as the end.
    EXPECT_EQ(LastPosOfChar("a.b.c", '.', 3), 2u);
    EXPECT_EQ(LastPosOfChar("a.b.c", '.', 1), 0u);
    EXPECT_EQ(LastPosOfChar("a.b.c", '.', 99), 4u);
    EXPECT_TRUE(CharInStr("abc", 'c'));
    EXPECT_FALSE(CharInStr("abc", 'd'));
    EXPECT_TRUE(ContainsBlank("a b"));
    EXPECT_FALSE(ContainsBlank("ab"));
}

TEST(StringsQuote, EnclosesTheText) {
    EXPECT_EQ(BracketStr("a"), "(a)");
    EXPECT_EQ(DoubleQuoteStr("a"), "\"a\"");
    // An empty text still gets its pair of quotes.
    EXPECT_EQ(SingleQuoteStr(""), "''");
    // The mark brings its own leading blank, and the false case yields neither mark nor blank.
    EXPECT_EQ(CheckMarkStr(true), " x");
    EXPECT_EQ(CheckMarkStr(false), "");
}

// ---- Capacities ------------------------------------------------------------

TEST(StringsCapacity, GrowingResultsAreCutNeverOverflow) {
    struct Row {
        const char* what;
        std::function<std::string(const std::string&)> op;
        // The exact length expected, not just an upper limit, so a result cut too short fails as
        // well.
        std::size_t cap;
        std::string prefix;  // what the result starts with
    };
    // Exactly at the limit, so a single added character must push one out at the end. The longer
    // text starts above the limit and has to be cut even by routines that add nothing.
    const std::string full(255, 'a');
    const std::string longer(300, 'a');
    // Written out, this would be 400 characters. The limit of 255 is odd, so the result ends in
    // the middle of a pair: 127 times ae and a lone a.
    const std::string umlauts(200, '\xE4');  // ä, each written as two characters
    // The rows state only how a result begins, because its end is what the cut removes: BracketStr
    // of 255 letters keeps the opening bracket and 254 letters and loses the closing one. The
    // ReplaceUmlauts row ignores its argument and refers to the local umlauts, so the rows must
    // not outlive this test.
    const Row rows[] = {
        {"BracketStr", [](const std::string& s) { return BracketStr(s); }, 255, "(aaa"},
        {"DoubleQuoteStr", [](const std::string& s) { return DoubleQuoteStr(s); }, 255, "\"aa"},
        {"ReplaceUmlauts", [&](const std::string&) { return ReplaceUmlauts(umlauts); }, 255,
         "aeae"},
        {"ReplaceFirstStr",
         [](std::string s) {
             // One a becomes four b, which makes 258 characters of 255 and drops three at the end.
             // The a after the b in the expected prefix shows that only the first match was
             // replaced.
             ReplaceFirstStr(s, "a", "bbbb");
             return s;
         },
         255, "bbbba"},
        {"InsertCharAt",
         [](std::string s) {
             InsertCharAt(s, 0, 'z');
             return s;
         },
         255, "za"},
        {"SetLeadingBlanks",
         [](std::string s) {
             // The ten blanks go in front and the letters at the end give way.
             SetLeadingBlanks(10, s);
             return s;
         },
         255, "          a"},
        {"AppendCharIfMissing",
         [](const std::string& s) { return AppendCharIfMissing(s, ';', 999); }, 255, "aaa"},
        {"UpperCaseStr", [](const std::string& s) { return UpperCaseStr(s); }, 255, "AAA"},
        {"PadStrRight", [](const std::string& s) { return PadStrRight(500, s); }, 120, "aaa"},
        {"PadStrRightNoCut", [](const std::string& s) { return PadStrRightNoCut(1, s); }, 120,
         "aaa"},
        {"PadStrLeft", [](const std::string& s) { return PadStrLeft(500, s); }, 80, "aaa"},
        {"ShortenStr", [](const std::string& s) { return ShortenStr(999, s); }, 255, "aaa"},
        {"TrimStr",
         [](std::string s) {
             // There is no blank to trim, so this row shows that the 300 letters are cut to 255
             // all the same.
             TrimStr(s);
             return s;
         },
         255, "aaa"},
    };
    for (const Row& r : rows) {
        for (const std::string* in : {&full, &longer}) {
            const std::string out = r.op(*in);
            EXPECT_EQ(out.size(), r.cap) << r.what << " of " << in->size();
            EXPECT_EQ(out.substr(0, r.prefix.size()), r.prefix) << r.what;
        }
    }
}

// Looks at the raw bytes of the objects, because the length byte and the bytes behind the current
// text do not show in str().
TEST(StringsCapacity, FixedVariablesAreFilledByteForByte) {
    // Starts with a text, so that the zeros found below come from the call and not from a fresh
    // object.
    TShortStr<19> s20 = "hello";
    ClearStr20(s20);
    const auto* b = reinterpret_cast<const unsigned char*>(&s20);
    for (std::size_t i = 0; i < sizeof s20; ++i) EXPECT_EQ(b[i], 0) << i;

    TShortStr<40> s40;
    FillStr40('*', s40);
    b = reinterpret_cast<const unsigned char*>(&s40);
    // The length byte is overwritten too and becomes 42, the code of the asterisk. That is why the
    // next steps check how such a length is read.
    for (std::size_t i = 0; i < sizeof s40; ++i) EXPECT_EQ(b[i], '*') << i;
    FillStr40(' ', s40);  // the length byte 32: a text of 32 blanks
    EXPECT_EQ(s40.str(), std::string(32, ' '));
    FillStr40('=', s40);  // the length byte 61 is beyond the capacity: read as 40
    EXPECT_EQ(s40.str(), std::string(40, '='));
}

TEST(StringsCapacity, AnEmptyViewClearsOrLeavesTheText) {
    // A default view holds no pointer at all: nothing may be copied from it.
    TShortStr<5> s = "abc";
    s += std::string_view{};
    EXPECT_EQ(s.str(), "abc");
    s = std::string_view{};
    EXPECT_TRUE(s.empty());
    const auto* b = reinterpret_cast<const unsigned char*>(&s);
    // Assigning an empty view clears the whole object, including the bytes where abc stood, and
    // not just the length.
    for (std::size_t i = 0; i < sizeof s; ++i) EXPECT_EQ(b[i], 0) << i;
    const TShortStr<5> fresh{std::string_view{}};
    EXPECT_TRUE(fresh.empty());
}

// ---- Names with trailing numbers --------------------------------------------

TEST(StringsNames, SplitTrailingNumberKeepsTheFirstCharacter) {
    struct Row {
        std::string in, kept;
        // Needed beside the value, which is 0 for a name without a number and could be 0 for a
        // name with one.
        bool found;
        std::int32_t value;
    };
    // The first character stays in the name even if it is a digit: 123 splits into 1 and 23, and 7
    // has no number at all. Leading zeros vanish in the value, and a number too large for 32 bits
    // stops at 2147483647 instead of wrapping round.
    const Row rows[] = {
        {"Wert12", "Wert", true, 12},
        {"Wert", "Wert", false, 0},
        {"123", "1", true, 23},
        {"7", "7", false, 0},
        {"", "", false, 0},
        {"A007", "A", true, 7},
        {"X99999999999", "X", true, 2147483647},
    };
    for (const Row& r : rows) {
        std::string s = r.in;
        const TTrailingNumber n = SplitTrailingNumber(s);
        EXPECT_EQ(s, r.kept) << r.in;
        EXPECT_EQ(n.found, r.found) << r.in;
        EXPECT_EQ(n.value, r.value) << r.in;
    }
    EXPECT_EQ(TrailingNumber("T12"), 12);
    // No flag here: a name without a number gives 0.
    EXPECT_EQ(TrailingNumber("T"), 0);
    EXPECT_EQ(TrailingDigits("ab12").text, "12");
    // The position is where the digits begin.
    EXPECT_EQ(TrailingDigits("ab12").pos, 3u);
    EXPECT_EQ(TrailingDigits("ab").pos, 0u);
}

// The result is true when the first name belongs after the second, the reverse of a less-than
// comparison. The text parts are compared first; the numbers decide only if those are equal and
// both names have one.
TEST(StringsNames, CompareNamesOrdersTrailingNumbersByValue) {
    struct Row {
        std::string a, b;
        // Two flags, because a single false does not tell smaller from equal; both false means
        // that the names rank equal.
        bool aAfterB, bAfterA;
    };
    // Character codes compare as unsigned values: Ä is 196 and Z is 90, so Ä1 comes after Z1 and
    // not next to A.
    const Row rows[] = {
        {"Wert10", "Wert9", true, false},  // by value, not by characters
        {"Wert2", "Wert10", false, true},
        {"wert10", "WERT9", true, false},    // text parts compared in upper case
        {"Motor", "MOTOR", false, false},    // differing only in case: equal
        {"Wert007", "Wert7", false, false},  // equal values
        {"Wert", "Wert1", false, false},     // one number only: text parts equal
        {"B1", "A9", true, false},           // text parts decide first
        {"Ab", "A", true, false},            // the shorter text first
        {"Ä1"_cp, "Z1", true, false},        // by character codes
        {"ä"_cp, "Ä"_cp, false, false},      // umlauts upper-cased too
        {"", "A", false, true},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(CompareNames(r.a, r.b), r.aAfterB) << r.a << " vs " << r.b;
        EXPECT_EQ(CompareNames(r.b, r.a), r.bAfterA) << r.b << " vs " << r.a;
    }
}

TEST(StringsBytes, CompareBytesCountsTheDifferences) {
    const unsigned char a[] = {1, 2, 3, 4, 5};
    const unsigned char b[] = {1, 0, 3, 0, 6};
    EXPECT_TRUE(CompareBytes(a, b, 1).equal);
    // Comparing no bytes counts as equal.
    EXPECT_TRUE(CompareBytes(a, b, 0).equal);
    // The count goes on after the first difference: the second, fourth and fifth bytes differ,
    // which makes 3.
    const TByteCompare r = CompareBytes(a, b, 5);
    EXPECT_FALSE(r.equal);
    EXPECT_EQ(r.differing, 3u);
}

}  // namespace
}  // namespace valdoran
