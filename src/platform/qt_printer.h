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

class TQtPrinter : public TPrinter {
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
// The system's print dialog service without a dialog: a request with
// PD_RETURNDEFAULT is answered for the default printer (false without
// one); with PD_RETURNDC its device context is 1. Any other request is
// refused: the dialogs below are what the user sees.
bool AnswerPrintDlg(PRINTDLGA& request);
// The print dialog on the printer above the parent, started from the
// settings (nullptr: the plain dialog); the user's choices go back into
// them. It offers "Print to File (PDF)" beside the system's printers, so
// it serves on a machine without any. True: confirmed.
bool RunQtPrintDialog(QWidget* parent, QPrinter& printer, TPrintDlgSettingsRec* settings);
// The printer set-up: the same dialog for the printer, its paper and
// orientation, with no page choice. True: confirmed.
bool RunQtPrinterSetupDialog(QWidget* parent, QPrinter& printer);

}  // namespace valdoran
