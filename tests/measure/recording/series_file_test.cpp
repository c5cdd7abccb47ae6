// The file of a fast measurement series: a new file of relative time with
// the series' header and one row per sample.
#include <gtest/gtest.h>

#include "measure/support/measurement_file_fixture.h"
#include "measure/recording/series_file.h"
#include "project/records/storage_process.h"

namespace valdoran {
namespace {

using testing_support::Rows;

class SeriesFileTest : public testing_support::MessdateiFixture {
  protected:
    // Declared before files, which is built on m and stat, so both outlive it.
    ProjectModel m;
    TRunStatRec stat;
    SpeicherprozessDateien files{m, stat};
};

TEST_F(SeriesFileTest, TheSeriesBecomesANewFileOfRelativeTimes) {
    // The old file holds four rows, so finding exactly three afterwards shows that none of it was
    // kept or appended to.
    MakeFile("reihe.SDT", 2, {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 4, 4}});  // replaced
    TMessreihe series;
    InitSpeicherprozessRec(series.rec);
    series.rec.name = "reihe";
    files.projektFolder = [this] { return testing_support::Win(dir.path()); };
    series.rec.spaltenzahl = 2;
    // The interval differs from the 1.5 between samples: times counted from it would be 0, 0.5 and
    // 1, so the expected 0, 1.5 and 3 must come from series.times.
    series.rec.intervall = TReal6::From(0.5L);
    for (int r = 0; r < 3; ++r) {
        series.times.push_back(TReal6::From(r * 1.5L));
    }
    // Values are held per column but written per sample: the second sample becomes the row 1.5,
    // 11, -2.
    series.values = {{TReal6::From(10), TReal6::From(11), TReal6::From(12)},
                     {TReal6::From(-1), TReal6::From(-2), TReal6::From(-3)}};
    ASSERT_TRUE(WriteMessreiheFile(files, series));

    TMessdateiHeaderRec h{};
    std::int32_t rows = 0;
    ASSERT_TRUE(ReadMessdateiHeader(Name("reihe.SDT"), h, rows));
    EXPECT_EQ(+h.zeitart, kZeitRelativ);
    EXPECT_EQ(h.intervall.ToExtended(), 0.5L);
    EXPECT_EQ(ReadRows(Name("reihe.SDT"), 2), (Rows{{0, 10, -1}, {1.5L, 11, -2}, {3, 12, -3}}));
    EXPECT_EQ(+stat.SpeicherdateienCreated, 1);
}

}  // namespace
}  // namespace valdoran
