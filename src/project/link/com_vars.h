#pragma once
// Building the com-variable list of a project, finding entries in it and
// assigning values received for it.

#include <cstddef>
#include <span>

#include "foundation/numbers/real6.h"
#include "project/link/com_var_list.h"
#include "project/model/model.h"
#include "project/records/operand_ref.h"

namespace valdoran {

// System variables always in the list (Terminate, Exit, keypressed,
// Controlfieldchange, Visuchange).
inline constexpr int kComSysVars[] = {11, 12, 19, 20, 21};
inline constexpr int kComSysVarLast = 26;

// Builds a list in this order, each variable once:
//   1. system variables 1..26: 11, 12, 19, 20, 21 and those whose two use
//      figures are not both 0 (no duplicate check), with their display kind;
//   2. the monitor variables, 3. the graphic variables of the settings, each
//      copied as its reference;
//   4. for every visualisation data set, then every control-panel data set,
//      every element and its property entries 1..15 linked to a variable
//      other than a text variable, with the variable's display kind. A
//      candidate met while the list is full (`limit` entries, at most 399)
//      counts as overflow, even one already in the list.
// The settings' com-variable count becomes the list count. An overflow shows
// "zu viele ComVariable:" + the number of entries that would have been
// needed. Returns the count.
std::uint16_t BuildComVarList(ProjectModel& m, TComVarList& list, int& overflow,
                              std::size_t limit = kMaxComVars);
// BuildComVarList for the run's list (m.comExchange.comVars).
std::uint16_t BuildProjektComVars(ProjectModel& m, int& overflow);
// Plain standalone runs: the run's list is a copy of the monitor variables.
void CopyMonitorVarsToComVars(ProjectModel& m);

// Position (1..count) of the first entry with the class and number; 0 when
// none.
std::size_t FindComVar(const TComVarList& list, int operandClass, int number);

// An entry as the reference it stands for.
TOperandRef ComVarRef(const TComVarEntry& entry);

// Reads the current value of every entry into values (entry k at k - 1).
void GetComVarValues(ProjectModel& m, const TComVarList& list, std::span<TReal6> values);

// Assigns values[k - 1] to entry k for k = 1..count. A value that differs
// from the current one first writes "Slave->Master: " + the name + " Alt:" +
// old + " Neu:" + new with date and time to the run protocol; an assignment
// that fails writes "PUTCOM ERR:" + class + number (6 wide), and the rest
// are still assigned.
void SetComVarValues(ProjectModel& m, std::size_t count, const TComVarList& list,
                     std::span<const TReal6> values);

// Fills a receive block of 400 bytes with zeros.
void ClearReceiveBlock(std::span<std::uint8_t, 400> block);

}  // namespace valdoran
