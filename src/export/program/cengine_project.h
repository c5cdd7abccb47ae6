#pragma once
// A small project for an R-Edozev target: its limits (one process, no IO
// variables, at most 10 variables, 5 conditions, 5 statements, 4
// procedures, 4 functions) and its seven record files (".prj", ".prz",
// ".RAV", ".BE2", ".AN2", ".FN2", ".PR2") with one base name.

#include <string>
#include <string_view>

#include "project/model/model.h"

namespace valdoran {

// The texts of every limit the project breaks, one after the other; empty
// when it keeps them all.
std::string CEngineProjectViolations(const ProjectModel& m);

// Writes the seven files; false (and the file that failed) when one could
// not be written.
bool WriteCEngineProject(ProjectModel& m, std::string_view base, std::string& failed);

}  // namespace valdoran
