/*
 * Reads and writes single fields of element records straight in the byte slot of a data set, low
 * byte first whatever the byte order of the machine. VisuRecord cuts a view of one record out of
 * the slot, and the field functions work through such views. The views own nothing, so they hold
 * only as long as the slot does.
 */
#include "project/visu/visu_record.h"

#include <algorithm>
#include <stdexcept>

namespace valdoran {

namespace {

// Each byte is widened to unsigned 32 bits before its shift, so a set top bit cannot overflow: FF
// FF FF FF reads as -1.
std::int32_t GetI32(const std::uint8_t* p) {
    return static_cast<std::int32_t>(
        static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
        static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24);
}

void SetI32(std::uint8_t* p, std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(u >> (8 * i));
}

}  // namespace

VisuRecordSpan VisuRecord(VisuDatensatzSlot& set, std::size_t n) {
    // Record 171 is still valid: it starts at 171 * 760 = 129960 and ends with the set.
    if (n > kMaxVisuElemente) throw std::out_of_range("visualisation record 0..171");
    return VisuRecordSpan(set.data() + n * kVisibobjektSize, kVisibobjektSize);
}

ConstVisuRecordSpan VisuRecord(const VisuDatensatzSlot& set, std::size_t n) {
    if (n > kMaxVisuElemente) throw std::out_of_range("visualisation record 0..171");
    return ConstVisuRecordSpan(set.data() + n * kVisibobjektSize, kVisibobjektSize);
}

std::uint16_t GetVisuHeadCount(ConstVisuRecordSpan head) {
    return static_cast<std::uint16_t>(head[kVisuHeadCountAt] | head[kVisuHeadCountAt + 1] << 8);
}

void SetVisuHeadCount(VisuRecordSpan head, std::uint16_t count) {
    head[kVisuHeadCountAt] = static_cast<std::uint8_t>(count & 0xFF);
    head[kVisuHeadCountAt + 1] = static_cast<std::uint8_t>(count >> 8);
}

TPanelRect GetVisuHeadRect(ConstVisuRecordSpan head) {
    const std::uint8_t* p = head.data() + kVisuHeadRectAt;
    return {GetI32(p), GetI32(p + 4), GetI32(p + 8), GetI32(p + 12)};
}

void SetVisuHeadRect(VisuRecordSpan head, const TPanelRect& rect) {
    std::uint8_t* p = head.data() + kVisuHeadRectAt;
    SetI32(p, rect.left);
    SetI32(p + 4, rect.top);
    SetI32(p + 8, rect.right);
    SetI32(p + 12, rect.bottom);
}

void ClearVisuPropLinks(VisuRecordSpan rec) {
    for (std::size_t e = 1; e <= 15; ++e) {
        // Entries count from 1 here: entry 1 has its flag at 454 + 12 = 466, entry 15 at 454 + 14
        // * 18 + 12 = 718.
        std::uint8_t* link = rec.data() + kVisuPropsAt + (e - 1) * kVisuPropSize + kVisuPropLinkAt;
        link[0] = 0;
        link[1] = 0;
    }
}

void ClearVisuControlLinks(std::size_t count, VisuDatensatzSlot& set) {
    // Starts at 1 to spare the head record; the cap keeps VisuRecord from throwing on a larger
    // count.
    for (std::size_t e = 1; e <= std::min(count, kMaxVisuElemente); ++e) {
        auto rec = VisuRecord(set, e);
        std::fill(rec.begin() + kVisuControlIndexAt, rec.begin() + kVisuControlLinksEnd, 0);
        std::fill(rec.begin() + kVisuObjectRefsAt, rec.begin() + kVisuObjectRefsEnd, 0);
    }
}

bool IsVisuInputOrOutputKind(std::uint8_t kind) {
    // Input elements 1..5, 23 and 41; output fields 7, 8, 42 and 43.
    constexpr std::uint8_t kKinds[] = {1, 2, 3, 4, 5, 23, 41, 7, 8, 42, 43};
    return std::find(std::begin(kKinds), std::end(kKinds), kind) != std::end(kKinds);
}

}  // namespace valdoran
