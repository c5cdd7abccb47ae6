#pragma once
// What an export checks before it writes anything: the capacities of the
// target program, the storage processes' file names, and the settings
// listing the user confirms.

#include <string>
#include <string_view>

#include "export/settings/export_param.h"
#include "foundation/messages/ui_hooks.h"
#include "project/model/model.h"
#include "project/session/project_session.h"

namespace valdoran {

// The capacities of the target program's tables.
inline constexpr int kExportMaxIOVars = 50;
inline constexpr int kExportMaxTextVars = 50;

// The refusal text of the limits, empty when the export may go on: more
// than 50 IO or text variables, or the slave and the alternative connection
// records on one port.
std::string ExportLimitsText(const ProjectModel& m, const TProjektSession& s);
// The same, shown in the "Hinweis" box; false when refused.
bool CheckExportLimits(const ProjectModel& m, const TProjektSession& s);

// A DOS file name: after a leading drive, every part between "\" without
// its extension has 1..8 characters and no blank. Absolute: a drive or a
// leading "\".
bool IsDosFileName(std::string_view name);
bool IsAbsoluteStoragePath(std::string_view name);

struct TStorageNameCheck {
    bool ok = true;
    int absoluteCount = 0;
    std::string text;  // the refusal text of the names that fail
};
TStorageNameCheck StorageNameCheck(const ProjectModel& m);
// The check, its text shown in an information box when a name failed.
bool CheckSpeicherDateiNamen(const ProjectModel& m, int& absoluteCount);

// The settings listing (CR LF lines) the export shows before it runs.
std::string ExportSettingsText(const ProjectModel& m, const TProjektSession& s,
                               const TExportParamRec& e);
// The listing in a yes/no box titled "Export durchführen?"; true for yes.
bool ShowExportSettings(TWindowRef owner, const ProjectModel& m, const TProjektSession& s,
                        const TExportParamRec& e);

// The slave measurement path of the project settings (capacity 10).
std::string SlaveMessdatenPfad(const TProjektParamRec& p);
void SetSlaveMessdatenPfad(TProjektParamRec& p, std::string_view path);
// The export counter of the project settings.
std::uint8_t& ExportCounter(TProjektParamRec& p);

}  // namespace valdoran
