// Storing rows of a storage process: the new file and its header, the
// relative time from the interval, the cut to the newer half beyond the
// maximum, the forced writes, the file states that decide between a new
// file and appending, a full disk and the history buffer.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "engine/support/statement_test_support.h"
#include "measure/support/limited_disk.h"
#include "measure/support/measurement_file_fixture.h"
#include "measure/recording/storage_file_fields.h"
#include "measure/recording/storage_files.h"
#include "measure/recording/store_report.h"
#include "project/records/storage_process.h"

namespace valdoran {
namespace {

using testing_support::LimitedDisk;
using testing_support::Row;
using testing_support::Rows;

// One storage process, number 1, named "sp" with a single column and switched to storing, so a
// test can call Store at once and change only the setting it is about.
class StorageFilesTest : public testing_support::MessdateiFixture {
  protected:
    StorageFilesTest() {
        // The record must exist before Rec() can refer to it, and it is initialised before single
        // fields are set, since the initialisation would replace them.
        m.speicherprozesse.SetCount(1);
        InitSpeicherprozessRec(Rec());
        Rec().name = "sp";
        files.projektFolder = [this] { return testing_support::Win(dir.path()); };
        Rec().spaltenzahl = 1;
        Rec().flushZahl = 0;
        Run().SetKind(kSpeichStoring);
        Run().SetFileState(kSpeichFileClosedOverwrite);
    }
    TSpeicherprozRec& Rec() { return m.speicherprozesse[1]; }
    // Run() and Fields() are made anew on each call but work on the record itself, so a value set
    // through one temporary is seen by the next.
    SpeicherprozessRun Run() { return SpeicherprozessRun(Rec()); }
    SpeicherprozessFileFields Fields() { return SpeicherprozessFileFields(Rec()); }

    // Builds a row with the time at index 0 and the value of column 1 at index 1. The ok flag is
    // dropped here; tests that check it call the store method directly.
    TSpeicherResult Store(Extended time, Extended value, bool overwriteLast = false) {
        TMessdateiDatensatzRec row = Row({time, value});
        bool ok = false;
        return overwriteLast ? files.OverwriteLastSpeicherprozessDatensatz(1, row, ok)
                             : files.StoreSpeicherprozessDatensatz(1, row, ok);
    }
    // Closes the files first so that held rows reach the disk before the file is read. This also
    // changes the file state, so anything about an open file must be checked before calling it.
    Rows FileRows() {
        files.CloseAllSpeicherprozessFiles();
        return ReadRows(Name("sp.SDT"), Rec().spaltenzahl);
    }

