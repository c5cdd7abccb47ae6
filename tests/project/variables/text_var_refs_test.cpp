// Text variables with embedded variable references: parsing an entered
// text and giving it back for editing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/text/cp1252.h"
#include "foundation/text/text_hooks.h"
#include "project/support/names_fixture.h"
#include "project/names/project_translation.h"
#include "project/variables/text_var_refs.h"

namespace valdoran {
namespace {

using testing_fixture::NamesTest;

// Checks that a text entered with #names is split into plain text and variable references, and
// that the split record can be turned back into the entered text. ParseTextRefs cuts the names
// out, keeps the remaining text as one string and notes where the piece before each reference
// ends; FormatTextWithRefs puts the names back and translates the pieces on request. The fixture
// provides the named variables these calls look up, while the last test works on the global
// translation switches alone.
class TextVarRefs : public NamesTest {
  protected:
    void SetUp() override {
        NamesTest::SetUp();
        FillSysVars(3);  // S1, S2, S3
        // The order of these calls fixes the numbers the cases expect: Temp is 1 and Druck 2 in
        // class 1, Ventil is 1 in class 2, and S1 to S3 count in class 0.
        AddVar("Temp");
        AddVar("Druck");
        AddIOVar("Ventil");
        AddTextVar("Gruss");
        var = TTextVarRec{};
        var.name = "Ziel";
    }
    void TearDown() override {
        // TranslateHook is global, so a translation set by one test would otherwise reach the
        // next.
        ResetTextHooks();
        NamesTest::TearDown();
    }
    TTextVarRec var;
};

TEST_F(TextVarRefs, OneReferenceInTheMiddle) {
    ASSERT_TRUE(ParseTextRefs(*m, "Wert #Temp ist hoch", true, var));
    EXPECT_EQ(var.text.str(), "Wert  ist hoch");
    ASSERT_EQ(var.refCount, 1);
    EXPECT_EQ(var.refs[0].operandClass, 1);
    EXPECT_EQ(var.refs[0].number, 1);
    // The piece "Wert " has five characters, so the name belongs back after character 5. The two
    // blanks in the stored text are those that stood on either side of "#Temp".
    EXPECT_EQ(var.pieceEnds[0], 5);
    EXPECT_EQ(FormatTextWithRefs(*m, 0, var), "Wert #Temp ist hoch");
}

struct ParseCase {
    const char* text;
    const char* stored;
    std::vector<std::pair<int, int>> refs;  // class, number
    std::vector<int> ends;
};

TEST_F(TextVarRefs, PiecesAndReferences) {
    // Ends count from the start of the stored text, not from the previous piece. For "#S2 und
    // #Ventil , #Temp" the pieces are "", " und " and " , ", which gives 0, 5 and 5 + 3 = 8.
    const std::vector<ParseCase> cases = {
        {"ohne Verweis", "ohne Verweis", {}, {}},
        {"#Temp", "", {{1, 1}}, {0}},
        {"#Druck.", ".", {{1, 2}}, {0}},  // a name also ends at a "."
        {"#S2 und #Ventil , #Temp", " und  , ", {{0, 2}, {2, 1}, {1, 1}}, {0, 5, 8}},
        {"#temp", "", {{1, 1}}, {0}},  // names ignore case
        // A fifth reference is not parsed: it stays text.
        {"#S1 #S2 #S3 #Temp #Druck!",
         "    #Druck!",
         {{0, 1}, {0, 2}, {0, 3}, {1, 1}},
         {0, 1, 2, 3}},
    };
    for (const ParseCase& c : cases) {
        TTextVarRec v{};
        ASSERT_TRUE(ParseTextRefs(*m, c.text, true, v)) << c.text;
        EXPECT_EQ(v.text.str(), c.stored) << c.text;
        ASSERT_EQ(v.refCount, c.refs.size()) << c.text;
        for (std::size_t i = 0; i < c.refs.size(); ++i) {
            EXPECT_EQ(v.refs[i].operandClass, c.refs[i].first) << c.text << " ref " << i;
            EXPECT_EQ(v.refs[i].number, c.refs[i].second) << c.text << " ref " << i;
            EXPECT_EQ(v.pieceEnds[i], c.ends[i]) << c.text << " ref " << i;
        }
    }
    // Reporting was switched on for each case, so the unparsed fifth reference raises no message
    // either.
    EXPECT_TRUE(Shown().empty());
}

TEST_F(TextVarRefs, FormattedTextParsesBackToTheSameRecord) {
    ASSERT_TRUE(ParseTextRefs(*m, "#S2 und #Ventil , #Temp", false, var));
    const std::string edited = FormatTextWithRefs(*m, 0, var);
    EXPECT_EQ(edited, "#S2 und #Ventil , #Temp");
    TTextVarRec again{};
    ASSERT_TRUE(ParseTextRefs(*m, edited, false, again));
    EXPECT_EQ(again.text.str(), var.text.str());
    // The whole array is compared, unused places included, which works because both records start
    // out zeroed.
    EXPECT_EQ(std::memcmp(again.refs, var.refs, sizeof(var.refs)), 0);
}

struct BadCase {
    const char* text;
    bool report;
    std::vector<std::string> messages;
};

TEST_F(TextVarRefs, BadNamesFailAndLeaveTheVariableAlone) {
    const std::vector<BadCase> cases = {
        {"Wert # Temp", true, {}},  // empty name
        {"Wert #Fehlt hier", true, {"Variable Fehlt nicht gefunden"}},
        {"Wert #Fehlt hier", false, {}},
        {"Gruss: #Gruss", true, {"vart:10"}},                        // a text variable
        {"#Temp #Gruss", true, {"vart:10"}},                         // after a good one
        {"#Ventil: zu", true, {"Variable Ventil: nicht gefunden"}},  // a name ends at a blank
    };
    for (const BadCase& c : cases) {
        HeadlessBoxes().Clear();
        TTextVarRec v{};
        // Old content that a failed parse must keep. "#Temp #Gruss" is the telling case: its first
        // name is found, so writing references straight into the record would turn class 2 into 1
        // before the second name fails.
        v.text = "alt";
        v.refCount = 1;
        v.refs[0].operandClass = 2;
        v.refs[0].number = 1;
        EXPECT_FALSE(ParseTextRefs(*m, c.text, c.report, v)) << c.text;
        EXPECT_EQ(Shown(), c.messages) << c.text;
        EXPECT_EQ(v.text.str(), "alt") << c.text;
        EXPECT_EQ(v.refCount, 1) << c.text;
        EXPECT_EQ(v.refs[0].operandClass, 2) << c.text;
    }
}

TEST_F(TextVarRefs, TranslatedPiecesCarryTheMark) {
    ASSERT_TRUE(ParseTextRefs(*m, "Wert #Temp hoch", false, var));
    // The hook sees one piece at a time with its blanks, so the keys must match "Wert " and "
    // hoch" exactly. The word for the mark passes through the same hook.
    TranslateHook = [](std::string_view s) {
        if (s == "Wert ") return std::string("Value ");
        if (s == " hoch") return std::string(" high");
        if (s == Cp1252("übersetzt")) return std::string("translated");
        return std::string(s);
    };
    EXPECT_EQ(FormatTextWithRefs(*m, 2, var), "Value #Temp high(translated)");
    EXPECT_EQ(FormatTextWithRefs(*m, 0, var), "Wert #Temp hoch");
    var.refCount = 0;
    var.text = "Wert ";
    // Without references the text is still translated, but no mark is added.
    EXPECT_EQ(FormatTextWithRefs(*m, 2, var), "Value ");
}

TEST_F(TextVarRefs, DamagedPieceEndsStayInsideTheText) {
    var.text = "abc";
    var.refCount = 9;  // more than the four places
    for (auto& r : var.refs) r = TOperandRef{1, 1, 0};
    const std::uint8_t ends[] = {200, 1, 2, 250};
    std::memcpy(var.pieceEnds, ends, sizeof(ends));
    // The end 200 is cut to the length 3 and yields "abc". The ends 1 and 2 lie before that point
    // and 250 is cut to 3 again, so the other pieces are empty, and only four references are
    // shown.
    EXPECT_EQ(FormatTextWithRefs(*m, 0, var), "abc#Temp#Temp#Temp#Temp");
}

TEST(ProjectTranslation, FlagsAndTheProjectSwitch) {
    ResetTextHooks();
    TranslateHook = [](std::string_view s) { return "T(" + std::string(s) + ")"; };
    EXPECT_EQ(TranslateIf(0, "a"), "a");
    EXPECT_EQ(TranslateIf(1, "a"), "a");  // no language active
    EXPECT_EQ(TranslateIf(2, "a"), "T(a)");
    // Flag 1 translates only while this switch is on; flag 0 never does and flag 2 does so without
    // it.
    TranslationActive = true;
    EXPECT_EQ(TranslateIf(1, "a"), "T(a)");
    ProjektTranslation = 0;
    EXPECT_EQ(TranslateProjektText("a"), "a");
    ProjektTranslation = 1;
    EXPECT_EQ(TranslateProjektText("a"), "T(a)");
    EXPECT_EQ(MakeTranslatedMark(0), "");
    EXPECT_EQ(MakeTranslatedMark(1), "(T(" + Cp1252("übersetzt") + "))");
    EXPECT_EQ(TranslateWithMark(0, "a"), "a");
    EXPECT_EQ(TranslateWithMark(1, "a"), "T(a)(T(" + Cp1252("übersetzt") + "))");
    // Both settings outlive the test, so they are put back for those that follow.
    ProjektTranslation = 0;
    ResetTextHooks();
}

}  // namespace
}  // namespace valdoran
