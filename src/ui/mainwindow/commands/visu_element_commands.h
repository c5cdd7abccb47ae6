#pragma once
// The element list of a visualisation (217) or control panel (290) in a
// window (view 31, menu 125), its element commands (new 219, change 218,
// copy 222, delete 298, to the front 151, to the back 152, position 369,
// properties 236, copy into the buffer 534, remember 320) and the
// floating "Elementbaum" (523) that shows the current data set as a tree.

#include <string>
#include <vector>

#include "project/visu/visu_record.h"

namespace valdoran {

struct TVisuEditState;

class TACW;
class TCommandRegistry;
class ValdoranProgram;
class tvxlistview;
class tvxtreeview;

inline constexpr int kViewVisuElementList = 31;
inline constexpr int kMenuVisuElementList = 125;

// Shows the elements of the group's current data set (the first set is
// made current when none is) in list mode 0.
void ShowVisuObjectList(ValdoranProgram& program, TACW& window, int group);
// The list of mode 0 (top-level elements), 1 (the components of the
// definition `parent`) or 2 (the object definitions), entered as `view`
// (31, 48 definitions, 49 components) with its menu; an empty caption is
// the list's own.
void ShowVisuElementList(ValdoranProgram& program, TACW& window, int group, int mode, int parent,
                         int view = kViewVisuElementList, int menu = kMenuVisuElementList,
                         const std::string& caption = {});
// The components of the chosen definition or of the chosen reference's
// definition; the object definitions.
void ShowVisuComponentList(ValdoranProgram& program, TACW& window);
void ShowObjektdefinitionList(ValdoranProgram& program, TACW& window);
// Rebuilds the window's object list and refills its list view.
void FillVisuElementList(ValdoranProgram& program, TACW& window);
// The window's list and the element numbers it shows; nullptr without one.
tvxlistview* VisuElementListOf(const TACW& window);
const std::vector<int>* VisuObjectListOf(const TACW& window);
int& VisuCurrentElement(const TACW& window);
// The editor state of the window (its group, list mode, shown elements and
// current element), the list's chosen row taken over; made for a window
// that shows the drawn visualisation.
TVisuEditState& VisuEditStateOf(ValdoranProgram& program, TACW& window);
// After a change of the set: the list, the open trees and the window anew.
void RefreshVisuElementWindow(ValdoranProgram& program, TACW& window);

// The floating element tree of the current data set of the window's group.
void ShowElementbaum(ValdoranProgram& program, TACW& window);
void HideElementbaum();
tvxtreeview* ElementbaumTree();
void SelectVisuTreeElement(int n);

// "Objektbaum": the object definitions with their components.
void ShowObjektbaum(ValdoranProgram& program, TACW& window);
void ShowObjektdefinitionTree(ValdoranProgram& program, TACW& window);
void HideObjektbaum();
tvxtreeview* ObjektbaumTree();
// The description of element n in a text window ("Eigenschaften von ...").
void ShowVisuObjectDescription(ValdoranProgram& program, TACW& window, int n);
// The same for element n of data set `set` of a group (1 visualisations,
// 2 control panels, 0 the system objects); set 0 is the group's current set. Nothing for a set
// or element that does not exist.
void ShowVisuObjectDescription(ValdoranProgram& program, int group, int set, int n);
// Only for an element the window lists: its description; the where-used of
// its first linked variable.
void ShowVisuListElement(ValdoranProgram& program, TACW& window, int n);
void ShowVisuElementVariableUsage(ValdoranProgram& program, TACW& window, int n);
// The element dialog on element n; an accepted change stores "Ändern".
void ShowVisuElementProperties(ValdoranProgram& program, TACW& window, int x, int y, int n);

// The element dialog on element `index` with undo, the display brought up
// to date; "Ändern" (218) and "Mehrere Ändern.." (915), which offers the
// changed entries to every element of the same kind.
void EditVisuObject(ValdoranProgram& program, TACW& window, int index, bool& ok);
void ChangeVisuObjectCmd(ValdoranProgram& program, TACW& window, bool keepCopy);
// "Jetzt Testen" of a video clip element (kind 44): the window's list is
// hidden and the clip plays through the media service; without the
// service, or without a file, it says so and changes nothing.
bool TestVisuClip(ValdoranProgram& program, TACW& window, ConstVisuRecordSpan element);

void RegisterVisuElementCommands(TCommandRegistry& registry, ValdoranProgram& program);

}  // namespace valdoran
