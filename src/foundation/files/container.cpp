/*
 * Packs files one after another into a single container and takes them out again. Appending writes
 * an entry header and then the source's bytes at the end. Reading goes through TContainerReader:
 * Next checks an entry's lengths against the bytes that are left before it hands the entry out,
 * and CopyTo then copies the data Next located. Listing and extracting both loop over Next and
 * afterwards pass on what Problem() holds. Failing reads and writes leave as RunTimeIOError.
 */
#include "foundation/files/container.h"

#include <algorithm>
#include <array>

#include "foundation/text/cp1252.h"
#include "foundation/files/files.h"
#include "foundation/files/io_error.h"
#include "foundation/messages/messages.h"
#include "foundation/files/path_map.h"
#include "foundation/text/short_string.h"
#include "foundation/text/strings.h"

namespace valdoran {
namespace {

// Works from the current position of both files, so the caller seeks first. A count of 70000 goes
// as blocks of 65535 and 4465. A source that ends before count throws instead of passing for a
// shorter copy.
void CopyBytes(TFile& from, TFile& to, std::int64_t count) {
    std::string block(kContainerBlock, '\0');
    while (count > 0) {
        const auto want = static_cast<std::size_t>(std::min<std::int64_t>(count, block.size()));
        const std::size_t got = from.Read(block.data(), want);
        if (got == 0) throw RunTimeIOError(0, from.Path() + ": ended early");
        to.Write(block.data(), got);
        count -= static_cast<std::int64_t>(got);
    }
}

std::string DamagedText(std::string_view container, std::string_view what) {
    return "Container "_cp + std::string(container) + " beschädigt: "_cp + std::string(what);
}

}  // namespace

std::string ContainerEntryHeader(std::uint32_t size, std::string_view name) {
    // The length has to fit the single byte at offset 4, hence the cut.
    const std::string n = ClipText(name, kMaxShortStr);
    std::string head(kContainerEntryHead, '\0');
    // Least significant byte first: size 300 (0x12C) gives 2C 01 00 00.
    for (int i = 0; i < 4; ++i) head[i] = static_cast<char>((size >> (8 * i)) & 0xFF);
    head[4] = static_cast<char>(n.size());
    return head + n;
}

int AppendFileToContainer(std::string_view containerPath, std::string_view sourcePath,
                          std::string_view entryName) {
    TFile source;
    if (!source.Open(MapPath(sourcePath), TFileMode::Read)) return 0;
    const std::int64_t size = source.Size();
    // The size field has 32 bits; a larger value would be cut by the cast below and misplace every
    // following entry.
    if (size > 0xFFFFFFFFLL) {
        ShowMessageText(std::string(sourcePath) + ": zu groß für den Container"_cp);
        return 0;
    }
    const std::string mapped = MapPath(containerPath);
    TFile container;
    // ReadWrite needs an existing file; Append is the fallback that creates a missing one.
    if (!container.Open(mapped, TFileMode::ReadWrite) &&
        !container.Open(mapped, TFileMode::Append)) {
        return 0;
    }
    // A file opened for ReadWrite starts at offset 0, where the header would overwrite the first
    // entry. The end position is also the size to go back to after a failure.
    container.SeekEnd();
    const std::int64_t oldSize = container.Position();
    try {
        container.Write(ContainerEntryHeader(static_cast<std::uint32_t>(size), entryName));
        CopyBytes(source, container, size);
        container.Close();
    } catch (const RunTimeIOError&) {
        // A half-written entry would spoil every entry after it.
        if (container.IsOpen()) {
            try {
                // An error here is swallowed so that the rethrow below reports the failure that
                // started it.
                container.Truncate(oldSize);
            } catch (const RunTimeIOError&) {
            }
        }
        container.Discard();
        throw;
    }
    source.Close();
    return 1;
}

// Keeps a reference, so the file must outlive the reader. The size is taken once, here, and bounds
// every later check.
TContainerReader::TContainerReader(TFile& container) : file_(container), size_(container.Size()) {}

bool TContainerReader::Next(TContainerEntry& entry) {
    const std::int64_t left = size_ - next_;
    if (left <= 0) return false;
    if (left < static_cast<std::int64_t>(kContainerEntryHead)) {
        problem_ = "Eintragskopf unvollständig bei Byte "_cp + std::to_string(next_);
        return false;
    }
    std::array<unsigned char, kContainerEntryHead> head{};
    // Seeking to next_ each time lets CopyTo move the file position between two calls.
    file_.Seek(next_);
    if (file_.Read(head.data(), head.size()) != head.size()) return false;
    // The top byte is widened to unsigned before its shift, since 24 places in an int could reach
    // the sign bit.
    const std::uint32_t size =
        head[0] | head[1] << 8 | head[2] << 16 | static_cast<std::uint32_t>(head[3]) << 24;
    const std::size_t nameLen = head[4];
    std::string name(nameLen, '\0');
    if (left < static_cast<std::int64_t>(kContainerEntryHead + nameLen) ||
        file_.Read(name.data(), nameLen) != nameLen) {
        problem_ = "Eintragsname unvollständig bei Byte "_cp + std::to_string(next_);
        return false;
    }
    const std::int64_t dataLeft = left - static_cast<std::int64_t>(kContainerEntryHead + nameLen);
    // With 20 bytes left and a 5-character name, 10 remain for data; a size of 12 is reported as
    // 10 of 12 bytes.
    if (static_cast<std::int64_t>(size) > dataLeft) {
        problem_ = "Eintrag "_cp + name + " unvollständig ("_cp + std::to_string(dataLeft) +
                   " von " + std::to_string(size) + " Bytes)";
        return false;
    }
    entry.name = std::move(name);
    entry.size = size;
    entry.dataOffset = next_ + static_cast<std::int64_t>(kContainerEntryHead + nameLen);
    // Moves on only after all checks passed: an entry at 0 with a 5-character name and 10 data
    // bytes has dataOffset 10 and next_ 20.
    next_ = entry.dataOffset + size;
    return true;
}

void TContainerReader::CopyTo(const TContainerEntry& entry, TFile& target) {
    file_.Seek(entry.dataOffset);
    CopyBytes(file_, target, entry.size);
}

TContainerListing ListContainer(std::string_view containerPath) {
    TContainerListing listing;
    TFile file;
    if (!file.Open(MapPath(containerPath), TFileMode::Read)) return listing;
    listing.ok = true;
    TContainerReader reader(file);
    TContainerEntry entry;
    while (reader.Next(entry)) listing.entries.push_back(entry);
    // Entries in front of the damage stay in the list, so ok can be true while problem is not
    // empty.
    listing.problem = reader.Problem();
    file.Close();
    return listing;
}

bool IsSafeEntryName(std::string_view name) {
    if (name.empty() || name.find_first_of(":*?") != std::string_view::npos) return false;
    if (name.front() == '\\' || name.front() == '/') return false;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = name.find_first_of("\\/", start);
        const std::string_view part = name.substr(start, end - start);
        // Compares whole components: "a\..\b" is refused, "a..b" passes.
        if (part == "..") return false;
        if (end == std::string_view::npos) return true;
        start = end + 1;
    }
}

