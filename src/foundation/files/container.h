#pragma once
// The file container: several files packed into one file of bytes without
// a header. Each entry:
//
//   offset 0      4 bytes  size of the packed file, unsigned, least significant first
//   offset 4      1 byte   length n of the entry name
//   offset 5      n bytes  the entry name (a file name, Windows-1252)
//   offset 5 + n  size     the file's bytes
//
// Paths are in the Windows form. Reading checks every entry against the
// bytes the container still holds before anything is copied; a damaged
// container gets a message (ShowMessageText) and loses nothing that was
// already on disk.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/files/file_io.h"

namespace valdoran {

inline constexpr std::size_t kContainerEntryHead = 5;
inline constexpr std::size_t kContainerBlock = 65535;

// The bytes in front of an entry's data (the name cut to 255 characters).
std::string ContainerEntryHeader(std::uint32_t size, std::string_view name);

// Appends one entry for the source file (the container is created when
// missing). 1 when the source could be opened, 0 otherwise (nothing is
// written then). A failure while writing takes the container back to its
// old size and throws RunTimeIOError.
int AppendFileToContainer(std::string_view containerPath, std::string_view sourcePath,
                          std::string_view entryName);

struct TContainerEntry {
    std::string name;
    std::uint32_t size = 0;
    std::int64_t dataOffset = 0;  // where its bytes start in the container
};

// Walks the entries of an open container.
class TContainerReader {
  public:
    explicit TContainerReader(TFile& container);
    // The next entry; false at the end or when the container is damaged
    // (Problem() then says how).
    bool Next(TContainerEntry& entry);
    // The entry's bytes copied to a file, in blocks of at most 65535 bytes.
    void CopyTo(const TContainerEntry& entry, TFile& target);
    const std::string& Problem() const { return problem_; }

  private:
    TFile& file_;
    std::int64_t size_;
    std::int64_t next_ = 0;
    std::string problem_;
};

struct TContainerListing {
    bool ok = false;  // the container could be opened
    std::vector<TContainerEntry> entries;
    std::string problem;  // empty for a sound container
};
TContainerListing ListContainer(std::string_view containerPath);

// True for a name an entry may be extracted under: not empty, not rooted,
// no drive, no wild card and no ".." component (it stays in the target
// directory).
bool IsSafeEntryName(std::string_view name);

// Extracts every entry into the directory (a "\" is added when missing).
// Without overwrite an existing file of an entry's name stays untouched and
// the name is not reported. An entry whose file cannot be created ends the
// extraction after it. Returns 1 when the container could be opened, else 0;
// names gets CR + name for each extracted entry.
// With acceptName, an entry it refuses is left out without a message (the
// caller reports it); IsSafeEntryName holds in any case.
int ExtractContainer(bool overwrite, std::string_view containerPath, std::string_view targetDir,
                     std::string& names, bool (*acceptName)(std::string_view) = nullptr);

}  // namespace valdoran
