#pragma once
// The Autoplay list: projects run one after the other, each through a short
// macro of command codes. One record, stored in the program data file
// ".APL" (read at start, written at the program end).

#include <array>
#include <cstddef>
#include <cstdint>

#include "foundation/files/records.h"
#include "foundation/text/short_string.h"

namespace valdoran {

inline constexpr int kMaxAutoplayEntries = 20;
inline constexpr std::size_t kAutoplayListSize = 3726;
// The record as the program data keep it (the bytes of the file).
using TAutoplayListBytes = std::array<std::uint8_t, kAutoplayListSize>;

// Entry kinds: a project of this program run here, or a project of the
// DOS edition run on the slave computer.
inline constexpr std::uint8_t kAutoplayLocal = 0;
inline constexpr std::uint8_t kAutoplaySlave = 1;

VALDORAN_PACKED_BEGIN
struct VALDORAN_PACKED TAutoplayEntryRec {
    TShortStr<80> projekt;        // 0: path and name; the project file is this + ".PRJ"
    TShortStr<80> slaveProgramm;  // 81: the slave program of a slave entry
    std::uint8_t art;             // 162: kAutoplayLocal or kAutoplaySlave
    std::int16_t dauer;           // 163: seconds of the run, 0 = until it ends
    std::uint8_t gesperrt;        // 165: "Gesperrt": the entry is skipped
    std::uint8_t reserve[20];     // 166
};

struct VALDORAN_PACKED TAutoplayListRec {
    std::uint8_t dauerlauf;  // 0 "Dauerlauf": after the last entry the first again
    std::uint8_t reserve;    // 1
    std::int16_t current;    // 2: the current entry, from 1
    std::int16_t count;      // 4: at most 20
    TAutoplayEntryRec entries[kMaxAutoplayEntries];  // 6
};
VALDORAN_PACKED_END

static_assert(sizeof(TAutoplayEntryRec) == 186);
static_assert(offsetof(TAutoplayEntryRec, slaveProgramm) == 81);
static_assert(offsetof(TAutoplayEntryRec, art) == 162);
static_assert(offsetof(TAutoplayEntryRec, dauer) == 163);
static_assert(offsetof(TAutoplayEntryRec, gesperrt) == 165);
static_assert(sizeof(TAutoplayListRec) == kAutoplayListSize);
static_assert(offsetof(TAutoplayListRec, current) == 2);
static_assert(offsetof(TAutoplayListRec, count) == 4);
static_assert(offsetof(TAutoplayListRec, entries) == 6);

// The record held in the program data's bytes, and back; every byte kept.
TAutoplayListRec AutoplayListOf(const TAutoplayListBytes& bytes);
void StoreAutoplayList(const TAutoplayListRec& list, TAutoplayListBytes& bytes);

// The number of entries in use: the count cut to 0..20.
int AutoplayEntryCount(const TAutoplayListRec& list);

}  // namespace valdoran
