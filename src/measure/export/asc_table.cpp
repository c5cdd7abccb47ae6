/*
 * Turns a function set into lines of text and writes them to a file. WriteAscTable creates the
 * file, has AscTableLines build the complete table in memory and passes it on line by line. A
 * write error is only remembered in failed_ while the lines go by; Close turns it into the result.
 * The order is therefore Create, WriteLine for the lines, then Close or Discard.
 */
#include "measure/export/asc_table.h"

#include <algorithm>

#include "foundation/numbers/display_kinds.h"
#include "foundation/numbers/real_text.h"
#include "foundation/text/short_string.h"
#include "foundation/time/date_text.h"

namespace valdoran {

namespace {

constexpr char kTab = '\t';
constexpr std::size_t kMaxLine = 255;

// A curve without data or an index outside the series reads as 0, so its column stays in the
// table. k is not checked here; its upper bound comes from LastCurve.
Extended At(const TFunktionsreihen& series, int k, int i) {
    const auto& s = series[std::size_t(k)];
    if (!s || i < 0 || i >= kFunktionsreiheWerte) return 0;
    return (*s)[std::size_t(i)].ToExtended();
}

// With a step of 0 the row index f + r · n would stay at firstIndex for every row.
int Step(const TFunktionsgrafikRec& rec) {
    return rec.tableStep == 0 ? 1 : rec.tableStep;
}

int LastCurve(const TFunktionsgrafikRec& rec) {
    return std::min<int>(rec.lastCurve, kFunktionsreihen - 1);
}

}  // namespace

bool TAscExportFile::Create(const std::string& name) {
    failed_ = false;
    return OpenTextWrite(file_, name);
}

// After the first error the remaining lines are dropped silently, so the caller has to look at the
// result of Close.
void TAscExportFile::WriteLine(const std::string& line) {
    if (failed_ || !file_.IsOpen()) return;
    try {
        file_.WriteLine(line.size() > kMaxLine ? std::string_view(line).substr(0, kMaxLine) : line);
    } catch (const std::exception&) {
        failed_ = true;
    }
}

bool TAscExportFile::Close() {
    if (!file_.IsOpen()) return false;
    if (failed_) {
        // Discarding instead of closing keeps an incomplete table from replacing the target.
        file_.Discard();
        return false;
    }
    try {
        file_.Close();
    } catch (const std::exception&) {
        file_.Discard();
        return false;
    }
    return true;
}

void TAscExportFile::Discard() {
    if (file_.IsOpen()) file_.Discard();
}

int AscTableRowCount(const TFunktionsgrafikRec& rec) {
    const int f = rec.firstIndex, l = rec.lastIndex;
    if (l < f) return 0;
    const int n = Step(rec);
    // Indices 0..9 with n = 4 give 9 / 4 + 1 = 3 rows: 0..3, 4..7 and the short group 8..9.
    return n > 1 ? (l - f) / n + 1 : l - f + 1;
}

std::vector<std::string> AscTableLines(int digits, bool comma, bool hasX, std::uint8_t xLabelKind,
                                       const TFunktionsgrafikRec& rec, const TFunktionsreihen& series,
                                       const std::string& exportedAt) {
    std::vector<std::string> lines;
    lines.push_back("Exportiert " + exportedAt);
    // A line break inside a description line (the measurement file's
    // second line has one before its date) would split the table's lines.
    for (const auto& d : rec.description) {
        std::string line = d.str();
        std::replace(line.begin(), line.end(), '\r', ' ');
        std::replace(line.begin(), line.end(), '\n', ' ');
        lines.push_back(std::move(line));
    }
    const int first = rec.firstCurve, last = LastCurve(rec);
    std::string names = ClipText(rec.xName.str(), 20), units = ClipText(rec.xUnit.str(), 20);
    for (int k = first; k <= last; ++k) {
        // The data loop below must skip by the same test, or the values would stand under the
        // wrong names.
        if (rec.visible[std::size_t(k)] == 0) continue;
        names += kTab + rec.curveName[std::size_t(k)].str();
        units += kTab + rec.curveUnit[std::size_t(k)].str();
    }
    lines.push_back(names);
    lines.push_back(units);

    const int n = Step(rec), f = rec.firstIndex, l = rec.lastIndex;
    // An X series brings its own display kind; without one, any label kind other than 0 selects
    // the linear time.
    const int xKind = hasX ? rec.displayKind[0] : (xLabelKind != 0 ? kKindLinZeit : 0);
    const auto value = [&](Extended v) { return RealToStrCompact(v, digits, -1, comma); };
    for (int r = 0, rows = AscTableRowCount(rec); r < rows; ++r) {
        const int i = f + r * n;
        // i is the index in the series, not the row number: without an X series, firstIndex 100
        // and xStep 0.5 start the table at 50. A group is labelled with the X of its first index,
        // not with a mean.
        const Extended x = hasX ? At(series, 0, i) : rec.xStep.ToExtended() * i;
        std::string line = ValueToStrTrim(TValueDisplayKind(xKind), x);
        if (comma && xKind != kKindLinZeit) std::replace(line.begin(), line.end(), '.', ',');
        for (int k = first; k <= last; ++k) {
            if (rec.visible[std::size_t(k)] == 0) continue;
            Extended v = 0;
            if (n == 1) {
                v = At(series, k, i);
            } else {
                // The last group may be short, so it is divided by its real length: for 0..9 and n
                // = 4 the third row averages indices 8 and 9 and divides by 2.
                const int end = std::min(i + n - 1, l);
                Extended sum = 0;
                for (int j = i; j <= end; ++j) sum += At(series, k, j);
                v = sum / (end - i + 1);
            }
            line += kTab + value(v);
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

bool WriteAscTable(int digits, bool comma, bool hasX, std::uint8_t xLabelKind, const TFunktionsgrafikRec& rec,
                   const TFunktionsreihen& series, const std::string& fileName) {
    TAscExportFile file;
    // Creating the file first lets an unusable target return before any line is formatted.
    if (!file.Create(fileName)) return false;
    const std::string now = GetTodayStr() + " " + GetTimeNowStr();
    for (const std::string& line : AscTableLines(digits, comma, hasX, xLabelKind, rec, series, now))
        file.WriteLine(line);
    return file.Close();
}

// Passes the set on with the arguments in another order; any nonzero hasX means that series 0
// holds the X values.
bool ExportFktPlotAsc(std::uint8_t digits, bool comma, std::uint8_t hasX, const TFunktionsreihen& series,
                      const TFunktionsgrafikRec& rec, const std::string& fileName, std::uint8_t xLabelKind) {
    // The whole name: a name cut to its old capacity would name another file.
    return WriteAscTable(digits, comma, hasX != 0, xLabelKind, rec, series, fileName);
}

}  // namespace valdoran
