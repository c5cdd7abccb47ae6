// The rows of the statement and condition windows: number, name, the empty
// protection tick, the use count and the code as one line.
#include "lists/statements/statement_rows.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "project/code/routine_records.h"

namespace valdoran {
namespace {

// Fills statement and condition tables by hand and checks the cells that the row functions produce
// for a given number. A row function returns the number of cells, 5, or 0 when the number lies
// beyond the table's count. Tables and records go through their Init functions before single
// fields are set, so the untouched fields hold their starting values.
TEST(StatementRowsTest, StatementRowsShowNumberNameUseAndOneLineOfCode) {
    auto table = std::make_unique<TAnweisungTable>();
    InitAnweisungTable(*table);
    table->count = 3;
    InitAnweisungRec(table->items[1]);
    table->items[1].name = "zaehlen";
    table->items[1].usageCount = 2;
    // The line break is dropped without a blank in its place, so the cell reads "+ 1;x = 2;".
    SetRoutineText(table->items[1].text, "zaehlstand = zaehlstand + 1;\r\nx = 2;");
    InitAnweisungRec(table->items[2]);
    table->items[2].kind = kAnweisungEmpty;
    InitAnweisungRec(table->items[3]);
    // Longer than the code cell, which keeps the first 78 characters.
    SetRoutineText(table->items[3].text, std::string(100, 'a'));

    struct Case {
        int n;
        const char* number;
        const char* name;
        const char* uses;
        std::string code;
    } cases[] = {
        {0, "  0", "keine Anweisung", "   0", ""},  // statement 0 has no code cell
        {1, "  1", "zaehlen", "   2", "zaehlstand = zaehlstand + 1;x = 2;"},
        {2, "  2", "", "   0", "Keine Anweisung"},
        {3, "  3", "", "   0", std::string(78, 'a')},
    };
    for (const Case& c : cases) {
        TListRowRec row;
        EXPECT_EQ(StatementRow(*table, c.n, row), 5) << c.n;
        EXPECT_EQ(row.cells[0].str(), c.number) << c.n;
        EXPECT_EQ(row.cells[1].str(), c.name) << c.n;
        EXPECT_EQ(row.cells[2].str(), "") << c.n;
        EXPECT_EQ(row.cells[3].str(), c.uses) << c.n;
        EXPECT_EQ(row.cells[4].str(), c.code) << c.n;
    }
    TListRowRec row;
    EXPECT_EQ(StatementRow(*table, 4, row), 0);  // beyond the count

    TListColumnsRec columns;
    StatementColumns(columns);
    ASSERT_EQ(columns.count, 5);
    // Captions and widths count columns from 1 but cells count from 0: the use count is cells[3]
    // under captions[4], and the code is cells[4] with widths[5].
    EXPECT_EQ(columns.captions[4].str(), "Benutzt");  // German like the program
    EXPECT_EQ(columns.widths[5], 60);
}

TEST(StatementRowsTest, ConditionRowsPadTheNameAndShowTheSource) {
    auto table = std::make_unique<TBedingungTable>();
    InitBedingungTable(*table);
    table->count = 2;
    InitBedingungRec(table->items[2]);
    table->items[2].name = "voll";
    table->items[2].usageCount = 12;
    table->items[2].text = "fuellstand > 90";
    TListRowRec row;
    ASSERT_EQ(ConditionRow(*table, 2, row), 5);
    EXPECT_EQ(row.cells[0].str(), "  2");
    // Unlike statement rows, condition rows put a blank before name and source, fill the name up
    // with blanks, and give the use count six places instead of four.
    EXPECT_EQ(row.cells[1].str(), " voll               ");
    EXPECT_EQ(row.cells[2].str(), " ");
    EXPECT_EQ(row.cells[3].str(), "    12");
    EXPECT_EQ(row.cells[4].str(), " fuellstand > 90");
    EXPECT_EQ(ConditionRow(*table, 3, row), 0);
}

}  // namespace
}  // namespace valdoran
