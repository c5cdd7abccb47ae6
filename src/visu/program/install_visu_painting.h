#pragma once
// Connects the painters to the program: the project whose settings and
// variables they read, the program settings (editor grid, speech switches)
// and the run-protocol procedure, which hands texts to the open project's
// run protocol.

namespace valdoran {

class ValdoranProgram;

void InstallVisuPainting(ValdoranProgram& program);
// Back to a program without a project: nothing read, texts emptied.
void ResetVisuPainting();

}  // namespace valdoran
