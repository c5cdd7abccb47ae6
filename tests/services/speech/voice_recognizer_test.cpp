// The voice recognition on pocketsphinx: the voice-command list becomes a
// grammar, and espeak-ng's English rendering of an entry, decoded on the
// worker, selects that entry.

#include "services/speech/voice_recognizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/speech/espeak_synth.h"
#include "services/support/spoken_entry.h"

namespace valdoran {
namespace {

// Hyphens and underscores separate words, runs of blanks shrink to one, and an apostrophe stays
// because it is part of the word. A phrase without any word gives an empty string.
TEST(VoiceGrammarWords, KeepWordsInLowerCase) {
    const struct {
        const char* phrase;
        const char* words;
    } cases[] = {
        {"Pump", "pump"},
        {"  Light   ON ", "light on"},
        {"Motor-2", "motor 2"},
        {"don't", "don't"},
        {"__", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PocketsphinxRecognizer::GrammarWords(c.phrase), c.words) << c.phrase;
}

TEST(VoiceResample, KeepsTheDurationAtTheNewRate) {
    TSpeechSamples s;
    s.sampleRate = 22050;
    s.samples.assign(22050, 1000);
    const auto r = PocketsphinxRecognizer::Resample(s, 16000);
    // One second stays one second: 22050 samples become 16000. The value is checked in the middle,
    // away from both ends.
    ASSERT_EQ(r.size(), 16000u);
    EXPECT_NEAR(r[8000], 1000, 10);
}

class VoiceRecognizerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The speech state is shared by the process, so each test starts from a fresh one. If
        // Create fails, the assertion below ends the test before its body runs.
        SpeechOutput() = TSpeechOutputState{};
        std::string error;
        rec = PocketsphinxRecognizer::Create(error);
        ASSERT_NE(rec, nullptr) << error;
    }
    void TearDown() override { rec.reset(); }

    // The list: the two answers, then the object phrases.
    void MakeList(const std::vector<std::string>& phrases) {
        InitVoiceCommands(*rec, std::uint16_t(phrases.size()));
        int refused = 0;
        for (std::size_t k = 0; k < phrases.size(); ++k)
            AddVoiceCommand(*rec, phrases[k], std::int32_t(k < 2 ? k : (2 << 16) | k), refused);
        EXPECT_EQ(refused, 0);
        rec->ActivateCommands();
    }
    // The entry spoken in English.
    void Say(const std::string& text) {
        const TSpeechSamples s = testing_support::SpokenEntry(synth, text);
        ASSERT_FALSE(s.samples.empty());
        // Decoding happens on the worker, so the utterance has to be ended and the worker idle
        // before a result can be asked for. The wait gives up after 20 seconds.
        rec->FeedSpeech(s);
        rec->EndUtterance();
        ASSERT_TRUE(rec->WaitIdle(20000));
    }

    EspeakSynth synth;
    std::unique_ptr<PocketsphinxRecognizer> rec;
};

TEST_F(VoiceRecognizerTest, TheGrammarHoldsTheKnownPhrasesOnce) {
    MakeList({"yes", "no", "Pump", "pump", "Light on", "Qxzvw"});
    ASSERT_TRUE(rec->WaitIdle(20000));
    // The count covers the whole list, including the second "pump" and the unknown word. The
    // grammar leaves both out, so the two numbers may differ.
    EXPECT_EQ(rec->PhraseCount(), 6);
    EXPECT_EQ(rec->Grammar(),
              "#JSGF V1.0;\ngrammar commands;\npublic <command> = yes | no | pump | light on;\n");
}

TEST_F(VoiceRecognizerTest, ASpokenEntrySelectsThatEntry) {
    const std::vector<std::string> list = {"yes",   "no",     "pump",   "light",
                                           "alarm", "motor", "heater", "stop"};
    MakeList(list);
    // The mixed order would expose a result that merely follows the list or is left over from the
    // entry before.
    for (int k : {2, 0, 4, 1, 3, 5, 6, 7}) {
        Say(list[std::size_t(k)]);
        ASSERT_TRUE(rec->TakeResult()) << list[std::size_t(k)];
        EXPECT_EQ(rec->LastPhraseIndex(), k);
        EXPECT_EQ(rec->LastPhraseText(), list[std::size_t(k)]);
        // A result is handed out once; taking it clears it.
        EXPECT_FALSE(rec->TakeResult());
    }
}

TEST_F(VoiceRecognizerTest, NothingIsDecodedWhileNotListening) {
    MakeList({"yes", "no", "pump"});
    rec->SetListening(false);
    Say("pump");
    // Say still gets its idle worker, but the speech fed while not listening leaves no result.
    EXPECT_FALSE(rec->TakeResult());
}

}  // namespace
}  // namespace valdoran
