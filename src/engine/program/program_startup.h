#pragma once
// The program's one object of the core: the project model, the system
// routines, the file-name table and the state of the program start, with
// the whole start sequence behind Start(). The application's main() (or the
// main window) makes one ValdoranProgram, calls Start() before the main
// window exists, LoadLastProjekt() once it does, and Exit() when it closes.
//
// The hooks of the program start (project/program/program_start.h) that the core
// serves are installed here: building the routine and system variable
// tables and the English keyword table, unloading the add-in libraries, the
// user mode of the settings (UserModeHook), and
// through the program's project session (project/session/project_io.h) clearing,
// loading, setting up (a new project on the first start) and asking to save
// the project, the project file dialog and the
// slave link's port; the port driver component (engine/ports) and the IO
// cards, whose drivers load only from the program's drivers folder or its
// driver table; the run clock with the engine's process cycle and its
// catch-up flag as the interpreter's, the routine context bound to the
// clock's figures and to the settings (GetSysParam). The session's services
// of the engine and the program data are installed too (add-in list,
// identifier languages, writing .DRV and .ADI, the rescue mode and the
// default font of new projects, the IO cards released when another project
// opens, the connection records' defaults, the state list and the routine
// texts rebuilt at a load), the run's start data sets and cast reset, and
// the project layer's program-wide hooks (routine tables, run protocol
// lines, the clock's time and maximum calculation duration, the
// confirmation settings). The
// others (fonts, measurement files, graphs, system
// objects) stay for the layers above to install in `hooks` before they call
// Start(); a hook set before Start() is kept.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/interpreter/interpreter.h"
#include "engine/io/io_access.h"
#include "engine/io/io_card_drivers.h"
#include "engine/routines/routine_context.h"
#include "engine/run/process_cycle.h"
#include "engine/tables/sys_routine_view_of.h"
#include "engine/tables/sys_routines.h"
#include "project/files/file_names.h"
#include "project/model/model.h"
#include "project/program/program_start.h"
#include "project/session/project_session.h"
#include "project/run/run_clock.h"
#include "project/run/run_cycle.h"
#include "project/visu/undo_store.h"
#include "project/visu/visu_datasets.h"

namespace valdoran {

enum class TTestRunKind : std::uint8_t { SingleStep, Debug, SingleCycle };

class ValdoranProgram {
  public:
    ValdoranProgram();
    ~ValdoranProgram();
    ValdoranProgram(const ValdoranProgram&) = delete;

    // Services a higher layer installs on the program and hands to it to
    // own: they hold references to the program's tables, so they end first
    // when the program ends.
    std::vector<std::shared_ptr<void>> installedServices;
    ValdoranProgram& operator=(const ValdoranProgram&) = delete;

    // The start before the main window exists. programLinuxPath is the
    // program file (argv[0] resolved); its folder is the program folder.
    // A project named on the command line is loaded instead of the last one.
    // Returns whether the settings file could be read; the program is
    // started either way.
    bool Start(std::string_view programLinuxPath, std::string_view commandLineProjekt = {});
    // Loads the project to work on; true when its settings file was read.
    bool LoadLastProjekt();
    // The program end; writes the program data files that changed.
    void Exit();

    // A run without windows, as the main window's run commands and timer
    // drive it. BeginRun initialises the IO cards (refusing the run when one
    // fails) and starts the run; RunCycle runs one cycle, in which a run that
    // ends or aborts is ended or aborted once.
    // projectChecked: the caller has run the project check already.
    bool BeginRun(bool projectChecked = false);
    TRunOutcome RunCycle();
    bool Running() const { return clock_.projektRunning; }
    // The user's end of a running run: the processes go to their end steps
    // (in master mode, or when process 1 has none, the run ends at once, as
    // a normal end: "Projektausführung beendet", the IO cards closed).
    // Returns the outcome; Running when the end steps still have to run.
    TRunOutcome RequestRunEnd();
    // The user's abort: the abort steps, "Projektausführung abgebrochen".
    // Without a run: Ended and false, nothing done.
    bool AbortRun();
    // The test modes of the run menu, driven command by command: after the
    // IO cards, "Einzelschrittmodus" and "Debugmodus" set the run clock's
    // single-step word, "Einzeltaktmodus" clears it, and the run starts.
    // Each NextTestStep is one test command (RunClock::RunTestStep), refused
    // with "bereits Beendet" once the test has stopped. A statement's
    // SetDebugMode changes the single-step word for the next commands.
    bool BeginTestRun(TTestRunKind kind);
    bool NextTestStep();

    // What the program shows when it ends with a run-time error: the serial
    // link, the add-in libraries and the IO cards are closed and the error is
    // reported (ProgramExitHandler). Start() installs it as the terminate
    // handler of the program (an exception nobody caught), the previous one
    // is called afterwards and comes back when the object goes.
    void ReportRunTimeError(int errorCode, int errorValue);

    // Is this driver library registered in the program's driver table?
    bool IsTreiberRegistered(std::string_view driverPath) const;

    // The identifier language switches on the program's project; each
    // returns the number of names replaced in the project's texts. After the
    // system names are switched the tables carry the names of the new
    // language and the project's settings name it.
    int SwitchSystemNames(int oldLanguage, int newLanguage);
    int SwitchKeywords(int oldLanguage, int newLanguage, bool& ok);

    ProjectModel& Model() { return *model_; }
    SysRoutines& Routines() { return routines_; }
    TProjektFileNameTable& FileNames() { return fileNames_; }
    TProgramData& Data() { return data_; }
    RoutineContext& Context() { return context_; }
    UndoStore& Undo() { return undo_; }
    VisuDatasets& VisuSets() { return visuSets_; }
    TProjektSession& Session() { return session_; }
    IOKarten& Karten() { return karten_; }
    // The run: the interpreter, its process cycle and IO access, and the
    // run clock the main window's run timer (or a test) drives.
    Interpreter& Interp() { return interpreter_; }
    IOAccess& IO() { return io_; }
    RunClock& Clock() { return clock_; }
    TProgramStartHooks hooks;

  private:
    TProgramStartContext StartContext();
    bool InitRunIOKarten();
    void InstallStartHooks();
    void InstallSessionServices();
    void InstallRunServices();
    void InstallProgramHooks();
    void RemoveProgramHooks();

    std::unique_ptr<ProjectModel> model_;
    SysRoutines routines_;
    SysRoutineViewOf routineView_{routines_.tables};
    TProjektFileNameTable fileNames_{};
    Interpreter interpreter_;
    ProzessCycle cycle_;
    RunClock clock_;
    RoutineContext context_;
    UndoStore undo_;
    VisuDatasets visuSets_;
    TProjektSession session_;
    TProgramData data_;
    IOKarten karten_;
    IOAccess io_;
    bool routinesRegistered_ = false;
    bool exited_ = false;
};

// The program file: /proc/self/exe, else argv[0] made absolute.
std::string ProgramFileLinuxPath(std::string_view argv0);
// The base of a project named on the command line (a Linux path, with or
// without its ".PRJ"): absolute, in the Windows form, without the file
// name's extension (a dot in a folder name stays).
std::string CommandLineProjektBase(std::string_view argument);

// Makes the program object, starts it and loads the last project: the one
// call of the start sequence for a program without windows. programLinuxPath
// and the command-line project as for Start().
std::unique_ptr<ValdoranProgram> StartValdoran(std::string_view programLinuxPath,
                                               std::string_view commandLineProjekt = {});

}  // namespace valdoran
