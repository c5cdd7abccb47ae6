// Numbers become phrases of word keys; recordings are read and cut.

#include "services/speech/spoken_numbers.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace valdoran {
namespace {

// Joins the keys with commas so that a case reads as one string: 21 gives "20,ein". The phrase is
// split by PhraseKeys, so these cases test both directions together.
std::string Keys(std::uint8_t decimals, Extended value) {
    std::string joined;
    for (const std::string& k : PhraseKeys(NumberToPhrase(decimals, value)))
        joined += (joined.empty() ? "" : ",") + k;
    return joined;
}

TEST(NumberToPhraseTest, KeysOfTheExamples) {
    struct Case {
        std::uint8_t decimals;
        Extended value;
        const char* keys;
    };
    // The tens come before the units, and the form of one depends on its place: "1" at the end of
    // 1001, "ein" before 100 and 1000, "eine" before a million. Decimals are spoken digit by
    // digit, so 12.05 ends in "0,5", and a zero fraction is left out. 2147483647 splits into 2,
    // 147, 483 and 647, each group followed by its unit word.
    const Case cases[] = {
        {0, 0, "0"},
        {2, 0.0, "0"},
        {0, 1, "1"},
        {0, 21, "20,ein"},
        {0, 100, "ein,100"},
        {0, 105, "ein,100,und,5"},
        {0, 110, "ein,100,10"},
        {0, 1000, "ein,1000"},
        {0, 1001, "ein,1000,1"},
        {0, 1000000, "eine,million"},
        {0, 2000000, "2,millios"},
        {1, -3.5, "minus,3,komma,5"},
        {2, 12.05, "12,komma,0,5"},
        {0, 2.5, "2"},   // halves to even
        {0, 3.5, "4"},
        {0, 1000000000, "eine,milliar"},
        {0, 2147483647, "2,millias,ein,100,40,7,millios,4,100,80,3,1000,6,100,40,7"},
        {2, 3.999, "4"},  // the rounded fraction carries into the integer
    };
    for (const Case& c : cases) EXPECT_EQ(Keys(c.decimals, c.value), c.keys) << double(c.value);
}

// A phrase has a blank on both sides of each key, which puts two blanks between neighbours.
TEST(NumberToPhraseTest, PhraseFormAndValuesBeyond32Bits) {
    EXPECT_EQ(NumberToPhrase(0, 0), " 0 ");
    EXPECT_EQ(NumberToPhrase(0, 21), " 20  ein ");
    std::string phrase = "alt";
    // 3e9 is above 2147483647, the largest 32-bit value. The call fails and clears the old text,
    // so "alt" cannot be spoken by mistake.
    EXPECT_FALSE(NumberToPhrase(0, 3e9, phrase));
    EXPECT_EQ(phrase, "");
}

TEST(PhraseTableTest, FortyFourEntriesWithTheirRecords) {
    TPhraseKeyTable t;
    // The result is the last index, 43, and not the number of entries, 44. Entry 44 exists in the
    // table but stays empty.
    EXPECT_EQ(GetPhraseTable(t), 43);
    EXPECT_EQ(t.keys[0], "plus");
    EXPECT_EQ(t.records[0], 188);
    EXPECT_EQ(t.keys[2], "0");
    EXPECT_EQ(t.records[11], 177);
    EXPECT_EQ(t.keys[12], "10");
    EXPECT_EQ(t.keys[21], "11");
    EXPECT_EQ(t.keys[32], "ein");
    EXPECT_EQ(t.descriptions[32], "one (maskulin)");
    EXPECT_EQ(t.descriptions[30], "100");
    EXPECT_EQ(t.keys[43], "komma");
    EXPECT_EQ(t.records[43], 187);
    EXPECT_EQ(t.keys[44], "");
}

class WavFileTest : public ::testing::Test {
  protected:
    // The process id keeps test processes that run side by side out of each other's folder.
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("valdoran_wav_" + std::to_string(getpid()));
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Writes a 58-byte header and one byte per sample. The RIFF size is samples + 50 because it
    // leaves out the first 8 bytes of the file. Sample i has the value 128 + i % 100, so up to 100
    // samples each byte tells its own position.
    std::string Write(const std::string& name, int samples) {
        TWavHeaderRec h{};
        std::memcpy(h.riff, "RIFF", 4);
        h.riffSize = static_cast<std::uint32_t>(samples + 50);
        h.channels = 1;
        h.samplesPerSecond = 11025;
        h.factSamples = h.dataSize = static_cast<std::uint32_t>(samples);
        const std::string path = (dir / name).string();
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(&h), sizeof h);
        for (int i = 0; i < samples; ++i) out.put(static_cast<char>(128 + i % 100));
        return path;
    }
};

TEST_F(WavFileTest, HeaderAndSamplesForAGraph) {
    const std::string path = Write("a.wav", 10);
    TWavHeaderRec h;
    ASSERT_TRUE(ReadWavHeader(path, h));
    EXPECT_EQ(h.samplesPerSecond, 11025u);
    // The count goes in as 9990 and comes back as 10, the number of samples in the file.
    std::int32_t step = 0, size = 0, count = 9990;
    std::vector<TReal6> s;
    ASSERT_TRUE(ReadWavSamples(path, step, size, s, count));
    EXPECT_EQ(step, 1);
    EXPECT_EQ(count, 10);
    EXPECT_EQ(size, 10);
    // Samples are read relative to the middle value 128: the last byte is 137, which gives 9.
    EXPECT_EQ(Extended(s[9]), 9);
    // A file shorter than the header has none.
    std::ofstream(dir / "short.wav") << "RIFF";
    EXPECT_FALSE(ReadWavHeader((dir / "short.wav").string(), h));
    // The header still held 11025 from the first read. A failed read must clear it.
    EXPECT_EQ(h.samplesPerSecond, 0u);
}

TEST_F(WavFileTest, CuttingWritesTheSamplesAndRefusesAnEmptyRange) {
    const std::string path = Write("b.wav", 100);
    const std::string one = (dir / "one.wav").string();
    // First and last both belong to the range, so 5 to 5 is one sample and the file has 58 + 1
    // bytes.
    ASSERT_TRUE(CutWavFile(path, one, 5, 5));
    EXPECT_EQ(std::filesystem::file_size(one), 59u);
    const std::string cut = (dir / "cut.wav").string();
    ASSERT_TRUE(CutWavFile(path, cut, 10, 19));
    TWavHeaderRec h;
    ASSERT_TRUE(ReadWavHeader(cut, h));
    // Samples 10 to 19 are ten, and all three size fields must be rewritten for the cut; the RIFF
    // size is 10 + 50.
    EXPECT_EQ(h.dataSize, 10u);
    EXPECT_EQ(h.riffSize, 60u);
    EXPECT_EQ(h.factSamples, 10u);
    std::ifstream in(cut, std::ios::binary);
    // The samples begin right after the 58-byte header, and the first one must be number 10 of the
    // source.
    in.seekg(58);
    EXPECT_EQ(static_cast<unsigned char>(in.get()), 128 + 10);
    // Last before first, or beyond the source: nothing is written.
    const std::string none = (dir / "none.wav").string();
    EXPECT_FALSE(CutWavFile(path, none, 20, 19));
    EXPECT_FALSE(CutWavFile(path, none, 90, 120));
    EXPECT_FALSE(std::filesystem::exists(none));
}

}  // namespace
}  // namespace valdoran
