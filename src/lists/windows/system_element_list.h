#pragma once
// The group filter of the system element list and the list's order: the
// system procedures, functions and variables merged by name (procedure
// before function before variable on equal names), each only when its group
// is in the filter, then every statement-language element.

#include <bitset>
#include <vector>

#include "project/model/model.h"

namespace valdoran {

// A set of 256 group bits; bit 0 set shows every group.
using TSysGroupFilter = std::bitset<256>;

// The filter the system element list is filled with (every group at first).
TSysGroupFilter& SystemElementGroupFilter();

bool SysGroupInFilter(const TSysGroupFilter& filter, int group);

// The data words of the rows in list order: kind * 1000 + number for the
// system elements (1 procedure, 2 function, 3 variable), 9000 + token for the
// statement-language elements. A system variable of group 0 is never listed.
std::vector<int> FillSystemElementList(const ProjectModel& m, const TSysGroupFilter& filter);

}  // namespace valdoran
