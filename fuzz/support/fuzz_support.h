#pragma once
// What the fuzz targets share: a private scratch folder for readers that
// take a path, and the registry of the seed writers (make_fuzz_seeds).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace valdoran::fuzz {

// A folder of this process's own (created on first use, mode 0700, removed
// at exit).
const std::string& ScratchDir();
// `name` in the scratch folder.
std::string ScratchPath(std::string_view name);
// The input as the file `name` in the scratch folder; its path.
std::string WriteScratchFile(std::string_view name, const std::uint8_t* data, std::size_t size);

// Seed writers: each writes the seeds of one target into the folder it is
// given, with the program's own writers (a seed is what the program itself
// stores or sends, so the fuzzer starts from inputs that pass the checks).
using TSeedWriter = void (*)(const std::string& folder);
struct TSeedRegistration {
    TSeedRegistration(const char* target, TSeedWriter writer);
};
struct TSeedEntry {
    std::string target;
    TSeedWriter writer;
};
std::vector<TSeedEntry>& SeedWriters();
// One seed file `label` in `folder`.
void WriteSeed(const std::string& folder, std::string_view label, std::string_view bytes);
void WriteSeed(const std::string& folder, std::string_view label, const std::vector<std::uint8_t>& bytes);
// A file the program wrote, copied in as a seed.
void CopySeed(const std::string& folder, std::string_view label, const std::string& file);

}  // namespace valdoran::fuzz

// VALDORAN_FUZZ_SEEDS(target) { ... folder ... } defines and registers the
// seed writer of `target`.
#define VALDORAN_FUZZ_SEEDS(target)                                                          \
    static void FuzzSeeds_##target(const std::string& folder);                               \
    static const ::valdoran::fuzz::TSeedRegistration fuzzSeedRegistration_##target(#target, \
                                                                                 &FuzzSeeds_##target); \
    static void FuzzSeeds_##target(const std::string& folder)
