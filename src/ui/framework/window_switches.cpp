/*
 * Holds the one definition of each window switch, initially false.
 */
#include "ui/framework/window_switches.h"

namespace valdoran {

bool WindowTraceSwitch = false;
bool ConstructionTraceSwitch = false;
bool DockingSwitch = false;

}  // namespace valdoran
