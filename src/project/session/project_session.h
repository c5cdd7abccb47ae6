#pragma once
// The open project: what the loader and the saver keep beside the model's
// tables (the current base name and folder, the records of the 3D view, the
// connections, the export and the cast), and the services of other parts
// that opening, loading and saving call.
//
// The program makes one session for its whole life (tests make fresh ones);
// only one project is open at a time. A session answers the OpenGL changed
// flag of its project record to ProjektOglChangedHook while it lives.
//
// Services (TProjektServices), each empty or with the default of a program
// without the part that serves it:
//   closeHelpFile, showHelpFile    the project's help file; nothing
//   releaseIOKarten                releases the IO cards; nothing
//   closeSlaveComPort              closes the slave link's serial port; false
//                                  (with its port number) when the open port
//                                  could not be closed; default: no port open
//   refreshAllViews                every list and view window rebuilds; nothing
//   permitRun                      the run command may run the project; nothing
//   loadProjektAddins              frees the add-ins, resets the routine tables
//                                  to their built-in routines and loads the
//                                  project's add-in list (from the settings
//                                  file named, for its messages); nothing
//   rebuildRoutineTexts            the routine tables' parameter texts; nothing
//   updateElementUse               counts where every element is used; nothing
//   unpackProjektResources         unpacks the outside files of the project;
//                                  nothing
//   buildZustandsListe             the state list of the run recordings; nothing
//   countSpeicherDatensaetze       the record count of a storage process's
//                                  measurement file; nothing
//   comParamDefaults               a connection record's defaults (9600 baud,
//                                  8 data bits, the role flags; the third
//                                  connection switched off); nothing
//   prepareComRuntime              the master's and slave's run-time fields;
//                                  nothing
//   exportParamDefaults            the export settings' defaults; nothing
//   applyProjektFont               rebuilds the project font object; nothing
//   setKeywordLanguage,
//   applyLanguageNames             the identifier languages of the settings;
//                                  nothing
//   saveTreiberTable, saveAddInList, saveSystemObjects
//                                  the program files .DRV, .ADI and .VST;
//                                  default: nothing to write (true)
//   rescueMode                     the program settings' rescue mode; off
//   programDefaultFont             the program settings' font for new
//                                  projects; an empty font
//   askFileName                    the file choice dialog; cancelled
//   randomProjektId                a random number in 1..254; std random

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "project/session/backup_ring.h"
#include "foundation/messages/ui_hooks.h"
#include "project/records/cast_records.h"
#include "project/files/file_names.h"
#include "project/model/model.h"
#include "project/files/project_files.h"
#include "project/visu/visu_datasets.h"

namespace valdoran {

using TOglParamBytes = std::array<std::uint8_t, kOglParamRecSize>;
using TComParamBytes = std::array<std::uint8_t, kComParamRecSize>;
using TExportParamBytes = std::array<std::uint8_t, kExportParamRecSize>;
using TFontDescBytes = std::array<std::uint8_t, kFontDescSize>;

enum class TComRecord { Master, Slave, Third };

struct TFileChoice {
    std::string caption;
    std::string name;  // in: the start name; out: the chosen one
    bool open = true;  // an open dialog, else a save dialog
    std::string filter;
    std::string defaultExt;
    std::string filterTitle;
};

struct TProjektServices {
    std::function<void(std::string_view helpFile)> closeHelpFile;
    std::function<void(std::string_view helpFile, int topic)> showHelpFile;
    std::function<void()> releaseIOKarten;
    std::function<bool(int& port)> closeSlaveComPort;
    std::function<void()> refreshAllViews;
    std::function<void()> permitRun;
    std::function<void(const TProjektParamRec& param, std::string_view settingsFile)>
        loadProjektAddins;
    std::function<void()> rebuildRoutineTexts;
    std::function<void()> updateElementUse;
    std::function<void(std::string_view base)> unpackProjektResources;
    std::function<void()> buildZustandsListe;
    std::function<void(TSpeicherprozRec& rec)> countSpeicherDatensaetze;
    std::function<void(TComRecord which, TComParamBytes& rec)> comParamDefaults;
    std::function<void(TComParamBytes& master, TComParamBytes& slave)> prepareComRuntime;
    std::function<void(TExportParamBytes& rec)> exportParamDefaults;
    std::function<void(std::span<const std::uint8_t, kFontDescSize> font)> applyProjektFont;
    std::function<void(int language)> setKeywordLanguage;
    std::function<void(int language)> applyLanguageNames;
    std::function<bool()> saveTreiberTable;
    std::function<bool()> saveAddInList;
    std::function<bool()> saveSystemObjects;
    std::function<bool()> rescueMode;
    std::function<TFontDescBytes()> programDefaultFont;
    std::function<bool(TWindowRef owner, TFileChoice& choice)> askFileName;
    std::function<int()> randomProjektId;
};

class TProjektSession {
  public:
    TProjektSession(ProjectModel& model, VisuDatasets& visuSets, TProjektFileNameTable& names);
    ~TProjektSession();
    TProjektSession(const TProjektSession&) = delete;
    TProjektSession& operator=(const TProjektSession&) = delete;

    ProjectModel& model;
    VisuDatasets& visuSets;
    TProjektFileNameTable& fileNames;
    TProjektServices services;

    // Project folder + project name, without extension (Windows form).
    std::string base;
    // The directory part of the base, made absolute.
    std::string folder;
    // Set at program start.
    std::string programFolder;

    // Records of other parts kept with the project.
    TOglParamBytes oglProjekt{};       // .OGL
    TOglParamBytes oglTitel{};         // .OGT
    TOglParamBytes oglCurrent{};       // the 3D view's current parameters
    TComParamBytes comMaster{};        // .MCM
    TComParamBytes comSlave{};         // .SCM
    TComParamBytes comThird{};         // .ACM
    TExportParamBytes exportParam{};   // .EXP
    VisibobjektBytes sonderobjekt{};   // .MHG
    std::unique_ptr<TCastTable> cast;  // .VOC

    // The settings file found damaged when the project was loaded; empty
    // when none. The save asks before it replaces or deletes that file.
    std::string damagedSettingsFile;

    // The parts the last save could not write; their marks were kept.
    std::array<bool, kProjektChangeFlags> unsavedParts{};

    // The ring of backups of the base (backup_ring.h; read there).
    TBackupRing backupRing;

    // The file of the table.
    std::string FileName(TProjektFileKind kind) const { return fileNames.Name(kind); }
    // The service, or its default.
    bool RescueMode() const;
    TFontDescBytes ProgramDefaultFont() const;
    int RandomProjektId() const;
};

// Increased at the end of every LoadProjekt; other parts compare it to
// notice that another project was loaded.
extern std::uint32_t ProjektLoadCounter;
// Set to 1 by every LoadProjekt: the run command ("Ausführen") may run the
// loaded project. 0 until the first project is loaded.
extern std::uint8_t RunPermitted;
// While on, LoadProjekt writes "projektdaten 1" ... between its stages to
// the trace output (on with the program settings' rescue mode).
extern std::uint8_t ProjektLoadTrace;

}  // namespace valdoran
