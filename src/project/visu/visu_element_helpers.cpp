/*
 * Works on raw element records: counts and finds elements in a data set, builds names and titles,
 * resolves fonts and supplies dialog labels. The lookups by group and set number go through
 * SlotOf, which yields null for anything out of range, so they answer 0 or an empty text. Record 0
 * of a set is its head with the element count; elements start at 1. Font functions share one
 * default font object, ProjektFontObject, which LoadDefaultFont rebuilds and the height and
 * drawing functions fall back to.
 */
#include <cstdlib>
#include "project/visu/visu_element_helpers.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <utility>

#include "foundation/files/records.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/short_string.h"
#include "project/names/element_kinds.h"
#include "project/names/project_translation.h"
#include "project/visu/visu_datasets.h"
#include "project/visu/visu_props.h"

namespace valdoran {

namespace {

constexpr std::size_t kTextCapacity = 80;
constexpr std::uint8_t kDeletedKind = 255;
constexpr std::uint8_t k3DObjektRef = 40;

const VisuGroup* GroupOf(const ProjectModel& m, int group) {
    if (group == 1) return &m.visu;
    if (group == 2) return &m.bedfeld;
    return nullptr;
}

// An unknown group has 0 sets, so every set number then fails the range check in SlotOf.
int SetCountOf(const ProjectModel& m, int group) {
    return group == 1 ? m.param.visuDatensaetze : group == 2 ? m.param.bedienfeldDatensaetze : 0;
}

// Set numbers count from 1, so set 1 is array index 0. The number is held against both the
// project's set count and the array's capacity, because the count is a project setting and does
// not itself bound the array.
const VisuDatensatzSlot* SlotOf(const ProjectModel& m, int group, int set) {
    const VisuGroup* g = GroupOf(m, group);
    if (g == nullptr || !g->sets || set < 1 || set > SetCountOf(m, group) ||
        set > static_cast<int>(kVisuDatensaetze))
        return nullptr;
    return &(*g->sets)[static_cast<std::size_t>(set - 1)];
}

// Both ends are inclusive. A link word of 0 or below does not count as linked.
int CountLinks(ConstVisuRecordSpan element, int first, int last) {
    int n = 0;
    for (int entry = first; entry <= last; ++entry) n += GetPropLink(element, entry) > 0 ? 1 : 0;
    return n;
}

// With `last` the scan runs on and a later match replaces an earlier one: matches at 4 and 9 give
// 9, without `last` 4. Deleted elements drop out by themselves, since their kind byte is 255 and
// no longer 40.
int Find3DRef(const VisuDatensatzSlot& set, int count, int group, bool last) {
    int found = 0;
    for (int n = 1; n <= std::min<int>(count, kMaxVisuElemente); ++n) {
        const ConstVisuRecordSpan e = VisuRecord(set, static_cast<std::size_t>(n));
        if (e[0] != k3DObjektRef || GetVisuParent(e) != group) continue;
        found = n;
        if (!last) break;
    }
    return found;
}

}  // namespace

int GetVisuObjectCount(const ProjectModel& m, int group, int set) {
    const VisuDatensatzSlot* slot = SlotOf(m, group, set);
    if (slot == nullptr) return 0;
    // The count comes from stored data, so it is capped before callers use it as a record index.
    return std::min<int>(GetVisuHeadCount(VisuRecord(*slot, 0)), kMaxVisuElemente);
}

// The head count includes deleted elements, which keep their place: a count of 5 with element 3
// deleted gives 4 here.
int CountValidObjects(const VisuDatensatzSlot& set, int count) {
    int n = 0;
    for (int k = 1; k <= std::min<int>(count, kMaxVisuElemente); ++k)
        n += VisuRecord(set, static_cast<std::size_t>(k))[0] < kDeletedKind ? 1 : 0;
    return n;
}

// For an invalid group or set both fields keep their initial 0.
TVisuSetCounts GetVisuSetCounts(const ProjectModel& m, int group, int set) {
    TVisuSetCounts c;
    c.count = GetVisuObjectCount(m, group, set);
    if (const VisuDatensatzSlot* slot = SlotOf(m, group, set))
        c.valid = CountValidObjects(*slot, c.count);
    return c;
}

int FindVisu3DRefInGroup(const VisuDatensatzSlot& set, int count, int group) {
    return Find3DRef(set, count, group, true);
}

int FindFirst3DRef(const VisuDatensatzSlot& set, int count, int group) {
    return Find3DRef(set, count, group, false);
}

// The count is stored as given; the cap is applied on reading, in GetVisuObjectCount. Without a
// current data set nothing is written.
void SetVisuObjectCount(VisuDatasets& sets, int group, std::uint16_t count) {
    if (VisuDatensatzSlot* set = sets.Current(group)) SetVisuHeadCount(VisuRecord(*set, 0), count);
}

// Only the kind byte changes. The record stays in place and the head count is untouched, so the
// numbers of later elements, and the parent numbers that refer to them, remain valid.
void DeleteVisuObject(VisuRecordSpan element) {
    element[0] = kDeletedKind;
}

// The kind byte is zeroed as well, so a caller that wants another kind must set it afterwards.
// ResetVisuObject, in contrast, keeps the kind.
void InitVisuObjectRec(VisuRecordSpan element) {
    std::fill(element.begin(), element.end(), std::uint8_t{0});
    SetPropValue(element, kPropVisible, 1.0L);
    SetPropValue(element, kPropColour, 12.0L);
}

void ClearVisuDatensatz(VisuDatensatzSlot& set) {
    set.fill(0);
}

// Entry 0, the visibility, is left out here: an element with only its visibility linked gives 0,
// but 1 in CountLinkedProps.
int CountVisuComponents(ConstVisuRecordSpan element) {
    return CountLinks(element, 1, 14);
}

int CountLinkedProps(ConstVisuRecordSpan element) {
    return CountLinks(element, 0, 14);
}

std::string GetVisuObjectName(ConstVisuRecordSpan element) {
    return ClipText(GetVisuKindName(element[0]) + " \"" +
                        TranslateProjektText(GetVisuObjectOwnName(element)) + "\"",
                    kTextCapacity);
}

// The name arrives already clipped and is clipped again with the prefix. " Element 12:" takes 12
// characters, which leaves 68 for the name.
std::string GetVisuElementTitle(int number, ConstVisuRecordSpan element) {
    return ClipText(" Element " + std::to_string(number) + ":" + GetVisuObjectName(element),
                    kTextCapacity);
}

std::string GetVisuObjectNameAt(const ProjectModel& m, int group, int set, int position) {
    const VisuDatensatzSlot* slot = SlotOf(m, group, set);
    // Position 0, the head record, is accepted, and the upper limit is the set's capacity, not its
    // current element count.
    if (slot == nullptr || position < 0 || position > static_cast<int>(kMaxVisuElemente)) return {};
    return GetVisuObjectName(VisuRecord(*slot, static_cast<std::size_t>(position)));
}

// With an old value of 20 and v = 1.5, multiplying stores 30; otherwise 1.5 itself is stored.
void SetPropValueScaled(bool multiply, int entry, VisuRecordSpan element, Extended v) {
    SetPropValue(element, entry, multiply ? GetPropValue(element, entry) * v : v);
}

bool HasVisuObjectFont(ConstVisuRecordSpan element) {
    return element[kVisuFontAt] != 0;
}

TFontDesc GetVisuObjectFont(const ProjectModel& m, ConstVisuRecordSpan element) {
    return HasVisuObjectFont(element) ? LoadAt<TFontDesc>(element.data(), kVisuFontAt)
                                      : LoadAt<TFontDesc>(m.param.standardFont, 0);
}

void SetVisuObjectFont(VisuRecordSpan element, const TFontDesc& font) {
    StoreAt(element.data(), kVisuFontAt, font);
}

// A negative height is a pixel height with its sign reversed, so -16 gives 16; other fonts are
// converted from their point size.
int GetFontHeightOf(const TFontObject& font) {
    const TFontObject& used = FontAssigned(font) ? font : ProjektFontObject();
    if (!FontAssigned(used)) return 0;
    return used->height < 0 ? -used->height : PointsToPixels(*used);
}

// A null project is allowed; the element's own font then still counts. A description with size 0
// or no name gives the fallback too, so the result is above 0 in every case.
int GetVisuFontHeight(const ProjectModel* m, ConstVisuRecordSpan element) {
    TFontDesc desc;
    if (m) {
        desc = GetVisuObjectFont(*m, element);
    } else if (HasVisuObjectFont(element)) {
        std::memcpy(&desc, element.data() + kVisuFontAt, sizeof desc);
    } else {
        return kVisuFallbackFontHeight;
    }
    if (desc.size == 0 || desc.name.size() == 0) return kVisuFallbackFontHeight;
    const int h = std::abs(FontHeightForSize(desc.size));
    return h > 0 ? h : kVisuFallbackFontHeight;
}

// The old object in `font` is freed first, so it must come in either empty or holding a font the
// caller owns. The height is taken from the description, not from the new object; 13 pixels give
// 0.7 x 13 = 9.1, thus 9.
void GetVisuFontHeight(const ProjectModel& m, ConstVisuRecordSpan element, int& height,
                       int& height07, TFontObject& font) {
    TFontDesc desc = GetVisuObjectFont(m, element);
    ReplaceFontObject(desc, font);
    height = GetVisuFontHeight(&m, element);
    height07 = int(std::lround(0.7 * height));
}

void SelectVisuFont(const ProjectModel& m, ConstVisuRecordSpan element, int& height,
                    int& height07, TFontObject& font) {
    GetVisuFontHeight(m, element, height, height07, font);
    // If no object could be made for the element, the project's default is drawn with; if that is
    // missing too, the canvas is left as it was.
    if (FontAssigned(font))
        CopyFontToCanvas(font);
    else if (FontAssigned(ProjektFontObject()))
        CopyFontToCanvas(ProjektFontObject());
}

// A weight of 4 or more reads as bold: size 10, italic, weight 4 gives the name followed by " 10
// kursiv fett".
std::string MakeFontDescription(const TFontDesc& font) {
    std::string text = font.name.str() + " " + std::to_string(font.size);
    if (font.italic != 0) text += " kursiv";
    text += font.weight > 3 ? " fett" : " normal";
    return ClipText(text, 80);
}

// The old object must go before the new one takes its place in the same variable, or it would
// leak. The check works on a copy, so the caller's description stays unchanged.
void ReplaceFontObject(const TFontDesc& font, TFontObject& object) {
    FreeFont(object);
    TFontDesc checked = font;
    MakeFontFromDescChecked(checked, object);
}

// The stored bytes are copied into a description first, as they are a plain byte array; it must
// hold a full TFontDesc.
void LoadDefaultFont(const std::uint8_t* storedDesc, int& height) {
    TFontDesc desc;
    std::memcpy(&desc, storedDesc, sizeof desc);
    ReplaceFontObject(desc, ProjektFontObject());
    height = GetFontHeightOf(ProjektFontObject());
}

// The object is rebuilt from the bytes just stored, so settings and font object agree. The height
// is not needed here.
void SaveDefaultFont(ProjectModel& m, const TFontDesc& font) {
    TFontDesc checked = font;
    CheckFontDesc(checked);
    StoreFontDesc(checked, m.param.standardFont);
    int height = 0;
    LoadDefaultFont(m.param.standardFont, height);
}

// The list is read from index 0 but positions count from 1. The loop does not stop at a match, so
// matches at 2 and 5 give 5; a count of 0 never touches the list.
int FindFontDesc(const TFontDesc& font, const TFontDesc* list, int count) {
    TFontDesc wanted = font;
    int found = 0;
    for (int k = 1; k <= count; ++k) {
        TFontDesc other = list[k - 1];
        if (SameFontDesc(wanted, other)) found = k;
    }
    return found;
}

namespace {

using Labels = std::initializer_list<std::pair<int, const char*>>;

// Writing a slot replaces its earlier text, and slots not listed keep theirs. The slot is not
// checked and must lie in 0..30.
void Put(TVisuParamLabels& t, Labels labels) {
    for (const auto& [slot, text] : labels) t[static_cast<std::size_t>(slot)] = Cp1252(text);
}

// Returns false for a kind without labels here, which tells MakeVisuParamLabels to try the 3D
// labels.
bool Put2D(TVisuParamLabels& t, int kind) {
    switch (kind) {
        case 7: Put(t, {{8, "TextvarNr"}}); return true;
        case 8: Put(t, {{2, "Gleitkomma"}, {7, "Stellenzahl"}, {8, "Wert"}}); return true;
        case 9:
        case 10: Put(t, {{5, "Durchmesser"}}); return true;
        case 12: Put(t, {{5, "InnenDurchm.(%)"}, {6, "AußenDurchm.(%)"}}); return true;
        case 13:
            Put(t, {{2, "Breite"}, {3, "X1(%)"}, {4, "Y1(%)"}, {5, "X2(%)"}, {6, "Y2(%)"}});
            return true;
        case 14:
            Put(t, {{2, "Breite(%)"}, {3, "X1(%)"}, {4, "Y1(%)"}, {5, "X2(%)"}, {6, "Y2(%)"},
                    {8, "Fließgeschw."}});
            return true;
        case 15:
        case 29: Put(t, {{8, "Füllung(%)"}}); return true;
        case 16: Put(t, {{8, "Schaltzustand"}}); return true;
        case 17:
        case 18: Put(t, {{8, "Wert(%)"}}); return true;
        case 19: Put(t, {{5, "X-Achslänge"}, {6, "Y-Achslänge"}}); return true;
        case 21: Put(t, {{2, "Autorange"}, {6, "Minimum"}, {7, "Maximum"}}); return true;
        case 22: Put(t, {{2, "Skalieren"}}); return true;
        case 25: Put(t, {{5, "Durchmesser"}, {8, "Geöffnet"}}); return true;
        case 26: Put(t, {{5, "Durchmesser"}, {8, "Pumpgeschwindigkeit"}}); return true;
        case 27:
            Put(t, {{2, "Breite"}, {3, "X1(%)"}, {4, "Y1(%)"}, {5, "X2(%)"}, {6, "Y2(%)"},
                    {8, "Höhe"}, {10, "Z1(%)"}, {11, "Z2(%)"}});
            return true;
        case 28: Put(t, {{5, "Durchmesser"}, {7, "Drehung"}, {8, "Geöffnet"}}); return true;
        case 30:
            Put(t, {{5, "InnenDurchm.(%)"}, {6, "AußenDurchm.(%)"}, {7, "Startwinkel(°)"},
                    {8, "Endwinkel(°)"}});
            return true;
        case 42: Put(t, {{8, "Variable"}}); return true;
        default: return false;
    }
}

// The common labels go in first and the kind then overrides some. Kind 37 replaces slot 8 with
// "Rad." but keeps the common slot 11; kind 31 replaces both. Reversing the order would lose the
// special labels.
void Put3D(TVisuParamLabels& t, int kind) {
    Put(t, {{3, "X"}, {4, "Y"}, {5, "Z"}, {8, "Senk. Drehung (°)"}, {11, "hor. Drehung (°)"}});
    switch (kind) {
        case 31:
            Put(t, {{3, "X1"}, {4, "Y1"}, {5, "Z1"}, {6, "X2"}, {7, "Y2"}, {8, "Br2"}, {10, "Z2"},
                    {11, "Br1"}});
            break;
        case 32: Put(t, {{2, "Z-Drehpunkt"}, {6, "XL"}, {7, "YL"}, {10, "ZL"}}); break;
        case 33: Put(t, {{2, "L2"}, {6, "L1"}, {7, "B"}, {10, "H"}}); break;
        case 35: Put(t, {{6, "Länge"}, {7, "R1"}, {10, "R2"}}); break;
        case 36:
        case 38:
        case 45:
        case 46: Put(t, {{6, "L"}, {7, "R"}}); break;
        case 37:
            Put(t, {{3, "X1"}, {4, "Y1"}, {5, "Z1"}, {6, "X2"}, {7, "Y2"}, {8, "Rad."},
                    {10, "Z2"}});
            break;
        default: break;
    }
}

}  // namespace

// The first matching branch decides, and slots it does not fill stay empty. Input kinds other than
// 3, 4 and 5 therefore return an entirely empty table.
TVisuParamLabels MakeVisuParamLabels(int kind) {
    TVisuParamLabels t;
    if (IsVisuInputKind(kind)) {
        if (kind == 3) Put(t, {{7, "Zu setzender Wert"}});
        if (kind == 4 || kind == 5) Put(t, {{8, "Position"}});
    } else if (kind == 60) {
        Put(t, {{2, "Y- Projektionszentrum (%)"}, {3, "X-Pos"}, {4, "Y-Pos"},
                {5, "Kippwinkel (°)"}, {6, "Hubwinkel (°)"}, {7, "Drehwinkel (°)"}, {8, "Z-Pos"},
                {10, "Zoom"}, {11, "X- Projektionszentrum (%)"}});
    } else if (kind == 6) {
        Put(t, {{3, "X-Pos"}, {4, "Y-Pos"}, {7, "Maus-X-Position"}, {8, "Maus-Y-Position"}});
    } else if (kind == 0 || kind == 24 || kind == 39 || kind == 40) {
        Put(t, {{3, "X-Position"}, {4, "Y-Position"}});
        if (kind == 0 || kind == 24) Put(t, {{10, "X-Drehpunkt"}, {11, "Y-Drehpunkt"}});
        if (kind == 39 || kind == 40) Put(t, {{8, "Z-Position"}});
        if (kind == 40) Put(t, {{5, "Kolli-Überwachung Intern"}, {6, "Kolli-Überwachung Extern"}});
    } else if (!Put2D(t, kind) && IsVisu3DKind(kind)) {
        Put3D(t, kind);
    }
    return t;
}

// The deletion test is needed because DeleteVisuObject leaves the visibility entry as it was. A
// value of 0 with a link still counts as visible, since the variable may switch it on.
bool IsVisuObjectVisible(ConstVisuRecordSpan element) {
    return element[kVisuKindAt] != 255 &&
           (GetPropValue(element, kPropVisible) > 0 || GetPropLink(element, kPropVisible) != 0);
}

// Copies 41 bytes, the length byte and 40 characters, out of the unaligned record.
std::string GetVisuObjectOwnName(ConstVisuRecordSpan element) {
    TShortStr<40> name;
    std::memcpy(&name, element.data() + 32, sizeof name);
    return name.str();
}

// Kind 255 is not tested here, unlike in IsVisuObjectVisible.
bool IsVisuObjectShownOrDef(ConstVisuRecordSpan element) {
    return GetPropValue(element, kPropVisible) > 0 || GetPropLink(element, kPropVisible) != 0 ||
           IsVisuObjektDef(element[0]);
}

}  // namespace valdoran
