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

// A device that echoes what the master sends and, after each frame, offers
// the reply a slave would give to its command with random counts, lengths
// and values, often damaged: cut short, bytes changed or noise added. An
// empty queue times out at once (the record's time-out is 0).
class FuzzDevice : public IComDevice {
  public:
    // Holds a reference to the test's generator, which must outlive the device. Sharing it makes
    // replies and damage follow from one seed.
    explicit FuzzDevice(std::mt19937& random) : random_(random) {}
    bool Configure(const TComDcb&) override { return true; }
    int BytesWaiting() override { return int(in_.size()); }
    int SendQueueCount() override { return 0; }
    // Follows the master's frame to know when to answer. 245 outside a frame sets the count to 0,
    // the next byte makes it 1 and is the command, and the seventh brings the reply. A 245 inside
    // a frame counts as an ordinary byte. The echo is queued before the reply, so the master reads
    // its own byte back first.
    bool WriteByte(std::uint8_t b) override {
        if (b == 245 && sinceSync_ < 0) {
            sinceSync_ = 0;
        } else if (sinceSync_ >= 0) {
            if (++sinceSync_ == 1) command_ = b;
        }
        in_.push_back(b);
        if (sinceSync_ == 7) {
            sinceSync_ = -1;
            Offer(Mutated(Reply(command_)));
        }
        return true;
    }
    bool ReadByte(std::uint8_t& b) override {
        if (in_.empty()) return false;
        b = in_.front();
        in_.pop_front();
        return true;
    }
    // Answers at once instead of waiting, which keeps thousands of rounds with missing bytes fast.
    bool WaitReadable(int) override { return !in_.empty(); }
    void ClearInput() override { in_.clear(); }
    void ClearOutput() override {}
    bool GetModemLines(TModemLines&) override { return false; }
    bool SetDtrRts(bool, bool) override { return true; }
    std::uint32_t TakeLineErrors() override { return 0; }

    void Offer(const std::vector<std::uint8_t>& bytes) { in_.insert(in_.end(), bytes.begin(), bytes.end()); }
    int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
    // Low byte first, so 0x0103 goes out as 3, 1; with twice set, the whole word is repeated as 3,
    // 1, 3, 1.
    void Word(std::vector<std::uint8_t>& v, int w, bool twice) {
        for (int k = 0; k < (twice ? 2 : 1); ++k) v.insert(v.end(), {std::uint8_t(w), std::uint8_t(w >> 8)});
    }
    void Reals(std::vector<std::uint8_t>& v, int n) {
        for (int i = 0; i < n * 6; ++i) v.push_back(std::uint8_t(Pick(0, 255)));
    }
    // A count that is mostly in range, sometimes at or just beyond its limit.
    int Count(int limit) {
        // Of five equal chances, two give a count in range and one each the limit, just above it,
        // and any 16-bit value. For 20 that means 0 to 20, 20, 21 to 23, or 0 to 65535.
        switch (Pick(0, 4)) {
            case 0: return limit + Pick(1, 3);
            case 1: return limit;
            case 2: return Pick(0, 65535);
            default: return Pick(0, limit);
        }
    }
    // Builds the undamaged reply: two zero bytes, then what the command calls for. The announced
    // count may be huge, but the values sent are capped: a count of 65535 for command 20 is
    // followed by 30 reals, 180 bytes. The caps lie above the table limits, so a receiver that
    // trusted the count would have data to overrun with.
    std::vector<std::uint8_t> Reply(int command) {
        std::vector<std::uint8_t> v = {0, 0};
        switch (command) {
            case 20: { const int n = Count(20); Word(v, n, true); Reals(v, std::min(n + 1, 30)); break; }
            // Three times in four the count is the 10 that the test asks for; otherwise the reply
            // would rarely get past the count comparison.
            case 23: { const int n = Pick(0, 3) ? 10 : Count(400); Word(v, n, true); Reals(v, std::min(n, 410)); break; }
            case 34: { const int n = Count(10); Word(v, n, false); Reals(v, std::min(n, 14) * 5); break; }
            case 61: { const int n = Pick(0, 255); v.push_back(std::uint8_t(n)); for (int i = 0; i < n; ++i) v.push_back(std::uint8_t(Pick(32, 255))); break; }
            case 22: for (int i = 0; i < 5; ++i) v.push_back(std::uint8_t(Pick(0, 6))); break;
            case 50: for (int i = 0; i < 16; ++i) v.push_back(std::uint8_t(Pick(0, 255))); break;
            case 68: for (int i = 0; i < 8; ++i) v.push_back(std::uint8_t(Pick(0, 255))); break;
            default: break;
        }
        return v;
    }
    // Up to four records, each with a doubled text length, the text, a doubled value count and one
    // real more than that count, within the caps.
    std::vector<std::uint8_t> MonitorRecords() {
        std::vector<std::uint8_t> v;
        const int k = Pick(0, 4);
        Word(v, k, false);
        for (int r = 0; r < k; ++r) {
            const int length = Count(32);
            Word(v, length, true);
            for (int i = 0; i < std::min(length, 40); ++i) v.push_back(std::uint8_t(Pick(0, 255)));
            const int m = Count(20);
            Word(v, m, true);
            Reals(v, std::min(m + 1, 25));
        }
        return Mutated(v);
    }
    // Half of the draws, 3 to 5, leave the bytes alone, so intact replies occur as well. A cut
    // removes at least one byte; the changes flip single bits, and two of them may cancel out.
    std::vector<std::uint8_t> Mutated(std::vector<std::uint8_t> v) {
        switch (Pick(0, 5)) {
            case 0: if (!v.empty()) v.resize(std::size_t(Pick(0, int(v.size()) - 1))); break;
            case 1: for (int i = Pick(1, 3); i > 0 && !v.empty(); --i) v[std::size_t(Pick(0, int(v.size()) - 1))] ^= std::uint8_t(1 << Pick(0, 7)); break;
            case 2: for (int i = Pick(1, 20); i > 0; --i) v.push_back(std::uint8_t(Pick(0, 255))); break;
            default: break;
        }
        return v;
    }

