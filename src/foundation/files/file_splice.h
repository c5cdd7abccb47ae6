#pragma once
// Copying whole files into open files, and copies with a part replaced.
// Paths are in the Windows form.

#include <cstdint>
#include <string_view>

#include "foundation/files/file_io.h"

namespace valdoran {

inline constexpr int kSpliceSourceMissing = 0;
inline constexpr int kSpliceTargetFailed = 1;
inline constexpr int kSpliceDone = 2;

// Copies the whole content of a file into an open file at its current
// position; 2 when the source could be opened, else 0 (nothing written).
int AppendFileContent(TFile& target, std::string_view sourcePath);

// Copies the source to a new target, putting the insert (the content of the
// file it names when insertIsFile, else its characters) in place of the
// `count` bytes that start at `offset` (from 0). A removed range that runs
// past the end of the source removes up to the end; an offset beyond the end
// copies the source unchanged. The target replaces an old file only when it
// was written whole.
// 0: the source (or the insert file) cannot be opened; 1: the target cannot
// be created; 2: copied.
int CopyFileReplacing(std::string_view sourcePath, std::string_view targetPath,
                      std::string_view insert, bool insertIsFile, std::int64_t offset,
                      std::int64_t count);

}  // namespace valdoran
