// Opening a project, its backups, its help file and its serial link.
#include "foundation/text/cp1252.h"
#include "foundation/files/file_io.h"
#include "foundation/files/file_operations.h"
#include "foundation/files/files.h"
#include "foundation/files/path_map.h"
#include "foundation/files/paths.h"
#include "foundation/files/replace_file.h"
#include "foundation/text/program_language.h"
#include "project/files/derived_file_names.h"
#include "project/model/message_shortcuts.h"
#include "project/session/backup_ring.h"
#include "project/session/project_io.h"

#include <optional>
#include <vector>

namespace valdoran {

namespace {

// base + suffix, the names of the table and the project folder.
void MakeCurrent(TProjektSession& s, std::string_view base) {
    // Base must not be a view into s.base: this assignment replaces that string, while base is
    // read again below and, in OpenProjekt, by LoadProjekt.
    s.base = std::string(base);
    SetProjektFileNames(s.fileNames, base);
    s.folder = GetAbsoluteFileDir(s.fileNames, base);
}

}  // namespace

// Load turns false only when check is on and both the .PRJ and the older .PRO are absent;
// OpenProjekt then makes a new project under this base. With check off nothing is looked up and a
// load is always tried.
bool OpenProjektChecked(TProjektSession& s, bool check, std::string_view base) {
    bool load = true;
    if (check) {
        const std::string dir = GetFileDirNoSlash(base);
        // A base without a folder part gives an empty dir and skips this step. Only a folder made
        // just now is announced; other results pass without a message.
        if (!dir.empty() && ForceDirectory(dir) == kDirCreated)
            ShowMeldung("Verzeichnis wurde angelegt:"_cp + dir);
        const std::string prj = ProjektFileName(base, ".PRJ");
        if (!FileExists(prj)) {
            ShowMeldung("ProjektDatei nicht gefunden:"_cp + prj);
            const std::string pro = ProjektFileName(base, ".PRO");
            // With a .PRO present, load stays true although the missing .PRJ was already
            // announced.
            if (!FileExists(pro)) {
                ShowMeldung("ProjektDatei(alte Version) nicht gefunden:"_cp + pro);
                load = false;
            }
        }
    }
    return OpenProjekt(s, load, base);
}

bool OpenProjekt(TProjektSession& s, bool load, std::string_view base) {
    if (!ProjektBaseFits(base)) {  // the open project stays
        ShowMeldung(ProjektBaseTooLongText(base));
        return false;
    }
    bool ok = false;
    // Has to come before MakeCurrent and ClearProjektData: the flag and s.base must still be those
    // of the project being left.
    if (s.model.param.hilfedateiVorhanden != 0 && s.services.closeHelpFile)
        s.services.closeHelpFile(GetProjektHelpFileName(s, s.base));
    CloseSlaveCom(s);
    MakeCurrent(s, base);
    ClearProjektData(s);
    if (load) {
        // On failure nothing here goes back to the former project: its data is cleared and base,
        // folder and file names are already the new ones. The caller learns it from the result.
        ok = LoadProjekt(s, base, s.FileName(pfProjekt), true);
    } else {
        NewProjekt(s);
        // A new project has run nowhere yet: no run state of the project
        // before stays with it.
        s.model.ClearProzessRunStates();
        ok = true;
    }
    SetProjektAuxFileNames(s.fileNames, s.base);
    if (s.services.refreshAllViews) s.services.refreshAllViews();
    return ok;
}

bool RestoreProjektBackup(TProjektSession& s, int n) {
    // A copy, because OpenProjekt below assigns s.base while still using the view it was given.
    const std::string base = s.base;
    const TDirAndName parts = SplitFileDir(base);
    const std::string dir = BackupFolder(s, n);
    if (!DirExists(dir)) return false;
    // Every file of the backup and the one it replaces are read first, so
    // that a failed write can put back what was written before it.
    struct TRestoredFile {
        std::string name;
        std::string bytes;
        // Empty when the project had no such file; undoing then means erasing the restored file
        // instead of writing old bytes back.
        std::optional<std::string> before;
    };
    std::vector<TRestoredFile> files;
    for (const std::string& name : ProjektFileNamesIn(dir, parts.name)) {
        TRestoredFile f{name, {}, std::nullopt};
        if (!ReadWholeFile(MapPath(dir + "\\" + name), f.bytes)) {
            ShowMeldung("Datei konnte nicht gelesen werden:" + dir + "\\" + name);
            return false;
        }
        const std::string own = parts.dir + "\\" + name;
        std::string before;
        if (FileExists(own)) {
            if (!ReadWholeFile(MapPath(own), before)) {
                ShowMeldung("Datei konnte nicht gelesen werden:" + own);
                return false;
            }
            f.before = std::move(before);
        }
        files.push_back(std::move(f));
    }
    // Still before the first write, so an empty backup leaves the files and the open project as
    // they were.
    if (files.empty()) {
        ShowMeldung("Datei konnte nicht gelesen werden:" + dir + "\\" + parts.name + ".*");
        return false;
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::string own = parts.dir + "\\" + files[i].name;
        if (WriteFileReplacing(own, files[i].bytes)) continue;
        ShowMeldung("Datei konnte nicht geschrieben werden:" + own);
        // Only files before the failed one are undone: if the write of files[2] fails, files[0]
        // and files[1] are put back. The project in memory is not reloaded in that case.
        for (std::size_t k = 0; k < i; ++k) {
            const std::string done = parts.dir + "\\" + files[k].name;
            if (files[k].before) WriteFileReplacing(done, *files[k].before);
            else EraseFile(done);
        }
        return false;
    }
    // The project's own files are the backup's now: loaded from them, the
    // project in memory is what a save or a reopen finds on disk.
    const bool loaded = OpenProjekt(s, true, base);
    // Done after a failed load too, since OpenProjekt has cleared the former data by then.
    MarkAllListsChanged(s.model.listChanged);
    return loaded;
}

// With base "P\Ofen", program folder "C:\V" and ProgramLanguage 1 the result is
// "C:\V\P\Ofen-eng.HLP". An absolute base, or an empty program folder, leaves the name without a
// prefix.
std::string GetProjektHelpFileName(const TProjektSession& s, std::string_view base) {
    std::string name = std::string(base) + (ProgramLanguage == 1 ? "-eng" : "") + ".HLP";
    if (IsAbsolutePath(name) || s.programFolder.empty()) return name;
    const bool slash = s.programFolder.back() == '\\';
    return s.programFolder + (slash ? "" : "\\") + name;
}

void ShowProjektHelp(TProjektSession& s, int topic) {
    if (s.model.param.hilfedateiVorhanden == 0 || !s.services.showHelpFile) return;
    s.services.showHelpFile(GetProjektHelpFileName(s, s.base), topic);
}

void CloseSlaveCom(TProjektSession& s) {
    if (s.services.releaseIOKarten) s.services.releaseIOKarten();
    CloseSlaveComPort(s);
}

// The service fills port when it fails, and the number goes into the message. Without a service
// the port counts as closed.
void CloseSlaveComPort(TProjektSession& s) {
    int port = 0;
    if (s.services.closeSlaveComPort && !s.services.closeSlaveComPort(port))
        ShowFehlerMeldung("Closecom failed " + std::to_string(port));
}

// Base serves as the start name and is changed only when a file was chosen; on cancel, or without
// a dialog service, it keeps its value.
bool ChooseProjektFile(TProjektSession& s, TWindowRef owner, std::string_view caption,
                       std::string& base, bool open) {
    if (!s.services.askFileName) return false;
    TFileChoice choice{std::string(caption), base, open, "*.PRJ", ".PRJ", "Projektdatei"};
    if (!s.services.askFileName(owner, choice)) return false;
    base = StripFileNameExt(choice.name);
    return true;
}

}  // namespace valdoran
