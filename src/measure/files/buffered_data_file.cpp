/*
 * Collects appends in memory and hands them to the inner file in one write. The held bytes are
 * always the stretch of the file that starts at base_, and pieceEnds_ marks where each append in
 * them ends. Each object enters itself in a common list when built and leaves it in Close, which
 * is how FlushAllOf finds the files of a path. The list has no lock, so calls from several threads
 * must not overlap.
 */
#include "measure/files/buffered_data_file.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace valdoran {

namespace {

std::vector<BufferedDataFile*>& OpenFiles() {
    static std::vector<BufferedDataFile*> files;
    return files;
}

}  // namespace

void BufferedDataFile::FlushAllOf(const std::string& path) {
    // Paths are compared as exact text; another spelling of the same file is not found.
    for (BufferedDataFile* file : OpenFiles())
        if (file->path_ == path) file->Flush();
}

BufferedDataFile::BufferedDataFile(std::unique_ptr<IDataFile> inner, IDataFileProvider& provider,
                                   std::string path)
    : inner_(std::move(inner)), provider_(provider), path_(std::move(path)) {
    held_.reserve(kCapacity);
    OpenFiles().push_back(this);
}

BufferedDataFile::~BufferedDataFile() {
    Close();
}

std::optional<std::int64_t> BufferedDataFile::Size() {
    if (!inner_) return std::nullopt;
    if (!held_.empty()) return base_ + static_cast<std::int64_t>(held_.size());
    return inner_->Size();
}

bool BufferedDataFile::ReadAt(std::int64_t pos, void* buffer, std::size_t n) {
    return inner_ && Flush() && inner_->ReadAt(pos, buffer, n);
}

bool BufferedDataFile::WriteAt(std::int64_t pos, const void* buffer, std::size_t n) {
    if (!inner_) return false;
    if (held_.empty()) {
        const std::optional<std::int64_t> size = inner_->Size();
        // Only an append that fits the buffer starts a new stretch; a larger one goes straight to
        // the file.
        if (size && pos == *size && n <= kCapacity) {
            base_ = *size;
            room_ = provider_.FreeBytes(path_);
            if (Hold(buffer, n)) return true;
        }
    } else if (pos == base_ + static_cast<std::int64_t>(held_.size())) {
        if (Hold(buffer, n)) return true;
        // Full, or the room known is used up: write what is held and look again.
        if (!Flush()) return false;
        // Recurses once at most: the buffer is empty now, so the call takes the first branch.
        return WriteAt(pos, buffer, n);
    }
    return Flush() && inner_->WriteAt(pos, buffer, n);
}

bool BufferedDataFile::Hold(const void* buffer, std::size_t n) {
    // All or nothing: with 65000 bytes held, 600 more would pass 65536 and are refused without
    // changing anything.
    if (held_.size() + n > kCapacity || static_cast<std::int64_t>(n) > room_) return false;
    const auto* bytes = static_cast<const std::uint8_t*>(buffer);
    held_.insert(held_.end(), bytes, bytes + n);
    pieceEnds_.push_back(held_.size());
    room_ -= static_cast<std::int64_t>(n);
    return true;
}

bool BufferedDataFile::Flush() {
    if (held_.empty() || !inner_) return true;
    const bool written = inner_->WriteAt(base_, held_.data(), held_.size());
    if (!written) {
        // Keep the appends that reached the file whole; the rest goes again.
        const std::int64_t reached = inner_->Size().value_or(base_) - base_;
        // With piece ends 100, 200, 300 and 250 bytes reached, keep becomes 200 and the
        // half-written third piece is cut off.
        std::int64_t keep = 0;
        for (const std::size_t end : pieceEnds_)
            if (static_cast<std::int64_t>(end) <= reached) keep = static_cast<std::int64_t>(end);
        if (reached > keep) inner_->Truncate(base_ + keep);
    }
    // Cleared after a failure too, so that the next append starts from the file's actual size.
    held_.clear();
    pieceEnds_.clear();
    return written;
}

bool BufferedDataFile::Truncate(std::int64_t size) {
    // Flushed first, or held bytes would land behind the cut later.
    return inner_ && Flush() && inner_->Truncate(size);
}

bool BufferedDataFile::Close() {
    if (!inner_) return true;
    const bool flushed = Flush();
    // Closed even when the flush failed; the result reports either failure.
    const bool closed = inner_->Close();
    inner_.reset();
    std::erase(OpenFiles(), this);
    return flushed && closed;
}

}  // namespace valdoran
