/*
 * Gets the drawing probe's answer and speech output ready for a run or an information view.
 * InstallRunOutputs() sets two hooks: one does the whole preparation, the other only starts speech
 * that is still missing.
 */
#include "ui/mainwindow/run/run_outputs.h"

#include "dialogs/settings/project_settings_pages.h"
#include "engine/program/program_startup.h"
#include "services/speech/install_speech_output.h"
#include "services/speech/speech_api.h"
#include "ui/mainwindow/commands/window_commands.h"

namespace valdoran {

namespace {

// The program draws no OpenGL picture: the probe finds no context.
bool ProbeOpenGl() {
    ++RunOutputs().probes;
    return false;
}

}  // namespace

TRunOutputs& RunOutputs() {
    static TRunOutputs outputs;
    return outputs;
}

void StartSpeechOutputIfMissing(ValdoranProgram& program) {
    if (IsSprachausgabeReady()) return;
    InstallSpeechOutput(program);
}

void PrepareRunOutputs(ValdoranProgram& program) {
    RunOutputs().prepared = true;
    SettingsEnvironment().openGlAvailable = ProbeOpenGl();
    StartSpeechOutputIfMissing(program);
}

void InstallRunOutputs(ValdoranProgram& program) {
    ValdoranProgram* p = &program;
    PrepareSystemInfoOutputs = [p] {
        // PrepareRunOutputs() does not look at the flag itself, so a direct call probes again;
        // this test keeps the hook from repeating a finished preparation.
        if (!RunOutputs().prepared) PrepareRunOutputs(*p);
    };
    AfterSpeechInfo = [p] { StartSpeechOutputIfMissing(*p); };
}

}  // namespace valdoran
