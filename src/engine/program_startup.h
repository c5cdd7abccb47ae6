#pragma once
// The program's one object of the core: the project model, the system
// routines, the file-name table and the state of the program start, with
// the whole start sequence behind Start(). The application's main() (or the
// main window) makes one ValdoranProgram, calls Start() before the main
// window exists, LoadLastProjekt() once it does, and Exit() when it closes.
//
// The hooks of the program start (project/program_start.h) that the engine
// serves are installed here: building the routine and system variable
// tables and the English keyword table, unloading the add-in libraries. The
// others (port driver, fonts, file dialog, loading the project, IO cards,
// slave link, measurement files) stay for the layers above to install in
// `hooks` before they call Start(); until then they act as their defaults.

#include <memory>
#include <string>
#include <string_view>

#include "engine/routines/routine_context.h"
#include "engine/sys_routines.h"
#include "project/file_names.h"
#include "project/model.h"
#include "project/program_start.h"

namespace valdoran {

class ValdoranProgram {
  public:
    ValdoranProgram();
    ~ValdoranProgram();
    ValdoranProgram(const ValdoranProgram&) = delete;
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
    TProgramStartHooks hooks;

  private:
    TProgramStartContext StartContext();

    std::unique_ptr<ProjectModel> model_;
    SysRoutines routines_;
    TProjektFileNameTable fileNames_{};
    RoutineRunFigures figures_{};
    RoutineContext context_;
    TProgramData data_;
    bool routinesRegistered_ = false;
    bool exited_ = false;
};

// The program file: /proc/self/exe, else argv[0] made absolute.
std::string ProgramFileLinuxPath(std::string_view argv0);
// The base of a project named on the command line (a Linux path, with or
// without its ".PRJ"): absolute, in the Windows form, without extension.
std::string CommandLineProjektBase(std::string_view argument);

// Makes the program object, starts it and loads the last project: the one
// call of the start sequence for a program without windows. programLinuxPath
// and the command-line project as for Start().
std::unique_ptr<ValdoranProgram> StartValdoran(std::string_view programLinuxPath,
                                               std::string_view commandLineProjekt = {});

}  // namespace valdoran
