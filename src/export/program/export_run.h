#pragma once
// The export command: the project check, the checks of the target's limits
// and file names, the settings the user confirms, the save, and then the
// generated program with the run-time kit and the project's data files in
// the target folder. Everything is written into a staging folder inside the
// target folder and moved into place only when every file was written: a
// failed export leaves the target folder as it was.

#include <functional>
#include <string>

#include "export/settings/export_param.h"
#include "foundation/messages/ui_hooks.h"

namespace valdoran {

class ValdoranProgram;

// What the export asks of the window layer; each has a default that does
// what a program without windows would do.
struct TExportHooks {
    // The text input "Slavemessdatenpfad" on the value; false: cancelled.
    // Default: the value is kept.
    std::function<bool(std::string& value)> askSlavePfad;
    // Enters the check protocol view (view 45 "Protokoll") in the window.
    std::function<void()> showCheckProtocol;
    // Switches visualisation and control panel to their start data sets.
    std::function<void()> switchStartDatensaetze;
    // Opens the target folder; default: the document opener (xdg-open).
    std::function<bool(const std::string& folder)> openFolder;
    // The text of a text variable in language n (1..5); default unchanged.
    std::function<std::string(int language, const std::string& text)> translate;
};

struct TExportResult {
    bool written = false;        // the files are in the target folder
    std::string targetFolder;    // Windows form, with its "\"
    std::string programPath;     // the generated program (".pas")
    int reported = 0;            // copy failures reported
};

// The whole command (check, storage names, then ExportProjekt).
TExportResult ExportProjektCommand(ValdoranProgram& program, TWindowRef owner,
                                   const TExportHooks& hooks);
// The export run with the project's settings.
TExportResult ExportProjekt(ValdoranProgram& program, TWindowRef owner, const TExportHooks& hooks);

// The staging folder of a target folder.
std::string ExportStagingFolder(const std::string& targetFolder);

}  // namespace valdoran
