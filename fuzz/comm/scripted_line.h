#pragma once
// The far end of the line in the comm targets: the input is what the peer
// sends, in turns (each turn what it sends after the host spoke), and a
// scripted device gives it to the port driver. The host's first wait for
// input after it wrote releases the next turn; a read that finds nothing
// and nothing more to come fails at once, so no read deadline ever waits
// in real time. The recording device of the seed writers cuts the bytes
// the program read from a real peer into turns by the same rule.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "comm/port/com_device.h"
#include "project/link/text_line_table.h"

namespace valdoran::fuzz {

// Between two turns in an input.
inline constexpr std::string_view kTurnMark = "\xF7\x1E\xE1\x7F";
std::vector<std::string> SplitTurns(const std::uint8_t* data, std::size_t size);
std::string JoinTurns(const std::vector<std::string>& turns);

// The script's place: shared by the devices of one input, so that a port
// closed and opened again goes on where it was.
struct TScript {
    explicit TScript(std::vector<std::string> turns);
    bool Releasable() const { return armed && next < turns.size(); }
    std::vector<std::string> turns;
    std::size_t next = 1;
    std::deque<std::uint8_t> queue;
    bool readSince = true, armed = false;
    std::string written;
};

class ScriptedDevice : public IComDevice {
  public:
    explicit ScriptedDevice(std::shared_ptr<TScript> script) : s_(std::move(script)) {}
    bool Configure(const TComDcb&) override { return true; }
    int BytesWaiting() override;
    int SendQueueCount() override { return 0; }
    bool WriteByte(std::uint8_t byte) override;
    bool ReadByte(std::uint8_t& byte) override;
    bool WaitReadable(int ms) override;
    void ClearInput() override { s_->queue.clear(); }
    void ClearOutput() override {}
    bool GetModemLines(TModemLines& lines) override;
    bool SetDtrRts(bool, bool) override { return true; }
    std::uint32_t TakeLineErrors() override { return 0; }

  private:
    std::shared_ptr<TScript> s_;
};

// The current connection's port opened on a scripted device for one input
// (every line state of the comm subsystem as after start-up; the time-out
// of a second only lets a read reach the device's wait, which never
// sleeps);
// closed again at the end of the scope. A port opened again meanwhile
// opens on the same script.
class ScriptedLine {
  public:
    ScriptedLine(const std::uint8_t* data, std::size_t size, int port = 3);
    ~ScriptedLine();
    ScriptedLine(const ScriptedLine&) = delete;
    ScriptedLine& operator=(const ScriptedLine&) = delete;
    bool Ok() const { return open_; }
    // What the program sent.
    const std::string& Written() const { return script_->written; }

  private:
    TTextLineTable log_;
    std::shared_ptr<TScript> script_;
    bool open_ = false;
};

// The comm subsystem's line states back to their start (a target calls it
// before each input: nothing of one input reaches the next).
void ResetCommState();

}  // namespace valdoran::fuzz
