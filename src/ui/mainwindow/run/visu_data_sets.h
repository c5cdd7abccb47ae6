#pragma once
// The data sets a running project shows: the visualisation of the main
// window (group 1) and the control panel of child 12 (group 2), switched
// by the project's requests in system variables 20 and 21 after every
// cycle and replay step, together with the other interface requests of
// system variables 22..24.

namespace valdoran {

class ValdoranProgram;

// Group 1: only while the main window shows a live visualisation and for a
// different set within the group's sets; the main window's help id becomes
// 600 + n. Group 2: n not 0 and not the shown one; a number above the
// group's sets asks to hide the control panel.
void SwitchVisuDataSet(ValdoranProgram& program, int group, int n);
// System variables 20..24 of a running project carried out, once per cycle.
void ApplyRunInterfaceRequests(ValdoranProgram& program);
// The data-set requests only (after a replay step).
void ApplyRunDatensatzRequests(ValdoranProgram& program);

}  // namespace valdoran
