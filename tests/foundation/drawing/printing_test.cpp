#include "foundation/drawing/printing.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "foundation/drawing/drawing_fixture.h"
#include "foundation/messages/messages.h"

namespace valdoran {
namespace {

// A sheet of 800 x 1100 pixels on 200 x 275 mm: 4 pixels a millimetre.
class FakePrinter : public IPrinter {
  public:
    void SetCopies(int c) override { copies = c; }
    int Copies() const override { return copies; }
    void SetLandscape(bool l) override { landscape = l; }
    bool Landscape() const override { return landscape; }
    void SetTitle(std::string_view t) override { title = std::string(t); }
    std::string Title() const override { return title; }
    void BeginDoc() override {
        ++begun;
        canvas.SetFont(TFont{});
    }
    void NewPage() override { ++newPages; }
    void EndDoc() override { ++ended; }
    void Abort() override { ++aborted; }
    int PageWidth() const override { return 800; }
    int PageHeight() const override { return 1100; }
    TDeviceSize DeviceSize() const override { return TDeviceSize{800, 1100, 200, 275}; }
    ICanvas& Canvas() override { return canvas; }

    RecordingCanvas canvas{800, 1100};
    int copies = 1;
    bool landscape = false;
    std::string title;
    int begun = 0, newPages = 0, ended = 0, aborted = 0;
};

class PrintingTest : public testing_support::DrawingTest {
  protected:
    PrintingTest() {
        PrinterHook = [this]() -> IPrinter* { return &printer; };
        PrintState.lineSpacing = 0;
        InitPrintDlgSettings(3, settings);
        HeadlessBoxes().Clear();
    }
    ~PrintingTest() override { PrinterHook = nullptr; }

    int Print(int first, int last, int margin = 0, bool origin = true) {
        return PrintPages(origin, false, margin, 2 * margin, 3 * margin, 4 * margin, first, last,
                          settings, font, "Liste", [this](std::uint16_t page, std::uint16_t rows,
                                                          TPrintArea& area) {
                              pages.push_back(page);
                              this->rows = rows;
                              this->area = area;
                              return page != stopAt;
                          });
    }