    // files works on m and stat, so they are declared first and destroyed last.
    ProjectModel m;
    TRunStatRec stat;
    SpeicherprozessDateien files{m, stat};
};

TEST(StorageProcessFigures, MaximumRowsFileSizeAndNumberedNames) {
    struct Case {
        Extended interval, period;
        // The interval is in milliseconds and the period in seconds: 250 over 1 gives 1 * 1000 /
        // 250 = 4 rows. An interval of zero or below, or a negative period, gives 0, and the 1e9
        // rows of 1 over 1e6 are held at 65535.
        std::uint16_t maxRows;
    } cases[] = {{1000, 3600, 3600}, {0, 3600, 0},    {-5, 3600, 0},
                 {1000, -1, 0},      {1, 1e6, 65535}, {250, 1, 4}};
    for (const Case& c : cases) {
        TSpeicherprozRec rec;
        InitSpeicherprozessRec(rec);
        rec.intervall = TReal6::From(c.interval);
        rec.maxDauer = TReal6::From(c.period);
        rec.spaltenzahl = 3;
        CalcSpeicherprozessMaxDatensaetze(rec);
        EXPECT_EQ(SpeicherprozessFileFields(rec).MaxRows(), c.maxRows)
            << c.interval << " " << c.period;
        // Six bytes per number: each row has the time and three columns, and 189 * 6 = 1134 bytes
        // are the header. Four rows make (16 + 189) * 6 = 1230 bytes.
        EXPECT_EQ(CalcSpeicherprozessFileSize(rec), (4 * std::int64_t{c.maxRows} + 189) * 6);
    }
    // The view's figures: megabytes of a full file and the buffer's duration.
    struct Display {
        std::uint16_t maxRows, buffer;
        std::int16_t columns;
        Extended interval, period;
        // Size counts the time as a column too: 65535 rows * 21 numbers * 6 bytes = 8257410 bytes,
        // shown as 8. The duration counts only the columns: 1000 * 100 / (20 * 6) + 1 = 834.3,
        // shown as 834 because the fraction is dropped.
        std::uint16_t size;
        Extended duration;
    } shown[] = {{3600, 100, 3, 1000, 3600, 0, 5556},  // 86400 bytes; 1000·100/18 + 1
                 {65535, 100, 20, 1000, 3600, 8, 834},
                 {40000, 0, 4, 1000, 3600, 1, 3600},   // no buffer: the period
                 {100, 100, 0, 1000, 7200, 0, 7200}};  // no columns: the period
    for (const Display& d : shown) {
        TSpeicherprozRec rec;
        InitSpeicherprozessRec(rec);
        SpeicherprozessFileFields f(rec);
        f.SetMaxRows(d.maxRows);
        f.SetBufferSize(d.buffer);
        rec.spaltenzahl = d.columns;
        rec.intervall = TReal6::From(d.interval);
        rec.maxDauer = TReal6::From(d.period);
        CalcSpeicherprozessDisplay(rec);
        EXPECT_EQ(f.DisplaySize(), d.size) << d.maxRows;
        EXPECT_EQ(f.DisplayDuration().ToExtended(), d.duration) << d.maxRows;
    }
    TSpeicherprozRec fresh;
    InitSpeicherprozessRec(fresh);
    EXPECT_EQ(SpeicherprozessFileFields(fresh).BufferSize(), 100);

    // Only the digits at the end are counted up: the 12 inside "a12b3" stays, 9 grows to 10, and a
    // name without a final number gets 1.
    EXPECT_EQ(NextNumberedName("mess"), "mess1");
    EXPECT_EQ(NextNumberedName("mess9"), "mess10");
    EXPECT_EQ(NextNumberedName("a12b3"), "a12b4");
}

TEST_F(StorageFilesTest, TheFirstRowCreatesTheFileWithTheProcessesHeader) {
    // The header takes the column's name and unit from the variable that the column refers to, not
    // from the storage process.
    const int x = testing_support::AddVariable(m, "Druck");
    m.variablen[x].einheit = "bar";
    Rec().spalten[0] = {1, static_cast<std::uint16_t>(x), 0};
    Rec().spalten[1] = {2, 5, 9};  // beyond the column count: copied as held
    Rec().intervall = TReal6::From(500);
    Rec().formate[1] = 0x13;
    Run().SetTimeKind(1);
    files.projektName = [] { return std::string("Anlage"); };
    ASSERT_EQ(Store(1, 2), srStored);

    TMessdateiHeaderRec h{};
    std::int32_t rows = 0;
    ASSERT_TRUE(ReadMessdateiHeader(Name("sp.SDT"), h, rows));
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(h.projektName.str(), "Anlage");
    EXPECT_EQ(+h.spaltenzahl, 1);
    EXPECT_EQ(h.namen[0].str(), "Druck");
    EXPECT_EQ(h.einheiten[0].str(), "bar");
    EXPECT_EQ(+h.quellen[0].elementClass, 1);
    EXPECT_EQ(+h.quellen[1].valueType, 9);
    EXPECT_EQ(h.intervall.ToExtended(), 500);
    EXPECT_EQ(+h.zeitart, 1);
    EXPECT_EQ(+h.formate[1], 0x13);
    EXPECT_EQ(+h.sichtbar[8], 1);
    EXPECT_EQ(+stat.SpeicherdateienCreated, 1);
    EXPECT_EQ(+stat.SpeicherdatenWritten, 1);
    // Creating the file also marks the storage processes of the project as changed.
    EXPECT_EQ(+m.changeFlags[cfSpeicherproz], kChangedByEditor);
    const std::string line = m.protokoll.Line(1);
    EXPECT_NE(line.find("sp.SDT angelegt. 0 "), std::string::npos) << line;
}

// A column count from 1 to 20 is accepted; 0 and 21 lie just outside.
TEST_F(StorageFilesTest, NothingIsStoredWithoutANameOrWithABadColumnCount) {
    struct Case {
        const char* name;
        std::int16_t columns;
    } cases[] = {{"", 1}, {"x", 0}, {"x", 21}};
    for (const Case& c : cases) {
        Rec().name = c.name;
        Rec().spaltenzahl = c.columns;
        TMessdateiDatensatzRec row{};
        // Starts as true so that the false below must have been set by the refused call.
        bool ok = true;
        EXPECT_EQ(files.StoreSpeicherprozessDatensatz(1, row, ok), srNothingDone);
        EXPECT_FALSE(ok);
    }
}

// The rows of a process whose name leaves the project folder go nowhere:
// the sampling's store is refused with its own result and protocol line.
TEST_F(StorageFilesTest, ANameLeavingTheProjectFolderIsNeverCreatedOrWritten) {
    // One name for each way out of the folder: the parent, a drive, and a root written with either
    // slash.
    for (const char* refused : {"..\\k45_sp", "C:\\k45_sp", "/tmp/k45_sp", "\\k45_sp"}) {
        Rec().name = refused;
        bool ok = true;
        TMessdateiDatensatzRec row = Row({1, 2});
        EXPECT_EQ(files.StoreSpeicherprozessDatensatz(1, row, ok), srNameRefused) << refused;
        EXPECT_FALSE(ok);
        EXPECT_FALSE(files.OpenSpeicherprozessFile(true, 1)) << refused;
        EXPECT_FALSE(files.CreateSpeicherprozessFile(true, 1)) << refused;
        EXPECT_FALSE(files.ReadSpeicherprozessDatensatz(0, 1, row)) << refused;
        EXPECT_EQ(files.FilePath(Rec()), "") << refused;
        // The lists, views and the export read through the same path.
        EXPECT_EQ(SpeicherprozessPathIn("C:\\PROJ\\", Rec()), "") << refused;
    }
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(dir.path()).parent_path() / "k45_sp.SDT"));
    EXPECT_FALSE(std::filesystem::exists("/tmp/k45_sp.SDT"));
    // The counter also covers the names whose target is not looked up on disk above, such as the
    // one with a drive.
    EXPECT_EQ(+stat.SpeicherdateienCreated, 0);
    ReportStoreResult(files, m, 1, srNameRefused);
    EXPECT_NE(m.protokoll.Line(m.protokoll.Count()).find("Speicherprozess 1: Dateiname"),
              std::string::npos);
    // The file of an allowed name lies in the project folder.
    Rec().name = "sp";
    EXPECT_EQ(files.FilePath(Rec()), Name("sp.SDT"));
    // The folder may be given with or without its final backslash; the path gets exactly one.
    EXPECT_EQ(SpeicherprozessPathIn("C:\\PROJ", Rec()), "C:\\PROJ\\sp.SDT");
    EXPECT_EQ(SpeicherprozessPathIn("C:\\PROJ\\", Rec()), "C:\\PROJ\\sp.SDT");
}

