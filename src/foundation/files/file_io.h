#pragma once
// An open file on a Linux path (already mapped from its Windows form), the
// common ground of the text, record and byte files.
//
// Opening reports failure through its result (the system error number stays
// in LastError()); every read, write, seek and close on a file that was
// opened successfully throws RunTimeIOError when it fails.
//
// A file opened with TFileMode::Replace is written to a temporary file
// beside its target ("name.~XXXXXX"); Close() moves it over the target in
// one step. A replacing file that is destroyed or discarded without Close()
// (a failed write, an exception on the way) leaves the target as it was, so
// a good file is never replaced by a half-written one.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace valdoran {

enum class TFileMode : std::uint8_t {
    Read,       // an existing file, reading only
    ReadWrite,  // an existing file, reading and writing in place
    Append,     // writing at the end; the file is created when missing
    Replace,    // a new content that replaces the file (or creates it) at Close
};

class TFile {
  public:
    TFile() = default;
    ~TFile();
    TFile(TFile&& other) noexcept;
    TFile& operator=(TFile&& other) noexcept;
    TFile(const TFile&) = delete;
    TFile& operator=(const TFile&) = delete;

    // Closes (or discards) a file that is open, then opens the path.
    // `permissions`: for a replacing file, the mode bits its new content
    // has from the start (0: those of the target, or the default of a new
    // file); a file holding a secret is never readable by others meanwhile.
    bool Open(const std::string& linuxPath, TFileMode mode, unsigned permissions = 0);
    bool IsOpen() const { return file_ != nullptr; }
    TFileMode Mode() const { return mode_; }
    // The system error number of the last failed open; 0 after a success.
    int LastError() const { return lastError_; }
    // The path given to Open (the target, for a replacing file).
    const std::string& Path() const { return path_; }

    // Up to n bytes; fewer only at the end of the file.
    std::size_t Read(void* buffer, std::size_t n);
    // One byte, or -1 at the end of the file.
    int ReadByte();
    // All n bytes, or RunTimeIOError.
    void Write(const void* buffer, std::size_t n);
    void Write(std::string_view bytes) { Write(bytes.data(), bytes.size()); }

    std::int64_t Size();
    std::int64_t Position();
    void Seek(std::int64_t position);
    void SeekEnd();
    // Cuts the file to a size (the position is not moved).
    void Truncate(std::int64_t size);

    // Writes out what is buffered and closes; a replacing file now replaces
    // its target. Nothing for a file that is not open.
    void Close();
    // Closes without keeping a replacing file's content (the target stays as
    // it was); other files are closed with what was written. Never throws.
    void Discard();

  private:
    [[noreturn]] void Fail(const char* step, int code) const;
    void Require() const;
    void Reset();

    std::FILE* file_ = nullptr;
    TFileMode mode_ = TFileMode::Read;
    std::string path_;
    std::string tempPath_;  // Replace: the temporary file
    int lastError_ = 0;
};

// A whole file (a Linux path) read into bytes; false when it cannot be
// opened or read.
bool ReadWholeFile(const std::string& linuxPath, std::string& bytes);
// The bytes as the file's new content, through a temporary file written to
// the disk and renamed over it; false, with the old file kept, when that
// fails. `permissions` as for TFile::Open.
bool ReplaceFileContent(const std::string& linuxPath, std::string_view bytes, unsigned permissions = 0);

}  // namespace valdoran
