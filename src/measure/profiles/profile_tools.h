#pragma once
// What the profiles window and the run do with whole profiles: the lookup
// by the profile's own interpolation kind, a new column count for a table,
// saving a profile, checking a profile file's header, loading the start
// profiles of the memories at run start, the text export and the two
// imports (a TAB-separated text table, a file of six-byte values), evenly
// spaced and rating-based selectors, replacing one value after asking, and
// the project check of the profile definitions.

#include <cstdint>
#include <string>

#include "measure/profiles/profile_records.h"
#include "measure/profiles/profile_routines.h"
#include "project/model/model.h"

namespace valdoran {

// The interpolation kinds of a profile ("ohne", "linear", "kubisch").
enum TInterpolationKind : std::uint8_t {
    ikOhne = kInterpolOhne,
    ikLinear = kInterpolLinear,
    ikKubisch = kInterpolKubisch,
};

// The start profile of memory m (1..15) in the project settings; 0 = none.
std::uint8_t GetStartProfil(const TProjektParamRec& param, int m);
void SetStartProfil(TProjektParamRec& param, int m, std::uint8_t profile);

// The variables from the lookup at x with d's interpolation kind; the
// lookup's status (−1 for an empty table).
int ApplyProfilValueAt(ProjectModel& m, const TProfilparamRec& d, const TProfilDaten& t, Extended x);

// Rows 0..last rebuilt with newCount columns: each row keeps its first
// min(old, new) values, new columns are 0. A table that would need more
// than 2000 values is refused (false) and stays as it is.
bool ChangeProfilColumns(int last, int oldCount, int newCount, TProfilDaten& t);

// Profile p's file into the profiles window's table (memory 0), p's
// definition corrected from the file.
void LoadProfilWerte(ProfilSpeicher& s, int p, bool& ok);

// The table saved as profile n's file, counted in the run statistics.
bool SaveProfil(ProfilSpeicher& s, int n, const TProfilDaten& t);
// The table of memory 0 (the profiles window's) saved as profile n.
bool SaveEditProfil(ProfilSpeicher& s, int n);

// Every memory 1..15 with a start profile loaded at run start; a memory
// that cannot be loaded (a profile needs two rows) or names no defined
// profile is reported and left empty, the others still load.
bool LoadSpeicherProfile(ProfilSpeicher& s);

// The profile file as a text table: project and profile lines, the
// variables and their units, then every row (width 10, 3 decimals,
// trailing zeros removed). False when the target cannot be written or the
// profile file cannot be read.
bool ExportProfilCsv(ProjectModel& m, bool decimalComma, const std::string& target,
                     const std::string& profileFile, const TProfilparamRec& d);

// The fault counts of parsed lines.
struct TProfilParseCounts {
    int tooLong = 0;
    int tooShort = 0;
    int bad = 0;
};
// One line of fields separated by TABs (or the separator given) into
// record entries 1..20 (cleared first); the number of fields. Blanks and
// quotes around a field are no part of its number. More fields than count:
// too long; fewer: too short; a field among the first count that is no
// number: bad.
int ParseProfilLine(const std::string& line, int count, TProfilDatensatz& rec,
                    TProfilParseCounts& faults, char separator = '\t');

// A text table written as the profile file target of d (count columns): a
// row per non-empty line of values. The text export's own files skip their
// four heading lines; any other file skips the lines before its first line
// of values (one whose first field is a number), so that a plain table
// with or without a heading reads as well. The values are separated by
// TABs, else by semicolons (a decimal comma allowed), else by commas, as
// the first line of values shows. d's last row follows the lines read. The
// report is shown; nothing is written when the source cannot be read or
// holds no row.
bool ImportProfilCsv(ProjectModel& m, const std::string& source, const std::string& target,
                     TProfilparamRec& d);
// A file of six-byte values (ten skipped, then rows of count values) as
// the profile file target of d.
bool ImportProfilFile(ProjectModel& m, const std::string& source, const std::string& target,
                      TProfilparamRec& d);

// s(r) := r · selector distance.
void SpaceProfilSelectors(const TProfilparamRec& d, TProfilDaten& t);
// s(r) := s(r − 1) + distance · the weighted distance of rows r − 1 and r
// (0.001 for equal rows).
void RateProfilSelectors(const TProfilparamRec& d, TProfilDaten& t);

// When v(r, c) equals oldValue (found): asks "Datensatz # ändern?" and on
// yes writes newValue (changed).
void ReplaceProfilValue(int r, int c, const TProfilparamRec& d, bool& changed, bool& found,
                        TProfilDaten& t, Extended newValue, Extended oldValue);

}  // namespace valdoran
