#pragma once
// Puts the measurement files into the program: the run clock's sampling
// fills and stores the storage processes' rows and closes their files at
// the end of a run, the fast measurement series writes its file, the
// program end closes every storage file, a project load counts the rows
// of every storage process's file, and the built-in storage routines
// (SpeichStart, Speichern, ...) work on these files, and the profile
// routines (ProfilLaden, Profilwert, ...) on the profile memories and the
// profile files. A run loads the start profiles into their memories when
// it starts and empties the memories when it ends. The window program calls this before it starts the
// program object.

#include <string>

#include "measure/recording/storage_files.h"

namespace valdoran {

class ValdoranProgram;
class ProfilSpeicher;

// Installs the hooks and returns the program's storage files; the program
// owns them (ValdoranProgram::installedServices) and they end with it.
SpeicherprozessDateien& InstallMeasurementFiles(ValdoranProgram& program);

// The storage files of the program installed last, or null once that
// program has ended.
SpeicherprozessDateien* InstalledMeasurementFiles();
// True, with the message "Datei wird von Speicherprozess # aufgezeichnet",
// when a storage process of the installed program holds the named file
// open: a command that would replace, rename or delete it is refused, so
// that no row the process records is lost.
bool RefuseRecordedMessdatei(const std::string& name);
// The profile memories of the program installed last, or null.
ProfilSpeicher* InstalledProfilSpeicher();

}  // namespace valdoran
