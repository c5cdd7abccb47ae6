#pragma once
// The ring of ten backups of a project: each save of the project copies its
// files into the sub-folder "bak" + n (n = 0..9, in turn) of the project
// folder. The ring counts the backups made and keeps the index of the last
// one, and whether one exists since the project was loaded; it belongs to
// the base it was made for, and another base starts it again.

#include <string>

namespace valdoran {

class TProjektSession;

inline constexpr int kBackupRingSize = 10;

struct TBackupRing {
    std::string base;         // the project the ring belongs to
    int count = 0;            // backups made of it
    int last = -1;            // index of the last one, 0..9
    bool existsSinceLoad = false;
};

// The program's ring; a ring of another base is cleared first.
TBackupRing& BackupRingOf(const TProjektSession& s);

// The folder of backup n of the session's project ("<folder>\bak<n>").
std::string BackupFolder(const TProjektSession& s, int n);

// Copies every file of the project (base + ".*") into the next folder of
// the ring, which is made when missing and emptied of the project's older
// files first. False (ring unchanged) when a file could not be copied.
bool MakeProjektBackup(TProjektSession& s);

// The project was loaded (or made new): no backup exists since.
void BackupRingProjektLoaded(const TProjektSession& s);

}  // namespace valdoran
