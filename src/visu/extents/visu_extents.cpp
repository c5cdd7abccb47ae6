/*
 * Keeps one axis-parallel 3D box per element number in a shared table and derives camera views and
 * German info texts from it. The boxes of 3D elements must already be in the table when a
 * component or scene box is computed, because the recursion reads them there and merges them
 * upwards. Slot 0 takes the whole scene. The standard views, centre, size and box texts then read
 * the table, so they show the state of the last computation. The remaining functions build titles
 * and work on an element's parent link.
 */
#include "visu/extents/visu_extents.h"

#include <algorithm>
#include <bitset>

#include "foundation/drawing/text_screen.h"
#include "foundation/files/records.h"
#include "foundation/messages/messages.h"
#include "foundation/numbers/real_text.h"
#include "foundation/text/short_string.h"
#include "project/names/element_kinds.h"
#include "project/names/project_translation.h"
#include "project/visu/visu_element_helpers.h"
#include "visu/geometry/visu_geometry.h"

namespace valdoran {

std::array<TVisuBox, kVisuBoxSlots> VisuBoxTable{};
// Becomes true with every SetVisuStandardView call, even for an unknown direction.
bool VisuStandardViewSet = false;

namespace {

constexpr std::size_t kTitleCap = 80;
constexpr std::size_t kViewNameCap = 20;

// Keeps a loop over element numbers within the records, whatever count the caller passes.
int Last(int count) {
    return std::clamp(count, 0, int(kMaxVisuElemente));
}

bool ValidSlot(int n) {
    return n >= 0 && n < kVisuBoxSlots;
}

// An empty box (nothing inside it) extends nothing.
void ExtendBy(TVisuBox& box, const TVisuBox& other) {
    // One inverted axis is enough to skip the box. Without this test ExtendVisuBox would take
    // 1000000 and -1000000 as real corners and blow the result up to the full range.
    for (std::size_t a = 0; a < 3; ++a)
        if (other.min[a] > other.max[a]) return;
    ExtendVisuBox(other.min, other.max, box);
}

// Merges the boxes of all elements whose parent is the given number; kind 40 is resolved by
// descending into the definition it refers to.
void ComponentBox(int parent, int count, VisuDatensatzSlot& set, TVisuBox& box, int depth,
                  std::bitset<kVisuBoxSlots>& entered) {
    // Initialised before the checks, so a refused call (too deep, bad number, cycle) hands back an
    // empty box that ExtendBy ignores.
    InitVisuBox(box);
    if (depth > kVisuBoxDepth || !ValidSlot(parent) || entered[std::size_t(parent)]) return;
    // Marks only the definitions on the current path. If 5 contains a use of 7 and 7 one of 5, the
    // second entry into 5 stops at once.
    entered.set(std::size_t(parent));
    for (int i = 1; i <= Last(count); ++i) {
        ConstVisuRecordSpan e = VisuRecord(set, std::size_t(i));
        if (GetVisuParent(e) != parent) continue;
        const int kind = e[kVisuKindAt];
        if (IsVisu3DKind(kind)) {
            ExtendBy(box, VisuBoxTable[std::size_t(i)]);
        } else if (kind == 40) {
            const int def = e[1];
            TVisuBox inner;
            ComponentBox(def, count, set, inner, depth + 1, entered);
            VisuBoxTable[std::size_t(i)] = inner;
            // Stored under the definition's number too, so the box can be looked up by either the
            // use or the definition.
            if (ValidSlot(def)) VisuBoxTable[std::size_t(def)] = inner;
            ExtendBy(box, inner);
        }
    }
    // Released on the way out, so two sibling elements can use the same definition and both get
    // its full box.
    entered.reset(std::size_t(parent));
}

std::string Num(Extended v) {
    return RealToStrDefault(v);
}

std::string ElementName(ConstVisuRecordSpan e) {
    return ClipText(TranslateProjektText(GetVisuObjectOwnName(e)), kTitleCap);
}

}  // namespace

// An empty box has min above max, so the first point added replaces both limits. This holds for
// coordinates within -1000000 to 1000000.
void InitVisuBox(TVisuBox& box) {
    box.min.fill(1000000);
    box.max.fill(-1000000);
}

void ClearVisuBoxTable() {
    for (TVisuBox& b : VisuBoxTable) InitVisuBox(b);
}

// The corners may come in any order, since each one is tested against both limits.
void ExtendVisuBox(const std::array<Extended, 3>& c1, const std::array<Extended, 3>& c2,
                   TVisuBox& box) {
    for (std::size_t a = 0; a < 3; ++a) {
        box.min[a] = std::min({box.min[a], c1[a], c2[a]});
        box.max[a] = std::max({box.max[a], c1[a], c2[a]});
    }
}

void GetVisuBodyBox(std::span<const TRaumPunktRec> vertices, TVisuBox& box) {
    InitVisuBox(box);
    for (const TRaumPunktRec& v : vertices) {
        const std::array<Extended, 3> p{v.x.ToExtended(), v.y.ToExtended(), v.z.ToExtended()};
        // A vertex serves as both corners: a single vertex (1, 2, 3) gives min = max = (1, 2, 3),
        // and no vertices leave the box empty.
        ExtendVisuBox(p, p, box);
    }
}

void GetVisuObjectBox(int number, TVisuBox& box) {
    if (ValidSlot(number))
        box = VisuBoxTable[std::size_t(number)];
    else
        InitVisuBox(box);
}

void ComputeVisuComponentBox(int parent, int count, VisuDatensatzSlot& set, TVisuBox& box) {
    std::bitset<kVisuBoxSlots> entered;
    ComponentBox(parent, count, set, box, 0, entered);
}

// Elements with parent 0 form the top level; what lies inside definitions counts only through the
// kind 40 elements that use them.
void ComputeVisuSceneBox(int count, VisuDatensatzSlot& set) {
    ComputeVisuComponentBox(0, count, set, VisuBoxTable[0]);
}

void GetVisuBoxCentreSize(int number, std::array<Extended, 3>& centre, Extended& size) {
    TVisuBox b;
    GetVisuObjectBox(number, b);
    // Starting at 0 keeps an empty box from giving a negative size; its centre and size both
    // become 0.
    Extended extent = 0;
    for (std::size_t a = 0; a < 3; ++a) {
        centre[a] = (b.min[a] + b.max[a]) / 2;
        extent = std::max(extent, b.max[a] - b.min[a]);
    }
    // Twice the longest edge: a box of 2 x 3 x 5 gives 10.
    size = 2 * extent;
}

void SetVisuStandardView(int number, int direction, TKameraParamRec& camera) {
    VisuStandardViewSet = true;
    std::array<Extended, 3> c{};
    Extended s = 0;
    GetVisuBoxCentreSize(number, c, s);
    SetKameraZoom(camera, 300);
    struct TView {
        Extended x, y, z, hub, dreh, kipp;
    };
    TView v{};
    // The size s is the distance on the viewing axis. With s = 10 the front view sits at (0, -10,
    // 0) and the top view at (0, 0, 10).
    switch (direction) {
        case kViewVorn: v = {0, -s, 0, 90, 0, 0}; break;
        case kViewHinten: v = {0, s, 0, 90, 180, 0}; break;
        case kViewLinks: v = {-s, 0, 0, 90, 90, 0}; break;
        case kViewRechts: v = {s, 0, 0, 90, -90, 0}; break;
        case kViewOben: v = {0, 0, s, 0, 0, 0}; break;
        case kViewUnten: v = {0, 0, -s, 180, 0, 0}; break;
        // An unknown direction leaves position and angles as they were; the zoom has already been
        // set and the status texts still follow.
        default: direction = 0; break;
    }
    if (direction != 0) {
        SetKameraPos(camera, v.x, v.y, v.z);
        SetKameraWinkel(camera, v.hub, v.dreh, v.kipp);
    }
    SetStatusPanelText(CurrentStatusBar, 0, 0, "DM=" + Num(s));
    SetStatusPanelText(CurrentStatusBar, 0, 2, Num(c[0]) + " " + Num(c[1]) + " " + Num(c[2]));
}

void WriteVisuBoxRanges(int col, int row, const TVisuBox& b) {
    static constexpr const char* kAxes[] = {"x: von ", "y: von ", "z: von "};
    for (std::size_t a = 0; a < 3; ++a)
        WriteTextAt(col, row + int(a), kAxes[a] + Num(b.min[a]) + " bis " + Num(b.max[a]));
}

// Advances row by the title and three axis lines, to the first free line. For number 0 nothing is
// written and row stays.
void WriteVisuBoxInfo(int col, int& row, ConstVisuRecordSpan e, int number) {
    if (number == 0) return;
    WriteTextAt(col, row, "Umschreibender Quader von " + ElementName(e) + ":");
    TVisuBox b;
    const int kind = e[kVisuKindAt];
    // Other kinds have no 3D extent and show the inverted limits of an empty box.
    if (IsVisu3DKind(kind) || kind == 39 || kind == 40)
        GetVisuObjectBox(number, b);
    else
        InitVisuBox(b);
    WriteVisuBoxRanges(col, row + 1, b);
    row += 4;
}

void WriteVisuPictureRectInfo(int col, int& row, ConstVisuRecordSpan e) {
    const TVisuDrawnBox b = GetVisuDrawnBox(e);
    WriteTextAt(col, row, "Bildrechteck von " + ElementName(e));
    WriteTextAt(col, row + 1, "X: " + std::to_string(b.x1) + " - " + std::to_string(b.x2));
    WriteTextAt(col, row + 2, "Y: " + std::to_string(b.y1) + " - " + std::to_string(b.y2));
    row += 2;
}

std::string GetVisuViewName(int direction) {
    static constexpr const char* kNames[] = {"vorn", "hinten", "links", "rechts", "oben", "unten"};
    // The range is checked before indexing, as the names count from 1; other values give "Ansicht
    // von ?".
    const std::string name = direction >= 1 && direction <= 6 ? kNames[direction - 1] : "?";
    return ClipText("Ansicht von " + name, kViewNameCap);
}

std::string GetVisuPositionTitle(ConstVisuRecordSpan e) {
    const std::string name = GetVisuObjectOwnName(e);
    if (e[kVisuKindAt] == 39) return ClipText("Position des 3D-Objekts " + name + " :", kTitleCap);
    // Clipping comes last, so an overlong name costs the end of the title, not its start.
    return ClipText("Position von " + name + " (" + GetVisuKindName(e[kVisuKindAt]) + ") :",
                    kTitleCap);
}

std::string GetVisuCameraTitle(int direction, ConstVisuRecordSpan e) {
    // A standard view takes precedence; the element matters only for direction 0.
    if (direction != 0) return GetVisuViewName(direction);
    const std::string name = GetVisuObjectOwnName(e);
    if (e[kVisuKindAt] == 39)
        return ClipText("Editierkameraeinstellung des 3D-Objekts " + name + " :", kTitleCap);
    return ClipText("Kameraeinstellung von " + name + " (" + GetVisuKindName(e[kVisuKindAt]) + ") :",
                    kTitleCap);
}

// Climbs the parent links until a definition or the top level is reached. An element that is
// itself a definition counts as inside.
bool IsVisuInsideDefinition(int count, int number, const VisuDatensatzSlot& set) {
    if (number < 0 || number > int(kMaxVisuElemente)) return false;
    int n = number;
    // The step limit ends the climb even if parent links form a loop.
    for (int step = 0; step < 10; ++step) {
        ConstVisuRecordSpan e = VisuRecord(set, std::size_t(n));
        if (IsVisuObjektDef(e[kVisuKindAt])) break;
        const int parent = GetVisuParent(e);
        if (parent <= 0 || parent > count || parent > int(kMaxVisuElemente)) break;
        n = parent;
    }
    // Tested again because the loop may end right after a move, with the new record not yet
    // examined.
    return IsVisuObjektDef(VisuRecord(set, std::size_t(n))[kVisuKindAt]);
}

// Makes the element top-level (parent 0) and zeroes property entries 6, 9 and 10 over their full
// size; the rest of the record is kept.
void DetachVisuObject(VisuRecordSpan e) {
    StoreAt<std::int16_t>(e.data(), kVisuParentAt, 0);
    for (int entry : {6, 9, 10})
        std::fill_n(e.begin() + PropEntryAt(entry), kVisuPropSize, std::uint8_t(0));
}

}  // namespace valdoran
