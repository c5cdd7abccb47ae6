// Day evaluations of a storage process's rows: the rows of a day (a row at
// exactly midnight belongs to the day before), durations, mean, extremes
// and differences per column, and the month row of one day.
#include <gtest/gtest.h>

#include "foundation/time/dates.h"
#include "measure/recording/day_evaluation.h"
#include "measure/recording/storage_aggregates.h"

namespace valdoran {
namespace {

TSpeicherprozRec Process(std::initializer_list<std::uint8_t> kinds) {
    TSpeicherprozRec rec{};
    rec.spaltenzahl = std::int16_t(kinds.size());
    int k = 0;
    for (std::uint8_t kind : kinds) SetColumnAggregate(rec, ++k, kind);
    return rec;
}

TEST(DayEvaluationTest, KindsOverTheRowsOfADay) {
    // Times 0, 10, 20, 30; column 1 for the durations, column 2 for the rest.
    const TEvaluationRows rows{{0, 1, 4}, {10, 1, 2}, {20, 0, 8}, {30, 1, 6}};
    struct TCase {
        std::uint8_t kind;
        int column;
        Extended expected;
    };
    const TCase cases[] = {
        {caDauerGroesser0, 1, 10},  // only rows 0 and 1 are both above 0
        {caDauerGleich0, 1, 20},
        {caSumme, 2, 4 + 2 + 8 + 6},  // the pairs (0, 0), (0, 1), (1, 2), (2, 3)
        {caMittelwert, 2, (4 + 2 + 8 + 6) / 4.0L},  // divided by the rows, row end included
        {caErsterWert, 2, 4},
        {caLetzterWert, 2, 6},
        {caLetzterMinusErster, 2, 2},
    };
    for (const TCase& c : cases) {
        const TSpeicherprozRec rec = c.column == 1 ? Process({c.kind, 0}) : Process({0, c.kind});
        TEvaluationRow max{}, min{}, result{};
        EvaluateRows(3, 0, rec, max, min, result, rows);
        EXPECT_EQ(result[std::size_t(c.column)], c.expected) << int(c.kind);
    }
    TEvaluationRow max{}, min{}, result{};
    EvaluateRows(3, 0, Process({0, caMinMax}), max, min, result, rows);
    EXPECT_EQ(min[2], 2);
    EXPECT_EQ(max[2], 8);
}

TEST(DayEvaluationTest, ARowAtMidnightBelongsToTheDayBefore) {
    const TPackedDate day = PackDate(5, 3, 126);
    const Extended midnight = DateSecsToLinZeit(day, 0);
    const TEvaluationRows rows{{midnight - 60, 1}, {midnight, 2}, {midnight + 3600, 3}, {midnight + 86400 + 5, 4}};
    int start = 0, end = 0;
    DayRows(rows, day, start, end);
    EXPECT_EQ(start, 2);  // the 0:00 row is not the day's
    EXPECT_EQ(end, 3);    // the first row after the day closes it
    const TPackedDate before = PackDate(4, 3, 126);
    DayRows(rows, before, start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 2);  // the 0:00 row lies inside the day before; the next row closes it
    // Only a 0:00 row: no row for that day.
    const TEvaluationRows only{{midnight, 1}};
    DayRows(only, day, start, end);
    EXPECT_EQ(start, -1);

    TMonthRow month;
    const TSpeicherprozRec rec = Process({caLetzterWert});
    EvaluateDay(5, day, int(rows.size()), month, rows, rec);
    ASSERT_EQ(month.columns.size(), 2u);
    EXPECT_EQ(month.columns[0], "5");
    EvaluateDay(7, PackDate(7, 3, 126), int(rows.size()), month, rows, rec);
    EXPECT_EQ(month.columns, std::vector<std::string>{"7"});  // a day without rows
}

TEST(DayEvaluationTest, ColumnsBeyondEightAreNeverEvaluated) {
    TSpeicherprozRec rec = Process({0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    SetColumnAggregate(rec, 9, caSumme);
    EXPECT_TRUE(EvaluatedColumns(rec).empty());
    SetColumnAggregate(rec, 8, caSumme);
    EXPECT_EQ(EvaluatedColumns(rec), std::vector<int>{8});
}

}  // namespace
}  // namespace valdoran
