#pragma once
// A set of files carried in one fuzz input, so that a reader that takes
// several files at once (a project, the program's data files, a dictionary
// with its indexes) is fed all of them.
//
// The input is a sequence of entries: one byte that picks the file's
// suffix (modulo the number of suffixes), its size as 32 bits little-endian
// and that many bytes; a size beyond the input's end takes the rest. A
// suffix picked again replaces the earlier file. Entries the input has no
// room for are not there, so every file may be missing.

#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>

namespace valdoran::fuzz {

// suffix -> the file's bytes.
using TFileSet = std::map<std::string, std::string>;

TFileSet SplitFileSet(const std::uint8_t* data, std::size_t size,
                      std::span<const std::string_view> suffixes);

// The files of the set written as base + suffix into a folder that was
// emptied first (Linux paths); the folder is made when it is missing.
void WriteFileSet(const std::string& folder, const std::string& name, const TFileSet& set);

// The input split into its files, written as name + suffix into the
// folder of that name in the scratch folder (emptied first): the folder
// (Linux path) and folder + "\" + name in the stored Windows form.
struct TInputFiles {
    std::string folder;
    std::string base;
};
TInputFiles WriteInputFiles(std::string_view folderName, const std::string& name,
                            const std::uint8_t* data, std::size_t size,
                            std::span<const std::string_view> suffixes);

// The files base + suffix that exist, packed as one input (the seeds: a set
// the program wrote).
std::string PackFileSet(const std::string& folder, const std::string& name,
                        std::span<const std::string_view> suffixes);

}  // namespace valdoran::fuzz
