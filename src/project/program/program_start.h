#pragma once
// The program's start before the main window exists, the reopening of the
// last project and the program end: the project model's part of it. The
// steps that need the routine tables, the add-in libraries, the IO cards or
// a window come in through hooks; the engine's program object installs them
// (engine/program/program_startup.h).
//
// Hooks (members of TProgramStartHooks; an empty hook acts as noted):
//   prepareSubsystems   start values of the 3D figure model, the graph data
//                       sets and rings; default none
//   startPortDriver     starts the kernel port driver (level, direct flag,
//                       out driver ok, out started); default: fails
//   buildSystemTables   the routine tables and the system variable table;
//                       default: InitSysVarTable only
//   applyProgramFont    rebuilds the font object of slot k from its
//                       description; default none
//   clearProjektData    empties the project; default: the model's tables
//                       this header knows are emptied
//   readSystemObjects   reads .VST (or converts .VSS and .VZS); default none
//   chooseProjektFile   the file dialog "Projekt laden" (in/out base); default
//                       cancelled
//   loadProjekt         loads the project (base, .PRJ name); default: the
//                       message "Projekt # ist nicht vorhanden" when the
//                       settings file does not exist
//   newProjekt          sets up a new, empty project under the base and
//                       writes it (the first start); default: none (false)
//   resetGraphs         both graph data sets reset for a new project
//   currentBase         the open project's base at the program end;
//                       default: the base LoadLastProjekt loaded
//   askSaveProjekt, unloadAddins, closeIOKarten, closeSlaveComPort,
//   closeSpeicherDateien   the program end's steps; default none

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "project/files/file_names.h"
#include "project/model/model.h"
#include "project/program/program_data_files.h"
#include "project/program/program_param.h"

namespace valdoran {

// Values of the program settings that the program takes over at start.
struct TProgramOptions {
    bool noTrailingZeros = false;     // 1730
    bool screenTableFrames = false;   // 1732
    bool printerTableFrames = false;  // 1733
    bool option524 = false;
    bool dialogHelp = false;               // 610
    bool helpAtField = false;              // 611
    bool ownDateTimeFormat = false;        // 431
    bool pascalStyleRoutineInput = false;  // 430
    std::string startPath;                 // 173
    // The table colours (5017, 5021, 5025); replaced only by values not 0.
    std::int32_t tableRowColour = 0;
    std::int32_t tableHeadColour = 0;
    std::int32_t tableTitleColour = 0;
};

// Program-wide state of the program start and end.
struct TProgramData {
    std::string programFolder;  // Windows form, ends with "\"
    TProgParamRec param{};
    TProgramDataFiles files;
    TProgramLists lists;
    TProjektHistoryRec history{};
    TAutoplayParamBytes autoplay{};
    std::int16_t tips = 1;
    TProgramOptions options;
    // How the settings file was read at start.
    TProgParamRead paramRead = TProgParamRead::Missing;
    bool PortDriverLoaded = false;
    // A project named on the command line; empty when none.
    std::string commandLineProjekt;
    // The project's base name (folder + name, without extension).
    std::string currentBase;
    // The base the start loaded; the program end remembers another one.
    std::string startBase;
    // Raised by every LoadLastProjekt.
    std::uint32_t startCounter = 0;
    // The two sizes the program starts with (400, 600).
    int size1 = 400;
    int size2 = 600;

    // The settings were changed (written at the program end).
    bool ParamChanged() const { return files.Changed(pdParam); }
    void MarkParamChanged() { files.MarkChanged(pdParam); }
};

struct TProgramStartHooks {
    std::function<void()> prepareSubsystems;
    std::function<bool(int level, bool direct, bool& driverOk, bool& started)> startPortDriver;
    std::function<void()> buildSystemTables;
    std::function<void(int slot, const std::uint8_t* desc)> applyProgramFont;
    std::function<void()> clearProjektData;
    std::function<void()> readSystemObjects;
    std::function<bool(std::string& base)> chooseProjektFile;
    std::function<bool(const std::string& base, const std::string& prjName)> loadProjekt;
    std::function<bool(const std::string& base)> newProjekt;
    std::function<void()> resetGraphs;
    std::function<std::string()> currentBase;
    std::function<void()> askSaveProjekt;
    std::function<void()> unloadAddins;
    std::function<void()> closeIOKarten;
    std::function<void()> closeSlaveComPort;
    std::function<void()> closeSpeicherDateien;
};

// What the program start works on.
struct TProgramStartContext {
    TProgramData& data;
    ProjectModel& model;
    TProjektFileNameTable& fileNames;
    TProgramStartHooks& hooks;
};

// The start (before the main window exists). programLinuxPath: the program
// file; its folder becomes the program folder and the current folder.
// Returns whether the settings file could be read. A settings file that is
// missing or cannot be read is reported and the start goes on with the
// defaults, so the program is never left half started; on the first start
// (no settings file and no project named to reopen) the missing file is not
// reported: it is written at the end.
bool StartProgram(TProgramStartContext& c, std::string_view programLinuxPath);
// The second half of the start.
void InitProgramData(TProgramStartContext& c);

// Rebuilds the program font object of slot k from its description in the
// settings (applyProgramFont): slots 1..5 and 7..9. Slot 6 (the default font
// of new projects) and any other number do nothing.
void ApplyProgramFont(TProgramStartContext& c, int k);

// Starts the kernel port driver and reports the outcome; the program's
// port-driver flag becomes it.
bool StartPortDriver(TProgramStartContext& c, int level, bool direct);

// Chooses and loads the project to work on (after the main window exists);
// true when the project's settings file could be read. When a project was
// named to reopen (command line, last-project file, history) and is gone,
// the user is asked to choose one, else the default "PROJEKT1" is loaded.
// When none was named, "PROJEKT1" is loaded without a question, and on the
// first start, when it does not exist, a new project is set up under it
// (true when that worked).
bool LoadLastProjekt(TProgramStartContext& c);

// A project was opened or created under base: the last-project file names
// it (relative to the program folder when it lies there), so that the next
// start reopens it, and the program end does not write it again.
void RememberLastProjekt(TProgramData& d, const std::string& base);

// The program end: closes what is open, asks to save the project and
// writes the changed program data files.
void ExitProjektProgram(TProgramStartContext& c);

// The program's current activity: a code that long operations set while they
// run (0 when none), shown with a run-time error at the end of the program.
extern std::int16_t ProgramActivity;

// The message of a run-time error at the end of the program; the program's
// current activity code is one of its parts.
struct TRunTimeErrorExit {
    int errorCode = 0;
    std::uint64_t address = 0;
    std::int16_t activity = 0;
    int errorValue = 0;
};
// "Laufzeitfehler" + code (width 6) + " Adresse:" + address in hex +
// activity (width 6).
std::string RunTimeErrorText(const TRunTimeErrorExit& e);
// At every end of the program the serial link, the add-in libraries and the
// IO cards are closed; with an error code "Fehlerwert" + value is shown
// before and the run-time error after.
void ProgramExitHandler(TProgramStartContext& c, const TRunTimeErrorExit& e);

// The descriptor of a font (TFontDesc bytes): cleared, the name (cut to 37),
// the size, italic, colour and weight 3.
void MakeFontDesc(std::string_view name, int size, bool italic, int colour,
                  std::uint8_t (&desc)[kFontDescSize]);

}  // namespace valdoran
