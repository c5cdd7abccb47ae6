// The table grid of the printable lists and the title page.
#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/drawing/canvas.h"
#include "lists/support/list_model.h"
#include "lists/text/list_text.h"

namespace valdoran {
namespace {

class ListGridTitleTest : public testing_support::ListModelTest {
  protected:
    int Lines() const {
        return int(std::count_if(canvas.calls.begin(), canvas.calls.end(),
                                 [](const std::string& c) { return c.rfind("LineTo", 0) == 0; }));
    }
};

// A frame, the line under the header and one line per column border; inner
// lines only on request; an empty table draws nothing.
TEST_F(ListGridTitleTest, TheGridFramesTheTableWithALinePerColumnBorder) {
    static constexpr std::uint16_t kWidths[] = {4, 20, 5, 100};
    const struct {
        int rows, columns;
        bool inner;
        int lines;
    } cases[] = {{3, 4, false, 5 + 3}, {3, 4, true, 5 + 4}, {0, 4, false, 0}, {3, 2, false, 3 + 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows * 100 + c.columns * 10 + c.inner);
        canvas.calls.clear();
        DrawListGrid(c.rows, c.columns, 1, true, c.inner, kWidths, 2);
        EXPECT_EQ(Lines(), c.lines);
    }
}

// The title line is made smaller until it fits 90 percent of the width,
// but not below 9; the following lines keep their sizes; an empty fifth
// line is not drawn.
TEST_F(ListGridTitleTest, TheTitlePageShrinksTheTitleToTheWindowWidth) {
    TTitlePage page;
    page.texts = {std::string(30, 'T'), "zwei", "drei", "vier", ""};
    page.sizes = {40, 20, 12, 10, 10};
    page.colours = {12, 0, 0, 0, 0};
    DrawTitlePage(page, 10);
    const auto texts = canvas.CallsOf("TextOut");
    EXPECT_EQ(texts.size(), 4u);
    const auto fonts = canvas.CallsOf("SetFont");
    ASSERT_FALSE(fonts.empty());
    // The first size that fits: 30 characters of 0.7 h below 0.9 x width.
    const int width = OutputClientWidth();
    int size = 40;
    auto wide = [&](int s) { return 30 * (-FontHeightForSize(s) * 7 / 10) * 10 >= width * 9; };
    while (wide(size) && size > 9) --size;
    bool found = false;
    for (const auto& f : fonts)
        if (f.find("ARIAL " + std::to_string(FontHeightForSize(size)) + " ") == 8) found = true;
    EXPECT_TRUE(found) << size;

    const TTitlePage scaled = ScaledTitlePage({"Titel", "a", "b", "c", ""}, 600, 30, 20);
    EXPECT_EQ(scaled.sizes[0], int(600 / 30.0 * 2.3));
    EXPECT_EQ(scaled.sizes[1], int(600 / 30.0 * 2.3 * 0.5));
    EXPECT_EQ(scaled.colours[0], 12);
    EXPECT_EQ(scaled.colours[2], 0);
    EXPECT_EQ(ScaledTitlePage({"", "a", "", "", ""}, 600, 30, 3).sizes[0], int(600 / 30.0 * 2.05));
    EXPECT_EQ(ScaledTitlePage({"", "a", "", "", ""}, 600, 30, 3).colours[1], 3);
}

}  // namespace
}  // namespace valdoran