TEST_F(StorageFilesTest, TheUseIntervalFlagTimesAppendedRowsByTheirIndex) {
    Fields().SetUseInterval(true);
    Rec().intervall = TReal6::From(250);
    // The given 77 is ignored when appending: row r gets r * 250, so the times are 0, 250 and 500
    // until the last row is replaced.
    for (int r = 0; r < 3; ++r) ASSERT_EQ(Store(77, r), srStored);
    ASSERT_EQ(Store(77, 9, true), srStored);  // over the last row: the given time stays
    EXPECT_EQ(FileRows(), (Rows{{0, 0}, {250, 1}, {77, 9}}));
}

TEST_F(StorageFilesTest, BeyondTheMaximumTheFileKeepsItsNewerHalf) {
    Fields().SetMaxRows(3600);
    // Rows 0 to 3600 are one more than the maximum. The oldest 1800 are dropped, which leaves rows
    // 1800 to 3600, 1801 in all, and the row count in the record follows.
    for (int r = 0; r < 3601; ++r) ASSERT_EQ(Store(r, r), srStored);
    const Rows rows = FileRows();
    ASSERT_EQ(rows.size(), 1801u);
    EXPECT_EQ(rows.front(), (std::vector<Extended>{1800, 1800}));
    EXPECT_EQ(rows.back(), (std::vector<Extended>{3600, 3600}));
    EXPECT_EQ(Fields().RowCount(), 1801);
}

TEST_F(StorageFilesTest, TheFileIsWrittenOutEveryFlushCountRows) {
    // Far more room than nine rows need, so the disk only serves to count how often the file is
    // opened.
    LimitedDisk disk(1 << 20);
    Rec().flushZahl = 3;
    std::vector<int> opens;
    for (int r = 0; r < 9; ++r) {
        ASSERT_EQ(Store(r, r), srStored);
        opens.push_back(disk.opens);
    }
    // The first row opens the new file; rows 3, 6 and 9 reopen it.
    EXPECT_EQ(opens, (std::vector<int>{1, 1, 2, 2, 2, 3, 3, 3, 4}));
    EXPECT_EQ(FileRows().size(), 9u);
}

