// The program's speech output on espeak-ng: voices, rate and pitch, the
// waiting list, message boxes read aloud and the voice-command list.

#include "services/speech/speech_api.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/messages/messages.h"
#include "foundation/text/cp1252.h"

namespace valdoran {
namespace {

// The speech state and the message listener are global, so they are reset before and after each
// test. Speech runs on a clock the test moves by hand: until t is advanced, a started text counts
// as still being spoken.
class SpeechApiTest : public ::testing::Test {
  protected:
    TProgParamRec settings{};
    SpVoice::Clock::time_point t{};
    // Sample count of each text that reached the sink, in speaking order.
    std::vector<std::size_t> spoken;

    void SetUp() override {
        SpeechOutput() = TSpeechOutputState{};
        MessageListener = nullptr;
        settings.speechOutputOn = 1;
        settings.maleVoice = {0, 50, 50, {}};
        settings.femaleVoice = {1, 50, 50, {}};
        // The service keeps the address, so a test can change settings later and the change takes
        // effect at once.
        SetSpeechSettings(&settings);
    }
    void TearDown() override {
        SpeechOutput() = TSpeechOutputState{};
        // The listener must not outlive the settings and the voice it works with.
        MessageListener = nullptr;
    }
    // Speech started from the settings on a stepped clock.
    void Start() {
        ASSERT_TRUE(initsprachausgabe(0, false, settings));
        SpVoice& v = *SpeechOutput().voice;
        // Both functions capture the fixture; TearDown drops the voice before the fixture is gone.
        v.now = [this] { return t; };
        v.sink = [this](const TSpeechSamples& s) { spoken.push_back(s.samples.size()); };
    }
};

TEST_F(SpeechApiTest, RateAndPitchFromThePercentValues) {
    struct Case {
        std::uint16_t percent;
        int rate, pitch;
    };
    // Rate is (percent - 50) / 10 with halves rounded to the even number: 75 gives 2.5 and so 2,
    // 85 gives 3.5 and so 4, 55 gives 0.5 and so 0. Pitch is (percent - 50) / 5, so 85 gives 7.
    for (const Case c : {Case{50, 0, 0}, Case{0, -5, -10}, Case{100, 5, 10}, Case{75, 2, 5},
                         Case{85, 4, 7}, Case{55, 0, 1}, Case{65, 2, 3}}) {
        EXPECT_EQ(SpeechRate(c.percent), c.rate) << c.percent;
        EXPECT_EQ(SpeechPitchOffset(c.percent), c.pitch) << c.percent;
    }
    // An offset of 0 adds no tag.
    EXPECT_EQ(PitchedText(0, "Hallo"), "Hallo");
    EXPECT_EQ(PitchedText(-3, "Hallo"), "<pitch middle = '-3'/>Hallo");
    const std::string full(255, 'a');
    // The result is held to 255 characters, even when a tag would make it longer.
    EXPECT_EQ(PitchedText(2, full).size(), 255u);
}

TEST_F(SpeechApiTest, TheVoicesAreTheEnginesWithTheTwoStandardVoicesFirst) {
    Start();
    const TVoiceList& v = SpeechOutput().voices;
    ASSERT_GT(v.Count(), 40);  // every voice of the engine, not only 31
    EXPECT_EQ(v.names[0], "TTS_DE_German_M");
    EXPECT_EQ(v.names[1], "TTS_DE_German_F");
    EXPECT_EQ(GetVoiceLanguage(0), 2);
    EXPECT_EQ(GetVoiceLanguage(2), 1);  // English
    // The count is the first index past the end: the language becomes 255 and the name is the
    // number with two question marks.
    EXPECT_EQ(GetVoiceLanguage(v.Count()), 255);
    EXPECT_EQ(GetVoiceName(v.Count()), std::to_string(v.Count()) + "??");
    EXPECT_EQ(static_cast<int>(v.usableMap.size()), v.Count());
    // 100 means that no voice has been selected yet.
    EXPECT_EQ(SpeechOutput().currentVoice, 100);  // the first speaking selects
    SpeakOrQueue(false, 1, 1, 50, 50, "Hallo");
    EXPECT_EQ(SpeechOutput().currentVoice, 1);
}

TEST_F(SpeechApiTest, AHigherRateGivesFewerSamplesAndALongerTextMore) {
    Start();
    SpVoice& v = *SpeechOutput().voice;
    const std::string text = "Die Pumpe läuft, das Ventil ist geöffnet"_cp;
    ASSERT_TRUE(SapiSpeak(false, true, 0, 50, 50, text));
    const std::size_t normal = v.LastSamples().samples.size();
    // Moves past the end of the first text, so that the voice is free for the next one.
    t += std::chrono::minutes(1);
    ASSERT_TRUE(SapiSpeak(false, true, 0, 50, 100, text));
    const std::size_t fast = v.LastSamples().samples.size();
    t += std::chrono::minutes(1);
    ASSERT_TRUE(SapiSpeak(false, true, 0, 50, 50, "Pumpe"));
    const std::size_t shorter = v.LastSamples().samples.size();
    // Written in integers: the fast text must need less than 70 percent of the samples. At 1.7
    // times the speed, 100000 samples shrink to about 59000.
    EXPECT_LT(fast * 10, normal * 7);  // rate 5: about 1.7 times as fast
    EXPECT_LT(shorter * 3, normal);
}

TEST_F(SpeechApiTest, WaitingTextsAreSpokenInOrderAndAnEleventhIsDropped) {
    Start();
    // The voice is free, so this text is spoken at once and never enters the waiting list.
    SpeakOrQueue(false, 1, 0, 50, 50, "Eins");
    EXPECT_EQ(GetSpeechStatus(), 1);
    // The clock stands still, so the voice stays busy and these texts queue up. Once the list is
    // full, later ones are lost; Text 0 stays in front.
    for (int k = 0; k < 12; ++k) SpeakOrQueue(false, 1, 0, 50, 50, "Text " + std::to_string(k));
    EXPECT_EQ(SpeechOutput().waiting.size(), kMaxSpeechWaiting);
    EXPECT_EQ(SpeechOutput().waiting.front().text, "Text 0");
    EXPECT_EQ(spoken.size(), 1u);
    // SpeakText drops a text while the voice speaks.
    SpeakText(1, false, false, 0, 50, 50, "weg");
    EXPECT_EQ(spoken.size(), 1u);
    t += std::chrono::minutes(5);
    // The clock is not moved inside the loop, yet each waiting text reaches the sink. The call
    // returns false once the list is empty, which ends the loop.
    while (SpeakNextWaiting()) {
    }
    EXPECT_EQ(spoken.size(), 1u + kMaxSpeechWaiting);
    EXPECT_TRUE(SpeechOutput().waiting.empty());
    ClearSpeechQueue();
}

TEST_F(SpeechApiTest, SpeechOutputOffNeitherSpeaksNorQueues) {
    Start();
    // Switched off after the start, to show that the setting is read at each call and not just
    // when speech is initialised.
    settings.speechOutputOn = 0;
    SpeakOrQueue(false, 1, 0, 50, 50, "Eins");
    EXPECT_TRUE(spoken.empty());
    EXPECT_TRUE(SpeechOutput().waiting.empty());
}

// Start is not called, so there is no voice: the status is 2, where a speaking voice gives 1.
TEST_F(SpeechApiTest, WithoutAVoiceNothingIsSpokenAndTheStatusIsTwo) {
    EXPECT_EQ(GetSpeechStatus(), 2);
    EXPECT_FALSE(SpeakTextChecked(1, false, false, 0, 50, 50, "Hallo"));
    EXPECT_EQ(GetSapiInfoText(nullptr), "Sprachausgabe (eSpeak NG) nicht initialisiert");
}

TEST_F(SpeechApiTest, MessageBoxTextsAreReadAloudWithTheStandardVoice) {
    // Has to be set before Start, which installs the message listener.
    settings.readBoxesAloud = 1;
    settings.speakerKind = 0;
    Start();
    ASSERT_TRUE(MessageListener);
    EXPECT_EQ(settings.speakerKind, 0);  // corrected on use only
    t += std::chrono::minutes(1);
    MessageListener("Ventil offen");
    // The kind is brought into the range 1 to 2 when a box is read: 0 becomes 1 and 7 becomes 2.
    // Kind 1 speaks with voice 0, kind 2 with voice 1.
    EXPECT_EQ(settings.speakerKind, 1);
    EXPECT_EQ(SpeechOutput().currentVoice, 0);  // the male standard voice
    settings.speakerKind = 7;
    // Without this step the voice would still be busy with the first box.
    t += std::chrono::minutes(1);
    SpeakBoxText("Ventil zu");
    EXPECT_EQ(settings.speakerKind, 2);
    EXPECT_EQ(SpeechOutput().currentVoice, 1);
    EXPECT_FALSE(spoken.empty());
}

TEST_F(SpeechApiTest, TheInformationTextNamesRateVolumeAndVoices) {
    Start();
    SetSpeechVolume(80);
    SapiSpeak(false, true, 0, 50, 50, "a");
    const std::string info = GetSapiInfoText(SpeechOutput().voice.get());
    // A rate of 50 percent is the engine's middle rate, 0.
    EXPECT_NE(info.find("SpeechRate:0\r\n"), std::string::npos);
    EXPECT_NE(info.find("SpeechVolume:80\r\n"), std::string::npos);
    EXPECT_NE(info.find("TTS_DE_German_M,TTS_DE_German_F,"), std::string::npos);
    EXPECT_NE(info.find("SamplesPerSec:22050"), std::string::npos);
}

TEST(AudioFormatTest, TheSevenFormatsAndTheirCodes) {
    EXPECT_EQ(GetAudioFormatName(1), "8kHz16BitMono");
    EXPECT_EQ(GetAudioFormatName(7), "48kHz16BitMono");
    // Indexes run from 1 to 7; one outside gives a text that contains the number.
    EXPECT_EQ(GetAudioFormatName(8), "8 nicht verwenden");
    EXPECT_EQ(AudioFormatCode(6), 34);
    EXPECT_EQ(AudioFormatIndex(38), 7);
    // An unknown code falls back to format 3.
    EXPECT_EQ(AudioFormatIndex(99), 3);
    EXPECT_EQ(GetSpeakerKindName(2), "Hosenfrau");
    EXPECT_EQ(GetSpeakerKindName(3), "???");
    // The engine the speech output really drives, with its version.
    EXPECT_EQ(GetSpeechProgramName(true).rfind("eSpeak NG", 0), 0u) << GetSpeechProgramName(true);
}

// Stands in for a recognition engine: it keeps the phrases in the order they were added, so their
// positions can be compared with the command numbers.
class FakeRecognizer : public IVoiceRecognizer {
  public:
    std::vector<std::string> phrases;
    bool listening = false;
    int activated = 0;
    void SetListening(bool on) override { listening = on; }
    int PhraseCount() const override { return static_cast<int>(phrases.size()); }
    void AddPhrase(const std::string& p) override { phrases.push_back(p); }
    void ActivateCommands() override { ++activated; }
};

TEST_F(SpeechApiTest, VoiceCommandsKeepPhrasesAndNumbersTogether) {
    FakeRecognizer r;
    // The 2 is the room in the command list; a third valid command is refused.
    InitVoiceCommands(r, 2);
    EXPECT_TRUE(r.listening);
    EXPECT_EQ(SpeechOutput().listening, 1);
    int refused = 0;
    // The leading underscores and the ampersand are removed, and umlauts and sharp s are spelt
    // out, the latter as sz.
    AddVoiceCommand(r, "__&Pumpe Öffnen größer"_cp, 7, refused);
    // -1 is what VoiceCommandAt returns for an empty place, so it cannot serve as a command
    // number.
    AddVoiceCommand(r, "nein", -1, refused);  // refused: neither phrase nor number
    // Gives 131075, which needs more than 16 bits and must come back uncut.
    AddVoiceCommand(r, "Ventil", (2 << 16) | 3, refused);
    AddVoiceCommand(r, "zu viel", 9, refused);  // the list is full
    // The counter adds up over the calls: one for the -1, one for the full list.
    EXPECT_EQ(refused, 2);
    ASSERT_EQ(r.phrases.size(), 2u);
    EXPECT_EQ(r.phrases[0], "Pumpe Oeffnen groeszer");
    EXPECT_EQ(VoiceCommandAt(0), 7);
    // The refused phrase took no place, so Ventil is at index 1 in both lists; a shift in one of
    // them would run the wrong command for a spoken phrase.
    EXPECT_EQ(VoiceCommandAt(1), (2 << 16) | 3);
    EXPECT_EQ(VoiceCommandAt(2), -1);
    StopVoiceRecognition(r);
    EXPECT_FALSE(r.listening);
    EXPECT_EQ(SpeechOutput().listening, 0);
}

}  // namespace
}  // namespace valdoran
