/*
 * Checks how a graph gets its style and how it is divided over a window. ApplyGrafikStyle fills a
 * display record from the project's colour table and a scaled font, fixing the first two colours
 * in the display alone. DrawGrafikSplit calls the given draw function once for each half, changing
 * the plot area and the visible curves in between. A recording function stands in for the drawing,
 * so no canvas is needed.
 */
#include "measure/graphs/graph_display.h"

#include <gtest/gtest.h>

#include <vector>

namespace valdoran {
namespace {

TEST(GraphDisplay, StyleLeavesTheProjectColoursAsTheUserChoseThem) {
    auto project = std::make_unique<TProjektParamRec>();
    // Entry k holds k + 1, so a fixed colour can be told from a copied one.
    for (int k = 0; k < kGrafikColours; ++k) project->farbindexTabelle[k] = std::uint8_t(k + 1);
    TFontDesc font;
    font.name = "Arial";
    font.size = 9;
    TGrafikDisplay display;
    ApplyGrafikStyle(*project, font, 2.0L, display);
    EXPECT_EQ(display.fonts[2].size, 18);
    EXPECT_EQ(display.colours[0], 15);
    EXPECT_EQ(display.colours[1], 0);
    EXPECT_EQ(display.colours[2], 3);
    EXPECT_EQ(project->farbindexTabelle[0], 1);
    EXPECT_EQ(project->farbindexTabelle[1], 2);
}

TEST(GraphDisplay, TheSplitDrawsEachHalfOfTheCurvesInItsHalfOfTheWindow) {
    TFunktionsgrafikRec graph;
    graph.lastCurve = 5;
    graph.firstIndex = 0;
    graph.lastIndex = 3;
    std::array<std::uint8_t, kFunktionsreihen> visible{};
    visible.fill(1);
    graph.visible = visible;
    TGrafikDisplay display;
    struct Drawn {
        TGrafikPlotArea area;
        std::array<std::uint8_t, kFunktionsreihen> visible;
    };
    std::vector<Drawn> drawn;
    const TDrawGrafik draw = [&](const TFunktionsgrafikRec& g, const TGrafikDisplay& d) {
        // Area and flags are copied at once, because they differ between the two calls.
        drawn.push_back({d.area, g.visible});
    };
    ASSERT_TRUE(DrawGrafikSplit(graph, display, 400, 300, visible, draw));
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].area.left, 5);
    EXPECT_EQ(drawn[0].area.width, 390);
    EXPECT_EQ(drawn[0].area.top, 10);
    EXPECT_EQ(drawn[0].area.height, 145);
    EXPECT_EQ(drawn[1].area.top, 150);
    const std::array<std::uint8_t, 6> upper = {1, 1, 1, 0, 0, 0}, lower = {0, 0, 0, 1, 1, 1};
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(drawn[0].visible[std::size_t(k)], upper[std::size_t(k)]) << k;
        EXPECT_EQ(drawn[1].visible[std::size_t(k)], lower[std::size_t(k)]) << k;
    }
    // The split narrows the flags for each half and must leave the caller's set as it was.
    EXPECT_EQ(graph.visible, visible);

    // Three values are not drawn.
    graph.lastIndex = 2;
    drawn.clear();
    EXPECT_FALSE(DrawGrafikSplit(graph, display, 400, 300, visible, draw));
    EXPECT_FALSE(DrawGrafikInWindow(graph, display, 400, 300, draw));
    EXPECT_TRUE(drawn.empty());
}

}  // namespace
}  // namespace valdoran