TEST_F(StorageFilesTest, TheFileStateDecidesBetweenANewFileAndAppending) {
    struct Case {
        std::uint8_t state;
        bool overwrite;
        std::size_t rows;  // after one row stored on a file of two
    } cases[] = {
        {kSpeichFileClosedOverwrite, true, 1},
        {kSpeichFileClosedOverwrite, false, 3},
        {kSpeichFileClosedAppend, true, 3},  // state 2 is never overwritten
        {kSpeichFileClosedAppend, false, 3},
    };
    for (const Case& c : cases) {
        // Made afresh for each case, because the case before has changed it; one row afterwards
        // means a new file, three mean appending.
        MakeFile("sp.SDT", 1, {{1, 1}, {2, 2}});
        Run().SetFileState(c.state);
        Fields().SetOverwrite(c.overwrite);
        ASSERT_EQ(Store(3, 3), srStored);
        // Checked before FileRows, which closes the file.
        EXPECT_EQ(+Run().FileState(), kSpeichFileOpen);
        EXPECT_EQ(FileRows().size(), c.rows) << +c.state << c.overwrite;
    }
}

TEST_F(StorageFilesTest, AMaximumOfZeroKeepsTheDefaultMaximumNotOneOrTwoRows) {
    Fields().SetMaxRows(0);
    // Six rows are enough to tell: with zero taken literally, the cut to the newer half would
    // leave only one or two.
    for (int r = 0; r < 6; ++r) ASSERT_EQ(Store(r, r), srStored);
    EXPECT_EQ(FileRows().size(), 6u);
    EXPECT_EQ(Fields().RowCount(), 6);
}

TEST_F(StorageFilesTest, TheDiskReserveOfTheSettingsIsLeftFree) {
    // Room for the header, two rows of 12 bytes and the reserve. A store needs the reserve and two
    // rows free, here 100 + 24 = 124.
    LimitedDisk disk(1134 + 12 * 2 + 100);
    std::uint16_t reserve = 100;
    // The reserve is asked for through a function, so the change to 0 below takes effect at the
    // next store.
    files.diskReserve = [&reserve] { return reserve; };
    EXPECT_EQ(Store(0, 0), srStored);  // room 124 ≥ 100 + 24
    EXPECT_EQ(Store(1, 1), srDiskFull);  // 112 left: below the reserve and two rows
    reserve = 0;
    // The full disk has switched the process to idle, so storing must be switched on again before
    // the retry.
    Run().SetKind(kSpeichStoring);
    EXPECT_EQ(Store(1, 1), srStored);
    EXPECT_EQ(FileRows(), (Rows{{0, 0}, {1, 1}}));
}

TEST_F(StorageFilesTest, AFullDiskStopsTheRecordingAndKeepsTheRowsWritten) {
    // Room for three rows: 36 bytes are free before the first store and 24 before the second, just
    // enough, but only 12 before the third.
    LimitedDisk disk(1134 + 12 * 3);
    for (int r = 0; r < 2; ++r) ASSERT_EQ(Store(r, r), srStored);
    // Room for one more row only: less than the two rows the check asks for.
    EXPECT_EQ(Store(2, 2), srDiskFull);
    EXPECT_EQ(+Run().Kind(), kSpeichIdle);
    EXPECT_EQ(Store(3, 3), srDiskFull);  // switched off: nothing more is written
    ReportStoreResult(files, m, 1, srDiskFull);
    // The same result reported twice gives one line, so a process that goes on being sampled does
    // not fill the protocol.
    ReportStoreResult(files, m, 1, srDiskFull);
    EXPECT_EQ(m.protokoll.Count(), 2);  // "angelegt" and one line for the full disk
    EXPECT_NE(m.protokoll.Line(2).find("Speicherprozess 1: "), std::string::npos);
    EXPECT_EQ(FileRows(), (Rows{{0, 0}, {1, 1}}));
}

TEST_F(StorageFilesTest, AWriteThatFailsLeavesOnlyWholeRows) {
    // Only 5 of the third row's 12 bytes fit. As the free space is unknown, the check beforehand
    // cannot refuse the row and the write itself fails.
    LimitedDisk disk(1134 + 12 * 2 + 5);
    disk.freeUnknown = true;  // the drive's free space cannot be queried
    bool ok = true;
    std::vector<TSpeicherResult> results;
    for (int r = 0; r < 4; ++r) {
        TMessdateiDatensatzRec row = Row({Extended(r), Extended(r)});
        results.push_back(files.StoreSpeicherprozessDatensatz(1, row, ok));
    }
    EXPECT_EQ(results,
              (std::vector<TSpeicherResult>{srStored, srStored, srWriteFailed, srWriteFailed}));
    EXPECT_FALSE(ok);
    // Read before FileRows closes the file: the part of the third row is already gone after the
    // failed store, not only after closing.
    EXPECT_EQ(Bytes("sp.SDT").size(), 1134u + 24u);
    EXPECT_EQ(FileRows(), (Rows{{0, 0}, {1, 1}}));
}

