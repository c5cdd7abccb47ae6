#pragma once
// Numbers and short messages spoken from recordings, one 8-bit mono WAV
// file a word: a number becomes a phrase of word keys, the word-key table
// names every recording, and the recordings are read for graphs and cut.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/files/records.h"
#include "foundation/numbers/real6.h"

namespace valdoran {

// The word keys, their descriptions and their record numbers in the
// language's text file (0 for none).
struct TPhraseKeyTable {
    static constexpr int kCapacity = 101;
    std::string keys[kCapacity];
    std::string descriptions[kCapacity];
    std::int16_t records[kCapacity] = {};
};
// Fills the table (all entries cleared first); the index of the last entry.
int GetPhraseTable(TPhraseKeyTable& table);

// The phrase of word keys of a number with `decimals` places: each key as
// " key ". Empty (and false from the second form) when the integer part
// does not fit 32 bits.
std::string NumberToPhrase(std::uint8_t decimals, Extended value);
bool NumberToPhrase(std::uint8_t decimals, Extended value, std::string& phrase);
// The keys of a phrase in order.
std::vector<std::string> PhraseKeys(const std::string& phrase);

VALDORAN_PACKED_BEGIN
// The 58-byte header of an 8-bit mono recording; the fields not named are
// copied unchanged.
struct VALDORAN_PACKED TWavHeaderRec {
    std::uint8_t riff[4];
    std::uint32_t riffSize;  // data size + 50
    std::uint8_t further8[14];
    std::uint16_t channels;
    std::uint32_t samplesPerSecond;
    std::uint8_t further28[18];
    std::uint32_t factSamples;
    std::uint8_t further50[4];
    std::uint32_t dataSize;
};
VALDORAN_PACKED_END
static_assert(sizeof(TWavHeaderRec) == 58);
static_assert(offsetof(TWavHeaderRec, riffSize) == 4);
static_assert(offsetof(TWavHeaderRec, channels) == 22);
static_assert(offsetof(TWavHeaderRec, samplesPerSecond) == 24);
static_assert(offsetof(TWavHeaderRec, factSamples) == 46);
static_assert(offsetof(TWavHeaderRec, dataSize) == 54);

// The first 58 bytes; false (the header cleared) when the file cannot be
// opened or is shorter.
bool ReadWavHeader(const std::string& path, TWavHeaderRec& header);
// Samples for a graph: with step 0 the step becomes data size / count + 1;
// count becomes min(count, data size / step); sample i is byte 58 + i*step
// minus 128. False ("not opened:" and the path shown) when the file cannot
// be opened; the outputs stay as they were.
bool ReadWavSamples(const std::string& path, std::int32_t& step, std::int32_t& dataSize,
                    std::vector<TReal6>& samples, std::int32_t& count);
// A new file of the samples first..last of the source, written to a
// temporary file and renamed. False, writing nothing, when last < first,
// the source lacks those samples or a file cannot be opened or written.
bool CutWavFile(const std::string& source, const std::string& target, std::int32_t first,
                std::int32_t last);

}  // namespace valdoran
