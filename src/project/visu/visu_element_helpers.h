#pragma once
// Helpers around the element records of visualisations and control panels:
// counts and searches in a data set, deletion marks, a new element's
// defaults, the links of its property entries, names and titles, the
// element's font and the labels the element dialog shows for the property
// entries of each element kind.
//
// Property entries are named by their index from 0 as in visu_props.h; the
// label table is indexed like the dialog's slots, slot k naming entry k - 1.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "foundation/drawing/fonts.h"
#include "project/model/model.h"
#include "project/visu/visu_record.h"

namespace valdoran {
class VisuDatasets;
}

namespace valdoran {

// The element count of data set `set` of a group from its head record, at
// most 171; 0 for a group other than 1 and 2 or a set outside the project's.
int GetVisuObjectCount(const ProjectModel& m, int group, int set);
// Elements 1..count of the set whose kind is below 255.
int CountValidObjects(const VisuDatensatzSlot& set, int count);
struct TVisuSetCounts {
    int count = 0;
    int valid = 0;
};
TVisuSetCounts GetVisuSetCounts(const ProjectModel& m, int group, int set);

// The last (FindVisu3DRefInGroup) or first (FindFirst3DRef) 3D object
// reference (kind 40) among elements 1..count whose parent is the group
// element; 0 when none.
int FindVisu3DRefInGroup(const VisuDatensatzSlot& set, int count, int group);
int FindFirst3DRef(const VisuDatensatzSlot& set, int count, int group);

// The element count into the head record of the group's current data set.
void SetVisuObjectCount(VisuDatasets& sets, int group, std::uint16_t count);
// Kind 255.
void DeleteVisuObject(VisuRecordSpan element);
// All bytes 0; visible (entry 0) 1.0, colour (entry 8) 12.0.
void InitVisuObjectRec(VisuRecordSpan element);
// All 172 records zero.
void ClearVisuDatensatz(VisuDatensatzSlot& set);
// Linked entries among 1..14 (the components) or 0..14 (all linkable).
int CountVisuComponents(ConstVisuRecordSpan element);
int CountLinkedProps(ConstVisuRecordSpan element);

// Kind name + " " + the name (translated by the project switch) in double
// quotes, at most 80 characters.
std::string GetVisuObjectName(ConstVisuRecordSpan element);
// " Element " + number + ":" + GetVisuObjectName, at most 80 characters.
std::string GetVisuElementTitle(int number, ConstVisuRecordSpan element);
// GetVisuObjectName of element `position` of a data set; empty outside it.
std::string GetVisuObjectNameAt(const ProjectModel& m, int group, int set, int position);

// Entry value := v, or old value x v with the multiply flag.
void SetPropValueScaled(bool multiply, int entry, VisuRecordSpan element, Extended v);

// The element's font (47 bytes at 235; none while its first byte is 0).
inline constexpr std::size_t kVisuFontAt = 235;
bool HasVisuObjectFont(ConstVisuRecordSpan element);
// The element's font, else the project's default font.
TFontDesc GetVisuObjectFont(const ProjectModel& m, ConstVisuRecordSpan element);
void SetVisuObjectFont(VisuRecordSpan element, const TFontDesc& font);
// The height in pixels of a font object: the element's own, else the
// project's default font object, else 0.
int GetFontHeightOf(const TFontObject& font);
// The height in pixels of the element's font: its own, else the project's
// default font (none without a project), 13 without either. The one height
// every visualisation painter and dialog uses.
inline constexpr int kVisuFallbackFontHeight = 13;
int GetVisuFontHeight(const ProjectModel* m, ConstVisuRecordSpan element);
// The element's font (or the project's default) made into a font object;
// height its height in pixels (GetVisuFontHeight), height07 0.7 of it,
// rounded.
void GetVisuFontHeight(const ProjectModel& m, ConstVisuRecordSpan element, int& height,
                       int& height07, TFontObject& font);
// GetVisuFontHeight, and the font put on the output canvas for drawing.
void SelectVisuFont(const ProjectModel& m, ConstVisuRecordSpan element, int& height,
                    int& height07, TFontObject& font);
// Name + " " + size, " kursiv" when italic, then " fett" or " normal" by
// the weight; at most 80 characters.
std::string MakeFontDescription(const TFontDesc& font);
// Frees the font object when there is one and makes it anew from the
// description (none for a description without a name).
void ReplaceFontObject(const TFontDesc& font, TFontObject& object);
// The project's default font object made from its stored description (the
// 47 bytes the settings keep); height its height in pixels (0 without a
// font).
void LoadDefaultFont(const std::uint8_t* storedDesc, int& height);
// The description, checked, stored as the project's default font, and the
// font object made from it again.
void SaveDefaultFont(ProjectModel& m, const TFontDesc& font);
// The last position 1..count of a list of 47-byte descriptions matching
// the font; 0 when none.
int FindFontDesc(const TFontDesc& font, const TFontDesc* list, int count);

// The element dialog's labels of the property entries of a kind: slots
// 0..30, an empty one keeping the dialog's default label.
using TVisuParamLabels = std::array<std::string, 31>;
TVisuParamLabels MakeVisuParamLabels(int kind);

// The visualisation's walk descends into an element when its visibility
// (entry 0) is above 0 or follows a variable, or when it is an object
// definition.
bool IsVisuObjectShownOrDef(ConstVisuRecordSpan element);
// Not deleted (kind 255) and displayed: its visibility (entry 0) above 0 or
// following a variable.
bool IsVisuObjectVisible(ConstVisuRecordSpan element);
// The input kinds and the output-field kinds (IsVisuInputOrOutputKind).
inline bool IsVisuInOutKind(std::uint8_t kind) { return IsVisuInputOrOutputKind(kind); }
// The element's own name (40 characters at 32), untranslated.
std::string GetVisuObjectOwnName(ConstVisuRecordSpan element);

}  // namespace valdoran
