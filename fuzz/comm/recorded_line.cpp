/*
 * Runs the program's line against a real peer and keeps the bytes it reads as a seed. RecordedLine
 * resets the communication state, installs a factory that wraps each opened device in a
 * RecordingDevice, and opens the port; the devices share one recording, which Seed() joins into
 * the target's input format. RecordWithSimulator puts a peer process around this. The factory, the
 * log table and the current record are global, so a process can have one such line at a time.
 */
#include "comm/recorded_line.h"

#include <poll.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

#include "comm/log/com_log.h"
#include "comm/port/serial_port.h"
#include "comm/record/com_param_rec.h"
#include "comm/scripted_line.h"
#include "comm/support/peer_process.h"

namespace valdoran::fuzz {

namespace {

// buffer_ holds what the last read brought and at_ is the next byte to hand out. Configure and
// SetDtrRts report success without touching the descriptor.
class FdDevice : public IComDevice {
  public:
    explicit FdDevice(int fd) : fd_(fd) {}
    ~FdDevice() override { ::close(fd_); }
    bool Configure(const TComDcb&) override { return true; }
    // Counts the buffered piece, not all that is pending: with 600 bytes on a socket it gives 512
    // until those are read, then 88.
    int BytesWaiting() override { return Fill(0) ? int(buffer_.size() - at_) : 0; }
    int SendQueueCount() override { return 0; }
    bool WriteByte(std::uint8_t byte) override { return ::write(fd_, &byte, 1) == 1; }
    bool ReadByte(std::uint8_t& byte) override {
        if (!Fill(0)) return false;
        byte = std::uint8_t(buffer_[at_++]);
        return true;
    }
    bool WaitReadable(int ms) override { return Fill(ms); }
    // Drops piece after piece until nothing more is there at once. These bytes do not pass
    // ReadByte, so they stay out of a recording.
    void ClearInput() override {
        while (Fill(0)) at_ = buffer_.size();
    }
    void ClearOutput() override {}
    bool GetModemLines(TModemLines&) override { return false; }
    bool SetDtrRts(bool, bool) override { return true; }
    std::uint32_t TakeLineErrors() override { return 0; }

  private:
    // True when a byte is buffered, waiting up to ms for one.
    bool Fill(int ms) {
        if (at_ < buffer_.size()) return true;
        buffer_.clear();
        at_ = 0;
        pollfd p{fd_, POLLIN, 0};
        // A peer that hung up with data left still sets POLLIN, so its last bytes are read; at the
        // end of the data the read gives 0 and Fill returns false.
        if (::poll(&p, 1, ms) <= 0 || !(p.revents & POLLIN)) return false;
        char piece[512];
        const ssize_t n = ::read(fd_, piece, sizeof piece);
        if (n <= 0) return false;
        buffer_.assign(piece, std::size_t(n));
        return true;
    }
    int fd_;
    std::string buffer_;
    std::size_t at_ = 0;
};

}  // namespace

std::unique_ptr<IComDevice> MakeFdDevice(int fd) { return std::make_unique<FdDevice>(fd); }

bool RecordingDevice::WriteByte(std::uint8_t byte) {
    // As readSince starts true, a first write leaves turn 0 empty. Writing A, reading xy, writing
    // BC and reading z gives the turns "", "xy" and "z".
    if (recording_->readSince) {
        recording_->turns.emplace_back();
        recording_->readSince = false;
    }
    return inner_->WriteByte(byte);
}

bool RecordingDevice::ReadByte(std::uint8_t& byte) {
    if (!inner_->ReadByte(byte)) return false;
    recording_->turns.back() += char(byte);
    recording_->readSince = true;
    return true;
}

RecordedLine::RecordedLine(std::function<std::unique_ptr<IComDevice>()> open, int timeoutHs, int port) {
    ResetCommState();
    SetComLogTable(&log_);
    SetComDeviceFactory([open = std::move(open), recording = recording_](int) -> std::unique_ptr<IComDevice> {
        auto device = open();
        if (!device) return nullptr;
        return std::make_unique<RecordingDevice>(std::move(device), recording);
    });
    // Set after the reset, which replaces the whole record, and before the port opens with it.
    TComParamRec& rec = CurrentComParam();
    rec.Port = std::uint8_t(port);
    rec.timeoutHs = std::uint16_t(timeoutHs);
    TComDcb dcb;
    if (!OpenComPort(rec, dcb)) throw std::runtime_error("the recorded line did not open");
}

// The port closes while its log table still exists; the global pointer to log_ must be gone before
// the member is.
RecordedLine::~RecordedLine() {
    CloseComPort(CurrentComParam());
    SetComDeviceFactory({});
    SetComLogTable(nullptr);
}

std::string RecordedLine::Seed() const { return JoinTurns(recording_->turns); }

std::string TestPeerProgram(const std::string& name) {
    const auto self = std::filesystem::read_symlink("/proc/self/exe");
    // Two levels up from the running program: build/fuzz/writer leads to build/tests/comm/name.
    const auto program = self.parent_path().parent_path() / "tests" / "comm" / name;
    if (!std::filesystem::exists(program)) throw std::runtime_error("no peer program " + program.string());
    return program.string();
}

std::string RecordWithSimulator(const std::string& program, const std::vector<std::string>& args,
                                int timeoutHs, const std::function<void()>& run) {
    test::PeerProcess sim(TestPeerProgram(program), args);
    const std::string path = sim.Word(0);
    std::string seed;
    {
        // The first word the simulator prints is its terminal's path. The inner scope closes the
        // port before the simulator is stopped, and the seed must be taken before that scope ends.
        RecordedLine line([path] { return OpenPosixComDevice(path); }, timeoutHs);
        run();
        seed = line.Seed();
    }
    sim.Stop();
    return seed;
}

}  // namespace valdoran::fuzz
