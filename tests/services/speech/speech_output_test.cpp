// The speech output synthesises German speech with espeak-ng into samples
// (no audio device), times them and keeps later texts waiting.

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "foundation/text/cp1252.h"
#include "services/speech/espeak_synth.h"
#include "services/speech/speech_output.h"

namespace valdoran {
namespace {

// Both fixture tests check Ready first, since the sample checks mean nothing unless espeak-ng
// could be set up.
class EspeakSynthTest : public ::testing::Test {
  protected:
    EspeakSynth synth;
};

TEST_F(EspeakSynthTest, SpeaksGermanIntoSamples) {
    ASSERT_TRUE(synth.Ready());
    const TSpeechSamples s = synth.Synthesize("Guten Tag", 50, 50);
    EXPECT_EQ(s.sampleRate, 22050);
    ASSERT_FALSE(s.samples.empty());
    int loud = 0;
    // Each comparison adds 0 or 1, so this counts the samples beyond 1000 in either direction. A
    // buffer of silence has samples too, and would pass the check above.
    for (std::int16_t v : s.samples) loud += v > 1000 || v < -1000;
    EXPECT_GT(loud, 100);
    EXPECT_GT(s.DurationMs(), 300);
}

TEST_F(EspeakSynthTest, ALongerTextLastsLongerAndAHigherRateShorter) {
    ASSERT_TRUE(synth.Ready());
    const auto shortText = synth.Synthesize("Pumpe an", 50, 50).samples.size();
    const auto longText =
        synth.Synthesize("Die Pumpe läuft, das Ventil ist geöffnet"_cp, 50, 50).samples.size();
    const auto fast =
        synth.Synthesize("Die Pumpe läuft, das Ventil ist geöffnet"_cp, 50, 100).samples.size();
    EXPECT_GT(longText, shortText * 2);
    // In whole numbers this asks for less than 80 percent of the length: if rate 50 gives 50000
    // samples, rate 100 must give fewer than 40000.
    EXPECT_LT(fast * 10, longText * 8);
}

TEST(EspeakSpeechOutputTest, ATextWaitsWhileAnotherIsSpokenAndFollowsItsEnd) {
    EspeakSpeechOutput out;
    ASSERT_TRUE(out.Ready());
    EspeakSpeechOutput::Clock::time_point t{};
    // The output reads its time from t, so the test moves the clock by hand and no real time
    // passes.
    out.now = [&t] { return t; };
    std::vector<std::size_t> spoken;
    out.sink = [&spoken](const TSpeechSamples& s) { spoken.push_back(s.samples.size()); };
    EXPECT_EQ(out.GetSpeechStatus(), 0);
    out.SpeakOrQueue(1, 50, 50, "Eins");
    out.SpeakOrQueue(1, 50, 50, "Zwei");
    EXPECT_EQ(out.GetSpeechStatus(), 1);
    EXPECT_EQ(spoken.size(), 1u);
    EXPECT_EQ(out.Waiting(), 1u);
    // Together with "Zwei" these are more texts than the queue holds. The surplus is dropped and
    // does not push out waiting ones.
    for (int k = 0; k < 20; ++k) out.SpeakOrQueue(1, 50, 50, "mehr");
    EXPECT_EQ(out.Waiting(), EspeakSpeechOutput::kMaxWaiting);
    t += std::chrono::seconds(2);
    // The status call is what moves the queue on: once the time of "Eins" is over, it hands the
    // next text to the sink.
    out.GetSpeechStatus();
    EXPECT_GE(spoken.size(), 2u);  // "Zwei" followed "Eins"
    t += std::chrono::minutes(5);
    EXPECT_EQ(out.GetSpeechStatus(), 0);
    // "Eins" was spoken at once and kMaxWaiting texts followed it. The single status call above
    // had to work through the whole rest of the queue.
    EXPECT_EQ(spoken.size(), 1u + EspeakSpeechOutput::kMaxWaiting);
    EXPECT_EQ(out.Waiting(), 0u);
}

}  // namespace
}  // namespace valdoran
