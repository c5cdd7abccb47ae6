#pragma once
// Helpers for tests of file routines: Windows-form names of test files and
// the entries of a folder.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/files/path_map.h"
#include "foundation/support/temp_folder.h"

namespace valdoran::testing_support {

// The Windows form of a Linux path, as the routines take it.
inline std::string Win(const std::string& linuxPath) {
    return WindowsPathOf(linuxPath);
}

// The names in a folder, sorted (temporary files of unfinished writes show up here).
inline std::vector<std::string> FolderEntries(const std::string& linuxDir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(linuxDir)) {
        names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace valdoran::testing_support
