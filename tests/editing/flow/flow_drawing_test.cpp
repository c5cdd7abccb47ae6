/*
 * Lays out and draws flow charts of small processes on a canvas that records its calls, and checks
 * the texts and boxes that arrive there. The layout has to be computed before the chart is drawn,
 * because drawing reads the rows from it; the fixture's helper does both and returns the texts in
 * drawing order. Names and source texts reach the drawing through callbacks in the drawing record,
 * which the tests replace to see which one is used. Single elements can also be drawn without a
 * layout, at a position given by the caller.
 */
#include "editing/flow/flow_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "editing/flow/flow_objects.h"
#include "foundation/drawing/recording_canvas.h"

namespace valdoran {
namespace {

// The starting point is a main branch of three steps with one action each and no conditions. Tests
// change the process or the callbacks first and draw afterwards.
struct FlowDrawingTest : ::testing::Test {
    std::unique_ptr<Prozess> p = std::make_unique<Prozess>();
    TFlowChartMetrics m;
    TAblaufLayoutRec l;
    TFlowDrawing d;

    void SetUp() override {
        d.cellWidth = 10;
        p->stepCount = 3;
        p->branches[0] = {1, 3, 0, 0, 0, 0};
        for (int s = 1; s <= 3; ++s) {
            p->Schritt(s).actionCount = 1;
            p->Schritt(s).actions[0].statementNr = static_cast<std::int16_t>(s);
            // Keeps jumps and waits out of the chart, so that a test sees only those it adds
            // itself.
            p->Logikblock(s).condKind = kCondIgnored;
        }
        // Statement 3 counts as invalid, so the chart of every test also contains an action with
        // an error text.
        d.actionText = [](int nr) { return nr > 2 ? "Anweisungsnummer falsch:" + std::to_string(nr) : "Ventil" + std::to_string(nr); };
    }
    std::vector<std::string> Texts(int first, int last) {
        // Laid out anew on each call, so changes a test made to the process since the last drawing
        // are taken into account.
        LayoutFlowChart(*p, m, l, 40, 2);
        RecordingCanvas canvas(1000, 2000);
        DrawFlowChart(canvas, *p, m, l, d, first, last);
        std::vector<std::string> texts;
        // A recorded call is one string. "TextOut " fills the first 8 characters, so the search
        // from there finds the blank behind the coordinates, and what follows is the text,
        // including its own blanks.
        for (const auto& call : canvas.CallsOf("TextOut")) texts.push_back(call.substr(call.find(' ', 8) + 1));
        return texts;
    }
    static bool Has(const std::vector<std::string>& texts, std::string_view text) {
        // Looks for a part of a text, so a short word is also found inside a longer label; where
        // that matters, the tests compare whole texts.
        return std::any_of(texts.begin(), texts.end(), [&](const std::string& t) { return t.find(text) != std::string::npos; });
    }
};

TEST_F(FlowDrawingTest, WaitTextsCountCycles) {
    struct Case {
        int ms, cycles;
        const char* text;
    } cases[] = {{10, 1, "Warten 10 ms (1 Takt)"}, {300, 3, "Warten 300 ms (3 Takte)"}};
    for (const auto& c : cases) {
        p->Logikblock(2).waitBeforeStep = 1;
        p->Logikblock(2).waitTime = static_cast<std::int16_t>(c.ms);
        // Set by hand, since the text prints the stored cycles and does not work them out from the
        // time.
        p->Logikblock(2).waitCycles = static_cast<std::int16_t>(c.cycles);
        EXPECT_EQ(FlowWaitText(p->Logikblock(2)), c.text);
        EXPECT_TRUE(Has(Texts(1, 3), c.text)) << c.text;
    }
}

TEST_F(FlowDrawingTest, ActionsStepsAndMarkers) {
    p->Schritt(2).actions[0].locked = 1;
    // The end step gets an E behind its label.
    p->endStep = 3;
    const auto texts = Texts(1, 3);
    EXPECT_TRUE(Has(texts, "Start"));
    EXPECT_TRUE(Has(texts, "Ende"));
    EXPECT_TRUE(Has(texts, "Ventil1"));
    EXPECT_TRUE(Has(texts, "GESPERRT Ventil2"));
    EXPECT_TRUE(Has(texts, "Anweisungsnummer falsch:"));
    EXPECT_TRUE(Has(texts, "Schritt 3  E"));
    EXPECT_TRUE(Has(texts, "    2 "));
    // A page of the middle steps has neither marker.
    const auto middle = Texts(2, 2);
    // Start is drawn with the first step and Ende with the last, so a page showing only step 2
    // must have neither.
    EXPECT_FALSE(Has(middle, "Start"));
    EXPECT_FALSE(Has(middle, "Ende"));
    EXPECT_TRUE(Has(middle, "Schritt 2 "));
}

// An expanded step shows its statements' and its condition's source text;
// its action grows by the wrapped source lines, the other steps keep theirs.
TEST_F(FlowDrawingTest, AnExpandedStepShowsItsSourceTexts) {
    // 49 characters at 24 per line: two full pieces and a single x.
    const std::string longLine(2 * (m.actionWidth + 2) + 1, 'x');  // three pieces
    const std::string source = "zaehlstand = zaehlstand + 1;\r\n" + longLine + "\r\n";
    // Every statement has a source text, so finding "y = 0;" in the chart would reveal that a step
    // not expanded shows its source.
    d.statementSource = [&](int nr) { return nr == 2 ? source : std::string("y = 0;"); };
    d.statementNamed = [](int nr) { return nr == 1; };
    d.conditionSource = [](int nr) { return nr == 2 ? std::string("zaehlstand >= 10;") : std::string(); };
    // Step 2 needs a condition with an input, else there would be no condition text to expand.
    p->Logikblock(2).condKind = kCondWait;
    p->Logikblock(2).gates[0].inputCount = 1;
    p->Logikblock(2).gates[0].inputs[0].source = 2;
    TStepExpandedFlags expanded{};
    // Indexed by the step's number, not from 0.
    expanded[2] = 1;
    d.expanded = &expanded;

    // The layout gets the flags and sources as arguments, the drawing finds them in d. Both must
    // be the same, or the texts would not fit the rows reserved for them. The helper Texts() lays
    // out without them and cannot be used here.
    LayoutFlowChart(*p, m, l, 40, 2, &expanded, d.statementSource);
    // The difference between neighbouring entries is the height of action 1 in rows.
    EXPECT_EQ(l.actionRows[1][2] - l.actionRows[1][1], 1) << "not expanded";
    EXPECT_EQ(l.actionRows[2][2] - l.actionRows[2][1], ExpandedActionRows(source, m.actionWidth));
    EXPECT_EQ(ExpandedActionRows(source, m.actionWidth), 5) << "1 + 3 wrapped lines: round(4 / 1.6) + 2";
    RecordingCanvas canvas(1000, 2000);
    DrawFlowChart(canvas, *p, m, l, d, 1, 3);
    std::vector<std::string> texts;
    for (const auto& call : canvas.CallsOf("TextOut")) texts.push_back(call.substr(call.find(' ', 8) + 1));
    EXPECT_TRUE(Has(texts, "Aktion 1(Anw:2):")) << ::testing::PrintToString(texts);
    // Source lines wrap at the action column width + 2 (24); no empty line
    // after the last line end.
    const std::string piece(24, 'x');
    // The first source line has 28 characters and breaks behind the blank at 24. "Schritt 3 "
    // following directly shows that the final line end adds no empty line.
    const std::vector<std::string> lines{"zaehlstand = zaehlstand ", "+ 1;", piece, piece, "x", "Schritt 3 "};
    // Searched as a whole text and compared as a run, so order and completeness are checked, not
    // just presence.
    const auto at = std::find(texts.begin(), texts.end(), lines[0]);
    ASSERT_NE(at, texts.end()) << ::testing::PrintToString(texts);
    EXPECT_EQ(std::vector<std::string>(at, std::min(texts.end(), at + 6)), lines);
    EXPECT_TRUE(Has(texts, "zaehlstand >= 10;"));
    EXPECT_TRUE(Has(texts, "Ventil1")) << "step 1 is not expanded";
    EXPECT_FALSE(Has(texts, "y = 0;"));
}

TEST_F(FlowDrawingTest, JumpsAreLabelled) {
    p->Logikblock(3).condKind = kCondJumpToStep;
    p->Logikblock(3).jumpStep = 1;
    p->Logikblock(1).condKind = kCondJumpToStep;
    // Target 0 names no step, so this jump is labelled with a bare "nein".
    p->Logikblock(1).jumpStep = 0;
    const auto texts = Texts(1, 3);
    EXPECT_TRUE(Has(texts, "nein: zu Schritt 1 "));
    // A jump is labelled at both ends: where it leaves and at the step it reaches.
    EXPECT_TRUE(Has(texts, "von Schritt 3 "));
    // Compares whole texts: "nein: zu Schritt 1 " does not count, only the label of step 1's jump.
    EXPECT_TRUE(std::count(texts.begin(), texts.end(), "nein") == 1);
    EXPECT_TRUE(Has(texts, "ja"));
}

// Named steps show number and name; a parallel branch is labelled where
// it leaves, where it starts, where it ends and where it comes back; a
// wait time from a variable names the variable.
TEST_F(FlowDrawingTest, NamedStepsBranchMarkersAndAWaitFromAVariable) {
    p->stepCount = 6;
    p->branches[0] = {1, 4, 0, 0, 0, 0};
    p->lastBranch = 1;
    // Steps 5 and 6 form the branch; it leaves at step 2 and returns behind step 3, which is why
    // the chart says "zu Schritt 4 ".
    p->branches[1] = {5, 6, 2, 3, 0, 0};
    // SetUp prepared steps 1 to 3 only.
    for (int s = 4; s <= 6; ++s) {
        p->Schritt(s).actionCount = 1;
        p->Logikblock(s).condKind = kCondIgnored;
    }
    p->Logikblock(2).condKind = kCondParallelBranch;
    // The index into branches; it has to agree with the entry above, which names step 2 as its
    // origin.
    p->Logikblock(2).parallelBranch = 1;
    p->Logikblock(2).gates[0].inputCount = 1;
    p->Schritt(1).name = "Pumpe";
    p->Logikblock(3).waitBeforeStep = 1;
    p->Logikblock(3).waitLinkClass = 72;
    p->Logikblock(3).waitLinkNr = 1;
    // Any other class or number gives "?", so "Warten Dauer" appears only if both parts of the
    // link are passed on.
    d.operandText = [](int cls, int nr) { return cls == 72 && nr == 1 ? std::string("Dauer") : std::string("?"); };
    const auto texts = Texts(1, 6);
    for (const char* expected : {"1 Pumpe", "Schritt 2 ", "nein: zu Schritt 5 (P-Zweig01)", "ja",
                                 "P-Zweig01 von Schritt 2 ", "zu Schritt 4 ", "von Schritt 6 (P-Zweig01)",
                                 "Warten Dauer"})
        EXPECT_TRUE(Has(texts, expected)) << expected << " in " << ::testing::PrintToString(texts);
    EXPECT_FALSE(Has(texts, "S1"));
    // Called without the callback, the text falls back to the stored time, here 0.
    EXPECT_EQ(FlowWaitText(p->Logikblock(3)), "Warten 0 ms (0 Takt)") << "without the operand texts";
}

TEST(FlowChartCellSizeTest, TheBoxIsOnePointSixTextHeightsMadeEven) {
    struct Case {
        int textHeight, box;
    } cases[] = {{10, 16}, {13, 22}, {15, 24}, {12, 20}, {1, 2}};
    // 13 gives 20.8, rounded to 21 and raised to 22; 12 gives 19.2, so 19 and then 20. An even box
    // can be halved without a remainder, which the half height relies on.
    for (const auto& c : cases) {
        TFlowDrawing d;
        SetFlowChartCellSize(d, 7, c.textHeight);
        EXPECT_EQ(d.rowHeight, c.box) << c.textHeight;
        EXPECT_EQ(d.halfBoxHeight, c.box / 2);
        EXPECT_EQ(d.cellWidth, 7);
        // Half of 7 in whole numbers.
        EXPECT_EQ(d.halfCellWidth, 3);
        EXPECT_EQ(d.halfTextHeight, c.textHeight / 2);
        EXPECT_EQ(d.textOffset, c.textHeight / 2);
    }
    TFlowDrawing up;
    // The last argument is the direction of the text offset: -1 turns the 7 of a height of 14 into
    // -7.
    SetFlowChartCellSize(up, 8, 14, -1);
    EXPECT_EQ(up.textOffset, -7);
}

TEST_F(FlowDrawingTest, SingleElementsDrawAloneWhatTheChartShows) {
    SetFlowChartCellSize(d, 10, 12);
    LayoutFlowChart(*p, m, l, 40, 2);
    p->Schritt(2).actions[0].locked = 1;
    // Replaces the ignored condition of SetUp, so that step 1 has a transition to draw.
    p->Logikblock(1).condKind = kCondWait;
    d.conditionText = [](int nr) { return "Taster" + std::to_string(nr); };
    const auto texts = [](RecordingCanvas& c) {
        std::vector<std::string> out;
        for (const auto& call : c.CallsOf("TextOut")) out.push_back(call.substr(call.find(' ', 8) + 1));
        return out;
    };
    {
        RecordingCanvas c(1000, 1000);
        DrawTransitionOfStep(c, *p, m, d, 1, m.stepLineColumn, 3);
        ASSERT_EQ(texts(c).size(), 1u);
        // The single drawing must use the same label function as other callers, marks included.
        EXPECT_EQ(texts(c)[0], GetStepLabelMarked(*p, 1));
        EXPECT_EQ(c.CallsOf("Rectangle").size(), 1u);
    }
    {
        RecordingCanvas c(1000, 1000);
        DrawActionBox(c, *p, m, d, 2, 1, m.stepLineColumn, 4, 5);
        ASSERT_EQ(texts(c).size(), 1u);
        // rfind with position 0 tests the beginning only; what follows the name is left open.
        EXPECT_EQ(texts(c)[0].rfind("GESPERRT Ventil2", 0), 0u) << texts(c)[0];
        // An action the step does not have draws nothing.
        RecordingCanvas none(1000, 1000);
        // Step 2 has one action, so asking for its second must leave the canvas without a box.
        DrawActionBox(none, *p, m, d, 2, 2, m.stepLineColumn, 4, 5);
        EXPECT_TRUE(none.CallsOf("Rectangle").empty());
    }
    {
        TLBEingangRec in{};
        // The input's source is handed to the callback as it is, hence "Taster5".
        in.source = 5;
        RecordingCanvas c(1000, 1000);
        DrawInputCondition(c, m, d, 20, 2, in, false);
        ASSERT_EQ(texts(c).size(), 1u);
        EXPECT_EQ(texts(c)[0], "Taster5");
        // Expanded: the condition's source lines instead of its name.
        d.conditionSource = [](int) { return std::string("a > 1 und\r\nb < 2"); };
        RecordingCanvas wide(1000, 1000);
        // The last argument switches from the name to the source, although conditionText is still
        // set.
        DrawInputCondition(wide, m, d, 20, 2, in, true);
        const auto lines = texts(wide);
        // At least two, as the line end in the source separates the lines and wrapping may add
        // more.
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[0].rfind("a > 1", 0), 0u);
    }
}

}  // namespace
}  // namespace valdoran
