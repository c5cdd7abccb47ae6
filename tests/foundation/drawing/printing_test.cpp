/*
 * Prints to a fake printer and checks what a job does to the pages, the global drawing state and
 * the printer's own settings. The fixture installs the printer through a hook, and its Print
 * method runs PrintPages with a painter that records each page number, row count and area.
 * PrintPages sets up the text grid and the draw area for the job and puts most of it back
 * afterwards, also when the painter throws. The later tests cover the device context request and
 * the print dialogs, which are hooks as well.
 */
#include "foundation/drawing/printing.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "foundation/drawing/drawing_fixture.h"
#include "foundation/messages/messages.h"

namespace valdoran {
namespace {

// A sheet of 800 x 1100 pixels on 200 x 275 mm: 4 pixels a millimetre.
class FakePrinter : public TPrinter {
  public:
    void SetCopies(int c) override { copies = c; }
    int Copies() const override { return copies; }
    void SetLandscape(bool l) override { landscape = l; }
    bool Landscape() const override { return landscape; }
    void SetTitle(std::string_view t) override { title = std::string(t); }
    std::string Title() const override { return title; }
    void BeginDoc() override {
        ++begun;
        // Starting a document resets the font, so a font chosen before BeginDoc would be lost.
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
    // The counters add up over all jobs of a test, so later checks expect totals.
    int begun = 0, newPages = 0, ended = 0, aborted = 0;
};

class PrintingTest : public testing_support::DrawingTest {
  protected:
    // The spacing, the hook and the list of shown boxes are global, so each test starts them
    // afresh.
    PrintingTest() {
        PrinterHook = [this]() -> TPrinter* { return &printer; };
        PrintLineSpacing = 0;
        InitPrintDlgSettings(3, settings);
        HeadlessBoxes().Clear();
    }
    // The hook captures this and would otherwise point to a destroyed printer.
    ~PrintingTest() override { PrinterHook = nullptr; }

