#pragma once
// The printer set-up and the print dialogs owned by a window. Each returns
// true exactly on OK; a cancelled dialog changes nothing.

#include "foundation/drawing/printing.h"
#include "foundation/messages/ui_hooks.h"

namespace valdoran {

// The printer set-up dialog: the printer (or PDF file) the jobs use.
bool AskPrinterSetup(TWindowRef owner);
// The print dialog with its defaults.
bool AskPrint(TWindowRef owner);
// The print dialog preset from the record (collate, copies, pages, range,
// print to file and the options its option bytes switch on); on OK the
// user's choices go back into it, the option bytes stay.
bool AskPrintSettings(TWindowRef owner, TPrintDlgSettingsRec& settings);

}  // namespace valdoran
