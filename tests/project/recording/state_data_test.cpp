// The state data file: recording, its span, the replay at a time and of one
// record, and the limit shared by the state list and its records.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <vector>

#include "foundation/support/temp_folder.h"
#include "foundation/text/cp1252.h"
#include "foundation/time/system_clock.h"
#include "project/support/names_fixture.h"
#include "project/program/program_clock.h"
#include "project/recording/state_data.h"

namespace valdoran {
namespace {

using testing_support::TempFolder;

// Drives a ZustandsDaten object against a file in a temporary folder, with hooks supplying a list
// of listSize variables numbered from 1. Values to be recorded come from the map `values`;
// replayed ones land in `assigned`, which tests clear before a check that nothing was assigned.
// Save builds the list and opens the file, so it comes before Record, and listSize has to be set
// before Save. Each record takes two reals more than its list has entries, at 6 bytes a real, and
// the file sizes are checked against this.
class StateDataTest : public testing_fixture::NamesTest {
  protected:
    void SetUp() override {
        NamesTest::SetUp();
        z.fileName = dir / "demo.ZST";
        z.buildList = [this](ProjectModel&, TComVarList& list, std::size_t limit) {
            list.count = 0;
            // The count is already 0 here, so a refused list is an empty one. The false result
            // makes Save leave the file closed.
            if (listSize > static_cast<int>(limit)) return false;
            for (int k = 1; k <= listSize; ++k)
                list.Entry(k) = TComVarEntry{1, static_cast<std::uint16_t>(k), 0};
            list.count = static_cast<std::uint16_t>(listSize);
            return true;
        };
        z.readValues = [this](ProjectModel&, const TComVarList& list, std::span<TReal6> out) {
            // List entries count from 1 but the span from 0, so entry k belongs to element k - 1.
            for (int k = 1; k <= list.count; ++k)
                out[k - 1] = TReal6::From(values[list.Entry(k).number]);
        };
        z.assignValues = [this](ProjectModel&, const TComVarList& list,
                                std::span<const TReal6> in) {
            for (int k = 1; k <= list.count; ++k)
                assigned[list.Entry(k).number] = in[k - 1].ToExtended();
        };
    }
    void TearDown() override {
        // The file is closed before the temporary folder goes, and the empty hook ends the fixed
        // time, which would otherwise carry over into later tests.
        z.Close();
        SetNowHook({});
        NamesTest::TearDown();
    }
    // One record at `seconds` past 10:00 with value k = base + k.
    void Record(int seconds, Extended base) {
        // The lambda keeps its own copy of `seconds` because the hook outlives this call. The
        // value goes into the seconds field as it is, so it must stay below 60. The clock is
        // refreshed before Append, which is given no time of its own.
        SetNowHook([seconds] { return TDateTimeValue{2026, 1, 2, 10, 0, seconds, 0}; });
        RefreshProgramClock();
        for (int k = 1; k <= listSize; ++k) values[k] = base + k;
        z.Append(*m);
    }
    Extended TimeAt(int seconds) const {
        // The same moment as in Record, as linear time: 36000 is 10 hours in seconds. A negative
        // argument gives a time before the first record, such as 35999 for -1.
        return static_cast<Extended>(
            DateSecsToLinZeit(PackDate(2, 1, YearToPacked(2026)), 36000 + seconds));
    }
    std::uintmax_t FileSize() const { return std::filesystem::file_size(dir / "demo.ZST"); }

