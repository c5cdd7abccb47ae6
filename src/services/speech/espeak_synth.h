#pragma once
// Speech synthesised to samples with libespeak-ng: 16-bit mono at the
// engine's sample rate, without any audio device. One engine per program
// (the library keeps one state); the first synthesiser initialises it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace valdoran {

struct TSpeechSamples {
    int sampleRate = 0;
    std::vector<std::int16_t> samples;

    // The duration in milliseconds.
    std::int64_t DurationMs() const {
        return sampleRate > 0 ? static_cast<std::int64_t>(samples.size()) * 1000 / sampleRate : 0;
    }
};

class EspeakSynth {
  public:
    // The German voice of the engine.
    static constexpr const char* kVoice = "gmw/de";

    EspeakSynth();
    // The engine could be started and has the German voice.
    bool Ready() const { return ready_; }

    // The text (Windows-1252) with pitch and speed in percent (0..100, 50 the
    // engine's middle); empty samples when the engine is not ready.
    TSpeechSamples Synthesize(std::string_view text, int pitchPercent, int speedPercent);
    // The text with the engine's own pitch (0..100), rate (words per minute)
    // and volume (0..100 %) in the voice given by its engine name ("gmw/de",
    // "gmw/en+f3"); empty samples when the voice is unknown.
    TSpeechSamples SynthesizeIn(const std::string& voice, std::string_view text, int pitch,
                                int wordsPerMinute, int volume);

    struct EngineVoice {
        std::string name;        // "German"
        std::string identifier;  // "gmw/de"
        std::string language;    // "de", "en-gb"
    };
    // Every voice the engine has, in its order.
    static std::vector<EngineVoice> ListVoices();
    // The engine's name with the version of the library ("eSpeak NG 1.51").
    static std::string EngineName();
    // What the speech output runs on, line by line (Windows-1252, "\r\n"
    // between lines): the engine, its speech data folder, the number of its
    // voices and whether the German voice is there.
    static std::string EngineReport();
    int SampleRate() const { return sampleRate_; }

  private:
    bool ready_ = false;
    int sampleRate_ = 0;
};

}  // namespace valdoran
