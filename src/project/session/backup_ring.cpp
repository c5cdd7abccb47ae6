#include "project/session/backup_ring.h"

#include <vector>

#include "foundation/files/file_operations.h"
#include "foundation/files/files.h"
#include "foundation/files/paths.h"
#include "project/session/project_session.h"

namespace valdoran {

namespace {

std::vector<std::string> ProjektFilesIn(const std::string& dir, const std::string& name) {
    std::vector<std::string> names;
    TFileSearch search;
    std::string found;
    for (bool more = FindFirstFileName(dir + "\\" + name + ".*", false, search, found); more;
         more = FindNextFileName(search, found))
        names.push_back(found);
    return names;
}

}  // namespace

TBackupRing& BackupRingOf(const TProjektSession& s) {
    static TBackupRing ring;
    if (ring.base != s.base) {
        ring = TBackupRing{};
        ring.base = s.base;
    }
    return ring;
}

std::string BackupFolder(const TProjektSession& s, int n) {
    return SplitFileDir(s.base).dir + "\\bak" + std::to_string(n);
}

bool MakeProjektBackup(TProjektSession& s) {
    TBackupRing& ring = BackupRingOf(s);
    const TDirAndName parts = SplitFileDir(s.base);
    const int n = ring.count % kBackupRingSize;
    const std::string target = BackupFolder(s, n);
    if (!DirExists(target) && !MakeDir(target)) return false;
    for (const std::string& old : ProjektFilesIn(target, parts.name)) EraseFile(target + "\\" + old);
    for (const std::string& file : ProjektFilesIn(parts.dir, parts.name)) {
        int error = 0;
        if (CopyFileBetweenDirs(parts.dir, target, file, error) != kCopyDone) return false;
    }
    ++ring.count;
    ring.last = n;
    ring.existsSinceLoad = true;
    return true;
}

void BackupRingProjektLoaded(const TProjektSession& s) {
    TBackupRing& ring = BackupRingOf(s);
    ring.existsSinceLoad = false;
}

}  // namespace valdoran
