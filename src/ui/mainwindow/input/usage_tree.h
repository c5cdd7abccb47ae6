#pragma once
// The where-used displays: the usage tree (each user searched again for its
// own users) or the flat list of final places, in the window's tree panel or
// in the floating usage window; the read-only usage texts of statements and
// conditions; the tree of the variables the processes use; and what a click
// on a tree entry opens.

#include <cstdint>

#include "lists/usage/where_used.h"

namespace valdoran {

class TACW;
class ValdoranProgram;
class tvxtreeview;

// Set by a caller around one where-used call: the final places instead of
// the tree.
bool& UsageFlatListMode();

// The tree view filled from the last search (SearchElementUsers).
void FillUsageTree(ProjectModel& m, tvxtreeview* tree);
void FillUsageFlatList(ProjectModel& m, tvxtreeview* tree);

// The where-used command: the element's users in the window's tree panel;
// without one in the floating usage window ("Benutzung " + element), or the
// message element + " wird nicht benutzt" when nothing uses it.
void ShowElementUsage(ValdoranProgram& program, TACW& window, int cls, int number);
// The floating usage window's tree, nullptr before its first use.
tvxtreeview* UsageFormTree();
void FreeUsageForm();

// The where-used display of element number of a list's view type; false
// for a view type without one.
bool ShowUsageForView(ValdoranProgram& program, TACW& window, int view, int number);

// "Benutzungsinfo ..." in a read-only text window; nothing for an element
// that is not used.
void ShowStatementUsage(ProjectModel& m, int n);
void ShowConditionUsage(ProjectModel& m, int n);

enum class TUsageOpen { Click, DoubleClick, RightClick };
// A tree entry (data word of class and number) opened: the click shows the
// definition of the element, the double click its change dialog, the right
// click the definition or "Keine Information vorhanden".
void OpenUsageEntry(ValdoranProgram& program, TACW& window, std::uint16_t cls,
                    std::uint16_t number, TUsageOpen how);

// Command 364 outside the routine lists: the variables the processes use,
// by kind, in the window's tree.
void ShowUsedVariablesTree(ValdoranProgram& program, TACW& window, bool flag);

}  // namespace valdoran
