#pragma once
// The ring of ten backups of a project: each save of the project copies its
// files into the sub-folder "bak" + n (n = 0..9, in turn) of the project
// folder. The ring counts the backups made and keeps the index of the last
// one and of the next, and whether one exists since the project was loaded;
// it belongs to the base it was made for, and another base starts it again.
//
// The count and the two indexes outlive the program: they are kept in the
// small file "bakring_" + name + ".dat" of the project folder (a name that
// the project's own files, name + ".*", never take, so no backup holds it),
// written whole through a temporary file after each backup. When that file
// is missing or damaged the ring is read from the backup folders: the next
// backup goes to the first empty folder, else to the one whose files are
// oldest, and the last one is the one whose files are newest.

#include <string>
#include <vector>

namespace valdoran {

class TProjektSession;

inline constexpr int kBackupRingSize = 10;

struct TBackupRing {
    std::string base;         // the project the ring belongs to
    int count = 0;            // backups made of it
    int last = -1;            // index of the last one, 0..9
    int next = 0;             // index of the folder the next backup goes to
    bool existsSinceLoad = false;
};

// The session's ring; for another base it is read from that project's
// folder first.
TBackupRing& BackupRingOf(TProjektSession& s);

// The folder of backup n of the session's project ("<folder>\bak<n>").
std::string BackupFolder(const TProjektSession& s, int n);
// The file that keeps the ring of the session's project.
std::string BackupRingFile(const TProjektSession& s);

// Copies every file of the project (base + ".*") into the next folder of
// the ring, which is made when missing and emptied of the project's older
// files first, and writes the ring's file. False (ring unchanged) when a
// file could not be copied; false too when only the ring's file could not
// be written (the backup stands, the ring goes on in memory).
bool MakeProjektBackup(TProjektSession& s);

// The names of the project's files (name + ".*") in a folder.
std::vector<std::string> ProjektFileNamesIn(const std::string& dir, const std::string& name);

}  // namespace valdoran
