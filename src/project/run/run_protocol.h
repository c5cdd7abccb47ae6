#pragma once
// The run protocol: the last 400 protocol lines of a run with one entry
// record each (shown by the protocol view), and the project's protocol file
// (".PRT"), to which lines are appended while the project asks for it.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/numbers/real6.h"
#include "foundation/files/records.h"
#include "foundation/text/short_string.h"

namespace valdoran {

VALDORAN_PACKED_BEGIN
// One run protocol entry.
struct VALDORAN_PACKED protorec {
    std::uint32_t cycle = 0;    // 0: project cycle counter when written
    std::int16_t value = 0;     // 4: step, branch, routine or error number …
    std::uint8_t kind = 0;      // 6: trace kind; 0 = plain text line
    std::uint8_t line = 0;      // 7: kinds 0 and 23: its text line; else a flag argument
    std::uint8_t stackLevel = 0;         // 8
    std::uint8_t prozess = 0;            // 9: current process
    std::uint8_t varAccessProzess = 0;   // 10: process of unqualified process variables
    std::uint8_t step = 0;               // 11
    std::uint8_t action = 0;             // 12
    std::uint8_t gate = 0;               // 13
    std::uint8_t gateInput = 0;          // 14
    TReal6 values[3];                    // 15
};
VALDORAN_PACKED_END
static_assert(sizeof(protorec) == 33);
static_assert(offsetof(protorec, value) == 4);
static_assert(offsetof(protorec, kind) == 6);
static_assert(offsetof(protorec, line) == 7);
static_assert(offsetof(protorec, gateInput) == 14);
static_assert(offsetof(protorec, values) == 15);

// Where the interpreter stands when an entry is written.
struct TProtokollLocation {
    std::uint32_t cycle = 0;
    std::uint8_t stackLevel = 0;
    std::uint8_t prozess = 0;
    std::uint8_t varAccessProzess = 0;
    std::uint8_t step = 0;
    std::uint8_t action = 0;
    std::uint8_t gate = 0;
    std::uint8_t gateInput = 0;
};

class RunProtocol {
  public:
    static constexpr std::uint16_t kCapacity = 400;
    static constexpr std::size_t kLineWidth = 80;

    RunProtocol();

    // The interpreter installs the source of its current location; without
    // one every location field is 0.
    std::function<TProtokollLocation()> locationSource;

    // The project's ".PRT" file (a stored path, mapped at each write) and the
    // settings switch "Protokolldatei anlegen" (the model reads its settings).
    // The open project's session names the file through fileNameSource;
    // without one, fileName holds it.
    std::string fileName;
    std::function<std::string()> fileNameSource;
    std::function<bool()> fileSwitch;

    void ClearProtokoll();
    // Moves to the next entry; a full list keeps its position and shifts
    // lines and entries down by one, kind-0 entries keeping their own text.
    void AdvanceProtokollPos();
    protorec FillProtokollEntry(std::uint8_t kind, std::uint8_t line, std::int16_t value,
                                Extended v1 = 0, Extended v2 = 0, Extended v3 = 0) const;
    // Appends a text line (cut to 80) and its kind-0 entry.
    void AddProtokollText(std::string_view text);
    // Writes an entry at the next position (the interpreter's trace entries).
    void AddProtokollEntry(const protorec& entry);
    // The same with the entry's text line (cut to 80); kinds 0 and 23 name
    // that line in their line byte.
    void AddProtokollEntry(const protorec& entry, std::string_view text);

    void WriteProtokollLine(std::string_view text) const;
    void WriteProtokollIfOn(std::string_view text) const;
    void AddProtokollLine(std::string_view text);
    void AddProtokollLineTime(std::string_view text);

    std::uint16_t Position() const { return position_; }
    std::uint16_t Count() const { return count_; }
    // Line and entry n, 1..400.
    const std::string& Line(std::uint16_t n) const { return lines_->at(n - 1u); }
    const protorec& Entry(std::uint16_t n) const { return entries_->at(n - 1u); }
    // The text line of entry n (kinds 0 and 23). Lines and entries move
    // together, so it is line n; the entry's own line byte holds n modulo 256.
    const std::string& TextOfEntry(std::uint16_t n) const;

  private:
    std::unique_ptr<std::array<std::string, kCapacity>> lines_;
    std::unique_ptr<std::array<protorec, kCapacity>> entries_;
    std::uint16_t position_ = 0;
    std::uint16_t count_ = 0;
};

// Appends one line to a text file (a stored path), creating the file when
// missing; a file that cannot be opened shows its name + ":not opened".
void AppendTextLine(std::string_view fileName, std::string_view text);

}  // namespace valdoran
