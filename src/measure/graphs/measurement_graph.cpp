/*
 * Connects measurement files with the function sets that graph windows show and edit.
 * LoadMessdateiIntoFunktionsgrafik fills a set from the file header and chooses a row window;
 * LoadMessdateiRows then reads that window into the series, so the header has to be loaded first.
 * Saving and single-row access go back to the file through the name and column count kept in the
 * set, and MessdateiGraphProcs bundles these routines for a window. The drawing routines at the
 * end bypass the set and plot two columns straight from the file.
 */
#include "measure/graphs/measurement_graph.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "foundation/drawing/palette.h"
#include "foundation/drawing/text_screen.h"
#include "foundation/numbers/number_helpers.h"
#include "foundation/time/date_text.h"
#include "measure/files/data_file.h"
#include "measure/files/measurement_file.h"

namespace valdoran {

namespace {

int MarkedCount(const TColumnMask& mask, int n) {
    int p = 0;
    for (int k = 1; k <= n && k <= kMessdateiMaxSpalten; ++k)
        if (mask[std::size_t(k)] != 0) ++p;
    return p;
}

// Calls f(column, position) for the first eight marked columns of n.
template <class F>
void ForMarked(const TColumnMask& mask, int n, F f) {
    // The position counts marked columns only: with columns 2 and 5 marked, f gets (2, 1) and then
    // (5, 2). Stopping at 8 keeps the position inside the nine cells of a TGraphRow, where cell 0
    // is the X value.
    int p = 0;
    for (int k = 1; k <= n && k <= kMessdateiMaxSpalten && p < 8; ++k)
        if (mask[std::size_t(k)] != 0) f(k, ++p);
}

TColumnMask MaskOf(const TFunktionsgrafikRec& fs) {
    // Goes by lastCurve and not by visibility, so hidden curves are loaded and written too, and
    // column k lands in series k.
    return MakeColumnMask(fs.lastCurve);
}

}  // namespace

TColumnMask MakeColumnMask(int c) {
    TColumnMask mask{};
    for (int k = 1; k <= c && k <= kMessdateiMaxSpalten; ++k) mask[std::size_t(k)] = 1;
    return mask;
}

void LoadMessdateiIntoFunktionsgrafik(const std::string& name, TFunktionsgrafikRec& fs, bool& ok) {
    TMessdateiHeaderRec header{};
    std::int32_t count = 0;
    // The column count is checked here because it bounds the header arrays and the row cells used
    // later.
    ok = ReadMessdateiHeader(name, header, count) && header.spaltenzahl >= 1 &&
         header.spaltenzahl <= kMessdateiMaxSpalten;
    if (!ok) {
        fs.lastFileRow = 0;
        return;
    }
    const int n = header.spaltenzahl;
    fs.fileName = name;
    // Holds the row count for now; LoadMessdateiRows replaces it with the index of the last row,
    // count - 1.
    fs.lastFileRow = count;
    fs.fileColumns = std::uint8_t(n);
    fs.lastCurve = std::uint8_t(std::min(n, 8));
    fs.firstCurve = 1;
    fs.firstIndex = 0;
    fs.xName = "Zeit";
    fs.curveName[0] = "Zeit";
    // An interval of 500 in the header becomes a step of 0.5.
    fs.xStep = TReal6::From(header.intervall.ToExtended() / 1000);
    switch (header.zeitart) {
        case kZeitLinear:
            fs.displayKind[0] = 3;
            fs.curveUnit[0] = "";
            fs.xUnit = "Zeit";
            fs.xLabelKind = fs.xShowDate = 1;
            fs.xTimeFormat = 1;
            break;
        case kZeitRelativ:
            fs.displayKind[0] = 4;
            fs.curveUnit[0] = "ms";
            fs.xUnit = "ms";
            fs.xLabelKind = fs.xShowDate = 0;
            break;
        default:
            fs.displayKind[0] = 0;
            fs.curveUnit[0] = "Hz";
            fs.xUnit = "Hz";
            fs.xLabelKind = fs.xShowDate = 0;
            break;
    }
    for (int k = 1; k <= fs.lastCurve; ++k) {
        const std::size_t c = std::size_t(k);
        // Names and units are stored from index 0 for column 1, while formats and visibility are
        // read at the curve's own index.
        fs.curveName[c] = header.namen[c - 1].str();
        fs.curveUnit[c] = header.einheiten[c - 1].str();
        fs.columnFormat[c] = header.formate[c];
        fs.visible[c] = header.sichtbar[c];
        fs.curveEnabled[c] = 1;
        fs.manualScale[c] = 0;
    }
    fs.description[0] = "Datei " + name;
    std::string line2 = header.projektName.str() + " Version " + std::to_string(header.projektVersion);
    if (header.startZeit > 0) line2 += "\r gemessen am " + LinZeitToStr(header.startZeit);
    fs.description[1] = line2;
    const std::string remark = header.bemerkung.str();
    // The remark is spread over two description lines: its first 80 characters here, up to 120
    // more in the next, and the rest is left out.
    fs.description[2] = remark.substr(0, std::min<std::size_t>(remark.size(), 80));
    fs.description[3] = remark.size() > 80 ? remark.substr(80, 120) : std::string();
    AssignScaleGroupsByUnit(fs);
    // The row window over all rows.
    fs.rowStep = count / 10000 + 1;
    const std::int32_t half = count / 2;
    fs.halfRows = half;
    fs.centreRow = half;
    fs.firstLoadedRow = 0;
    // For 11 rows this is 10, the last row. For 10 rows it is also 10, one past the end, which
    // LoadMessdateiRows pulls back to 9.
    fs.lastLoadedRow = 2 * half;
    fs.valueCount = std::uint16_t(std::min<std::int32_t>(count / fs.rowStep, kFunktionsreiheCapacity));
    fs.firstIndex = 0;
    // Clearing the lowest bit makes the last index even: 8333 becomes 8332.
    fs.lastIndex = std::uint16_t(fs.valueCount & ~1u);
    fs.centreIndex = std::uint16_t(fs.valueCount / 2);
}

void LoadMessdateiRows(TFunktionsgrafikRec& fs, int n, const TColumnMask& mask, bool& ok,
                       TFunktionsreihen& arrays) {
    AllocSeries(arrays);
    TMessdateiFile file;
    std::int32_t count = 0;
    // A file without rows counts as a failure, although it may have been opened; that is why the
    // branch below still closes it.
    ok = OpenMessdatei(fs.fileName.str(), n, file, count) && count > 0;
    if (!ok) {
        if (file.IsOpen()) file.Close();
        return;
    }
    fs.lastFileRow = count - 1;
    TMessdateiDatensatzRec row{};
    if (ReadMessdateiDatensatz(n, 0, row, file)) fs.xFirstInFile = row[0];
    if (ReadMessdateiDatensatz(n, count - 1, row, file)) fs.xLastInFile = row[0];
    // The end is limited first because it is the upper bound for the start in the next line.
    fs.lastLoadedRow = std::min(fs.lastLoadedRow, fs.lastFileRow);
    fs.firstLoadedRow = std::clamp(fs.firstLoadedRow, 0, fs.lastLoadedRow);
    const std::int32_t step = std::max(1, fs.rowStep);
    int i = 0;
    for (std::int32_t r = fs.firstLoadedRow; r <= fs.lastLoadedRow && i < kFunktionsreiheCapacity; r += step) {
        if (ReadMessdateiDatensatz(n, r, row, file)) {
            (*arrays[0])[std::size_t(i)] = row[0];
            ForMarked(mask, n, [&](int k, int p) { (*arrays[std::size_t(p)])[std::size_t(i)] = row[std::size_t(k)]; });
        }
        // The index advances even when a row cannot be read, so that index i keeps standing for
        // row firstLoadedRow + i * step. From row 100 with step 3, index 4 is row 112 whatever
        // happened before it.
        ++i;
    }
    // This is the last filled index, not the number of values: after 11 rows i is 11 and
    // valueCount becomes 10.
    fs.valueCount = std::uint16_t(std::max(0, i - 1));
    fs.lastValid = fs.valueCount;
    file.Close();
}

void LoadRowsCallback(TFunktionsgrafikRec& fs, TFunktionsreihen& arrays, bool& ok) {
    // The file's full column count goes along with the mask: the count is needed to open and read
    // the rows, the mask picks the cells that reach the series.
    LoadMessdateiRows(fs, fs.fileColumns, MaskOf(fs), ok, arrays);
}

void PrepareGraphData(TFunktionsgrafikRec& fs, TFunktionsreihen& arrays, bool& ok) {
    AllocSeries(arrays);
    LoadRowsCallback(fs, arrays, ok);
}

void WriteArraysAsRows(TFunktionsgrafikRec& fs, int n, std::int32_t last, bool& ok,
                       const TFunktionsreihen& arrays) {
    TMessdateiFile file;
    std::int32_t count = 0;
    ok = OpenMessdatei(fs.fileName.str(), n, file, count);
    if (!ok) return;
    last = std::min<std::int32_t>(last, kFunktionsreiheCapacity);
    const int curves = std::min(n, 8);
    for (std::int32_t i = 0; i <= last && ok; ++i) {
        TMessdateiDatensatzRec row{};
        // The old row is read first so that cells without a series keep their content. Rows beyond
        // the present end start from zeros.
        if (i < count) ReadMessdateiDatensatz(n, i, row, file);
        for (int k = 0; k <= curves; ++k)
            if (arrays[std::size_t(k)]) row[std::size_t(k)] = (*arrays[std::size_t(k)])[std::size_t(i)];
        // The write gets a copy of the count, and the larger of the two is kept, so the count
        // cannot shrink while the loop uses it to decide which rows exist.
        std::int32_t c = count;
        std::uint8_t state = 0;
        ok = WriteMessdateiDatensatzChecked(0, n, i, state, file, row, c);
        count = std::max(count, c);
    }
    // Close stands first so that the file is closed even after a failed write, and a failed close
    // also makes the result false.
    ok = file.Close() && ok;
}

void SaveFunktionsgrafikToMessdatei(TFunktionsgrafikRec& fs, TFunktionsreihen& arrays, bool& ok) {
    // Set at once, so that each early return below reports failure.
    ok = false;
    // Every row is rewritten from the series, so rows outside the window or skipped by a step
    // would have no values to write. A set loaded from 10000 or more rows has a step of at least 2
    // and is refused here.
    if (fs.firstLoadedRow > 0 || fs.lastLoadedRow < fs.lastFileRow || fs.rowStep != 1) return;
    const std::string name = fs.fileName.str();
    TMessdateiHeaderRec header{};
    std::int32_t count = 0;
    if (!ReadMessdateiHeader(name, header, count)) return;
    const int n = header.spaltenzahl;
    if (n < 1 || n > kMessdateiMaxSpalten) return;
    const int curves = std::min(n, 8);
    // Only the shown curves replace their header entries; later columns keep the names and units
    // just read from the file.
    for (int k = 1; k <= std::min<int>(curves, fs.lastCurve); ++k) {
        header.namen[k - 1] = fs.curveName[std::size_t(k)].str().substr(0, 20);
        header.einheiten[k - 1] = fs.curveUnit[std::size_t(k)].str();
    }
    // The whole new file in memory: the header area, then every row with
    // cells 0..8 from the series and the further cells from the old row.
    const std::int32_t last = std::min<std::int32_t>(fs.lastFileRow, kFunktionsreiheCapacity);
    // One cell for the time and one for each of the n value columns.
    const std::size_t rowBytes = std::size_t(n + 1) * kMessdateiCell;
    // The vector starts zeroed, so any part of the header area that the header record does not
    // cover is written as zeros.
    std::vector<std::uint8_t> bytes(std::size_t(kMessdateiHeaderAreaBytes) + rowBytes * std::size_t(last + 1));
    std::memcpy(bytes.data(), &header, sizeof header);
    TMessdateiFile file;
    std::int32_t rows = 0;
    if (!OpenMessdatei(name, n, file, rows)) return;
    for (std::int32_t i = 0; i <= last; ++i) {
        TMessdateiDatensatzRec row{};
        if (i < rows) ReadMessdateiDatensatz(n, i, row, file);
        for (int k = 0; k <= curves; ++k)
            if (arrays[std::size_t(k)]) row[std::size_t(k)] = (*arrays[std::size_t(k)])[std::size_t(i)];
        std::memcpy(bytes.data() + kMessdateiHeaderAreaBytes + rowBytes * std::size_t(i), row.data(), rowBytes);
    }
    // The old file has served its last row by now and is closed before its name is given to the
    // new one.
    file.Close();
    ok = DataFiles().Create(name, bytes.data(), bytes.size());
}

void ReadRowCallback(std::int32_t row, TFunktionsgrafikRec& fs, bool& ok, TGraphRow& buffer) {
    const int n = fs.fileColumns;
    TMessdateiFile file;
    std::int32_t count = 0;
    ok = OpenMessdatei(fs.fileName.str(), n, file, count);
    if (!ok) return;
    TMessdateiDatensatzRec r{};
    ok = ReadMessdateiDatensatz(n, row, r, file);
    // If the row cannot be read, the buffer keeps what the caller had in it.
    if (ok) {
        buffer[0] = r[0];
        ForMarked(MaskOf(fs), n, [&](int k, int p) { buffer[std::size_t(p)] = r[std::size_t(k)]; });
    }
    file.Close();
}

void WriteRowCallback(int mode, std::int32_t row, TFunktionsgrafikRec& fs, bool& ok, const TGraphRow& buffer) {
    const int n = fs.fileColumns;
    if (mode == 1) {
        // Here row is the number of rows to keep, and the buffer is not used.
        ok = CutMessdatei(fs.fileName.str(), n, row);
        return;
    }
    TMessdateiFile file;
    std::int32_t count = 0;
    ok = OpenMessdatei(fs.fileName.str(), n, file, count);
    if (!ok) return;
    TMessdateiDatensatzRec r{};
    // An overwritten row keeps the cells that the buffer does not carry, such as those beyond the
    // eighth value column. A row at or past the end starts from zeros.
    if (row < count) ReadMessdateiDatensatz(n, row, r, file);
    r[0] = buffer[0];
    ForMarked(MaskOf(fs), n, [&](int k, int p) { r[std::size_t(k)] = buffer[std::size_t(p)]; });
    std::uint8_t state = 0;
    // In a file of 10 rows, row 7 is overwritten in place, while rows 10 and 50 are both passed as
    // -1 and appended, so no gap arises.
    ok = WriteMessdateiDatensatzChecked(0, n, row >= count ? -1 : row, state, file, r, count);
    ok = file.Close() && ok;
}

TGraphFileProcs MessdateiGraphProcs() {
    TGraphFileProcs procs;
    procs.messdateiloadproc = LoadRowsCallback;
    procs.messdateisaveproc = SaveFunktionsgrafikToMessdatei;
    // The wrapper drops the leading number of the window's read signature, which ReadRowCallback
    // has no use for.
    procs.messdateireadproc = [](std::uint16_t, std::int32_t row, TFunktionsgrafikRec& fs, bool& ok, TGraphRow& b) {
        ReadRowCallback(row, fs, ok, b);
    };
    procs.messdateiwriteproc = WriteRowCallback;
    return procs;
}

void DrawMessdateiLine(const std::string& name, int columnX, int columnY, int pixelX, int pixelY,
                       std::uint8_t pen1, std::uint8_t pen2, Extended offsetX, Extended offsetY,
                       Extended factorX, Extended factorY, bool& ok) {
    TMessdateiHeaderRec header{};
    std::int32_t count = 0;
    ok = ReadMessdateiHeader(name, header, count);
    if (!ok) return;
    const int n = header.spaltenzahl;
    TMessdateiFile file;
    ok = OpenMessdatei(name, n, file, count);
    if (!ok) return;
    ICanvas* canvas = OutputCanvas();
    if (canvas) canvas->SetPen(TPen{GetIndexColor(pen1), std::max<int>(1, pen2), TPenStyle::Solid});
    // A column outside the file falls back to the nearest one: below 0 to the time, above n to the
    // last value column.
    const int cx = std::clamp(columnX, 0, n), cy = std::clamp(columnY, 0, n);
    TMessdateiDatensatzRec row{};
    for (std::int32_t r = 0; r < count; ++r) {
        if (!ReadMessdateiDatensatz(n, r, row, file)) continue;
        // Offset and factor act on the value before rounding, and the pixel origin is added
        // afterwards. A value of 12.5 with offset 10, factor 20 and pixelX 300 gives 50 + 300 =
        // 350.
        const int x = RealToSmallIntCounted(std::round((row[std::size_t(cx)].ToExtended() - offsetX) * factorX)) + pixelX;
        const int y = RealToSmallIntCounted(std::round((row[std::size_t(cy)].ToExtended() - offsetY) * factorY)) + pixelY;
        // Without an output canvas the rows are still read and converted, and ok stays true.
        if (!canvas) continue;
        if (r > 0) canvas->LineTo(x, y);
        else canvas->MoveTo(x, y);
    }
    file.Close();
}

void DrawMessdatei2D(const std::string& name, int c1, int c2, Extended centreX, Extended centreY,
                     Extended scaleX, Extended scaleY, std::uint8_t penColour, std::uint8_t penWidth,
                     int areaX, int areaY, bool& ok) {
    // The order of arguments differs here: the area's centre becomes the pixel origin and comes
    // before the pen, and the centre values become the offsets.
    DrawMessdateiLine(name, c1, c2, areaX, areaY, penColour, penWidth, centreX, centreY, scaleX,
                      scaleY, ok);
}

}  // namespace valdoran
