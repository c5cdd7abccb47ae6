#pragma once
// Many copies of one element at once: a row of copies shifted by a fixed
// step ("Neukopie mehrfach"), a two-dimensional array of rows and columns
// ("Neukopie Array"), copies turned by a growing angle, a 3D grid and 3D
// circles stacked in layers. The copies may continue the source's variable
// links linearly (a lamp linked to IO variable 5 gives copies linked to 6,
// 7, 8, ...) and its name with the numbers 2, 3, ... behind a base name.
//
// CopyVisuElements is the engine every command here runs: it checks the
// room, asks its questions, makes each copy and lets a placement routine
// move it. The parameter dialogs and questions come through TVisuCopyHooks;
// a hook that is not set answers "cancelled" (or no), so nothing is copied.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/numbers/real6.h"
#include "project/visu/visu_datasets.h"
#include "project/visu/visu_record.h"
#include "visu/editing/visu_element_commands.h"

namespace valdoran {

inline constexpr int kViewVisuDisplay2D = 32;

struct TVisuCopyParams {
    std::uint16_t count = 1;
    TReal6 dx, dy, dz;
};
struct TVisuArrayParams {
    std::uint16_t rows = 1, columns = 1;
    TReal6 dx, dy;
};
struct TVisuRotatedParams {
    std::uint16_t count = 1;
    TReal6 angle = TReal6::From(10);
};
struct TVisu3DArrayParams {
    std::uint16_t nx = 1, ny = 1, nz = 1;
    TReal6 dx, dy, dz;
};
struct TVisu3DCircleParams {
    std::uint16_t startAngle = 0, endAngle = 360, perCircle = 4, layers = 1;
    TReal6 radius = TReal6::From(100);
    TReal6 dz;
};

struct TVisuCopyHooks {
    // The parameter dialogs on element n of the group's current set; false:
    // cancelled.
    std::function<bool(int group, int n, TVisuCopyParams&)> askCopy;
    std::function<bool(TVisuArrayParams&)> askArray;
    std::function<bool(TVisuRotatedParams&)> askRotated;
    std::function<bool(TVisu3DArrayParams&)> ask3DArray;
    std::function<bool(TVisu3DCircleParams&)> askCircle;
    // A yes/no question; true = yes.
    std::function<bool(const std::string& text)> ask;
    // "Basisname wählen" preset with the source's name; false: cancelled.
    std::function<bool(std::string& name)> askBaseName;
    // The property's name (entry 1..15) and the linked variable's name for
    // the continuation question.
    std::function<std::string(int entry, int kind)> propertyName;
    std::function<std::string(int linkClass, int number)> variableName;
};

// Moves copy k (the source stands at position 1) of the run.
using TVisuPlacement = std::function<void(int k, VisuRecordSpan copy)>;

// The engine: copies k = first..last of `element` in the group's current
// set. A run whose last index exceeds the free places is refused whole
// ("Maximal # Elemente verfügbar"); a copy that finds the set full is
// skipped. With `component` the copies become components of the edited
// definition. False when refused or the base name was cancelled. The
// numbers of the copies made go to `made` when given.
bool CopyVisuElements(VisuDatasets& sets, const TVisuCopyHooks& copyHooks, const TVisuEditHooks& editHooks,
                      int viewType, bool component, const TVisuPlacement& place, int first, int last,
                      int element, int group, std::vector<int>* made = nullptr);

// "Neukopie mehrfach" (297) and "Neukopie Array" (570) on element n of
// the window's set; an undo state on success.
bool CopyVisuElementMulti(VisuDatasets& sets, TVisuEditState& w, const TVisuCopyHooks& copyHooks,
                          const TVisuEditHooks& editHooks, int element);
bool CopyVisuElementArray(VisuDatasets& sets, TVisuEditState& w, const TVisuCopyHooks& copyHooks,
                          const TVisuEditHooks& editHooks, int element);

// "2D-Element mehrfach mit Drehung" (296): copies turned by angle × i.
bool CopyVisuObjectRotatedCmd(VisuDatasets& sets, TVisuEditState& w, const TVisuCopyHooks& copyHooks,
                              const TVisuEditHooks& editHooks);
bool CopyVisuObjectRotated(VisuDatasets& sets, TVisuEditState& w, const TVisuCopyHooks& copyHooks,
                           int source, std::vector<int>& made);
// A 2D kind whose direction (entry 7) the element dialog offers.
bool IsVisuTurnableKind(int kind);

// "3D-Element als Array anordnen" (770) and "3D-Element kreisförmig
// anordnen" (771) on the window's current element.
bool CopyVisuObject3DArray(VisuDatasets& sets, TVisuEditState& w, const TVisuCopyHooks& copyHooks,
                           const TVisuEditHooks& editHooks);
bool CopyVisuObject3DCircle(VisuDatasets& sets, TVisuEditState& w, const TVisuCopyHooks& copyHooks,
                            const TVisuEditHooks& editHooks);

// The placements of copy k: on the grid (X, Y and Z, the width entry of 3D
// bodies, grow by dx·i, dy·j, dz·l), and on the circle around the source
// (X and Y by the point (r, 0) turned by the copy's angle, Z by dz per
// layer, the turn angle (entry 11) by the angle in degrees).
void PlaceArrayCopy(int k, const TVisu3DArrayParams& p, VisuRecordSpan copy);
void PlaceCircleCopy(int k, const TVisu3DCircleParams& p, VisuRecordSpan copy);

}  // namespace valdoran
