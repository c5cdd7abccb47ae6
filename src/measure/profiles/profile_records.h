#pragma once
// The records of profiles: the definition of a profile (TProfilparamRec,
// 930 bytes, 8 per project, kept in the model's slots and stored in the
// project's ".SPR") and the value table of a profile memory (TProfilDaten,
// 2000 six-byte reals in rows of column-count values, column 1 the
// selector, rows in strictly ascending selector order).

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "foundation/files/records.h"
#include "foundation/numbers/real6.h"
#include "foundation/text/short_string.h"
#include "project/model/model.h"

namespace valdoran {

inline constexpr int kProfilMaxSpalten = 20;  // selector plus 19 functions
inline constexpr int kProfilMaxWerte = 2000;  // values of one table
inline constexpr int kProfilSpeicher = 15;    // memories 1..15 (0: the profiles window)

// Interpolation kinds; kProfilKeinerUnter (10) takes the last row whose
// selector is not above the value.
inline constexpr std::uint8_t kInterpolOhne = 0;
inline constexpr std::uint8_t kInterpolLinear = 1;
inline constexpr std::uint8_t kInterpolKubisch = 2;
inline constexpr std::uint8_t kProfilKeinerUnter = 10;

VALDORAN_PACKED_BEGIN
// A column source: operand class and element number of the bound variable
// and its display format.
struct VALDORAN_PACKED TProfilSpaltenQuelle {
    std::uint16_t operandClass = 0;
    std::uint16_t number = 0;
    std::uint16_t format = 0;
};

struct VALDORAN_PACKED TProfilparamRec {
    TShortStr<80> name;                                  // 0
    std::uint8_t spaltenzahl = 0;                        // 81: selector plus functions, 1..20
    std::uint8_t interpolation = 0;                      // 82: kInterpol...
    std::int32_t letzterDs = -1;                         // 83: index of the last row
    std::uint8_t further87 = 0;                          // 87
    TProfilSpaltenQuelle quellen[kProfilMaxSpalten];     // 88: column 1 the selector
    TShortStr<20> namen[kProfilMaxSpalten];              // 208
    TShortStr<10> einheiten[kProfilMaxSpalten];          // 628
    std::uint8_t bewertung[kProfilMaxSpalten - 1] = {};  // 848: weights of columns 2..20 in %
    TReal6 selektorAbstand;                              // 867
    std::uint8_t further873[57] = {};                    // 873
};
VALDORAN_PACKED_END

static_assert(sizeof(TProfilSpaltenQuelle) == 6);
static_assert(sizeof(TProfilparamRec) == kProfilparamRecSize);
static_assert(offsetof(TProfilparamRec, spaltenzahl) == 81);
static_assert(offsetof(TProfilparamRec, interpolation) == 82);
static_assert(offsetof(TProfilparamRec, letzterDs) == 83);
// The project check reads the same offsets (editing/check/project_parts.cpp).
static_assert(offsetof(TProfilparamRec, quellen) == 88);
static_assert(offsetof(TProfilparamRec, namen) == 208);
static_assert(offsetof(TProfilparamRec, einheiten) == 628);
static_assert(offsetof(TProfilparamRec, bewertung) == 848);
static_assert(offsetof(TProfilparamRec, selektorAbstand) == 867);

// A value table: element r · count + c − 1 is row r (from 0), column c
// (from 1).
using TProfilDaten = std::array<TReal6, kProfilMaxWerte>;
static_assert(sizeof(TProfilDaten) == kProfilDatenSize);
// One row by column number 1..20 (element 0 is never read).
using TProfilDatensatz = std::array<TReal6, kProfilMaxSpalten + 1>;

// Profile n (1..8) of the model, as a copy and written back.
inline TProfilparamRec LoadProfilparam(const ProjectModel& m, int n) {
    TProfilparamRec d;
    std::memcpy(&d, (*m.profilparam)[static_cast<std::size_t>(n - 1)].data(), sizeof d);
    return d;
}
inline void StoreProfilparam(ProjectModel& m, int n, const TProfilparamRec& d) {
    std::memcpy((*m.profilparam)[static_cast<std::size_t>(n - 1)].data(), &d, sizeof d);
}

// The value table of memory k (0..15).
inline TProfilDaten LoadSpeicherTabelle(const ProjectModel& m, int k) {
    TProfilDaten t;
    std::memcpy(t.data(), (*m.profilDaten1)[static_cast<std::size_t>(k)].data(), sizeof t);
    return t;
}
inline void StoreSpeicherTabelle(ProjectModel& m, int k, const TProfilDaten& t) {
    std::memcpy((*m.profilDaten1)[static_cast<std::size_t>(k)].data(), t.data(), sizeof t);
}

}  // namespace valdoran
