#pragma once
// Helpers over the run-time IO card record that the driver libraries fill
// (454 bytes; its full layout belongs to the driver interface). The channel
// counts per IO kind are 16-bit fields at fixed offsets.

#include <array>
#include <cstddef>
#include <cstdint>

#include "project/tables.h"
#include "project/variables.h"

namespace valdoran {

inline constexpr std::size_t kIOKarteRunSize = 454;
inline constexpr int kMaxIOKarten = 10;
inline constexpr int kIOKinds = 12;
using IOKarteRunSlot = std::array<std::uint8_t, kIOKarteRunSize>;

// Offsets in the run-time card record written before the driver's info entry.
inline constexpr std::size_t kIOKarteDelayRateAt = 190;  // int32
inline constexpr std::size_t kIOKarteCycleAt = 198;      // 16-bit, base cycle in ms
inline constexpr std::size_t kIOKonfigAt = 271;          // configuration area
inline constexpr std::size_t kIOKonfigSize = 162;
inline constexpr std::size_t kIOKonfigDelayRateAt = 158;  // in the configuration area

// The channel count of IO kind t (0..11); 0 for any other kind.
std::uint16_t GetIOKarteWord(const IOKarteRunSlot& card, int t);
// The sum over all 12 kinds.
int GetIOKarteChannelCount(const IOKarteRunSlot& card);
// The sum over the input kinds 0, 2, 4, 6, 8.
int GetIOKarteInputCount(const IOKarteRunSlot& card);

// IO variables 1..count on the card that are not simulated.
int CountIOVarsOfKarte(const FixedTable<IOVAR, 200>& iovars, int card);

// Little-endian field access on raw record bytes.
std::uint16_t ReadU16(const std::uint8_t* p);
void WriteU16(std::uint8_t* p, std::uint16_t v);
void WriteI32(std::uint8_t* p, std::int32_t v);

}  // namespace valdoran
