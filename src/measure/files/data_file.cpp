/*
 * Serves data files from POSIX descriptors and keeps the pointer that decides which provider is in
 * use. DataFiles() hands out a provider, Open on the disk provider wraps a descriptor in a
 * DiskFile, and transfers then name their byte position, so no file offset is shared between
 * calls. Create takes another route: it fills a temporary file beside the target and renames it
 * into place. Paths go through MapPath before a system call sees them.
 */
#include "measure/files/data_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <limits>

#include "foundation/files/path_map.h"

namespace valdoran {

namespace {

class DiskFile final : public IDataFile {
  public:
    explicit DiskFile(int fd) : fd_(fd) {}
    ~DiskFile() override { Close(); }
    std::optional<std::int64_t> Size() override {
        struct stat st {};
        if (fd_ < 0 || ::fstat(fd_, &st) != 0) return std::nullopt;
        return static_cast<std::int64_t>(st.st_size);
    }
    bool ReadAt(std::int64_t pos, void* buffer, std::size_t n) override {
        auto* p = static_cast<char*>(buffer);
        while (n > 0) {
            // pread may deliver fewer bytes than asked, so the loop continues behind what arrived.
            // A result of 0 is the end of the file: a range reaching past it gives false, though
            // the buffer may already be partly filled.
            const ssize_t got = ::pread(fd_, p, n, pos);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) return false;
            p += got;
            pos += got;
            n -= static_cast<std::size_t>(got);
        }
        return true;
    }
    bool WriteAt(std::int64_t pos, const void* buffer, std::size_t n) override {
        const auto* p = static_cast<const char*>(buffer);
        while (n > 0) {
            const ssize_t put = ::pwrite(fd_, p, n, pos);
            if (put < 0 && errno == EINTR) continue;
            if (put <= 0) return false;
            p += put;
            pos += put;
            n -= static_cast<std::size_t>(put);
        }
        return true;
    }
    bool Truncate(std::int64_t size) override { return fd_ >= 0 && ::ftruncate(fd_, size) == 0; }
    bool Close() override {
        if (fd_ < 0) return true;
        const int rc = ::close(fd_);
        // Cleared even when close fails, so the destructor or a second Close cannot close a
        // descriptor number that has since been reused.
        fd_ = -1;
        return rc == 0;
    }

  private:
    int fd_;
};

class DiskFiles final : public IDataFileProvider {
  public:
    std::unique_ptr<IDataFile> Open(const std::string& path) override {
        const std::string mapped = MapPath(path);
        int fd = ::open(mapped.c_str(), O_RDWR | O_CLOEXEC);
        // A file that may not be written is still read; its writes fail.
        if (fd < 0 && (errno == EACCES || errno == EROFS))
            fd = ::open(mapped.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return nullptr;
        return std::make_unique<DiskFile>(fd);
    }
    bool Create(const std::string& path, const void* bytes, std::size_t n) override {
        const std::string target = MapPath(path);
        const std::string temp = target + ".~new";
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) return false;
        DiskFile file(fd);
        const bool written = file.WriteAt(0, bytes, n);
        // Close stands first so that it runs even after a failed write, and because a write error
        // may surface only there. The rename comes last: the target changes only once the new
        // content is complete.
        if (!file.Close() || !written || std::rename(temp.c_str(), target.c_str()) != 0) {
            std::remove(temp.c_str());
            return false;
        }
        return true;
    }
    std::int64_t FreeBytes(const std::string& path) override {
        std::string dir = MapPath(path);
        const std::size_t slash = dir.find_last_of('/');
        // "/a/b.dat" gives "/a", "/b.dat" gives "/" and "b.dat" gives ".". The directory is asked,
        // so the file itself need not exist yet.
        dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : dir.substr(0, slash));
        struct statvfs vfs {};
        if (::statvfs(dir.c_str(), &vfs) != 0) return -1;
        // Multiplied in floating point because blocks times block size could overflow 64 bits; the
        // next lines cap the result at the largest int64.
        const long double free = static_cast<long double>(vfs.f_bavail) * vfs.f_frsize;
        const auto most = std::numeric_limits<std::int64_t>::max();
        return free >= static_cast<long double>(most) ? most : static_cast<std::int64_t>(free);
    }
};

// Not owned; null selects the disk provider.
IDataFileProvider* installed = nullptr;

}  // namespace

IDataFileProvider& DiskDataFiles() {
    static DiskFiles disk;
    return disk;
}

IDataFileProvider& DataFiles() {
    return installed ? *installed : DiskDataFiles();
}

void InstallDataFiles(IDataFileProvider* provider) {
    installed = provider;
}

}  // namespace valdoran
