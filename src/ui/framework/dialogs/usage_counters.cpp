/*
 * Keeps usage counts in small binary files. Both public functions go through OpenCounter, which
 * checks the number, opens the file and checks its length, and then read the two bytes with
 * ReadAt. Only counting up may create a missing file; reading leaves the disk as it is.
 */
#include "ui/framework/dialogs/usage_counters.h"

#include <array>
#include <exception>
#include <filesystem>
#include <string>

#include "foundation/files/file_io.h"
#include "foundation/files/io_error.h"
#include "foundation/files/path_map.h"
#include "foundation/messages/messages.h"
#include "foundation/text/cp1252.h"
#include "ui/framework/dialogs/dialog_description.h"

namespace valdoran {

namespace {

constexpr std::int64_t kCounterFileSize = 2 * kUsageCounterCount;

std::string CounterPath(std::string_view fileName) {
    return MapPath(std::string(kDocumentationFolder) + std::string(fileName));
}

// A new counter file of zeros; false when it cannot be made.
bool CreateCounterFile(const std::string& path) {
    TFile file;
    if (!file.Open(path, TFileMode::Replace)) return false;
    try {
        const std::array<std::uint8_t, kCounterFileSize> zeros{};
        file.Write(zeros.data(), zeros.size());
        file.Close();
        return true;
    } catch (const std::exception&) {
        file.Discard();
        return false;
    }
}

bool OpenCounter(std::string_view fileName, int n, TFile& file, TFileMode mode) {
    // Checked before the path is touched, so a wrong number cannot create a file.
    if (n < 0 || n >= kUsageCounterCount) {
        ShowMessageText("Zähler "_cp + std::to_string(n) + " liegt außerhalb der Zählerdatei "_cp +
                        std::string(fileName));
        return false;
    }
    const std::string path = CounterPath(fileName);
    if (!file.Open(path, mode)) {
        // Only a missing file is made anew; one that exists is never replaced.
        std::error_code error;
        if (mode == TFileMode::Read || std::filesystem::exists(path, error)) return false;
        if (!CreateCounterFile(path) || !file.Open(path, mode)) return false;
    }
    // Counter n ends at byte 2n + 2: number 699 needs 1400 bytes, just the size of a newly made
    // file.
    if (file.Size() < 2 * std::int64_t(n) + 2) {
        ShowMessageText("Zählerdatei "_cp + std::string(fileName) + " ist zu kurz");
        file.Close();
        return false;
    }
    return true;
}

// The low byte comes first: 0x2C, 0x01 give 300. A short read throws, so a missing byte is not
// taken for 0.
std::uint16_t ReadAt(TFile& file, int n) {
    std::array<std::uint8_t, 2> b{};
    file.Seek(2 * std::int64_t(n));
    if (file.Read(b.data(), 2) != 2) throw RunTimeIOError(0, "counter");
    return std::uint16_t(b[0] | (b[1] << 8));
}

}  // namespace

bool IncrementUsageCounter(std::string_view fileName, int n) {
    TFile file;
    if (!OpenCounter(fileName, n, file, TFileMode::ReadWrite)) return false;
    try {
        std::uint16_t value = ReadAt(file, n);
        // Without the test 65535 + 1 would wrap round to 0.
        if (value < 0xFFFF) ++value;
        const std::array<std::uint8_t, 2> b{std::uint8_t(value & 0xFF), std::uint8_t(value >> 8)};
        // ReadAt has moved the position past the counter, so it must be set back before writing.
        file.Seek(2 * std::int64_t(n));
        file.Write(b.data(), 2);
        file.Close();
        return true;
    } catch (const std::exception&) {
        file.Discard();
        return false;
    }
}

std::optional<std::uint16_t> ReadUsageCounter(std::string_view fileName, int n) {
    TFile file;
    if (!OpenCounter(fileName, n, file, TFileMode::Read)) return std::nullopt;
    try {
        return ReadAt(file, n);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace valdoran
