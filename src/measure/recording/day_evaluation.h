#pragma once
// Day and month evaluations of a storage process's measurement file: for
// each of the value columns 1..8 the evaluation kind of the storage
// process (durations, sum, mean, extremes, first or last value,
// difference) over the rows of one day. A day's rows are those whose time
// is greater than its midnight, up to the first row after the day, which
// closes the day's last interval; a row at exactly 0:00 belongs to the
// day before.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/numbers/real6.h"
#include "foundation/time/dates.h"
#include "project/records/small_records.h"

namespace valdoran {

// The time and 20 values.
using TEvaluationRow = std::array<Extended, 21>;
// The rows of a file: cell 0 the time, then the values.
using TEvaluationRows = std::vector<std::vector<Extended>>;

// Rows start..end (both included) of the storage process's file.
void EvaluateRows(int end, int start, const TSpeicherprozRec& sp, TEvaluationRow& maximum,
                  TEvaluationRow& minimum, TEvaluationRow& result, const TEvaluationRows& rows);

// The rows of the day: start the first row after midnight (−1 when none),
// end the first row after the day or the last row.
void DayRows(const TEvaluationRows& rows, TPackedDate date, int& start, int& end);

// The result text of column k in the list formats (kind 5: "min / max").
std::string EvaluationText(const TSpeicherprozRec& sp, int k, const TEvaluationRow& result,
                           const TEvaluationRow& minimum, const TEvaluationRow& maximum);

// One day of a month as texts: the day number, then one text per evaluated
// column (only the number for a day without rows).
struct TMonthRow {
    std::vector<std::string> columns;
};
void EvaluateDay(int dayNumber, TPackedDate date, int rowCount, TMonthRow& monthRow,
                 const TEvaluationRows& rows, const TSpeicherprozRec& sp);

// The evaluated columns 1..min(n, 8) (kind other than 0).
std::vector<int> EvaluatedColumns(const TSpeicherprozRec& sp);

}  // namespace valdoran
