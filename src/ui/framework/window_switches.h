#pragma once
// Program-wide switches of the window classes, all off after start-up:
// the trace switch the windows pass to TraceIf, the switch under which the
// window constructors trace, and the answer the windows give to docking.

namespace valdoran {

extern bool WindowTraceSwitch;
extern bool ConstructionTraceSwitch;
extern bool DockingSwitch;

}  // namespace valdoran
