/*
 * Gives a new element its default property values by kind and maintains the selection marks of a
 * data set. InitNewVisuObject resets the record, writes a common position and then applies the
 * input, 3D or 2D rules, where later writes override earlier ones. The kind and definition bytes
 * must be set beforehand, since they survive the reset and the kind selects the rules.
 */
#include "project/visu/visu_new_element.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <utility>

#include "project/names/element_kinds.h"
#include "project/visu/visu_props.h"

namespace valdoran {
namespace {

// Entries counted from 1 as the element record names them.
enum : int {
    // These numbers are one higher than the index SetPropValue takes; Set and Get subtract the 1,
    // so kColour 9 reaches entry 8. The names fit only some kinds: kActive, for one, receives 360
    // for kind 35.
    kVisible = 1, kActive = 2, kX = 3, kY = 4, kWidth = 5, kHeight = 6, kDirection = 7,
    kValue = 8, kColour = 9, kPivotX = 10, kPivotY = 11, kSelection = 12, kEntry14 = 14,
};
constexpr std::size_t kKindByteA = 9;

void Set(VisuRecordSpan e, std::initializer_list<std::pair<int, Extended>> values) {
    for (const auto& [entry, v] : values) SetPropValue(e, entry - 1, v);
}
Extended Get(ConstVisuRecordSpan e, int entry) { return GetPropValue(e, entry - 1); }

bool In(int kind, std::initializer_list<int> kinds) {
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

// 20 by 8 is the starting size, and a branch overrides only what it lists: kind 9 becomes 30 wide
// and stays 8 high. Kind 24 copies its position into its pivot, so the position must already be
// set; from InitNewVisuObject that gives 50 and 20.
void Init2D(VisuRecordSpan e, int k) {
    Set(e, {{kWidth, 20}, {kHeight, 8}});
    if (k == 6) Set(e, {{kWidth, 20}, {kHeight, 20}, {kPivotX, 100}, {kPivotY, 100}});
    else if (k == 7 || k == 42) Set(e, {{kWidth, 20}, {kHeight, 5}});
    else if (k == 8)
        Set(e, {{kActive, 1}, {kWidth, 30}, {kHeight, 5}, {kDirection, 6}, {kPivotX, 10}, {kPivotY, 15}, {kEntry14, 6}});
    else if (In(k, {9, 10, 25, 28})) Set(e, {{kWidth, 30}});
    else if (k == 11) Set(e, {{kWidth, 20}, {kHeight, 20}});
    else if (k == 12 || k == 30) Set(e, {{kWidth, 10}, {kHeight, 20}, {kDirection, 0}, {kValue, 90}});
    else if (k == 13 || k == 14) Set(e, {{kActive, 1}, {kX, 10}, {kY, 10}, {kWidth, 20}, {kHeight, 20}});
    else if (k == 17) Set(e, {{kWidth, 30}, {kHeight, 2}, {kPivotY, 100}});
    else if (k == 18) Set(e, {{kWidth, 2}, {kHeight, 30}, {kPivotY, 100}});
    else if (k == 21) Set(e, {{kWidth, 20}, {kDirection, 100}, {kPivotX, 100}, {kPivotY, 100}});
    else if (k == 22) Set(e, {{kActive, 1}, {kWidth, 100}, {kHeight, 100}, {kDirection, 100}});
    else if (k == 24) Set(e, {{kWidth, 100}, {kPivotX, Get(e, kX)}, {kPivotY, Get(e, kY)}});
    else if (k == 26) Set(e, {{kWidth, 30}, {kHeight, 1}});
    else if (k == 44) Set(e, {{kActive, 1}, {kX, 10}, {kY, 10}, {kWidth, 100}, {kHeight, 100}});
}

// First takes back the common 50 and 20 position, so bodies start at the origin. Dimensions are
// then set in multiples of one unit `u`: kind 33 with u = 2 gets 2 in four entries. Kind 40
// matches no branch and keeps just the zeros.
void Init3D(VisuRecordSpan e, int k, Extended u) {
    Set(e, {{kX, 0}, {kY, 0}, {kWidth, 0}});
    if (k == 32 || k == 54) {
        Set(e, {{kWidth, u}, {kHeight, u}, {kPivotX, u}});
        e[kKindByteA] = 255;
    } else if (k == 33) {
        Set(e, {{kHeight, u}, {kDirection, u}, {kPivotX, u}, {kActive, u}});
    } else if (k == 34 || k == 47) {
        Set(e, {{kY, u}, {kHeight, u}, {kPivotX, u}, {kPivotY, u}});
    } else if (k == 35 || k == 55) {
        Set(e, {{kHeight, u}, {kDirection, u}, {kPivotX, u}, {kActive, 360}, {kValue, 0}, {kPivotY, 0}});
    } else if (In(k, {36, 38, 45, 57})) {
        Set(e, {{kHeight, u}, {kDirection, u}, {kActive, 360}});
    } else if (In(k, {37, 49, 50, 51, 52, 53})) {
        Set(e, {{kHeight, u}});
        if (k != 53) Set(e, {{kValue, 0}, {kPivotX, 0}, {kPivotY, 0}});
    } else if (k == 46) {
        Set(e, {{kHeight, u}, {kDirection, 1}});
    }
}

}  // namespace

// Kind and definition number are saved before the fill because it wipes the whole record,
// including name, parent and links.
void ResetVisuObject(VisuRecordSpan element) {
    const std::uint8_t kind = element[0];
    const std::uint8_t def = element[1];
    std::fill(element.begin(), element.end(), std::uint8_t{0});
    element[0] = kind;
    element[1] = def;
    Set(element, {{kVisible, 1}, {kActive, 1}, {kColour, 12}});
}

// The position must precede the kind rules, because Init3D overwrites it and Init2D reads it for
// kind 24. Among the input kinds, kind 1 first gets 20 by 20 and ends as 30 by 5. A kind that fits
// no group keeps the position and the reset values.
void InitNewVisuObject(VisuRecordSpan element, Extended unit) {
    ResetVisuObject(element);
    const int k = element[0];
    Set(element, {{kX, 50}, {kY, 20}});
    if (IsVisuInputKind(k)) {
        Set(element, {{kWidth, 20}, {kHeight, 20}});
        if (k == 1) Set(element, {{kWidth, 30}, {kHeight, 5}, {kDirection, 2}});
        else if (k == 2) Set(element, {{kWidth, 20}, {kHeight, 5}});
        else if (k == 3) Set(element, {{kWidth, 10}, {kHeight, 5}, {kValue, 1}});
        else if (k == 4) Set(element, {{kWidth, 30}, {kHeight, 5}});
        else if (k == 5) Set(element, {{kWidth, 5}, {kHeight, 30}});
        else if (k == 23) Set(element, {{kWidth, 30}, {kHeight, 5}});
    } else if (IsVisu3DKind(k) || k == 40) {
        Init3D(element, k, unit);
    } else if (IsVisu2DKind(k) || k == 24) {
        Init2D(element, k);
    }
}

void ClearVisuObjectSelection(int count, VisuDatensatzSlot& set) {
    // A negative count becomes 0 and clears nothing; one above the capacity is cut so that no
    // record outside the set is written.
    count = std::clamp(count, 0, static_cast<int>(kMaxVisuElemente));
    for (int n = 1; n <= count; ++n) SetPropValue(VisuRecord(set, static_cast<std::size_t>(n)), kSelection - 1, 0);
}

// Clearing first leaves mark 0 on elements that are skipped below, such as those inside a group.
// `selected` is restarted at 0 and counts only the elements marked here.
void SelectAllVisuObjects(int count, VisuDatensatzSlot& set, int& selected) {
    ClearVisuObjectSelection(count, set);
    count = std::clamp(count, 0, static_cast<int>(kMaxVisuElemente));
    selected = 0;
    for (int n = 1; n <= count; ++n) {
        auto rec = VisuRecord(set, static_cast<std::size_t>(n));
        visibobjekt e;
        // The test needs a typed element, so the record is copied; the mark is written to the
        // record itself, not to the copy.
        std::memcpy(&e, rec.data(), sizeof e);
        if (!IsVisuTopElement(e)) continue;
        SetPropValue(rec, kSelection - 1, 2);
        ++selected;
    }
}

}  // namespace valdoran
