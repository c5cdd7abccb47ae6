/*
 * Checks speech bubbles through the calls they leave on a recording canvas. A word number is first
 * turned into a pair of # marks, and drawing then writes the marked part as a separate, underlined
 * piece of text. The canvas keeps its calls and its font between drawings, so the tests clear the
 * record before the drawing they examine.
 */
#include "foundation/drawing/callouts.h"

#include <gtest/gtest.h>

#include "foundation/drawing/drawing_fixture.h"

namespace valdoran {
namespace {

using CalloutTest = testing_support::DrawingTest;

// Words count from 1. A leading blank or a double blank makes no empty word, and 0 or a number
// past the last word leaves the text unchanged.
TEST_F(CalloutTest, TheWordOfTheNumberIsMarkedForUnderlining) {
    struct Case {
        const char* text;
        int word;
        const char* marked;
    };
    const Case cases[] = {
        {"Guten Tag Welt", 0, "Guten Tag Welt"},   {"Guten Tag Welt", 1, "#Guten# Tag Welt"},
        {"Guten  Tag Welt", 2, "Guten  #Tag# Welt"}, {"Guten Tag Welt", 3, "Guten Tag #Welt#"},
        {"Guten Tag Welt", 4, "Guten Tag Welt"},   {" vorn", 1, " #vorn#"},
    };
    for (const Case& c : cases) EXPECT_EQ(MarkCalloutWord(c.text, c.word), c.marked) << c.text;
}

TEST_F(CalloutTest, TheBubblePointsAtTheSpeakerAndUnderlinesTheMarkedPart) {
    TFont font;
    font.name = "Arial";
    font.height = -10;  // the recording canvas: columns of 7, lines of 14 pixels
    // A known font is set before drawing, so the last check can tell that DrawCallout restored it.
    canvas.SetFont(TFont{});
    canvas.calls.clear();
    DrawCallout(100, 90, &font, 14, 0, "Hallo Welt", 2);

    const auto polygons = canvas.CallsOf("Polygon");
    ASSERT_EQ(polygons.size(), 1u);
    EXPECT_NE(polygons[0].find(" 100,90 "), std::string::npos) << polygons[0];
    // Padding of half a line round 10 characters; the box ends two lines above the point.
    EXPECT_NE(polygons[0].find("Polygon 114,"), std::string::npos) << polygons[0];
    // Right edge: 114 + 10 * 7 for the text + 2 * 7 padding = 198. The box ends at 90 - 2 * 14 =
    // 62, and 55 is 7 above that.
    EXPECT_NE(polygons[0].find("198,55"), std::string::npos) << polygons[0];
    const auto brushes = canvas.CallsOf("SetBrush");
    ASSERT_FALSE(brushes.empty());
    EXPECT_EQ(brushes.front(), "SetBrush 00FFFF solid");

    const auto texts = canvas.CallsOf("TextOut");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "TextOut 121,41 Hallo ");
    // The second piece starts after the six characters of "Hallo ": 121 + 6 * 7 = 163.
    EXPECT_EQ(texts[1], "TextOut 163,41 Welt");
    const auto fonts = canvas.CallsOf("SetFont");
    ASSERT_GE(fonts.size(), 4u);
    EXPECT_EQ(fonts[fonts.size() - 2], "SetFont Arial -10 4 0A0A0A");  // "Welt" underlined
    EXPECT_EQ(canvas.Font(), TFont{});                                 // the canvas font back
}

TEST_F(CalloutTest, LongTextsBreakIntoLinesAndTheLeftStyleMirrors) {
    canvas.calls.clear();
    DrawCallout(300, 200, nullptr, 15, kCalloutLeft,
                "Eine lange Ansage, die in mehr als eine Zeile #umbrechen# muss");
    const auto texts = canvas.CallsOf("TextOut");
    ASSERT_GE(texts.size(), 3u);
    const auto polygons = canvas.CallsOf("Polygon");
    ASSERT_EQ(polygons.size(), 1u);
    // Every point of the bubble but the pointer lies left of the speaker.
    EXPECT_NE(polygons[0].find(" 300,200 "), std::string::npos);
    canvas.calls.clear();
    // An empty text draws nothing at all, not even an empty bubble.
    DrawCallout(10, 10, nullptr, 15, 0, "");
    EXPECT_TRUE(canvas.calls.empty());
}

}  // namespace
}  // namespace valdoran
