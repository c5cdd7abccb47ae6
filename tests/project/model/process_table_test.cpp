/*
 * Checks the process table through its public operations: clearing, choosing the slots to store,
 * filling a new project and selecting the current process. Slots are numbered 0 to 15, and the
 * last one doubles as the control process. Each test builds its own table, so no state passes
 * between them.
 */
#include "project/model/process_table.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "project/records/process_image.h"

namespace valdoran {
namespace {

TEST(ProcessTable, HoldsSixteenClearedSlots) {
    ProcessTable table;
    const std::vector<std::uint8_t> zero(sizeof(Prozess), 0);
    for (int k = 0; k < 16; ++k) EXPECT_EQ(ProzessImage(table[k]), zero) << k;
    for (int k = 0; k < 16; ++k) {
        // Different addresses rule out an accessor that maps two numbers to one slot, which the
        // zeroed contents alone could not reveal.
        for (int j = k + 1; j < 16; ++j) EXPECT_NE(&table[k], &table[j]);
    }
    EXPECT_EQ(&table.ControlProzess(), &table[15]);
    EXPECT_THROW(table[16], std::out_of_range);
    EXPECT_THROW(table[-1], std::out_of_range);
}

TEST(ProcessTable, StoresTheControlProcessAfterTheProjectsProcesses) {
    const struct {
        int count;
        std::vector<int> slots;
    } cases[] = {
        {1, {1, 15}},
        {3, {1, 2, 3, 15}},
        {14, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
        // with 15 processes the fifteenth is the control process, stored twice
        {15, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 15}},
        // a damaged count never leaves the table
        {0, {1, 15}},
        {-4, {1, 15}},
        {200, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 15}},
    };
    // Counts below 1 are treated as 1 and counts above 15 as 15: -4 yields slots 1 and 15, and 200
    // yields the same list as 15.
    for (const auto& c : cases) EXPECT_EQ(ProcessTable::StoredSlots(c.count), c.slots) << c.count;
}

TEST(ProcessTable, ANewProjektGetsFifteenDefaultProcesses) {
    ProcessTable table;
    table.SelectCurrent(9);
    // The marker in slot 0 and the selection of 9 make it visible that initialization skips the
    // one and resets the other to 1.
    table[0].nummer = 42;
    table.InitForNewProjekt(1240315, TReal6::From(50.0L));
    for (int k = 1; k <= 15; ++k) {
        EXPECT_EQ(table[k].name.str(), "Prozess " + std::to_string(k));
        EXPECT_EQ(table[k].nummer, k);
        EXPECT_EQ(table[k].creationDate, 1240315);
        EXPECT_EQ(table[k].cycleTimeMs, 50);
        EXPECT_EQ(table[k].stepCount, 4);
    }
    EXPECT_EQ(table[0].nummer, 42);  // slot 0 is never used
    EXPECT_EQ(table.CurrentNr(), 1);
    EXPECT_EQ(&table.Current(), &table[1]);
}

TEST(ProcessTable, SelectsOnlyProcessesOneToFifteen) {
    ProcessTable table;
    table.SelectCurrent(15);
    EXPECT_EQ(&table.Current(), &table[15]);
    EXPECT_THROW(table.SelectCurrent(0), std::out_of_range);
    EXPECT_THROW(table.SelectCurrent(16), std::out_of_range);
    // A refused selection must leave the earlier one in place, so 15 is still current.
    EXPECT_EQ(table.CurrentNr(), 15);
}

TEST(ProcessTable, ResetsEveryVersionToOne) {
    ProcessTable table;
    table.InitForNewProjekt(1240315, TReal6::From(100.0L));
    for (int k = 1; k <= 15; ++k) table[k].version = static_cast<std::int16_t>(10 * k);
    table.ResetVersions();
    for (int k = 1; k <= 15; ++k) EXPECT_EQ(table[k].version, 1) << k;
}

}  // namespace
}  // namespace valdoran
