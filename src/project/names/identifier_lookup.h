#pragma once
// The name lookup that keeps element names unique.
//
// Names are unique across system, user, IO and text variables, user
// procedures and functions and system routines, without regard to letter
// case. The lookup searches the kinds in this order and stops at the first
// kind with a match; within a kind the last matching element wins:
//
//   0 system variables   1 user variables    2 IO variables
//   10 text variables    5 user procedures   6 user functions
//   7 system functions   8 system procedures
//
// Keywords are not looked up here: in program texts a keyword wins over an
// element of the same name, which the compiler sees to.

#include <string_view>

#include "project/model/model.h"

namespace valdoran {

enum TIdentifierKind : int {
    kIdentSysVar = 0,
    kIdentVar = 1,
    kIdentIOVar = 2,
    kIdentUproc = 5,
    kIdentUfunc = 6,
    kIdentSysFunction = 7,
    kIdentSysProcedure = 8,
    kIdentTextVar = 10,
};

struct TIdentifierHit {
    bool found = false;
    int kind = 0;
    int number = 0;
};

// The element (kind, number) is skipped, so that an element's own name does
// not count as a clash.
TIdentifierHit FindIdentifier(const ProjectModel& m, int kind, int number, std::string_view name);
// The same with no element skipped.
TIdentifierHit FindIdentifierText(const ProjectModel& m, std::string_view name);

}  // namespace valdoran
