#pragma once
// The dialog of a process variable ("PVar-Parameter eingeben", dialog 307):
// name, unit, start value and user access of system variable p + 42, or
// the default name "PVar" + p. A standard dialog of five inputs; the
// record changes only on OK.

#include "foundation/messages/ui_hooks.h"
#include "project/model/model.h"

namespace valdoran {

// The ids the standard dialog gives its five inputs.
enum TPVarDlgItem : int {
    pvName = 300,
    pvEinheit = 301,
    pvStartwert = 302,
    pvAnwenderzugang = 303,
    pvStandardname = 304,
};

bool EditProcessVariable(TWindowRef owner, int p, SYSVAR& rec);

}  // namespace valdoran
