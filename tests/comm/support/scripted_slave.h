#pragma once
// A scripted slave at the far end of a test line: it answers the command
// frames of the uploads (41, 48, 10), the file check (59), the record
// count (43) and the record blocks (34) the way the slave's control
// program does, keeping the uploaded files in memory, and the probe for
// the block check (or, as an older slave, refuses it as unknown). It runs
// on its own thread until the line falls silent.
#include <atomic>
#include <cstring>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "comm/protocol/line_protocol.h"
#include "comm/slave/slave_protocol.h"
#include "comm/support/line_peer.h"

namespace valdoran::test {

class ScriptedSlave {
  public:
    explicit ScriptedSlave(LinePeer& line) : line_(line) {}
    ~ScriptedSlave() { Stop(); }
    void Start() { thread_ = std::thread([this] { Run(); }); }
    void Stop() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }
    std::map<std::string, std::vector<std::uint8_t>> files;
    // rows of storage process 1: columns + 1 six-byte reals each
    int columns = 2;
    std::vector<std::vector<std::uint8_t>> rows;
    std::atomic<int> commands{0};
    int loaded = 0;  // the first status byte: 0 the control program alone
    // false: an older slave, which knows the checksum only
    bool knowsBlockCheck = true;
    std::atomic<bool> crc32{false};  // the check its block transfers use
    // The next this many upload commands (41, 48, 10) are refused with
    // the reply `refusal`, nothing is received for them.
    std::atomic<int> refuseUploads{0};
    std::uint8_t refusal = 3;

