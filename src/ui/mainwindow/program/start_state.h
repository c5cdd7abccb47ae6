#pragma once
// The program-wide state of the start: folders and names taken from the
// executable, the help file, when the program started, and the counter
// that stops timer and idle work. The program's data files are the
// project layer's (project/program/program_data_files.h).

#include <cstdint>
#include <string>

#include "foundation/time/dates.h"
#include "project/program/program_state.h"
#include "ui/mainwindow/program/suspend_counter.h"

namespace valdoran {

// The fixed name of the program's own data files.
inline constexpr const char* kProgramName = kProgramTitle;
inline constexpr const char* kHelpBaseName = "Kinetra";

struct TProgramStartState {
    std::string startFolder;             // at most 120
    std::string exePath;                 // at most 120
    std::string exeName = kProgramName;  // at most 40
    std::string programFolder;           // at most 120, no trailing "\"
    std::string helpFile;                // at most 120
    bool helpFilePresent = false;
    std::uint32_t startTick = 0;
    TPackedDate startDate = 0;
    bool setupRunning = false;
};

extern TProgramStartState ProgramStart;


// Folder, name and bare name of the executable path (Windows form): the
// folder without its trailing "\" and the name without extension (cut to 40).
struct TExecutableParts {
    std::string folder;
    std::string name;
};
TExecutableParts SplitExecutablePath(const std::string& exePath);

}  // namespace valdoran
