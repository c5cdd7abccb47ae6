/*
 * Drives a serial port through termios, poll and ioctl on a non-blocking descriptor, and decides
 * which device a port number opens. MakeComDevice asks an installed factory first; without one,
 * the number goes through the path map, or the default path when it has no entry, and the result
 * is opened. Opening leaves the line settings as they were, so Configure has to run before bytes
 * are exchanged at a chosen rate. The device owns its descriptor from construction until its
 * destructor closes it.
 */
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#include <linux/serial.h>

#include <cerrno>
#include <fstream>
#include <map>
#include <mutex>

#include "foundation/files/file_io.h"
#include "comm/port/com_device.h"

namespace valdoran {

namespace {

// Comparing with a strict "less than" keeps the lower rate on a tie: 14400 lies 4800 from both
// 9600 and 19200 and gives B9600. A rate of 0 gives B50, not B0, which would hang up the line.
speed_t SpeedOf(std::uint32_t baud) {
    struct S { std::uint32_t baud; speed_t speed; };
    static constexpr S kSpeeds[] = {
        {50, B50}, {75, B75}, {110, B110}, {134, B134}, {150, B150}, {200, B200}, {300, B300},
        {600, B600}, {1200, B1200}, {1800, B1800}, {2400, B2400}, {4800, B4800}, {9600, B9600},
        {19200, B19200}, {38400, B38400}, {57600, B57600}, {115200, B115200}, {230400, B230400},
        {460800, B460800}, {500000, B500000}, {576000, B576000}, {921600, B921600},
    };
    speed_t best = B9600;
    std::uint32_t bestDiff = ~0u;
    for (const S& s : kSpeeds) {  // the nearest standard rate
        // The larger value comes first because an unsigned difference would wrap below zero.
        const std::uint32_t d = s.baud > baud ? s.baud - baud : baud - s.baud;
        if (d < bestDiff) bestDiff = d, best = s.speed;
    }
    return best;
}

class TPosixComDevice final : public IComDevice {
  public:
    // The counters are cumulative in the driver, so the starting values are taken here; errors
    // from before the open are then not reported.
    explicit TPosixComDevice(int fd) : fd_(fd) { ReadCounters(last_); }
    ~TPosixComDevice() override { ::close(fd_); }

    bool Configure(const TComDcb& d) override {
        termios t{};
        if (::tcgetattr(fd_, &t) != 0) return false;
        ::cfmakeraw(&t);
        // CLOCAL keeps a missing carrier from affecting the port, and CREAD turns the receiver on.
        t.c_cflag |= CLOCAL | CREAD;
        // The settings start from what the port already had, so old size, parity, stop and flow
        // bits must go before new ones are added.
        t.c_cflag &= ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
        t.c_cflag |= d.byteSize <= 5 ? CS5 : d.byteSize == 6 ? CS6 : d.byteSize == 7 ? CS7 : CS8;
        // With CMSPAR the parity bit is fixed: PARODD makes it mark (3), its absence space (4).
        // Without CMSPAR the same flag selects odd (1) or even (2).
        switch (d.parity) {
            case 1: t.c_cflag |= PARENB | PARODD; break;
            case 2: t.c_cflag |= PARENB; break;
            case 3: t.c_cflag |= PARENB | CMSPAR | PARODD; break;
            case 4: t.c_cflag |= PARENB | CMSPAR; break;
            default: break;
        }
        if (d.stopBits != 0) t.c_cflag |= CSTOPB;  // 1.5 and 2 stop bits
        // One termios flag covers both directions, so either request switches on RTS and CTS
        // handshaking together.
        if (d.outCtsFlow || d.rtsControl == 2) t.c_cflag |= CRTSCTS;
        t.c_iflag &= ~(IXON | IXOFF | INPCK);
        if (d.outX) t.c_iflag |= IXON;
        if (d.inX) t.c_iflag |= IXOFF;
        if (d.parityCheck) t.c_iflag |= INPCK;
        // With both at zero a read returns at once; waiting is left to WaitReadable.
        t.c_cc[VMIN] = 0;
        t.c_cc[VTIME] = 0;
        ::cfsetispeed(&t, SpeedOf(d.baudRate));
        ::cfsetospeed(&t, SpeedOf(d.baudRate));
        if (::tcsetattr(fd_, TCSANOW, &t) != 0) return false;
        SetDtrRts(d.dtrControl != 0, d.rtsControl != 0);  // no lines on a pty: ignored
        return true;
    }
    int BytesWaiting() override {
        int n = 0;
        return ::ioctl(fd_, FIONREAD, &n) == 0 ? n : -1;
    }
    int SendQueueCount() override {
        int n = 0;
        return ::ioctl(fd_, TIOCOUTQ, &n) == 0 ? n : -1;
    }
    bool WriteByte(std::uint8_t byte) override {
        // A full output queue is retried up to 200 times with waits of at most 10 ms, so a blocked
        // line fails after about two seconds.
        for (int attempt = 0; attempt < 200; ++attempt) {
            const ssize_t n = ::write(fd_, &byte, 1);
            if (n == 1) return true;
            if (n < 0 && errno != EAGAIN && errno != EINTR) return false;
            pollfd p{fd_, POLLOUT, 0};
            ::poll(&p, 1, 10);
        }
        return false;
    }
    bool ReadByte(std::uint8_t& byte) override {
        const ssize_t n = ::read(fd_, &byte, 1);
        return n == 1;
    }
    bool WaitReadable(int ms) override {
        pollfd p{fd_, POLLIN, 0};
        // A negative timeout would make poll wait without limit, so it becomes 0.
        const int r = ::poll(&p, 1, ms < 0 ? 0 : ms);
        // A hangup or error alone also wakes poll, but does not count as a waiting byte.
        return r > 0 && (p.revents & POLLIN) != 0;
    }
    void ClearInput() override { ::tcflush(fd_, TCIFLUSH); }
    void ClearOutput() override { ::tcflush(fd_, TCOFLUSH); }
    bool GetModemLines(TModemLines& lines) override {
        int bits = 0;
        if (::ioctl(fd_, TIOCMGET, &bits) != 0) return false;
        lines.cts = bits & TIOCM_CTS;
        lines.dsr = bits & TIOCM_DSR;
        lines.ring = bits & TIOCM_RNG;
        lines.rlsd = bits & TIOCM_CAR;
        return true;
    }
    bool SetDtrRts(bool dtr, bool rts) override {
        // Each ioctl changes only the bits it is given, so raising and dropping need separate
        // calls; an empty mask skips its call.
        int set = (dtr ? TIOCM_DTR : 0) | (rts ? TIOCM_RTS : 0);
        int clear = (dtr ? 0 : TIOCM_DTR) | (rts ? 0 : TIOCM_RTS);
        bool ok = true;
        if (set) ok = ::ioctl(fd_, TIOCMBIS, &set) == 0 && ok;
        if (clear) ok = ::ioctl(fd_, TIOCMBIC, &clear) == 0 && ok;
        return ok;
    }
    std::uint32_t TakeLineErrors() override {
        serial_icounter_struct now{};
        // On failure the old counters stay, so a later successful call still sees the difference.
        if (!ReadCounters(now)) return 0;
        std::uint32_t bits = 0;
        // Each kind gives one bit however many errors occurred: frame going from 3 to 5 sets
        // cerFrame once, and the next call at 5 reports nothing.
        if (now.brk != last_.brk) bits |= cerBreak;
        if (now.frame != last_.frame) bits |= cerFrame;
        if (now.overrun != last_.overrun) bits |= cerOverrun;
        if (now.parity != last_.parity) bits |= cerRxParity;
        if (now.buf_overrun != last_.buf_overrun) bits |= cerRxOver;
        last_ = now;
        return bits;
    }

