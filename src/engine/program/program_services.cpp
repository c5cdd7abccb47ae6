// The program object's services of the run and the project layer's
// program-wide hooks that it serves.
#include "engine/program/program_startup.h"
#include "project/model/access_hooks.h"
#include "project/program/program_clock.h"
#include "project/names/project_text_helpers.h"
#include "project/records/record_defaults.h"
#include "project/code/sys_routine_view.h"

namespace valdoran {

void ValdoranProgram::InstallRunServices() {
    TRunClockHooks& h = clock_.hooks;
    // The program has no windows of its own: the data sets are switched
    // without one; the main window puts its own switch here once it shows
    // the visualisation and the control panel.
    h.switchStartDatensaetze = [this] {
        std::uint16_t visuResult = 0;
        std::uint16_t panelResult = 0;
        visuSets_.SwitchStartDatensaetze(visuResult, nullptr, panelResult, nullptr);
    };
    h.resetCastRunState = [this] { ResetCastRunState(*session_.cast); };
    // Routine error lines carry the program clock's date and time.
    routines_.dispatcher.protocol.dateTime = [] { return GetDateTimeText(); };
}

void ValdoranProgram::InstallProgramHooks() {
    InstallSysRoutineView(&routineView_);
    ProtokollLineTimeHook = [this](std::string_view text) {
        model_->protokoll.AddProtokollLineTime(text);
    };
    MaxRechendauerHook = [this](TReal6 ms) { clock_.stat.maxRechendauer = ms; };
    ProgramLinZeitHook = [] { return GetLinZeitNow(); };
    ConfirmationsSettingHook = [this] { return data_.param.confirmChanges != 0; };
    SecondConfirmationsSettingHook = [this] { return data_.param.confirmMoves != 0; };
}

void ValdoranProgram::RemoveProgramHooks() {
    InstallSysRoutineView(nullptr);
    ProtokollLineTimeHook = nullptr;
    MaxRechendauerHook = nullptr;
    ProgramLinZeitHook = nullptr;
    ConfirmationsSettingHook = nullptr;
    SecondConfirmationsSettingHook = nullptr;
}

}  // namespace valdoran
