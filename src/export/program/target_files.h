#pragma once
// The files an export places beside the generated program: the kit's units,
// the display and input units, the driver and add-in units, the project's
// data files under the program's name, the reduced settings file and the
// text-variable files of the languages.
//
// Every failure is a line of the check-result list and, where the export
// reports it, an information box; each counts in the error counter. The
// kit is copied as Pascal source: the target compiles it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "export/settings/export_param.h"
#include "project/model/check_results.h"
#include "project/model/model.h"

namespace valdoran {

struct TExportCopyLog {
    CheckResultList& list;
    std::uint16_t errors = 0;
    bool boxes = true;  // each report also in the "Hinweis" box
    // The file names (without folder) that were missing or not copied,
    // each once.
    std::vector<std::string> failedFiles;
    void Report(std::string_view text);
    void Failed(std::string_view path);
};

// <source folder><file> to <target folder><file>, overwriting; a failure is
// reported as "Nicht kopierbar:" with both paths.
bool CopyTargetFile(std::string_view sourceFolder, std::string_view targetFolder,
                    std::string_view file, TExportCopyLog& log);
// <name>.pas of a unit, reported under its ".pas" paths when missing.
bool CopyTargetUnit(std::string_view sourceFolder, std::string_view targetFolder,
                    std::string_view name, TExportCopyLog& log);

// The kit's units and "ostrelsys" into the target folder.
void CopyDosRuntimeUnits(int compilerKind, std::string_view unitFolder,
                         std::string_view targetFolder, TExportCopyLog& log);
// The four units of the microcontroller kit.
void CopyMikroRuntimeUnits(std::string_view unitFolder, std::string_view targetFolder,
                           TExportCopyLog& log);

// The unit name of an IO card's driver or an add-in library: its file name
// without folder and extension.
std::string DriverUnitName(std::string_view libraryPath);
// Every driver unit of the project's cards and every add-in unit must lie in
// <unit folder>iodriver\ (addins\) as ".tpu" or ".pas"; each missing one is
// reported "Nicht vorhanden:" + its ".pas" path. True when none is missing.
bool CheckDriverUnits(const ProjectModel& m, std::string_view unitFolder, TExportCopyLog& log);
bool CheckAddinUnits(const ProjectModel& m, std::string_view unitFolder, TExportCopyLog& log);
// The copies, ".pas" tried when the first extension fails (retry).
void CopyDriverUnits(const ProjectModel& m, std::string_view unitFolder, std::string_view target,
                     bool retry, std::string_view firstExt, TExportCopyLog& log);
void CopyAddinUnits(const ProjectModel& m, std::string_view unitFolder, std::string_view target,
                    bool retry, std::string_view firstExt, TExportCopyLog& log);

// The kit, the display and input units and the driver and add-in units
// into the target folder.
void CopyDosRuntimeFiles(const ProjectModel& m, const TExportParamRec& e,
                         std::string_view unitFolder, std::string_view targetFolder,
                         TExportCopyLog& log);

// <project base><ext> to <export base><ext> for the ten data files (their
// failures only counted) and the profile files <base>.P<n>. The copies of
// the connection records hold the link's password: they are readable by
// their owner only.
void CopyProjektDataFiles(const ProjectModel& m, std::string_view projektBase,
                          std::string_view exportBase, TExportCopyLog& log);
void CopyProfilFiles(const ProjectModel& m, std::string_view projektBase,
                     std::string_view exportBase, TExportCopyLog& log);

// The extensions of the data files, in copying order.
std::span<const char* const> ExportDataFileExtensions();

}  // namespace valdoran