  private:
    bool ReadCounters(serial_icounter_struct& c) { return ::ioctl(fd_, TIOCGICOUNT, &c) == 0; }
    int fd_;
    serial_icounter_struct last_{};
};

// Guards DeviceMap and is not recursive: code holding it must not call ComDevicePath or
// SetComDevicePath.
std::mutex mapMutex;
std::map<int, std::string>& DeviceMap() {
    static std::map<int, std::string> map;
    return map;
}
TComDeviceFactory& Factory() {
    static TComDeviceFactory factory;
    return factory;
}

}  // namespace

std::unique_ptr<IComDevice> OpenPosixComDevice(const std::string& path) {
    // O_NONBLOCK keeps the open from waiting for carrier, and O_NOCTTY keeps the port from
    // becoming the controlling terminal.
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    if (!::isatty(fd)) {  // only a terminal device is a port
        ::close(fd);
        return nullptr;
    }
    return std::make_unique<TPosixComDevice>(fd);
}

void SetComDeviceFactory(TComDeviceFactory factory) { Factory() = std::move(factory); }

std::unique_ptr<IComDevice> MakeComDevice(int port) {
    if (Factory()) return Factory()(port);
    return OpenPosixComDevice(ComDevicePath(port));
}

std::string ComDevicePath(int port) {
    std::lock_guard<std::mutex> lock(mapMutex);
    const auto it = DeviceMap().find(port);
    if (it != DeviceMap().end()) return it->second;
    return DefaultComDevicePath(port);
}

std::string DefaultComDevicePath(int port) { return "/dev/ttyS" + std::to_string(port > 0 ? port - 1 : 0); }

void SetComDevicePath(int port, const std::string& path) {
    std::lock_guard<std::mutex> lock(mapMutex);
    if (path.empty())
        DeviceMap().erase(port);
    else
        DeviceMap()[port] = path;
}

// Merges the file into the map: ports it does not name keep their entries, and "COM3=" removes the
// entry of port 3. Unusable lines are skipped, so false means only that the file did not open.
bool LoadComDeviceMap(const std::string& linuxFile) {
    std::ifstream in(linuxFile);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto eq = line.find('=');
        if (line.rfind("COM", 0) != 0 || eq == std::string::npos) continue;
        int port = 0;
        try {
            // Throws when no number follows "COM" or it does not fit an int.
            port = std::stoi(line.substr(3, eq - 3));
        } catch (...) {
            continue;
        }
        if (port >= 1 && port <= 255) SetComDevicePath(port, line.substr(eq + 1));
    }
    return true;
}

bool SaveComDeviceMap(const std::string& linuxFile) {
    std::string text;
    {
        // The lock ends before the file is written, so path lookups do not wait for the disk.
        std::lock_guard<std::mutex> lock(mapMutex);
        for (const auto& [port, path] : DeviceMap()) text += "COM" + std::to_string(port) + "=" + path + "\n";
    }
    return ReplaceFileContent(linuxFile, text);
}

}  // namespace valdoran
