#include "editing/flow/flow_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "foundation/drawing/recording_canvas.h"

namespace valdoran {
namespace {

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
            p->Logikblock(s).condKind = kCondIgnored;
        }
        d.actionText = [](int nr) { return nr > 2 ? "Anweisungsnummer falsch:" + std::to_string(nr) : "Ventil" + std::to_string(nr); };
    }
    std::vector<std::string> Texts(int first, int last) {
        LayoutFlowChart(*p, m, l, 40, 2);
        RecordingCanvas canvas(1000, 2000);
        DrawFlowChart(canvas, *p, m, l, d, first, last);
        std::vector<std::string> texts;
        for (const auto& call : canvas.CallsOf("TextOut")) texts.push_back(call.substr(call.find(' ', 8) + 1));
        return texts;
    }
    static bool Has(const std::vector<std::string>& texts, std::string_view text) {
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
        p->Logikblock(2).waitCycles = static_cast<std::int16_t>(c.cycles);
        EXPECT_EQ(FlowWaitText(p->Logikblock(2)), c.text);
        EXPECT_TRUE(Has(Texts(1, 3), c.text)) << c.text;
    }
}

TEST_F(FlowDrawingTest, ActionsStepsAndMarkers) {
    p->Schritt(2).actions[0].locked = 1;
    p->endStep = 3;
    const auto texts = Texts(1, 3);
    EXPECT_TRUE(Has(texts, "Start"));
    EXPECT_TRUE(Has(texts, "Ende"));
    EXPECT_TRUE(Has(texts, "Ventil1"));
    EXPECT_TRUE(Has(texts, "GESPERRT Ventil2"));
    EXPECT_TRUE(Has(texts, "Anweisungsnummer falsch:"));
    EXPECT_TRUE(Has(texts, "S3 E"));
    EXPECT_TRUE(Has(texts, "    2 "));
    // A page of the middle steps has neither marker.
    const auto middle = Texts(2, 2);
    EXPECT_FALSE(Has(middle, "Start"));
    EXPECT_FALSE(Has(middle, "Ende"));
    EXPECT_TRUE(Has(middle, "S2"));
}

TEST_F(FlowDrawingTest, JumpsAreLabelled) {
    p->Logikblock(3).condKind = kCondJumpToStep;
    p->Logikblock(3).jumpStep = 1;
    p->Logikblock(1).condKind = kCondJumpToStep;
    p->Logikblock(1).jumpStep = 0;
    const auto texts = Texts(1, 3);
    EXPECT_TRUE(Has(texts, "nein: zu S1"));
    EXPECT_TRUE(Has(texts, "von S3"));
    EXPECT_TRUE(std::count(texts.begin(), texts.end(), "nein") == 1);
    EXPECT_TRUE(Has(texts, "ja"));
}

}  // namespace
}  // namespace valdoran
