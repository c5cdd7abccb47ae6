#pragma once
// The painters of the measurement-file views and the 3D body information:
// 47 "Messdatei bearbeiten" (the header of the current measurement file),
// 56 the measurement files of the project's storage processes, 112 the
// information of the 3D body of the window's current line.

namespace valdoran {

class ValdoranProgram;

void RegisterFileViewPainters(ValdoranProgram& program);

// The rows the measurement-file list of view 56 starts its storage
// processes at (storage process n in row kMessdateiListFirstRow + n - 1).
inline constexpr int kMessdateiListFirstRow = 6;

}  // namespace valdoran
