/*
 * Reduces each print dialog to a yes-or-no answer: an unset printer hook counts as cancelled, and
 * the print dialogs' confirmation flag starts out false.
 */
#include "ui/framework/generic/print_choice.h"

namespace valdoran {

bool AskPrinterSetup(TWindowRef owner) {
    return PrinterSetupHook && PrinterSetupHook(owner);
}

bool AskPrint(TWindowRef owner) {
    bool confirmed = false;
    RunPrintDialog(owner, confirmed);
    return confirmed;
}

bool AskPrintSettings(TWindowRef owner, TPrintDlgSettingsRec& settings) {
    bool confirmed = false;
    RunPrintDialogWith(owner, settings, confirmed);
    return confirmed;
}

}  // namespace valdoran
