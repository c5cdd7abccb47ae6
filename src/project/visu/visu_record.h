#pragma once
// The fields of visualisation element records (760 bytes each) that the
// data-set services read and write. A data set is 172 such records held as
// one byte slot: record 0 is the head of the set, records 1..171 its
// elements. The records themselves belong to the visualisation; only the
// offsets below are relied on here.
//
// Head record: element count (16 bit at 2) and, in control panels, the
// window rectangle in percent of the screen (four 32-bit values at 32).
// Element records: kind (byte at 0), control index (16 bit at 14) and window
// control (4 bytes at 16), bitmap and font objects (4 bytes each at 282, 286
// and 290), the process of its process variables (byte at 294), property entries 1..17 of 18 bytes from 454, each with its link
// flag (16 bit) at 12.

#include <cstddef>
#include <cstdint>
#include <span>

#include "project/model/model.h"
#include "project/files/project_files.h"

namespace valdoran {

inline constexpr std::size_t kMaxVisuElemente = kVisuSetRecords - 1;  // 171

inline constexpr std::size_t kVisuKindAt = 0;
inline constexpr std::size_t kVisuHeadCountAt = 2;
inline constexpr std::size_t kVisuControlIndexAt = 14;
inline constexpr std::size_t kVisuControlAt = 16;
inline constexpr std::size_t kVisuControlLinksEnd = 20;
inline constexpr std::size_t kVisuHeadRectAt = 32;
inline constexpr std::size_t kVisuObjectRefsAt = 282;  // bitmap 1, bitmap 2, font
inline constexpr std::size_t kVisuObjectRefsEnd = 294;
inline constexpr std::size_t kVisuProzessAt = 294;  // byte: process of its process variables, 0 none
inline constexpr std::size_t kVisuPropsAt = 454;
inline constexpr std::size_t kVisuPropSize = 18;
inline constexpr std::size_t kVisuProps = 17;
inline constexpr std::size_t kVisuPropLinkAt = 12;

static_assert(kVisuPropsAt + kVisuProps * kVisuPropSize == kVisibobjektSize);
static_assert(kVisuHeadRectAt + 16 <= kVisuObjectRefsAt);

using VisuRecordSpan = std::span<std::uint8_t, kVisibobjektSize>;
using ConstVisuRecordSpan = std::span<const std::uint8_t, kVisibobjektSize>;

// Record n (0..171) of a data set; a higher n throws std::out_of_range.
VisuRecordSpan VisuRecord(VisuDatensatzSlot& set, std::size_t n);
ConstVisuRecordSpan VisuRecord(const VisuDatensatzSlot& set, std::size_t n);

std::uint16_t GetVisuHeadCount(ConstVisuRecordSpan head);
void SetVisuHeadCount(VisuRecordSpan head, std::uint16_t count);

// A window rectangle in pixels (or, in a head record, in percent).
struct TPanelRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 400;
    std::int32_t bottom = 200;
    friend bool operator==(const TPanelRect&, const TPanelRect&) = default;
};

TPanelRect GetVisuHeadRect(ConstVisuRecordSpan head);
void SetVisuHeadRect(VisuRecordSpan head, const TPanelRect& rect);

// Property entries 1..15 no longer link to variables (link flags 0; the
// linked class and number stay).
void ClearVisuPropLinks(VisuRecordSpan rec);

// The run-time control links of elements 1..count (at most 171): control
// index, window control, bitmap and font objects. Stored copies never carry
// them.
void ClearVisuControlLinks(std::size_t count, VisuDatensatzSlot& set);

// Input elements (kinds 1..5, 23, 41) and output fields (7, 8, 42, 43).
bool IsVisuInputOrOutputKind(std::uint8_t kind);

}  // namespace valdoran
