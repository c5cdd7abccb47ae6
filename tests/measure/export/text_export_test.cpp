// The text export read back: the heading lines, the tab-separated data
// lines, groups of rows averaged, the decimal comma and the times of both
// time kinds.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "foundation/support/shell_command.h"
#include "foundation/time/date_text.h"
#include "foundation/numbers/real_text.h"
#include "measure/export/text_export.h"
#include "measure/support/measurement_file_fixture.h"

namespace valdoran {
namespace {

using testing_support::Rows;

// Builds small measurement files with a known header, exports them as text and compares the
// resulting lines. A test passes rows to Source, which stores them and then sets the header, and
// hands the returned path to Export, which runs the export and cuts its bytes at CR LF. The number
// format is a process-wide global, so the fixture changes it before a test and puts the saved copy
// back afterwards. The test with Python calls the exporter itself, because there a foreign parser
// has to split the text.
class TextExportTest : public testing_support::MessdateiFixture {
  protected:
    void SetUp() override {
        saved_ = DefaultNumberFormat;
        DefaultNumberFormat.fixedPoint = true;
        DefaultNumberFormat.width = 8;
        DefaultNumberFormat.decimals = 3;
    }
    void TearDown() override { DefaultNumberFormat = saved_; }

    // A file of two value columns "T" [°C] and "P" [bar].
    std::string Source(std::uint8_t zeitart, const Rows& rows, const std::string& remark = "") {
        // The rows are stored first. The header is then read, altered and written back, so fields
        // not set here keep what MakeFile gave them.
        const std::string name = MakeFile("m.sdt", 2, rows);
        TMessdateiHeaderRec h{};
        std::int32_t count = 0;
        EXPECT_TRUE(ReadMessdateiHeader(name, h, count));
        h.projektName = "Anlage";
        h.projektVersion = 7;
        h.intervall = TReal6::From(250);
        h.zeitart = zeitart;
        h.startZeit = 86400 + 3600;
        h.namen[0] = "T";
        h.namen[1] = "P";
        // The literal is split after the degree sign because a hex escape takes in as many hex
        // digits as follow. Joined, C would count as a digit and the escape would become B0C.
        h.einheiten[0] =
            "\xB0"
            "C";
        h.einheiten[1] = "bar";
        h.bemerkung = remark;
        EXPECT_TRUE(WriteMessdateiHeader(name, h));
        return name;
    }
    // The lines of the export, each without its CR LF.
    std::vector<std::string> Export(bool comma, std::uint16_t outputRows,
                                    const std::string& source) {
        // EXPECT is used because the ASSERT macros return without a value, which a function
        // returning a vector cannot do.
        EXPECT_TRUE(ExportMessdateiText(comma, outputRows, source, Name("m.csv")));
        const std::string all = Bytes("m.csv");
        std::vector<std::string> lines;
        std::size_t at = 0;
        while (at < all.size()) {
            const std::size_t end = all.find("\r\n", at);
            EXPECT_NE(end, std::string::npos) << "every line ends with CR LF";
            // Without this break the loop would not end: npos + 2 wraps round to 1, and the search
            // would start again near the front.
            if (end == std::string::npos) break;
            lines.push_back(all.substr(at, end - at));
            at = end + 2;
        }
        return lines;
    }

