/*
 * Wraps a C stream in an owning TFile and turns its failures into RunTimeIOError, except in Open,
 * which returns false and keeps the error number. The mode chosen in Open decides which calls are
 * allowed and how the file ends. In Replace mode the data goes to a temporary file, which Close
 * renames over the target and Discard deletes. The destructor discards, so a replacing file needs
 * an explicit Close to take effect. ReadWholeFile and ReplaceFileContent wrap the whole sequence
 * and answer with a bool.
 */
#include "foundation/files/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <utility>

#include "foundation/files/io_error.h"

namespace valdoran {
namespace {

// On Linux fopen can open a directory for reading and only the reads then fail, so Open tests for
// one beforehand.
bool IsDirectory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The permissions a new file gets: those of the file it replaces, else the
// usual ones for a new file.
mode_t NewFileMode(const std::string& target) {
    struct stat st {};
    // The mask drops the file type bits that st_mode also carries.
    if (::stat(target.c_str(), &st) == 0) return st.st_mode & 07777;
    // umask can only be read by setting it, so the old value is put back at once. A mask of 022
    // gives a new file 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

TFile::~TFile() {
    Discard();
}

// Taking the handle leaves the other object closed; its destructor then neither closes the stream
// nor deletes the temporary file.
TFile::TFile(TFile&& other) noexcept
    : file_(std::exchange(other.file_, nullptr)),
      mode_(other.mode_),
      path_(std::move(other.path_)),
      tempPath_(std::move(other.tempPath_)),
      lastError_(other.lastError_) {}

TFile& TFile::operator=(TFile&& other) noexcept {
    // Moving a file onto itself would otherwise discard the very stream it should keep.
    if (this != &other) {
        Discard();
        file_ = std::exchange(other.file_, nullptr);
        mode_ = other.mode_;
        path_ = std::move(other.path_);
        tempPath_ = std::move(other.tempPath_);
        lastError_ = other.lastError_;
    }
    return *this;
}

bool TFile::Open(const std::string& linuxPath, TFileMode mode, unsigned permissions) {
    Discard();
    path_ = linuxPath;
    mode_ = mode;
    lastError_ = 0;
    if (linuxPath.empty()) {
        lastError_ = ENOENT;
        return false;
    }
    if (IsDirectory(linuxPath)) {
        lastError_ = EISDIR;
        return false;
    }
    switch (mode) {
        case TFileMode::Read:
            file_ = std::fopen(linuxPath.c_str(), "rb");
            break;
        case TFileMode::ReadWrite:
            file_ = std::fopen(linuxPath.c_str(), "r+b");
            break;
        case TFileMode::Append:
            file_ = std::fopen(linuxPath.c_str(), "ab");
            break;
        // The rename in Close needs write permission on the folder, not on the target, so the
        // target's own permission is tested here.
        case TFileMode::Replace: {
            // A target that may not be written is not replaced either.
            if (::access(linuxPath.c_str(), F_OK) == 0 && ::access(linuxPath.c_str(), W_OK) != 0) {
                lastError_ = errno;
                return false;
            }
            // Beside the target means on the same file system, which rename requires to swap the
            // files in one step.
            std::string temp = linuxPath + ".~XXXXXX";
            const int fd = ::mkstemp(temp.data());
            if (fd < 0) break;
            ::fchmod(fd, permissions != 0 ? mode_t(permissions & 07777) : NewFileMode(linuxPath));
            file_ = ::fdopen(fd, "w+b");
            if (!file_) {
                // close and unlink may change errno, so the code of the failed fdopen is saved
                // across them.
                const int code = errno;
                ::close(fd);
                ::unlink(temp.c_str());
                errno = code;
                break;
            }
            tempPath_ = std::move(temp);
            break;
        }
    }
    if (!file_) {
        // EIO stands in when errno is 0, so that a failed open does not look like a success in
        // LastError().
        lastError_ = errno != 0 ? errno : EIO;
        return false;
    }
    return true;
}

void TFile::Fail(const char* step, int code) const {
    throw RunTimeIOError(code, path_ + ": " + step);
}

void TFile::Require() const {
    if (!file_) Fail("file not open", EBADF);
}

std::size_t TFile::Read(void* buffer, std::size_t n) {
    Require();
    if (n == 0) return 0;
    if (mode_ == TFileMode::Append) Fail("read failed", EBADF);
    const std::size_t got = std::fread(buffer, 1, n, file_);
    // A short count means either the end of the file or an error; ferror tells them apart. The
    // flag is cleared afterwards so that it is not taken for a failure of a later read.
    if (got < n && std::ferror(file_)) {
        const int code = errno;
        std::clearerr(file_);
        Fail("read failed", code);
    }
    return got;
}

int TFile::ReadByte() {
    unsigned char b = 0;
    // Going through unsigned char keeps the byte 0xFF as 255, distinct from -1.
    return Read(&b, 1) == 1 ? b : -1;
}

void TFile::Write(const void* buffer, std::size_t n) {
    Require();
    if (n == 0) return;
    if (mode_ == TFileMode::Read) Fail("write failed", EBADF);
    // Success may only mean that the bytes are buffered; a full disk can show up as late as the
    // flush in Close.
    if (std::fwrite(buffer, 1, n, file_) != n) {
        const int code = errno;
        std::clearerr(file_);
        Fail("write failed", code);
    }
}

std::int64_t TFile::Size() {
    Require();
    // fstat does not see bytes still in the stream's buffer, so they are written out first.
    if (std::fflush(file_) != 0) Fail("flush failed", errno);
    struct stat st {};
    if (::fstat(::fileno(file_), &st) != 0) Fail("size unknown", errno);
    return st.st_size;
}

std::int64_t TFile::Position() {
    Require();
    const off_t pos = ::ftello(file_);
    if (pos < 0) Fail("position unknown", errno);
    return pos;
}

void TFile::Seek(std::int64_t position) {
    Require();
    if (position < 0) Fail("seek failed", EINVAL);
    if (::fseeko(file_, static_cast<off_t>(position), SEEK_SET) != 0) Fail("seek failed", errno);
}

void TFile::SeekEnd() {
    Require();
    if (::fseeko(file_, 0, SEEK_END) != 0) Fail("seek failed", errno);
}

void TFile::Truncate(std::int64_t size) {
    Require();
    if (mode_ == TFileMode::Read) Fail("truncate failed", EBADF);
    // Bytes left in the buffer would be written after the cut and lengthen the file again.
    if (std::fflush(file_) != 0) Fail("flush failed", errno);
    if (::ftruncate(::fileno(file_), static_cast<off_t>(size)) != 0) Fail("truncate failed", errno);
}

void TFile::Reset() {
    file_ = nullptr;
    tempPath_.clear();
}

void TFile::Close() {
    if (!file_) return;
    if (mode_ != TFileMode::Replace) {
        const int rc = std::fclose(file_);
        const int code = errno;
        // fclose gives up the stream even when it fails; the handle is cleared before Fail so that
        // the destructor does not close it twice.
        Reset();
        if (rc != 0) Fail("close failed", code);
        return;
    }
    // The new content reaches the disk before it takes the target's place.
    int code = 0;
    // The first error is kept, and any error prevents the rename below, so the target stays as it
    // was.
    if (std::fflush(file_) != 0 || ::fsync(::fileno(file_)) != 0) code = errno;
    if (std::fclose(file_) != 0 && code == 0) code = errno;
    file_ = nullptr;
    if (code == 0 && std::rename(tempPath_.c_str(), path_.c_str()) != 0) code = errno;
    if (code != 0) {
        ::unlink(tempPath_.c_str());
        tempPath_.clear();
        Fail("close failed", code);
    }
    tempPath_.clear();
}

void TFile::Discard() {
    if (!file_) return;
    // The result is ignored because this also runs in the destructor, where nothing may be thrown.
    std::fclose(file_);
    if (mode_ == TFileMode::Replace && !tempPath_.empty()) ::unlink(tempPath_.c_str());
    Reset();
}

bool ReadWholeFile(const std::string& linuxPath, std::string& bytes) {
    bytes.clear();
    try {
        TFile file;
        if (!file.Open(linuxPath, TFileMode::Read)) return false;
        const std::int64_t size = file.Size();
        bytes.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
        // Cut to what was really read, in case the file became shorter after Size().
        bytes.resize(bytes.empty() ? 0 : file.Read(bytes.data(), bytes.size()));
        file.Close();
    } catch (...) {
        bytes.clear();
        return false;
    }
    return true;
}

bool ReplaceFileContent(const std::string& linuxPath, std::string_view bytes, unsigned permissions) {
    TFile file;
    try {
        if (!file.Open(linuxPath, TFileMode::Replace, permissions)) return false;
        file.Write(bytes);
        file.Close();
    } catch (...) {
        // Does nothing when Close itself failed, as that has already released the stream and
        // removed the temporary file.
        file.Discard();
        return false;
    }
    return true;
}

}  // namespace valdoran