  private:
    std::mt19937& random_;
    std::deque<std::uint8_t> in_;
    // -1 between frames, otherwise the number of bytes seen since the 245.
    int sinceSync_ = -1;
    int command_ = 0;
};

TEST(SlaveFuzz, ReceivePathsStayInTheirTables) {
    // A fixed seed, so a failing round comes up again in the next run.
    std::mt19937 random(20261219);
    FuzzDevice* device = nullptr;
    SetComDeviceFactory([&](int) {
        auto d = std::make_unique<FuzzDevice>(random);
        // The port owns the device; this plain pointer only lets the test queue bytes directly and
        // is valid while the port stays open.
        device = d.get();
        return d;
    });
    TTextLineTable log;
    SetComLogTable(&log);
    TComParamRec& rec = CurrentComParam();
    CloseComPort(rec);
    DefaultComParam(3, 115200, 8, 0, 0, 1000, 1000, 0, rec);
    TComDcb dcb;
    ASSERT_TRUE(OpenComPort(rec, dcb));
    int succeeded[8] = {}, deep[8] = {};
    // The eight operations take turns, 375 rounds each, on one open port.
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
                // A differing count is the one error that may still deliver values; after other
                // errors none may be reported.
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
                // Removes what earlier rounds left unread. The records are then queued by hand,
                // because this path is fed without a command frame to trigger the reply.
                ClearComInput();
                device->Offer(device->MonitorRecords());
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
                // Active without loaded must not occur, whatever the bytes were; a failed read
                // leaves the earlier state, for which the same holds.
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
        // Checked after every round: an operation that failed halfway must not leave the line
        // marked busy or the echo mode switched on.
        EXPECT_EQ(SlaveComBusy().load(), 0);
        EXPECT_FALSE(LineModes().sendEcho);
        succeeded[round % 8] += code == 0;
        // Counts rounds that ended well, with a size error or with a timeout, as a measure of how
        // far the replies got.
        deep[round % 8] += code == ceDataSize || code == ceTimeout || code == 0;
    }
    // the random replies reach the counts and the values, not only the frame
    for (int k : {0, 1, 2, 4, 5}) EXPECT_GT(succeeded[k], 0) << k;
    for (int k : {0, 1, 2, 3}) EXPECT_GT(deep[k], 100) << k;
    CloseComPort(rec);
    // The factory refers to locals of this test, so it is removed before they go, after the port
    // is closed.
    SetComDeviceFactory({});
    SetComLogTable(nullptr);
}

}  // namespace
}  // namespace valdoran