TEST_F(StorageFilesTest, TheHistoryKeepsTheNewestTenRowsAndIsStoredOldestFirst) {
    // Twelve rows go into a history of ten, so rows 1 and 2 are pushed out.
    for (int r = 1; r <= 12; ++r) files.PushHistory(1, Row({Extended(r), Extended(10 * r)}));
    EXPECT_EQ(Fields().HistoryCount(), 10);
    // Position 1 is the newest row and 10 the oldest one kept.
    EXPECT_EQ(files.HistoryRow(1, 1)[0].ToExtended(), 12);
    EXPECT_EQ(files.HistoryRow(1, 10)[0].ToExtended(), 3);
    // The count comes first here and the process second, unlike in PushHistory. The newest four
    // rows, 9 to 12, are written in the order they were pushed.
    files.StoreHistory(4, 1);
    EXPECT_EQ(FileRows(), (Rows{{9, 90}, {10, 100}, {11, 110}, {12, 120}}));
}

TEST_F(StorageFilesTest, TheRowsAreReadBackAndCounted) {
    for (int r = 0; r < 3; ++r) ASSERT_EQ(Store(r, 10 * r), srStored);
    EXPECT_EQ(files.GetSpeicherprozessDatensatzCount(1), 3);
    files.CloseAllSpeicherprozessFiles();
    // In this state a later store may start a new file, but counting and reading leave the rows as
    // they are.
    EXPECT_EQ(+Run().FileState(), kSpeichFileClosedOverwrite);
    EXPECT_EQ(files.GetSpeicherprozessDatensatzCount(1), 3);
    TMessdateiDatensatzRec row{};
    // Rows are numbered from 0, so 2 is the last of three and 3 lies beyond the end.
    ASSERT_TRUE(files.ReadSpeicherprozessDatensatz(2, 1, row));
    EXPECT_EQ(row[1].ToExtended(), 20);
    EXPECT_FALSE(files.ReadSpeicherprozessDatensatz(3, 1, row));
}

TEST_F(StorageFilesTest, TheLastRowIsReadOrLastOpenAndGivesTheLastTime) {
    for (int r = 0; r < 3; ++r) ASSERT_EQ(Store(100 + r, 10 * r), srStored);
    files.CloseSpeicherprozessFile(kSpeichFileClosedAppend, 1);
    TMessdateiDatensatzRec row{};
    // When the last row is asked for, the index 9 is ignored although the file has only three
    // rows. The file, closed before the call, is closed again and keeps its state.
    ASSERT_TRUE(files.ReadSpeicherprozessDatensatzOrLastOpen(true, 9, 1, row));
    EXPECT_EQ(row[1].ToExtended(), 20);
    EXPECT_FALSE(files.File(1).IsOpen());
    EXPECT_EQ(+Run().FileState(), kSpeichFileClosedAppend);
    // A row asked for by its index leaves the file open, unlike the call for the last row.
    ASSERT_TRUE(files.ReadSpeicherprozessDatensatzOrLastOpen(false, 0, 1, row));
    EXPECT_EQ(row[1].ToExtended(), 0);
    EXPECT_TRUE(files.File(1).IsOpen());

    struct Case {
        std::uint8_t timeKind;
        Extended lastTime;
    } cases[] = {{0, 102}, {1, 1000 + 0.102L}};
    // Time kind 0 gives the last row's time as it stands, 102. Kind 1 takes it as milliseconds
    // after the start time in seconds: 1000 + 102 / 1000 = 1000.102.
    for (const Case& c : cases) {
        Run().SetTimeKind(c.timeKind);
        Fields().SetStartTime(TReal6::From(1000));
        // Set to 0 so that the 3 expected below can only come from the update counting the file's
        // rows.
        Fields().SetRowCount(0);
        files.UpdateAllLastTimes();
        EXPECT_EQ(Fields().RowCount(), 3);
        // The expected time goes through TReal6 as well, since 1000.102 has no exact binary form
        // and would differ from the stored value after rounding.
        EXPECT_EQ(Fields().LastTime().ToExtended(), TReal6::From(c.lastTime).ToExtended());
    }
}

}  // namespace
}  // namespace valdoran
