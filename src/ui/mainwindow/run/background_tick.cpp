/*
 * Does the periodic and idle work of the main window. The background tick drives the autosave
 * countdown, the optional link hooks and the view shown after the start; the idle pass serves
 * voice commands, menu rebuilds and Autoplay. Both are steered by global state: the autosave
 * record, the hook variables, the suspend counter and the window's view type.
 */
#include "ui/mainwindow/run/background_tick.h"


#include "engine/program/program_startup.h"
#include "foundation/files/records.h"
#include "project/model/change_marks.h"
#include "project/program/program_state.h"
#include "ui/mainwindow/commands/autoplay.h"
#include "ui/mainwindow/program/main_hooks.h"
#include "ui/mainwindow/program/suspend_counter.h"
#include "ui/mainwindow/views/count_captions.h"
#include "ui/mainwindow/views/view_stack.h"
#include "project/session/project_io.h"
#include "ui/mainwindow/windows/main_window.h"
#include "ui/mainwindow/run/voice_commands.h"
#include "ui/mainwindow/run/master_slave_status.h"
#include "ui/mainwindow/run/project_run.h"

namespace valdoran {

namespace {

constexpr std::size_t kAutosaveIntervalAt = 1734;
constexpr std::size_t kAutosaveSwitchAt = 1738;

// The settings are addressed by byte offset, so a change to the layout of param moves what the two
// offsets above read.
const std::uint8_t* ParamBytes(ValdoranProgram& program) {
    return reinterpret_cast<const std::uint8_t*>(&program.Data().param);
}

// With an interval of 3, the tick that finds a change shows 12 s, the next three show 8, 4 and 0
// s, and the fourth asks.
void AutosaveStep(TAW& main, ValdoranProgram& program) {
    TAutosave& a = Autosave();
    if (a.state == 0) return;
    std::string changed;
    if (a.state == 1 && IsProjektModified(program.Model(), changed)) {
        a.state = 2;
        a.counter = 0;
    } else if (a.state == 2) {
        ++a.counter;
    }
    const std::int32_t interval = AutosaveInterval(program);
    if (a.counter > interval) {
        // Armed again before the question: after a No, the next tick finds the project still
        // modified and starts a new countdown.
        a.state = 1;
        a.counter = 0;
        if (AskJaNein(main, "Projektdaten speichern?"))
            SaveProjektFiles(program.Session(), program.Session().base);
    } else if (a.state == 2) {
        ShowStatusMessage("Autospeichern in " + std::to_string((interval - a.counter) * 4) + " s");
    }
}

}  // namespace

TAutosave& Autosave() {
    static TAutosave autosave;
    return autosave;
}

std::int32_t AutosaveInterval(ValdoranProgram& program) {
    return LoadAt<std::int32_t>(ParamBytes(program), kAutosaveIntervalAt);
}

// Also drops a countdown in progress, since the whole record is reset first.
void ArmAutosave(ValdoranProgram& program) {
    Autosave() = TAutosave{};
    Autosave().state = ParamBytes(program)[kAutosaveSwitchAt] != 0 ? 1 : 0;
}

// With next time 100 and period 10, a call at 105 is due and moves it to 110. A call at 125 gives
// 135, counted from now; being exactly one period late, at 110, also counts from now and gives
// 120.
bool ScheduleDue(std::int32_t now, TScheduleEntry& entry) {
    if (now < entry.nextTime) return false;
    entry.nextTime += entry.period;
    if (now >= entry.nextTime) entry.nextTime = now + entry.period;
    return true;
}

void InitMainView(TAW& main) {
    main.viewType = 1;
    main.helpId = 1;
    main.ShowMainMenu();
    RepaintWindow(main);
}

std::function<void(TAW& main)> SlaveLinkTick;
std::function<void(TAW& main)> AutoReadoutTick;

// The autosave question comes first, so the rest of the tick waits for its answer.
void BackgroundTick(TAW& main, ValdoranProgram& program) {
    AutosaveStep(main, program);
    if (AutoReadoutTick) AutoReadoutTick(main);
    if (SlaveLinkTick) SlaveLinkTick(main);
    if (TProjectRun* run = ProjectRun()) MasterSlaveBackgroundStep(program, *run, main);
    switch (main.viewType) {
        // Type 2 lasts until one tick and type 3 until the next, which sets up the main view; that
        // sets type 1, so it happens once.
        case 2: main.viewType = 3; break;
        case 3: InitMainView(main); break;
        case 32:
        case 86:
        case 530: RepaintWindow(main, true); break;
        case 528: RepaintWindow(main, false); break;
        default: break;
    }
    if (SlaveSmsTick) SlaveSmsTick(program);
}

std::function<void(ValdoranProgram&)> SlaveSmsTick;
std::function<void()> IdleFollowUp;

void idleaction(TAW& main, bool& done) {
    done = true;
    if (IdleFollowUp) IdleFollowUp();
    PollVoiceRecognition();
    // A requested menu rebuild stays flagged while work is suspended and is served by a later
    // pass.
    if (SuspendCounter != 0) return;
    if (MenuRebuildRequested) {
        // Cleared before the rebuild, so a request raised during it is kept for the next pass.
        MenuRebuildRequested = false;
        RebuildMenu(main);
    }
    // A run's protocol grows every cycle: its menus follow at its end.
    if (!ProjectRunning()) RebuildMenusOnCountChange();
    AutoplayIdle(main);
}

}  // namespace valdoran
