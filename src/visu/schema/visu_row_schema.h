#pragma once
// How the property entries of an element are presented for each element
// kind: the 14 rows of the property grid (label, hint, value cell, whether
// the row may be linked to a variable) and the shorter property names the
// lists of links use.
//
// Row r of the grid is bound to one property entry, the same for every
// kind: rows 1..14 are entries 3, 4, 5, 6, 7, 10, 11, 8, 1, 2, 9, 13, 14, 15
// (counted from 1; offsets 490, 508, 526, 544, 562, 616, 634, 580, 454, 472,
// 598, 670, 688, 706). Entries 12, 16 and 17 have no row.
//
// Texts are Windows-1252.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace valdoran {

inline constexpr int kVisuGridRows = 14;

// The value cell of a row.
enum class TVisuValueKind : std::uint8_t {
    Real = 0,     // edit with the row's decimals
    Whole = 1,    // edit, whole number
    Check = 2,    // check box, 0 or 1
    Colour = 3,   // one of the 18 colour indexes 0..17 by colour name
    ReadOnly = 4, // text with 2 decimals, not read back
    Choice = 5,   // "Mann", "Frau", "Hosenfrau" (0..2)
};

// State 0: row hidden; 1: value only; 2: value, variable and link shown.
struct TVisuRowDef {
    std::uint8_t state = 2;
    std::string label;
    std::string hint;
    TVisuValueKind valueKind = TVisuValueKind::Real;
    std::uint8_t decimals = 2;
};

struct TVisuRowSchema {
    std::array<TVisuRowDef, kVisuGridRows + 1> rows{};  // index = row, 0 unused
    // The dialog's kind-name line is cleared (row 1 hidden).
    bool clearKindLine = false;
    const TVisuRowDef& Row(int r) const { return rows.at(static_cast<std::size_t>(r)); }
};

// The schema of a kind. The position form (description texts and property
// lists ask for it, the element dialog does not) names rows 1..3 of the
// kinds without their own position labels "X-Position", "Y-Position",
// "Z-Position".
TVisuRowSchema BuildVisuRowSchema(bool positionForm, int kind);

// The states of a schema as the dialog keeps them: 21 bytes, index = row;
// index 0 (the link column head) 0 when the link columns are off.
std::array<std::uint8_t, 21> VisuRowStates(const TVisuRowSchema& s, bool linkColumns);

// The list name of row 1..17 for a kind (rows 15..17 empty), at most 80
// characters, through the translation hook.
std::string GetVisuPropertyName(int row, int kind);

// The record offset of the entry a row is bound to; 0 for another row.
std::size_t GetVisuRowEntry(int row);
// The entry number (1..17) of a row 1..14; 0 for another row.
int GetVisuRowEntryNumber(int row);

// Whether the element dialog lets entry 1..17 of the kind link to a
// variable (its row shows the link columns). The other entries hold values
// or drawing data of their own, whatever their link bytes say.
bool IsVisuEntryLinkable(int kind, int entry);

}  // namespace valdoran
