/*
 * Sets up both ends of a serial line for a test. PacedLine starts a wire program, takes two device
 * paths from its first output line, opens the first as a COM port through the current parameter
 * record and hands the second to a LinePeer. The test then runs the port code on one end and plays
 * the remote device on the other. Check Ok() before use, since a failed open is reported only
 * there.
 */
#pragma once
// The far end of a test line: a raw terminal the test reads and writes
// byte by byte with deadlines, and the wire between the two ends.
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <cstdint>
#include <string>
#include <vector>

#include "comm/port/serial_port.h"
#include "comm/record/com_param_rec.h"
#include "comm/support/peer_process.h"

#ifndef VALDORAN_COMM_PEERS
#define VALDORAN_COMM_PEERS "."
#endif

namespace valdoran::test {

inline std::string PeerProgram(const char* name) {
    std::string path = VALDORAN_COMM_PEERS;
    path += '/';
    path += name;
    return path;
}

class LinePeer {
  public:
    explicit LinePeer(const std::string& path) {
        fd_ = ::open(path.c_str(), O_RDWR | O_NOCTTY);
        termios t{};
        tcgetattr(fd_, &t);
        // Raw mode stops the terminal from echoing, translating line ends or holding bytes back
        // until a newline, so binary frames pass unchanged.
        cfmakeraw(&t);
        tcsetattr(fd_, TCSANOW, &t);
    }
    ~LinePeer() { if (fd_ >= 0) ::close(fd_); }
    LinePeer(const LinePeer&) = delete;
    LinePeer& operator=(const LinePeer&) = delete;
    bool Ok() const { return fd_ >= 0; }
    // A byte within ms, else -1.
    int Read(int ms = 2000) {
        pollfd p{fd_, POLLIN, 0};
        // A timeout (0) and a poll error (negative) both end as -1, which no byte value 0 to 255
        // can equal.
        if (::poll(&p, 1, ms) <= 0) return -1;
        unsigned char c;
        return ::read(fd_, &c, 1) == 1 ? c : -1;
    }
    // The deadline restarts for each byte: n = 4 at 3000 ms may take almost 12 seconds. On a
    // timeout the bytes read so far are returned, so check the size.
    std::vector<std::uint8_t> ReadN(std::size_t n, int ms = 3000) {
        std::vector<std::uint8_t> out;
        while (out.size() < n) {
            const int c = Read(ms);
            if (c < 0) break;
            out.push_back(std::uint8_t(c));
        }
        return out;
    }
    void Write(std::uint8_t b) { (void)!::write(fd_, &b, 1); }
    void Write(const std::vector<std::uint8_t>& bytes) { for (auto b : bytes) Write(b); }
    int Fd() const { return fd_; }

  private:
    int fd_ = -1;
};

// A paced wire with the port under test on COM `port` at its first end.
class PacedLine {
  public:
    PacedLine(long baud, const std::string& script = "", int port = 7, int timeoutHs = 100)
        : wire_(PeerProgram("comm_paced_wire"), {std::to_string(baud), script}) {
        SetComDevicePath(port, wire_.Word(0));
        TComParamRec& rec = CurrentComParam();
        // The current record may still hold an open port, so it is closed before its parameters
        // are overwritten.
        CloseComPort(rec);
        DefaultComParam(std::uint8_t(port), std::uint32_t(baud), 8, 0, 0, 1000, 1000,
                        std::uint16_t(timeoutHs), rec);
        TComDcb dcb;
        opened_ = OpenComPort(rec, dcb);
        peer_ = std::make_unique<LinePeer>(wire_.Word(1));
    }
    ~PacedLine() { CloseComPort(CurrentComParam()); }
    bool Ok() const { return opened_ && peer_->Ok(); }
    LinePeer& Peer() { return *peer_; }
    PeerProcess& Wire() { return wire_; }

  private:
    // Declared before peer_, so the wire starts first and is stopped only after the peer has
    // closed its end.
    PeerProcess wire_;
    bool opened_ = false;
    std::unique_ptr<LinePeer> peer_;
};

}  // namespace valdoran::test
