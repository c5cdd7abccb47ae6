#pragma once
// Files of fixed-size records, held on disk exactly as in memory.
//
// The table readers check the file's size against the record size and the
// table's capacity before anything is copied: only whole records are taken,
// at most as many as the table holds; a file that ends in a partial record
// or holds more records than fit is cut to what fits, and the result says
// so in a message for the caller to show. A file that cannot be opened
// leaves the table untouched. The table writers replace a file only when it
// was written whole.
//
// Paths are in the Windows form.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "foundation/files/file_io.h"
#include "foundation/text/short_string.h"

namespace valdoran {

// ---- Record tables ---------------------------------------------------------

struct TRecordTableRead {
    bool ok = false;               // the file could be opened and read
    std::size_t records = 0;       // records copied into the table
    std::size_t fileRecords = 0;   // whole records the file holds
    std::size_t partialBytes = 0;  // bytes of a partial record at the end (not copied)
    std::size_t fileBytes = 0;     // the file's size
    std::string message;           // what was cut off; empty when the file fitted
};

// Reads records firstRecord.. of the file into up to `capacity` records of
// `recordSize` bytes at `table`.
TRecordTableRead ReadRecordTableBytes(std::string_view path, std::size_t recordSize, void* table,
                                      std::size_t capacity, std::size_t firstRecord = 0);
// Replaces the file with `count` records of `recordSize` bytes from `table`;
// false when it could not be written (the old file is kept then).
bool WriteRecordTableBytes(std::string_view path, std::size_t recordSize, const void* table,
                           std::size_t count);

template <typename T, std::size_t E>
TRecordTableRead ReadRecordTable(std::string_view path, std::span<T, E> table,
                                 std::size_t firstRecord = 0) {
    static_assert(std::is_trivially_copyable_v<T>, "records are plain bytes");
    return ReadRecordTableBytes(path, sizeof(T), table.data(), table.size(), firstRecord);
}
template <typename T, std::size_t E>
bool WriteRecordTable(std::string_view path, std::span<const T, E> table) {
    static_assert(std::is_trivially_copyable_v<T>, "records are plain bytes");
    return WriteRecordTableBytes(path, sizeof(T), table.data(), table.size());
}

// One record read as bytes. Only a whole record is taken: a shorter file
// gives no record (the record keeps its bytes) and a message; a longer file
// gives only the record's bytes (message set). A record whose older
// versions were shorter names the shortest size it takes (minSize): a file
// of minSize..size bytes fills the start of the record and the rest keeps
// its bytes; kAnyPrefix takes any file. partialBytes are the bytes of a
// file shorter than the record (copied only when minSize admits them).
// ok = the file could be opened and read.
inline constexpr std::size_t kWholeRecord = static_cast<std::size_t>(-1);
inline constexpr std::size_t kAnyPrefix = 0;  // any file fills the start
TRecordTableRead ReadSingleRecordBytes(std::string_view path, void* record, std::size_t size,
                                       std::size_t minSize = kWholeRecord);

// ---- Record access by number -------------------------------------------------

class TRecordFile {
  public:
    // An existing file (created empty when missing and create is set), for
    // reading and writing in place; read only when it may not be written.
    bool Open(std::string_view path, std::size_t recordSize, bool create = false);
    bool IsOpen() const { return file_.IsOpen(); }
    std::size_t RecordSize() const { return recordSize_; }
    // Whole records in the file.
    std::size_t RecordCount();
    // Record k (from 0); false when k is not below RecordCount().
    bool ReadRecord(std::size_t k, void* record);
    // Writes record k (at most RecordCount(): one past the end appends).
    bool WriteRecord(std::size_t k, const void* record);
    void Close();

  private:
    TFile file_;
    std::size_t recordSize_ = 1;
};

}  // namespace valdoran
