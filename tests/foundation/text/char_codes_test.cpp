#include "foundation/text/char_codes.h"

#include <gtest/gtest.h>

namespace valdoran {
namespace {

using namespace std::string_literals;

TEST(CharCodes, CodeFormAndBackAreInverse) {
    EXPECT_EQ(StrToCharCodes("AB"), "#65#66");
    EXPECT_EQ(StrToCharCodes(""), "");
    EXPECT_EQ(CharCodesToStr("#65#66"), "AB");
    // texts of up to 50 characters with codes below 100
    for (std::size_t n = 1; n <= 50; n += 7) {
        std::string s;
        for (std::size_t i = 0; i < n; ++i) s += static_cast<char>((i * 37 + n) % 100);
        EXPECT_EQ(CharCodesToStr(StrToCharCodes(s)), s) << n;
    }
    // every byte, in runs of 60 that fit the form
    for (int first = 0; first < 256; first += 60) {
        std::string s;
        for (int c = first; c < std::min(first + 60, 256); ++c) s += static_cast<char>(c);
        const std::string codes = StrToCharCodes(s);
        EXPECT_LT(codes.size(), 254u);
        EXPECT_EQ(CharCodesToStr(codes), s) << first;
    }
}

TEST(CharCodes, TheCodeFormEndsBeforeTheFirstCodeThatDoesNotFit) {
    const std::string as(255, 'A');
    const std::string codes = StrToCharCodes(as);
    EXPECT_EQ(codes.size(), 252u);  // 84 items of "#65"; the 85th would reach 255
    EXPECT_EQ(CharCodesToStr(codes), std::string(84, 'A'));

    // a shorter code later on is not taken: the form stays a prefix of the text
    const std::string mixed = std::string(62, '\xC8') + "A" + "\xC8" + "\x05";
    std::string expected;
    for (int i = 0; i < 62; ++i) expected += "#200";
    expected += "#65";
    EXPECT_EQ(StrToCharCodes(mixed), expected);
    EXPECT_EQ(CharCodesToStr(StrToCharCodes(mixed)), mixed.substr(0, 63));
}

TEST(CharCodes, DecodingRules) {
    struct Row {
        std::string in, out;
        std::size_t bad;
    };
    const Row rows[] = {
        {"  abc ", "  abc ", 0},  // not a code form: untouched, blanks included
        {"a#65", "a#65", 0},      {"", "", 0}, {"  #65#66 ", "AB", 0},  // trimmed before it is read
        {"#65# 66 ", "AB", 0},                                          // blanks around an item
        {"#65#x#66", "AAB", 1},  // a bad item repeats the value before it
        {"#x#66", "\0B"s, 1},    // 0 for the first item
        {"#300", "\0"s, 1},      // beyond a byte
        {"#65#", "AA", 1},       // the empty part after the last "#"
        {"#0#255", "\0\xFF"s, 0},
    };
    for (const Row& r : rows) {
        const TCharCodesText t = CharCodesToStrEx(r.in);
        EXPECT_EQ(t.text, r.out) << r.in;
        EXPECT_EQ(t.bad, r.bad) << r.in;
        EXPECT_EQ(CharCodesToStr(r.in), r.out) << r.in;
    }
    // the working copy holds 255 characters: 127 items and a last lone "#"
    std::string many;
    for (int i = 0; i < 300; ++i) many += "#1";
    const TCharCodesText t = CharCodesToStrEx(many);
    EXPECT_EQ(t.text, std::string(128, '\x01'));
    EXPECT_EQ(t.bad, 1u);
}

TEST(CharCodes, SettingValues) {
    struct Row {
        std::string line, value;
        std::size_t bad;
    };
    const Row rows[] = {
        {"Name=abc;comment", "abc", 0},
        {"Name=abc", "abc", 0},
        {"Name=a=b", "a=b", 0},
        {"abc;x", "abc", 0},
        {"Sep=#59", ";", 0},  // a semicolon in code form survives
        {"Text=#72#105", "Hi", 0},
        {"Name=", "", 0},
        {"Bad=#1#y", "\x01\x01", 1},
    };
    for (const Row& r : rows) {
        const TCharCodesText t = ParseSettingValue(r.line);
        EXPECT_EQ(t.text, r.value) << r.line;
        EXPECT_EQ(t.bad, r.bad) << r.line;
    }
    EXPECT_EQ(ValueAfterEquals("abc"), "abc");
    EXPECT_EQ(ValueAfterEquals("a=b=c"), "b=c");
    EXPECT_EQ(ValueBeforeSemicolon("a;b;c"), "a");
    EXPECT_EQ(ValueBeforeSemicolon("abc"), "abc");
}

}  // namespace
}  // namespace valdoran
