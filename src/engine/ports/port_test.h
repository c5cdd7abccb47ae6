#pragma once
// The test of a range of port addresses through the program's port driver
// component: each address is read, a test value written and read back,
// and the value first read is written back when the port changed. The
// component's backend is the one the program settings chose (the
// simulation unless the user's program settings name the real device), so
// the test never reaches real ports by default.

#include <cstdint>
#include <string>

#include "engine/ports/ioport.h"

namespace valdoran {

inline constexpr std::uint16_t kPortTestWordPattern = 0xABCD;

struct TPortTestErrors {
    std::string readErrors;   // "," and the address of each failed read
    std::string writeErrors;  // the same for failed writes
};

// One address: true when the value read back is the test value (the
// pattern, or the pattern + 1 when the port held the pattern already).
bool PortAccessTest(TIOPORT& port, std::uint16_t address, bool word, std::uint16_t pattern,
                    TPortTestErrors& errors);

// The result text of the range first..last (nothing tested when last <
// first): " Zugriff erfolgreich bei Adresse:" with "," and the four
// hexadecimal digits of each passing address, then the lines
// "Lesefehler:" and "Schreibfehler:" with theirs.
std::string PortTestWord(TIOPORT& port, std::uint16_t first, std::uint16_t last);
std::string PortTestByte(TIOPORT& port, std::uint16_t first, std::uint16_t last,
                         std::uint8_t testByte);

}  // namespace valdoran
