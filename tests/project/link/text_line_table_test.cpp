// The text-line table: lines cut to 120 characters, a full table of 500
// lines drops a new line, or lets the oldest go while scrolling is on.
#include <gtest/gtest.h>

#include <string>

#include "project/link/text_line_table.h"

namespace valdoran {
namespace {

TEST(TextLineTableTest, LinesAreCutAndAFullTableDropsOrScrolls) {
    for (const bool scrolling : {false, true}) {
        TTextLineTable t;
        t.scrolling = scrolling;
        EXPECT_TRUE(t.Add(std::string(130, 'x')));
        EXPECT_EQ(t.Line(1).size(), 120u);
        for (int n = 2; n <= 500; ++n) ASSERT_TRUE(t.Add("Zeile " + std::to_string(n)));
        EXPECT_EQ(t.Count(), 500);
        EXPECT_EQ(t.Add("neu"), scrolling);
        EXPECT_EQ(t.Count(), 500);
        EXPECT_EQ(t.Line(500), scrolling ? "neu" : "Zeile 500");
        EXPECT_EQ(t.Line(1), scrolling ? "Zeile 2" : std::string(120, 'x'));
        EXPECT_EQ(t.Line(0), "");
        EXPECT_EQ(t.Line(501), "");
        t.Clear();
        EXPECT_EQ(t.Count(), 0);
    }
}

}  // namespace
}  // namespace valdoran
