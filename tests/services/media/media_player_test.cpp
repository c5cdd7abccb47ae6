// The media player on SDL2's disk audio driver: what is played is written
// to a file, sample for sample; recordings come from a file; MIDI files are
// rendered by fluidsynth.

#include "services/media/media_player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <filesystem>
#include <fstream>
#include <vector>

#include <unistd.h>

#include "foundation/messages/messages.h"

namespace valdoran {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// An 8-bit mono file at 11025 Hz with the given samples.
void WriteWav(const fs::path& p, const std::vector<std::uint8_t>& samples) {
    const std::uint32_t n = static_cast<std::uint32_t>(samples.size());
    std::ofstream out(p, std::ios::binary);
    auto u32 = [&out](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&out](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + n);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(11025);
    u32(11025);
    u16(1);
    u16(8);
    out.write("data", 4);
    u32(n);
    out.write(reinterpret_cast<const char*>(samples.data()), n);
}

// Whether the samples stand in the output as one run (a device that runs
// before its first sound is queued writes silence ahead of it).
bool Holds(const std::vector<std::uint8_t>& written, std::vector<std::uint8_t>::const_iterator first,
           std::vector<std::uint8_t>::const_iterator last) {
    return std::search(written.begin(), written.end(), first, last) != written.end();
}

// Samples that never repeat a stretch: each run can be found again.
std::vector<std::uint8_t> Ramp(std::size_t n, int from) {
    std::vector<std::uint8_t> s(n);
    std::uint32_t x = static_cast<std::uint32_t>(from) * 2654435761u + 1;
    for (std::size_t i = 0; i < n; ++i) {
        x = x * 1664525u + 1013904223u;
        s[i] = static_cast<std::uint8_t>(1 + (x >> 24) % 254);  // never 0 or 255
    }
    return s;
}

class MediaPlayerTest : public ::testing::Test {
  protected:
    // One folder a test: ctest runs them side by side.
    fs::path dir = fs::temp_directory_path() /
                   ("valdoran_media_" + std::to_string(getpid()) + "_" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::path output = dir / "out.raw";
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "1", 1);
        HeadlessBoxes().Clear();
    }
    void TearDown() override {
        MediaPlayerState().waiting.clear();
        fs::remove_all(dir);
    }
    // Runs the idle check until nothing plays, at most a few seconds.
    static bool WaitIdle(TMediaPlayerRef& player) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (IdleMediaCheck(player))
            if (std::chrono::steady_clock::now() > deadline) return false;
        return true;
    }
};

TEST_F(MediaPlayerTest, AWavePlayedWritesItsSamples) {
    const auto samples = Ramp(2205, 20);
    WriteWav(dir / "a.wav", samples);
    ASSERT_EQ(PlayMediaFileWait(0, 0, 0, (dir / "a.wav").string(), -1), 0);
    EXPECT_EQ(MediaPlayerState().runningPlays, 1);
    TMediaPlayerRef none;
    ASSERT_TRUE(WaitIdle(none));
    EXPECT_EQ(MediaPlayerState().runningPlays, 0);
    const auto written = ReadAll(output);
    ASSERT_GE(written.size(), samples.size());
    EXPECT_TRUE(Holds(written, samples.begin(), samples.end()));
}

TEST_F(MediaPlayerTest, APhraseIsPlayedWordAfterWord) {
    const auto one = Ramp(1000, 10), two = Ramp(1500, 100);
    WriteWav(dir / "1.WAV", one);
    WriteWav(dir / "2.WAV", two);
    PlayWavPhrase(dir.string() + "/", " 1  2  3 ");  // 3 is missing: skipped
    TMediaPlayerRef none;
    ASSERT_TRUE(WaitIdle(none));
    const auto written = ReadAll(output);
    ASSERT_GE(written.size(), one.size() + two.size());
    std::vector<std::uint8_t> both = one;
    both.insert(both.end(), two.begin(), two.end());
    EXPECT_TRUE(Holds(written, both.cbegin(), both.cend()));  // the second right behind the first
    // A phrase of blanks plays nothing.
    PlayWavPhrase(dir.string() + "/", "    ");
    EXPECT_TRUE(MediaPlayerState().waiting.empty());
}

