#pragma once
// The slave's end of a test line: it takes command frames as the slave
// does (answers the synchronisation byte, echoes the frame's bytes) and
// sends replies, values, strings and files as a slave sends them.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "comm/protocol/line_protocol.h"
#include "comm/slave/slave_protocol.h"
#include "comm/support/line_peer.h"
#include "foundation/numbers/real6.h"

namespace valdoran::test {

struct TPeerFrame {
    bool ok = false;
    int command = -1, command2 = -1;
    int p1 = -1, p2 = -1, p3 = -1;
};

inline std::vector<std::uint8_t> LeBytes(std::uint64_t v, int n) {
    std::vector<std::uint8_t> out;
    for (int i = 0; i < n; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
    return out;
}

class SlavePeer {
  public:
    explicit SlavePeer(LinePeer& line) : line_(line) {}
    LinePeer& Line() { return line_; }
    // Takes one frame; `syncAnswer` is what the slave answers to 245.
    TPeerFrame Frame(int syncAnswer = 245, int ms = 3000) {
        TPeerFrame f;
        if (line_.Read(ms) != 245) return f;
        line_.Write(std::uint8_t(syncAnswer));
        if (syncAnswer != 245) return f;
        int b[7];
        for (int& x : b) {
            x = line_.Read();
            if (x < 0) return f;
            line_.Write(std::uint8_t(x));
        }
        f.command = b[0];
        f.command2 = b[1];
        f.p1 = b[2] | (b[3] << 8);
        f.p2 = b[4] | (b[5] << 8);
        f.p3 = b[6];
        f.ok = true;
        return f;
    }
    // The master's probe for the block check: a slave that knows it
    // replies 0 and sends the proof, an older one refuses it as unknown.
    TPeerFrame AnswerProbe(bool knows) {
        const TPeerFrame f = Frame();
        if (!f.ok) return f;
        if (!knows) {
            Reply(14);
        } else {
            Reply(0);
            Long(BlockCheckProof());
        }
        return f;
    }
    void Reply(std::uint8_t r) { Reply(r, r); }
    void Reply(std::uint8_t first, std::uint8_t second) {
        line_.Write(first);
        line_.Write(second);
    }
    void Byte(std::uint8_t b) { line_.Write(b); }
    void Word(std::uint16_t v) { line_.Write(LeBytes(v, 2)); }
    void WordTwice(std::uint16_t v) { Word(v), Word(v); }
    void Long(std::int32_t v) { line_.Write(LeBytes(std::uint32_t(v), 4)); }
    void LongTwice(std::int32_t v) { Long(v), Long(v); }
    void Real(const TReal6& r) {
        std::uint8_t b[6];
        std::memcpy(b, &r, 6);
        line_.Write(std::vector<std::uint8_t>(b, b + 6));
    }
    void String(const std::string& s) {
        line_.Write(std::uint8_t(s.size()));
        for (char c : s) line_.Write(std::uint8_t(c));
    }
    // A string the master sends (length byte and characters).
    std::string ReadString(int ms = 3000) {
        const int n = line_.Read(ms);
        if (n < 0) return "<none>";
        std::string s;
        for (int i = 0; i < n; ++i) {
            const int c = line_.Read(ms);
            if (c < 0) return s + "<cut>";
            s += char(c);
        }
        return s;
    }
    // How the slave's fast send ended.
    enum class TSendOutcome { Done, Refused, Rejected, Broken };
    // The slave's side of the fast block receive: the file in blocks of
    // 1000, each length echoed by the master, each block's check read and
    // compared; a check that differs ends the send (Rejected), as a slave
    // stops with a checksum error.
    TSendOutcome SendFileFast(const std::vector<std::uint8_t>& data) {
        const int ready = line_.Read();
        if (ready < 0) return TSendOutcome::Broken;
        if (ready != 0) return TSendOutcome::Refused;
        for (std::size_t at = 0;; at += 1000) {
            const std::size_t n = std::min<std::size_t>(1000, data.size() - std::min(at, data.size()));
            for (auto b : LeBytes(n, 2)) {
                line_.Write(b);
                if (line_.Read() < 0) return TSendOutcome::Broken;
            }
            if (n == 0) return TSendOutcome::Done;
            const std::vector<std::uint8_t> block(data.begin() + long(at), data.begin() + long(at + n));
            line_.Write(block);
            const std::vector<std::uint8_t> check = line_.ReadN(4);
            if (check.size() < 4) return TSendOutcome::Broken;
            if (check != LeBytes(std::uint32_t(BlockCheck(block.data(), block.size())), 4))
                return TSendOutcome::Rejected;
        }
    }
    // Nothing more arrives within ms.
    bool Silent(int ms = 200) { return line_.Read(ms) < 0; }

  private:
    LinePeer& line_;
};

}  // namespace valdoran::test
