// Print jobs on Qt's printer into PDF files, read back by poppler's
// pdfinfo and pdftotext.
#include "platform/qt_printer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "foundation/drawing/palette.h"
#include "foundation/drawing/text_screen.h"
#include "foundation/support/shell_command.h"
#include "foundation/support/temp_folder.h"

namespace valdoran {
namespace {

using testing_support::RunShell;

// Gives -1 when pdfinfo prints no page count, for instance because the file is missing; its error
// output is discarded. The number is read from behind the six characters of "Pages:", and stoi
// skips the blanks in between.
int PageCount(const std::string& pdf) {
    const std::string info = RunShell("pdfinfo '" + pdf + "' 2>/dev/null").out;
    const auto at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
}

class QtPrinterTest : public ::testing::Test {
  protected:
    QtPrinterTest() {
        InitPalette();
        InitTextScreen();
        printer.SetOutputFile(pdf);
        // The print functions get their printer through this global hook. It captures the fixture,
        // so it must not stay set longer than the fixture lives.
        PrinterHook = [this]() -> TPrinter* { return &printer; };
        InitPrintDlgSettings(10, settings);
        MakeFontDesc("Courier New", 10, false, 0, font);
    }
    ~QtPrinterTest() override {
        // Both globals are cleared before the members go, so that the next test finds no pointer
        // to a destroyed printer.
        PrinterHook = nullptr;
        SetOutputTarget(nullptr);
    }

    // Declared first: the path below is built from it, and as members are destroyed in reverse
    // order the folder outlasts the printer that writes into it.
    testing_support::TempFolder dir;
    const std::string pdf = dir / "druck.pdf";
    TQtPrinter printer;
    TPrintDlgSettingsRec settings;
    TFontDesc font;
};

TEST_F(QtPrinterTest, EveryPageIsPrintedAndItsWordsLandInsideTheArea) {
    int rowsSeen = 0;
    const int printed = PrintPages(
        true, false, 20, 20, 20, 20, 1, 3, settings, font, "Variablenliste",
        [&rowsSeen](std::uint16_t page, std::uint16_t rows, TPrintArea&) {
            // The number of rows is known just inside the callback; it is carried out to check
            // that the page holds more than 30.
            rowsSeen = rows;
            WriteTextAt(1, 1, "Seite" + std::to_string(page) + "oben");
            WriteTextAt(1, rows, "Seite" + std::to_string(page) + "unten");
            return true;
        });
    EXPECT_EQ(printed, 3);
    // The return value is what PrintPages claims; the page count is what the file holds.
    ASSERT_EQ(PageCount(pdf), 3);
    EXPECT_GT(rowsSeen, 30);

    // Page 2 holds its own first and last row.
    const std::string page2 = RunShell("pdftotext -f 2 -l 2 -layout '" + pdf + "' - 2>/dev/null").out;
    EXPECT_NE(page2.find("Seite2oben"), std::string::npos) << page2;
    EXPECT_NE(page2.find("Seite2unten"), std::string::npos) << page2;
    // Text of the first page must not carry over to the second.
    EXPECT_EQ(page2.find("Seite1"), std::string::npos);

    // The words lie inside the margins of 20 mm on the A4 sheet (595 x 842 points).
    const std::string box = RunShell("pdftotext -f 1 -l 1 -bbox '" + pdf + "' - 2>/dev/null").out;
    for (const char* word : {"Seite1oben", "Seite1unten"}) {
        // The word stands as element text between > and <, while its coordinates are in the tag
        // before it, so the search goes back to the nearest "<word".
        const auto at = box.find(std::string(">") + word + "<");
        ASSERT_NE(at, std::string::npos) << box;
        const auto line = box.rfind("<word", at);
        double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
        // sscanf returns the number of values it read; with fewer than 4 the coordinates would
        // stay 0 and the limits would be checked against nothing.
        ASSERT_EQ(std::sscanf(box.c_str() + line,
                              "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\"", &xMin,
                              &yMin, &xMax, &yMax),
                  4);
        // Millimetres to points: 20 / 25.4 * 72 is about 56.7. With one point of tolerance the
        // words must lie between 55.7 and 539.3 across, and between 55.7 and 786.3 down.
        const double margin = 20 / 25.4 * 72;
        EXPECT_GE(xMin, margin - 1) << word;
        EXPECT_GE(yMin, margin - 1) << word;
        EXPECT_LE(xMax, 595 - margin + 1) << word;
        EXPECT_LE(yMax, 842 - margin + 1) << word;
    }
}

TEST_F(QtPrinterTest, AJobBeyondTheLastPageOrAFailedOnePrintsNothing) {
    // The first page, 4, is beyond the last, 3, so no page is printed and the result is 0.
    EXPECT_EQ(PrintPages(false, false, 0, 0, 0, 0, 4, 3, settings, font, "leer",
                         [](std::uint16_t, std::uint16_t, TPrintArea&) { return true; }),
              0);
    // Blanks, line ends and form feeds do not count as text, so an empty page passes, and so does
    // a file that is not there.
    EXPECT_EQ(RunShell("pdftotext '" + pdf + "' - 2>/dev/null").out.find_first_not_of(" \n\f"),
              std::string::npos);

    // Any file of the first job goes, so that one found later could come from the failing job
    // alone.
    std::filesystem::remove(pdf);
    printer.SetCopies(1);
    // The job asks for 2 copies while the printer stands at 1; after the exception the printer
    // must be back at 1.
    settings.copies = 2;
    EXPECT_THROW(PrintPages(false, true, 0, 0, 0, 0, 1, 3, settings, font, "Fehler",
                            [](std::uint16_t page, std::uint16_t, TPrintArea&) -> bool {
                                WriteTextAt(1, 1, "halb");
                                // Page 1 is complete by then, so the job is aborted with output
                                // already made, and the exception must still reach the caller.
                                if (page == 2) throw std::runtime_error("Abbruch");
                                return true;
                            }),
                 std::runtime_error);
    EXPECT_FALSE(std::filesystem::exists(pdf));  // the aborted document is dropped
    EXPECT_EQ(printer.Copies(), 1);
    EXPECT_FALSE(printer.Landscape());

    // The printer works again afterwards.
    EXPECT_EQ(PrintPages(false, false, 0, 0, 0, 0, 1, 1, settings, font, "wieder",
                         [](std::uint16_t, std::uint16_t, TPrintArea&) {
                             WriteTextAt(2, 2, "wieder");
                             return true;
                         }),
              1);
    EXPECT_NE(RunShell("pdftotext '" + pdf + "' - 2>/dev/null").out.find("wieder"), std::string::npos);
}

}  // namespace
}  // namespace valdoran
