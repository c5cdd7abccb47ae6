/*
 * Copies bytes between open files through one helper, CopyRange, which moves blocks from the
 * current position of one file to that of the other. Appending is a single run to the end of the
 * source. Replacing is a run up to the offset, the insert, a seek past the removed bytes and a run
 * over the rest.
 */
#include "foundation/files/file_splice.h"

#include <algorithm>
#include <string>

#include "foundation/files/io_error.h"
#include "foundation/files/path_map.h"

namespace valdoran {
namespace {

constexpr std::size_t kSpliceBlock = 65485;

// Copies up to `count` bytes (all that is left when count is negative).
void CopyRange(TFile& from, TFile& to, std::int64_t count) {
    std::string block(kSpliceBlock, '\0');
    while (count != 0) {
        std::size_t want = block.size();
        if (count > 0) want = static_cast<std::size_t>(std::min<std::int64_t>(count, want));
        const std::size_t got = from.Read(block.data(), want);
        if (got == 0) return;
        to.Write(block.data(), got);
        // A read may give less than was asked for, so the count drops by what came.
        if (count > 0) count -= static_cast<std::int64_t>(got);
    }
}

}  // namespace

int AppendFileContent(TFile& target, std::string_view sourcePath) {
    TFile source;
    if (!source.Open(MapPath(sourcePath), TFileMode::Read)) return kSpliceSourceMissing;
    CopyRange(source, target, -1);
    source.Close();
    return kSpliceDone;
}

int CopyFileReplacing(std::string_view sourcePath, std::string_view targetPath,
                      std::string_view insert, bool insertIsFile, std::int64_t offset,
                      std::int64_t count) {
    TFile source, insertFile, target;
    if (!source.Open(MapPath(sourcePath), TFileMode::Read)) return kSpliceSourceMissing;
    if (insertIsFile && !insertFile.Open(MapPath(insert), TFileMode::Read)) {
        return kSpliceSourceMissing;
    }
    // Opened last, so that a missing source or insert file returns before the target is touched.
    if (!target.Open(MapPath(targetPath), TFileMode::Replace)) return kSpliceTargetFailed;
    offset = std::max<std::int64_t>(offset, 0);
    count = std::max<std::int64_t>(count, 0);
    const std::int64_t size = source.Size();
    if (offset > size) {
        CopyRange(source, target, -1);
    } else {
        CopyRange(source, target, offset);
        if (insertIsFile) {
            CopyRange(insertFile, target, -1);
        } else {
            target.Write(insert);
        }
        // Compared without adding first, so a huge count cannot overflow: size 100, offset 90 and
        // count 20 seek to 100.
        source.Seek(count > size - offset ? size : offset + count);
        CopyRange(source, target, -1);
    }
    target.Close();
    return kSpliceDone;
}

}  // namespace valdoran
