/*
 * Turns one fuzz input into files in a folder and packs such files back into an input.
 * WriteInputFiles chains the split and the write, while PackFileSet goes the other way from a
 * folder already filled. An entry names its file only by its place in the suffix array, so packing
 * and splitting must be given the same array in the same order.
 */
#include "files/file_set.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "foundation/files/path_map.h"
#include "support/fuzz_support.h"

namespace valdoran::fuzz {

TFileSet SplitFileSet(const std::uint8_t* data, std::size_t size,
                      std::span<const std::string_view> suffixes) {
    TFileSet set;
    std::size_t at = 0;
    // Without suffixes the modulo would divide by zero. at never passes size, so the subtraction
    // cannot wrap; a tail of fewer than 5 bytes is ignored.
    while (!suffixes.empty() && size - at >= 5) {
        const std::string suffix(suffixes[data[at] % suffixes.size()]);
        // Widened before the shift, as a byte of 0x80 or more shifted by 24 does not fit an int.
        const std::size_t announced = std::size_t(data[at + 1]) | std::size_t(data[at + 2]) << 8 |
                                      std::size_t(data[at + 3]) << 16 |
                                      std::size_t(data[at + 4]) << 24;
        at += 5;
        // With 100 announced and 7 left, 7 are taken and the loop ends.
        const std::size_t n = std::min(announced, size - at);
        set[suffix].assign(reinterpret_cast<const char*>(data + at), n);
        at += n;
    }
    return set;
}

void WriteFileSet(const std::string& folder, const std::string& name, const TFileSet& set) {
    // This deletes the whole tree, so the folder must hold nothing that is still needed.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    for (const auto& [suffix, bytes] : set) {
        std::ofstream out(folder + "/" + name + suffix, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        if (!out) throw std::runtime_error("cannot write " + folder + "/" + name + suffix);
    }
}

TInputFiles WriteInputFiles(std::string_view folderName, const std::string& name,
                            const std::uint8_t* data, std::size_t size,
                            std::span<const std::string_view> suffixes) {
    TInputFiles files;
    files.folder = ScratchPath(folderName);
    WriteFileSet(files.folder, name, SplitFileSet(data, size, suffixes));
    files.base = WindowsPathOf(files.folder) + "\\" + name;
    return files;
}

std::string PackFileSet(const std::string& folder, const std::string& name,
                        std::span<const std::string_view> suffixes) {
    std::string packed;
    for (std::size_t k = 0; k < suffixes.size(); ++k) {
        std::ifstream in(folder + "/" + name + std::string(suffixes[k]), std::ios::binary);
        // A missing file gets no entry, while an empty one gets an entry of size 0.
        if (!in) continue;
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        packed += static_cast<char>(k);
        // Lowest byte first, as SplitFileSet reads it: a size of 300 becomes 2C 01 00 00.
        for (int shift = 0; shift < 32; shift += 8)
            packed += static_cast<char>((bytes.size() >> shift) & 0xFF);
        packed += bytes;
    }
    return packed;
}

}  // namespace valdoran::fuzz
