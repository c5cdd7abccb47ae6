// Operations on one value column of a measurement file: scaling (a factor
// of 0 refused, the file untouched), smoothing, the mean made zero and the
// integral of the deviation from the mean.
#include <gtest/gtest.h>

#include "measure/files/column_operations.h"
#include "measure/support/measurement_file_fixture.h"

namespace valdoran {
namespace {

using testing_support::MessdateiFixture;
using TOp = TColumnOperation;

class ColumnOperationsTest : public MessdateiFixture {
  protected:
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
        const std::string name = MakeFile("spalte" + std::to_string(++n) + ".SDT", 2, rows);
        const TColumnOperationResult r = ApplyColumnOperation(name, c.op, c.source, c.target, c.a, c.b);
        EXPECT_TRUE(r.done) << n;
        const std::vector<Extended> got = Column(name, 2, c.target);
        ASSERT_EQ(got.size(), c.expected.size());
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(double(got[i]), double(c.expected[i]), 1e-9) << n;
        EXPECT_EQ(Column(name, 2, 0), (std::vector<Extended>{0, 1, 2, 3}));  // the times stay
    }
}

TEST_F(ColumnOperationsTest, AFactorOfZeroIsRefusedAndWritesNothing) {
    const std::string name = MakeFile("null.SDT", 1, {{0, 1}, {1, 2}});
    const std::string before = Bytes("null.SDT");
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
    const TColumnOperationResult r = ApplyColumnRoutine(name, 1, 1, [](Extended x, Extended& y) {
        y = 10 * x;
        return x > 0;
    });
    EXPECT_FALSE(r.done);
    EXPECT_EQ(r.failedRows, 2);
    EXPECT_EQ(r.firstFailedRow, 1);
    EXPECT_EQ(Column(name, 1, 1), (std::vector<Extended>{10, -2, 30, -4}));
}

}  // namespace
}  // namespace valdoran
