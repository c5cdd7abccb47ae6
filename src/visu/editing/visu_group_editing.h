#pragma once
// Groups in the visualisation editor: the elements whose selection value
// (entry 12, counted from 1) is 2 or more. The editor's modes (click
// selection, the selection polygon, the group move), the group commands
// (delete, copy, change one property, take over changed properties), the
// alignments (row, column, grid) and the moves of a group.
//
// Questions and inputs come through TVisuGroupHooks; an unset hook answers
// "cancelled", so nothing changes.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/drawing/geometry.h"
#include "foundation/numbers/real6.h"
#include "project/visu/visu_datasets.h"
#include "visu/editing/visu_element_commands.h"

namespace valdoran {

inline constexpr int kVisuPolygonCorners = 100;

// The editor state shared by the mouse handling and the group commands.
struct TVisuEditorState {
    TPoint lastClick;
    Extended cursorX = 0, cursorY = 0;  // the click in percent
    int editState = 0;                  // 0 select, 1 handle mode, 2 handle drag
    int handle = 0;                     // 10: no handle
    int polygonState = 0;               // 0 off, 1 collecting, 2 closed
    std::array<TPoint, kVisuPolygonCorners + 1> corners{};  // from 1
    int cornerCount = 1;
    bool clickSelection = false;
    int groupMove = 0;  // 0 off, 1 armed, 2 moving, 4.. counting moves
    int selected = 0;
    bool dragFlag = false;
    // The group move's last position, pixels and percent.
    TPoint moveLast;
    Extended moveLastX = 0, moveLastY = 0;
    std::string status;  // the last status text (panel 3)
};
TVisuEditorState& VisuEditorState();

struct TVisuGroupHooks {
    std::function<bool(const std::string& question)> askYesNo;
    // A choice list: caption, prompt, entries; the chosen index or -1.
    std::function<int(const std::string& caption, const std::string& prompt,
                      const std::vector<std::string>& entries, int preset)> choose;
    // A real input in lo..hi, preset with value; false: cancelled.
    std::function<bool(const std::string& caption, const std::string& prompt, Extended& value,
                       Extended lo, Extended hi)> askReal;
    std::function<void(const std::string& text)> message;
    std::function<void(const std::string& text)> status;
    // The kind chooser on an element: kind and definition number.
    std::function<bool(int n, int& kind, int& definition)> chooseKind;
    // The element dialog on element n; true on OK.
    std::function<bool(int n)> editElement;
    // An input element's control freed before its element is deleted.
    std::function<void(int group, int n)> freeControl;
};

// ---- modes
// Every selection value of the group 0 and the modes ended.
void ClearVisuSelection(VisuDatasets& sets, int group);
// The modes ended and the selected count 0.
void ClearVisuGroupSelection();
void EndVisuGroupModes();
// The modes ended and every mark above 2 back to 2.
void ResetVisuLeadMark(VisuDatasets& sets, int group);
void StartClickSelection(VisuDatasets& sets, int group, const TVisuGroupHooks& hooks);
void StartPolygonSelection(VisuDatasets& sets, int group, const TVisuGroupHooks& hooks);
// A click while collecting corners; the polygon closes at its 100th corner
// or near its first one (state 2).
void AddPolygonPoint(int x, int y);
// Elements of the scope whose drawn position lies inside (or outside) the
// closed polygon get the value; by element: the element and every element
// with a corner in its box. The polygon state becomes 0; false when the
// choice was cancelled.
bool SelectByPolygon(VisuDatasets& sets, int group, int parent, bool byElement, int element,
                     const TVisuGroupHooks& hooks);
bool PointInVisuPolygon(const TVisuEditorState& s, int x, int y);
// "Alle Elemente vom Typ ..." hinzufügen (2) / deselektieren (0).
bool SelectVisuObjectsOfKind(VisuDatasets& sets, int group, int value, int element, const TVisuGroupHooks& hooks);

// ---- group commands (true when the data set changed)
bool DeleteVisuGroup(VisuDatasets& sets, int group, const TVisuGroupHooks& hooks);
bool CopyVisuGroup(VisuDatasets& sets, int group, const TVisuGroupHooks& hooks);
bool StartGroupMove(VisuDatasets& sets, int group, const TVisuGroupHooks& hooks);
bool ChangeVisuGroupProperty(VisuDatasets& sets, int group, const TVisuGroupHooks& hooks);
bool TakeOverChangedProperties(VisuDatasets& sets, int group, int current, const TVisuGroupHooks& hooks);

// ---- alignment and moves
bool IsVisuAlignableKind(int kind);
// The value is written and counted only when it differs.
void SetRealIfDifferent(VisuRecordSpan element, int entry, int& changed, Extended value);
bool AlignVisuRow(VisuDatasets& sets, int group, int leader, const TVisuGroupHooks& hooks);
bool AlignVisuColumn(VisuDatasets& sets, int group, int leader, const TVisuGroupHooks& hooks);
bool AlignVisuArray(VisuDatasets& sets, int group, const TVisuGroupHooks& hooks);
bool AlignVisuToGrid(VisuDatasets& sets, int group, const TVisuGroupHooks& hooks);
// A mouse move of the group (moving) or the button up.
void MoveVisuGroup(VisuDatasets& sets, int group, int x, int y, bool moving, const TVisuGroupHooks& hooks);
// One element by a percent delta; nothing for a jitter of 2 pixels or a
// 3D kind. With undo the change is stored under the handle's title.
bool MoveVisuObjectBy(VisuDatasets& sets, bool withUndo, int group, int n, Extended dxPercent,
                      Extended dyPercent, int dx, int dy, int lineFlag, const TVisuGroupHooks& hooks);

}  // namespace valdoran
