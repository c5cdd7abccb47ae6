#pragma once
// Profile files: the rows of profile n in the file named by the project's
// base name + ".P" + n, a measurement file whose header carries "KWT", the
// column count (selector included), the last row index, the column
// sources, "Selektor" and the bound variables' names and units; the values
// row by row from byte 1134 (from byte 756 in files of the older version,
// which lack "KWT").

#include <span>
#include <string>

#include "measure/profiles/profile_records.h"
#include "project/model/model.h"

namespace valdoran {

std::string GetProfilFileName(const std::string& base, int n);

// Reads the file into t (cleared first) and corrects d from its header,
// with the messages of a corrected count or last row; at most 2000 values
// are kept ("Datensätze reduziert von # auf #"). A file that holds fewer
// rows than its header says is reported and gives those rows only (the last
// row of d follows). False for an unreadable header, a column count outside
// 1..20 and a file of fewer than two rows.
bool LoadProfilDaten(const std::string& file, int n, TProfilparamRec& d, TProfilDaten& t);
// A new profile file of d's header (column count, last row, sources, the
// variables' names and units) and these values; the old file stays when the
// new one cannot be written whole (file + " Datei-Header nicht schreibbar").
bool WriteProfilFile(ProjectModel& m, const std::string& file, const TProfilparamRec& d,
                     std::span<const TReal6> values);
// LoadProfilDaten for a file of at least minRows rows (a profile needs two
// rows to look anything up between them; the text export takes one).
bool ReadProfilRows(const std::string& file, int n, TProfilparamRec& d, TProfilDaten& t,
                    int minRows);
// Only the header of the file: a column count of 1..20 passes, d is
// corrected from it as on loading.
bool CheckProfilFile(const std::string& file, int n, TProfilparamRec& d);
// Writes a new file of d's rows 0..last: the old file stays when the new
// one cannot be written whole.
bool SaveProfilDaten(ProjectModel& m, const std::string& file, const TProfilparamRec& d,
                     const TProfilDaten& t);

}  // namespace valdoran
