/*
 * Gives the kinds of variable distinct values, reads them through GetVariableValueAt by class and
 * number, and then checks the read counters that these reads have moved.
 */
#include "project/variable_reads.h"

#include <gtest/gtest.h>

#include "project/model.h"

namespace valdoran {
namespace {

TEST(VariableReads, ReadsByClassInBothNumberingsAndCountsReads) {
    ProjectModel m;
    m.variablen.SetCount(2);
    m.iovars.SetCount(1);
    m.sysvars.SetCount(200);
    m.textvars.SetCount(3);
    m.variablen[2].wert = 4;
    m.iovars[1].wert = 5;
    m.sysvars[7].wert = 6;
    // System variable 44 is read from here: process variables start at 43, so 44 is the second.
    m.RunState(1).PVar(2) = 7;
    m.wertefelder[4].elements[7] = 8;  // frame class 7 (level 5), element 8
    struct Case {
        int operandClass;
        int n;
        bool ok;
        Extended value;
    } cases[] = {{1, 2, true, 4},    {72, 2, true, 4},  {1, 3, false, 0}, {2, 1, true, 5},
                 {73, 1, true, 5},   {2, 2, false, 0},  {0, 7, true, 6},  {71, 44, true, 7},
                 {0, 201, false, 0}, {1, 0, false, 0},  {7, 8, true, 8},  {7, 9, false, 0},
                 {63, 3, true, 3},   {63, 4, false, 0}, {68, 2, true, 2}, {64, 1, false, 0},
                 {99, 1, false, 0}};
    for (const Case& c : cases) {
        // The start value 99 shows that a failed read writes 0 and does not leave the old value.
        TReal6 v = TReal6::From(99);
        EXPECT_EQ(GetVariableValueAt(m, c.operandClass, c.n, v), c.ok)
            << c.operandClass << " " << c.n;
        EXPECT_EQ(v.ToExtended(), c.value) << c.operandClass << " " << c.n;
    }
    // One read through class 1 and one through 72; the failed reads do not count.
    EXPECT_EQ(m.variablen[2].runReads, 2);
    EXPECT_EQ(m.iovars[1].runCounter616, 2);
    EXPECT_EQ(m.RunState(1).PVarReads(2), 1);
}

}  // namespace
}  // namespace valdoran
