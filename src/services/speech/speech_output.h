#pragma once
// The program's speech output: texts are synthesised by espeak-ng and handed
// to the sound sink; while the samples of one text last, the output counts
// as speaking and further texts wait (at most 10). Without a sound sink the
// samples are only timed, as on a machine without a sound card.

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "engine/routines/target_services.h"
#include "services/speech/espeak_synth.h"

namespace valdoran {

class EspeakSpeechOutput : public ISpeechOutput {
  public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::size_t kMaxWaiting = 10;

    EspeakSpeechOutput();

    bool Ready() const { return synth_.Ready(); }

    void SpeakOrQueue(std::uint8_t voice, std::uint16_t pitch, std::uint16_t speed,
                      const std::string& text) override;
    int GetSpeechStatus() override;
    // The German voice.
    int Language() override { return 0; }

    // Receives the samples of every text spoken.
    std::function<void(const TSpeechSamples&)> sink;
    // The time source (tests step it).
    std::function<Clock::time_point()> now = [] { return Clock::now(); };

    std::size_t Waiting() const { return waiting_.size(); }

  private:
    struct Text {
        std::uint16_t pitch;
        std::uint16_t speed;
        std::string text;
    };
    void SpeakNow(const Text& t, Clock::time_point start);
    // Starts the next waiting text once the current one has ended.
    void Advance();

    EspeakSynth synth_;
    std::deque<Text> waiting_;
    Clock::time_point speakingUntil_{};
};

}  // namespace valdoran
