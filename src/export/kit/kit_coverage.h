#pragma once
// The system routines the run-time kit carries out on the target, and the
// check list an export builds from it: every system procedure and function
// the project uses that the kit lacks gets a line naming it, and an export
// that needs one is refused (it would not compile).
//
// The names are the Pascal identifiers the kit's unit "ostrelsys" declares
// (case does not matter in Pascal); a test reads the unit's interface and
// compares it with this table.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/tables/sys_routine_tables.h"
#include "project/model/check_results.h"
#include "project/model/model.h"

namespace valdoran {

struct TKitRoutine {
    bool isFunction;
    int index;            // the routine's number in the built-in table
    const char* name;     // the identifier in the first language
    const char* english;  // the identifier in the second, nullptr when the same
};
std::span<const TKitRoutine> KitRoutines();

// Whether the kit carries out built-in routine index (by its number) as a
// real call.
bool KitHasRoutine(bool isFunction, int index);

// The kit's unit files below the DOS unit folder, in copying order.
std::span<const char* const> KitDosUnits();

// The used system routines without full target code, as the routine table
// marks them: the dummies (the kit holds an empty routine of that name; the
// program compiles, the call does nothing) and those the target cannot run
// (not exported by the table, or a real call the kit lacks).
struct TNoTargetCode {
    std::vector<std::string> dummies;  // "<name>:Systemprozedur nur als Dummy exportiert"
    std::vector<std::string> missing;  // "<name>:Systemprozedur nicht exportiert"
};
// Rebuilds the check list from scratch: one line per used system procedure
// (then function) without full target code, dummies included, at most 400
// lines. An export refuses a project with any `missing` routine.
TNoTargetCode RebuildNoTargetCodeList(const ProjectModel& m, const SysRoutineTables& routines,
                                      CheckResultList& list);

// The parts of a project's run beyond the system routines, and whether the
// kit carries them out on the target. What it lacks is named with the
// reason; an export whose project uses it says so (the program compiles,
// but does not do that part).
struct TKitConstruct {
    const char* name;    // as the check list names it
    bool carried;        // the kit carries it out
    const char* reason;  // why it does not; "" when it does
};
std::span<const TKitConstruct> KitConstructs();

// One line per construct the project uses that the kit does not carry
// out: "<name>: im Zielprogramm nicht ausgeführt (<reason>)". mikro: the
// microcontroller export (whose run-time units are not in the kit).
std::vector<std::string> MissingKitConstructLines(const ProjectModel& m, bool mikro);

}  // namespace valdoran
