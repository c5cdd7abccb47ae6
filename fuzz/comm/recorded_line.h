#pragma once
// The seed writers' side of the line: the program talks to a real peer (a
// simulator of the tests on its terminal, our own sender in a child
// process) and everything it read is kept, cut into turns the way the
// scripted device of the targets gives them back.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "comm/port/com_device.h"
#include "project/link/text_line_table.h"

namespace valdoran::fuzz {

// A device on an open descriptor (a terminal or a socket); it owns it.
std::unique_ptr<IComDevice> MakeFdDevice(int fd);

// The bytes read through a recording device, in turns: a new turn begins
// with the first byte written after a byte was read.
struct TRecording {
    std::vector<std::string> turns{std::string()};
    bool readSince = true;
};

class RecordingDevice : public IComDevice {
  public:
    RecordingDevice(std::unique_ptr<IComDevice> inner, std::shared_ptr<TRecording> recording)
        : inner_(std::move(inner)), recording_(std::move(recording)) {}
    bool Configure(const TComDcb& dcb) override { return inner_->Configure(dcb); }
    int BytesWaiting() override { return inner_->BytesWaiting(); }
    int SendQueueCount() override { return inner_->SendQueueCount(); }
    bool WriteByte(std::uint8_t byte) override;
    bool ReadByte(std::uint8_t& byte) override;
    bool WaitReadable(int ms) override { return inner_->WaitReadable(ms); }
    void ClearInput() override { inner_->ClearInput(); }
    void ClearOutput() override { inner_->ClearOutput(); }
    bool GetModemLines(TModemLines& lines) override { return inner_->GetModemLines(lines); }
    bool SetDtrRts(bool dtr, bool rts) override { return inner_->SetDtrRts(dtr, rts); }
    std::uint32_t TakeLineErrors() override { return inner_->TakeLineErrors(); }

  private:
    std::unique_ptr<IComDevice> inner_;
    std::shared_ptr<TRecording> recording_;
};

// The current connection's port on the devices `open` makes (each time the
// port opens), behind a recording device, with the record's time-out
// `timeoutHs`; what was read in Seed().
class RecordedLine {
  public:
    RecordedLine(std::function<std::unique_ptr<IComDevice>()> open, int timeoutHs, int port = 3);
    ~RecordedLine();
    RecordedLine(const RecordedLine&) = delete;
    RecordedLine& operator=(const RecordedLine&) = delete;
    // The input of a target that gives the program these bytes again.
    std::string Seed() const;

  private:
    std::shared_ptr<TRecording> recording_ = std::make_shared<TRecording>();
    TTextLineTable log_;
};

// Where the peer programs of the tests are in this build (beside the seed
// writer's folder).
std::string TestPeerProgram(const std::string& name);

// `run` on the terminal of the tests' simulator `program` (started with
// `args`), with the record's time-out `timeoutHs`: the seed of what the
// program read.
std::string RecordWithSimulator(const std::string& program, const std::vector<std::string>& args,
                                int timeoutHs, const std::function<void()>& run);

}  // namespace valdoran::fuzz
