#pragma once
// visibobjekt: the 760-byte element record of a visualisation or control
// panel, stored byte for byte in the data-set files (a data set is 172 such
// records, record 0 its head). Only the fields the project model reads are
// named; the rest belongs to the visualisation and is kept unchanged.

#include <cstddef>
#include <cstdint>

#include "foundation/numbers/real6.h"
#include "foundation/files/records.h"
#include "foundation/text/short_string.h"

namespace valdoran {

inline constexpr std::size_t kVisuPropEntries = 17;

VALDORAN_PACKED_BEGIN

// One property entry of an element: its value, a changed flag, a visibility
// condition (compare value and code) and an optional link to a variable.
struct VALDORAN_PACKED TVisuPropRec {
    TReal6 value;                   // 0
    std::int16_t changed = 0;       // 6
    std::int16_t compareValue = 0;  // 8
    std::int16_t compareCode = 0;   // 10: see GetCompareOpText
    std::int16_t linkActive = 0;    // 12: above 0 = linked
    std::int16_t linkClass = 0;     // 14: operand class of the linked variable
    std::uint16_t linkNumber = 0;   // 16
};

struct VALDORAN_PACKED visibobjekt {
    std::uint8_t kind = 0;                 // 0: TVisuKind; 255 deleted
    std::uint8_t objektDefNr = 0;          // 1: definition of a reference
    std::int16_t captionChanged = 0;       // 2
    std::int16_t parent = 0;               // 4: the group element; 0 = top level
    std::uint8_t further6[26] = {};        // 6
    TShortStr<40> name;                    // 32
    std::uint8_t further73[381] = {};      // 73: kind-dependent area
    TVisuPropRec props[kVisuPropEntries];  // 454: entry i at 454 + 18 i
};

VALDORAN_PACKED_END

static_assert(sizeof(TVisuPropRec) == 18);
static_assert(offsetof(TVisuPropRec, changed) == 6);
static_assert(offsetof(TVisuPropRec, compareValue) == 8);
static_assert(offsetof(TVisuPropRec, compareCode) == 10);
static_assert(offsetof(TVisuPropRec, linkActive) == 12);
static_assert(offsetof(TVisuPropRec, linkClass) == 14);
static_assert(offsetof(TVisuPropRec, linkNumber) == 16);

static_assert(sizeof(visibobjekt) == 760);
static_assert(offsetof(visibobjekt, objektDefNr) == 1);
static_assert(offsetof(visibobjekt, captionChanged) == 2);
static_assert(offsetof(visibobjekt, parent) == 4);
static_assert(offsetof(visibobjekt, name) == 32);
static_assert(offsetof(visibobjekt, props) == 454);

}  // namespace valdoran
