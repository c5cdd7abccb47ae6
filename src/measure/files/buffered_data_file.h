#pragma once
// An open data file whose appends are held in memory: a write that starts
// at the end of the file goes into the buffer, and the buffer goes to the
// file when it is full, before any read, positioned write or truncation,
// and at close. While rows are held the size is known without asking the
// file. Rows are only held while the drive is known to have room for them,
// so a full disk still refuses the row that does not fit; when a later
// write of the buffer fails anyway, only whole appended pieces stay.
// Opening the same path again writes the held appends first.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "measure/files/data_file.h"

namespace valdoran {

class BufferedDataFile final : public IDataFile {
  public:
    static constexpr std::size_t kCapacity = 64 * 1024;

    BufferedDataFile(std::unique_ptr<IDataFile> inner, IDataFileProvider& provider,
                     std::string path);
    ~BufferedDataFile() override;

    std::optional<std::int64_t> Size() override;
    bool ReadAt(std::int64_t pos, void* buffer, std::size_t n) override;
    bool WriteAt(std::int64_t pos, const void* buffer, std::size_t n) override;
    bool Truncate(std::int64_t size) override;
    bool Close() override;
    // Writes the held appends; false when not all of them reached the file.
    bool Flush();
    // Writes the held appends of every open file of this path, so that
    // another handle reads what was appended.
    // Bytes appended but not yet in the file (and not yet off its drive's room).
    std::int64_t HeldBytes() const { return static_cast<std::int64_t>(held_.size()); }
    static void FlushAllOf(const std::string& path);

  private:
    bool Hold(const void* buffer, std::size_t n);

    std::unique_ptr<IDataFile> inner_;
    IDataFileProvider& provider_;
    std::string path_;
    std::vector<std::uint8_t> held_;
    std::vector<std::size_t> pieceEnds_;  // end of each held append in held_
    std::int64_t base_ = 0;               // the file's size below the held bytes
    std::int64_t room_ = 0;               // free bytes known beyond base_ + held_
};

}  // namespace valdoran
