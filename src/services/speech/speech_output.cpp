/*
 * Connects the routines' speech calls to the program's one voice object. The voice's clock and
 * sample callbacks find the output object through Current, so they may outlive it: after that the
 * real clock counts and the samples are dropped.
 */
#include "services/speech/speech_output.h"

namespace valdoran {

namespace {
EspeakSpeechOutput* Current = nullptr;
}  // namespace

EspeakSpeechOutput::EspeakSpeechOutput() {
    if (!IsSprachausgabeReady()) CreateSapiVoice("", 0, 0, "");
    Current = this;
    if (SpVoice* v = SpeechOutput().voice.get()) {
        v->now = [] { return Current != nullptr ? Current->now() : Clock::now(); };
        v->sink = [](const TSpeechSamples& s) {
            if (Current != nullptr && Current->sink) Current->sink(s);
        };
    }
}

EspeakSpeechOutput::~EspeakSpeechOutput() {
    if (Current == this) Current = nullptr;
}

void EspeakSpeechOutput::SpeakOrQueue(std::uint8_t voice, std::uint16_t pitch,
                                      std::uint16_t speed, const std::string& text) {
    SpeakOrQueueNow(false, voice, pitch, speed, text);
}

int EspeakSpeechOutput::GetSpeechStatus() {
    // Polling the status moves the waiting list on. After a late poll several texts may already
    // have run out, so this repeats until none starts.
    while (SpeakNextWaiting()) {
    }
    return valdoran::GetSpeechStatus() == 1 ? 1 : 0;
}

int EspeakSpeechOutput::Language() {
    return GetVoiceLanguage(SpeechOutput().currentVoice) == 1 ? 1 : 0;
}

}  // namespace valdoran
