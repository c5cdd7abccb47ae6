#pragma once
// The run settings of a project as text lines (the run-parameter display
// and the project information), and free text written in lines of at most
// 80 characters.

#include <string_view>

#include "project/model/model.h"

namespace valdoran {

// What the summary needs beyond the project: the program's role in the
// master-slave link (0 alone, 1 master, 2 slave) and whether the
// project's translation is on.
struct TRunSettingsContext {
    int runMode = 0;
    bool translationActive = false;
};

// The run settings from the row on, each line only under its condition;
// labels at col, values at col + valueCol. The row advances past the last
// line written.
void WriteRunSettingsSummary(const ProjectModel& m, const TRunSettingsContext& context, int col,
                         int valueCol, int& row);
// The text from the row on in lines of at most 80 characters, each cut
// after its last blank where one is; a line break starts a new line.
// Returns the row after the last line.
int WriteWrappedText(int col, int row, std::string_view text);

}  // namespace valdoran
