#pragma once
// What the menu catalogue reads of the program's state: the element counts
// of the lists, the switches that add or remove options, the program kind
// and the texts of the dynamic menus. The window program fills it from the
// program object at start; tests fill their own. Every member left empty
// gives the state of a new, empty project outside user-program mode.
//
// Texts are Windows-1252.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace valdoran {

// The lists whose element counts the menus show or depend on.
enum TMenuList : std::uint8_t {
    mlNone,
    mlVariables,
    mlIOVariables,
    mlProcedures,
    mlFunctions,
    mlStatements,
    mlConditions,  // user conditions (the two fixed ones not counted)
    mlStorageProcesses,
    mlStorageVariables,  // variables of the chosen storage process
    mlTextVariables,
    mlVisuElements,   // elements of the visualisation data set shown
    mlPanelElements,  // elements of the control-panel data set shown
    mlMonitorVariables,
    mlGraphVariables,
    mlMeasurementFiles,
    mlProfiles,
    mlStartProfiles,  // profiles loaded at the project start
    mlIOCards,
    mlDrivers,
    mlAddins,         // add-in libraries of the program
    mlProjectAddins,  // add-in libraries of the project
    mlFunctionPool,
    mlProcedurePool,
    mlStatementPool,
    mlProtocolLines,     // lines of the run protocol
    mlHistoryFileLines,  // lines of the slave link's history file
    mlComLogLines,       // lines of the communication log
    mlVisuDataSets,
    mlPanelDataSets,
    mlProcesses,
};

// The switches of the program state that decide options.
enum TMenuSwitch : std::uint8_t {
    msAlways,
    msUserProgramMode,
    msMaster,  // from the program kind
    msSlave,   // from the program kind
    msToolMenus,          // the tool submenus; hides the manual and the diagnosis
    msNewProjectAllowed,  // "&Neu.." in the project menu (on by default)
    msProjectHelp,        // the project has a help file
    msProgramLanguages,   // program languages are available
    msManyDictionaryLanguages,  // more than two dictionary languages
    msModem,
    msOpenGL,
    msRunPaused,
    msRunEndOption,  // the run menu offers ending before aborting
    msRunMenuHelp,   // the run menu gets the help option
    msRunValues,        // run settings: the value display
    msRunProtocol,      // run settings: the protocol display
    msRunVisualisation, // run settings: the visualisation display
    msMeasurementMenu,  // project settings: the measurement data menu
    msProfileMenu,      // project settings: the profile menu
    // user-mode settings of the project
    msUserStorageMenu,
    msUserMeasurementMenu,
    msUserProfileMenu,
    msUserMonitorSelectable,
    msUserGraphSelectable,
    msUserVariableMenu,
    msUserIOVariableMenu,
    msUserConnectionMenu,
    msUserRunMenu,
    msUserCalibration,
    msUserCardAddresses,
    // further program states
    msIOCardsPresent,  // the project has at least one IO card
    // The editing options of the project's author: on outside user-program
    // mode (EditingMenuSwitch).
    msProcessCommands,        // new, copy, delete and import of processes
    msUserProgramSimulation,  // simulating the user program
    msProjectTranslation,     // translating the project's texts
    msSystemEditing,          // system objects, pools, drivers, add-ins
    msCodeTools,              // code info, code editor, code import
    msControlPanelMenu,       // the control panels in the display menu
    msTitleTests,             // testing the user program's titles
    msStorageMenu,            // the storage processes in the project data menu
    msSlaveProjectActive,     // a link to a slave is active
};

// One history entry of the project menu.
struct TMenuHistoryEntry {
    std::string name;   // the project file name
    std::string title;  // the title stored with it
};

// One shown graph window: its command (620 + window number) and text.
struct TMenuGraphWindow {
    int code = 0;
    std::string text;
};

struct TMenuState {
    std::function<int(TMenuList list)> count;                 // 0
    std::function<bool(TMenuSwitch sw)> switchOn;             // the defaults below
    std::function<std::uint8_t()> programKind;                // 0 standalone
    std::function<std::vector<std::string>()> ioCardTexts;    // cards 1..n: none
    std::function<std::vector<std::string>()> processNames;   // processes 1..n: none
    std::function<std::vector<TMenuHistoryEntry>()> history;  // oldest first: none
    std::function<std::vector<std::string>()> webLinks;       // none
    std::function<std::vector<TMenuGraphWindow>()> graphWindows;  // the shown ones: none
    std::function<std::string()> dictionaryLanguage;          // "Deutsch"
    std::function<std::string()> programName;                 // "Valdoran"
};

// The program's one state of the catalogue.
TMenuState& MenuState();
void ResetMenuState();

// The state with the defaults where a member is empty.
int MenuListCount(TMenuList list);
// msAlways is always on; msMaster and msSlave follow the program kind.
bool MenuSwitchOn(TMenuSwitch sw);
std::uint8_t MenuProgramKind();
// What a new project without a state gives.
bool DefaultMenuSwitch(TMenuSwitch sw);
// The switches of the author's editing options, on outside user-program mode.
bool EditingMenuSwitch(TMenuSwitch sw);

}  // namespace valdoran
