// Operations on one value column of a measurement file: scaling (a factor
// of 0 refused, the file untouched), smoothing, the mean made zero and the
// integral of the deviation from the mean; a fitted rational function
// written into a column, stopping at the first row it cannot read.
#include <gtest/gtest.h>

#include <functional>

#include "measure/files/column_operations.h"
#include "measure/files/measurement_file.h"
#include "measure/support/measurement_file_fixture.h"

namespace valdoran {
namespace {

using testing_support::MessdateiFixture;
using TOp = TColumnOperation;

// Runs column operations on small files and reads the columns back to see which cells changed.
// Column 0 holds the times and the value columns count from 1, both in the calls and in the helper
// that extracts a column. Three ways of writing are covered: a named operation, a caller's routine
// and a rational function evaluated row by row. The tests also pin what a failure leaves behind,
// which ranges from an untouched file to a column written in part.
class ColumnOperationsTest : public MessdateiFixture {
  protected:
    // Reads the whole file afresh from disk, so a test sees what was stored and not what an
    // operation returned. The count n must match the file's value columns.
    std::vector<Extended> Column(const std::string& name, int n, int k) {
        std::vector<Extended> v;
        for (const auto& row : ReadRows(name, n)) v.push_back(row[std::size_t(k)]);
        return v;
    }
};

TEST_F(ColumnOperationsTest, EachOperationWritesTheTargetColumn) {
    const testing_support::Rows rows{{0, 1, 5}, {1, 2, 5}, {2, 3, 5}, {3, 4, 5}};
    struct TCase {
        TOp op;
        int source, target;
        Extended a, b;
        std::vector<Extended> expected;
    };
    // The integral sums the deviations -1.5, -0.5, 0.5 and 1.5 times 0.75, giving -1.125, -1.5,
    // -1.125 and 0; it ends at 0 because deviations from a mean cancel. Scaling adds a before
    // multiplying by b: (1 + 1) · 2 = 4. Umbenennen leaves the cells alone, so the target keeps
    // its fives and the call still reports done.
    const TCase cases[] = {
        // Δ = 3 / 4 = 0.75, mean 2.5.
        {TOp::MwIntegrieren, 1, 2, 0, 0, {-1.125L, -1.5L, -1.125L, 0}},
        {TOp::Skalieren, 1, 2, 1, 2, {4, 6, 8, 10}},
        {TOp::Symmetrieren, 2, 2, 0, 0, {0, 0, 0, 0}},
        {TOp::Glaetten, 1, 2, 0, 0, {1, 2, 3, 4}},  // factor 0 copies
        {TOp::Glaetten, 1, 2, 0, 1, {1, 1, 1, 1}},  // factor 1 keeps the first value
        {TOp::Umbenennen, 1, 2, 0, 0, {5, 5, 5, 5}},
    };
    int n = 0;
    for (const TCase& c : cases) {
        // The operations write into the file itself, so a case gets its own fresh file. The number
        // in its name also labels a failed check.
        const std::string name = MakeFile("spalte" + std::to_string(++n) + ".SDT", 2, rows);
        const TColumnOperationResult r = ApplyColumnOperation(name, c.op, c.source, c.target, c.a, c.b);
        EXPECT_TRUE(r.done) << n;
        const std::vector<Extended> got = Column(name, 2, c.target);
        // The sizes must agree before the loop, which indexes the expected values by the rows
        // read.
        ASSERT_EQ(got.size(), c.expected.size());
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(double(got[i]), double(c.expected[i]), 1e-9) << n;
        EXPECT_EQ(Column(name, 2, 0), (std::vector<Extended>{0, 1, 2, 3}));  // the times stay
    }
}

TEST_F(ColumnOperationsTest, AFactorOfZeroIsRefusedAndWritesNothing) {
    const std::string name = MakeFile("null.SDT", 1, {{0, 1}, {1, 2}});
    // The bytes of the whole file are kept, so a change to the header would show as well as one to
    // a cell.
    const std::string before = Bytes("null.SDT");
    // The factor is the last argument, 0 here; the 3 before it is the summand and does not save
    // the call.
    const TColumnOperationResult r = ApplyColumnOperation(name, TOp::Skalieren, 1, 1, 3, 0);
    EXPECT_FALSE(r.done);
    EXPECT_EQ(r.error, "Faktor muss <>0 sein!");
    EXPECT_EQ(Bytes("null.SDT"), before);
    // A column the file does not have is refused too.
    EXPECT_FALSE(ApplyColumnOperation(name, TOp::Skalieren, 1, 2, 0, 1).done);
    EXPECT_EQ(Bytes("null.SDT"), before);
}

TEST_F(ColumnOperationsTest, ARoutineThatFailsIsCountedOnceWithItsFirstRow) {
    const std::string name = MakeFile("proc.SDT", 1, {{0, 1}, {1, -2}, {2, 3}, {3, -4}});
    // The routine sets y before it reports failure, so for -2 it leaves -20 behind. That result
    // must be dropped: the cell keeps -2 and the following rows are still processed.
    const TColumnOperationResult r = ApplyColumnRoutine(name, 1, 1, [](Extended x, Extended& y) {
        y = 10 * x;
        return x > 0;
    });
    EXPECT_FALSE(r.done);
    EXPECT_EQ(r.failedRows, 2);
    // Rows count from 0, so the first failure, at x = -2, is row 1.
    EXPECT_EQ(r.firstFailedRow, 1);
    EXPECT_EQ(Column(name, 1, 1), (std::vector<Extended>{10, -2, 30, -4}));
}

// (1 + 2t) / (1 + t/2) over t = 0..9 in column 1, zeros in column 2.
testing_support::Rows RationalRows() {
    testing_support::Rows rows;
    for (int t = 0; t < 10; ++t) rows.push_back({Extended(t), (1 + 2 * Extended(t)) / (1 + Extended(t) / 2), 0});
    return rows;
}

TEST_F(ColumnOperationsTest, TheFittedFunctionOfAColumnIsWrittenIntoAnother) {
    // The message hook is a global, replaced by one that does nothing during the fit. It is
    // restored before the first ASSERT after the fit, since a failing ASSERT leaves the test at
    // once.
    const auto saved = RationalFitMessage;
    RationalFitMessage = [](std::string_view) {};
    const std::string name = MakeFile("fit.SDT", 2, RationalRows());
    std::vector<TReal6> X, Y;
    for (const auto& row : ReadRows(name, 2)) {
        X.push_back(TReal6::From(row[0]));
        Y.push_back(TReal6::From(row[1]));
    }
    bool ok = false;
    TRationaleFunktion r = ZeroRational;
    // The third argument is 9, the index of the last of the ten points, not their number.
    FitRationalFunction(2, 2, int(X.size()) - 1, ok, r, Y.data(), X.data());
    RationalFitMessage = saved;
    ASSERT_TRUE(ok);
    ASSERT_TRUE(WriteRationalColumn(name, 2, r).done);
    // Column 2 started as zeros, so agreement with column 1 can come only from the written
    // function. At t = 2 both should hold 5 / 2 = 2.5.
    const std::vector<Extended> source = Column(name, 2, 1), fitted = Column(name, 2, 2);
    ASSERT_EQ(fitted.size(), 10u);
    for (std::size_t i = 0; i < fitted.size(); ++i) EXPECT_NEAR(double(fitted[i]), double(source[i]), 1e-6) << i;
    EXPECT_EQ(Column(name, 2, 0), (std::vector<Extended>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // A column the file does not have is refused and nothing changes.
    const std::string before = Bytes("fit.SDT");
    EXPECT_FALSE(WriteRationalColumn(name, 3, r).done);
    EXPECT_EQ(Bytes("fit.SDT"), before);
}

TEST_F(ColumnOperationsTest, ARowThatCannotBeReadEndsTheFittedColumn) {
    const std::string name = MakeFile("abbruch.SDT", 2, RationalRows());
    TRationaleFunktion r = ZeroRational;  // 0/1: written rows become 0
    // The function is now the constant 7. The column's own values stay below 4, so a written row
    // cannot be mistaken for an old one.
    r.numerator.c[0] = TReal6::From(7);
    // The reader is passed in so that a failure can be staged: row 4 fails without touching the
    // file, other rows go to the normal read.
    const auto failAt4 = [](int n, std::int32_t i, std::int32_t count, TMessdateiFile& f, TReal6& v, int k) {
        return i != 4 && ReadMessdateiWert(n, i, count, f, v, k);
    };
    // The failure does not undo earlier work: rows 0 to 3 hold 7, while rows 4 to 9 keep their old
    // values, although rows 5 to 9 could be read.
    EXPECT_FALSE(WriteRationalColumn(name, 1, r, failAt4).done);
    const std::vector<Extended> got = Column(name, 2, 1);
    const testing_support::Rows rows = RationalRows();
    ASSERT_EQ(got.size(), rows.size());
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(double(got[i]), i < 4 ? 7.0 : double(rows[i][1]), 1e-9) << i;
}

// A result beyond the range of the file's cells (1e37 · 100) leaves that
// row as it was and counts it; every other row is written.
TEST_F(ColumnOperationsTest, AValueBeyondTheCellRangeIsCountedAndTheOtherRowsWritten) {
    // Times 100, rows 1 and 3 become 1e39 and -2e39, too large in either sign. The target starts
    // at 0, which is what those two rows must still show.
    const testing_support::Rows rows{{0, 1, 0}, {1, 1e37L, 0}, {2, 3, 0}, {3, -2e37L, 0}, {4, 5, 0}};
    struct TCase {
        const char* what;
        std::function<TColumnOperationResult(const std::string&)> apply;
    };
    const TCase cases[] = {
        {"scaled", [](const std::string& name) { return ApplyColumnOperation(name, TOp::Skalieren, 1, 2, 0, 100); }},
        {"by a routine",
         [](const std::string& name) {
             return ApplyColumnRoutine(name, 1, 2, [](Extended x, Extended& y) {
                 y = x * 100;
                 return true;
             });
         }},
        {"as a fitted function", [](const std::string& name) {
             TRationaleFunktion r = ZeroRational;  // y = 100 · x with x the time cell
             r.numerator.degree = 1;
             r.numerator.c[1] = TReal6::From(100);
             // This reader ignores the column it is asked for and returns column 1 as x. With the
             // real times 0 to 4 the results would reach only 400 and nothing would overflow.
             return WriteRationalColumn(name, 2, r, [](int n, std::int32_t i, std::int32_t count,
                                                       TMessdateiFile& f, TReal6& v, int) {
                 return ReadMessdateiWert(n, i, count, f, v, 1);
             });
         }},
    };
    int k = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = MakeFile("gross" + std::to_string(++k) + ".SDT", 2, rows);
        const TColumnOperationResult r = c.apply(name);
        EXPECT_FALSE(r.done);
        EXPECT_EQ(r.failedRows, 2);
        EXPECT_EQ(r.firstFailedRow, 1);
        const std::vector<Extended> got = Column(name, 2, 2);
        ASSERT_EQ(got.size(), 5u);
        const Extended expected[] = {100, 0, 300, 0, 500};
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(double(got[i]), double(expected[i]), 1e-6) << i;
        // Dividing by 1e37 makes the tolerance relative; an absolute 1e-9 would be meaningless at
        // this size.
        EXPECT_NEAR(double(Column(name, 2, 1)[1]) / 1e37, 1.0, 1e-9);  // the source stays
    }
}

}  // namespace
}  // namespace valdoran
