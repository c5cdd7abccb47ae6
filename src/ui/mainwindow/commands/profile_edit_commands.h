#pragma once
// Editing profiles from the profile window: the weighting factors of the
// rating-based selectors (253), replacing the values of a column (248, and
// 336 applies the last request again), editing one row with a unique
// selector (112 and a double click in the data view), adding a row (111
// "Neu", 117 "NeuKopie" in the data view), deleting a row (113
// in the data view) and a whole profile with its file (113 in the profile
// list), and saving changed profile data, with the question whether the
// running program uses the changed profile at once. The graphic monitor's
// times (407) open their dialog here too.

#include <functional>
#include <string>

#include "measure/profiles/profile_records.h"
#include "project/model/model.h"

namespace valdoran {

class TACW;
class TCommandRegistry;
class ValdoranProgram;

// The weighting-factor dialog (323): the multiplier (the selector
// distance, 0.001..1000000) and the weight of each function column
// (0..100 %). True on OK, d then changed.
bool EditProfilWeights(TACW& window, const ProjectModel& m, TProfilparamRec& d);

// The replace dialog (207): a column 1..highest and the old and the new
// value. True on OK, the three then changed.
bool AskReplaceColumnValues(TACW& window, int highest, int& column, Extended& oldValue,
                            Extended& newValue);

// Row r (from 0) of the table edited in the row dialog. An unchanged
// selector writes the row back in place; a changed one moves the row to
// its place in selector order, unless another row has that selector
// ("Datensatz mit identischem Selektorfeld bereits vorhanden", nothing
// changes). True when the table changed.
bool EditProfilDatensatz(TACW& window, ProjectModel& m, int r, TProfilDaten& t, TProfilparamRec& d);

// A new row edited in the row dialog, empty or (from ≥ 0) a copy of row
// from, and stored at its place in selector order; a selector another row
// has is refused with the same message and nothing changes. True when the
// table changed; the new row is then the selected one.
bool NewProfilDatensatz(TACW& window, ProjectModel& m, int from, TProfilDaten& t, TProfilparamRec& d);

// Row r (from 0) of the chosen profile deleted from the data view's table
// after the confirmation "Profildatensatz".
bool DeleteProfilDatensatzCmd(int r);

// How the profile files are renamed and erased (tests install fakes).
struct TProfilFileOps {
    std::function<bool(const std::string& from, const std::string& to)> rename;
    std::function<bool(const std::string& name)> erase;
    std::function<bool(const std::string& name)> exists;
};
TProfilFileOps& ProfilFileOps();

// Profile p deleted with its file after the confirmations; the files of the
// later profiles take the numbers one lower. The deleted profile's file is
// first put aside under a name of its own and removed only after every
// later file was renamed; a failed rename puts every file back where it
// was, says which file failed and leaves the profile table and the count
// as they were. True when the profile was deleted.
bool DeleteProfil(int p);

// Profile n's definition and the data view's table written. While a run
// uses the profile the user is asked whether the program takes the changed
// data now; on yes every memory holding it loads it again. True when
// written.
bool SaveChangedProfil(int n);

void RegisterProfileEditCommands(TCommandRegistry& r, ValdoranProgram& program);

}  // namespace valdoran
