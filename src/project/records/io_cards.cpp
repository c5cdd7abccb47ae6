/*
 * Reads and writes the run-time IO card record at byte level. The channel sums go through
 * GetIOKarteWord, which maps a kind to its offset by a table, because the record does not store
 * the counts in kind order.
 */
#include "project/records/io_cards.h"

#include <cstring>

namespace valdoran {

namespace {
// Offset of the channel count of IO kind t.
constexpr std::size_t kKindOffset[kIOKinds] = {172, 170, 176, 174, 180, 178,
                                               196, 194, 184, 182, 200, 202};
}  // namespace

std::uint16_t ReadU16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

void WriteU16(std::uint8_t* p, std::uint16_t v) {
    p[0] = static_cast<std::uint8_t>(v & 0xFF);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}

// Shifting the unsigned form gives the same bytes on any host: -2 becomes FE FF FF FF.
void WriteI32(std::uint8_t* p, std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(u >> (8 * i));
}

void ClearIOKarte(iokarte& card) {
    std::memset(IOKarteBytes(card), 0, sizeof card);
}

std::uint16_t GetIOKarteWord(const iokarte& card, int t) {
    if (t < 0 || t >= kIOKinds) return 0;
    return ReadU16(IOKarteBytes(card) + kKindOffset[t]);
}

int GetIOKarteChannelCount(const iokarte& card) {
    int sum = 0;
    for (int t = 0; t < kIOKinds; ++t) sum += GetIOKarteWord(card, t);
    return sum;
}

// Input kinds are the even ones up to 8; kind 10 is even too but holds settings, so the loop stops
// before it.
int GetIOKarteInputCount(const iokarte& card) {
    int sum = 0;
    for (int t = 0; t <= 8; t += 2) sum += GetIOKarteWord(card, t);
    return sum;
}

// Whether an entry exists is told by the flag, not by a nonzero number.
std::uint32_t GetIOKarteIOProc(const iokarte& card, bool& found) {
    found = card.ioFound != 0;
    return card.ioProc;
}

int CountIOVarsOfKarte(const FixedTable<IOVAR, 200>& iovars, int card) {
    int n = 0;
    for (const IOVAR& v : iovars.Used())
        if (v.karte == card && v.simulieren == 0) ++n;
    return n;
}

}  // namespace valdoran
