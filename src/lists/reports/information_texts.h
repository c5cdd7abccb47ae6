#pragma once
// Information texts of the project file choice and of a replay: what a
// project's settings file says about it, and where a replay of recorded
// states stands.

#include <string>
#include <string_view>

#include "foundation/numbers/real6.h"
#include "foundation/time/dates.h"
#include "project/settings/project_param.h"

namespace valdoran {

// "Pfad: " + path, "Name: " + the project name, with a description
// "Beschreibung:" and the description, "Version:" + the version in 8
// digits and "zuletzt geändert:" + the date of the last change; the lines
// joined by CR LF.
std::string GetProjektFileInfo(std::string_view path, const TProjektParamRec& settings);

// Where a replay stands: the time of the position, the state number, the
// time-lapse factor and the direction (above 0 forwards, below 0 backwards,
// 0 stopped); while it moves the minutes since the start and to the end.
struct TReplayInfo {
    TLinZeit position = 0;
    TLinZeit start = 0;
    TLinZeit end = 0;
    long stateNumber = 0;
    Extended timeLapse = 1;
    int direction = 0;
};
// Labels at column 2 and values at column 15 (behind a longer label),
// rows 1..6.
void ShowReplayInfo(const TReplayInfo& info);

}  // namespace valdoran
