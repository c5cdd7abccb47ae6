/*
 * Turns the rows of a measurement file into the texts of one day. EvaluateDay drives it: DayRows
 * picks the row range, EvaluateRows fills result, minimum and maximum over that range, and
 * EvaluationText formats one column at a time. The three output rows are indexed by column number,
 * and only the cells of evaluated columns (and the time cell of result) carry meaning. Nothing is
 * kept between calls.
 */
#include "measure/recording/day_evaluation.h"

#include <algorithm>

#include "foundation/numbers/real_text.h"
#include "foundation/text/strings.h"
#include "measure/recording/storage_aggregates.h"

namespace valdoran {

namespace {

constexpr Extended kDaySeconds = 86400;

// The clamp to 20 keeps a column number taken from the record inside the 21 cells of
// TEvaluationRow.
int Columns(const TSpeicherprozRec& sp) {
    return std::clamp<int>(sp.spaltenzahl, 0, 20);
}

// Reads a missing row or a short row's missing cell as 0, so callers need no length checks of
// their own. Such a cell then counts as a real 0 in sums, minima and zero durations. k must not be
// negative.
Extended Cell(const TEvaluationRows& rows, int r, int k) {
    if (r < 0 || r >= int(rows.size()) || k >= int(rows[std::size_t(r)].size())) return 0;
    return rows[std::size_t(r)][std::size_t(k)];
}

std::string Number(Extended v) {
    std::string t = RealToStrDefault(v);
    TrimStr(t);
    return t;
}

}  // namespace

std::vector<int> EvaluatedColumns(const TSpeicherprozRec& sp) {
    std::vector<int> columns;
    for (int k = 1; k <= std::min(Columns(sp), kAggregateColumns); ++k)
        if (GetColumnAggregate(sp, k) != caOhne) columns.push_back(k);
    return columns;
}

// A first pass seeds the outputs, the second accumulates over the rows, the third finishes the
// kinds that need the last row or the row count. Needs end >= start, or the mean divides by 0 or a
// negative count; EvaluateDay ensures this.
void EvaluateRows(int end, int start, const TSpeicherprozRec& sp, TEvaluationRow& maximum,
                  TEvaluationRow& minimum, TEvaluationRow& result, const TEvaluationRows& rows) {
    result.fill(0);
    const std::vector<int> columns = EvaluatedColumns(sp);
    for (int k : columns) {
        // Seeded from the first row, as a start at 0 would give a false minimum for a column of
        // purely positive values.
        minimum[std::size_t(k)] = maximum[std::size_t(k)] = Cell(rows, start, k);
        const int kind = GetColumnAggregate(sp, k);
        // The difference kind parks the first value in result; the last pass subtracts it from the
        // last value.
        if (kind == caErsterWert || kind == caLetzterMinusErster) result[std::size_t(k)] = Cell(rows, start, k);
    }
    for (int r = start; r <= end; ++r) {
        // The first row is its own predecessor, so it adds a duration of 0.
        const int before = r == start ? start : r - 1;
        const Extended tp = Cell(rows, before, 0), tc = Cell(rows, r, 0);
        for (int k : columns) {
            const Extended p = Cell(rows, before, k), c = Cell(rows, r, k);
            Extended& res = result[std::size_t(k)];
            switch (GetColumnAggregate(sp, k)) {
                case caDauerGroesser0:
                    // An interval counts only when both of its ends are above 0. With times 0, 10,
                    // 20 and values 5, 5, 0 the result is 10; the zero duration below takes the
                    // other 10, as one zero end is enough.
                    if (p > 0 && c > 0) res += tc - tp;
                    break;
                case caDauerGleich0:
                    if (p == 0 || c == 0) res += tc - tp;
                    break;
                case caSumme:
                case caMittelwert:
                    res += c;
                    break;
                case caMinMax:
                    minimum[std::size_t(k)] = std::min(minimum[std::size_t(k)], c);
                    maximum[std::size_t(k)] = std::max(maximum[std::size_t(k)], c);
                    break;
                default:
                    break;
            }
        }
    }
    for (int k : columns) {
        Extended& res = result[std::size_t(k)];
        switch (GetColumnAggregate(sp, k)) {
            case caMittelwert:
                res /= Extended(end - start + 1);
                break;
            case caLetzterWert:
                res = Cell(rows, end, k);
                break;
            case caLetzterMinusErster:
                res = Cell(rows, end, k) - res;
                break;
            default:
                break;
        }
    }
    result[0] = Cell(rows, start, 0);
}

// With rows at 0, 3600, 86400 and 90000 seconds after midnight, start is 1 and end is 3. If the
// first later row already lies beyond the day, start and end are the same row.
void DayRows(const TEvaluationRows& rows, TPackedDate date, int& start, int& end) {
    const Extended midnight = Extended(DateSecsToLinZeit(date, 0));
    start = -1;
    const int count = int(rows.size());
    for (int i = 0; i < count && start < 0; ++i)
        if (Cell(rows, i, 0) > midnight) start = i;
    end = count - 1;
    if (start < 0) return;
    for (int i = start; i < count; ++i)
        if (Cell(rows, i, 0) > midnight + kDaySeconds) {
            end = i;
            break;
        }
}

std::string EvaluationText(const TSpeicherprozRec& sp, int k, const TEvaluationRow& result,
                           const TEvaluationRow& minimum, const TEvaluationRow& maximum) {
    if (GetColumnAggregate(sp, k) == caMinMax)
        return Number(minimum[std::size_t(k)]) + " / " + Number(maximum[std::size_t(k)]);
    return Number(result[std::size_t(k)]);
}

void EvaluateDay(int dayNumber, TPackedDate date, int rowCount, TMonthRow& monthRow,
                 const TEvaluationRows& rows, const TSpeicherprozRec& sp) {
    (void)rowCount;
    monthRow.columns = {std::to_string(dayNumber)};
    int start = -1, end = -1;
    DayRows(rows, date, start, end);
    // A single row spans no interval, so the day then keeps just its number, as it does without
    // rows.
    if (start < 0 || end - start <= 0) return;
    TEvaluationRow max{}, min{}, result{};
    EvaluateRows(end, start, sp, max, min, result, rows);
    // Texts follow the order of the evaluated columns without gaps: with kinds set for columns 2
    // and 5, their texts stand at positions 1 and 2.
    for (int k : EvaluatedColumns(sp)) monthRow.columns.push_back(EvaluationText(sp, k, result, min, max));
}

}  // namespace valdoran
