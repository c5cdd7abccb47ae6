#pragma once
// The speech output that the routines speak through (Speak, SpeakStatus,
// Speaklang): the program's one voice object (speech_api.h). While one text
// is spoken, further texts wait (at most 10) and follow it in order.
// Without a sound sink the samples are only timed, as on a machine without
// a sound card.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/routines/target_services.h"
#include "services/speech/espeak_synth.h"
#include "services/speech/speech_api.h"

namespace valdoran {

class EspeakSpeechOutput : public ISpeechOutput {
  public:
    using Clock = SpVoice::Clock;
    static constexpr std::size_t kMaxWaiting = kMaxSpeechWaiting;

    // Creates the program's voice object when there is none yet.
    EspeakSpeechOutput();
    ~EspeakSpeechOutput() override;
    EspeakSpeechOutput(const EspeakSpeechOutput&) = delete;
    EspeakSpeechOutput& operator=(const EspeakSpeechOutput&) = delete;

    bool Ready() const { return IsSprachausgabeReady(); }

    // The caller has checked that speech output is on.
    void SpeakOrQueue(std::uint8_t voice, std::uint16_t pitch, std::uint16_t speed,
                      const std::string& text) override;
    int GetSpeechStatus() override;
    // 0 German, 1 English: the language of the voice spoken last.
    int Language() override;
    void ClearWaiting() override { ClearSpeechQueue(); }

    // Receives the samples of every text spoken.
    std::function<void(const TSpeechSamples&)> sink;
    // The time source (tests step it).
    std::function<Clock::time_point()> now = [] { return Clock::now(); };

    std::size_t Waiting() const { return SpeechOutput().waiting.size(); }
};

}  // namespace valdoran
