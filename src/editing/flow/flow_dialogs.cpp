/*
 * Keeps one program-wide set of dialog callbacks, built on first use and emptied by a reset.
 */
#include "editing/flow/flow_dialogs.h"

namespace valdoran {

TFlowDialogs& FlowDialogs() {
    static TFlowDialogs dialogs;
    return dialogs;
}

void ResetFlowDialogs() {
    FlowDialogs() = TFlowDialogs{};
}

}  // namespace valdoran