    TempFolder dir;
    ZustandsDaten z;
    int listSize = 3;
    std::map<int, Extended> values;
    std::map<int, Extended> assigned;
};

TEST_F(StateDataTest, RecordsAreAppendedAndKeptAcrossOpenings) {
    z.Save(*m, false);  // no file and no creation: stays closed
    EXPECT_FALSE(z.IsOpen());
    z.Save(*m, true);
    ASSERT_TRUE(z.IsOpen());
    Record(0, 10);
    Record(10, 20);
    EXPECT_EQ(z.RecordCount(), 2);
    z.Close();
    // Two records of 5 reals, three of them values, make 60 bytes.
    EXPECT_EQ(FileSize(), 2u * 5 * 6);

    // Creation is not needed now: the existing file is opened with its two records, and the next
    // one goes behind them.
    z.Save(*m, false);
    EXPECT_EQ(z.RecordCount(), 2);
    Record(20, 30);
    Extended first = 0, last = 0;
    std::int32_t count = 0;
    ASSERT_TRUE(z.GetSpan(3, first, last, count));
    EXPECT_EQ(count, 3);
    EXPECT_EQ(first, TimeAt(0));
    EXPECT_EQ(last, TimeAt(20));
    z.Close();
    ASSERT_TRUE(z.GetSpan(3, first, last, count));  // also with the file closed
    EXPECT_EQ(count, 3);
}

// The writing step alone, as the master side of the slave link uses it: a
// record of at most 398 values at the count's place.
TEST_F(StateDataTest, AStateRecordIsWrittenAtItsPlaceWithAtMost398Values) {
    TFile file;
    ASSERT_TRUE(file.Open(dir / "roh.ZST", TFileMode::Replace));
    std::vector<TReal6> values(400, TReal6::From(2.5L));
    // The count goes in as the place to write and comes back one higher, so the same variable is
    // handed to successive calls.
    std::int32_t count = 0;
    ASSERT_TRUE(AppendZustandsRecord(file, 7200, std::span<const TReal6>(values.data(), 2), count));
    ASSERT_TRUE(AppendZustandsRecord(file, 7201, std::span<const TReal6>(values.data(), 2), count));
    EXPECT_EQ(count, 2);
    // Two values and two leading reals make 24 bytes a record, 48 in all.
    EXPECT_EQ(file.Size(), 2 * 4 * 6);
    std::int32_t wide = 0;
    TFile big;
    ASSERT_TRUE(big.Open(dir / "voll.ZST", TFileMode::Replace));
    ASSERT_TRUE(AppendZustandsRecord(big, 1, values, wide));
    EXPECT_EQ(big.Size(), (398 + 2) * 6);
    // The second real of a record, at byte 6, holds its value count. It is the limited 398, not
    // the 400 handed over, so it agrees with the values that follow.
    big.Seek(6);
    TReal6 n;
    ASSERT_EQ(big.Read(&n, sizeof n), sizeof n);
    EXPECT_EQ(n.ToExtended(), 398);
    big.Close();
    file.Close();
}

TEST_F(StateDataTest, ReplayInterpolatesBetweenTheBracketingRecords) {
    z.Save(*m, true);
    Record(0, 10);
    Record(10, 20);
    Record(30, 40);
    // The first variable is recorded as 11, 21 and 41 at 0, 10 and 30 seconds. At 25 seconds the
    // bracket is records 1 and 2, which gives 21 + 20 * 15 / 20 = 36.
    struct Case {
        int at;           // seconds
        std::int32_t i;   // lower record afterwards
        Extended value1;  // of the first variable
    } cases[] = {
        {0, 0, 11},                             // exactly at t1: record 0
        {5, 0, 16},  {10, 0, 21},               // exactly at t2: record 1
        {20, 1, 31}, {30, 1, 41}, {25, 1, 36},  // backwards within the bracket
        {2, 0, 13},                             // backwards to an earlier bracket
    };
    // The record number and both bracket times carry over from case to case, so the order of the
    // cases matters: each search starts from the bracket the previous one left.
    std::int32_t i = 0;
    Extended t1 = 0, t2 = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        assigned.clear();
        bool ok = false;
        z.ReplayAt(*m, TimeAt(c.at), i, t1, t2, ok);
        ASSERT_TRUE(ok);
        EXPECT_EQ(i, c.i);
        EXPECT_NEAR(static_cast<double>(assigned[1]), static_cast<double>(c.value1), 1e-6);
        // The third variable is 2 above the first in every record, and linear interpolation keeps
        // that distance.
        EXPECT_NEAR(static_cast<double>(assigned[3]), static_cast<double>(c.value1 + 2), 1e-6);
    }
    // Beyond the last record and before the first nothing is assigned.
    for (int at : {31, -1}) {
        assigned.clear();
        // Starts as true, so that the check proves ReplayAt itself reports the failure.
        bool ok = true;
        z.ReplayAt(*m, TimeAt(at), i, t1, t2, ok);
        EXPECT_FALSE(ok) << at;
        EXPECT_TRUE(assigned.empty());
    }
}

TEST_F(StateDataTest, InterpolationNeedsTwoRecordsApartInTime) {
    z.Save(*m, true);
    Record(0, 10);
    Record(10, 20);
    Record(10, 30);  // the same time as the record before it
    // The caller names the lower record and both times, and the values come from records i and i +
    // 1. Equal times would make the span, and so the divisor, zero; that is refused just as a
    // record number of -1 or a missing upper record is.
    struct Case {
        std::int32_t i;
        int t1, t2, at;
        bool ok;
        Extended value1;
    } cases[] = {
        {0, 0, 10, 5, true, 16},  // halfway: (11 + 21) / 2
        {0, 0, 10, 0, true, 11},
        {1, 10, 10, 10, false, 0},  // no time between the two records
        {2, 10, 20, 12, false, 0},  // no record after the last one
        {-1, 0, 10, 5, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.i);
        assigned.clear();
        EXPECT_EQ(z.InterpolateZustandsdaten(*m, TimeAt(c.at), c.i, TimeAt(c.t1), TimeAt(c.t2), 3),
                  c.ok);
        if (c.ok)
            EXPECT_NEAR(static_cast<double>(assigned[1]), static_cast<double>(c.value1), 1e-6);
        else
            EXPECT_TRUE(assigned.empty());
    }
}

TEST_F(StateDataTest, OneRecordIsReplayedAsItStands) {
    z.Save(*m, true);
    Record(0, 10);
    Record(10, 20);
    Extended time = 0;
    int count = 0;
    bool ok = false;
    // Record numbers count from 0, so of two records 1 is the last and 2 is already past the end.
    // The time and value count are results here, not inputs.
    z.ReplayRecord(*m, 1, time, count, ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(time, TimeAt(10));
    EXPECT_EQ(count, 3);
    EXPECT_EQ(assigned, (std::map<int, Extended>{{1, 21}, {2, 22}, {3, 23}}));
    assigned.clear();
    z.ReplayRecord(*m, 2, time, count, ok);
    EXPECT_FALSE(ok);
    z.ReplayRecord(*m, -1, time, count, ok);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(assigned.empty());
}

TEST_F(StateDataTest, AFileOfAnotherListSizeIsNotReplayed) {
    z.Save(*m, true);
    Record(0, 10);
    Record(10, 20);
    Record(20, 30);
    Record(30, 40);
    z.Close();
    // The four records hold 20 reals. Read as 6 each, record 0 still begins at the right place,
    // but its stored count is 3 while the list now has 4 entries.
    listSize = 4;  // records now read 6 reals each: counts do not match
    z.Save(*m, false);
    assigned.clear();
    std::int32_t i = 0;
    Extended t1 = 0, t2 = 0;
    bool ok = true;
    z.ReplayAt(*m, TimeAt(5), i, t1, t2, ok);
    EXPECT_FALSE(ok);
    Extended time = 0;
    int count = 0;
    z.ReplayRecord(*m, 0, time, count, ok);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(assigned.empty());
}

TEST_F(StateDataTest, ListAndRecordsShareOneLimitSoThatEveryRecordReplays) {
    // If records held fewer values than the list allows, the stored count would differ from the
    // list's and a full record could be written but never replayed.
    listSize = kMaxZustandsWerte;
    z.Save(*m, true);
    ASSERT_TRUE(z.IsOpen());
    EXPECT_EQ(z.ListCount(), kMaxZustandsWerte);
    Record(0, 0);
    Record(10, 100);
    Extended time = 0;
    int count = 0;
    bool ok = false;
    z.ReplayRecord(*m, 1, time, count, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(count, kMaxZustandsWerte);
    EXPECT_EQ(assigned[kMaxZustandsWerte], 100 + kMaxZustandsWerte);
    z.Close();

    // One entry more overflows the list: the file is not opened.
    listSize = kMaxZustandsWerte + 1;
    z.Save(*m, true);
    EXPECT_FALSE(z.IsOpen());
    EXPECT_EQ(z.ListCount(), 0);
    Record(20, 0);  // nothing happens
    z.Close();
    // Still the two records from before: neither the refused Save nor the Record after it has
    // touched the file.
    EXPECT_EQ(FileSize(), 2u * (kMaxZustandsWerte + 2) * 6);
}

TEST_F(StateDataTest, DeletingClosesAndRemovesTheFile) {
    z.Save(*m, true);
    Record(0, 1);
    // The file is still open at this point, so Delete has to close it as well as remove it.
    z.Delete();
    EXPECT_FALSE(z.IsOpen());
    EXPECT_FALSE(std::filesystem::exists(dir / "demo.ZST"));
    EXPECT_EQ(Shown(), std::vector<std::string>{"Zustandsdaten gelöscht"_cp});
    z.Delete();  // no file: no message
    EXPECT_EQ(Shown().size(), 1u);
}

TEST_F(StateDataTest, AFileThatCannotBeCreatedLeavesRecordingOff) {
    // Save creates a missing file but not the folders above it.
    z.fileName = dir / "missing/folder/demo.ZST";
    z.Save(*m, true);
    EXPECT_FALSE(z.IsOpen());
    Record(0, 1);
    Extended first = 0, last = 0;
    // A value other than 0, to show that GetSpan resets the count even when it fails.
    std::int32_t count = 7;
    EXPECT_FALSE(z.GetSpan(3, first, last, count));
    EXPECT_EQ(count, 0);
}

TEST_F(StateDataTest, WithoutHooksTheListIsTheProjectsComVariableList) {
    // Empty hooks select the project's own list and variables. They are emptied before Save, which
    // builds the list.
    z.buildList = {};
    z.readValues = {};
    z.assignValues = {};
    FillSysVars(30);
    AVAR& a = AddVar("a");
    AVAR& b = AddVar("b");
    m->param.monitorVarZahl = 2;
    m->param.monitorVars[0] = TOperandRef{1, 1, 0};
    m->param.monitorVars[1] = TOperandRef{1, 2, 0};
    a.wert = TReal6::From(4);
    b.wert = TReal6::From(-2);
    z.Save(*m, true);
    ASSERT_TRUE(z.IsOpen());
    // Other entries may stand before the two monitor variables, so only a lower bound is checked,
    // and that the last entry is variable 2.
    const int n = z.ListCount();
    ASSERT_GE(n, 2);
    EXPECT_EQ(z.List().Entry(static_cast<std::size_t>(n)).number, 2);
    z.Append(*m);
    // With both variables set to 0, the 4 and -2 found after the replay can only come from the
    // file.
    a.wert = TReal6::From(0);
    b.wert = TReal6::From(0);
    Extended time = 0;
    int count = 0;
    bool ok = false;
    z.ReplayRecord(*m, 0, time, count, ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(count, n);
    EXPECT_EQ(a.wert.ToExtended(), 4);
    EXPECT_EQ(b.wert.ToExtended(), -2);
}

}  // namespace
}  // namespace valdoran
