#pragma once
// The values of a function set as a tab-separated text table (".asc"):
// a line with the export's date and time, the four description lines, the
// X name and the names of the visible curves, the X unit and their units,
// then one data line per index or per group of tableStep indices (the
// means of the group's values). Lines end with CR LF and are cut to 255
// characters. The file is written beside its target and put in place when
// complete, so a failed export leaves an older file as it was.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/files/text_file.h"
#include "measure/graphs/function_set.h"

namespace valdoran {

// The table file: lines of at most 255 characters, fields separated by TAB.
class TAscExportFile {
  public:
    // Opens a file in the Windows form for writing; false when it cannot be
    // created.
    bool Create(const std::string& name);
    void WriteLine(const std::string& line);
    // Puts the written file in place; false when writing failed.
    bool Close();
    void Discard();

  private:
    TTextFile file_;
    bool failed_ = false;
};

// The data lines: n = tableStep (1 when 0); (lastIndex − firstIndex) div n + 1
// lines for n > 1, else lastIndex − firstIndex + 1.
int AscTableRowCount(const TFunktionsgrafikRec& rec);

// The lines of the table as WriteAscTable writes them, the first with the
// date and time given.
std::vector<std::string> AscTableLines(int digits, bool comma, bool hasXSeries, std::uint8_t xLabelKind,
                                       const TFunktionsgrafikRec& rec, const TFunktionsreihen& series,
                                       const std::string& exportedAt);

// Writes the table of the set's fields (names, units, visibility, display
// kinds, description, series, X name and unit, index range, X step, last
// curve and table step) into the file; false when it cannot be created or
// written.
bool WriteAscTable(int digits, bool comma, bool hasXSeries, std::uint8_t xLabelKind,
                   const TFunktionsgrafikRec& rec, const TFunktionsreihen& series,
                   const std::string& fileName);

// The export of a graph window: digits of the value texts, decimal comma,
// X series flag (firstCurve), the set, the file name and the X label
// kind.
bool ExportFktPlotAsc(std::uint8_t digits, bool comma, std::uint8_t hasXSeries, const TFunktionsreihen& series,
                      const TFunktionsgrafikRec& rec, const std::string& fileName, std::uint8_t xLabelKind);

}  // namespace valdoran
