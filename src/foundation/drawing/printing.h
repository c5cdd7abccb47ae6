#pragma once
// Print jobs: text pages drawn through the text screen on the printer's
// canvas. A job points the output target at the printer, derives the text
// grid from the printer font and the page margins, and calls the caller's
// page painter once a page.
//
// Hooks: PrinterHook gives the printer object (none until the window layer
// installs its own; a job without a printer prints nothing and says so);
// DefaultPrinterHook tells whether the system has a default printer;
// PrintDialogHook is the print dialog (cancelled until the dialogs exist).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "foundation/drawing/canvas.h"
#include "foundation/drawing/environment.h"
#include "foundation/drawing/fonts.h"
#include "foundation/files/records.h"

namespace valdoran {

// The settings of the print dialog, 18 bytes.
VALDORAN_PACKED_BEGIN
struct VALDORAN_PACKED TPrintDlgSettingsRec {
    std::uint8_t collate = 0;
    std::uint16_t copies = 0;
    std::uint16_t fromPage = 0;
    std::uint16_t minPage = 0;
    std::uint16_t maxPage = 0;
    std::uint8_t printToFile = 0;
    std::uint8_t unused10 = 0;
    std::uint8_t printRange = 0;  // 0 all pages, 1 selection, 2 page numbers
    std::uint16_t toPage = 0;
    std::uint8_t options[4] = {};  // print to file, page numbers, selection, warning
};
VALDORAN_PACKED_END
static_assert(sizeof(TPrintDlgSettingsRec) == 18);
static_assert(offsetof(TPrintDlgSettingsRec, copies) == 1);
static_assert(offsetof(TPrintDlgSettingsRec, printRange) == 11);
static_assert(offsetof(TPrintDlgSettingsRec, toPage) == 12);

// One copy, pages 1 to n of 1..n, all pages; page numbers, selection and
// warning offered.
void InitPrintDlgSettings(int pageCount, TPrintDlgSettingsRec& settings);

// Left, top, right and bottom in printer pixels; right and bottom are
// coordinates.
struct TPrintArea {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};

// Page number, text rows of the page, the area; true: go on.
using TPrintPageProc = std::function<bool(std::uint16_t page, std::uint16_t rows, TPrintArea& area)>;

class IPrinter {
  public:
    virtual ~IPrinter() = default;
    virtual void SetCopies(int copies) = 0;
    virtual int Copies() const = 0;
    virtual void SetLandscape(bool landscape) = 0;
    virtual bool Landscape() const = 0;
    virtual void SetTitle(std::string_view title) = 0;
    virtual std::string Title() const = 0;
    // Throws std::runtime_error when the document cannot be begun.
    virtual void BeginDoc() = 0;
    virtual void NewPage() = 0;
    virtual void EndDoc() = 0;
    // Ends a document that failed; what was printed is dropped.
    virtual void Abort() = 0;
    virtual int PageWidth() const = 0;  // pixels
    virtual int PageHeight() const = 0;
    // Pixels and millimetres of the page.
    virtual TDeviceSize DeviceSize() const = 0;
    // The canvas of the document (valid between BeginDoc and EndDoc).
    virtual ICanvas& Canvas() = 0;
};

extern std::function<IPrinter*()> PrinterHook;
extern std::function<bool()> DefaultPrinterHook;
extern std::function<bool(TPrintDlgSettingsRec* settings)> PrintDialogHook;

struct TPrintState {
    std::uint32_t printerDC = 0;    // the default printer (0: none)
    std::uint8_t lineSpacing = 0;   // rows in printer pixels above 10; else the font's
    std::uint16_t nextItem = 0;     // the painters' running item number
    TPrintDlgSettingsRec dlgSettings;
};
extern TPrintState PrintState;

// printerDC := 1 when the system has a default printer, else 0.
void GetPrinterDC(std::uint32_t& dc);
void ShowPrintDialog(bool& confirmed);
// The user's choices go back into the settings when confirmed.
void ShowPrintDialogWith(TPrintDlgSettingsRec& settings, bool& confirmed);
void SetPrinterCopies(const TPrintDlgSettingsRec& settings, IPrinter& printer);
// The area inside margins in whole millimetres.
void ComputePrintArea(const TDeviceSize& device, int pageWidth, int pageHeight, int left, int top,
                      int right, int bottom, TPrintArea& area);

// Prints pages first..last through the painter (nothing painted when
// first > last). Returns the number of pages printed. The text metrics and
// the draw area keep the printer's values afterwards (the next painter sets
// its own); the output target is none, since the printer's canvas ends with
// the document. Without a printer
// nothing is printed and a message says so; a job that fails (the printer
// or the painter throws) is aborted, the metrics, output target and draw
// area get their values from before the job and the printer its copies,
// orientation and title, and the failure goes on to the caller.
int PrintPages(bool setOrigin, bool landscape, int left, int top, int right, int bottom,
               int firstPage, int lastPage, const TPrintDlgSettingsRec& settings,
               const TFontDesc& font, std::string_view title, const TPrintPageProc& painter);

}  // namespace valdoran