TEST_F(MediaPlayerTest, ANotifiedPlayReportsItsEndOnceAndARangeIsPlayed) {
    const auto samples = Ramp(11025, 0);  // one second
    WriteWav(dir / "b.wav", samples);
    TMediaPlayerRef player;
    std::uint8_t failed = 9;
    int ends = 0, reported = 0;
    MediaPlayerState().endAction = [&reported](int tag) { reported = tag; };
    ASSERT_TRUE(PlayMediaFileNotify(0, 1, 500, failed, player, (dir / "b.wav").string(),
                                    [&ends](TMediaPlayer&, int) { ++ends; }, 600));
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(player->LengthMs(), 1000);
    ASSERT_TRUE(WaitIdle(player));
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(reported, 1);
    EXPECT_EQ(player, nullptr);
    const auto written = ReadAll(output);
    ASSERT_GE(written.size(), 1102u);
    EXPECT_TRUE(Holds(written, samples.begin() + 5512, samples.begin() + 5512 + 1000));
    EXPECT_FALSE(Holds(written, samples.begin() + 6700, samples.begin() + 6800));  // not beyond the end
    // Without a handler nothing plays.
    EXPECT_FALSE(PlayMediaFileNotify(1, 1, 0, failed, player, (dir / "b.wav").string(), {}, 0));
    EXPECT_EQ(HeadlessBoxes().shown.back().text, "Notiproc=nil");
}

TEST_F(MediaPlayerTest, RecordingTakesTheInputAndMidiCannotBeRecorded) {
    const auto input = Ramp(4000, 30);
    {
        std::ofstream in(dir / "in.raw", std::ios::binary);
        in.write(reinterpret_cast<const char*>(input.data()), static_cast<long>(input.size()));
    }
    setenv("SDL_DISKAUDIOFILEIN", (dir / "in.raw").c_str(), 1);
    TMediaPlayerRef player;
    int result = -1;
    std::string status;
    const std::string target = (dir / "rec.wav").string();
    ASSERT_EQ(RecordMedia(0, false, result, status, player, 100, target, {}), kRecordOk);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (player->Mode() == 3 && std::chrono::steady_clock::now() < deadline) {
    }
    const auto file = ReadAll(target);
    ASSERT_EQ(file.size(), 44u + 1102u);
    // A stretch of the input, whole (a capture device may drop what came
    // before it ran).
    EXPECT_TRUE(std::search(input.begin(), input.end(), file.begin() + 44, file.end()) != input.end());
    StopAndFreeMedia(player);

    EXPECT_EQ(RecordMedia(0, false, result, status, player, 100, (dir / "x.mid").string(), {}),
              kRecordCannot);
    EXPECT_EQ(player, nullptr);
    EXPECT_FALSE(fs::exists(dir / "x.mid"));
}

TEST_F(MediaPlayerTest, SpeechSamplesAreHeardOnTheSoundOutput) {
    std::vector<std::int16_t> speech(2205);
    for (std::size_t i = 0; i < speech.size(); ++i) speech[i] = static_cast<std::int16_t>((i * 37) % 20000 - 10000);
    ASSERT_TRUE(PlaySpeechSamples(22050, speech));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    std::vector<std::uint8_t> written;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(speech.data());
    const std::vector<std::uint8_t> want(bytes, bytes + speech.size() * 2);
    while (std::chrono::steady_clock::now() < deadline && !Holds(written = ReadAll(output), want.begin(), want.end())) {
    }
    EXPECT_TRUE(Holds(written, want.begin(), want.end()));
    EXPECT_FALSE(PlaySpeechSamples(22050, {}));
}

TEST_F(MediaPlayerTest, AMidiFileRenderedIsNotSilent) {
    // Format 0, one track: a middle C of a quarter note.
    const std::vector<std::uint8_t> midi = {
        'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0,                  //
        'M', 'T', 'r', 'k', 0, 0, 0, 13,                                          //
        0x00, 0x90, 60, 100, 0x83, 0x60, 0x80, 60, 0, 0x00, 0xFF, 0x2F, 0x00};
    {
        std::ofstream out(dir / "c.mid", std::ios::binary);
        out.write(reinterpret_cast<const char*>(midi.data()), static_cast<long>(midi.size()));
    }
    const auto samples = RenderMidiFile((dir / "c.mid").string(), "/usr/share/sounds/sf2/TimGM6mb.sf2");
    ASSERT_GT(samples.size(), 44100u / 2);  // half a second of stereo at least
    int loud = 0;
    for (const std::int16_t s : samples) loud += s > 500 || s < -500;
    EXPECT_GT(loud, 1000);
    EXPECT_TRUE(RenderMidiFile((dir / "none.mid").string(), "/usr/share/sounds/sf2/TimGM6mb.sf2").empty());
}

}  // namespace
}  // namespace valdoran
