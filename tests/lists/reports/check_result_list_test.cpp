// The error list drawn from a check's findings and read back by text cell:
// the title, the findings from the first one shown as far as the rows
// reach, and the chosen one set apart.
#include "lists/reports/check_result_list.h"

#include <gtest/gtest.h>

#include "foundation/drawing/palette.h"
#include "lists/support/list_model.h"
#include "lists/support/text_cells.h"

namespace valdoran {
namespace {

using testing_support::TextRows;

class CheckResultListTest : public testing_support::ListModelTest {
  protected:
    void SetUp() override {
        ListModelTest::SetUp();
        InitPalette();
        list.AddCheckHeadline("Anweisungen:");
        list.AddCheckResult(80, 1, "Anweisung  1  falsch: for i = 1 to 3 do x = x + 1;");
        list.AddCheckResult(80, 4, "Anweisung  4  falsch: y = ;");
        list.AddCheckResult(81, 2, "Bedingung 2 hat keinen Quellcode");
    }
    // The text colour set last before the text that contains `part`.
    std::string ColourBefore(const std::string& part) const {
        std::string colour;
        for (const std::string& call : canvas.calls) {
            if (call.rfind("SetFont", 0) == 0) colour = call;
            if (call.rfind("TextOut", 0) == 0 && call.find(part) != std::string::npos) return colour;
        }
        return "not drawn";
    }
    CheckResultList list;
};

TEST_F(CheckResultListTest, FindingsFromTheFirstShownAsFarAsTheRowsReach) {
    WriteCheckResultList(1, 1, 3, "Fehlerliste", list, 0, 2);
    const auto rows = TextRows(canvas);
    EXPECT_EQ(rows.at(1), std::string(29, ' ') + "Fehlerliste");
    EXPECT_EQ(rows.at(2), "Anweisung  1  falsch: for i = 1 to 3 do x = x + 1;");
    EXPECT_EQ(rows.at(3), "Anweisung  4  falsch: y = ;");
    EXPECT_EQ(rows.count(4), 0u);
}

TEST_F(CheckResultListTest, TheChosenFindingIsSetApartAndAnEmptyListShowsOnlyTheTitle) {
    ListDisplay().highlightIndex = 12;
    WriteCheckResultList(1, 1, 30, "Fehlerliste", list, 3, 1);
    EXPECT_NE(ColourBefore("y = ;"), ColourBefore("Bedingung 2"));
    EXPECT_EQ(ColourBefore("Anweisung  1"), ColourBefore("Bedingung 2"));

    canvas.calls.clear();
    WriteCheckResultList(1, 1, 30, "Fehlerliste", CheckResultList{}, 1, 1);
    const auto rows = TextRows(canvas);
    EXPECT_EQ(rows.size(), 1u);
}

}  // namespace
}  // namespace valdoran