int ExtractContainer(bool overwrite, std::string_view containerPath, std::string_view targetDir,
                     std::string& names, bool (*acceptName)(std::string_view)) {
    TFile container;
    if (!container.Open(MapPath(containerPath), TFileMode::Read)) return 0;
    std::string dir(targetDir);
    if (!dir.empty() && dir.back() != '\\') dir += '\\';
    TContainerReader reader(container);
    TContainerEntry entry;
    while (reader.Next(entry)) {
        if (acceptName && !acceptName(entry.name)) continue;
        if (!IsSafeEntryName(entry.name)) {
            ShowMessageText("Container "_cp + std::string(containerPath) + ": Eintrag " +
                            entry.name + " nicht entpackt, der Name führt aus dem Ordner"_cp);
            continue;
        }
        const std::string target = dir + entry.name;
        // When a name occurs twice, the first entry is kept without overwrite; with it the later
        // one replaces the earlier.
        if (!overwrite && FileExists(target)) continue;
        TFile out;
        if (!out.Open(MapPath(target), TFileMode::Replace)) break;
        reader.CopyTo(entry, out);
        out.Close();
        // Added after Close has put the file in place, so a name stands for a finished file. The
        // caller's text is extended, not cleared.
        names += '\r';
        names += entry.name;
    }
    if (!reader.Problem().empty()) {
        ShowMessageText(DamagedText(containerPath, reader.Problem()));
    }
    container.Close();
    return 1;
}

}  // namespace valdoran