  private:
    int Get(int ms = 3000) {
        for (int waited = 0; waited < ms && !stop_; waited += 100) {
            const int c = line_.Read(100);
            if (c >= 0) return c;
        }
        return -1;
    }
    bool GetEcho(std::uint8_t& b) {
        const int c = Get();
        if (c < 0) return false;
        b = std::uint8_t(c);
        line_.Write(b);
        return true;
    }
    void Reply(std::uint8_t r = 0) {
        line_.Write(r);
        line_.Write(r);
    }
    void Long(std::int32_t v) {
        for (int k = 0; k < 4; ++k) line_.Write(std::uint8_t(std::uint32_t(v) >> (8 * k)));
    }
    bool String(std::string& s) {
        const int n = Get();
        if (n < 0) return false;
        s.clear();
        for (int i = 0; i < n; ++i) {
            const int c = Get();
            if (c < 0) return false;
            s += char(c);
        }
        return true;
    }
    bool WordEcho(std::uint16_t& w) {
        std::uint8_t lo = 0, hi = 0;
        if (!GetEcho(lo) || !GetEcho(hi)) return false;
        w = std::uint16_t(lo | (hi << 8));
        return true;
    }
    bool LongEcho(std::int32_t& v) {
        std::uint8_t b[4];
        for (auto& x : b)
            if (!GetEcho(x)) return false;
        v = std::int32_t(b[0] | (b[1] << 8) | (b[2] << 16) | (std::uint32_t(b[3]) << 24));
        return true;
    }
    void Run() {
        while (!stop_) {
            const int sync = Get(200);
            if (sync < 0) continue;
            if (sync != 245) continue;
            line_.Write(245);
            std::uint8_t f[7];
            bool ok = true;
            for (auto& b : f) ok = ok && GetEcho(b);
            if (!ok) continue;
            ++commands;
            const int code = f[0];
            const int p1 = f[2] | (f[3] << 8);
            if (code == SlaveCommandCode(TSlaveCommand::BlockCheck)) {
                BlockCheck(p1);
                continue;
            }
            const bool upload = code == 41 || code == 48 || code == 10;
            if (upload && refuseUploads > 0) {
                --refuseUploads;
                Reply(refusal);
                continue;
            }
            if (code != 59) Reply();
            if (upload) ReceiveUpload(code);
            else if (code == 59) Check();
            else if (code == 43) {
                Long(std::int32_t(rows.size()));
                Long(std::int32_t(rows.size()));
            } else if (code == 34) {
                Records(p1 | 0, f[4] | (f[5] << 8), f[6]);
            } else if (code == 50) {
                Info((std::int32_t(p1) << 16) | (f[4] | (f[5] << 8)));
            } else if (code == 22) {
                // the control program alone (or the slave program), com version 5
                for (std::uint8_t b : {std::uint8_t(loaded), std::uint8_t(0), std::uint8_t(0), std::uint8_t(0),
                                       std::uint8_t(5)})
                    line_.Write(b);
            } else if (code == 70) {
                Directory();
            } else if (code == 32) {
                std::string password;
                String(password);
                Reply();
            } else if (code == 61) {
                const std::string name = "C:\\OSTREL\\OSTRELCTL.EXE";
                line_.Write(std::uint8_t(name.size()));
                for (char c : name) line_.Write(std::uint8_t(c));
            }
        }
    }
    void BlockCheck(int p1) {
        if (!knowsBlockCheck) return Reply(14);  // an unknown command
        if (p1 > 1) return Reply(19);
        Reply();
        Long(BlockCheckProof());
        crc32 = p1 == 1;
    }
    void ReceiveUpload(int code) {
        std::string name;
        if (!String(name)) return;
        std::vector<std::uint8_t> data;
        if (code == 41) {
            line_.Write(0);  // start
            std::int32_t n = 0;
            if (!LongEcho(n)) return;
            std::uint8_t previous = 0;
            for (std::int32_t i = 0; i < n; ++i) {
                line_.Write(previous);
                const int c = Get();
                if (c < 0) return;
                previous = std::uint8_t(c);
                data.push_back(previous);
            }
            if (n > 0) line_.Write(previous);
        } else {
            line_.Write(0);  // ready
            std::map<std::uint16_t, std::vector<std::uint8_t>> numbered;
            std::uint16_t number = 0;
            for (;;) {
                std::uint16_t length = 0;
                if (!WordEcho(length)) return;
                if (length == 0) break;
                if (code == 10) {
                    std::int32_t sum = 0;
                    if (!WordEcho(number) || !LongEcho(sum)) return;
                }
                std::vector<std::uint8_t> block;
                for (int i = 0; i < length; ++i) {
                    const int c = Get();
                    if (c < 0) return;
                    block.push_back(std::uint8_t(c));
                }
                const std::int32_t mine =
                    crc32 ? BlockCrc32(block.data(), block.size()) : BlockChecksum(block.data(), block.size());
                Long(mine);
                if (code == 10)
                    numbered[number] = block;  // a block sent again replaces the damaged one
                else
                    data.insert(data.end(), block.begin(), block.end());
                if (code == 48) ++number;
            }
            for (auto& [k, b] : numbered) data.insert(data.end(), b.begin(), b.end());
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            files[name] = data;
        }
        Reply();
    }
    void Check() {
        std::string name;
        if (!String(name)) return;
        Reply();
        std::vector<std::uint8_t> data;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            auto it = files.find(name);
            if (it != files.end()) data = it->second;
        }
        Long(std::int32_t(data.size()));
        Long(BlockChecksum(data.data(), data.size()));
    }
    // The first record whose time is above the master's largest, and the count.
    void Info(std::int32_t largest) {
        std::int32_t first = std::int32_t(rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            TReal6 t;
            std::memcpy(&t, rows[i].data(), 6);
            if (t.ToExtended() > Extended(largest)) {
                first = std::int32_t(i);
                break;
            }
        }
        Long(first), Long(first);
        Long(std::int32_t(rows.size())), Long(std::int32_t(rows.size()));
    }
    // The names of the files kept, one a line, by the fast block transfer.
    void Directory() {
        std::string mask;
        if (!String(mask)) return;
        std::string list;
        int count = 0;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            for (const auto& [name, data] : files) {
                list += name + " " + std::to_string(data.size()) + "\r\n";
                ++count;
            }
        }
        line_.Write(std::uint8_t(count));
        if (count == 0) return;
        if (Get() != 0) return;  // the master's file is ready
        for (std::size_t at = 0;; at += 1000) {
            const std::size_t n = std::min<std::size_t>(1000, list.size() - std::min(at, list.size()));
            std::uint8_t lo = std::uint8_t(n), hi = std::uint8_t(n >> 8);
            line_.Write(lo);
            Get();
            line_.Write(hi);
            Get();
            if (n == 0) return;
            for (std::size_t i = 0; i < n; ++i) line_.Write(std::uint8_t(list[at + i]));
            for (int k = 0; k < 4; ++k) Get();
        }
    }
    void Records(int /*storage*/, int first, int block) {
        const int n = std::max(0, std::min<int>(block, int(rows.size()) - first));
        line_.Write(std::uint8_t(n));
        line_.Write(std::uint8_t(n >> 8));
        for (int i = 0; i < n; ++i) line_.Write(rows[std::size_t(first + i)]);
    }

    LinePeer& line_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
};

}  // namespace valdoran::test
