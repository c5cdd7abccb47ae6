#pragma once
// The files that measurement files live in, reached through one provider
// so that tests can stand in a disk of their own (a full disk, a failing
// size). Paths are in the Windows form; the disk provider maps them.
//
// A data file is opened for reading and writing in place. Writes report
// whether every byte reached the file; nothing throws.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace valdoran {

class IDataFile {
  public:
    virtual ~IDataFile() = default;
    // The size in bytes; nullopt when it cannot be read.
    virtual std::optional<std::int64_t> Size() = 0;
    // All n bytes at pos, or false.
    virtual bool ReadAt(std::int64_t pos, void* buffer, std::size_t n) = 0;
    // All n bytes at pos, or false (then some of them may have been written).
    virtual bool WriteAt(std::int64_t pos, const void* buffer, std::size_t n) = 0;
    virtual bool Truncate(std::int64_t size) = 0;
    // Closes the file; false when closing failed.
    virtual bool Close() = 0;
};

class IDataFileProvider {
  public:
    virtual ~IDataFileProvider() = default;
    // An existing file for reading and writing (for reading only when it
    // may not be written); null when it cannot be opened.
    virtual std::unique_ptr<IDataFile> Open(const std::string& path) = 0;
    // Creates the file (or replaces it whole) with these bytes: the old
    // file stays when the new one cannot be written completely.
    virtual bool Create(const std::string& path, const void* bytes, std::size_t n) = 0;
    // Free bytes on the drive that holds the path; negative when unknown.
    virtual std::int64_t FreeBytes(const std::string& path) = 0;
};

// The provider in use: the disk unless another one is installed.
IDataFileProvider& DataFiles();
// Installs a provider (null: back to the disk). The caller keeps it alive.
void InstallDataFiles(IDataFileProvider* provider);
// The disk itself.
IDataFileProvider& DiskDataFiles();

}  // namespace valdoran
