/*
 * Gives the fuzz targets and seed writers their files: inputs go into one scratch folder per
 * process, and seeds go from memory or from a written file into a corpus folder. Seed
 * registrations gather in one list, which the seed program walks. Failing to write an input aborts
 * the process, while seed failures throw so that the caller can report them.
 */
#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace valdoran::fuzz {

namespace {

struct TScratch {
    std::string dir;
    TScratch() {
        const char* base = std::getenv("TMPDIR");
        // mkdtemp replaces the six X in place, so the pattern afterwards holds the real folder
        // name; an empty TMPDIR counts as unset.
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/valdoran-fuzz-XXXXXX";
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("no scratch folder: " + pattern);
        dir = pattern;
    }
    ~TScratch() {
        // The error code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
};

}  // namespace

const std::string& ScratchDir() {
    static TScratch scratch;
    return scratch.dir;
}

std::string ScratchPath(std::string_view name) { return ScratchDir() + "/" + std::string(name); }

std::string WriteScratchFile(std::string_view name, const std::uint8_t* data, std::size_t size) {
    std::string path = ScratchPath(name);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    if (!out) {
        std::fprintf(stderr, "fuzz: cannot write %s\n", path.c_str());
        std::abort();
    }
    return path;
}

// Registrations run during static initialisation, in no fixed order across source files; the
// static inside the function makes the list exist before the first push_back.
std::vector<TSeedEntry>& SeedWriters() {
    static std::vector<TSeedEntry> writers;
    return writers;
}

TSeedRegistration::TSeedRegistration(const char* target, TSeedWriter writer) {
    SeedWriters().push_back({target, writer});
}

void WriteSeed(const std::string& folder, std::string_view label, std::string_view bytes) {
    const std::string path = folder + "/seed-" + std::string(label);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    if (!out) throw std::runtime_error("cannot write the seed " + path);
}

void WriteSeed(const std::string& folder, std::string_view label, const std::vector<std::uint8_t>& bytes) {
    WriteSeed(folder, label,
              std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void CopySeed(const std::string& folder, std::string_view label, const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("the program did not write " + file);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    WriteSeed(folder, label, bytes);
}

}  // namespace valdoran::fuzz
