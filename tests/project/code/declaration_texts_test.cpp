// Declaration texts of routine parameters and the writing of generated
// source lines.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/support/temp_folder.h"
#include "foundation/text/cp1252.h"
#include "foundation/files/path_map.h"
#include "foundation/text/text_hooks.h"
#include "project/code/declaration_texts.h"

namespace valdoran {
namespace {

using testing_support::ReadAll;
using testing_support::TempFolder;

// Short form of one parameter. The kind picks the prefix in a declaration: 0 gives none, 2 gives
// VAR and 3 gives KONSTVAR. The type is a display number, such as 0 for Wert, 1 for Datum or 7 for
// Ganzzahl.
struct Param {
    std::uint16_t kind;
    const char* name;
    std::uint16_t type;
};

// Builds a zeroed routine record and copies the parameters into its parallel arrays. The arrays
// have eight places, so a test must not pass more than eight parameters.
TSysRoutineRec Routine(const char* name, bool function, std::vector<Param> params,
                       std::uint8_t result = 0) {
    TSysRoutineRec r{};
    r.name = name;
    r.isFunction = function ? 1 : 0;
    r.resultDisplay = result;
    r.paramCount = static_cast<std::uint8_t>(params.size());
    for (std::size_t i = 0; i < params.size(); ++i) {
        r.paramKinds[i] = params[i].kind;
        r.paramNames[i] = params[i].name;
        r.paramDisplay[i] = params[i].type;
    }
    return r;
}

TEST(DeclarationTexts, PrefixIgnoresCase) {
    EXPECT_TRUE(HasPrefixNoCase("WriteLn(x)", "writeln"));
    EXPECT_TRUE(HasPrefixNoCase("abc", ""));
    EXPECT_FALSE(HasPrefixNoCase("ab", "abc"));
    // Case folding has to cover the umlauts of code page 1252, not just ASCII letters.
    EXPECT_TRUE(HasPrefixNoCase(Cp1252("Öltemperatur"), Cp1252("öl")));
}

TEST(DeclarationTexts, ParameterLists) {
    // The expected type names are the untranslated ones, so a hook set by another test must not be
    // active here.
    ResetTextHooks();
    const TSysRoutineRec r = Routine("Mix", true, {{0, "a", 0}, {2, "b", 1}, {3, "c", 7}}, 7);
    const TParamList p = TParamList::Of(r);
    EXPECT_EQ(MakeParamDeclList(p), "a;VAR b;KONSTVAR c");
    EXPECT_EQ(MakeParamList(false, p), "a;VAR b;KONSTVAR c");
    EXPECT_EQ(MakeParamList(true, p), "a:Wert;VAR b:Datum;KONSTVAR c:Ganzzahl");

    std::string text = "Mix";
    AppendRoutineCallParams(r, true, text);
    EXPECT_EQ(text, "Mix(a:Wert;VAR b:Datum;KONSTVAR c:Ganzzahl):Ganzzahl");

    text = "Mix";
    AppendCallParams(std::nullopt, true, p, text);  // no result type given
    EXPECT_EQ(text, "Mix(a:Wert;VAR b:Datum;KONSTVAR c:Ganzzahl)");

    TParamList untyped = p;
    // Without types in the list the parameters stay bare even though the flag asks for types; the
    // result type 3 is still appended as LiZeit.
    untyped.hasTypes = false;
    text.clear();
    AppendCallParams(3, true, untyped, text);
    EXPECT_EQ(text, "(a;VAR b;KONSTVAR c):LiZeit");

    text = "X";
    AppendParamBrackets(p, text);
    EXPECT_EQ(text, "X(a;VAR b;KONSTVAR c)");
}

TEST(DeclarationTexts, NoParametersGiveNoBrackets) {
    TParamList none;
    std::string text = "P";
    AppendCallParams(std::nullopt, true, none, text);
    EXPECT_EQ(text, "P");
    // 0 is a real type number (Wert) and does not mean "no result", so it is the false flag that
    // keeps a result type out of the text.
    AppendCallParams(0, false, none, text);  // result types only with the flag
    EXPECT_EQ(text, "P");
}

TEST(DeclarationTexts, DamagedCountsStayWithinTheEightParameters) {
    TSysRoutineRec r = Routine("R", false, {});
    // Both counts are out of range on purpose: 200 is limited to the eight stored names, and -3
    // gives an empty list.
    r.paramCount = 200;
    for (auto& n : r.paramNames) n = "p";
    EXPECT_EQ(MakeParamDeclList(TParamList::Of(r)), "p;p;p;p;p;p;p;p");
    r.paramCount = 0;
    TParamList p = TParamList::Of(r);
    p.count = -3;
    EXPECT_EQ(MakeParamDeclList(p), "");
}

// Gives each test an open file in its own temporary folder. CodeIndentDepth is a global, so it is
// set to 0 before and after each test. Written() closes the file before reading it back, so call
// it once, after the last write.
class GeneratedSource : public ::testing::Test {
  protected:
    void SetUp() override {
        CodeIndentDepth = 0;
        path = dir / "gen.pas";
        ASSERT_TRUE(OpenTextWrite(file, WindowsPathOf(path)));
    }
    void TearDown() override { CodeIndentDepth = 0; }
    std::string Written() {
        file.Close();
        return ReadAll(path);
    }
    TempFolder dir;
    std::string path;
    TTextFile file;
};

TEST_F(GeneratedSource, CodeLinesAreIndentedAndWrittenWithoutUmlauts) {
    // Three blanks are expected before the code line and before the line written with true.
    // WriteCodeLine also spells out ö as oe and ß as ss, while WriteGenLine with false leaves both
    // indent and umlauts alone.
    CodeIndentDepth = 3;
    WriteCodeLine(file, Cp1252("Größe:=1;"));
    WriteGenLine(false, file, Cp1252("Größe"));
    WriteGenLine(true, file, "x");
    EXPECT_EQ(Written(), Cp1252("   Groesse:=1;\r\nGröße\r\n   x\r\n"));
}

struct HeaderCase {
    const char* what;
    TGenRoutineKind kind;
    bool convert;
    std::size_t width;
    std::vector<Param> params;
    const char* expected;
};

// A statement is headed "Anweisung" unless it is converted, when it becomes a "Procedure". Kinds 1
// and 2 both print as "var" here. A parameter goes on the opening line only while the length
// including its separator stays below the width: 15 + 11 = 26 wraps at width 26 but fits at 27.
TEST_F(GeneratedSource, RoutineHeaders) {
    const std::vector<HeaderCase> cases = {
        {"procedure", TGenRoutineKind::Procedure, true, 80, {}, "Procedure Calc;\r\n"},
        {"function", TGenRoutineKind::Function, true, 80, {}, "Function Calc:real;\r\n"},
        {"statement", TGenRoutineKind::Statement, false, 80, {}, "Anweisung Calc;\r\n"},
        {"converted statement", TGenRoutineKind::Statement, true, 80, {}, "Procedure Calc;\r\n"},
        {"parameters",
         TGenRoutineKind::Function,
         true,
         80,
         {{0, "a", 0}, {2, "b", 0}},
         "Function Calc(a:real;var b:real):real;\r\n"},
        // "Procedure Calc(" is 15 characters; "alpha:real;" would make 26.
        {"wrapped",
         TGenRoutineKind::Procedure,
         false,
         26,
         {{0, "alpha", 0}, {1, "beta", 0}},
         "Procedure Calc(\r\n  alpha:real;\r\n  var beta:real);\r\n"},
        {"just fits",
         TGenRoutineKind::Procedure,
         false,
         27,
         {{0, "alpha", 0}},
         "Procedure Calc(alpha:real);\r\n"},
    };
    for (const HeaderCase& c : cases) {
        // A new folder and file for each case keep the headers apart, so each is compared alone.
        TempFolder d;
        TTextFile f;
        ASSERT_TRUE(OpenTextWrite(f, WindowsPathOf(d / "h.pas")));
        WriteProcHeader(c.width, c.convert, f, c.kind, Routine("Calc", false, c.params));
        f.Close();
        EXPECT_EQ(ReadAll(d / "h.pas"), c.expected) << c.what;
    }
}

TEST_F(GeneratedSource, SourceLinesSkipEmptyLinesAndStopAt301) {
    WriteSourceLines(false, 80, "a:=1;\r\n\r\nb:=2;\r\n", file);
    std::string many;
    for (int i = 1; i <= 310; ++i) many += (i == 301 ? "last\r" : (i > 301 ? "x\r" : "\r"));
    WriteSourceLines(false, 80, many, file);  // 300 empty lines, then line 301, then more
    EXPECT_EQ(Written(), "a:=1;\r\nb:=2;\r\nlast\r\n");
}

TEST_F(GeneratedSource, SourceLinesEndAtAZeroByteAndWrapAtTheWidth) {
    std::string src = "aaaa bbbb cccc dddd eeee ffff gggg";
    src += '\0';
    src += "hidden";
    // The first five words with their blanks make exactly 25 characters, so the line breaks there
    // and keeps its trailing blank. Nothing after the zero byte is written.
    WriteSourceLines(false, 25, src, file);
    EXPECT_EQ(Written(), "aaaa bbbb cccc dddd eeee \r\nffff gggg\r\n");
}

TEST_F(GeneratedSource, TextLinesKeepEmptyLines) {
    // Unlike WriteSourceLines, the empty middle line is kept, and the last line gets a line end
    // although the text has none.
    WriteTextLines(80, file, "eins\r\n\r\nzwei");
    EXPECT_EQ(Written(), "eins\r\n\r\nzwei\r\n");
}

TEST_F(GeneratedSource, LongSourceTextsAreWrittenWhole) {
    std::string src;
    // 90 short lines stay below both the line limit and the width, so each must give exactly one
    // written line.
    for (int i = 0; i < 90; ++i) src += "x:=" + std::to_string(i % 10) + ";\r\n";  // 900 characters
    WriteSourceLines(true, 80, src, file);
    const std::string out = Written();
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 90);
}

}  // namespace
}  // namespace valdoran
