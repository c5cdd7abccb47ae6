// make_fuzz_seeds <corpus-folder> [target...]: the seeds of every target
// (or of the named ones), written by the program's own writers into
// <corpus-folder>/<target>/.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <set>
#include <string>

#include "support/fuzz_support.h"

// The seed program links the targets' seed writers only, never a target.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s corpus-folder [target...]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path root = argv[1];
    const std::set<std::string> only(argv + 2, argv + argc);
    int written = 0;
    for (const auto& entry : valdoran::fuzz::SeedWriters()) {
        if (!only.empty() && !only.count(entry.target)) continue;
        const auto folder = root / entry.target;
        try {
            std::filesystem::create_directories(folder);
            entry.writer(folder.string());
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s: seeds of %s: %s\n", argv[0], entry.target.c_str(), e.what());
            return 1;
        }
        std::printf("seeds of %s written to %s\n", entry.target.c_str(), folder.c_str());
        ++written;
    }
    return written > 0 ? 0 : 1;
}
