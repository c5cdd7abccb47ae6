/*
 * Runs print jobs through a QPrinter and shows the print dialogs. BeginDoc opens a painter on the
 * printer and a canvas on that painter; drawing then goes through Canvas() and NewPage() until
 * EndDoc or Abort takes both down. Output file, copies, orientation and title are kept in the
 * QPrinter itself, not in fields of the class. The free functions work on the default printer or
 * on a QPrinter passed in and keep no state of their own.
 */
#include "platform/qt_printer.h"

#include <QFile>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <stdexcept>

#include "platform/device_caps.h"
#include "platform/dialog_parent.h"
#include "platform/qt_convert.h"

namespace valdoran {

namespace {

constexpr int kPrintResolution = kScreenPixelsPerInch;

}  // namespace

TQtPrinter::TQtPrinter() : printer_(std::make_unique<QPrinter>(QPrinter::ScreenResolution)) {
    printer_->setResolution(kPrintResolution);
    // With full page on, width() and height() measure the sheet and not just its printable part,
    // and the origin is the sheet's corner.
    printer_->setFullPage(true);
    printer_->setPageSize(QPageSize(QPageSize::A4));
}

TQtPrinter::~TQtPrinter() {
    // A job still open is ended, not aborted, so the pages drawn so far are kept.
    if (painter_ && painter_->isActive()) painter_->end();
}

void TQtPrinter::SetOutputFile(const std::string& linuxPath) {
    if (linuxPath.empty()) {
        printer_->setOutputFormat(QPrinter::NativeFormat);
        printer_->setOutputFileName(QString());
    } else {
        // The format is set explicitly, so a path without a .pdf ending still gives a PDF.
        printer_->setOutputFormat(QPrinter::PdfFormat);
        printer_->setOutputFileName(QString::fromStdString(linuxPath));
    }
}

void TQtPrinter::SetCopies(int copies) {
    printer_->setCopyCount(std::max(copies, 1));
}

int TQtPrinter::Copies() const {
    return printer_->copyCount();
}

void TQtPrinter::SetLandscape(bool landscape) {
    printer_->setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

bool TQtPrinter::Landscape() const {
    return printer_->pageLayout().orientation() == QPageLayout::Landscape;
}

void TQtPrinter::SetTitle(std::string_view title) {
    printer_->setDocName(ToQString(title));
}

std::string TQtPrinter::Title() const {
    return FromQString(printer_->docName());
}

void TQtPrinter::BeginDoc() {
    // Only native output needs a printer; a PDF job runs on a machine without one.
    if (printer_->outputFormat() == QPrinter::NativeFormat && !SystemHasDefaultPrinter())
        throw std::runtime_error("Kein Drucker vorhanden");
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(printer_.get())) {
        // Drops the painter that failed to start, so that a later EndDoc or Abort finds no job to
        // end.
        painter_.reset();
        throw std::runtime_error("Druckauftrag konnte nicht begonnen werden");
    }
    // The page size is taken at this moment, so the orientation has to be set before the document
    // begins.
    canvas_ = std::make_unique<QtCanvas>(*painter_, TRect{0, 0, PageWidth(), PageHeight()});
}

void TQtPrinter::NewPage() {
    if (!printer_->newPage()) throw std::runtime_error("Neue Seite fehlgeschlagen");
}

void TQtPrinter::EndDoc() {
    // The canvas was built on the painter and so goes before it. Without an open job the whole
    // method does nothing.
    canvas_.reset();
    if (painter_) painter_->end();
    painter_.reset();
}

void TQtPrinter::Abort() {
    canvas_.reset();
    if (painter_ && painter_->isActive()) {
        // The abort comes before end(), which would otherwise complete the run as an ordinary job.
        printer_->abort();
        painter_->end();
    }
    painter_.reset();
    // The unfinished PDF is deleted only after the painter has let go of it.
    if (printer_->outputFormat() == QPrinter::PdfFormat && !printer_->outputFileName().isEmpty())
        QFile::remove(printer_->outputFileName());
}

int TQtPrinter::PageWidth() const {
    return printer_->width();
}

int TQtPrinter::PageHeight() const {
    return printer_->height();
}

TDeviceSize TQtPrinter::DeviceSize() const {
    TDeviceSize size;
    GetDeviceSizePixels(printer_.get(), size.widthPixels, size.heightPixels);
    GetDeviceSizeMm(printer_.get(), size.widthMm, size.heightMm);
    return size;
}

ICanvas& TQtPrinter::Canvas() {
    // The reference is good only until EndDoc or Abort, which free the canvas.
    if (!canvas_) throw std::logic_error("printer canvas outside a document");
    return *canvas_;
}

bool SystemHasDefaultPrinter() {
    return !QPrinterInfo::defaultPrinter().isNull();
}

bool AnswerPrintDlg(PRINTDLGA& request) {
    if ((request.Flags & PD_RETURNDEFAULT) == 0) return false;
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    if (printer.isNull()) return false;
    // A request for 0 copies is answered with 1, and one for 3 stays at 3. A refused request
    // returned earlier, with its fields untouched.
    request.nCopies = std::max<std::uint16_t>(request.nCopies, 1);
    request.hDC = (request.Flags & PD_RETURNDC) != 0 ? 1 : 0;
    return true;
}

bool RunQtPrinterSetupDialog(QWidget* parent, QPrinter& printer) {
    QPrintDialog dialog(&printer, DialogParentOf(parent));
    dialog.setWindowTitle(QStringLiteral("Druckereinrichtung"));
    // setOptions replaces the dialog's whole set, so only the choice of printing to a file stays
    // on.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile);
    return ExecAboveOwner(dialog) == QDialog::Accepted;
}

bool RunQtPrintDialog(QWidget* parent, QPrinter& printer, TPrintDlgSettingsRec* settings) {
    QPrintDialog dialog(&printer, DialogParentOf(parent));
    if (settings) {
        // The PDF file is an entry of the printer list here, not a box:
        // it is always offered, or a machine without a printer could not
        // print at all.
        QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintToFile |
                                                           QAbstractPrintDialog::PrintShowPageSize |
                                                           QAbstractPrintDialog::PrintCollateCopies;
        if (settings->options[1]) options |= QAbstractPrintDialog::PrintPageRange;
        if (settings->options[2]) options |= QAbstractPrintDialog::PrintSelection;
        dialog.setOptions(options);
        dialog.setMinMax(settings->minPage, settings->maxPage);
        dialog.setFromTo(settings->fromPage, settings->toPage);
        // Copies and collation travel through the printer, the page numbers and range through the
        // dialog; the code after the dialog reads each back from the same place.
        printer.setCopyCount(std::max<int>(settings->copies, 1));
        printer.setCollateCopies(settings->collate != 0);
        // Code 1 is the selection, 2 a page range and any other value all pages. The way back uses
        // the same codes, with 0 for everything else.
        dialog.setPrintRange(settings->printRange == 1   ? QAbstractPrintDialog::Selection
                             : settings->printRange == 2 ? QAbstractPrintDialog::PageRange
                                                         : QAbstractPrintDialog::AllPages);
    }
    // When the user cancels, the caller's settings keep their old values.
    if (ExecAboveOwner(dialog) != QDialog::Accepted) return false;
    if (settings) {
        settings->copies = std::uint16_t(printer.copyCount());
        settings->collate = printer.collateCopies() ? 1 : 0;
        settings->fromPage = std::uint16_t(dialog.fromPage());
        settings->toPage = std::uint16_t(dialog.toPage());
        settings->printToFile = printer.outputFormat() == QPrinter::PdfFormat ? 1 : 0;
        settings->printRange = dialog.printRange() == QAbstractPrintDialog::Selection   ? 1
                               : dialog.printRange() == QAbstractPrintDialog::PageRange ? 2
                                                                                        : 0;
    }
    return true;
}

}  // namespace valdoran
