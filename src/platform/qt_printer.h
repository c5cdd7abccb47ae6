#pragma once
// The printer on Qt: print jobs of the drawing layer go to the system's
// default printer, or into a PDF file when an output file is set (print to
// file, and the tests). Pages are drawn at 96 pixels an inch over the whole
// sheet; the job's margins make the printable area.

#include <QPainter>
#include <QPrinter>
#include <memory>
#include <string>

#include "foundation/drawing/printing.h"
#include "platform/qt_canvas.h"

namespace valdoran {

class TQtPrinter : public IPrinter {
  public:
    TQtPrinter();
    ~TQtPrinter() override;

    // A PDF file (a Linux path) instead of the system's printer; empty: the printer.
    void SetOutputFile(const std::string& linuxPath);

    void SetCopies(int copies) override;
    int Copies() const override;
    void SetLandscape(bool landscape) override;
    bool Landscape() const override;
    void SetTitle(std::string_view title) override;
    std::string Title() const override;
    void BeginDoc() override;
    void NewPage() override;
    void EndDoc() override;
    void Abort() override;
    int PageWidth() const override;
    int PageHeight() const override;
    TDeviceSize DeviceSize() const override;
    ICanvas& Canvas() override;

    QPrinter& Printer() { return *printer_; }

  private:
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QPainter> painter_;
    std::unique_ptr<QtCanvas> canvas_;
};

// Whether the system has a default printer.
bool SystemHasDefaultPrinter();
// The print dialog on the printer, started from the settings (nullptr: the
// plain dialog); the user's choices go back into them. True: confirmed.
bool RunQtPrintDialog(QPrinter& printer, TPrintDlgSettingsRec* settings);

}  // namespace valdoran
