#pragma once
// Finding files by suffix below a start directory, for the file search
// dialog. Every 5000 files checked the user is asked whether to go on
// (No keeps what was found). A directory is searched when its attributes
// are exactly "directory": hidden (a name starting with ".") and read-only
// directories are not; a directory reached twice (through a symbolic link)
// is searched once, so a link loop ends.
//
// A result entry: name + " in " + the directory relative to the start
// directory with a trailing "\" (empty for the start directory itself) +
// " (" + the file's date and time + ")".

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/messages/ui_hooks.h"

namespace valdoran {

inline constexpr int kFilesPerQuestion = 5000;

// The stop flag of file listings: cleared when a listing starts, set by the
// stop command.
extern bool FileListStop;

struct TFoundFile {
    std::string entry;         // the list text
    std::string relativePath;  // relative directory + name (Windows form)
};

struct TFileSearchResult {
    std::vector<TFoundFile> files;  // sorted by entry
    int directories = 0;
    int found = 0;
    int checked = 0;
};

// The suffix upper-cased and cut to start at its first "." ("*.pro" gives
// ".PRO"), at most 20 characters.
std::string SearchSuffix(std::string_view suffix);
// The result entry of a file.
std::string FileSearchEntry(std::string_view name, std::string_view relativeDir,
                            std::string_view dateTime);
// Searches below the start directory (Windows form); with trace the steps
// are reported in information messages.
TFileSearchResult SearchFiles(TWindowRef owner, std::string_view startDir,
                              std::string_view suffix, bool trace);
// The start directory + the relative path, unless that is rooted or
// already holds the start directory.
std::string FoundFilePath(std::string_view startDir, std::string_view relativePath);

}  // namespace valdoran
