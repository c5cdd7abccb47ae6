// The process file: the field stream, truncated and damaged files.

#include "project/files/process_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "foundation/files/byte_stream.h"
#include "foundation/time/system_clock.h"
#include "project/support/file_set_support.h"
#include "project/records/process_defaults.h"

namespace valdoran {
namespace {

using testing_support::ProjectFolderTest;

// A small process with a value in every field the file holds.
void FillProzess(Prozess& p, int nr, const char* name) {
    // Clearing all bytes first gives fields not set below a known value, so that whole records can
    // be compared with memcmp after a round trip.
    std::memset(static_cast<void*>(&p), 0, sizeof p);
    p.name = name;
    p.nummer = static_cast<std::int16_t>(nr);
    // The bytes of such a value differ from one another, so a wrong byte order or a swapped field
    // shows up in the stream.
    p.creationDate = 0x01020304;
    p.changeDate = 0x05060708;
    p.cycleTimeMs = 100;
    p.cycleDivider = 2;
    p.deskewOffset = 3;
    p.version = 4;
    p.stepCount = 1;
    p.spareWord67 = 0x0A0B;
    p.spareWord69 = 0x0C0D;
    p.abortStep = 1;
    p.endStep = 0;
    p.effCycleTimeMs = 200;
    p.spareByte79 = 10;
    p.abortStepNr = 1;
    p.endStepNr = 0;
    p.markerKind = 7;
    p.markerStep = 1;
    // This is the index of the last branch, not a number of branches: 1 means that branches 0 and
    // 1 are written.
    p.lastBranch = 1;
    p.cycleTime = TReal6::From(100.0L);
    p.effCycleTime = TReal6::From(200.0L);
    p.spareText = "sp";
    TSchrittRec& s = p.Schritt(1);
    s.actionCount = 1;
    s.stepNr = 1;
    s.mark = 2;
    s.name = "S1";
    s.actions[0] = {};
    s.actions[0].statementNr = 0x0102;
    s.actions[0].mark = 4;
    s.actions[0].spare5 = 5;
    s.actions[0].locked = 6;
    TLogikblockRec& b = p.Logikblock(1);
    // Also an index: 0 means that one gate, gates[0], is in the file.
    b.lastGate = 0;
    b.mark = 1;
    b.evaluation = 2;
    b.jumpStep = 3;
    b.condKind = 4;
    b.parallelBranch = 5;
    b.waitBeforeStep = 6;
    b.waitLinkClass = 0x0708;
    b.waitLinkNr = 0x090A;
    b.waitCycles = 0x0B0C;
    b.effWaitTime = 0x0D0E;
    b.waitTime = 0x0F10;
    b.shortText = "kt";
    b.gates[0].kind = 1;
    b.gates[0].inputCount = 1;
    b.gates[0].mark = 0x21;
    b.gates[0].spare53 = 0x22;
    b.gates[0].inputs[0] = {0x0304, 1, 2, 3};
    p.branches[0] = {1, 1, 0, 0, 0x11, 0x12};
    p.branches[1] = {2, 3, 4, 5, 6, 7};
    p.StepMark(1) = 1;
}

// The stream of FillProzess, spelled out field by field.
std::string ExpectedStream(const char* name, int nr = 1) {
    std::string s;
    auto b = [&s](std::initializer_list<int> bytes) {
        for (int v : bytes) s.push_back(static_cast<char>(v));
    };
    // Texts are stored as a length byte and the characters in use, not at the full width of the
    // field. All offsets behind a text therefore depend on its length.
    s.push_back(static_cast<char>(std::strlen(name)));
    s += name;
    b({nr, 0});                     // number
    // Numbers are stored low byte first, so 0x01020304 gives 4, 3, 2, 1.
    b({4, 3, 2, 1, 8, 7, 6, 5});    // dates
    b({100, 0, 0, 0, 2, 0, 0, 0});  // cycle ms, divider
    b({3, 0, 4, 0});                // de-skew, version
    b({1});                         // step count
    b({0x0B, 0x0A, 0x0D, 0x0C, 1, 0, 0, 0});
    b({200, 0, 0, 0});
    b({10, 1, 0, 7, 1});  // 79..83
    b({1});               // last branch
    // The six bytes of the real are taken as they lie in memory, without conversion.
    s.append(reinterpret_cast<const char*>(TReal6::From(100.0L).bytes), 6);
    s.append(reinterpret_cast<const char*>(TReal6::From(200.0L).bytes), 6);
    b({2, 's', 'p'});
    // step 1
    b({1, 0, 1, 2, 2, 'S', '1', 0x02, 0x01, 4, 5, 6});
    // logic block 1: 324, 325, 326, 328, 327, 329, 350; words; text; gate 0; input 1
    b({0, 1, 2, 4, 3, 5, 6});
    b({0x08, 0x07, 0x0A, 0x09, 0x0C, 0x0B, 0x0E, 0x0D, 0x10, 0x0F});
    b({2, 'k', 't'});
    b({1, 1, 0x21, 0x22, 0x04, 0x03, 1, 2, 3});
    // branches 0..1, then the step mark
    b({1, 1, 0, 0, 0x11, 0x12, 2, 3, 4, 5, 6, 7});
    b({1});
    return s;
}

class ProcessFileTest : public ProjectFolderTest {
  protected:
    // Writes processes named P1..Pn as slots 1..n and "Control" as slot 15.
    void WriteSample(int n) {
        for (int k = 1; k <= n; ++k) FillProzess(table[k], k, ("P" + std::to_string(k)).c_str());
        // Slot 15 is the control process. With n = 15 the loop has already filled it as P15, and
        // that must not be overwritten.
        if (n < 15) FillProzess(table[15], 15, "Control");
        ASSERT_TRUE(WriteProzesse(Name(".PRZ"), n, table));
    }
    ProcessTable table;
    const TReal6 base = TReal6::From(50.0L);
};

TEST_F(ProcessFileTest, FieldsAreWrittenInTheirOrder) {
    WriteSample(1);
    // The control process follows P1 directly. The unused slots 2 to 14 leave no trace in the
    // stream.
    EXPECT_EQ(FileBytes(".PRZ"), ExpectedStream("P1") + ExpectedStream("Control", 15));
}

TEST_F(ProcessFileTest, ReadBackEqualsWhatWasWritten) {
    WriteSample(3);
    ProcessTable back;
    const TProzesseRead r = ReadProzesse(Name(".PRZ"), 3, back, base);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.failed, 0);
    // Whole records are compared, so a field the file does not carry must come back with the same
    // bytes as in the cleared original.
    for (int k : {1, 2, 3, 15})
        EXPECT_EQ(std::memcmp(&back[k], &table[k], sizeof(Prozess)), 0) << k;
}

TEST_F(ProcessFileTest, ControlProcessIsTheOneAfterTheCount) {
    WriteSample(4);  // P1..P4, then Control
    ProcessTable back;
    // The stream holds no count of processes; the caller's count decides where the control process
    // is expected. A count of 3 on a file of four therefore puts P4 into slot 15.
    ReadProzesse(Name(".PRZ"), 3, back, base);
    EXPECT_EQ(back[3].name.str(), "P3");
    EXPECT_EQ(back[15].name.str(), "P4");  // the fourth process in the stream
}

TEST_F(ProcessFileTest, FileCutInsideProcess2GivesDefaultsAndTheFailedCount) {
    for (int count : {3, 15}) {
        WriteSample(count);
        const std::size_t one = ExpectedStream("P1").size();
        // All processes in the sample with two-letter names have the same stream length, so this
        // cut falls 30 bytes into process 2.
        dir.Write("demo.PRZ", FileBytes(".PRZ").substr(0, one + 30));
        ProcessTable back;
        const TProzesseRead r = ReadProzesse(Name(".PRZ"), count, back, base);
        EXPECT_TRUE(r.ok);
        // Process 1 is whole and 2 up to the count are lost: 2 failures for a count of 3, 14 for
        // 15. With a count of 3 the control slot gets defaults too, but is not counted.
        EXPECT_EQ(r.failed, count - 1) << count;
        EXPECT_EQ(back[1].name.str(), "P1");
        Prozess fresh;
        for (int k : {2, count, 15}) {
            // Default records carry the current date, so the expected one is built from the same
            // clock as the one read.
            InitProzessRec(static_cast<std::uint8_t>(k), GetTodayPacked(), fresh, base);
            EXPECT_EQ(std::memcmp(&back[k], &fresh, sizeof fresh), 0) << count << " " << k;
        }
    }
}

TEST_F(ProcessFileTest, CountsBeyondTheTablesAreDamage) {
    struct Case {
        const char* what;
        std::size_t offset;  // in the stream of P1
        char value;
    };
    // 3 bytes of name, 2 of number, 8 of dates, 8 of cycle and divider, 4 of de-skew and version:
    // offset 25. The offsets below build on it: last branch 43, step 59, logic block 71. A change
    // of the stream order must be carried over here.
    const std::size_t stepCountAt = 3 + 2 + 8 + 8 + 4;
    const std::size_t lastBranchAt = stepCountAt + 1 + 8 + 4 + 5;
    const std::size_t stepAt = lastBranchAt + 1 + 12 + 3;
    const std::size_t blockAt = stepAt + 12;
    const Case cases[] = {
        {"steps", stepCountAt, static_cast<char>(101)},
        {"branches", lastBranchAt, 21},
        {"actions", stepAt, 11},
        {"gates", blockAt, 6},
        {"inputs", blockAt + 7 + 10 + 3 + 1, 11},
    };
    for (const Case& c : cases) {
        std::string file = ExpectedStream("P1") + ExpectedStream("Control");
        // A single count byte is changed and the rest of the stream stays valid, so the count
        // itself must be what stops the reader.
        file[c.offset] = c.value;
        dir.Write("demo.PRZ", file);
        ProcessTable back;
        const TProzesseRead r = ReadProzesse(Name(".PRZ"), 1, back, base);
        // A bad count leaves the start of the next process unknown. The intact control process
        // behind it is therefore given up as well, though the failure count stays 1.
        EXPECT_EQ(r.failed, 1) << c.what;
        EXPECT_EQ(back[1].name.str(), "Prozess 1") << c.what;
        EXPECT_EQ(back[15].name.str(), "Prozess 15") << c.what;
    }
}

TEST_F(ProcessFileTest, LongTextKeepsWhatFits) {
    std::string file = ExpectedStream("P1");
    const std::string longName(60, 'n');
    // The new name replaces the first three bytes, the old length byte and "P1". The reader has to
    // consume all 60 characters while keeping the 40 that fit, or the number behind them would be
    // misread.
    file = std::string(1, static_cast<char>(60)) + longName + file.substr(3);
    dir.Write("demo.PRZ", file + ExpectedStream("Control"));
    ProcessTable back;
    const TProzesseRead r = ReadProzesse(Name(".PRZ"), 1, back, base);
    EXPECT_EQ(r.failed, 0);
    EXPECT_EQ(back[1].name.str(), std::string(40, 'n'));
    EXPECT_EQ(back[1].nummer, 1);  // the stream stayed in step
    EXPECT_EQ(back[15].name.str(), "Control");
}

TEST_F(ProcessFileTest, MissingFileChangesNothing) {
    FillProzess(table[1], 1, "keep");
    const TProzesseRead r = ReadProzesse(Name(".PRZ"), 1, table, base);
    // A missing file gives false and leaves the table alone, whereas a damaged one gives true and
    // default records.
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(table[1].name.str(), "keep");
}

TEST_F(ProcessFileTest, ImportOneProcessAndListTheNames) {
    WriteSample(3);
    Prozess p;
    ASSERT_TRUE(ReadProzessNr(Name(".PRZ"), 2, p));
    EXPECT_EQ(p.name.str(), "P2");
    // The file holds four processes, P1 to P3 and the control process. The failed import must
    // leave the earlier result in p.
    EXPECT_FALSE(ReadProzessNr(Name(".PRZ"), 6, p));  // beyond the processes held
    EXPECT_EQ(p.name.str(), "P2");

    std::array<TShortStr<80>, 16> names{};
    EXPECT_EQ(ListProzessNames(Name(".PRZ"), names), 4u);
    EXPECT_EQ(names[0].str(), "P1");
    EXPECT_EQ(names[3].str(), "Control");
    std::array<TShortStr<80>, 2> two{};
    // The list ends when the caller's array is full, and the result is the number of names stored.
    EXPECT_EQ(ListProzessNames(Name(".PRZ"), two), 2u);
    EXPECT_EQ(ListProzessNames(Name(".none"), names), 0u);
}

}  // namespace
}  // namespace valdoran
