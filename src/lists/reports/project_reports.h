#pragma once
// The reports about the project as a whole: the summary of the start view
// (view 1), the load of the tables against their capacities (view 66), the
// record sizes (view 103) and the data versions (view 40).

#include <string>

#include "project/model/model.h"

namespace valdoran {

// "Projektdatei: " + the file (the folder in front when it has no drive),
// the highlighted header, and the project's name, cycle time, version and
// date.
void ProjectSummary(const ProjectModel& m, const std::string& projectFile,
                    const std::string& projectFolder, int col, int row);
// "Systemauslastung:", the header and one line per table: count, maximum
// and load in percent; then from row + 18 "Visualisierungselemente:" with
// the elements in use and the element slots of each visualisation data
// set, and two rows below its last line "Bedienfeldelemente:" with those of
// the control panels.
void LoadReport(const ProjectModel& m, int col, int row);
// The load text: count / maximum x 100 in width 6 with 2 decimals and "%".
std::string LoadText(int count, int maximum);
// 19 lines: the record type and its size in bytes.
void RecordSizeReport(int col, int row);
// The 13 section versions, then one line per process and per profile.
void DataVersionList(const ProjectModel& m, int col, int row, const TProjektVersionRec& versions);

}  // namespace valdoran
