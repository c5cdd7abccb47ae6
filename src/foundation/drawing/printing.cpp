/*
 * Drives print jobs and the print dialogs through replaceable hooks; an empty hook counts as no
 * printer or as a cancelled dialog. A job passes through global state: PrintPages points the
 * output target at the printer's canvas, loads the font metrics, line height, draw area and text
 * grid into TextScreen and Environment, then calls the painter once a page, which reads its layout
 * from there. Because those globals are shared with the other painters, a snapshot is taken before
 * the first change and put back when anything throws.
 */
#include "foundation/drawing/printing.h"

#include <algorithm>
#include <cmath>

#include "foundation/drawing/text_screen.h"
#include "foundation/messages/messages.h"
#include "foundation/numbers/number_helpers.h"

namespace valdoran {

std::function<TPrinter*()> PrinterHook;
std::function<bool(PRINTDLGA&)> PrintDlgHook;
std::function<bool(TWindowRef, TPrintDlgSettingsRec*)> PrintDialogHook;
std::function<bool(TWindowRef)> PrinterSetupHook;
std::uint32_t PrinterDC = 0;
std::uint8_t PrintLineSpacing = 0;
std::uint16_t PrintNextItem = 0;
// Filled while the globals are initialised, so a dialog opened before any other set-up already
// shows one copy of page 1 of 1 and not zeros.
TPrintDlgSettingsRec PrintDlgSettings = [] {
    TPrintDlgSettingsRec s;
    InitPrintDlgSettings(1, s);
    return s;
}();

namespace {

// What a job changes, to put back when it fails.
struct TJobSnapshot {
    // The initialisers copy the globals at the moment a TJobSnapshot is constructed, so declaring
    // one is what takes the snapshot; it has to stand before the first change.
    TTextScreen text = TextScreen;
    TOutputTarget output = Output;
    TEnvironment environment = Environment;
};

struct TPrinterSnapshot {
    int copies;
    bool landscape;
    std::string title;
};

int Round(Extended v) {
    return int(RealToLong(v));
}

}  // namespace

// The page count must fit in 16 bits, as the record keeps no more. The reset comes first, so
// options[0] and all fields not named here end up 0.
void InitPrintDlgSettings(int pageCount, TPrintDlgSettingsRec& s) {
    s = TPrintDlgSettingsRec{};
    s.copies = 1;
    s.fromPage = 1;
    s.minPage = 1;
    s.maxPage = std::uint16_t(pageCount);
    s.toPage = std::uint16_t(pageCount);
    s.printRange = 0;
    s.options[1] = s.options[2] = s.options[3] = 1;
}

TPrinter* Printer() {
    return PrinterHook ? PrinterHook() : nullptr;
}

void InitPrintDlgStruct(TWindowRef owner, PRINTDLGA& request) {
    request = PRINTDLGA{};
    request.lStructSize = sizeof(PRINTDLGA);
    request.hwndOwner = owner;
    request.Flags = PD_RETURNDEFAULT;
    request.nMaxPage = 65535;
    request.nCopies = 1;
}

// Asks twice: the first request finds out whether the service answers at all, and only then does
// the second ask for a device context. As dc starts at 0, each early return means none.
void GetPrinterDC(TWindowRef owner, std::uint32_t& dc) {
    dc = 0;
    if (!PrintDlgHook) return;
    PRINTDLGA request;
    InitPrintDlgStruct(owner, request);
    if (!PrintDlgHook(request)) return;
    request.Flags = PD_RETURNDEFAULT | PD_RETURNDC;
    request.hDC = 0;
    if (PrintDlgHook(request)) dc = request.hDC;
}

void RunPrintDialog(TWindowRef owner, bool& confirmed) {
    confirmed = PrintDialogHook && PrintDialogHook(owner, nullptr);
}

void RunPrintDialogWith(TWindowRef owner, TPrintDlgSettingsRec& settings, bool& confirmed) {
    // The dialog works on a copy, so a cancelled one leaves the caller's settings untouched
    // whatever it wrote.
    TPrintDlgSettingsRec chosen = settings;
    confirmed = PrintDialogHook && PrintDialogHook(owner, &chosen);
    if (!confirmed) return;
    // The caller's option bytes overwrite those in the copy before it is assigned back; in the
    // other order the dialog's changes to them would get through.
    std::copy(std::begin(settings.options), std::end(settings.options), std::begin(chosen.options));
    settings = chosen;
}

void ShowPrintDialog(TWindowRef owner, bool& confirmed) {
    RunPrintDialog(owner, confirmed);
}

void ShowPrintDialogWith(TWindowRef owner, TPrintDlgSettingsRec& settings, bool& confirmed) {
    RunPrintDialogWith(owner, settings, confirmed);
}

void SetPrinterCopies(const TPrintDlgSettingsRec& settings, TPrinter& printer) {
    printer.SetCopies(settings.copies);
}

// Margins must lie in 0..65535, being cast to 16 bits unsigned. With 10 pixels per mm and a page
// 2000 wide, a left margin of 20 and a right one of 15 give left 200 and right 2000 - 150 = 1850.
void ComputePrintArea(const TDeviceSize& device, int pageWidth, int pageHeight, int left, int top,
                      int right, int bottom, TPrintArea& area) {
    TReal6 x, y;
    GetPixelsPerMm(device, x, y);
    const Extended fx = Extended(x), fy = Extended(y);
    area.left = Round(fx * std::uint16_t(left));
    area.top = Round(fy * std::uint16_t(top));
    area.right = pageWidth - Round(fx * std::uint16_t(right));
    area.bottom = pageHeight - Round(fy * std::uint16_t(bottom));
}

int PrintPages(bool setOrigin, bool landscape, int left, int top, int right, int bottom,
               int firstPage, int lastPage, const TPrintDlgSettingsRec& settings,
               const TFontDesc& font, std::string_view title, const TPrintPageProc& painter) {
    TPrinter* printer = Printer();
    if (!printer) {
        ShowMessageText("Kein Drucker vorhanden");
        return 0;
    }
    const TJobSnapshot before;
    const TPrinterSnapshot printerBefore{printer->Copies(), printer->Landscape(), printer->Title()};
    // On success these two go back and the origin becomes 0, while the full snapshot serves
    // failures alone.
    const std::uint16_t savedLineHeight = TextScreen.LineHeight;
    const std::uint16_t savedCharWidth = TextScreen.CharWidth;
    const std::string jobTitle(title.substr(0, 80));
    int printed = 0;
    bool begun = false;
    try {
        SetPrinterCopies(settings, *printer);
        printer->SetLandscape(landscape);
        printer->SetTitle(jobTitle);
        printer->BeginDoc();
        // Set only once BeginDoc has returned, so that a document that never began is not aborted.
        begun = true;
        const int pageWidth = printer->PageWidth();
        const int pageHeight = printer->PageHeight();
        ICanvas& canvas = printer->Canvas();
        if (!font.name.empty()) {
            TFontObject object = MakeFontFromName(font.size, font.italic != 0, false, 0,
                                                  font.name.view());
            if (object) canvas.SetFont(*object);
            FreeFont(object);
        }
        // Read back from the canvas, so the metrics fit the chosen font or, with an empty font
        // name, the one the canvas already had.
        const TFont printerFont = canvas.Font();
        UseFontMetrics(&printerFont);
        // Has to follow UseFontMetrics, as it overrides the line height taken from the font. The
        // half height is kept in step: 45 gives 22.
        if (PrintLineSpacing > 10) {
            TextScreen.LineHeight = PrintLineSpacing;
            TextScreen.HalfLineHeight = std::uint16_t(TextScreen.LineHeight / 2);
        }
        SetOutputTarget(&canvas, pageWidth, pageWidth);
        TPrintArea area;
        ComputePrintArea(printer->DeviceSize(), pageWidth, pageHeight, left, top, right, bottom,
                         area);
        Environment.DrawAreaLeft = std::uint16_t(area.left);
        Environment.DrawAreaTop = std::uint16_t(area.top);
        // Despite their names, the width and height receive the right and bottom coordinates: in
        // an area from 200 to 1850 the width is 1850 and its half 925.
        Environment.DrawAreaWidth = std::uint16_t(area.right);
        Environment.DrawAreaHeight = std::uint16_t(area.bottom);
        Environment.HalfDrawAreaWidth = std::uint16_t(std::int16_t(area.right) / 2);
        Environment.HalfDrawAreaHeight = std::uint16_t(std::int16_t(area.bottom) / 2);
        if (setOrigin) {
            TextScreen.TextOriginX = std::int16_t(area.left);
            TextScreen.TextOriginY = std::int16_t(area.top);
        }
        // Whole cells inside the area: the cell of the area's far corner
        // would reach beyond the margin.
        int cols = 0, rows = 0;
        PixelToTextCell(area.right - area.left, area.bottom - area.top, cols, rows);
        // The floor of 0 is needed because the counts are unsigned: -1 would turn into 65535
        // columns.
        TextScreen.TextColumnCount = std::uint16_t(std::max(cols - 1, 0));
        TextScreen.TextRowCount = std::uint16_t(std::max(rows - 1, 0));
        const std::uint16_t pageRows = TextScreen.TextRowCount;

        // The counter is wider than the page numbers, so that it cannot
        // wrap: after page 65535 the job ends.
        const int last = std::min(lastPage, kLastPrintPage);
        int page = std::max(firstPage, 0);
        // With an empty range the document is still begun and ended, but the painter is not called
        // and the result is 0.
        bool goOn = page <= last;
        while (goOn) {
            // BeginDoc supplies the first page, so a new one is started only before the second and
            // later ones. For pages 3 to 5 with a painter that answers false on page 4, there is
            // one NewPage and the result is 2.
            if (printed > 0) printer->NewPage();
            ++printed;
            goOn = painter(std::uint16_t(page), pageRows, area);
            ++page;
            if (page > last) goOn = false;
        }
        printer->EndDoc();
        // The printer's canvas is gone with the document: the next painter
        // sets its own target.
        SetOutputTarget(nullptr);
    } catch (...) {
        // Also reached when EndDoc throws, since begun stays true to the end of the job.
        if (begun) printer->Abort();
        printer->SetCopies(printerBefore.copies);
        printer->SetLandscape(printerBefore.landscape);
        printer->SetTitle(printerBefore.title);
        TextScreen = before.text;
        Environment = before.environment;
        SetOutputTarget(before.output.canvas, before.output.controlClientWidth,
                        before.output.window.clientRight);
        throw;
    }
    TextScreen.LineHeight = savedLineHeight;
    TextScreen.CharWidth = savedCharWidth;
    if (setOrigin) {
        TextScreen.TextOriginX = 0;
        TextScreen.TextOriginY = 0;
    }
    return printed;
}

}  // namespace valdoran
