#pragma once
// The records of a measurement file (".SDT"): a header area of 189 cells of
// 6 bytes (1134 bytes) whose first 1094 bytes are TMessdateiHeaderRec, then
// rows of n+1 six-byte reals (cell 0 the time, cells 1..n the values)
// without gaps. The row count follows from the file size.

#include <array>
#include <cstddef>
#include <cstdint>

#include "foundation/numbers/real6.h"
#include "foundation/files/records.h"
#include "foundation/text/short_string.h"

namespace valdoran {

inline constexpr int kMessdateiMaxSpalten = 20;    // value columns n
inline constexpr std::int64_t kMessdateiCell = 6;  // bytes of one cell
inline constexpr std::int64_t kMessdateiHeaderBytes = 1094;
inline constexpr std::int64_t kMessdateiHeaderCells = 189;  // the header area
inline constexpr std::int64_t kMessdateiHeaderAreaBytes = kMessdateiHeaderCells * kMessdateiCell;
inline constexpr std::size_t kMessdateiMaxWerte = 10001;  // value arrays of a column

// Time kinds of cell 0.
inline constexpr std::uint8_t kZeitLinear = 0;    // TLinZeit seconds
inline constexpr std::uint8_t kZeitRelativ = 1;   // ms since the recording's start
inline constexpr std::uint8_t kZeitSpektrum = 2;  // frequency index

VALDORAN_PACKED_BEGIN
// One column source: element class (0 system, 1 user, 2 IO variable),
// element number from 1, value type code of the variable.
struct VALDORAN_PACKED TMessSpaltenQuelle {
    std::uint16_t elementClass = 0;
    std::uint16_t number = 0;
    std::uint16_t valueType = 0;
};

struct VALDORAN_PACKED TMessdateiHeaderRec {
    std::uint8_t magic[3] = {};                           // 0: "KWT" in profile files
    std::uint8_t reserved3[2] = {};                       // 3
    std::uint8_t spaltenzahl = 0;                         // 5: value columns n, 1..20
    std::int32_t wertzahl = 0;                            // 6: value count
    TShortStr<40> projektName;                            // 10
    std::uint16_t projektVersion = 0;                     // 51
    std::uint8_t reserved53[4] = {};                      // 53
    TMessSpaltenQuelle quellen[kMessdateiMaxSpalten];     // 57: source of column k+1
    TShortStr<20> namen[kMessdateiMaxSpalten];            // 177: name of column k+1
    TShortStr<10> einheiten[kMessdateiMaxSpalten];        // 597: unit of column k+1
    TShortStr<235> bemerkung;                             // 817: remark
    std::uint8_t formate[kMessdateiMaxSpalten + 1] = {};  // 1053: display format, column 0..20
    TReal6 intervall;                                     // 1074: ms
    std::uint8_t zeitart = 0;                             // 1080: time kind
    std::int32_t startZeit = 0;                           // 1081: TLinZeit of the creation
    std::uint8_t sichtbar[9] = {};                        // 1085: visibility of columns 0..8
};
VALDORAN_PACKED_END

static_assert(sizeof(TMessSpaltenQuelle) == 6);
static_assert(sizeof(TMessdateiHeaderRec) == kMessdateiHeaderBytes);
static_assert(offsetof(TMessdateiHeaderRec, spaltenzahl) == 5);
static_assert(offsetof(TMessdateiHeaderRec, wertzahl) == 6);
static_assert(offsetof(TMessdateiHeaderRec, projektName) == 10);
static_assert(offsetof(TMessdateiHeaderRec, projektVersion) == 51);
static_assert(offsetof(TMessdateiHeaderRec, quellen) == 57);
static_assert(offsetof(TMessdateiHeaderRec, namen) == 177);
static_assert(offsetof(TMessdateiHeaderRec, einheiten) == 597);
static_assert(offsetof(TMessdateiHeaderRec, bemerkung) == 817);
static_assert(offsetof(TMessdateiHeaderRec, formate) == 1053);
static_assert(offsetof(TMessdateiHeaderRec, intervall) == 1074);
static_assert(offsetof(TMessdateiHeaderRec, zeitart) == 1080);
static_assert(offsetof(TMessdateiHeaderRec, startZeit) == 1081);
static_assert(offsetof(TMessdateiHeaderRec, sichtbar) == 1085);

// One row: the time and up to 20 values (readers size their buffer for all 21).
using TMessdateiDatensatzRec = std::array<TReal6, kMessdateiMaxSpalten + 1>;
static_assert(sizeof(TMessdateiDatensatzRec) == 126);

// Row count of a file of `bytes` bytes with n value columns: whole rows
// after the header area; zero or less for a file shorter than the header.
inline std::int32_t MessdateiRowCount(std::int64_t bytes, int n) {
    return static_cast<std::int32_t>((bytes / kMessdateiCell - kMessdateiHeaderCells) / (n + 1));
}
// The first cell of row r.
inline std::int64_t MessdateiRowCell(std::int64_t r, int n) {
    return kMessdateiHeaderCells + r * (n + 1);
}

}  // namespace valdoran
