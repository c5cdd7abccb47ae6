// The master and slave status files: the record's layout and checksum, the
// round trip through the files, damaged files refused with the record and
// the file left as they were, the counters, and the connection token that
// decides whether the master's requests may act on the slave.

#include "project/link/status_files.h"

#include <gtest/gtest.h>

#include <string>

#include "project/support/file_set_support.h"

namespace valdoran {
namespace {

using testing_support::ProjectFolderTest;

class StatusFilesTest : public ProjectFolderTest {
  protected:
    void SetUp() override {
        ProjectFolderTest::SetUp();
        ResetStatusFiles();
        TStatusFileState& s = StatusFiles();
        s.masterFile = Name(".mcf");
        s.slaveFile = Name(".scf");
        s.protocolLine = [this](std::string_view line) { trace.emplace_back(line); };
    }
    void TearDown() override {
        ResetStatusFiles();
        StatusFiles().protocolLine = nullptr;
        ProjectFolderTest::TearDown();
    }
    std::vector<std::string> trace;
};

TEST_F(StatusFilesTest, TheRecordLaysItsFieldsAtTheirOffsets) {
    TStatusRec rec;
    rec.loaded = 1;
    rec.active = 2;
    rec.request = 3;
    rec.reload = 4;
    rec.changeCounter = 5;
    SetStatusToken(rec, 0x0A0B0C0D);
    rec.endKind = 9;
    rec.checksum = 19;
    const TStatusRecBytes b = StatusRecBytes(rec);
    EXPECT_EQ(b[0], 1);
    EXPECT_EQ(b[1], 2);
    EXPECT_EQ(b[2], 3);
    EXPECT_EQ(b[3], 4);
    EXPECT_EQ(b[4], 5);
    EXPECT_EQ(b[5], 0x0D);  // low byte first
    EXPECT_EQ(b[8], 0x0A);
    EXPECT_EQ(b[9], 9);
    EXPECT_EQ(b[19], 19);
    EXPECT_EQ(StatusToken(StatusRecOf(b)), 0x0A0B0C0Du);
}

TEST_F(StatusFilesTest, TheChecksumIsThreePlusTheSumOfTheFirstNineteenBytes) {
    TStatusRec rec;
    EXPECT_EQ(StatusRecChecksum(rec), 3);
    rec.loaded = 1;
    EXPECT_EQ(StatusRecChecksum(rec), 4);
    for (std::uint8_t& u : rec.unused) u = 200;  // wraps modulo 256
    EXPECT_EQ(StatusRecChecksum(rec), (4 + 9 * 200) % 256);
    rec.checksum = 77;  // byte 19 is not summed
    EXPECT_EQ(StatusRecChecksum(rec), (4 + 9 * 200) % 256);
}

TEST_F(StatusFilesTest, ARecordComesBackAsItWasWritten) {
    TStatusFileState& s = StatusFiles();
    s.master.request = kRequestEndAndQuit;
    s.master.endKind = 1;
    ASSERT_TRUE(SetMasterLoaded());
    const std::string bytes = FileBytes(".mcf");
    ASSERT_EQ(bytes.size(), 20u);
    EXPECT_EQ(std::uint8_t(bytes[0]), 1);
    EXPECT_EQ(std::uint8_t(bytes[2]), 3);
    EXPECT_EQ(std::uint8_t(bytes[19]), (3 + 1 + 3 + 1) % 256);

    ClearStatusRecord(s.master);
    ASSERT_EQ(ReadMasterStatus(), kStatusOk);
    EXPECT_EQ(s.master.loaded, 1);
    EXPECT_EQ(s.master.active, 0);
    EXPECT_EQ(s.master.request, kRequestEndAndQuit);
    EXPECT_EQ(s.master.endKind, 1);
    EXPECT_EQ(s.counters.masterReads, 1);
    EXPECT_EQ(s.counters.masterReadErrors, 0);
    EXPECT_EQ(s.counters.writes, 1);
    EXPECT_EQ(StatusWriteCountsText(), "1 0");
}

TEST_F(StatusFilesTest, ADamagedFileIsRefusedAndNothingChanges) {
    TStatusRec good;
    good.loaded = 1;
    good.checksum = StatusRecChecksum(good);
    std::string goodBytes(reinterpret_cast<const char*>(&good), sizeof good);
    std::string badSum = goodBytes;
    badSum[19] = char(badSum[19] + 1);
    const struct {
        const char* what;
        bool present;
        std::string bytes;
        int err;
    } cases[] = {
        {"missing", false, "", kStatusNoFile},
        {"19 bytes", true, goodBytes.substr(0, 19), kStatusBadSize},
        {"21 bytes", true, goodBytes + '\0', kStatusBadSize},
        {"checksum", true, badSum, kStatusBadChecksum},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(Path(".scf"));
        if (c.present) WriteFile(".scf", c.bytes);
        TStatusFileState& s = StatusFiles();
        s.slave.loaded = 7;  // what the last good read gave
        s.slave.active = 1;
        EXPECT_EQ(ReadSlaveStatusFile(), c.err);
        ++n;
        EXPECT_EQ(s.slave.loaded, 7);
        EXPECT_EQ(s.slave.active, 1);
        EXPECT_EQ(s.counters.slaveReads, n);
        EXPECT_EQ(s.counters.slaveReadErrors, n);
        EXPECT_EQ(s.counters.readErrors, n);
        EXPECT_EQ(s.counters.lastSlaveError, c.err);
        if (c.present) EXPECT_EQ(FileBytes(".scf"), c.bytes);
    }
}

TEST_F(StatusFilesTest, AFailedWriteIsCountedAndKeepsTheOldFile) {
    TStatusFileState& s = StatusFiles();
    ASSERT_TRUE(SetMasterLoaded());
    const std::string before = FileBytes(".mcf");
    s.masterFile = Name("\\nowhere\\x.mcf");
    s.master.request = kRequestStart;
    EXPECT_FALSE(WriteMasterStatus());
    EXPECT_EQ(s.counters.writes, 2);
    EXPECT_EQ(s.counters.writeErrors, 1);
    EXPECT_EQ(StatusWriteCountsText(), "2 1");
    EXPECT_EQ(FileBytes(".mcf"), before);
}

TEST_F(StatusFilesTest, TheSlavesChangeCounterWraps) {
    TStatusFileState& s = StatusFiles();
    s.slave.changeCounter = 254;
    ASSERT_TRUE(TouchSlaveStatus());
    EXPECT_EQ(s.slave.changeCounter, 255);
    ASSERT_TRUE(TouchSlaveStatus());
    EXPECT_EQ(s.slave.changeCounter, 0);
    EXPECT_EQ(std::uint8_t(FileBytes(".scf")[4]), 0);
}

TEST_F(StatusFilesTest, TraceLinesAtLevelTwoUnlessSuppressed) {
    TStatusFileState& s = StatusFiles();
    SetMasterLoaded();
    EXPECT_TRUE(trace.empty());
    s.traceLevel = 2;
    SetMasterLoaded();
    ReadMasterStatus();
    std::filesystem::remove(Path(".mcf"));
    ReadMasterStatus();
    ASSERT_EQ(trace.size(), 3u);
    EXPECT_EQ(trace[0], " WRITE: slaveload:1 slaveaktiv:0 " + Name(".mcf"));
    EXPECT_EQ(trace[1], " READ: slaveload:1 slaveaktiv:0 " + Name(".mcf"));
    EXPECT_EQ(trace[2], " READ: ERROR " + Name(".mcf"));
    s.traceSuppressed = true;
    ReadMasterStatus();
    EXPECT_EQ(trace.size(), 3u);
}

// Master and slave are two program instances; here one state plays each
// side in turn, its records and tokens swapped in.
struct TSide {
    TStatusRec master, slave;
    std::uint32_t ownToken = 0, slaveToken = 0;
};
void Enter(const TSide& side) {
    TStatusFileState& s = StatusFiles();
    s.master = side.master;
    s.slave = side.slave;
    s.ownToken = side.ownToken;
    s.slaveToken = side.slaveToken;
}
void Leave(TSide& side) {
    const TStatusFileState& s = StatusFiles();
    side.master = s.master;
    side.slave = s.slave;
    side.ownToken = s.ownToken;
    side.slaveToken = s.slaveToken;
}

TEST_F(StatusFilesTest, TheSlaveTakesRequestsOnlyFromTheMasterThatReadIt) {
    TSide slave, master, stranger;

    // The slave announces itself with its token.
    Enter(slave);
    NewSlaveToken();
    ASSERT_NE(StatusFiles().ownToken, 0u);
    StatusFiles().slave.loaded = 1;
    ASSERT_TRUE(TouchSlaveStatus());
    Leave(slave);

    // A program that writes a start request without having read the slave.
    Enter(stranger);
    StatusFiles().master.request = kRequestStart;
    ASSERT_TRUE(SetMasterLoaded());
    Leave(stranger);
    Enter(slave);
    ASSERT_EQ(ReadMasterStatus(), kStatusOk);
    EXPECT_EQ(StatusFiles().master.request, kRequestStart);
    EXPECT_FALSE(MasterRequestAccepted());
    Leave(slave);

    // The master reads the slave, then writes its request.
    Enter(master);
    ASSERT_EQ(ReadSlaveStatusFile(), kStatusOk);
    StatusFiles().master.request = kRequestStart;
    ASSERT_TRUE(SetMasterLoaded());
    Leave(master);
    Enter(slave);
    ASSERT_EQ(ReadMasterStatus(), kStatusOk);
    EXPECT_TRUE(MasterRequestAccepted());
    // The slave clears the request and writes the master's file back.
    StatusFiles().master.request = kRequestNone;
    ASSERT_TRUE(WriteMasterStatus());
    Leave(slave);

    // A new slave session draws a new token: the old master file is stale.
    Enter(master);
    StatusFiles().master.request = kRequestEnd;
    ASSERT_TRUE(SetMasterLoaded());
    Leave(master);
    Enter(slave);
    NewSlaveToken();
    ASSERT_EQ(ReadMasterStatus(), kStatusOk);
    EXPECT_FALSE(MasterRequestAccepted());
    // Not a slave at all: nothing is accepted.
    StatusFiles().ownToken = 0;
    EXPECT_FALSE(MasterRequestAccepted());
}

}  // namespace
}  // namespace valdoran