    int Print(int first, int last, int margin = 0, bool origin = true) {
        // The four margins are one, two, three and four times the argument, so two sides mixed up
        // give a wrong area.
        return PrintPages(origin, false, margin, 2 * margin, 3 * margin, 4 * margin, first, last,
                          settings, font, "Liste", [this](std::uint16_t page, std::uint16_t rows,
                                                          TPrintArea& area) {
                              pages.push_back(page);
                              this->rows = rows;
                              this->area = area;
                              // The page is recorded before the answer is given, so the refused
                              // page is in the list too. The default of -1 never equals an
                              // unsigned page number.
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
    // The record is compared byte by byte, which fixes its layout as well as its values. The 7
    // passed in turns up at bytes 7 and 12.
    const auto* b = reinterpret_cast<const std::uint8_t*>(&s);
    const std::uint8_t expected[18] = {0, 1, 0, 1, 0, 1, 0, 7, 0, 0, 0, 0, 7, 0, 0, 1, 1, 1};
    for (int i = 0; i < 18; ++i) EXPECT_EQ(b[i], expected[i]) << i;
    EXPECT_EQ(PrintDlgSettings.maxPage, 1);
}

TEST_F(PrintingTest, PagesRunFromFirstToLastOrToTheFirstRefusal) {
    settings.copies = 3;
    EXPECT_EQ(Print(2, 5), 4);
    EXPECT_EQ(pages, (std::vector<int>{2, 3, 4, 5}));
    // Four pages need three page changes, because the first page comes with BeginDoc.
    EXPECT_EQ(printer.newPages, 3);
    EXPECT_EQ(printer.copies, 3);
    EXPECT_EQ(printer.title, "Liste");

    pages.clear();
    stopAt = 3;
    // The page at which the painter refuses has been painted and counts: pages 2 and 3 make 2.
    EXPECT_EQ(Print(2, 5), 2);
    EXPECT_EQ(pages, (std::vector<int>{2, 3}));
    // A refusal is a normal end, so the document is ended and not aborted.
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
    EXPECT_EQ(Environment.DrawAreaLeft, 40);
    // The width is 800 - 120 = 680, counted from the edge of the sheet without taking off the left
    // margin. In the same way half the height is 940 / 2 = 470.
    EXPECT_EQ(Environment.DrawAreaWidth, 680);
    EXPECT_EQ(Environment.HalfDrawAreaHeight, 470);
    // The default font of the printer: h = 13, rows of 18, columns of 9;
    // whole cells inside the area.
    EXPECT_EQ(TextScreen.TextRowCount, (940 - 80) / 18);
    EXPECT_EQ(rows, TextScreen.TextRowCount);
    // Here the left margin is taken off: 640 / 9 gives 71 whole columns, as 860 / 18 above gives
    // 47 rows.
    EXPECT_EQ(TextScreen.TextColumnCount, (680 - 40) / 9);
    // Row height and column width come back, the origin goes back to 0.
    EXPECT_EQ(TextScreen.LineHeight, 20);
    EXPECT_EQ(TextScreen.CharWidth, 10);
    EXPECT_EQ(TextScreen.TextOriginX, 0);
    // No output target was set before the job, so none remains after it.
    EXPECT_EQ(OutputCanvas(), nullptr);
}

TEST_F(PrintingTest, LineSpacingTakesOverAboveTenAndRowsDoNotWrap) {
    std::uint16_t lineHeight = 0;
    const auto painter = [&lineHeight](std::uint16_t, std::uint16_t, TPrintArea&) {
        // The line height is put back when the job ends, so it has to be read while the page is
        // being painted.
        lineHeight = TextScreen.LineHeight;
        return false;
    };
    // At 10 the spacing still counts as unset and the font's 18 applies. From 11 on the value
    // itself is the row height.
    PrintLineSpacing = 10;
    PrintPages(false, false, 0, 0, 0, 0, 1, 1, settings, font, "x", painter);
    EXPECT_EQ(lineHeight, 18);
    PrintLineSpacing = 11;
    PrintPages(false, false, 0, 0, 0, 0, 1, 1, settings, font, "x", painter);
    EXPECT_EQ(lineHeight, 11);
    PrintLineSpacing = 0;

    // A one-point font gives rows of 1 pixel: 1100 rows, not 1100 mod 256.
    MakeFontDesc("Courier New", 1, false, 0, font);
    // In a single byte the count of 1100 would come out as 76.
    Print(1, 1);
    EXPECT_EQ(rows, 1100);
}

TEST_F(PrintingTest, TheFontAndTheTitleOfTheJob) {
    MakeFontDesc("Courier New", 12, true, 0, font);
    // The title is cut after 80 characters.
    const std::string longTitle(90, 'T');
    PrintPages(true, true, 0, 0, 0, 0, 1, 1, settings, font, longTitle,
               [](std::uint16_t, std::uint16_t, TPrintArea&) { return false; });
    EXPECT_EQ(printer.title, std::string(80, 'T'));
    EXPECT_TRUE(printer.landscape);
    // The font is still set after the job, which shows that it was chosen after BeginDoc had reset
    // it.
    EXPECT_EQ(printer.canvas.Font().name, "Courier New");
    EXPECT_EQ(printer.canvas.Font().height, FontHeightForSize(12));
    EXPECT_EQ(TextScreen.CharHeight, 16);
}

TEST_F(PrintingTest, AFailingJobLeavesTheStateAsItWas) {
    // Each value differs from the one the job would set, so an omitted restore shows up below.
    printer.copies = 2;
    printer.title = "alt";
    TextScreen.TextRowCount = 33;
    Environment.DrawAreaWidth = 1234;
    RecordingCanvas window;
    SetOutputTarget(&window, 500, 500);
    settings.copies = 4;
    EXPECT_THROW(PrintPages(true, true, 0, 0, 0, 0, 1, 3, settings, font, "neu",
                            [](std::uint16_t page, std::uint16_t, TPrintArea&) -> bool {
                                // Page 1 is painted completely first, so the error comes in the
                                // middle of an open document.
                                if (page == 2) throw std::runtime_error("Papierstau");
                                return true;
                            }),
                 std::runtime_error);
    // The job is aborted instead of ended, and the exception still reaches the caller once the
    // state has been put back.
    EXPECT_EQ(printer.aborted, 1);
    EXPECT_EQ(printer.ended, 0);
    EXPECT_EQ(printer.copies, 2);
    EXPECT_EQ(printer.title, "alt");
    EXPECT_FALSE(printer.landscape);
    EXPECT_EQ(TextScreen.TextRowCount, 33);
    EXPECT_EQ(TextScreen.TextOriginX, 0);
    EXPECT_EQ(Environment.DrawAreaWidth, 1234);
    EXPECT_EQ(OutputCanvas(), &window);
}

TEST_F(PrintingTest, WithoutAPrinterNothingIsPrintedAndTheUserIsTold) {
    PrinterHook = nullptr;
    EXPECT_EQ(Print(1, 2), 0);
    EXPECT_TRUE(pages.empty());
    // With no printer the user gets exactly one message, even though two pages were asked for.
    ASSERT_EQ(HeadlessBoxes().shown.size(), 1u);
    EXPECT_EQ(HeadlessBoxes().shown[0].text, "Kein Drucker vorhanden");
    // Handle and confirmation start with wrong answers, so both calls have to write their result.
    std::uint32_t dc = 7;
    GetPrinterDC(nullptr, dc);
    EXPECT_EQ(dc, 0u);
    bool confirmed = true;
    ShowPrintDialogWith(nullptr, settings, confirmed);
    EXPECT_FALSE(confirmed);
}

TEST_F(PrintingTest, AJobEndsAfterPage65535InsteadOfWrapping) {
    // Pages up to the last 16-bit page number and beyond it: a counter
    // that wrapped would start again at 0 and never end.
    const struct {
        // The bounds are int, so they can lie above the 16 bits in which the painter receives the
        // page number.
        int first, last;
        std::vector<int> pages;
    } cases[] = {
        {65534, 65535, {65534, 65535}},
        {65533, 70000, {65533, 65534, 65535}},
        {65535, kLastPrintPage, {65535}},
        {70000, 70001, {}},
    };
    for (const auto& c : cases) {
        pages.clear();
        // A range that starts at 70000 holds no valid page number and prints nothing. One that
        // only ends there stops at 65535.
        EXPECT_EQ(Print(c.first, c.last), int(c.pages.size())) << c.first;
        EXPECT_EQ(pages, c.pages) << c.first;
    }
    // A painter that always goes on gets every page number once.
    int calls = 0;
    EXPECT_EQ(PrintPages(false, false, 0, 0, 0, 0, 1, kLastPrintPage, settings, font, "viel",
                         [&calls](std::uint16_t page, std::uint16_t, TPrintArea&) {
                             // Comparing with a counter shows that no number is skipped or
                             // repeated, and the total below shows that the job ended.
                             EXPECT_EQ(page, std::uint16_t(++calls));
                             return true;
                         }),
              65535);
    EXPECT_EQ(calls, 65535);
}

TEST_F(PrintingTest, TheDefaultPrintersDeviceContextComesFromTwoRequests) {
    std::vector<PRINTDLGA> asked;
    int dc = 42;
    bool hasPrinter = true;
    PrintDlgHook = [&](PRINTDLGA& request) {
        asked.push_back(request);
        if (!hasPrinter) return false;
        // The handle is given only to a request that carries PD_RETURNDC, so the result 42 must
        // come from the second one.
        if (request.Flags & PD_RETURNDC) request.hDC = std::uint32_t(dc);
        return true;
    };
    int owner = 0;
    std::uint32_t got = 7;
    GetPrinterDC(&owner, got);
    EXPECT_EQ(got, 42u);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].lStructSize, sizeof(PRINTDLGA));
    EXPECT_EQ(asked[0].hwndOwner, &owner);
    EXPECT_EQ(asked[0].Flags, PD_RETURNDEFAULT);
    EXPECT_EQ(asked[0].Flags, 0x400u);
    EXPECT_EQ(asked[0].nMaxPage, 65535);
    EXPECT_EQ(asked[0].nCopies, 1);
    // None of the fields can be negative, so a sum of 0 means that each of them is 0.
    EXPECT_EQ(asked[0].nFromPage + asked[0].nToPage + asked[0].nMinPage + asked[0].hDC, 0);
    // The second request keeps PD_RETURNDEFAULT, 0x400, and adds PD_RETURNDC, 0x100.
    EXPECT_EQ(asked[1].Flags, 0x500u);

    hasPrinter = false;  // no default printer: 0 after one request
    asked.clear();
    GetPrinterDC(&owner, got);
    EXPECT_EQ(got, 0u);
    EXPECT_EQ(asked.size(), 1u);
    // The hook refers to local variables and is removed before they go out of scope. Without a
    // hook the handle is 0 as well.
    PrintDlgHook = nullptr;
    GetPrinterDC(&owner, got);
    EXPECT_EQ(got, 0u);
}

TEST_F(PrintingTest, ThePrintDialogsGetTheOwnerAndGiveBackAllButTheOptions) {
    TWindowRef shownOver = nullptr;
    PrintDialogHook = [&shownOver](TWindowRef owner, TPrintDlgSettingsRec* s) {
        shownOver = owner;
        // RunPrintDialog passes no settings, so the pointer has to be tested before anything is
        // written through it.
        if (!s) return true;
        s->copies = 5;
        s->printRange = 2;
        s->fromPage = 2;
        s->toPage = 3;
        s->options[1] = 0;
        return true;
    };
    int owner = 0;
    bool confirmed = false;
    RunPrintDialog(&owner, confirmed);
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(shownOver, &owner);
    ShowPrintDialogWith(&owner, settings, confirmed);
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(settings.copies, 5);
    EXPECT_EQ(settings.printRange, 2);
    EXPECT_EQ(settings.fromPage, 2);
    EXPECT_EQ(settings.options[1], 1);  // the options are the caller's
    PrintDialogHook = [](TWindowRef, TPrintDlgSettingsRec* s) {
        // The dialog changes the copies and is then cancelled. The caller's 5 must survive, so
        // changes may be taken over only after a confirmation.
        if (s) s->copies = 9;
        return false;
    };
    RunPrintDialogWith(&owner, settings, confirmed);
    EXPECT_FALSE(confirmed);
    EXPECT_EQ(settings.copies, 5);
    // The first hook held a reference to a local variable. Clearing the global also keeps it from
    // answering in other tests.
    PrintDialogHook = nullptr;
    EXPECT_EQ(Printer(), &printer);
}

}  // namespace
}  // namespace valdoran