  private:
    TNumberFormat saved_;
};

TEST_F(TextExportTest, HeadingLinesThenOneTabSeparatedLinePerRow) {
    const std::vector<std::string> lines =
        Export(false, 0, Source(kZeitRelativ, {{0, 1.5L, 2}, {250, 2.25L, -3}}, "Probe 1"));
    // Six heading lines come before the data, the remark being the last of them. Values lose their
    // trailing zeros although three decimals are set: 2.25 stays 2.25 and 2 has no point.
    const std::vector<std::string> expected = {
        ";Projekt:Anlage Version:   7.0",
        ";Speicherabstand:250.00 ms",
        ";Messung am: " + LinZeitToStr(86400 + 3600),
        ";Zeit\tT\tP",
        ";ms\t\xB0"
        "C\tbar",
        ";Probe 1",
        "0\t1.5\t2",
        "250\t2.25\t-3",
    };
    EXPECT_EQ(lines, expected);
}

TEST_F(TextExportTest, TheDecimalCommaChangesOnlyTheDataLines) {
    // The time is 0.5 so that the comma is checked in the time cell as well as in a value. Without
    // a remark there are five heading lines, which puts the first data line at index 5.
    const std::vector<std::string> lines = Export(true, 0, Source(kZeitRelativ, {{0.5L, 1.5L, 2}}));
    ASSERT_EQ(lines.size(), 6u);  // no remark line
    EXPECT_EQ(lines[1], ";Speicherabstand:250.00 ms");
    EXPECT_EQ(lines[5], "0,5\t1,5\t2");
}

TEST_F(TextExportTest, LinearTimesShowAsDateAndTime) {
    // The time carries a fraction of 0.4, which the expected text drops: the cell reads the same
    // as for 86400. The unit line starts with an empty cell, since a date has no ms.
    const std::vector<std::string> lines =
        Export(false, 0, Source(kZeitLinear, {{86400.4L, 1, 2}}));
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[4],
              ";\t\xB0"
              "C\tbar");
    EXPECT_EQ(lines[5], LinZeitToStr(86400) + "\t1\t2");
}

TEST_F(TextExportTest, GroupsOfRowsGiveTheLastTimeAndTheMeans) {
    struct Case {
        // The expected counts follow from a whole-number group size. 1000 rows for 300 wanted
        // lines give groups of 3, hence 333 lines, more than asked for. 100 rows for 10000 stay
        // one row per line, and no rows leave just the headings.
        int rows;
        std::uint16_t outputRows;
        std::size_t dataLines;
    } cases[] = {{100, 10000, 100}, {1000, 300, 333}, {10, 5, 5}, {0, 10, 0}};
    for (const Case& c : cases) {
        Rows rows;
        // Time and first value are both r, so a line shows the last time beside the mean: rows 0,
        // 1 and 2 give time 2 and mean 1.
        for (int r = 0; r < c.rows; ++r) rows.push_back({Extended(r), Extended(r), 1});
        const std::vector<std::string> lines =
            Export(false, c.outputRows, Source(kZeitRelativ, rows));
        ASSERT_EQ(lines.size(), 5 + c.dataLines) << c.rows;
        if (c.rows == 1000) {
            EXPECT_EQ(lines[5], "2\t1\t1");          // rows 0..2
            EXPECT_EQ(lines.back(), "998\t997\t1");  // rows 996..998; row 999 is left over
        }
    }
}

// Python's csv module, a reader the export was not written for: the data
// lines with a tab as the delimiter give back the file's numbers.
TEST_F(TextExportTest, PythonsCsvReaderGivesBackTheNumbers) {
    const char* python = "/usr/bin/python3";
    if (!std::filesystem::exists(python)) GTEST_SKIP() << "no " << python << " (scripts/setup)";
    Rows rows;
    // The values are multiples of 1/8, so three decimals hold them exactly and the comparison
    // below needs no tolerance. The last row is 9750, 1.375 and 190.125.
    for (int r = 0; r < 40; ++r) rows.push_back({Extended(250 * r), r * 0.125L - 3.5L, r * r / 8.0L});
    const std::string source = Source(kZeitRelativ, rows, "Probe");
    for (bool comma : {false, true}) {
        ASSERT_TRUE(ExportMessdateiText(comma, 0, source, Name("m.csv")));
        // The file is opened as cp1252 because the lone byte B0 of the degree sign is not valid
        // UTF-8. Printing with repr gives enough digits for the same double to be read back.
        const std::string script =
            "import csv,sys\n"
            "for row in csv.reader(open(sys.argv[1], newline='', encoding='cp1252'), "
            "delimiter='\\t'):\n"
            "    if row and not row[0].startswith(';'):\n"
            "        print(' '.join(repr(float(c.replace(',', '.'))) for c in row))\n";
        // The stream is a temporary, closed at the end of this statement, so the script is
        // complete on disk before the shell starts Python.
        std::ofstream(dir / "read.py") << script;
        const std::string command = std::string(python) + " " + (dir / "read.py") + " " +
                                    (dir / "m.csv");
        const testing_support::TShellResult run = testing_support::RunShell(command);
        const std::string& out = run.out;
        ASSERT_EQ(run.status, 0) << out;
        std::istringstream lines(out);
        Rows read;
        for (std::string line; std::getline(lines, line);) {
            std::istringstream cells(line);
            std::vector<Extended> values;
            for (double v; cells >> v;) values.push_back(v);
            read.push_back(values);
        }
        EXPECT_EQ(read, rows) << "comma " << comma;
    }
}

TEST_F(TextExportTest, AnUnreadableSourceWritesNothing) {
    // The target must have no bytes at all, so not even heading lines may remain after the
    // failure.
    EXPECT_FALSE(ExportMessdateiText(false, 0, Name("missing.sdt"), Name("m.csv")));
    EXPECT_TRUE(Bytes("m.csv").empty());
}

}  // namespace
}  // namespace valdoran
