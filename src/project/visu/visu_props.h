#pragma once
// The property entries of an element record by their place in the record:
// entry i (0..16) is the 18-byte TVisuPropRec at offset 454 + 18 i. The
// element dialog's labels count the same entries from 1 (label slot k names
// entry k - 1); everything here names an entry by its index from 0, so both
// reach the same bytes.
//
// Also the marks with which the routines tell the visualisation that an
// element changed: the change word at offset 2 and the redraw bytes at 6
// and 8.

#include <cstddef>
#include <cstdint>

#include "foundation/numbers/real6.h"
#include "project/visu/visu_record.h"

namespace valdoran {

// Entries with a fixed meaning.
inline constexpr int kPropVisible = 0;     // above 0 shown
inline constexpr int kPropActive = 1;      // input fields: accepting input
inline constexpr int kPropX = 2;           // position
inline constexpr int kPropY = 3;
inline constexpr int kPropWinkelX = 7;     // the three angles of 3D elements
inline constexpr int kPropColour = 8;      // colour index
inline constexpr int kPropWinkelY = 10;
inline constexpr int kPropWinkelZ = 13;
inline constexpr int kPropListState = 13;  // selection and list fields: its changed word

inline constexpr std::size_t PropEntryAt(int entry) {
    return kVisuPropsAt + kVisuPropSize * static_cast<std::size_t>(entry);
}
inline constexpr std::size_t kPropValueAt = 0;
inline constexpr std::size_t kPropChangedAt = 6;
inline constexpr std::size_t kPropLinkClassAt = 14;
inline constexpr std::size_t kPropLinkNumberAt = 16;

static_assert(PropEntryAt(kPropVisible) == 454);
static_assert(PropEntryAt(kPropX) == 490);
static_assert(PropEntryAt(kPropColour) == 598);
static_assert(PropEntryAt(kPropListState) + kPropChangedAt == 694);
static_assert(PropEntryAt(16) + kVisuPropSize == kVisibobjektSize);

inline constexpr std::size_t kVisuChangeWordAt = 2;
inline constexpr std::size_t kVisuRedrawAt1 = 6;
inline constexpr std::size_t kVisuRedrawAt2 = 8;
inline constexpr std::size_t kVisuParentAt = 4;

Extended GetPropValue(ConstVisuRecordSpan rec, int entry);
void SetPropValue(VisuRecordSpan rec, int entry, Extended value);
std::int16_t GetPropChanged(ConstVisuRecordSpan rec, int entry);
void SetPropChanged(VisuRecordSpan rec, int entry, std::int16_t changed);
std::int16_t GetPropLink(ConstVisuRecordSpan rec, int entry);

// The value becomes v when it differs, with the changed word; true then.
bool ChangePropValue(VisuRecordSpan rec, int entry, Extended v, std::int16_t changed);

std::int16_t GetVisuChangeWord(ConstVisuRecordSpan rec);
void SetVisuChangeWord(VisuRecordSpan rec, std::int16_t word);
// The word at 2 and the bytes at 6 and 8 become 1.
void MarkVisuForRedraw(VisuRecordSpan rec);
std::int16_t GetVisuParent(ConstVisuRecordSpan rec);

}  // namespace valdoran
