// The printable variable lists and the IO channel rows, drawn for a small
// project and read back by text cell.
#include "lists/variables/variable_print_lists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "foundation/text/strings.h"
#include "lists/support/list_model.h"
#include "lists/support/text_cells.h"
#include "project/names/element_names.h"

namespace valdoran {
namespace {

using testing_support::TextRows;

class VariablePrintListsTest : public testing_support::ListModelTest {
  protected:
    // Counts the recorded line strokes, which is how the tests see whether a grid was drawn.
    // Comparing rfind at position 0 with 0 tests for a leading "LineTo".
    int Lines() const {
        return int(std::count_if(canvas.calls.begin(), canvas.calls.end(),
                                 [](const std::string& c) { return c.rfind("LineTo", 0) == 0; }));
    }
};

// The header writes the captions of 10 columns (11 with current values);
// every row carries its cells at the column widths.
TEST_F(VariablePrintListsTest, ThePrintedUserVariableListShowsTenOrElevenCaptions) {
    Variable("Menge", 1, 17.5, "l");
    const std::array<std::uint16_t, 2> order{0, 1};
    PrintUserVariableList(*model, 1, 1, 1, order, false, 0, 1);
    auto rows = TextRows(canvas);
    EXPECT_EQ(rows.at(1).substr(29), "Benutzerdefinierte Variable");
    EXPECT_NE(rows.at(2).find("Startwert"), std::string::npos);
    // The search starts behind the nine letters of "Startwert", so the match has to be a separate
    // caption to its right.
    EXPECT_NE(rows.at(2).find("Wert", rows.at(2).find("Startwert") + 9), std::string::npos);
    // The caption "Read" tells the two forms apart: missing without the flag, present once it is
    // set below.
    EXPECT_EQ(rows.at(2).find("Read"), std::string::npos);
    EXPECT_EQ(rows.at(3).substr(1, 5), "Menge");
    EXPECT_GT(Lines(), 0);

    // The canvas goes on recording, so the first drawing has to be dropped before the second is
    // read back.
    canvas.calls.clear();
    PrintUserVariableList(*model, 1, 1, 1, order, true, 0, 1);
    rows = TextRows(canvas);
    EXPECT_NE(rows.at(2).find("Read"), std::string::npos);
}

// Columns 1 and 2 always, then from the first scrolled column (held in
// 3..12) to 13.
TEST_F(VariablePrintListsTest, TheIOVariableListScrollsItsColumnsFromTheThirdOn) {
    model->iovars.SetCount(1);
    IOVAR& v = model->iovars[1];
    v.name = "Pumpe";
    v.ioType = 1;
    v.kanal = 4;
    const std::array<std::uint16_t, 2> order{0, 1};
    // The scroll positions 0 and 20 lie outside the held range and must give the same picture as
    // its ends, 3 and 12.
    const struct {
        int scrolled;
        const char* third;  // the caption right after " Name"
    } cases[] = {{0, " Art"}, {3, " Art"}, {5, " Used"}, {12, " Simul-Pro"}, {20, " Simul-Pro"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scrolled);
        canvas.calls.clear();
        ListIOVariables(*model, 1, 1, 1, order, c.scrolled, 0, 1);
        const auto rows = TextRows(canvas);
        EXPECT_EQ(rows.at(1).substr(29), "IO-Variable");
        const std::string header = rows.at(2);
        // The table entry " Used" stands for the caption " Benutzt". Wrapping the literal in
        // std::string makes this a comparison of contents and not of pointers.
        const std::string third = c.third == std::string(" Used") ? " Benutzt" : c.third;
        // The third visible column begins at offset 23: one character of margin, then the widths 4
        // and 18 of the two fixed columns. The name in row 3 starts at 1 + 4 = 5 for the same
        // reason.
        EXPECT_EQ(header.substr(1 + 4 + 18, third.size()), third) << header;
        EXPECT_EQ(rows.at(3).substr(5, 6), " Pumpe");
    }
}

TEST_F(VariablePrintListsTest, TheTextVariableListShowsUsesAndGridOnlyWithVariables) {
    // Without variables the list accepts a null use count function and draws title and header, but
    // no grid.
    PrintTextVariableList(*model, 1, 1, 1, 0, 10, nullptr);
    EXPECT_EQ(Lines(), 0);
    auto rows = TextRows(canvas);
    EXPECT_EQ(rows.at(1).substr(29), "Text-Variable");
    EXPECT_EQ(rows.at(2).substr(26, 12), "Benutzt Text");

    model->textvars.SetCount(2);
    model->textvars[1].name = "Gruss";
    model->textvars[1].text = "Hallo";
    model->textvars[2].name = "Leer";
    canvas.calls.clear();
    // The function receives the record number, so Gruss gets 3 uses and Leer gets 0.
    PrintTextVariableList(*model, 1, 1, 1, 0, 10, [](int n) { return n == 1 ? 3u : 0u; });
    EXPECT_GT(Lines(), 0);
    rows = TextRows(canvas);
    // Number and name take 5 + 21 = 26 characters, so the uses start at offset 26, under
    // "Benutzt". The text follows eight further on, at 34.
    EXPECT_EQ(rows.at(3), "   1 " + PadStrRight(21, "Gruss") + "3       Hallo");
    EXPECT_EQ(rows.at(4).substr(0, 26), "   2 " + PadStrRight(21, "Leer"));
    // A count of 0 leaves the column blank instead of printing a zero.
    EXPECT_EQ(rows.at(4).find_first_not_of(' ', 26), std::string::npos);  // no use count
}

TEST_F(VariablePrintListsTest, ChannelRowsOfABoundAndOfAnEmptyChannel) {
    TListColumnsRec columns;
    IOChannelColumns(columns);
    EXPECT_EQ(columns.count, 15);
    model->iovars.SetCount(1);
    IOVAR& v = model->iovars[1];
    v.name = "Ventil";
    v.ioType = 1;
    v.kanal = 3;
    v.wertZuStartwert = 1;
    TListRowRec row;
    EXPECT_EQ(IOChannelRow(*model, 1, &v, 1, 3, row), 15);
    EXPECT_EQ(row.cells[0].str(), "  1");
    EXPECT_EQ(row.cells[1].str(), GetIOVarTypeName(1) + " (W->S)");
    EXPECT_EQ(row.cells[2].str(), "3");
    EXPECT_EQ(row.cells[3].str(), " Ventil");
    EXPECT_EQ(row.cells[10].str(), " Keine");
    // With no variable bound, only three cells are filled, and type and channel come from the
    // arguments 2 and 7. The row is reused on purpose: the number from the bound channel must be
    // gone from cell 0.
    EXPECT_EQ(IOChannelRow(*model, 0, nullptr, 2, 7, row), 3);
    EXPECT_EQ(row.cells[0].str(), "");
    EXPECT_EQ(row.cells[1].str(), GetIOVarTypeName(2));
    EXPECT_EQ(row.cells[2].str(), "7");
}

}  // namespace
}  // namespace valdoran
