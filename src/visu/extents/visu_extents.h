#pragma once
// How far the 3D elements of a data set extend: one box per element slot
// (slot 0 the whole scene), built from the bodies' vertices and, through
// object references, from the components of their definitions; the six
// standard views that point the camera at an element; the info lines and
// dialog titles of an element's extent, picture rectangle, position and
// camera.

#include <array>
#include <span>
#include <string>

#include "foundation/numbers/real6.h"
#include "project/visu/kamera_param.h"
#include "project/visu/visu_record.h"
#include "visu/camera/kamera_access.h"

namespace valdoran {

// Minimum x, y, z and maximum x, y, z in 3D units.
struct TVisuBox {
    std::array<Extended, 3> min{};
    std::array<Extended, 3> max{};
};
// Minimum 1000000 and maximum -1000000 on every axis.
void InitVisuBox(TVisuBox& box);

inline constexpr int kVisuBoxSlots = 172;
extern std::array<TVisuBox, kVisuBoxSlots> VisuBoxTable;
void ClearVisuBoxTable();

// 1 "vorn", 2 "hinten", 3 "links", 4 "rechts", 5 "oben", 6 "unten".
enum VisuViewDirection : int {
    kViewVorn = 1,
    kViewHinten = 2,
    kViewLinks = 3,
    kViewRechts = 4,
    kViewOben = 5,
    kViewUnten = 6,
};

// Set by SetVisuStandardView; the main window reads and clears it.
extern bool VisuStandardViewSet;

// The box of the vertices of a body.
void GetVisuBodyBox(std::span<const TRaumPunktRec> vertices, TVisuBox& box);
void ExtendVisuBox(const std::array<Extended, 3>& corner1, const std::array<Extended, 3>& corner2,
                   TVisuBox& box);
void GetVisuObjectBox(int number, TVisuBox& box);
// The box of the components of the parent (3D bodies from their slots, 3D
// references through their definitions, whose boxes are stored in both
// slots). A definition that contains itself, directly or through others,
// is entered once and at most kVisuBoxDepth deep.
inline constexpr int kVisuBoxDepth = 10;
void ComputeVisuComponentBox(int parent, int count, VisuDatensatzSlot& set, TVisuBox& box);
// Into slot 0.
void ComputeVisuSceneBox(int count, VisuDatensatzSlot& set);
// Centre per axis; size twice the largest extent.
void GetVisuBoxCentreSize(int number, std::array<Extended, 3>& centre, Extended& size);
void SetVisuStandardView(int number, int direction, TKameraParamRec& camera);

void WriteVisuBoxRanges(int col, int row, const TVisuBox& box);
void WriteVisuBoxInfo(int col, int& row, ConstVisuRecordSpan element, int number);
void WriteVisuPictureRectInfo(int col, int& row, ConstVisuRecordSpan element);

std::string GetVisuViewName(int direction);
std::string GetVisuPositionTitle(ConstVisuRecordSpan element);
std::string GetVisuCameraTitle(int direction, ConstVisuRecordSpan element);

// Whether the element lies in an object definition, following at most 10
// parents.
bool IsVisuInsideDefinition(int count, int number, const VisuDatensatzSlot& set);
// Parent 0; entries 6, 9 and 10 cleared.
void DetachVisuObject(VisuRecordSpan element);

}  // namespace valdoran
