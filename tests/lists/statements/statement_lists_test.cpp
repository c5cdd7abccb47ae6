// The statement list with its code column and the keyword usage list, drawn
// for a small project and read back by text cell.
#include "lists/statements/statement_lists.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "engine/language/keywords.h"
#include "foundation/text/strings.h"
#include "lists/support/list_model.h"
#include "lists/support/text_cells.h"

namespace valdoran {
namespace {

using testing_support::TextRows;

// Draws the statement list and the keyword usage list onto the fixture's canvas and compares them
// row by row. SetUp prepares two statements, one with code and one without, behind the built-in
// statement 0. The list functions receive an index array that fixes the order of the rows, and a
// test that draws more than once empties the canvas calls in between.
class StatementListsTest : public testing_support::ListModelTest {
  protected:
    void SetUp() override {
        ListModelTest::SetUp();
        TAnweisungTable& table = *model->anweisungen;
        table.count = 2;
        SetStatement(table.items[1], "Start", "x := 1; y := 2");
        SetStatement(table.items[2], "Ende", "");
        // Must follow SetStatement, which sets kind to 4. The row then shows "Keine Anweisung" in
        // place of code.
        table.items[2].kind = 0;  // no code
    }
    static void SetStatement(anweisung& s, const char* name, const char* code) {
        s.name = name;
        s.kind = 4;
        std::strncpy(s.text, code, sizeof s.text - 1);
        s.usageCount = 3;
    }
};

TEST_F(StatementListsTest, OneLinePerStatementFromStatement0WithItsCode) {
    const std::array<std::uint16_t, 3> index{0, 1, 2};
    WriteStatementTextList(false, false, 1, *model->anweisungen, index, 0, 0, 1, 20, 1);
    const auto rows = TextRows(canvas);
    EXPECT_EQ(rows.at(1), std::string(29, ' ') + "Anweisungen");
    EXPECT_EQ(rows.at(2).substr(0, 8), " NR Name");  // " Name" overlaps " NR "'s blank
    EXPECT_EQ(rows.at(3).substr(0, 3), "  0");       // statement 0 without a code column
    // Number and blank 4, name 19, blank 1, gap 6 and use count 6 add up to 36, so the row ends
    // right after the count.
    EXPECT_EQ(rows.at(3).size(), 36u);
    EXPECT_EQ(rows.at(4), "  1 " + PadStrRight(19, "Start") + " " + std::string(6, ' ') + "     3" +
                              "  " + " x := 1; y := 2");
    EXPECT_NE(rows.at(5).find("Keine Anweisung"), std::string::npos);
}

TEST_F(StatementListsTest, TheOffsetChoosesTheFirstCodeCharacterWithinOneTo80) {
    const std::array<std::uint16_t, 3> index{0, 1, 2};
    struct Case {
        int offset;
        std::string code;
    };
    // The offset counts characters from 1. In "x := 1; y := 2" the sixth is the "1"; 0 is raised
    // to 1 and shows the whole text; 200 is lowered to 80, still beyond the 14 characters, and
    // leaves the cell empty.
    for (const Case& c : {Case{6, "1; y := 2"}, Case{0, "x := 1; y := 2"}, Case{200, ""}}) {
        canvas.calls.clear();
        WriteStatementTextList(false, true, 1, *model->anweisungen, index, 0, 0, c.offset, 20, 1);
        const auto rows = TextRows(canvas);
        EXPECT_EQ(rows.at(2), "Funktion") << c.offset;
        EXPECT_EQ(rows.count(3) ? rows.at(3) : "", "") << c.offset;  // code-only starts at 1
        EXPECT_EQ(rows.count(4) ? rows.at(4) : "", c.code) << c.offset;
    }
}

TEST_F(StatementListsTest, TheUsageListLeavesOutOperatorsWithoutGaps) {
    std::array<std::uint16_t, 80> counts{};
    // Token t has its count in slot t - 1. Distinct values, such as 50 for token 5, reveal a
    // shifted index.
    for (int t = 1; t <= 62; ++t) counts[std::size_t(t - 1)] = std::uint16_t(t * 10);
    TextScreen.TextRowCount = 100;
    WriteLanguageUsageList(1, 1, 80, counts, 0, 1);
    const auto rows = TextRows(canvas);
    EXPECT_EQ(rows.at(1), std::string(29, ' ') + "Benutzung Pascal-Elemente");
    int expectedRow = 3;
    for (int t = 1; t <= kLanguageTokens; ++t) {
        const std::string name = GetTokenName(t);
        // Tokens that do not begin with a letter are skipped without advancing expectedRow, so a
        // gap in the printed list would fail the test. The cast is needed because isalpha is
        // undefined for negative values.
        if (name.empty() || !std::isalpha(static_cast<unsigned char>(name[0]))) continue;
        ASSERT_TRUE(rows.count(expectedRow)) << t;
        EXPECT_EQ(rows.at(expectedRow), PadStrLeft(3, std::to_string(t)) + " " +
                                            PadStrRight(19, name) +
                                            PadStrLeft(6, std::to_string(t * 10)))
            << t;
        ++expectedRow;
    }
    EXPECT_GT(expectedRow, 3);
    // No row may follow the last expected one.
    EXPECT_EQ(rows.count(expectedRow), 0u);
}

}  // namespace
}  // namespace valdoran
