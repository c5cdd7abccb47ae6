// The speech resources of the DOS target: the phrase list, language lines
// and record files, line numbers and the millisecond conversions.

#include "services/speech/ulvar_resources.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "services/speech/spoken_numbers.h"

namespace valdoran {
namespace {

namespace fs = std::filesystem;

// Gives each test the two folders that recordings are looked up in, wav3 and wav3-raw, and clears
// the shared state afterwards.
class UlvarTest : public ::testing::Test {
  protected:
    fs::path dir = fs::temp_directory_path() / ("valdoran_ulvar_" + std::to_string(getpid()));
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir / "wav3");
        fs::create_directories(dir / "wav3-raw");
    }
    void TearDown() override {
        fs::remove_all(dir);
        // UlvarState is shared by the whole process, so a folder or path set in one test would
        // otherwise reach the next.
        UlvarState() = {};
    }
    // Binary mode keeps the line ends exactly as the test gives them.
    void Text(const fs::path& p, const std::string& s) { std::ofstream(p, std::ios::binary) << s; }
    // One byte per sample at 11025 per second, all at the middle value 128, which is silence. With
    // 0 samples only the 58-byte header is left.
    void Wav(const fs::path& p, std::uint32_t samples) {
        TWavHeaderRec h{};
        std::memcpy(h.riff, "RIFF", 4);
        h.channels = 1;
        h.samplesPerSecond = 11025;
        h.dataSize = samples;
        std::ofstream out(p, std::ios::binary);
        out.write(reinterpret_cast<const char*>(&h), sizeof h);
        out << std::string(samples, char(128));
    }
};

TEST_F(UlvarTest, LanguageLinesAndTheRecordFile) {
    std::string name;
    std::uint16_t charset = 9, verb = 9;
    EXPECT_TRUE(ParseLanguageLine("  deutsch 1252 3 ", name, charset, verb));
    EXPECT_EQ(name, "deutsch");
    EXPECT_EQ(charset, 1252);
    EXPECT_EQ(verb, 3);
    // The third field is missing, so the line is refused.
    EXPECT_FALSE(ParseLanguageLine("english 437", name, charset, verb));

    int errors = 0;
    // The text runs from the "=" to the ";" and keeps the blank before it. "#72#105" are character
    // codes and give "Hi". Code 300 does not fit a byte: it counts as one error and leaves a zero
    // character, which is why the expected string needs its explicit length of 2.
    EXPECT_EQ(DecodeLanguageLine("12=Pumpe an ; Kommentar", errors), "Pumpe an ");
    EXPECT_EQ(DecodeLanguageLine("3= #72#105", errors), "Hi");
    EXPECT_EQ(DecodeLanguageLine("4=#300#65", errors), std::string("\0A", 2));
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(DecodeLanguageLine("5=a#b;c", errors), "a#b;c");  // a "#" keeps the ";"

    Text(dir / "de.txt", "deutsch 1252 3\r\n1=eins\r\n2=#90\r\n");
    ASSERT_TRUE(BuildLngFile((dir / "de.txt").string()));
    const std::string lng = (dir / "de.LNG").string();
    // The three lines become records of a fixed 81 bytes, 243 in all, with the language line as
    // record 0. Reading past the last record gives an empty text.
    EXPECT_EQ(fs::file_size(lng), 3u * 81u);
    EXPECT_EQ(ReadLngRecord(lng, 0), "deutsch 1252 3");
    EXPECT_EQ(ReadLngRecord(lng, 1), "eins");
    EXPECT_EQ(ReadLngRecord(lng, 2), "Z");
    EXPECT_EQ(ReadLngRecord(lng, 3), "");
    Text(dir / "en.TXT", "english 437 1\r\n");
    // Both "de.txt" and "en.TXT" are taken, so the case of the extension does not matter.
    EXPECT_EQ(BuildLngFilesInFolder(dir.string()), 2);
}

TEST_F(UlvarTest, ThePhraseListShowsTextsAndRecordings) {
    Text(dir / "de.txt", "deutsch 1252 3\r\n");
    std::string lines = "deutsch 1252 3\r\n";
    // Record n says "Text n", so a row shows which record it was filled from: "plus" has record
    // 188.
    for (int n = 1; n <= 190; ++n) lines += std::to_string(n) + "=Text " + std::to_string(n) + "\r\n";
    Text(dir / "de.txt", lines);
    ASSERT_TRUE(BuildLngFile((dir / "de.txt").string()));
    const std::string folder = (dir / "wav3").string() + "/";
    // 11025 * 2 / 5 = 4410 samples, which the list shows as 0.4 s.
    Wav(dir / "wav3" / "plus.WAV", 11025 * 2 / 5);
    Wav(dir / "wav3-raw" / "0.WAV", 0);
    const auto rows = FillUlvarPhraseList(folder, (dir / "de.txt").string());
    ASSERT_EQ(rows.size(), 44u);
    EXPECT_EQ(rows[0][0], folder + "plus");
    EXPECT_EQ(rows[0][1], "(plus) Text 188");
    EXPECT_EQ(rows[0][2], "1 Channels  11025 Samples/sec Length:0.4 s");
    // Column 2 describes the recording in the given folder and column 4 the one in the raw folder.
    // "plus" exists in the first only, "0" in the second.
    EXPECT_EQ(rows[0][4], "exist=no");
    EXPECT_EQ(rows[2][4], "1 Channels  11025 Samples/sec Length:0.0 s");  // 58 bytes
    EXPECT_EQ(rows[12][1], "10");   // record 0: the description
    EXPECT_EQ(rows[34][1], "and");
    EXPECT_EQ(UlvarRawFolder("DOSULVAR\\wav3\\"), "DOSULVAR\\wav3-raw\\");

    // Both paths are derived from the selected row's first column and this folder, so it must be
    // set before the selection.
    UlvarState().folder = "DOSULVAR\\wav3\\";
    SelectUlvarPhrase({"DOSULVAR\\wav3\\dose", "", "", "", ""});
    EXPECT_EQ(UlvarState().finalPath, "DOSULVAR\\wav3\\dose.WAV");
    EXPECT_EQ(UlvarState().rawPath, "DOSULVAR\\wav3-raw\\dose.WAV");
}

TEST_F(UlvarTest, LineNumbersAndMilliseconds) {
    Text(dir / "a.txt", "kopf\r\n1=eins\r\nzwei\r\n");
    ASSERT_TRUE(RemoveLineNumbers((dir / "a.txt").string(), (dir / "b.txt").string()));
    ASSERT_TRUE(AddLineNumbers((dir / "b.txt").string(), (dir / "c.txt").string()));
    std::ifstream c(dir / "c.txt");
    std::string all((std::istreambuf_iterator<char>(c)), {});
    // The first line stays without a number and counting starts after it. The line that had no
    // number to remove passes through unchanged and becomes 2.
    EXPECT_EQ(all, "kopf\r\n  1=eins\r\n  2=zwei\r\n");
    EXPECT_EQ(MsToSamples(1000), 11025);
    EXPECT_EQ(SamplesToMs(11025), 1000);
    EXPECT_EQ(MsToSamples(2), 22);  // 22.05
}

}  // namespace
}  // namespace valdoran
