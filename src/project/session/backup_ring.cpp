/*
 * Copies the files of a project into ten sub-folders in turn and keeps track of which folder is
 * next. The state lives in the session and in a small file beside the project. BackupRingOf loads
 * it when the session's base has changed, from that file or, failing that, from the backup
 * folders. MakeProjektBackup starts from this state, and advances and saves it only after every
 * copy has succeeded.
 */
#include "project/session/backup_ring.h"

#include <filesystem>
#include <optional>
#include <sstream>
#include <system_error>
#include <vector>

#include "foundation/files/file_io.h"
#include "foundation/files/file_operations.h"
#include "foundation/files/files.h"
#include "foundation/files/path_map.h"
#include "foundation/files/paths.h"
#include "foundation/files/replace_file.h"
#include "project/session/project_session.h"

namespace valdoran {

namespace {

// ReadRingFile compares this line exactly; with another text, existing ring files are refused and
// the ring is rebuilt from the folders.
constexpr const char* kRingFileHead = "Valdoran-Sicherungsring 1";

// ReadRingFile expects these lines in the same order, so the two must be changed together.
std::string RingFileText(const TBackupRing& ring) {
    return std::string(kRingFileHead) + "\ncount=" + std::to_string(ring.count) +
           "\nlast=" + std::to_string(ring.last) + "\nnext=" + std::to_string(ring.next) + "\n";
}

// The ring as its file states it; nothing when the file is missing or any
// line is not as written.
std::optional<TBackupRing> ReadRingFile(const std::string& windowsPath) {
    std::string bytes;
    if (!ReadWholeFile(MapPath(windowsPath), bytes) || bytes.size() > 256) return std::nullopt;
    std::istringstream in(bytes);
    std::string head;
    if (!std::getline(in, head) || head != kRingFileHead) return std::nullopt;
    TBackupRing ring;
    for (auto [key, value] : {std::pair{"count=", &ring.count}, std::pair{"last=", &ring.last},
                              std::pair{"next=", &ring.next}}) {
        std::string line;
        if (!std::getline(in, line) || line.rfind(key, 0) != 0) return std::nullopt;
        const std::string digits = line.substr(std::string_view(key).size());
        // Nine digits at most fit a 32-bit int, as 999999999 is below 2147483647. The -1 of an
        // unused ring passes as two characters.
        if (digits.empty() || digits.size() > 9) return std::nullopt;
        std::size_t used = 0;
        try {
            *value = std::stoi(digits, &used);
        } catch (const std::exception&) {
            return std::nullopt;
        }
        // stoi stops at the first character that is no digit, so "12x" would otherwise be read as
        // 12.
        if (used != digits.size()) return std::nullopt;
    }
    // Besides the ranges, count and last must agree: last is -1 exactly when no backup was made. A
    // file with count=3 and last=-1 is refused.
    const bool fits = ring.count >= 0 && ring.last >= -1 && ring.last < kBackupRingSize &&
                      ring.next >= 0 && ring.next < kBackupRingSize &&
                      (ring.count == 0) == (ring.last == -1);
    if (!fits) return std::nullopt;
    return ring;
}

// The ring as the backup folders show it: a folder holding the project's
// files is a backup, as old as its newest file.
TBackupRing RingFromFolders(const TProjektSession& s) {
    // The count found this way is the number of folders in use, at most ten, and not the number of
    // backups ever made.
    const TDirAndName parts = SplitFileDir(s.base);
    TBackupRing ring;
    int oldest = -1, firstEmpty = -1;
    std::filesystem::file_time_type oldestTime{}, newestTime{};
    for (int n = 0; n < kBackupRingSize; ++n) {
        const std::string dir = BackupFolder(s, n);
        std::optional<std::filesystem::file_time_type> made;
        if (DirExists(dir)) {
            for (const std::string& file : ProjektFileNamesIn(dir, parts.name)) {
                std::error_code error;
                // With the error code a file whose time cannot be read is skipped instead of
                // raising an exception.
                const auto t = std::filesystem::last_write_time(MapPath(dir + "\\" + file), error);
                if (!error && (!made || t > *made)) made = t;
            }
        }
        if (!made) {
            if (firstEmpty < 0) firstEmpty = n;
            continue;
        }
        ++ring.count;
        // The comparisons are strict, so of two folders with equal times the lower number is kept.
        if (ring.last < 0 || *made > newestTime) ring.last = n, newestTime = *made;
        if (oldest < 0 || *made < oldestTime) oldest = n, oldestTime = *made;
    }
    ring.next = firstEmpty >= 0 ? firstEmpty : (oldest >= 0 ? oldest : 0);
    return ring;
}

}  // namespace

std::vector<std::string> ProjektFileNamesIn(const std::string& dir, const std::string& name) {
    std::vector<std::string> names;
    TFileSearch search;
    std::string found;
    for (bool more = FindFirstFileName(dir + "\\" + name + ".*", false, search, found); more;
         more = FindNextFileName(search, found))
        names.push_back(found);
    return names;
}

TBackupRing& BackupRingOf(TProjektSession& s) {
    TBackupRing& ring = s.backupRing;
    if (ring.base != s.base) {
        const std::optional<TBackupRing> kept = ReadRingFile(BackupRingFile(s));
        ring = kept ? *kept : RingFromFolders(s);
        // The assignment above replaced the whole ring, including its base. Without this line each
        // call would load the ring again.
        ring.base = s.base;
        ring.existsSinceLoad = false;
    }
    return ring;
}

std::string BackupFolder(const TProjektSession& s, int n) {
    return SplitFileDir(s.base).dir + "\\bak" + std::to_string(n);
}

std::string BackupRingFile(const TProjektSession& s) {
    const TDirAndName parts = SplitFileDir(s.base);
    return parts.dir + "\\bakring_" + parts.name + ".dat";
}

bool MakeProjektBackup(TProjektSession& s) {
    TBackupRing& ring = BackupRingOf(s);
    const TDirAndName parts = SplitFileDir(s.base);
    const int n = ring.next;
    const std::string target = BackupFolder(s, n);
    if (!DirExists(target) && !MakeDir(target)) return false;
    // Removes files that the project no longer has, which copying alone would leave behind. Only
    // names of this project are erased, so backups of other projects in the same folder stay.
    for (const std::string& old : ProjektFileNamesIn(target, parts.name)) EraseFile(target + "\\" + old);
    for (const std::string& file : ProjektFileNamesIn(parts.dir, parts.name)) {
        int error = 0;
        if (CopyFileBetweenDirs(parts.dir, target, file, error) != kCopyDone) return false;
    }
    // Reached only after all copies; a failed one leaves next unchanged, and the following attempt
    // uses the same folder again.
    ++ring.count;
    ring.last = n;
    // After folder 9 comes folder 0, as (9 + 1) % 10 is 0.
    ring.next = (n + 1) % kBackupRingSize;
    ring.existsSinceLoad = true;
    return WriteFileReplacing(BackupRingFile(s), RingFileText(ring));
}

}  // namespace valdoran
