#pragma once
// A measurement file seen through a function set: its header loaded into
// the set, and the row window a graph window keeps over a large file — the
// rows firstLoadedRow..lastLoadedRow taken every rowStep-th row into the
// nine series (series 0 the time). The four routines a graph window is
// given (load, save, read one row, write or cut) are the only way it
// touches a file; each opens the file named by the set and closes it again.
//
// Also: two columns of a file drawn as a line for the statement language.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "measure/files/measurement_file_records.h"
#include "measure/graphs/function_set.h"

namespace valdoran {

// Byte 0 the time column, byte k value column k.
using TColumnMask = std::array<std::uint8_t, kMessdateiMaxSpalten + 1>;
// Bytes 1..c := 1, all others 0.
TColumnMask MakeColumnMask(int c);

// One table row of a graph window: the X value and up to eight curve values.
using TGraphRow = std::array<TReal6, 9>;

// The four file routines of a graph window.
struct TGraphFileProcs {
    std::function<void(TFunktionsgrafikRec&, TFunktionsreihen&, bool&)> messdateiloadproc;
    std::function<void(TFunktionsgrafikRec&, TFunktionsreihen&, bool&)> messdateisaveproc;
    std::function<void(std::uint16_t, std::int32_t, TFunktionsgrafikRec&, bool&, TGraphRow&)> messdateireadproc;
    std::function<void(int, std::int32_t, TFunktionsgrafikRec&, bool&, const TGraphRow&)> messdateiwriteproc;
};
// The routines below for measurement files.
TGraphFileProcs MessdateiGraphProcs();

// The header into the set (name, columns, curves, X axis by time kind,
// curve names, units, formats and visibility, description lines, scale
// groups, the row window over all rows). A header that cannot be read
// leaves the set as it was except lastFileRow := 0.
void LoadMessdateiIntoFunktionsgrafik(const std::string& name, TFunktionsgrafikRec& fs, bool& ok);
// The loaded rows into the series for n columns of the mask.
void LoadMessdateiRows(TFunktionsgrafikRec& fs, int n, const TColumnMask& mask, bool& ok,
                       TFunktionsreihen& arrays);
void LoadRowsCallback(TFunktionsgrafikRec& fs, TFunktionsreihen& arrays, bool& ok);
// A set just loaded from its file made ready for analysis: the nine series
// allocated and the rows of its row window read into them; ok false when
// the rows cannot be read.
void PrepareGraphData(TFunktionsgrafikRec& fs, TFunktionsreihen& arrays, bool& ok);
// Only a file loaded whole at full resolution: the header with the shown
// curves' names and units and every row from the series; cells beyond the
// eighth value column are taken over from the file's own rows. The file is
// written beside and put in place whole, so a failure keeps the original.
void SaveFunktionsgrafikToMessdatei(TFunktionsgrafikRec& fs, TFunktionsreihen& arrays, bool& ok);
// Rows 0..last (at most 10001) of the file from the series (cells 0..8).
void WriteArraysAsRows(TFunktionsgrafikRec& fs, int n, std::int32_t last, bool& ok,
                       const TFunktionsreihen& arrays);
void ReadRowCallback(std::int32_t row, TFunktionsgrafikRec& fs, bool& ok, TGraphRow& buffer);
// Mode 1 cuts the file after `row` rows; otherwise the row is written
// (overwritten, or appended at or beyond the row count).
void WriteRowCallback(int mode, std::int32_t row, TFunktionsgrafikRec& fs, bool& ok,
                      const TGraphRow& buffer);

// Columns columnX and columnY of every row as a line on the output canvas.
void DrawMessdateiLine(const std::string& name, int columnX, int columnY, int pixelX, int pixelY,
                       std::uint8_t pen1, std::uint8_t pen2, Extended offsetX, Extended offsetY,
                       Extended factorX, Extended factorY, bool& ok);

// The same for a plot over an output area: column c1 against column c2,
// screen x = round((value of c1 - centreX) * scaleX) + areaX and screen
// y = round((value of c2 - centreY) * scaleY) + areaY, (areaX, areaY) being
// the area's centre point; the pen of colour index penColour, penWidth wide.
void DrawMessdatei2D(const std::string& name, int c1, int c2, Extended centreX, Extended centreY,
                     Extended scaleX, Extended scaleY, std::uint8_t penColour, std::uint8_t penWidth,
                     int areaX, int areaY, bool& ok);

}  // namespace valdoran
