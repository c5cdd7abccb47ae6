#pragma once
// Measurement files in a temporary folder: their names in the Windows form,
// rows made from numbers, and the bytes of a file.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "foundation/support/file_test_support.h"
#include "foundation/support/temp_folder.h"
#include "measure/files/measurement_file.h"

namespace valdoran::testing_support {

// A row of the time and the given values.
inline TMessdateiDatensatzRec Row(std::initializer_list<Extended> cells) {
    TMessdateiDatensatzRec row{};
    std::size_t k = 0;
    for (Extended c : cells) row[k++] = TReal6::From(c);
    return row;
}

// The cells of a row as numbers.
inline std::vector<Extended> Cells(const TMessdateiDatensatzRec& row, int n) {
    std::vector<Extended> cells;
    for (int k = 0; k <= n; ++k) cells.push_back(row[static_cast<std::size_t>(k)].ToExtended());
    return cells;
}

using Rows = std::vector<std::vector<Extended>>;

class MessdateiFixture : public ::testing::Test {
  protected:
    std::string Name(const std::string& file) const { return Win(dir / file); }
    std::string Bytes(const std::string& file) const { return ReadAll(dir / file); }

    // A new file of n columns with the given rows (time, values...).
    std::string MakeFile(const std::string& file, int n,
                         const std::vector<std::vector<Extended>>& rows) {
        TMessdateiHeaderRec header{};
        header.spaltenzahl = static_cast<std::uint8_t>(n);
        const std::string name = Name(file);
        EXPECT_TRUE(CreateMessdatei(name, header));
        TMessdateiFile f;
        std::int32_t count = 0;
        EXPECT_TRUE(OpenMessdatei(name, n, f, count));
        std::uint8_t state = 0;
        for (const auto& cells : rows) {
            TMessdateiDatensatzRec row{};
            for (std::size_t k = 0; k < cells.size(); ++k) row[k] = TReal6::From(cells[k]);
            EXPECT_TRUE(AppendMessdateiDatensatz(n, count, row, state, f));
        }
        f.Close();
        return name;
    }
    // Every row of the file as numbers.
    std::vector<std::vector<Extended>> ReadRows(const std::string& name, int n) {
        TMessdateiFile f;
        std::int32_t count = 0;
        std::vector<std::vector<Extended>> rows;
        if (!OpenMessdatei(name, n, f, count)) return rows;
        for (std::int32_t r = 0; r < count; ++r) {
            TMessdateiDatensatzRec row{};
            EXPECT_TRUE(ReadMessdateiDatensatz(n, r, row, f));
            rows.push_back(Cells(row, n));
        }
        f.Close();
        return rows;
    }

    TempFolder dir;
};

}  // namespace valdoran::testing_support
