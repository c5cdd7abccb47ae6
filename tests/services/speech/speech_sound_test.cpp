// Where speech goes: to the sound output, or into the WAV file of the speech
// settings. Without a sound output the first text says so once; a WAV file
// holds every text spoken, whole after each one.

#include "services/speech/speech_sound.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "foundation/support/temp_folder.h"
#include "services/settings/settings_store.h"

namespace valdoran {
namespace {

// Binary mode keeps the bytes as they are on disk, so sizes and offsets can be compared. A file
// that cannot be opened gives an empty string.
std::string ReadWavFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads four bytes with the lowest first, starting from the highest: 22 56 00 00 in hex becomes
// 0x5622, which is 22050. The cast to unsigned char keeps bytes from 0x80 up from being
// sign-extended over the higher ones. The caller must make sure that at + 3 lies inside the
// string.
std::uint32_t LE32(const std::string& bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

class SpeechSoundTest : public ::testing::Test {
  protected:
    TSpeechSound sound;
    // The answer of the play hook below: false stands for a machine without a sound output.
    bool deviceOpens = false;
    std::size_t played = 0;
    std::vector<std::string> messages;
    testing_support::TempFolder dir;
    // A tenth of a second of 1000 and, below, 20 ms of -7. The different values and lengths show
    // which text arrived and in which order.
    TSpeechSamples text1{22050, std::vector<std::int16_t>(2205, 1000)};
    TSpeechSamples text2{22050, std::vector<std::int16_t>(441, -7)};

    void SetUp() override {
        // Stands in for the sound device. Samples count as played only when the device opens, so a
        // refused text leaves the sum alone.
        sound.play = [this](int, const std::vector<std::int16_t>& s) {
            if (deviceOpens) played += s.size();
            return deviceOpens;
        };
        sound.say = [this](const std::string& text) { messages.push_back(text); };
    }
};

TEST_F(SpeechSoundTest, WithoutASoundOutputTheFirstTextSaysSoOnce) {
    struct Case {
        bool deviceOpens;
        std::size_t messages;
        std::size_t played;
    };
    // With a device the three deliveries add up to 2 * 2205 + 441 = 4851 samples and no message.
    // Without one they give a single message.
    for (const Case c : {Case{false, 1, 0}, Case{true, 0, 2 * 2205 + 441}}) {
        SCOPED_TRACE(c.deviceOpens);
        // The object remembers that it has given its notice, so each case needs a new one. The
        // copied hooks still write to the fixture's counters.
        TSpeechSound fresh;
        fresh.play = sound.play;
        fresh.say = sound.say;
        deviceOpens = c.deviceOpens;
        played = 0;
        messages.clear();
        for (const TSpeechSamples* s : {&text1, &text2, &text1})
            EXPECT_EQ(fresh.Deliver(*s), c.deviceOpens);
        EXPECT_EQ(messages.size(), c.messages);
        EXPECT_EQ(played, c.played);
    }
    ASSERT_EQ(messages.size(), 0u);
    // The fixture's own sound has delivered nothing yet, so its one notice is still to come and
    // its wording can be checked.
    deviceOpens = false;
    sound.Deliver(text1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("keine Tonausgabe"), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find("WAV-Datei"), std::string::npos) << messages[0];
}

TEST_F(SpeechSoundTest, AWavFileHoldsEveryTextSpokenAndNothingIsPlayed) {
    const std::string file = dir / "sprache.wav";
    sound.SetWavFile(file);
    deviceOpens = true;
    ASSERT_TRUE(sound.Deliver(text1));
    ASSERT_TRUE(sound.Deliver(text2));
    EXPECT_EQ(played, 0u);
    EXPECT_TRUE(messages.empty());
    const std::string bytes = ReadWavFile(file);
    // Two bytes per sample: (2205 + 441) * 2 = 5292. With the 44 header bytes the file has 5336.
    const std::size_t data = (text1.samples.size() + text2.samples.size()) * 2;
    ASSERT_EQ(bytes.size(), 44 + data);
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    // The RIFF size leaves out its own first 8 bytes, hence 44 - 8 = 36 plus the data.
    EXPECT_EQ(LE32(bytes, 4), 36 + data);
    EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(LE32(bytes, 24), 22050u);  // sample rate
    EXPECT_EQ(bytes.substr(36, 4), "data");
    EXPECT_EQ(LE32(bytes, 40), data);
    // The first sample comes from text1 and the last from text2, so the second text was appended
    // and did not replace the first.
    std::int16_t first = 0, last = 0;
    std::memcpy(&first, bytes.data() + 44, 2);
    std::memcpy(&last, bytes.data() + bytes.size() - 2, 2);
    EXPECT_EQ(first, 1000);
    EXPECT_EQ(last, -7);
    // Another file starts empty.
    const std::string other = dir / "andere.wav";
    sound.SetWavFile(other);
    ASSERT_TRUE(sound.Deliver(text2));
    EXPECT_EQ(ReadWavFile(other).size(), 44 + text2.samples.size() * 2);
}

TEST_F(SpeechSoundTest, AWavFileThatCannotBeWrittenIsSaidOnceAndLeftAsItWas) {
    const std::string file = dir / "fehlt/sprache.wav";  // a folder that does not exist
    sound.SetWavFile(file);
    EXPECT_FALSE(sound.Deliver(text1));
    EXPECT_FALSE(sound.Deliver(text2));
    // Both deliveries fail, but the message comes once for the two of them.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Sprachausgabe: WAV-Datei nicht geschrieben: " + file);
    EXPECT_FALSE(std::filesystem::exists(file));
    // The missing folder is not created on the way either.
    EXPECT_FALSE(std::filesystem::exists(dir / "fehlt"));
}

TEST_F(SpeechSoundTest, TheWavFileIsASettingOfTheStore) {
    TSettingsStore store(dir / "settings.store");
    EXPECT_EQ(SpeechWavFile(store), "");
    ASSERT_TRUE(StoreSpeechWavFile(store, "/tmp/sprache.wav"));
    // A second store on the same path has to load the value from disk, which shows that storing
    // the setting also saved the file.
    TSettingsStore again(dir / "settings.store");
    ASSERT_TRUE(again.Load());
    EXPECT_EQ(SpeechWavFile(again), "/tmp/sprache.wav");
    // An empty path is a valid setting and must replace the saved one.
    ASSERT_TRUE(StoreSpeechWavFile(again, ""));
    TSettingsStore third(dir / "settings.store");
    ASSERT_TRUE(third.Load());
    EXPECT_EQ(SpeechWavFile(third), "");
}

}  // namespace
}  // namespace valdoran
