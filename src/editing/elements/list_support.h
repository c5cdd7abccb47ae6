#pragma once
// Support commands of the element lists: a numbered array of variables or
// IO variables made in one step ("ArrayNeu"), a file name put into a text
// variable (kept inside the project folder), the sound file a text variable
// names, and the lock flags of drivers.

#include <functional>
#include <string>

#include "project/model/model.h"

namespace valdoran {

struct TVariableArrayHooks {
    // "Anzahl eingeben" ("Anzahl:") preset 2 within 1..highest; false: cancelled.
    std::function<bool(int highest, int& count)> askCount;
    // The element dialog on the first element of the array; false: cancelled.
    std::function<bool(int number, AVAR& rec)> editVariable;
    std::function<bool(int number, IOVAR& rec)> editIOVariable;
    // True when the name may be given (reports the reason otherwise).
    std::function<bool(bool io, int number, const std::string& name)> checkName;
};

// View 13 (variables) or 14 (IO variables): the first element from the
// dialog named base + 1 (IO variables: the base's trailing number c, or 1,
// then c + 1, ... on consecutive channels), its copies after it; a name in
// use is skipped and the numbering goes on. The number of elements made;
// the name index is rebuilt and `current` is the last one made.
int NewVariableArray(ProjectModel& m, const TVariableArrayHooks& hooks, int viewType, int& current);

// The file's name relative to the folder (with "/" between the parts) when
// it lies inside it; empty when it does not.
std::string MakeFileRelativeToFolder(const std::string& folder, const std::string& file);

// A chosen file name as the text of text variable n: a file inside the
// project folder is kept relative to it; one outside is refused with a
// message and nothing changes. True when the text changed.
bool SetTextVarFileName(ProjectModel& m, const std::string& projectFolder, int n, const std::string& chosen);

// The file that text variable n names, inside the project folder: its
// native path, or empty (with the message "Dateiname nicht erlaubt:" +
// the name) for a name that leaves the folder.
std::string TextVarProjectFile(const ProjectModel& m, const std::string& projectFolder, int n);

// Plays the sound file that text variable n names by its display text
// (GetTextVarText), inside the project folder as above, as a wave file with
// no owner and mode -1 (PlayWaveFile). Returns the path played (empty for an
// invalid number or a refused name); isWav tells whether it was a wave file.
std::string PlayTextVarWave(ProjectModel& m, const std::string& projectFolder, int n, bool& isWav);

// Driver n (1..count) switches between enabled and disabled.
bool ToggleDriverLock(ProjectModel& m, int n);

}  // namespace valdoran