    FakePrinter printer;
    TPrintDlgSettingsRec settings;
    TFontDesc font;
    std::vector<int> pages;
    int rows = 0;
    int stopAt = -1;
    TPrintArea area;
};

TEST_F(PrintingTest, TheDialogSettingsStartWithAllPagesOfOneCopy) {
    TPrintDlgSettingsRec s;
    InitPrintDlgSettings(7, s);
    const auto* b = reinterpret_cast<const std::uint8_t*>(&s);
    const std::uint8_t expected[18] = {0, 1, 0, 1, 0, 1, 0, 7, 0, 0, 0, 0, 7, 0, 0, 1, 1, 1};
    for (int i = 0; i < 18; ++i) EXPECT_EQ(b[i], expected[i]) << i;
    EXPECT_EQ(PrintState.dlgSettings.maxPage, 1);
}

TEST_F(PrintingTest, PagesRunFromFirstToLastOrToTheFirstRefusal) {
    settings.copies = 3;
    EXPECT_EQ(Print(2, 5), 4);
    EXPECT_EQ(pages, (std::vector<int>{2, 3, 4, 5}));
    EXPECT_EQ(printer.newPages, 3);
    EXPECT_EQ(printer.copies, 3);
    EXPECT_EQ(printer.title, "Liste");

    pages.clear();
    stopAt = 3;
    EXPECT_EQ(Print(2, 5), 2);
    EXPECT_EQ(pages, (std::vector<int>{2, 3}));
    EXPECT_EQ(printer.ended, 2);

    // First page beyond the last: the document is begun and ended, nothing painted.
    pages.clear();
    EXPECT_EQ(Print(6, 5), 0);
    EXPECT_TRUE(pages.empty());
    EXPECT_EQ(printer.begun, 3);
    EXPECT_EQ(printer.ended, 3);
    EXPECT_EQ(printer.aborted, 0);
}

TEST_F(PrintingTest, MarginsMakeTheAreaAndTheTextGrid) {
    Print(1, 1, 0);
    EXPECT_EQ(area.left, 0);
    EXPECT_EQ(area.right, 800);
    EXPECT_EQ(area.bottom, 1100);

    Print(1, 1, 10);  // 10, 20, 30 and 40 mm at 4 pixels a millimetre
    EXPECT_EQ(area.left, 40);
    EXPECT_EQ(area.top, 80);
    EXPECT_EQ(area.right, 800 - 120);
    EXPECT_EQ(area.bottom, 1100 - 160);
    EXPECT_EQ(Environment.drawAreaLeft, 40);
    EXPECT_EQ(Environment.drawAreaWidth, 680);
    EXPECT_EQ(Environment.halfDrawAreaHeight, 470);
    // The default font of the printer: h = 13, rows of 18, columns of 9;
    // whole cells inside the area.
    EXPECT_EQ(TextScreen.textRowCount, (940 - 80) / 18);
    EXPECT_EQ(rows, TextScreen.textRowCount);
    EXPECT_EQ(TextScreen.textColumnCount, (680 - 40) / 9);
    // Row height and column width come back, the origin goes back to 0.
    EXPECT_EQ(TextScreen.lineHeight, 20);
    EXPECT_EQ(TextScreen.charWidth, 10);
    EXPECT_EQ(TextScreen.textOriginX, 0);
    EXPECT_EQ(OutputCanvas(), nullptr);
}

TEST_F(PrintingTest, LineSpacingTakesOverAboveTenAndRowsDoNotWrap) {
    std::uint16_t lineHeight = 0;
    const auto painter = [&lineHeight](std::uint16_t, std::uint16_t, TPrintArea&) {
        lineHeight = TextScreen.lineHeight;
        return false;
    };
    PrintState.lineSpacing = 10;
    PrintPages(false, false, 0, 0, 0, 0, 1, 1, settings, font, "x", painter);
    EXPECT_EQ(lineHeight, 18);
    PrintState.lineSpacing = 11;
    PrintPages(false, false, 0, 0, 0, 0, 1, 1, settings, font, "x", painter);
    EXPECT_EQ(lineHeight, 11);
    PrintState.lineSpacing = 0;

    // A one-point font gives rows of 1 pixel: 1100 rows, not 1100 mod 256.
    MakeFontDesc("Courier New", 1, false, 0, font);
    Print(1, 1);
    EXPECT_EQ(rows, 1100);
}

TEST_F(PrintingTest, TheFontAndTheTitleOfTheJob) {
    MakeFontDesc("Courier New", 12, true, 0, font);
    const std::string longTitle(90, 'T');
    PrintPages(true, true, 0, 0, 0, 0, 1, 1, settings, font, longTitle,
               [](std::uint16_t, std::uint16_t, TPrintArea&) { return false; });
    EXPECT_EQ(printer.title, std::string(80, 'T'));
    EXPECT_TRUE(printer.landscape);
    EXPECT_EQ(printer.canvas.Font().name, "Courier New");
    EXPECT_EQ(printer.canvas.Font().height, FontHeightForSize(12));
    EXPECT_EQ(TextScreen.charHeight, 16);
}

TEST_F(PrintingTest, AFailingJobLeavesTheStateAsItWas) {
    printer.copies = 2;
    printer.title = "alt";
    TextScreen.textRowCount = 33;
    Environment.drawAreaWidth = 1234;
    RecordingCanvas window;
    SetOutputTarget(&window, 500, 500);
    settings.copies = 4;
    EXPECT_THROW(PrintPages(true, true, 0, 0, 0, 0, 1, 3, settings, font, "neu",
                            [](std::uint16_t page, std::uint16_t, TPrintArea&) -> bool {
                                if (page == 2) throw std::runtime_error("Papierstau");
                                return true;
                            }),
                 std::runtime_error);
    EXPECT_EQ(printer.aborted, 1);
    EXPECT_EQ(printer.ended, 0);
    EXPECT_EQ(printer.copies, 2);
    EXPECT_EQ(printer.title, "alt");
    EXPECT_FALSE(printer.landscape);
    EXPECT_EQ(TextScreen.textRowCount, 33);
    EXPECT_EQ(TextScreen.textOriginX, 0);
    EXPECT_EQ(Environment.drawAreaWidth, 1234);
    EXPECT_EQ(OutputCanvas(), &window);
}

TEST_F(PrintingTest, WithoutAPrinterNothingIsPrintedAndTheUserIsTold) {
    PrinterHook = nullptr;
    EXPECT_EQ(Print(1, 2), 0);
    EXPECT_TRUE(pages.empty());
    ASSERT_EQ(HeadlessBoxes().shown.size(), 1u);
    EXPECT_EQ(HeadlessBoxes().shown[0].text, "Kein Drucker vorhanden");
    std::uint32_t dc = 7;
    GetPrinterDC(dc);
    EXPECT_EQ(dc, 0u);
    bool confirmed = true;
    ShowPrintDialogWith(settings, confirmed);
    EXPECT_FALSE(confirmed);
}

}  // namespace
}  // namespace valdoran
