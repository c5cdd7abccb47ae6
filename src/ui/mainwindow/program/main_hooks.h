#pragma once
// What the start-up, the main window and its shutdown need of parts that
// come later or live in lower layers, as hooks with the defaults of a
// program without those parts. The program installs the real services at
// start; tests install fakes (ResetMainWindowHooks restores the defaults).
//
//   startProgram          program-wide start of the project model
//                         (settings, program data files, lists); none
//   loadLastProjekt       reopens the last edited project; none
//   exitProjektProgram    the project model's program end (save question,
//                         program data files, history); none
//   calibrateDelayLoop    measures the delay-loop rate; the real measurement
//   projectRunning        true while a project runs; false
//   modemConnectionActive, hangUpModem   the modem line; none
//   programKind           0 standalone, 1 master, 2 slave; 0
//   userProgramMode       the user-program mode; off
//   projectName           the open project's name; empty
//   projectFolder         the open project's folder (Windows form); empty
//   touchSlaveStatus, clearSlaveStatus   the slave status file; none
//   instanceGuard         the single-instance check; none (no check)
//   masterStatusFileName  the master status file of the program's own
//                         single-instance check; "Valdoran.mcf"
//   menuCatalogue         fills menus by number; none until the window
//                         program installs the menu catalogue
//   dispatchTimerTick     the work of the six timers by tag; none
//   idleAction, shortCut  the application's idle and shortcut handlers
//   updateElementUse      the usage analysis; none
//   readCharSetFile       reads one glyph file into its glyph set
//                         (LoadGlyphSetFile); true when it could be read
//   communicationLog      a line of the communication log; none (dropped)
//   askSaveFileName       the save dialog (filter, default name, title);
//                         empty = cancelled
//   printerChosen         whether a printer is chosen: the default printer
//                         the set-up found (GetPrinterDC)
//   showElementWindow     shows the element window of a child index with its
//                         list; false: the window shows its standard layout
//                         without a list
//   writeProtokollLine    the project protocol writer (diagnostic lines); none
//   memoSearch            the search (code 85) of a text control's popup; none
//   mouseDown             a click in a window's client area (x, y, buttons:
//                         1 left, 2 right, 4 middle); none
//   lockFlowAction        "Sperren" in the flow chart: the current action is
//                         locked or unlocked; none
//   mouseUp, mouseMove,   a button released, the pointer moved (buttons held:
//   doubleClick           1 left, 2 right, 4 middle), a left double click; none

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "foundation/drawing/canvas.h"
#include "platform/keys.h"
#include "ui/framework/menu_builder.h"

namespace valdoran {

class ISingleInstanceGuard;
class TACW;

struct TMainWindowHooks {
    std::function<void()> startProgram;
    std::function<void()> loadLastProjekt;
    std::function<void()> exitProjektProgram;
    std::function<std::int32_t()> calibrateDelayLoop;
    std::function<bool()> projectRunning;
    std::function<bool()> modemConnectionActive;
    std::function<void()> hangUpModem;
    std::function<std::uint8_t()> programKind;
    std::function<bool()> userProgramMode;
    std::function<std::string()> projectName;
    std::function<std::string()> projectFolder;
    std::function<void()> touchSlaveStatus;
    std::function<void()> clearSlaveStatus;
    ISingleInstanceGuard* instanceGuard = nullptr;
    std::function<std::string()> masterStatusFileName;
    TMenuCatalogue menuCatalogue;
    std::function<void(int tag)> dispatchTimerTick;
    std::function<void(bool& done)> idleAction;
    std::function<bool(const TKeyEvent& key)> shortCut;
    std::function<void()> updateElementUse;
    std::function<bool(const std::string& fileName)> readCharSetFile;
    std::function<void(std::string_view line)> communicationLog;
    std::function<std::string(std::string_view filter, std::string_view defaultName,
                              std::string_view title)>
        askSaveFileName;
    std::function<bool()> printerChosen;
    std::function<bool(TACW& window)> showElementWindow;
    // After the standard layouts: the list windows get their lists.
    std::function<void()> initStandardListWindows;
    std::function<void(std::string_view line)> writeProtokollLine;
    std::function<void(IMemoActions& memo)> memoSearch;
    std::function<void(TACW& window, int x, int y, int buttons)> mouseDown;
    std::function<void(TACW& window, int x, int y, int buttons)> mouseUp;
    std::function<void(TACW& window)> lockFlowAction;
    std::function<void(TACW& window, int x, int y, int buttons)> mouseMove;
    std::function<void(TACW& window, int x, int y, int buttons)> doubleClick;
};

TMainWindowHooks& MainWindowHooks();
void ResetMainWindowHooks();

// The hooks with their defaults filled in where a hook is empty.
bool ProjectRunning();
std::uint8_t ProgramKind();
bool UserProgramMode();
std::string CurrentProjectName();
std::string CurrentProjectFolder();

}  // namespace valdoran
