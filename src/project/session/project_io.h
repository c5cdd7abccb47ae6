#pragma once
// Opening, loading and saving a project: the whole project moves between
// its file set and the model's tables.
//
// Opening makes a base name current, clears the model and loads the file
// set in a fixed order (older formats as fallbacks), or sets up a new
// project and writes it at once. Editing marks parts in the model's change
// flags; a save writes only the marked parts, then the settings when any
// file was written, and always the counters file (.VER). A write that fails
// keeps its part marked (and is reported), so the next save tries again.
//
// Names are Windows-form paths; the base is folder + name, no extension.

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/messages/ui_hooks.h"
#include "project/session/project_session.h"

namespace valdoran {

// ---- opening ------------------------------------------------------------------------

// With check: makes sure the base's folder exists ("Verzeichnis wurde
// angelegt:" + folder when it had to be created); when neither the .PRJ nor
// the older .PRO exists (each reported) a new project is set up under the
// base. Then OpenProjekt. True when a project was loaded or set up.
bool OpenProjektChecked(TProjektSession& s, bool check, std::string_view base);

// Closes the current project's help file and serial link, makes the base
// current, clears the model, then loads the project (load) or sets up a new
// one; the auxiliary file names are set and every view is asked to rebuild.
// With load: true when the settings file could be read. A new project: true.
bool OpenProjekt(TProjektSession& s, bool load, std::string_view base);

// ---- the model ----------------------------------------------------------------------

// Every table of the model emptied, the settings given their defaults, one
// process, current process 1; the records kept beside the model cleared.
void ClearProjektData(TProjektSession& s);

// ClearProjektData, one process, then ResetAndSaveProjekt: a new project is
// written to disk at once. Every list is asked to rebuild.
void NewProjekt(TProjektSession& s);

// The settings' project identifier := a random number 1..254; the settings
// are marked changed.
void NewProjektId(TProjektSession& s);
// The project version and the version of every process 1..count := 1.
void ResetVersions(ProjectModel& m);

// ---- loading ------------------------------------------------------------------------

// Reads the whole project of the base (settings from settingsFile, else the
// older .PRO of the table). usage: count where every element is used. False
// when no settings file could be read ("Projekt # ist nicht vorhanden"); the
// model then stays cleared, the tables whose files are missing marked, so
// that a save makes the project whole. A settings file that is empty or
// damaged is reported ("Die Datei # konnte nicht gelesen werden!"), taken
// as far as it goes, and remembered in the session for the save.
bool LoadProjekt(TProjektSession& s, std::string_view base, std::string_view settingsFile,
                 bool usage);

// Reads the record files of the table in the fixed order; with
// onlyExisting only the files that exist (the data sets, .MHG, .OGL and
// .OGT always).
void LoadProjektFileSet(TProjektSession& s, bool onlyExisting);

// The files that exist under the current names read again (a backup).
void ReloadChangedProjektFiles(TProjektSession& s);

// Goes back to backup n: the project's files (base + ".*") held in the
// folder "bak" + n of the project folder are written back over the
// project's own files, and the project is opened again from them, so that
// memory and disk agree and no part counts as changed. A backup folder
// that does not exist changes nothing (false, no message); a file that
// cannot be read or written is reported, every file written before it is
// put back as it was, and the project in memory stays (false).
bool RestoreProjektBackup(TProjektSession& s, int n);

// ---- saving -------------------------------------------------------------------------

// New project identifier, counters cleared, every part marked, the whole
// project saved under the current base, the change flags cleared.
bool ResetAndSaveProjekt(TProjektSession& s);

// The project saved under another base (a copy): the versions reset, both
// OpenGL records marked, then as ResetAndSaveProjekt under the new base,
// which becomes current.
bool SaveProjektAs(TProjektSession& s, std::string_view newBase);

// SaveSpeicherprozesseIfChanged, then SaveProjektAll with counting.
bool SaveProjektFiles(TProjektSession& s, std::string_view base);

// When the storage processes are marked: writes .FIL and clears the mark;
// with count the storage-process counter grows. False when the write failed.
bool SaveSpeicherprozesseIfChanged(TProjektSession& s, bool count);

// The save: the marked parts, the settings when a file was written (or the
// settings are marked), always .VER; afterwards every mark is cleared except
// those of parts that could not be written, and the ".ex" marker is
// deleted. False when any write failed. A settings file that was found
// damaged when the project was loaded is replaced only when the user says
// yes to "Die Datei # war beschädigt. Mit den aktuellen Einstellungen
// überschreiben?" (in silent mode it is kept); else the settings stay
// marked unsaved.
bool SaveProjektAll(TProjektSession& s, std::string_view base, bool count);

// Writes every marked part in the fixed order, clearing each mark that was
// written; written += the files that count as written. False when any write
// failed.
bool SaveProjektFileSet(TProjektSession& s, bool count, int& written);

// When any process is marked: the process file with all processes; with
// count each marked process's counter, change date and version are
// advanced. written + 1.
bool SaveProzesseIfChanged(TProjektSession& s, bool count, int& written);

// Before a project is left: when it was modified, asks "Projekt # wurde
// geändert. ..." and saves on yes; changed start values alone are saved
// without a question. Deletes the ".ex" marker.
void AskSaveProjekt(TProjektSession& s);

// ---- help, links, file choice ------------------------------------------------------

// base + ("-eng" in English) + ".HLP", below the program folder when not
// rooted.
std::string GetProjektHelpFileName(const TProjektSession& s, std::string_view base);
// Opens the project's help file at the topic when the settings say it exists.
void ShowProjektHelp(TProjektSession& s, int topic);

// Releases the IO cards, then CloseSlaveComPort.
void CloseSlaveCom(TProjektSession& s);
// An open port that cannot be closed: "Closecom failed " + its number.
void CloseSlaveComPort(TProjektSession& s);

// The file dialog for a project file ("*.PRJ"); the chosen name without
// its extension becomes the base. False when cancelled.
bool ChooseProjektFile(TProjektSession& s, TWindowRef owner, std::string_view caption,
                       std::string& base, bool open);

}  // namespace valdoran
