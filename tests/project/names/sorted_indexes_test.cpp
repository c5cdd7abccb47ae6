// Name-sorted index arrays of the element lists.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/text/cp1252.h"
#include "project/support/names_fixture.h"
#include "project/names/sorted_indexes.h"

namespace valdoran {
namespace {

using testing_fixture::NamesTest;

// Entries 1..count.
std::vector<int> Order(const TNameIndex& index, int count) {
    // Slot 0 is not part of the order, so the copy starts one behind begin(); count must be
    // smaller than the size of the array.
    return std::vector<int>(index.entries.begin() + 1, index.entries.begin() + 1 + count);
}

class SortedIndexesTest : public NamesTest {};

TEST_F(SortedIndexesTest, VariablesSortByTextAndTrailingNumber) {
    // Each name gets the same number in both tables, so one expected order serves both. Anlage (3)
    // leads, the two names ending in 9 (2, 4) come before motor10 (1) because 9 is less than 10,
    // and Ventil (5) is last. Comparing character by character would put motor10 before them.
    for (const char* name : {"motor10", "Motor9", "Anlage", "motor9", "Ventil"}) {
        AddIOVar(name);
        AddVar(name);
    }
    SortIOVariableIndex(*m);
    SortVariableIndex(*m);
    // Equal names (Motor9, motor9) keep their order.
    const std::vector<int> expected = {3, 2, 4, 1, 5};
    EXPECT_EQ(Order(m->nameIndexes.ioVariablen, 5), expected);
    EXPECT_EQ(Order(m->nameIndexes.variablen, 5), expected);
    EXPECT_EQ(m->nameIndexes.ioVariablen.listed, 5);
    EXPECT_TRUE(m->nameIndexes.variablen.listChanged);
    // The rest of the array is the fresh order.
    EXPECT_EQ(m->nameIndexes.variablen.entries[0], 0);
    // Five variables are sorted, so position 6 is the first that still holds its own number.
    EXPECT_EQ(m->nameIndexes.variablen.entries[6], 6);
    EXPECT_EQ(m->nameIndexes.variablen.entries[400], 400);
}

TEST_F(SortedIndexesTest, PlainTextsCompareUpperCased) {
    // Plain comparison: "S10" before "S9"; letter case does not count.
    for (const char* name : {"s9", "S10", "abc", "ABB"}) AddSysVar(name);
    SortSysVarIndex(*m);
    // Upper-cased, the order is ABB, ABC, S10, S9, which is exactly the reverse of the order of
    // adding.
    EXPECT_EQ(Order(m->nameIndexes.sysVariablen, 4), (std::vector<int>{4, 3, 2, 1}));

    // By raw character codes "alpha" would come last, behind both capitals; upper-cased it comes
    // first.
    for (const char* name : {"Zeta", "alpha", "Beta"}) AddRoutine(*m->uprocs, name);
    SortUprocIndex(*m);
    EXPECT_EQ(Order(m->nameIndexes.uprocs, 3), (std::vector<int>{2, 3, 1}));

    routines.Add(TSysRoutineTable::Procedures, "Warte");
    routines.Add(TSysRoutineTable::Procedures, "piep");
    SortSysRoutineIndex(TSysRoutineTable::Procedures, m->nameIndexes.sysProcedures);
    EXPECT_EQ(Order(m->nameIndexes.sysProcedures, 2), (std::vector<int>{2, 1}));
}

TEST_F(SortedIndexesTest, StatementsAndConditions) {
    TAnweisungTable& statements = *m->anweisungen;
    // The table is filled by hand: items count from 1, and count must cover each item that is to
    // be sorted.
    statements.count = 3;
    statements.items[1].name = "Pumpe";
    statements.items[2].name = "Anfang";
    statements.items[3].name = "Mitte";
    SortAnweisungIndex(*m);
    EXPECT_EQ(Order(m->nameIndexes.anweisungen, 3), (std::vector<int>{2, 3, 1}));

    TBedingungTable& conditions = *m->bedingungen;
    // Item 1 gets no name here. The sort covers items 2 to 4: Halb (4), Leer (3), Voll (2).
    conditions.count = 4;
    conditions.items[2].name = "Voll";
    conditions.items[3].name = "Leer";
    conditions.items[4].name = "Halb";
    SortBedingungIndex(*m);
    // Condition 1 ("nie erfüllt") keeps its place.
    const TNameIndex& index = m->nameIndexes.bedingungen;
    EXPECT_EQ(Order(index, 4), (std::vector<int>{1, 4, 3, 2}));
    // Two conditions: nothing to sort.
    conditions.count = 2;
    // Position 2 held 4 after the last sort. Getting 2 back shows that the order is built afresh
    // and no old entry stays behind.
    SortBedingungIndex(*m);
    EXPECT_EQ(Order(index, 2), (std::vector<int>{1, 2}));
    // A damaged count stays within the table.
    conditions.count = 1000;
    SortBedingungIndex(*m);
    // A count of 1000 is cut to 99 before it is used as the listed number.
    EXPECT_EQ(index.listed, 99);
}

TEST_F(SortedIndexesTest, UserModeListsOnlyWhatTheUserMaySee) {
    struct Var {
        const char* name;
        bool released;
    };
    const Var vars[] = {{"Dora", true}, {"Anton", false}, {"Cäsar", true}, {"Berta", true}};
    for (const Var& v : vars) {
        // The two lists look at different flags: anwenderinitialisierbar releases a user variable,
        // anwenderzugaenglich an IO variable.
        AddVar(Cp1252(v.name)).anwenderinitialisierbar = v.released;
        AddIOVar(Cp1252(v.name)).anwenderzugaenglich = v.released;
    }
    // Outside user mode every variable is listed.
    SortVariableIndex(*m);
    EXPECT_EQ(m->nameIndexes.variablen.listed, 4);

    // The same model is sorted again, now in user mode, so the drop from 4 to 3 comes from the
    // hook alone.
    UserModeHook = [] { return true; };
    SortVariableIndex(*m);
    SortIOVariableIndex(*m);
    for (const TNameIndex* index : {&m->nameIndexes.variablen, &m->nameIndexes.ioVariablen}) {
        // The hidden variable is left out of the listed number but keeps a place behind the listed
        // ones, so each variable number still occurs in the array.
        EXPECT_EQ(index->listed, 3);
        // Berta, Cäsar, Dora; Anton behind them.
        EXPECT_EQ(Order(*index, 4), (std::vector<int>{4, 3, 1, 2}));
    }
    // The user-accessible flag does not decide the user variable list.
    m->variablen[2].anwenderzugaenglich = 1;
    SortVariableIndex(*m);
    EXPECT_EQ(m->nameIndexes.variablen.listed, 3);
}

TEST_F(SortedIndexesTest, EntriesAndPositions) {
    TNameIndex index;
    // A new index holds each number at its own position; only positions 1 and 2 are changed.
    index.entries[1] = 7;
    index.entries[2] = 3;
    EXPECT_EQ(GetSortIndexEntry(2, index), 3);
    EXPECT_EQ(GetSortIndexEntry(400, index), 400);
    // A position outside 1 to 400 gives the entry at position 1, here 7, instead of reading past
    // the array.
    EXPECT_EQ(GetSortIndexEntry(0, index), 7);
    EXPECT_EQ(GetSortIndexEntry(401, index), 7);
    // The search looks for an entry value among the first count positions and returns its
    // position, or 0 when it is not there.
    EXPECT_EQ(FindIndexPosition(3, 2, index), 2);
    EXPECT_EQ(FindIndexPosition(7, 2, index), 1);
    EXPECT_EQ(FindIndexPosition(5, 4, index), 0);  // entries 3, 4 hold 3 and 4
    EXPECT_EQ(FindIndexPosition(4, 4, index), 4);
    // A count larger than the array does no harm here: 400 is found at its own position.
    EXPECT_EQ(FindIndexPosition(400, 1000, index), 400);
}

}  // namespace
}  // namespace valdoran
