#pragma once
// The row table of a profile: rows by number, insertion and deletion, the
// interval search over the selectors, the lookup with or without
// interpolation, storing a row by its selector, and the bound variables
// set from a row or read into one.

#include <cstdint>

#include "measure/profiles/profile_records.h"
#include "project/model/model.h"

namespace valdoran {

// The profile data were changed since the program's last save of them.
extern bool ProfilDatenGeaendert;

// The text of a refused insertion into a full table.
inline constexpr const char* kProfilTabelleVoll = "Profiltabelle voll (2000 Werte)!";

Extended GetProfilValue(int r, int c, int count, const TProfilDaten& t);
void SetProfilValue(int r, int c, int count, TProfilDaten& t, Extended value);
// Row r into entries 1..count when r ≤ last; the record unchanged otherwise.
void GetProfilDatensatz(int count, int r, int last, TProfilDatensatz& rec, const TProfilDaten& t);
void ReadProfilDatensatz(int r, const TProfilparamRec& d, const TProfilDaten& t,
                         TProfilDatensatz& rec);
void PutProfilDatensatz(int count, int r, const TProfilDatensatz& rec, TProfilDaten& t);
// The record into row r, later rows moved down. A table without room for
// one more row is refused with kProfilTabelleVoll and nothing changes.
bool InsertProfilDatensatz(int r, TProfilparamRec& d, const TProfilDatensatz& rec,
                           TProfilDaten& t);
// Row r taken out, later rows moved up; false for a row beyond the last.
bool DeleteProfilDatensatz(int r, TProfilparamRec& d, TProfilDaten& t);

// The rows that enclose x: lo (0 at or below the first selector, the last
// row at or above the last one) and status 1 when row lo + 1 exists, 2 when
// moreover lo > 0 and lo + 1 is not the last row, else 0.
struct TProfilInterval {
    int lo = 0;
    int status = 0;
};
TProfilInterval SearchProfilInterval(const TProfilparamRec& d, const TProfilDaten& t, Extended x);
// The row at x by kind (kInterpol..., kProfilKeinerUnter) into rec; the
// status of the search, −1 for an empty table (rec unchanged).
int LookupProfil(std::uint8_t kind, const TProfilparamRec& d, const TProfilDaten& t, Extended x,
                 TProfilDatensatz& rec);
// The last row whose selector is ≤ x and whether it equals x.
void FindProfilSelector(const TProfilparamRec& d, const TProfilDaten& t, int& row, bool& exists,
                        Extended x);
// The record at its selector (entry 1): a row of that selector is replaced
// when allowed (false otherwise), else the record is inserted in order.
bool StoreProfilDatensatz(bool replace, int& pos, TProfilparamRec& d, TProfilDaten& t,
                          const TProfilDatensatz& rec);

// --- the bound variables (columns 2..count)

void SetProfilVariables(ProjectModel& m, const TProfilparamRec& d, const TProfilDatensatz& rec);
void ReadProfilVariables(ProjectModel& m, const TProfilparamRec& d, TProfilDatensatz& rec);
// Row r into the variables; its selector.
bool ApplyProfilDatensatz(ProjectModel& m, int r, Extended& selector, const TProfilparamRec& d,
                          const TProfilDaten& t);
// The variables from the lookup at x by kind; the lookup's status.
int ApplyProfilValueKind(ProjectModel& m, std::uint8_t kind, const TProfilparamRec& d,
                         const TProfilDaten& t, Extended x);
// The same as the profile routines ask for it: the mode 0 (the nearer
// row), 1 and 2 (linear and cubic interpolation) or 10 (the lower row).
inline int SetProfilVarsAtSelector(ProjectModel& m, std::uint8_t mode, const TProfilparamRec& d,
                                   const TProfilDaten& t, Extended x) {
    return ApplyProfilValueKind(m, mode, d, t, x);
}
// Row r's values become the variables' values, its selector kept.
bool UpdateProfilDatensatz(ProjectModel& m, int r, const TProfilparamRec& d, TProfilDaten& t);
// A row of the variables' values after row r, its selector the mean of
// rows r and r + 1, or s(r) + 1 after the last row.
bool InsertProfilDatensatzAfter(ProjectModel& m, int r, TProfilparamRec& d, TProfilDaten& t);

const char* GetInterpolationName(int kind);

}  // namespace valdoran
