#pragma once
// Measurement files for the graph window tests (relative times, columns
// "A", "B", ..., every column visible; row r at time r and value k·r in
// column k unless cells are given), a column read back, and the pages and
// page texts of a printed PDF file (poppler's pdfinfo and pdftotext).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/files/path_map.h"
#include "foundation/support/shell_command.h"
#include "measure/files/measurement_file.h"

namespace valdoran::testing_support {

inline std::string MakeGraphFile(const std::string& linuxPath, int rows, int n = 2,
                                 const std::vector<std::vector<Extended>>& cells = {}) {
    TMessdateiHeaderRec header{};
    header.spaltenzahl = std::uint8_t(n);
    header.zeitart = kZeitRelativ;
    header.intervall = TReal6::From(1000);
    for (int k = 0; k < n; ++k) header.namen[k] = std::string(1, char('A' + k));
    for (int k = 0; k < 9; ++k) header.sichtbar[k] = 1;
    const std::string name = WindowsPathOf(linuxPath);
    EXPECT_TRUE(CreateMessdatei(name, header));
    TMessdateiFile f;
    std::int32_t count = 0;
    EXPECT_TRUE(OpenMessdatei(name, n, f, count));
    std::uint8_t state = 0;
    for (int r = 0; r < rows; ++r) {
        TMessdateiDatensatzRec row{};
        row[0] = TReal6::From(Extended(r));
        for (int k = 1; k <= n; ++k)
            row[std::size_t(k)] = TReal6::From(cells.empty() ? Extended(k * r) : cells[std::size_t(r)][std::size_t(k - 1)]);
        EXPECT_TRUE(AppendMessdateiDatensatz(n, count, row, state, f));
    }
    f.Close();
    return name;
}

// Column k of every row of a file of n columns.
inline std::vector<Extended> FileColumn(const std::string& name, int n, int k) {
    TMessdateiFile f;
    std::int32_t count = 0;
    std::vector<Extended> v;
    if (!OpenMessdatei(name, n, f, count)) return v;
    for (std::int32_t r = 0; r < count; ++r) {
        TMessdateiDatensatzRec row{};
        ReadMessdateiDatensatz(n, r, row, f);
        v.push_back(row[std::size_t(k)].ToExtended());
    }
    f.Close();
    return v;
}

inline int PdfPages(const std::string& pdf) {
    const std::string info = RunShell("pdfinfo '" + pdf + "' 2>/dev/null").out;
    const auto at = info.find("Pages:");
    return at == std::string::npos ? 0 : std::stoi(info.substr(at + 6));
}

inline std::string PdfPageText(const std::string& pdf, int page) {
    const std::string p = std::to_string(page);
    return RunShell("pdftotext -f " + p + " -l " + p + " -layout '" + pdf + "' - 2>/dev/null").out;
}

}  // namespace valdoran::testing_support
