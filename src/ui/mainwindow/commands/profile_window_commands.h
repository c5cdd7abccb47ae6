#pragma once
// The profiles in a child window: the list of the project's profiles
// ("Profile", 250) in the extra list window, the rows of the chosen one
// ("Profildaten", 251) from the profiles window's table (memory 0), evenly
// spaced selectors (252), and the text export (408), text import (327) and
// value-file import (328) of the chosen profile.

#include <string>
#include <vector>

#include "project/model/model.h"

namespace valdoran {

class TACW;
class TCommandRegistry;
class ValdoranProgram;
class tvxlistview;

// The profile chosen in the list (1..8), 0 for none, and the profile whose
// rows the data view shows.
int& ChosenProfil();
int& ShownProfil();

// When the data view's table was changed: "Das Profil # wurde geändert."
// " Profildaten speichern?", and on yes profile n saved from it. Asked
// before another profile is shown or imported and when the view is left.
void AskSaveProfil(int n);

// The rows of the profile list: number, name, functions, rows, interpolation.
std::vector<std::vector<std::string>> ProfilListRows(const ProjectModel& m);

// The list view of the window's profile view; none elsewhere.
tvxlistview* ProfilWindowList(const TACW& window);

void RegisterProfileWindowCommands(TCommandRegistry& r, ValdoranProgram& program);

}  // namespace valdoran
