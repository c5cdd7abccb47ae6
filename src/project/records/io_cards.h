#pragma once
// The run-time IO card record `iokarte` and its configuration area
// `iokonfig`: the bytes exchanged with the card's driver library (C form
// in drivers/include/valdoran_driver.h, the same layout). Helpers over it:
// the channel count per IO kind and the IO variables of a card.
//
// The four entry fields hold opaque numbers, never addresses (pointers are
// 8 bytes here, the fields 4); the loaded library and its entries are kept
// beside the record by the IO card layer (engine/io/io_card_drivers.h). So are the
// program objects that the configuration area names: there they are
// numbers too, 0 for none.

#include <array>
#include <cstddef>
#include <cstdint>

#include "foundation/files/records.h"
#include "foundation/text/short_string.h"
#include "project/model/tables.h"
#include "project/variables/variables.h"

namespace valdoran {

inline constexpr std::size_t kIOKarteRunSize = 454;
inline constexpr int kMaxIOKarten = 10;
inline constexpr int kIOKinds = 12;

// Init state of a card.
enum TIOKarteInitState : std::uint8_t {
    isNotInitialised = 0,
    isInitFailed = 1,
    isInitialised = 2,
};

// Port access a card's driver needs.
enum TIOPortAccess : std::uint8_t {
    paNone = 0,
    paPortDriver = 1,  // through the kernel port driver
    paDirect = 2,      // direct port access
};

VALDORAN_PACKED_BEGIN

struct VALDORAN_PACKED iokonfig {
    std::uint16_t portAdresse = 0;      // 0: from the stored card
    std::int16_t fehlerCode = 0;        // 2: left by a failed initialisation
    std::uint8_t arbeitsbereich[68]{};  // 4: the driver's own work area
    std::uint32_t portTreiber = 0;      // 72: the kernel port component, 0 = none
    std::uint32_t application = 0;      // 76: the program
    std::uint8_t reserved80 = 0;        // 80
    TShortStr<76> messdatei;            // 81: file of the first storage process
    std::uint32_t delayRate = 0;        // 158: delay-loop rounds per millisecond
};

struct VALDORAN_PACKED iokarte {
    // 0..167: the driver's description area, beginning with the designation.
    TShortStr<167> bezeichnung;
    std::uint16_t adressen = 0;        // 168: port address count
    std::uint16_t binOut = 0;          // 170: kind 1
    std::uint16_t binIn = 0;           // 172: kind 0
    std::uint16_t dig8Out = 0;         // 174: kind 3
    std::uint16_t dig8In = 0;          // 176: kind 2
    std::uint16_t dig16Out = 0;        // 178: kind 5
    std::uint16_t dig16In = 0;         // 180: kind 4
    std::uint16_t anaOut = 0;          // 182: kind 9
    std::uint16_t anaIn = 0;           // 184: kind 8
    std::uint8_t reserved186[2]{};     // 186
    std::uint16_t ioPortArt = 0;       // 188: 0 PC bus .. 4 internal modem
    std::uint32_t delayRate = 0;       // 190: set before the info entry
    std::uint16_t dig32Out = 0;        // 194: kind 7
    std::uint16_t dig32In = 0;         // 196: kind 6
    std::uint16_t taktMs = 0;          // 198: base cycle in ms, set before the info entry
    std::uint16_t einstellungen1 = 0;  // 200: kind 10
    std::uint16_t einstellungen2 = 0;  // 202: kind 11
    std::uint8_t portZugriff = 0;      // 204: TIOPortAccess
    std::uint8_t reserved205[66]{};    // 205
    iokonfig konfig;                   // 271
    std::uint32_t initProc = 0;        // 433: opaque entry numbers, 0 = none
    std::uint32_t exitProc = 0;        // 437
    std::uint32_t infoProc = 0;        // 441
    std::uint32_t ioProc = 0;          // 445
    std::uint8_t initState = 0;        // 449: TIOKarteInitState
    std::uint8_t initFound = 0;        // 450
    std::uint8_t exitFound = 0;        // 451
    std::uint8_t infoFound = 0;        // 452
    std::uint8_t ioFound = 0;          // 453
};

VALDORAN_PACKED_END

static_assert(sizeof(iokonfig) == 162);
static_assert(offsetof(iokonfig, fehlerCode) == 2);
static_assert(offsetof(iokonfig, portTreiber) == 72);
static_assert(offsetof(iokonfig, application) == 76);
static_assert(offsetof(iokonfig, messdatei) == 81);
static_assert(offsetof(iokonfig, delayRate) == 158);
static_assert(sizeof(iokarte) == kIOKarteRunSize);
static_assert(offsetof(iokarte, adressen) == 168);
static_assert(offsetof(iokarte, ioPortArt) == 188);
static_assert(offsetof(iokarte, delayRate) == 190);
static_assert(offsetof(iokarte, dig32Out) == 194);
static_assert(offsetof(iokarte, taktMs) == 198);
static_assert(offsetof(iokarte, einstellungen2) == 202);
static_assert(offsetof(iokarte, portZugriff) == 204);
static_assert(offsetof(iokarte, konfig) == 271);
static_assert(offsetof(iokarte, initProc) == 433);
static_assert(offsetof(iokarte, ioProc) == 445);
static_assert(offsetof(iokarte, initState) == 449);
static_assert(offsetof(iokarte, ioFound) == 453);

// The model's name for the record before it had its own type.
using IOKarteRunSlot = iokarte;

// Offsets in the run-time card record.
inline constexpr std::size_t kIOKarteDelayRateAt = offsetof(iokarte, delayRate);
inline constexpr std::size_t kIOKarteCycleAt = offsetof(iokarte, taktMs);
inline constexpr std::size_t kIOKonfigAt = offsetof(iokarte, konfig);
inline constexpr std::size_t kIOKonfigSize = sizeof(iokonfig);
inline constexpr std::size_t kIOKonfigDelayRateAt = offsetof(iokonfig, delayRate);

// The record's bytes, for tests and byte-level views.
inline std::uint8_t* IOKarteBytes(iokarte& card) {
    return reinterpret_cast<std::uint8_t*>(&card);
}
inline const std::uint8_t* IOKarteBytes(const iokarte& card) {
    return reinterpret_cast<const std::uint8_t*>(&card);
}

// Every byte 0.
void ClearIOKarte(iokarte& card);

// The channel count of IO kind t (0..11); 0 for any other kind.
std::uint16_t GetIOKarteWord(const iokarte& card, int t);
// The sum over all 12 kinds.
int GetIOKarteChannelCount(const iokarte& card);
// The sum over the input kinds 0, 2, 4, 6, 8.
int GetIOKarteInputCount(const iokarte& card);

// The IO entry point the driver load stored in the card (its IOProc), and
// whether the driver has one.
std::uint32_t GetIOKarteIOProc(const iokarte& card, bool& found);

// IO variables 1..count on the card that are not simulated.
int CountIOVarsOfKarte(const FixedTable<IOVAR, 200>& iovars, int card);

// Little-endian field access on raw record bytes.
std::uint16_t ReadU16(const std::uint8_t* p);
void WriteU16(std::uint8_t* p, std::uint16_t v);
void WriteI32(std::uint8_t* p, std::int32_t v);

}  // namespace valdoran
