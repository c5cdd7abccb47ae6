#pragma once
// The outputs a run and the system information need before they start:
// the drawing probe of the main window's canvas (whether the program can
// draw its 3D view; this program has no 3D view and answers no, which the
// settings dialogs show as "not available") and speech output, started
// from the program settings when no voice exists yet. The system
// information (427) and the run-by-hand modes prepare them first when that
// was not done yet; the speech information (459) starts speech output
// afterwards when none is there.

namespace valdoran {

class ValdoranProgram;

struct TRunOutputs {
    bool prepared = false;  // marked for a new run
    int probes = 0;         // drawing probes taken
};
TRunOutputs& RunOutputs();

void PrepareRunOutputs(ValdoranProgram& program);
// Speech output from the program settings when no voice exists.
void StartSpeechOutputIfMissing(ValdoranProgram& program);

// The info views' hooks of the window commands.
void InstallRunOutputs(ValdoranProgram& program);

}  // namespace valdoran
