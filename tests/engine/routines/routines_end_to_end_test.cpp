// Statements that call the routines, compiled and run by the interpreter:
// arguments evaluated into the block, var arguments written back, failures
// reported.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/support/routine_statement_fixture.h"

namespace valdoran {
namespace {

// One row of a parameterised test: the statement text and the values the three variables must hold
// afterwards. A variable the statement leaves alone is listed with its start value.
struct StatementCase {
    const char* source;
    Extended x;  // user variables x, y, z after the run; they start at 1, 2, 0
    Extended y;
    Extended z;
};

// Serves TEST_P and TEST_F alike. GetParam has a value only in the TEST_P cases, so a plain TEST_F
// on this class must not call it.
class RoutineStatementTest
    : public testing_support::RoutineStatementBase<::testing::TestWithParam<StatementCase>> {
  protected:
    RoutineStatementTest() {
        m.variablen.SetCount(3);
        // Variables are numbered from 1; the empty first entry lets k index both the names and the
        // table.
        const char* names[] = {"", "x", "y", "z"};
        for (int k = 1; k <= 3; ++k) m.variablen[static_cast<std::size_t>(k)].name = names[k];
        // The process variable cases below address processes 1 and 2, so both counts are set to 2.
        m.param.prozessZahl = 2;
        figures.RunningProzessCount = 2;
        m.variablen[1].wert = 1;
        m.variablen[2].wert = 2;
    }

    Extended V(int n) { return Var(n); }
};

TEST_P(RoutineStatementTest, RunsAndWritesBack) {
    const StatementCase& c = GetParam();
    // ASSERT stops here because the values mean nothing after a failed run. The emptiness check is
    // needed since back() on an empty vector is undefined.
    ASSERT_TRUE(Run(c.source)) << c.source << (Lines().empty() ? "" : "\n" + Lines().back());
    // Exact comparison works because the expected values are whole numbers or halves, which binary
    // floating point holds without rounding.
    EXPECT_EQ(V(1), c.x) << c.source;
    EXPECT_EQ(V(2), c.y) << c.source;
    EXPECT_EQ(V(3), c.z) << c.source;
}

// GZDIV cuts toward zero and GZMOD keeps the sign: -3 * 2 + -1 = -7. MakeZaehlwert handles a
// counter that wraps at 100: from 98 to 3 is 5 steps, so y goes from 10 to 15 and x takes the new
// reading 3. Bits count from 0: clearing bit 1 of 7 leaves 5, whose bit 2 is 1. A division by zero
// gives 0 and sets an error that the first Rechenfehler reports and clears, hence 1 and then 0.
INSTANTIATE_TEST_SUITE_P(
    Arithmetic, RoutineStatementTest,
    ::testing::Values(
        StatementCase{"x = GZDIV(-7, 2); y = GZMOD(-7, 2);", -3, -1, 0},
        // every value slot is written; the count says how many are used
        StatementCase{"x = Maxi(3, 4, 9, 2, 99, 0, 0, 0); y = Mini(3, 4, 9, 2, -9, 0, 0, 0); "
                      "z = Mittelwert(4, 1, 2, 3, 4, 0, 0, 0);",
                      9, 2, 2.5L},
        StatementCase{"x = 5; AddTo(x, 2.5); MulWith(y, -2);", 7.5L, -4, 0},
        StatementCase{"x = 98; y = 10; MakeZaehlwert(y, 3, x, 100);", 3, 15, 0},
        StatementCase{"x = 7; AktuBit(x, 1, 0); y = Bit(x, 2);", 5, 1, 0},
        StatementCase{"x = 0; Zaehler(-1, 1, x, y);", 1, 1, 0},
        StatementCase{"AktuMinMax(5, x, y); z = x + y;", 1, 5, 6},
        StatementCase{"z = 7 / 0; x = Rechenfehler(); y = Rechenfehler();", 1, 0, 0},
        StatementCase{"SetMax(x, 20); SetMin(x, -3); y = Maximum(x); z = Minimum(x);", 1, 20, -3}));

// Zeitabstand wraps at midnight: 3600 - 7200 + 86400 = 82800. A date is year * 10000 + month * 100
// + day, and a day of 0 splits as 1, so 1180500 gives 118, 5, 1. Linear time counts seconds from
// 1000101: 31 days and 7200 seconds later is 1000201 at 7200. Linzeit adds a time longer than a
// day as it stands, 30 * 86400 + 90000.
INSTANTIATE_TEST_SUITE_P(
    DateAndTime, RoutineStatementTest,
    ::testing::Values(
        StatementCase{"x = Zeitabstand(3600, 7200); y = Tagzahl(1000101, 1000102);", 82800, 1, 0},
        StatementCase{"DatumSplit(1180500, x, y, z);", 118, 5, 1},
        StatementCase{"x = 4; y = MikroSec(x);", 4, 0, 0},
        StatementCase{"LinzeitSplit(86400 * 31 + 7200, x, y);", 1000201, 7200, 0},
        StatementCase{"x = Linzeit(1000131, 90000); y = LiWochentag(0); z = LiDatum(0);",
                      30 * 86400 + 90000, 5, 1000101}));

// SetProzVar0 writes to the process chosen by SetPVarDS, which GetProzVar(2, 1) then reads.
// SetAVarWert(3, 8) addresses z by its number, so z becomes 8 and x 9. PvarComp answers 1 for a
// difference and 0 for equality, the reverse of CompTextVar: the sets differ until PvarCopy has
// run.
INSTANTIATE_TEST_SUITE_P(
    Variables, RoutineStatementTest,
    ::testing::Values(
        StatementCase{"SetProzVar(2, 5, 24.5); x = GetProzVar(2, 5);", 24.5L, 2, 0},
        StatementCase{"SetPVarDS(2); SetProzVar0(1, 7); x = GetProzVar(2, 1);", 7, 2, 0},
        StatementCase{"SetAVarWert(3, 8); x = GetAVarWert(3) + 1;", 9, 2, 8},
        StatementCase{"SetProzVar(1, 3, 5); PvarComp(1, 150, 1, 2, x); PvarCopy(1, 150, 1, 2); "
                      "PvarComp(1, 150, 1, 2, y);",
                      1, 0, 0}));

TEST_F(RoutineStatementTest, AFailingRoutineStopsTheStatementWithItsParameterLine) {
    EXPECT_FALSE(Run("x = GZDIV(5, 0); y = 9;"));
    // y keeps its start value 2, which shows that the assignment after the failing call was not
    // reached.
    EXPECT_EQ(V(2), 2);
    bool found = false;
    // The line may stand anywhere in the log, so all lines are searched. The source has a blank
    // after the comma and the expected text has none, so an echo of the source would not match.
    for (const std::string& line : Lines()) found |= line.find("GZDIV(5,0)") != std::string::npos;
    EXPECT_TRUE(found);
}

}  // namespace
}  // namespace valdoran
