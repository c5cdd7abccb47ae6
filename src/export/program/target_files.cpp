/*
 * Fills the export's target folder with the Pascal units and project data files the generated
 * program needs. Units are named by the kit's list, the settings or the model's cards and add-ins.
 * Unit and profile copies pass through one copy step, and a failure there reaches the shared
 * TExportCopyLog as a file name, a result line and a count. The data files before the profiles are
 * copied by position in the project file list, and their failures only raise the count. A failure
 * never stops a run, so one pass gathers them all.
 */
#include "export/program/target_files.h"

#include "comm/transfer/project_files.h"

#include <sys/stat.h>

#include <algorithm>
#include <iterator>

#include "export/kit/kit_coverage.h"
#include "foundation/files/files.h"
#include "foundation/files/path_map.h"
#include "foundation/files/paths.h"
#include "foundation/text/strings.h"
#include "project/model/message_shortcuts.h"
#include "project/model/model.h"

namespace valdoran {

namespace {

// Only ExportDataFileExtensions hands this list out. The copying in CopyProjektDataFiles goes by
// positions in the project file list, so a change here alone does not change what is copied.
constexpr const char* kDataFiles[] = {".PRE", ".PRZ", ".IO",  ".MSG", ".RAV",
                                      ".IV2", ".SPR", ".FIL", ".SCM", ".ACM"};

// Only A to Z are changed; other bytes, such as umlauts, stay as they are.
std::string Lower(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return r;
}

bool Copy(std::string_view source, std::string_view target) {
    int sysError = 0;
    return CopyFileChecked(source, target, sysError) == kCopyDone;
}

// The failed name is noted before the report, because Report may open a box while the log is
// already complete for this file. The "\r" separate the lines of the message.
void ReportCopy(std::string_view source, std::string_view target, TExportCopyLog& log) {
    log.Failed(source);
    log.Report("Nicht kopierbar:\r" + std::string(source) + "\r" + std::string(target) +
               "\r: Fehler:1");
}

// Both sources count from 1, but the add-in array starts at 0, hence k - 1. The add-in count is
// held to kMaxProjektAddIns so that a larger stored number cannot index past the array. Names are
// not made unique: two cards with the same driver call fn twice.
template <class Fn>
void ForEachUnit(const ProjectModel& m, bool addins, Fn&& fn) {
    if (addins) {
        for (int k = 1; k <= std::min<int>(m.param.addInZahl, kMaxProjektAddIns); ++k)
            fn(DriverUnitName(m.param.addIns[k - 1].str()));
    } else {
        for (std::size_t k = 1; k <= m.ioKarten.Count(); ++k)
            fn(DriverUnitName(m.ioKarten[k].treiber.str()));
    }
}

// The loop goes on after a missing unit so that the user sees every gap in one run. One of the two
// forms is enough, and a report names the ".pas" path even though ".tpu" would also have done.
bool CheckUnits(const ProjectModel& m, bool addins, std::string_view unitFolder,
                TExportCopyLog& log) {
    const std::string folder = AddBackslash(unitFolder) + (addins ? "addins\\" : "iodriver\\");
    bool all = true;
    ForEachUnit(m, addins, [&](const std::string& name) {
        // A card or add-in without a library yields no name; it needs no unit and does not count
        // as missing.
        if (name.empty()) return;
        if (FileExists(folder + name + ".tpu") || FileExists(folder + name + ".pas")) return;
        all = false;
        log.Failed(folder + name + ".pas");
        log.Report("Nicht vorhanden:" + folder + name + ".pas");
    });
    return all;
}

// With firstExt ".tpu" and retry set, "name.tpu" is tried first and then "name.pas"; only the
// failure of the second is reported. Without retry the first failure is reported at once.
void CopyUnits(const ProjectModel& m, bool addins, std::string_view unitFolder,
               std::string_view target, bool retry, std::string_view firstExt,
               TExportCopyLog& log) {
    const std::string folder = AddBackslash(unitFolder) + (addins ? "addins\\" : "iodriver\\");
    ForEachUnit(m, addins, [&](const std::string& name) {
        if (name.empty()) return;
        const std::string first = name + std::string(firstExt);
        if (Copy(folder + first, AddBackslash(target) + first)) return;
        // When the first attempt was already ".pas", a second one would repeat the same copy, so
        // the failure is reported directly.
        if (retry && firstExt != ".pas") {
            CopyTargetFile(folder, target, name + ".pas", log);
            return;
        }
        ReportCopy(folder + first, AddBackslash(target) + first, log);
    });
}

}  // namespace

// Comparison is by bare file name and exact case, so equal names from two folders share one entry
// while errors still counts both reports.
void TExportCopyLog::Failed(std::string_view path) {
    const std::string name = GetFileName(path);
    if (std::find(failedFiles.begin(), failedFiles.end(), name) == failedFiles.end())
        failedFiles.push_back(name);
}

// The count and the list line are made whether or not boxes is set; boxes only decides if the user
// is also interrupted.
void TExportCopyLog::Report(std::string_view text) {
    ++errors;
    list.AddPlainResultLine(text);
    if (boxes) ShowMeldung(text);
}

bool CopyTargetFile(std::string_view sourceFolder, std::string_view targetFolder,
                    std::string_view file, TExportCopyLog& log) {
    const std::string source = AddBackslash(sourceFolder) + std::string(file);
    const std::string target = AddBackslash(targetFolder) + std::string(file);
    if (Copy(source, target)) return true;
    ReportCopy(source, target, log);
    return false;
}

// An extension in the name is dropped and the rest lowered, for source and target alike:
// "OstrelSys" is looked for, and written, as "ostrelsys.pas".
bool CopyTargetUnit(std::string_view sourceFolder, std::string_view targetFolder,
                    std::string_view name, TExportCopyLog& log) {
    return CopyTargetFile(sourceFolder, targetFolder, Lower(StripFileExt(name)) + ".pas", log);
}

void CopyDosRuntimeUnits(int /*compilerKind*/, std::string_view unitFolder,
                         std::string_view targetFolder, TExportCopyLog& log) {
    for (const char* unit : KitDosUnits()) CopyTargetUnit(unitFolder, targetFolder, unit, log);
    CopyTargetUnit(unitFolder, targetFolder, "OstrelSys", log);
}

void CopyMikroRuntimeUnits(std::string_view unitFolder, std::string_view targetFolder,
                           TExportCopyLog& log) {
    for (const char* unit : {"tarnext", "tarnexv", "tarnex1", "mikrprof"})
        CopyTargetUnit(unitFolder, targetFolder, unit, log);
}

// The case of the name is kept, unlike in CopyTargetUnit, so "D:\io\Karte.dll" gives "Karte" and
// the unit file must be spelled that way.
std::string DriverUnitName(std::string_view libraryPath) {
    return GetFileNameBare(libraryPath);
}

bool CheckDriverUnits(const ProjectModel& m, std::string_view unitFolder, TExportCopyLog& log) {
    return CheckUnits(m, false, unitFolder, log);
}

bool CheckAddinUnits(const ProjectModel& m, std::string_view unitFolder, TExportCopyLog& log) {
    return CheckUnits(m, true, unitFolder, log);
}

void CopyDriverUnits(const ProjectModel& m, std::string_view unitFolder, std::string_view target,
                     bool retry, std::string_view firstExt, TExportCopyLog& log) {
    CopyUnits(m, false, unitFolder, target, retry, firstExt, log);
}

void CopyAddinUnits(const ProjectModel& m, std::string_view unitFolder, std::string_view target,
                    bool retry, std::string_view firstExt, TExportCopyLog& log) {
    CopyUnits(m, true, unitFolder, target, retry, firstExt, log);
}

void CopyDosRuntimeFiles(const ProjectModel& m, const TExportParamRec& e,
                         std::string_view unitFolder, std::string_view targetFolder,
                         TExportCopyLog& log) {
    CopyDosRuntimeUnits(e.compilerKind, unitFolder, targetFolder, log);
    const std::string display = e.displayUnit.str();
    const std::string input = e.inputUnit.str();
    // A unit of the user's own lies where the user chose it.
    for (const std::string& unit : {display, input}) {
        // Without a folder the unit comes from the kit's folder under its lowered name. With one,
        // "D:\own\Lcd" is copied from that folder as "Lcd.pas", its case kept.
        if (GetFileDir(unit).empty())
            CopyTargetUnit(unitFolder, targetFolder, unit, log);
        else
            CopyTargetFile(GetFileDir(unit), targetFolder, GetFileName(unit) + ".pas", log);
    }
    CopyDriverUnits(m, unitFolder, targetFolder, true, ".pas", log);
    CopyAddinUnits(m, unitFolder, targetFolder, true, ".pas", log);
}

std::span<const char* const> ExportDataFileExtensions() {
    return kDataFiles;
}

void CopyProjektDataFiles(const ProjectModel& m, std::string_view projektBase,
                          std::string_view exportBase, TExportCopyLog& log) {
    // the data files are the project file list's positions after the program
    int failures = 0;
    // The call reports only a number: no result line and no entry in failedFiles comes from these
    // files, so a caller must look at errors to notice them.
    CopyProjektFiles(false, 2, projektBase, failures, exportBase);
    log.errors += failures;
    for (const char* ext : {".SCM", ".ACM"}) {
        const std::string target = std::string(exportBase) + ext;
        // The mode can be set only once the copy exists, and a project may have neither file.
        // MapPath turns the Windows form of the path into the one chmod needs.
        if (FileExists(target)) ::chmod(MapPath(target).c_str(), S_IRUSR | S_IWUSR);
    }
    CopyProfilFiles(m, projektBase, exportBase, log);
}

void CopyProfilFiles(const ProjectModel& m, std::string_view projektBase,
                     std::string_view exportBase, TExportCopyLog& log) {
    // Files are numbered from 1: a count of 3 copies ".P1", ".P2" and ".P3". Zero copies nothing,
    // and larger counts stop at kMaxProfile.
    const int profiles = std::min<int>(m.param.profilZahl, static_cast<int>(kMaxProfile));
    for (int n = 1; n <= profiles; ++n) {
        const std::string ext = ".P" + std::to_string(n);
        const std::string source = std::string(projektBase) + ext;
        const std::string target = std::string(exportBase) + ext;
        if (!Copy(source, target)) ReportCopy(source, target, log);
    }
}

}  // namespace valdoran
