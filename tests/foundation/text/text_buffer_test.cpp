/*
 * Exercises helpers for zero-terminated buffers and CR-separated texts: bounded copying and
 * inserting, breaking into display lines, searching and cutting into tokens. Buffers are
 * std::string objects that may hold bytes behind an embedded terminator, which must not count as
 * content. Reading from a buffer uses positions from 0, while inserting and the text routines
 * count from 1. Line and token readers take the position by reference and move it on, so several
 * tests loop until it passes the end and compare the collected pieces.
 */
#include "foundation/text/text_buffer.h"

#include <gtest/gtest.h>

#include <vector>

namespace valdoran {
namespace {

using namespace std::string_literals;

// Runs through the alphabet again and again, so a cut at a wrong place changes the expected text.
// It contains no separator, which leaves the choice of break points to the characters a test adds.
std::string Letters(std::size_t n) {
    std::string s;
    for (std::size_t i = 0; i < n; ++i) s += static_cast<char>('a' + i % 26);
    return s;
}

// ---- Zero-terminated buffers ----------------------------------------------

TEST(PCharBuffer, ReadsStopAtTheTerminatorAndTheCapacity) {
    // The s suffix keeps all seven characters; without it the string would end at the embedded
    // terminator and nothing behind it could be tested.
    const std::string buf = "abc\0def"s;
    EXPECT_EQ(PCharLenMax(buf, 10), 3u);
    EXPECT_EQ(PCharLenMax(buf, 2), 2u);
    EXPECT_EQ(PCharLenMax("", 5), 0u);
    EXPECT_EQ(PCharToStr(buf, 10), "abc");
    EXPECT_EQ(PCharToStr(buf, 2), "ab");
    EXPECT_EQ(PCharToStr("", 2), "");
    // Three limits apply, the terminator, the given maximum and 255, and the smallest wins.
    EXPECT_EQ(PCharToStr(Letters(300), 999), Letters(255));
    EXPECT_EQ(CopyFromPChar("abcdef", 2, 3), "cde");
    EXPECT_EQ(CopyFromPChar(buf, 1, 5), "bc");
    // A start on the terminator, or beyond it as in the next line, gives an empty text.
    EXPECT_EQ(CopyFromPChar(buf, 3, 5), "");
    EXPECT_EQ(CopyFromPChar(buf, 99, 5), "");
    EXPECT_EQ(CopyFromPChar(Letters(600), 10, 400).size(), 255u);

    // Begins with other content to show that the target is replaced and not appended to. The last
    // of the three copies starts past the end and empties it.
    std::string target = "old";
    CopyPCharToPChar(buf, 1, 9, target);
    EXPECT_EQ(target, "bc");
    CopyPCharToPChar("abcdef", 1, 2, target);
    EXPECT_EQ(target, "bc");
    CopyPCharToPChar("abc", 7, 2, target);
    EXPECT_EQ(target, "");

    // The search includes its start position 1, so the a at 0 is passed over and the one at 3
    // found.
    const TBufferHit hit = FindCharInPChar("abcabc", 1, 'a');
    EXPECT_TRUE(hit.found);
    EXPECT_EQ(hit.pos, 3u);
    const TBufferHit miss = FindCharInPChar("b\0a"s, 0, 'a');  // not beyond the terminator
    EXPECT_FALSE(miss.found);
    // A miss reports the position of the terminator, not 0, so callers have to look at found.
    EXPECT_EQ(miss.pos, 1u);
    EXPECT_FALSE(FindCharInPChar("abc", 5, 'a').found);
}

// Inserting puts the new text before the character at the position, which is first brought into
// the range from 1 to the length. Position 9 in abc counts as 3 and gives abxc, so inserting
// cannot append to a buffer that has content; the append routines do that.
TEST(PCharBuffer, InsertsAtClampedPositionsAndAppends) {
    struct Row {
        std::string buf;
        std::size_t pos;
        std::string withChar, withText;
    };
    const Row rows[] = {
        {"abc", 0, "xabc", "XYabc"},  // 0 counts as 1
        {"abc", 1, "xabc", "XYabc"},   {"abc", 2, "axbc", "aXYbc"},
        {"abc", 3, "abxc", "abXYc"},  // the length: before the last character
        {"abc", 9, "abxc", "abXYc"},   {"", 5, "x", "XY"},
        {"ab\0zz"s, 9, "axb", "aXYb"},  // the text after the terminator is not content
    };
    for (const Row& r : rows) {
        std::string b = r.buf;
        InsertCharInPChar(b, r.pos, 'x');
        EXPECT_EQ(b, r.withChar) << r.buf << " at " << r.pos;
        b = r.buf;
        InsertStrInPChar(b, r.pos, "XY");
        EXPECT_EQ(b, r.withText) << r.buf << " at " << r.pos;
    }
    std::string b = "ab\0zz"s;
    // Appending starts at the terminator, so the bytes behind it are gone afterwards.
    AppendStrToPChar(b, "c");
    EXPECT_EQ(b, "abc");
    AppendLineToPChar(b, "d");
    // An empty line still adds its CR LF.
    AppendLineToPChar(b, "");
    EXPECT_EQ(b, "abcd\r\n\r\n");
}

// ---- Display lines of a buffer ----------------------------------------------

TEST(PCharLines, TakePCharLineBreaksAtCrSeparatorsOrPosition20) {
    struct Row {
        const char* what;
        std::size_t width;
        std::string buf;
        std::size_t start;
        std::string line;
        std::size_t next;
    };
    const std::string sixty = Letters(60);
    // A line keeps its CR, and the last one also takes the terminator: from 4, the eight-character
    // buffer yields LF, def and the zero, five characters, and the position becomes 9. If the text
    // is wider than the width, a separator serves as break only from position 21 on; otherwise the
    // cut falls at 20, or at the width if that is smaller. Width 0 still takes one character,
    // without which a reading loop would not end.
    const Row rows[] = {
        {"no separator", 80, Letters(100), 0, Letters(20), 20},
        {"CR ends the line", 80, "abc\r\ndef", 0, "abc\r", 4},
        {"last line takes the terminator", 80, "abc\r\ndef", 4, "\ndef\0"s, 9},
        {"separator kept on the line", 80, sixty + " " + Letters(40), 0, sixty + " ", 61},
        {"separator below 21 ignored", 80, "ab cd" + Letters(90), 0,
         ("ab cd" + Letters(90)).substr(0, 20), 20},
        {"small width cuts at the width", 10, Letters(30), 0, Letters(10), 10},
        {"fits", 80, "abc", 0, "abc\0"s, 4},
        {"from the middle", 80, "abc\rdef\r", 4, "def\r", 8},
        {"width 0 still advances", 0, "abc", 0, "a", 1},
    };
    for (const Row& r : rows) {
        std::size_t pos = r.start;
        EXPECT_EQ(TakePCharLine(r.width, r.buf, pos), r.line) << r.what;
        EXPECT_EQ(pos, r.next) << r.what;
    }
    // Position 3 is the terminator itself, so no text is left to return.
    std::size_t pos = 3;
    EXPECT_EQ(TakePCharLine(80, "abc", pos), "");
    EXPECT_EQ(pos, 13u);  // past the end the position moves on by 10
}

// Reads a mixed buffer at several widths and joins the pieces: apart from CR and LF the result
// must equal the buffer, so a separator at a break may be neither lost nor doubled.
TEST(PCharLines, GetNextPCharLineLosesNoTextCharacter) {
    std::string buf;
    for (int i = 0; i < 12; ++i) {
        AppendLineToPChar(buf, Letters(static_cast<std::size_t>(i * 23 % 97)) + " (x+y)*z, " +
                                   Letters(static_cast<std::size_t>(i * 7)));
    }
    // The widths surround the cut at 20 and go past the limit of 255.
    for (std::size_t width : {1u, 5u, 20u, 21u, 40u, 80u, 255u, 1000u}) {
        std::string joined;
        std::size_t pos = 0;
        // Ends the loop if a reader stops advancing; the joined text then differs and the test
        // fails instead of hanging.
        int guard = 0;
        while (pos < buf.size() && ++guard < 100000) {
            const std::string line = GetNextPCharLine(width, buf, pos);
            EXPECT_LE(line.size(), std::min<std::size_t>(width, 255)) << width;
            // Unlike TakePCharLine, this reader hands out lines without CR, LF or terminator.
            EXPECT_EQ(line.find_first_of("\r\n\0"s), std::string::npos) << width;
            joined += line;
        }
        std::string expected = buf;
        std::erase_if(expected, [](char c) { return c == '\r' || c == '\n'; });
        EXPECT_EQ(joined, expected) << "width " << width;
    }
}

TEST(PCharLines, CountWrappedLinesPerCrSegment) {
    struct Row {
        std::string buf;
        std::size_t maxLen, width;
        std::size_t lines, widest;
    };
    // A segment counts its length divided by the width, rounded down, plus 1. A full multiple
    // therefore gets one more line: 200 letters at width 50 give 200 / 50 + 1 = 5. The widest
    // value does not exceed the width.
    const Row rows[] = {
        {"abc\rdefgh\r", 99, 4, 3, 4},  // 3/4+1, then 6/4+1 (the segment counts its CR)
        {"abc\rxyz", 99, 80, 1, 3},     // text after the last CR is not counted
        {"abc", 99, 80, 0, 0},
        {"abc\rdefgh\r", 5, 4, 1, 3},  // only the first 5 characters
        {"ab\0\r"s, 99, 4, 0, 0},      // nothing after the terminator
        {Letters(200) + "\r", 999, 50, 5, 50},
        {"abc\r", 99, 0, 4, 1},  // width 0 counts as 1
    };
    for (const Row& r : rows) {
        const TLineCount c = CountWrappedLinesMax(r.buf, r.maxLen, r.width);
        EXPECT_EQ(c.lines, r.lines) << r.buf.size() << "/" << r.width;
        EXPECT_EQ(c.widest, r.widest) << r.buf.size() << "/" << r.width;
        EXPECT_EQ(CountWrappedLines(r.buf, r.maxLen, r.width), r.lines);
    }
}

// ---- Lines of a text -----------------------------------------------------------

TEST(TextLines, SplitFirstLineCutsAtCrOrSeparator) {
    struct Row {
        const char* what;
        std::size_t width;
        std::string text, line, rest;
    };
    const std::string forty = Letters(40);
    // The fallback cut is at 10 here, not at 20 as in TakePCharLine, and a separator counts from
    // position 11 on. With 12 letters and a blank the break comes after position 13, and the blank
    // stays on the returned line.
    const Row rows[] = {
        {"empty", 30, "", "", ""},
        {"no CR", 30, "abc", "abc", ""},
        {"CR", 30, "ab\rcd", "ab", "cd"},
        {"CR LF", 30, "ab\r\ncd", "ab", "cd"},
        {"CR at the end", 30, "ab\r", "ab", ""},
        {"long line without separator", 30, forty, forty.substr(0, 10), forty.substr(10)},
        {"long line with a blank", 30, Letters(12) + " " + Letters(30) + "\rz", Letters(12) + " ",
         Letters(30) + "\rz"},
        {"separator below 11 ignored", 30, "ab cd" + Letters(40), "ab cd" + Letters(5),
         Letters(40).substr(5)},
        {"width up to 10 cuts at the width", 4, "abcdefgh", "abcd", "efgh"},
        {"width 0 counts as 1", 0, "abc", "a", "bc"},
    };
    for (const Row& r : rows) {
        std::string text = r.text;
        EXPECT_EQ(SplitFirstLine(r.width, text), r.line) << r.what;
        EXPECT_EQ(text, r.rest) << r.what;
    }
}

TEST(TextLines, GetNextLineReturnsTheLineBreaksAsEmptyLines) {
    struct Row {
        std::string text;
        std::vector<std::string> lines;
    };
    // A CR comes back as an empty line of its own, so eins and zwei make three. At width 12, a
    // long run without separators is cut after 10 characters, and a remainder that fits, such as
    // five letters with a blank and x, comes back whole.
    const Row rows[] = {
        {"eins\rzwei", {"eins", "", "zwei"}},
        {"a\r\nb", {"a", "", "\nb"}},  // the LF starts the line after a CR LF
        {"\r\r", {"", ""}},
        {Letters(25) + " x",
         {Letters(10), Letters(25).substr(10, 10), Letters(25).substr(20) + " x"}},
        {Letters(10) + " " + Letters(20), {Letters(10) + " ", Letters(10), Letters(20).substr(10)}},
    };
    for (const Row& r : rows) {
        std::vector<std::string> got;
        std::size_t pos = 1;
        while (pos <= r.text.size()) got.push_back(GetNextLine(12, r.text, pos));
        EXPECT_EQ(got, r.lines) << r.text;
    }
    const TLineCount c = CountLinesMaxWidth(20, "eins\rzweite");
    // The empty line for the CR is counted as well.
    EXPECT_EQ(c.lines, 3u);
    EXPECT_EQ(c.widest, 6u);
    EXPECT_EQ(CountLinesMaxWidth(20, "").lines, 0u);
}

TEST(TextLines, LengthsAndCountsOfCrSeparatedTexts) {
    // Later lines are measured from CR to CR, so their own CR is included: the CRs at 3 and 8 give
    // 5 for cdef. The first line in the next check has its CR at 7 and gives 7 - 1 = 6.
    EXPECT_EQ(MaxLineLength("ab\rcdef\rxyzzyzzy"), 5u);  // the tail is not measured
    EXPECT_EQ(MaxLineLength("abcdef\rx\r"), 6u);         // the first from position 1
    EXPECT_EQ(MaxLineLength("abc"), 0u);
    struct Row {
        std::string text;
        std::size_t width, lines;
    };
    // Here the division rounds up, so 160 characters at width 80 are 2 lines, unlike
    // CountWrappedLines. An empty text counts as 1, a CR at the end opens one more line, and width
    // 0 counts as 1.
    const Row rows[] = {
        {"", 80, 1},          {"abc", 80, 1},        {Letters(80), 80, 1},
        {Letters(81), 80, 2}, {Letters(160), 80, 2}, {"abc\rdef", 80, 2},
        {"abc\r", 80, 2},     {"a\r\r\rb", 80, 4},   {"abc", 0, 3},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(CountTextLines(r.text, r.width), r.lines) << r.text.size() << "/" << r.width;
    }
}

TEST(TextLines, CrLfMarksAndReplacementByText) {
    EXPECT_EQ(ShowCrLfMarks("a\r\nb"), "a<cr><lf>b");
    // Each CR grows to four characters; the resulting 400 are cut at 255.
    EXPECT_EQ(ShowCrLfMarks(std::string(100, '\r')).size(), 255u);
    std::string s = "a;b;c";
    ReplaceCharByStr(s, ';', "; ");
    EXPECT_EQ(s, "a; b; c");
    s = "a;b";
    // The search goes on behind the inserted text; looking at it again would replace its
    // semicolons without end.
    ReplaceCharByStr(s, ';', ";;");  // a replacement holding the character ends
    EXPECT_EQ(s, "a;;b");
    s = std::string(200, ';');
    ReplaceCharByStr(s, ';', "xyz");  // cut at 255
    std::string expected;
    while (expected.size() < 255) expected += "xyz";
    EXPECT_EQ(s, expected.substr(0, 255));
}

// ---- Searching with positions and sets -----------------------------------------

TEST(TextSearch, PositionsInTheText) {
    const TCharSet digits("0123456789");
    const std::string t = "ab1cd2ef";  // digits at 3 and 6
    EXPECT_EQ(FindSetCharForward(t, digits, 1, 9), 3u);
    EXPECT_EQ(FindSetCharForward(t, digits, 4, 9), 6u);
    EXPECT_EQ(FindSetCharForward(t, digits, 4, 6), 6u);  // the end when none before it
    EXPECT_EQ(FindSetCharForward(t, digits, 7, 50), 50u);
    EXPECT_EQ(FindSetCharBackward(t, digits, 8, 0), 6u);
    EXPECT_EQ(FindSetCharBackward(t, digits, 5, 0), 3u);
    EXPECT_EQ(FindSetCharBackward(t, digits, 5, 3), 3u);  // low itself is not searched
    EXPECT_EQ(FindSetCharBackward(t, digits, 99, 0), 6u);
    // Searches strictly before the position, so the digit at 6 itself is skipped.
    EXPECT_EQ(FindSetCharBefore(t, digits, 6), 3u);
    EXPECT_EQ(FindSetCharBefore(t, digits, 0), 6u);
    EXPECT_EQ(FindSetCharBefore(t, digits, 3), 0u);
    EXPECT_EQ(FindSetCharBefore("ab1", digits, 0), 3u);  // 0: the last character counts

    const std::string p = "a.b.c.";  // dots at 2, 4, 6
    EXPECT_EQ(FindCharBefore(p, '.', 4), 2u);
    EXPECT_EQ(FindCharBefore(p, '.', 0), 6u);
    EXPECT_EQ(FindCharBefore(p, '.', 2), 0u);
    // With 0 this variant returns the first dot, where FindCharBefore starts from the end and
    // returns the last.
    EXPECT_EQ(FindCharBeforeOrFirst(p, '.', 0), 2u);
    EXPECT_EQ(FindCharBeforeOrFirst(p, '.', 6), 4u);

    struct Hit {
        TTextHit got;
        std::size_t pos;
        bool found;
    };
    // FindCharFrom includes its start, so 4 finds the dot at 4, while FindCharAfter goes on to 6.
    // FindWrapBlank accepts a blank exactly at the width: the blanks are at 3 and 6, so width 5
    // gives 3 and width 6 gives 6.
    const Hit hits[] = {
        {FindCharFrom(p, '.', 0), 2, true},      {FindCharFrom(p, '.', 4), 4, true},
        {FindCharFrom(p, '.', 7), 0, false},     {FindCharAfter(p, '.', 4), 6, true},
        {FindCharAfter(p, '.', 6), 0, false},    {FindCharBackFrom(p, '.', 5), 4, true},
        {FindCharBackFrom(p, '.', 1), 0, false}, {FindCharBackFrom(p, '.', 99), 6, true},
        {FindLastChar(p, '.'), 6, true},         {FindLastChar(p, 'x'), 0, false},
        {FindWrapBlank("ab cd ef", 5), 3, true}, {FindWrapBlank("ab cd ef", 6), 6, true},
        {FindWrapBlank("abcdef", 5), 0, false},
    };
    for (std::size_t i = 0; i < std::size(hits); ++i) {
        EXPECT_EQ(hits[i].got.pos, hits[i].pos) << "row " << i;
        EXPECT_EQ(hits[i].got.found, hits[i].found) << "row " << i;
    }

    const TNthHit second = FindNthChar(p, '.', 2, 1);
    EXPECT_EQ(second.pos, 4u);
    EXPECT_EQ(second.found, 2u);
    // From position 3 only the dots at 4 and 6 remain. The position is 0 as there is no fifth one,
    // but the number met is still reported.
    const TNthHit fifth = FindNthChar(p, '.', 5, 3);
    EXPECT_EQ(fifth.pos, 0u);
    EXPECT_EQ(fifth.found, 2u);
    // Removes the last character too, while StripLeadingChars leaves one of them.
    EXPECT_EQ(StripLeadingCharsAll("000", '0'), "");
    EXPECT_EQ(StripLeadingCharsAll("0012", '0'), "12");
}

// ---- Tokens ----------------------------------------------------------------

std::vector<std::string> Tokens(std::string_view s, bool keepSep) {
    std::vector<std::string> out;
    std::size_t pos = 1;
    while (pos <= s.size()) {
        const TToken t = keepSep ? NextTokenKeepSep(GetDefaultSeparators(), pos, s)
                                 : NextToken(GetDefaultSeparators(), pos, s);
        out.push_back(t.separator ? "<" + t.text + ">" : t.text);
    }
    return out;
}

TEST(Tokens, SeparatorsComeBackAsOneCharacterTokens) {
    using V = std::vector<std::string>;
    struct Row {
        std::string text;
        V lost, kept;
    };
    // NextToken swallows one separator directly after a word, and further ones come back as
    // tokens: in x:=12; the colon is lost after x, the equals sign returned, and the semicolon
    // lost after 12. A separator at the start is returned, as there is no word before it.
    const Row rows[] = {
        {"a+b  c", {"a", "b", "< >", "c"}, {"a", "<+>", "b", "< >", "< >", "c"}},
        {"x:=12;", {"x", "<=>", "12"}, {"x", "<:>", "<=>", "12", "<;>"}},
        {"(ab)", {"<(>", "ab"}, {"<(>", "ab", "<)>"}},
        {"Wert", {"Wert"}, {"Wert"}},
        {"a\r\nb", {"a", "<\n>", "b"}, {"a", "<\r>", "<\n>", "b"}},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(Tokens(r.text, false), r.lost) << r.text;
        EXPECT_EQ(Tokens(r.text, true), r.kept) << r.text;
    }
    std::size_t pos = 9;
    const TToken past = NextToken(GetDefaultSeparators(), pos, "ab");
    EXPECT_EQ(past.text, "");
    // A position beyond the end is brought back to one past the last character, here 3 for a text
    // of two.
    EXPECT_EQ(pos, 3u);

    pos = 1;
    EXPECT_EQ(SkipSeparatorTokens(GetDefaultSeparators(), pos, "  ,(x y").text, "x");
    // The x is at 5 and the blank after it is swallowed as well, so reading goes on at the y.
    EXPECT_EQ(pos, 7u);
    pos = 1;
    const TToken none = SkipSeparatorTokens(GetDefaultSeparators(), pos, " ; ");
    // With separators only, the result is itself a separator token, so callers must check the flag
    // before taking the text as a word.
    EXPECT_TRUE(none.separator);
    EXPECT_EQ(pos, 4u);
}

// Checks all 256 codes, so a character wrongly added to a set is noticed as well as a missing one.
// The line break set is the smaller: CR, LF, the colon, the comparison signs, braces and the
// exclamation mark separate tokens but are no place to break a line.
TEST(Tokens, TheTwoSetsHoldTheirMembers) {
    const std::string lineBreak = " ()*+,-/;[]";
    const std::string separators = "\n\r !()*+,-/:;<=>[]{}";
    for (int c = 0; c < 256; ++c) {
        const char ch = static_cast<char>(c);
        EXPECT_EQ(LineBreakSet().Contains(ch), c != 0 && lineBreak.find(ch) != std::string::npos)
            << c;
        EXPECT_EQ(GetDefaultSeparators().Contains(ch),
                  c != 0 && separators.find(ch) != std::string::npos)
            << c;
    }
}

}  // namespace
}  // namespace valdoran
