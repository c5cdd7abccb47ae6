/*
 * Probes port addresses one by one through a TIOPORT and reports as text which of them give back a
 * written value. RangeTest walks the range and lists the passing addresses, while PortAccessTest
 * adds failures to the error lists that RangeTest prints at the end. The word and byte tests
 * differ only in access width and pattern.
 */
#include "engine/ports/port_test.h"

#include "foundation/numbers/bits.h"

namespace valdoran {

namespace {

std::uint16_t Read(TIOPORT& port, std::uint16_t address, bool word, bool& ok) {
    return word ? port.ReadPortWord(address, ok) : port.ReadPortByte(address, ok);
}

void Write(TIOPORT& port, std::uint16_t address, bool word, std::uint16_t value, bool& ok) {
    if (word) port.WritePortWord(address, value, ok);
    else port.WritePortByte(address, std::uint8_t(value), ok);
}

std::string RangeTest(TIOPORT& port, std::uint16_t first, std::uint16_t last, bool word,
                      std::uint16_t pattern) {
    std::string text = " Zugriff erfolgreich bei Adresse:";
    TPortTestErrors errors;
    if (last >= first) {
        // The counter is wider than the addresses: a 16-bit one would wrap from 0xFFFF to 0 and
        // never end the loop when last is 0xFFFF.
        for (std::uint32_t a = first; a <= last; ++a) {
            const auto address = std::uint16_t(a);
            if (PortAccessTest(port, address, word, pattern, errors))
                text += "," + WordToHexStr(address);
        }
    }
    text += "\nLesefehler:" + errors.readErrors;
    text += "\nSchreibfehler:" + errors.writeErrors;
    return text;
}

}  // namespace

bool PortAccessTest(TIOPORT& port, std::uint16_t address, bool word, std::uint16_t pattern,
                    TPortTestErrors& errors) {
    const std::uint16_t mask = word ? 0xFFFF : 0xFF;
    bool ok = false;
    const std::uint16_t old = Read(port, address, word, ok);
    if (!ok) errors.readErrors += "," + WordToHexStr(address);
    std::uint16_t test = std::uint16_t(pattern & mask);
    // The test value must differ from the old one, or a port that ignores writes would pass. In
    // byte mode a held 0xCD is tested with 0xCE, and 0xFF wraps to 0.
    if (ok && old == test) test = std::uint16_t((test + 1) & mask);
    Write(port, address, word, test, ok);
    if (!ok) errors.writeErrors += "," + WordToHexStr(address);
    const std::uint16_t again = Read(port, address, word, ok);
    // Kept apart because writing the old value back overwrites ok.
    const bool readAgain = ok;
    if (readAgain && again != old) Write(port, address, word, old, ok);
    return readAgain && again == test;
}

std::string PortTestWord(TIOPORT& port, std::uint16_t first, std::uint16_t last) {
    return RangeTest(port, first, last, true, kPortTestWordPattern);
}

std::string PortTestByte(TIOPORT& port, std::uint16_t first, std::uint16_t last,
                         std::uint8_t testByte) {
    return RangeTest(port, first, last, false, testByte);
}

}  // namespace valdoran
