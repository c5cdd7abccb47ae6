#include "services/speech/speech_output.h"

namespace valdoran {

EspeakSpeechOutput::EspeakSpeechOutput() = default;

void EspeakSpeechOutput::SpeakOrQueue(std::uint8_t /*voice*/, std::uint16_t pitch,
                                      std::uint16_t speed, const std::string& text) {
    Advance();
    const Text t{pitch, speed, text};
    if (now() < speakingUntil_) {
        if (waiting_.size() < kMaxWaiting) waiting_.push_back(t);
        return;
    }
    SpeakNow(t, now());
}

int EspeakSpeechOutput::GetSpeechStatus() {
    Advance();
    return now() < speakingUntil_ ? 1 : 0;
}

void EspeakSpeechOutput::SpeakNow(const Text& t, Clock::time_point start) {
    const TSpeechSamples samples = synth_.Synthesize(t.text, t.pitch, t.speed);
    speakingUntil_ = start + std::chrono::milliseconds(samples.DurationMs());
    if (sink && !samples.samples.empty()) sink(samples);
}

void EspeakSpeechOutput::Advance() {
    while (!waiting_.empty() && now() >= speakingUntil_) {
        const Text next = waiting_.front();
        waiting_.pop_front();
        // A waiting text follows the end of the one before it.
        SpeakNow(next, speakingUntil_);
    }
}

}  // namespace valdoran
