/*
 * Exports a measurement file row by row, holding only the column sums of the current group and one
 * output line. The header is read first, then the target and the source are opened, and headings
 * and data lines follow. Failures after that point, whether in reading or writing, end in ok =
 * false, which discards the target and closes the source.
 */
#include "measure/export/text_export.h"

#include <cmath>
#include <vector>

#include "foundation/time/date_text.h"
#include "foundation/files/io_error.h"
#include "foundation/numbers/number_helpers.h"
#include "foundation/numbers/real_text.h"
#include "foundation/text/short_string.h"
#include "foundation/files/text_file.h"
#include "measure/files/measurement_file.h"

namespace valdoran {

namespace {

constexpr char kTab = '\t';

// Each heading line is a short text of 255 characters.
std::string Heading(const std::string& line) {
    return ClipText(line, kMaxShortStr);
}

// Names and units are counted from 0 but the cells of a row from 1, since cell 0 is the time:
// namen[0] belongs to row[1]. The column limit is the one used for the data lines, so headings and
// values line up.
std::vector<std::string> HeadingLines(const TMessdateiHeaderRec& h) {
    const int n = std::min<int>(h.spaltenzahl, kMessdateiMaxSpalten);
    std::vector<std::string> lines;
    lines.push_back(";Projekt:" + h.projektName.str() +
                    " Version:" + RealToStrFmt(h.projektVersion, 6, 1));
    lines.push_back(";Speicherabstand:" + RealToStrFmt(h.intervall.ToExtended(), 6, 2) + " ms");
    lines.push_back(";Messung am: " +
                    (h.startZeit > 0 ? LinZeitToStr(h.startZeit) : std::string()));
    std::string names = ";Zeit";
    // Linear times are written as date texts and get no unit.
    std::string units = h.zeitart == kZeitLinear ? ";" : ";ms";
    for (int k = 0; k < n; ++k) {
        names += kTab + h.namen[k].str();
        units += kTab + h.einheiten[k].str();
    }
    lines.push_back(names);
    lines.push_back(units);
    if (!h.bemerkung.empty()) lines.push_back(";" + h.bemerkung.str());
    for (std::string& line : lines) line = Heading(line);
    return lines;
}

}  // namespace

bool ExportMessdateiText(bool decimalComma, std::uint16_t outputRows, const std::string& source,
                         const std::string& target) {
    TMessdateiHeaderRec header{};
    std::int32_t rows = 0;
    if (!ReadMessdateiHeader(source, header, rows)) return false;
    const int n = std::min<int>(header.spaltenzahl, kMessdateiMaxSpalten);
    TTextFile text;
    TMessdateiFile file;
    std::int32_t count = 0;
    if (!OpenTextWrite(text, target)) return false;
    if (!OpenMessdatei(source, n, file, count)) {
        text.Discard();
        return false;
    }
    // 1000 rows with 300 lines wanted give 3.33, so groups of 3: 333 lines, and the last row is
    // left out. 100 rows for 300 lines round to 0, which becomes 1.
    std::int32_t group = outputRows > 0 ? RealToLong(static_cast<Extended>(rows) / outputRows) : 1;
    if (group == 0) group = 1;
    const int width = DefaultNumberFormat.width;
    const int decimals = DefaultNumberFormat.fixedPoint ? DefaultNumberFormat.decimals : -1;
    const auto number = [&](Extended x) {
        return RealToStrCompact(x, width, decimals, decimalComma);
    };

    bool ok = true;
    try {
        for (const std::string& line : HeadingLines(header)) text.WriteLine(line);
        // One more than the columns, so that k indexes sums and row alike; sums[0] stays unused.
        std::vector<Extended> sums(static_cast<std::size_t>(n) + 1, 0);
        std::int32_t inGroup = 0;
        TMessdateiDatensatzRec row{};
        for (std::int32_t r = 0; r < rows && ok; ++r) {
            // A failed read still runs this pass to its end, but the loop then stops and the text
            // is discarded, so nothing of that row remains.
            ok = ReadMessdateiDatensatz(n, r, row, file);
            for (int k = 1; k <= n; ++k) sums[k] += row[k].ToExtended();
            if (++inGroup < group) continue;
            const Extended time = row[0].ToExtended();
            std::string line =
                header.zeitart == kZeitLinear ? LinZeitToStr(RealToLong(time)) : number(time);
            for (int k = 1; k <= n; ++k) {
                line += kTab + number(sums[k] / group);
                sums[k] = 0;
            }
            inGroup = 0;
            text.WriteLine(line);
        }
        // Inside the try, so that an I/O error while finishing the file also leads to Discard.
        if (ok) text.Close();
    } catch (const RunTimeIOError&) {
        ok = false;
    }
    if (!ok) text.Discard();
    file.Close();
    return ok;
}

}  // namespace valdoran
