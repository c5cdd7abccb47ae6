// The master's receive paths fed with random bytes: every operation ends
// with a code, nothing is read or written beyond its table, and a failed
// operation stores nothing.
#include <gtest/gtest.h>

#include <deque>
#include <random>

#include "comm/log/com_log.h"
#include "comm/port/serial_port.h"
#include "comm/protocol/line_protocol.h"
#include "comm/slave/slave_control.h"
#include "comm/slave/slave_operations.h"
#include "comm/slave/slave_protocol.h"

namespace valdoran {
namespace {

// A device that echoes what the master sends and, after each frame's
// seven bytes, offers a run of random bytes; an empty queue times out at
// once (the record's time-out is 0).
class FuzzDevice : public IComDevice {
  public:
    explicit FuzzDevice(std::mt19937& random) : random_(random) {}
    bool Configure(const TComDcb&) override { return true; }
    int BytesWaiting() override { return int(in_.size()); }
    int SendQueueCount() override { return 0; }
    bool WriteByte(std::uint8_t b) override {
        if (b == 245 && sinceSync_ < 0) sinceSync_ = 0;
        else if (sinceSync_ >= 0) ++sinceSync_;
        in_.push_back(b);
        if (sinceSync_ == 7) {
            sinceSync_ = -1;
            std::uniform_int_distribution<int> len(0, 64), byte(0, 255), small(0, 3);
            // a plausible start often (a reply of 0 twice), then noise
            if (small(random_) != 0) in_.insert(in_.end(), {0, 0});
            for (int i = len(random_); i > 0; --i) {
                int v = byte(random_);
                if (small(random_) == 0) v = v % 24;  // small counts and lengths
                in_.push_back(std::uint8_t(v));
            }
        }
        return true;
    }
    bool ReadByte(std::uint8_t& b) override {
        if (in_.empty()) return false;
        b = in_.front();
        in_.pop_front();
        return true;
    }
    bool WaitReadable(int) override { return !in_.empty(); }
    void ClearInput() override { in_.clear(); }
    void ClearOutput() override {}
    bool GetModemLines(TModemLines&) override { return false; }
    bool SetDtrRts(bool, bool) override { return true; }
    std::uint32_t TakeLineErrors() override { return 0; }

  private:
    std::mt19937& random_;
    std::deque<std::uint8_t> in_;
    int sinceSync_ = -1;
};

TEST(SlaveFuzz, ReceivePathsStayInTheirTables) {
    std::mt19937 random(20261219);
    SetComDeviceFactory([&](int) { return std::make_unique<FuzzDevice>(random); });
    TTextLineTable log;
    SetComLogTable(&log);
    TComParamRec& rec = CurrentComParam();
    CloseComPort(rec);
    DefaultComParam(3, 115200, 8, 0, 0, 1000, 1000, 0, rec);
    TComDcb dcb;
    ASSERT_TRUE(OpenComPort(rec, dcb));
    for (int round = 0; round < 3000; ++round) {
        TComError code = 0;
        int received = -1;
        switch (round % 8) {
            case 0: {
                TSlaveMonitorValues values{};
                ReadSlaveMonitorDaten(20, values, received, code);
                EXPECT_LE(received, kSlaveMonitorValues);
                if (code != 0) { EXPECT_EQ(received, 0); }
                break;
            }
            case 1: {
                TSlaveComVarValues values{};
                ReadSlaveComvarDaten(10, values, received, code);
                EXPECT_LE(received, kSlaveComVars);
                if (code != 0 && code != ceCountDiffers) { EXPECT_EQ(received, 0); }
                break;
            }
            case 2: {
                int rows = 0, count = -1;
                ReadSlaveDatensaetze(1, 0, kSlaveRecordBlock, 4, code,
                                     [&](const TReal6*, int cells) { return ++rows, cells == 5; }, count);
                EXPECT_LE(rows, kSlaveRecordBlock);
                if (code != 0) { EXPECT_EQ(rows, 0); }
                break;
            }
            case 3: {
                std::uint16_t index = 0;
                std::vector<TSlaveMonitorRecord> records;
                ReceiveMonitorRecords(code, index, records);
                for (const auto& r : records) {
                    EXPECT_LE(r.text.size(), std::size_t(kSlaveMonitorText));
                    EXPECT_LE(r.values.size(), std::size_t(kSlaveMonitorValues));
                }
                if (code != 0) { EXPECT_TRUE(records.empty()); }
                break;
            }
            case 4: {
                std::string name;
                GetSlavedateiname(name, code);
                EXPECT_LE(name.size(), 120u);
                break;
            }
            case 5: {
                TSlaveStatusReply reply;
                ReadSlaveStatusOnLine(reply, code);
                bool changed = false;
                if (code == 0) ApplySlaveStatus(reply.bytes, changed);
                EXPECT_TRUE(SlaveActive() == 0 || SlaveLoaded() == 1);
                break;
            }
            case 6: {
                std::int32_t a = 0, b = 0, c = 0;
                ReadSlaveMessdateiInfo(1, 99, a, b, code);
                Recslavetime(a, c, code);
                break;
            }
            case 7: {
                int result = -1;
                CheckSlaveFile("/nonexistent/none", "X", code, result);
                EXPECT_GE(result, 0);
                EXPECT_LE(result, 255 + 4);
                break;
            }
        }
        EXPECT_EQ(SlaveComBusy().load(), 0);
        EXPECT_FALSE(LineModes().sendEcho);
    }
    CloseComPort(rec);
    SetComDeviceFactory({});
    SetComLogTable(nullptr);
}

}  // namespace
}  // namespace valdoran
