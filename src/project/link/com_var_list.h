#pragma once
// The com-variable list: the variables the master has to see of a project
// that runs on a slave (selected system variables, the monitor and graphic
// variables and every variable linked to an element property), the values
// of that list, and the state of the exchange files during a run. The same
// list type serves as the state list of the state data file.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/numbers/real6.h"
#include "foundation/files/records.h"

namespace valdoran {

// Room of a list; a list holds at most kMaxComVars entries.
inline constexpr std::size_t kComVarSlots = 400;
inline constexpr std::size_t kMaxComVars = 399;
// The exchange status text keeps at most this many characters.
inline constexpr std::size_t kExchangeStatusTextLen = 80;

VALDORAN_PACKED_BEGIN

// One entry: operand class (0 system, 1 user, 2 IO variable, further classes
// as in TOperandRef), element number and value type (the variable's display
// kind). Monitor and graphic variables are copied as their stored
// TOperandRef, so their third word is the reference's process number.
struct VALDORAN_PACKED TComVarEntry {
    std::uint16_t operandClass = 0;
    std::uint16_t number = 0;
    std::uint16_t valueType = 0;
};

// A count and entries 1..count (entry k at entries[k - 1]).
struct VALDORAN_PACKED TComVarList {
    std::uint16_t count = 0;
    TComVarEntry entries[kComVarSlots];

    TComVarEntry& Entry(std::size_t k) { return entries[k - 1]; }
    const TComVarEntry& Entry(std::size_t k) const { return entries[k - 1]; }
};

VALDORAN_PACKED_END

static_assert(sizeof(TComVarEntry) == 6);
static_assert(offsetof(TComVarEntry, number) == 2);
static_assert(offsetof(TComVarEntry, valueType) == 4);
static_assert(sizeof(TComVarList) == 2 + 6 * kComVarSlots);

// What a run keeps of the exchange with the other computer.
struct TComExchangeState {
    TComVarList comVars;
    // The current values of the com-variable list, entry k at k - 1 (the main
    // window's display of the exchange).
    std::array<TReal6, kComVarSlots> buffer{};
    // The last exchange line (at most 80 characters).
    std::string statusText;
    // Exchange and transfer files that could not be opened, written or read
    // in this run ("Comfehler").
    std::int32_t errorCount = 0;
    // The first such failure of the run has gone to the run protocol.
    bool errorReported = false;
    // Exchange files read and written since the program started, the
    // failed ones, and the result of the last failed read.
    std::uint16_t reads = 0, readErrors = 0, writes = 0, writeErrors = 0;
    std::uint8_t lastReadError = 0;
};

}  // namespace valdoran
