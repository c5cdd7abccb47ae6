#pragma once
// The outside files of a project: pictures, sounds, videos, texts and
// programs that the title, the visualisation and control-panel elements and
// the text variables name. They are listed with their usage, packed into
// the container base + ".RSX" beside the project, and unpacked from it
// into the project folder when the project is loaded.
//
// Packing stores base names only and never packs programs; unpacking takes
// plain base names only, never leaves the project folder and never
// replaces a file that is there.

#include <string>
#include <string_view>
#include <vector>

#include "project/session/project_session.h"

namespace valdoran {

struct TOutsideFileList {
    std::vector<std::string> paths;   // as stored
    std::vector<std::string> usages;  // "anwendprogbitmap", "Visu. DsNr:1 Element:3:name" ...
};

// In the order: the title bitmap (in use or not), every element of kind 3, 22,
// 44 or 54 of both groups (kind 22 with its second path), the text
// variables that name an existing WAV, BMP, AVI, TXT or EXE file.
TOutsideFileList ListProjektOutsideFiles(const TProjektSession& s);
// A stored path in full: a rooted one as it stands, any other below the
// project folder.
std::string OutsideFilePath(const TProjektSession& s, std::string_view stored);
// Programs are never packed (EXE, COM, BAT, CMD, DLL, PIF, SCR, files that
// begin as a Linux program or script).
bool IsProgramFile(std::string_view path);

// Brings the outside files into the project folder (mode 0: every file,
// a file already there re-points the reference; mode 1: only the files
// missing there) and re-points each copied reference to its name in the
// project folder, marking its owner changed. A reference that is not
// rooted names a file of the project folder, or else of the program
// folder. Returns the log, one line (CR LF) per reference; empty when
// nothing was done.
std::string CollectProjektFiles(TProjektSession& s, int mode);

// base + ".RSX" anew with every listed file that exists and is no program,
// under its base name (a second file of the same name is left out with a
// message). Returns the number of files packed.
int PackProjektResources(const TProjektSession& s, std::string_view base);
// The project's resource list written to base + ".RSX", the old file
// deleted first. The file is the container above, its entry directory
// the list, so a project loaded later unpacks what it names. Returns the
// number of files written.
int WriteResourceListFile(const TProjektSession& s, std::string_view base);
// When base + ".RSX" exists: its entries into the project folder, files
// that are there kept. Entry names with a folder, a drive or ".." are
// refused with a message. Returns the names unpacked (CR before each).
std::string UnpackProjektResources(const TProjektSession& s, std::string_view base);

}  // namespace valdoran
