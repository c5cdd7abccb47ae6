// The rows of the routine windows and of the system elements window.
#include "lists/routines/routine_lists.h"

#include <gtest/gtest.h>

#include <cstring>

#include "project/code/routine_records.h"

namespace valdoran {
namespace {

// Fills routine and variable records by hand, turns each into a list row and compares the cells as
// text; no model or canvas is involved. Each row function returns its number of cells, which is
// asserted before the cells are read. Most cells have a second form for an empty or zero field, so
// the tests call the functions with both kinds of record.
TEST(RoutineListsTest, AUserRoutineShowsItsDescriptionOrTheStartOfItsCode) {
    procfunctyp routine{};
    routine.head.name = "Pumpen";
    routine.head.usageCount = 3;
    routine.head.callCount = 0;
    // The cell holds 80 characters: 7 of the first line, one blank for the two characters of the
    // line break, and 72 of the 100 b's.
    SetRoutineText(routine.text, "a := 1;\r\n" + std::string(100, 'b'));
    TListRowRec row;
    ASSERT_EQ(UserRoutineRow(7, routine, row), 5);
    EXPECT_EQ(row.cells[0].str(), "  7");
    EXPECT_EQ(row.cells[1].str(), "Pumpen");
    EXPECT_EQ(row.cells[2].str(), "    3");
    EXPECT_EQ(row.cells[3].str(), " ");  // never executed
    // The line break reads as a blank.
    EXPECT_EQ(row.cells[4].str(), "a := 1; " + std::string(72, 'b'));

    // With a help text present the code is no longer shown. A usage count of 0 leaves a blank
    // field of the same width of five instead of a zero.
    routine.head.helpText = "Schaltet die Pumpen";
    routine.head.usageCount = 0;
    routine.head.callCount = 41;
    UserRoutineRow(7, routine, row);
    EXPECT_EQ(row.cells[2].str(), "     ");
    EXPECT_EQ(row.cells[3].str(), "41");
    EXPECT_EQ(row.cells[4].str(), "Schaltet die Pumpen");
}

// A routine without a name is listed as unused under its number. The usage field is three
// characters wide here and blank at 0, and the help text is cut from 200 to 80 characters.
TEST(RoutineListsTest, SystemRoutineRows) {
    TSysRoutineRec routine{};
    routine.isFunction = 1;
    routine.category = 0;
    TListRowRec row;
    ASSERT_EQ(SystemRoutineRow(12, routine, row), 6);
    EXPECT_EQ(row.cells[0].str(), "Unused 12");
    EXPECT_EQ(row.cells[1].str(), "Funktion");
    EXPECT_EQ(row.cells[2].str(), "   ");

    routine.name = "Warte";
    routine.isFunction = 0;
    routine.usageCount = 4;
    routine.helpText = std::string(200, 'h');
    SystemRoutineRow(12, routine, row);
    EXPECT_EQ(row.cells[0].str().substr(0, 5), "Warte");
    EXPECT_EQ(row.cells[1].str(), "Prozedur");
    EXPECT_EQ(row.cells[2].str(), "  4");
    EXPECT_EQ(row.cells[5].str(), std::string(80, 'h'));
}

TEST(RoutineListsTest, SystemVariableRowsNameTypeAndAccess) {
    // The name stays plain only when display kind and access are both 0; either one adds the part
    // in braces. The uses cell reads "reads/writes" with the reads right-aligned to four
    // characters, and is empty when both are 0.
    struct Case {
        std::uint8_t kind, access, user;
        std::int16_t reads;
        std::uint8_t writes;
        const char* name;
        const char* uses;
        bool anwender;
    } cases[] = {
        {0, 0, 0, 0, 0, "Takt", "", false},
        {1, 0, 1, 2, 0, "Takt {Typ:", "   2/0", true},
        {0, 1, 0, 0, 3, "Takt {Typ:", "   0/3", false},
    };
    for (const Case& c : cases) {
        SYSVAR var{};
        var.name = "Takt";
        var.displayKind = c.kind;
        var.access = c.access;
        var.anwenderzugaenglich = c.user;
        var.readFigure = c.reads;
        var.writeFigure = c.writes;
        var.beschreibung = "Zyklen";
        TListRowRec row;
        ASSERT_EQ(SystemVariableElementRow(1, var, row), 6);
        const std::string name = row.cells[0].str();
        // Only the beginning is compared, because the type text inside the braces follows it.
        EXPECT_EQ(name.substr(0, std::strlen(c.name)), c.name);
        if (c.kind != 0 || c.access != 0) {
            EXPECT_EQ(name.back(), '}');
        }
        EXPECT_EQ(name.find(" ReadOnly ") != std::string::npos, c.access != 0);
        EXPECT_EQ(row.cells[1].str(), "Variable");
        EXPECT_EQ(row.cells[2].str(), c.uses);
        EXPECT_EQ(row.cells[3].str(), "");
        const std::string group = row.cells[4].str();
        // " Anwender" has 9 characters. The size is tested first, since size() - 9 would wrap
        // around for a shorter group text and substr() would throw.
        EXPECT_EQ(group.size() >= 9 && group.substr(group.size() - 9) == " Anwender", c.anwender);
        EXPECT_EQ(row.cells[5].str(), "Zyklen");
    }
}

}  // namespace
}  // namespace valdoran
