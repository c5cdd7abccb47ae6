/*
 * Moves fixed-size records between files and memory as raw bytes. The free functions open, use and
 * close a TFile within one call; the readers work out from the file's size what may be taken, read
 * it into a scratch block and copy to the caller only bytes that arrived. TRecordFile instead
 * keeps one file open and finds record k at byte k * recordSize_, so Open must come first. The
 * free functions turn a RunTimeIOError into a failed result, while TRecordFile's record methods do
 * not catch it.
 */
#include "foundation/files/record_file.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "foundation/text/cp1252.h"
#include "foundation/files/io_error.h"
#include "foundation/files/path_map.h"

namespace valdoran {
namespace {

// Joins up to two remarks with "; ". With 12 whole records, firstRecord 2 and 8 copied, 10 were on
// offer, so the first remark names 10 and 8. A read that came up short is reported the same way.
std::string CutMessage(std::string_view path, const TRecordTableRead& r, std::size_t firstRecord) {
    std::string message;
    // The sizes are unsigned: a firstRecord past the end must give 0 here, not a huge wrapped
    // count.
    const std::size_t offered = r.fileRecords > firstRecord ? r.fileRecords - firstRecord : 0;
    if (offered > r.records) {
        message = std::string(path) + ": " + std::to_string(offered) + " Datensätze"_cp + ", nur " +
                  std::to_string(r.records) + " übernommen"_cp;
    }
    if (r.partialBytes > 0) {
        if (!message.empty()) message += "; ";
        message += std::string(path) + ": unvollständiger Datensatz am Ende ("_cp +
                   std::to_string(r.partialBytes) + " Bytes) nicht übernommen"_cp;
    }
    return message;
}

}  // namespace

// For example, 1050 bytes in records of 100 give 10 whole records and 50 partial bytes. With
// firstRecord 4 and capacity 3, 6 are on offer, 3 are taken, and 300 bytes are read from offset
// 400.
TRecordTableRead ReadRecordTableBytes(std::string_view path, std::size_t recordSize, void* table,
                                      std::size_t capacity, std::size_t firstRecord) {
    TRecordTableRead r;
    // Both divisions below need a record size above zero.
    if (recordSize == 0) return r;
    TFile file;
    if (!file.Open(MapPath(path), TFileMode::Read)) return r;
    try {
        const auto size = static_cast<std::size_t>(file.Size());
        r.fileRecords = size / recordSize;
        r.partialBytes = size % recordSize;
        const std::size_t offered = r.fileRecords > firstRecord ? r.fileRecords - firstRecord : 0;
        const std::size_t take = std::min(offered, capacity);
        // An empty file or a firstRecord past the end is no failure: the table stays untouched and
        // ok becomes true with records 0.
        if (take > 0) {
            file.Seek(static_cast<std::int64_t>(firstRecord * recordSize));
            // Read into a scratch block first: a read that fails half-way
            // leaves the table as it was.
            std::string block(take * recordSize, '\0');
            const std::size_t got = file.Read(block.data(), block.size());
            // A short read is rounded down to whole records.
            r.records = got / recordSize;
            std::memcpy(table, block.data(), r.records * recordSize);
        }
        file.Close();
    } catch (const RunTimeIOError&) {
        // A fresh result, so that counts set before the error do not reach the caller.
        return TRecordTableRead{};
    }
    r.ok = true;
    r.message = CutMessage(path, r, firstRecord);
    return r;
}

bool WriteRecordTableBytes(std::string_view path, std::size_t recordSize, const void* table,
                           std::size_t count) {
    TFile file;
    if (!file.Open(MapPath(path), TFileMode::Replace)) return false;
    try {
        file.Write(table, recordSize * count);
        // Close stays inside the try: the new content takes the old file's place only here, so a
        // failure must give false too.
        file.Close();
    } catch (const RunTimeIOError&) {
        return false;  // the file's destructor drops the half-written copy
    }
    return true;
}

TRecordTableRead ReadSingleRecordBytes(std::string_view path, void* record, std::size_t size,
                                       std::size_t minSize) {
    TRecordTableRead r;
    TFile file;
    if (!file.Open(MapPath(path), TFileMode::Read)) return r;
    // kWholeRecord is the largest size_t, so it becomes size; kAnyPrefix gives 0, which even an
    // empty file meets.
    const std::size_t least = std::min(minSize, size);
    try {
        r.fileBytes = static_cast<std::size_t>(file.Size());
        r.fileRecords = size > 0 ? r.fileBytes / size : 0;
        if (r.fileBytes < least) {
            // Too short to be the record: nothing is copied.
            r.partialBytes = r.fileBytes;
            file.Close();
            r.message = std::string(path) + ": unvollständiger Datensatz ("_cp +
                        std::to_string(r.fileBytes) + " von " + std::to_string(size) +
                        " Bytes) nicht übernommen"_cp;
            // ok tells only that the file was read; records stays 0, so callers must look there
            // for a whole record.
            r.ok = true;
            return r;
        }
        std::string block(std::min(r.fileBytes, size), '\0');
        const std::size_t got = file.Read(block.data(), block.size());
        if (got < least) return TRecordTableRead{};  // the file shrank while it was read
        std::memcpy(record, block.data(), got);
        file.Close();
        // With size 100 and minSize 60, a file of 80 bytes fills the first 80 and gives records 0,
        // partialBytes 80 and no message.
        r.records = got == size ? 1 : 0;
        r.partialBytes = got < size ? got : 0;
        if (r.fileBytes > size) {
            r.message = std::string(path) + ": " + std::to_string(r.fileBytes) + " Bytes, nur " +
                        std::to_string(size) + " übernommen"_cp;
        }
    } catch (const RunTimeIOError&) {
        return TRecordTableRead{};
    }
    r.ok = true;
    return r;
}

bool TRecordFile::Open(std::string_view path, std::size_t recordSize, bool create) {
    // RecordCount divides by this, so it is never 0.
    recordSize_ = std::max<std::size_t>(recordSize, 1);
    const std::string mapped = MapPath(path);
    // The mode that succeeds is what WriteRecord later checks to refuse a read-only file.
    if (file_.Open(mapped, TFileMode::ReadWrite) || file_.Open(mapped, TFileMode::Read))
        return true;
    // A file that exists but opened in neither mode is not treated as missing.
    if (!create || ::access(mapped.c_str(), F_OK) == 0) return false;
    // A missing file is created empty, then opened in place.
    TFile fresh;
    if (!fresh.Open(mapped, TFileMode::Append)) return false;
    try {
        fresh.Close();
    } catch (const RunTimeIOError&) {
        return false;
    }
    return file_.Open(mapped, TFileMode::ReadWrite);
}

std::size_t TRecordFile::RecordCount() {
    return static_cast<std::size_t>(file_.Size()) / recordSize_;
}

// Goes through a scratch block, so a short read leaves the caller's record unchanged.
bool TRecordFile::ReadRecord(std::size_t k, void* record) {
    if (!file_.IsOpen() || k >= RecordCount()) return false;
    file_.Seek(static_cast<std::int64_t>(k * recordSize_));
    std::string block(recordSize_, '\0');
    if (file_.Read(block.data(), block.size()) != recordSize_) return false;
    std::memcpy(record, block.data(), recordSize_);
    return true;
}

// A k beyond the count is refused, which prevents gaps. A partial tail is not counted: in a file
// of 250 bytes with records of 100, record 2 is written at byte 200, over the tail.
bool TRecordFile::WriteRecord(std::size_t k, const void* record) {
    if (!file_.IsOpen() || file_.Mode() == TFileMode::Read || k > RecordCount()) return false;
    file_.Seek(static_cast<std::int64_t>(k * recordSize_));
    file_.Write(record, recordSize_);
    return true;
}

void TRecordFile::Close() {
    file_.Close();
}

}  // namespace valdoran
