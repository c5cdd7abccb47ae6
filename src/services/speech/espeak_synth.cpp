/*
 * Turns Windows-1252 text into 16-bit samples with the espeak-ng library and describes the engine
 * and its voices. The library holds one global state and hands its samples to a callback, so a
 * synthesis points a shared vector pointer at its own result, runs the engine and clears the
 * pointer again. Voice, pitch, rate and volume are global to the library too, so only one
 * synthesis may run at a time.
 */
#include "services/speech/espeak_synth.h"

#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <cstring>

#include "foundation/text/cp1252.h"

namespace valdoran {

namespace {

// The samples of the synthesis running now.
std::vector<std::int16_t>* Collecting = nullptr;

int CollectSamples(short* wav, int count, espeak_EVENT*) {
    // The engine delivers a text in several blocks, so each block is appended; the closing call
    // brings no samples and is skipped.
    if (Collecting != nullptr && wav != nullptr && count > 0)
        Collecting->insert(Collecting->end(), wav, wav + count);
    return 0;  // go on
}

// The rate range in words per minute that 0..100 % spans.
constexpr int kMinRate = 80;
constexpr int kMaxRate = 270;  // 50 % gives the engine's usual 175

int SampleRateOnce() {
    // The static local runs the initialisation once per program; a failed start (a rate of 0 or
    // less) is kept and not tried again.
    static const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, 0);
    return rate;
}

}  // namespace

EspeakSynth::EspeakSynth() {
    sampleRate_ = SampleRateOnce();
    if (sampleRate_ <= 0) return;
    espeak_SetSynthCallback(CollectSamples);
    ready_ = espeak_SetVoiceByName(kVoice) == EE_OK || espeak_SetVoiceByName("de") == EE_OK;
}

TSpeechSamples EspeakSynth::Synthesize(std::string_view text, int pitchPercent,
                                       int speedPercent) {
    const int speed = std::clamp(speedPercent, 0, 100);
    // Speed 25 gives 80 + 190 * 25 / 100 = 127 words per minute, the fraction cut off.
    return SynthesizeIn(kVoice, text, pitchPercent, kMinRate + (kMaxRate - kMinRate) * speed / 100, 100);
}

TSpeechSamples EspeakSynth::SynthesizeIn(const std::string& voice, std::string_view text,
                                         int pitch, int wordsPerMinute, int volume) {
    TSpeechSamples out;
    // Returns before the sample rate is set, so a refused voice yields rate 0, no samples and a
    // duration of 0.
    if (!ready_ || espeak_SetVoiceByName(voice.c_str()) != EE_OK) return out;
    out.sampleRate = sampleRate_;
    espeak_SetParameter(espeakPITCH, std::clamp(pitch, 0, 100), 0);
    espeak_SetParameter(espeakRATE, std::clamp(wordsPerMinute, espeakRATE_MINIMUM, espeakRATE_MAXIMUM), 0);
    espeak_SetParameter(espeakVOLUME, std::clamp(volume, 0, 100), 0);
    const std::string utf8 = Utf8(text);
    Collecting = &out.samples;
    espeak_Synth(utf8.c_str(), utf8.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr,
                 nullptr);
    // Waits until the engine is done: the callback must not run after the pointer to the local
    // result is cleared.
    espeak_Synchronize();
    Collecting = nullptr;
    // The engine's usual voice for the callers that name none.
    espeak_SetVoiceByName(kVoice);
    // Pitch and rate need no reset, as each synthesis sets them itself.
    espeak_SetParameter(espeakVOLUME, 100, 0);
    return out;
}

std::string EspeakSynth::EngineName() {
    const char* version = espeak_Info(nullptr);
    return std::string("eSpeak NG") + (version != nullptr && *version != 0 ? std::string(" ") + version : "");
}

std::string EspeakSynth::EngineReport() {
    std::string report = "Sprachsynthese: " + EngineName();
    if (SampleRateOnce() <= 0)
        return report + "\r\nDie Sprachsynthese startet nicht: ihre Sprachdaten fehlen.";
    const char* data = nullptr;
    espeak_Info(&data);
    const std::vector<EngineVoice> voices = ListVoices();
    const bool german = std::any_of(voices.begin(), voices.end(), [](const EngineVoice& v) {
        return v.identifier == kVoice || v.identifier == "de";
    });
    report += "\r\nSprachdaten: " + Cp1252(data != nullptr ? data : "?");
    report += "\r\nStimmen: " + std::to_string(voices.size());
    report += "\r\nDeutsche Stimme (" + std::string(kVoice) + "): " + (german ? "vorhanden" : "fehlt");
    report += "\r\nAbtastrate: " + std::to_string(SampleRateOnce()) + " Hz";
    return report;
}

std::vector<EspeakSynth::EngineVoice> EspeakSynth::ListVoices() {
    std::vector<EngineVoice> out;
    if (SampleRateOnce() <= 0) return out;
    const espeak_VOICE** voices = espeak_ListVoices(nullptr);
    // A null pointer ends the list. The texts are copied into strings, and of several languages
    // only the first is taken.
    for (int i = 0; voices != nullptr && voices[i] != nullptr; ++i) {
        const espeak_VOICE& v = *voices[i];
        // The languages: a priority byte, then the name, each ended by a 0.
        const char* language = v.languages != nullptr && v.languages[0] != 0 ? v.languages + 1 : "";
        out.push_back({v.name != nullptr ? v.name : "", v.identifier != nullptr ? v.identifier : "",
                       language});
    }
    return out;
}

}  // namespace valdoran
