#pragma once
// A disk with little room, for tests of what a full disk does: files are
// the real ones, but the bytes beyond the room are not written (a write
// that needs more writes what fits and fails), and the free space reported
// is the room left. Size reads can be made to fail.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "measure/files/data_file.h"

namespace valdoran::testing_support {

class LimitedDisk final : public IDataFileProvider {
  public:
    explicit LimitedDisk(std::int64_t room) : room_(room) { InstallDataFiles(this); }
    ~LimitedDisk() override { InstallDataFiles(nullptr); }
    LimitedDisk(const LimitedDisk&) = delete;
    LimitedDisk& operator=(const LimitedDisk&) = delete;

    std::int64_t room_;
    bool failSize = false;     // every size read fails
    bool freeUnknown = false;  // the free space reads as unknown (negative)
    int writeFailures = 0;     // writes refused so far
    int opens = 0;             // files opened so far

    std::unique_ptr<IDataFile> Open(const std::string& path) override {
        std::unique_ptr<IDataFile> inner = DiskDataFiles().Open(path);
        if (!inner) return nullptr;
        ++opens;
        return std::make_unique<File>(*this, std::move(inner));
    }
    bool Create(const std::string& path, const void* bytes, std::size_t n) override {
        if (static_cast<std::int64_t>(n) > room_) return false;
        if (!DiskDataFiles().Create(path, bytes, n)) return false;
        room_ -= static_cast<std::int64_t>(n);
        return true;
    }
    std::int64_t FreeBytes(const std::string&) override { return freeUnknown ? -1 : room_; }

  private:
    class File final : public IDataFile {
      public:
        File(LimitedDisk& disk, std::unique_ptr<IDataFile> inner)
            : disk_(disk), inner_(std::move(inner)) {}
        std::optional<std::int64_t> Size() override {
            if (disk_.failSize) return std::nullopt;
            return inner_->Size();
        }
        bool ReadAt(std::int64_t pos, void* b, std::size_t n) override {
            return inner_->ReadAt(pos, b, n);
        }
        bool WriteAt(std::int64_t pos, const void* b, std::size_t n) override {
            const std::int64_t size = inner_->Size().value_or(0);
            const std::int64_t grow =
                std::max<std::int64_t>(0, pos + static_cast<std::int64_t>(n) - size);
            if (grow <= disk_.room_) {
                disk_.room_ -= grow;
                return inner_->WriteAt(pos, b, n);
            }
            const std::int64_t fits = std::max<std::int64_t>(0, size + disk_.room_ - pos);
            if (fits > 0) inner_->WriteAt(pos, b, static_cast<std::size_t>(fits));
            disk_.room_ = std::max<std::int64_t>(
                0, disk_.room_ - std::max<std::int64_t>(0, pos + fits - size));
            ++disk_.writeFailures;
            return false;
        }
        bool Truncate(std::int64_t size) override {
            const std::int64_t before = inner_->Size().value_or(0);
            if (size < before) disk_.room_ += before - size;
            return inner_->Truncate(size);
        }
        bool Close() override { return inner_->Close(); }

      private:
        LimitedDisk& disk_;
        std::unique_ptr<IDataFile> inner_;
    };
};

}  // namespace valdoran::testing_support
