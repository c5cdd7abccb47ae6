#pragma once
// Files and directories named in the Windows form: existence, search, size,
// copying, deletion, creating and changing directories.
//
// Every name passes through MapPath (path_map.h) on its way to the file
// system. Each operation reports its outcome in its own result (a flag, a
// code, an empty text); no error stays pending for the next file operation.
// The system error code handed out by the copy routines is the Linux error
// number (errno) of the failed step, 0 after success.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/time/dates.h"

namespace valdoran {

// Attribute sets of a file search: read-only, hidden, system and archive
// files; and the same with directories. On Linux every entry that is not a
// directory counts as a file.
inline constexpr int kSearchFiles = 39;
inline constexpr int kSearchFilesAndDirs = 55;

// The state of a file search between FindFirstFileName and FindNextFileName:
// the matching names, taken when the search starts.
struct TFileSearch {
    std::vector<std::string> names;
    std::size_t next = 0;
};

// True when a Windows-1252 name matches a mask with "*" (any run of
// characters) and "?" (one character), without regard to letter case. As on
// Windows, a mask ending with ".*" also matches the name without any
// extension ("*.*" matches every name), and a mask ending with "." matches
// names without a dot.
bool MatchesFileMask(std::string_view name, std::string_view mask);

// True when a file (not a directory) matches the path; wild cards are allowed
// in its last component. False for the empty text.
bool FileExists(std::string_view path);

// Starts a search for the entries that match the last component of the path
// (files; with withDirs directories too, never "." and ".."). The first name
// (Windows-1252, at most 255 characters) goes to name; true when there was
// one. Names come in a stable order: by their upper-case form, then by bytes.
bool FindFirstFileName(std::string_view path, bool withDirs, TFileSearch& search,
                       std::string& name);
// The next name of the search; false (and an empty name) after the last one.
bool FindNextFileName(TFileSearch& search, std::string& name);

// What GetFileInfo knows of a file.
struct TFileInfo {
    bool found = false;
    TLinZeit time = 0;      // last change, local time
    std::int64_t size = 0;  // bytes
};
// The first file (not directory) that matches the path (wild cards allowed in
// its last component): its last change as linear time and its size.
TFileInfo GetFileInfo(std::string_view path);

// The size in bytes of a file that can be opened for reading; 0 otherwise.
std::int64_t GetFileSizeBytes(std::string_view path);

// The bytes free for the program on the file system that holds a folder
// (Windows form); -1 when it cannot be asked.
std::int64_t DiskFreeBytes(std::string_view folder);

// Deletes a file (not a directory); true on success.
bool EraseFile(std::string_view path);
// Creates one directory (one trailing "\" is dropped first); true when it
// was created, false when it exists already or its parent is missing.
bool MakeDir(std::string_view path);
// Changes the current directory; true on success. The empty text changes nothing
// and gives false.
bool ChangeDir(std::string_view path);

// Results of the copy routines.
inline constexpr int kCopyFailed = 0;
inline constexpr int kCopyDone = 2;

// Copies a file to a target name, replacing an existing target; kCopyDone on
// success, kCopyFailed otherwise, with the system error code in sysError.
// The copy is written beside the target and renamed over it only when
// complete, so a failed copy leaves an existing target as it was. The
// modification time of the source is kept.
int CopyFileChecked(std::string_view source, std::string_view target, int& sysError);
// Copies the file of a name from one directory to another (a missing "\" at
// the end of either directory is added), as CopyFileChecked.
int CopyFileBetweenDirs(std::string_view sourceDir, std::string_view targetDir,
                        std::string_view name, int& sysError);
// The same for a name of at most 10 characters (a longer one is cut).
int CopyShortFileBetweenDirs(std::string_view sourceDir, std::string_view targetDir,
                             std::string_view name, int& sysError);

}  // namespace valdoran
