#pragma once
// Print jobs: text pages drawn through the text screen on the printer's
// canvas. A job points the output target at the printer, derives the text
// grid from the printer font and the page margins, and calls the caller's
// page painter once a page.
//
// Hooks: PrinterHook gives the printer object (none until the window layer
// installs its own; a job without a printer prints nothing and says so);
// PrintDlgHook is the system's print dialog service, which without a
// dialog tells the default printer (none until installed);
// PrintDialogHook is the print dialog the user answers, preset from the
// settings when given, and PrinterSetupHook the printer set-up dialog
// (both cancelled until the dialogs exist).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "foundation/drawing/canvas.h"
#include "foundation/drawing/environment.h"
#include "foundation/drawing/fonts.h"
#include "foundation/files/records.h"
#include "foundation/messages/ui_hooks.h"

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

class TPrinter {
  public:
    virtual ~TPrinter() = default;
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

extern std::function<TPrinter*()> PrinterHook;

// The printer object of the print jobs; nullptr without one.
TPrinter* Printer();

// The request to the system's print dialog service. With PD_RETURNDEFAULT
// it shows nothing and answers for the default printer; with PD_RETURNDC
// as well it returns the printer's device context in hDC (0: none).
inline constexpr std::uint32_t PD_RETURNDC = 0x100;
inline constexpr std::uint32_t PD_RETURNDEFAULT = 0x400;
struct PRINTDLGA {
    std::uint32_t lStructSize = 0;
    TWindowRef hwndOwner = nullptr;
    std::uint32_t hDC = 0;
    std::uint32_t Flags = 0;
    std::uint16_t nFromPage = 0;
    std::uint16_t nToPage = 0;
    std::uint16_t nMinPage = 0;
    std::uint16_t nMaxPage = 0;
    std::uint16_t nCopies = 0;
};

// True when the service answered the request.
extern std::function<bool(PRINTDLGA& request)> PrintDlgHook;
// Owner, and the settings to preset and read back (nullptr: the plain
// dialog). True: confirmed.
extern std::function<bool(TWindowRef owner, TPrintDlgSettingsRec* settings)> PrintDialogHook;
// The printer set-up dialog owned by the window: which printer (or PDF
// file) the jobs use, paper and orientation. True: confirmed.
extern std::function<bool(TWindowRef owner)> PrinterSetupHook;

// The device context of the system's default printer (0: none), found by
// the main window's set-up.
extern std::uint32_t PrinterDC;
// Rows of print jobs in printer pixels above 10; up to 10 the font's.
extern std::uint8_t PrintLineSpacing;
// The running number of the next item the listings' page painters print.
extern std::uint16_t PrintNextItem;
// The settings the print dialog of the graph windows shows and keeps.
extern TPrintDlgSettingsRec PrintDlgSettings;

// The request for the default printer: its own size, the owner, no dialog
// (PD_RETURNDEFAULT), pages up to 65535, one copy; all else 0.
void InitPrintDlgStruct(TWindowRef owner, PRINTDLGA& request);
// dc := the default printer's device context, 0 when there is none or
// the service refuses; shows nothing.
void GetPrinterDC(TWindowRef owner, std::uint32_t& dc);
// The print dialog owned by the window.
void RunPrintDialog(TWindowRef owner, bool& confirmed);
// The same dialog preset from the settings; confirmed, the user's choices
// (all but the option bytes) go back into them.
void RunPrintDialogWith(TWindowRef owner, TPrintDlgSettingsRec& settings, bool& confirmed);
void ShowPrintDialog(TWindowRef owner, bool& confirmed);
void ShowPrintDialogWith(TWindowRef owner, TPrintDlgSettingsRec& settings, bool& confirmed);
void SetPrinterCopies(const TPrintDlgSettingsRec& settings, TPrinter& printer);
// The area inside margins in whole millimetres.
void ComputePrintArea(const TDeviceSize& device, int pageWidth, int pageHeight, int left, int top,
                      int right, int bottom, TPrintArea& area);

// The highest page number of a job: page numbers are 16 bits wide, so a
// job ends after this page whatever its last page says.
inline constexpr int kLastPrintPage = 65535;

// Prints pages first..last through the painter (nothing painted when
// first > last, never beyond page 65535). Returns the number of pages printed. The text metrics and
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
