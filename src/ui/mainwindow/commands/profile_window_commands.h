#pragma once
// The profiles in a child window: the list of the project's profiles
// ("Profile", 250) in the extra list window, the rows of the chosen one
// ("Profildaten", 251) from the profiles window's table (memory 0), their
// graph ("Grafik", 254), evenly spaced selectors (252), and the text export
// (408), text import (327) and value-file import (328) of the chosen
// profile.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "measure/profiles/profile_records.h"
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

// The dialogs of a profile definition: the profile dialog (name,
// interpolation, columns) and the column assignment; each edits the record
// in place and answers OK; both belong to the window the command came
// from. While one is missing, the commands that need it say so and change
// nothing.
struct TProfilDialogs {
    std::function<bool(TACW& window, TProfilparamRec& d)> profil;
    std::function<bool(TACW& window, TProfilparamRec& d)> spalten;
};
TProfilDialogs& ProfilDialogs();

// "Neu" in the profile list: a new profile after the last one, defined in
// both dialogs; "kein weiteres Profil möglich" when all 8 exist.
bool NewProfil(ValdoranProgram& program, TACW& window);
// "Ändern.." in the profile list: the chosen profile's definition in both
// dialogs; a changed column count converts the profile's values. The
// definition and the values are written at once.
bool EditProfilParameters(ValdoranProgram& program, TACW& window);
// "Speichern als.." in the profile list: the chosen profile copied to the
// data set number asked for (1..count + 1), definition and values; the copy
// becomes the chosen profile. "kein Profil" when none is chosen or all 8
// exist.
bool SaveProfilAs(ValdoranProgram& program, TACW& window);

// The profile list view in the window (clicking a row chooses its profile),
// without rows.
void CreateProfilList(TACW& window, std::unique_ptr<tvxlistview>& list);

// The rows of the profile list: number, name, functions, rows, interpolation.
std::vector<std::vector<std::string>> ProfilListRows(const ProjectModel& m);

// The data view's table (memory 0) was changed since it was loaded or saved.
bool& ProfilTableChanged();
// The row (from 0) last clicked in the data view, and what a double click
// on a row does (none: nothing).
int& SelectedProfilRow();
std::function<void(TACW&, int)>& ProfilRowEditor();
// The profile list or the data view of the window built again, the data
// view with row selected.
void RefillProfilWindow(ValdoranProgram& program, TACW& window, int selected);

// The list view of the window's profile view; none elsewhere.
tvxlistview* ProfilWindowList(const TACW& window);

void RegisterProfileWindowCommands(TCommandRegistry& r, ValdoranProgram& program);

}  // namespace valdoran
