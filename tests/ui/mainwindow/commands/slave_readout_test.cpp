// The full read-out of a slave measurement file: 10 000 records from a
// scripted slave on the paced wire equal the slave's, and a broken
// read-out leaves the master's file as it was.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "comm/protocol/line_protocol.h"
#include "comm/support/line_peer.h"
#include "comm/support/scripted_slave.h"
#include "measure/files/measurement_file.h"
#include "ui/mainwindow/commands/slave_readout.h"

namespace valdoran {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> Row(int i, int cells) {
    std::vector<std::uint8_t> bytes;
    for (int c = 0; c < cells; ++c) {
        const TReal6 v = TReal6::From(Extended(i * 10 + c) / 4);
        std::uint8_t b[6];
        std::memcpy(b, &v, 6);
        bytes.insert(bytes.end(), b, b + 6);
    }
    return bytes;
}

std::string Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

struct ReadOutFixture : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("readout_" + std::to_string(::getpid()));
    // The line's abort request lowered, as an exchange started from the
    // loop lowers it before the read-out runs on the line.
    void SetUp() override {
        fs::create_directories(dir);
        LineAbortRequest() = false;
    }
    void TearDown() override { fs::remove_all(dir); }
    TSlaveReadOut Job(const std::string& file) {
        TSlaveReadOut r;
        r.storageProcess = 1;
        r.columns = 2;
        r.masterFile = (dir / file).string();
        r.header.spaltenzahl = 2;
        return r;
    }
};

TEST_F(ReadOutFixture, TenThousandRowsEqualTheSlavesFile) {
    test::PacedLine line(3000000, "", 7, 200);
    ASSERT_TRUE(line.Ok());
    test::ScriptedSlave slave(line.Peer());
    for (int i = 0; i < 10000; ++i) slave.rows.push_back(Row(i, 3));
    slave.Start();
    TSlaveReadOut r = Job("m.SDT");
    ReadOutSlaveMessdateiOnLine(r);
    slave.Stop();
    ASSERT_EQ(r.code, ceOk) << ReadOutSummaryText(r);
    EXPECT_TRUE(r.replaced);
    EXPECT_EQ(r.recordsRead, 10000);
    TMessdateiFile file;
    std::int32_t count = 0;
    ASSERT_TRUE(OpenMessdatei(r.masterFile, 2, file, count));
    ASSERT_EQ(count, 10000);
    for (int i : {0, 1, 4999, 9999}) {
        TMessdateiDatensatzRec row{};
        ASSERT_TRUE(ReadMessdateiDatensatz(2, i, row, file));
        EXPECT_EQ(std::memcmp(row.data(), Row(i, 3).data(), 18), 0) << i;
    }
    file.Close();
}

// A read-out that breaks (a dead slave after some blocks, a flipped byte)
// keeps the master's earlier file byte for byte and leaves no temporary file.
class ReadOutFaults : public ReadOutFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(ReadOutFaults, KeepTheMastersFile) {
    test::PacedLine line(3000000, GetParam(), 7, 30);
    ASSERT_TRUE(line.Ok());
    test::ScriptedSlave slave(line.Peer());
    for (int i = 0; i < 200; ++i) slave.rows.push_back(Row(i, 3));
    slave.Start();
    TSlaveReadOut r = Job("old.SDT");
    TMessdateiHeaderRec header{};
    header.spaltenzahl = 2;
    ASSERT_TRUE(CreateMessdatei(r.masterFile, header));
    {
        TMessdateiFile f;
        std::int32_t count = 0;
        ASSERT_TRUE(OpenMessdatei(r.masterFile, 2, f, count));
        TMessdateiDatensatzRec row{};
        std::uint8_t state = 0;
        for (int i = 0; i < 5; ++i) AppendMessdateiDatensatz(2, count, row, state, f);
        f.Close();
    }
    const std::string before = Bytes(r.masterFile);
    ReadOutSlaveMessdateiOnLine(r);
    slave.Stop();
    EXPECT_NE(r.code, ceOk);
    EXPECT_FALSE(r.replaced);
    EXPECT_EQ(Bytes(r.masterFile), before);
    EXPECT_FALSE(fs::exists(r.masterFile + ".tmp~"));
}

INSTANTIATE_TEST_SUITE_P(Wire, ReadOutFaults,
                         ::testing::Values("dead ba 2000", "drop ba 1500", "delay ba 1200 1500"));

}  // namespace
}  // namespace valdoran

namespace valdoran {
namespace {

// The update appends only the slave's records after the master's last
// time; a master that holds them all gets "keine neuen Datensätze".
TEST_F(ReadOutFixture, TheUpdateAppendsTheNewRecordsOnly) {
    test::PacedLine line(3000000, "", 7, 200);
    ASSERT_TRUE(line.Ok());
    test::ScriptedSlave slave(line.Peer());
    for (int i = 0; i < 25; ++i) slave.rows.push_back(Row(i, 3));  // time i * 2.5
    slave.Start();
    TSlaveUpdate u;
    u.storageProcess = 1;
    u.columns = 2;
    u.masterFile = (dir / "u.SDT").string();
    u.header.spaltenzahl = 2;
    TMessdateiHeaderRec header{};
    header.spaltenzahl = 2;
    ASSERT_TRUE(CreateMessdatei(u.masterFile, header));
    {
        TMessdateiFile f;
        std::int32_t count = 0;
        ASSERT_TRUE(OpenMessdatei(u.masterFile, 2, f, count));
        for (int i = 0; i < 5; ++i) {
            TMessdateiDatensatzRec row{};
            std::memcpy(row.data(), Row(i, 3).data(), 18);
            std::uint8_t state = 0;
            AppendMessdateiDatensatz(2, count, row, state, f);
        }
        f.Close();
    }
    UpdateSlaveMessdateiOnLine(u);
    EXPECT_EQ(u.code, ceOk) << UpdateSummaryText(u);
    EXPECT_EQ(u.firstNew, 5);  // the first record after time 10
    EXPECT_EQ(u.recordsRead, 20);
    TMessdateiFile f;
    std::int32_t count = 0;
    ASSERT_TRUE(OpenMessdatei(u.masterFile, 2, f, count));
    EXPECT_EQ(count, 25);
    f.Close();
    UpdateSlaveMessdateiOnLine(u);
    EXPECT_TRUE(u.noNewRecords);
    slave.Stop();
}

}  // namespace
}  // namespace valdoran
