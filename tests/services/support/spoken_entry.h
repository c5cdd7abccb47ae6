#pragma once
// A voice-command entry as a microphone would bring it: espeak-ng's
// English rendering with half a second of room noise before and after,
// and a faint noise floor under the speech (digital silence is no
// microphone's; the recognition's speech detector measures the floor).

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "services/speech/espeak_synth.h"

namespace valdoran::testing_support {

inline TSpeechSamples SpokenEntry(EspeakSynth& synth, const std::string& text) {
    TSpeechSamples s = synth.SynthesizeIn("gmw/en", text, 50, 175, 100);
    if (s.samples.empty()) return s;
    std::vector<std::int16_t> pad(std::size_t(s.sampleRate) / 2, 0);
    s.samples.insert(s.samples.begin(), pad.begin(), pad.end());
    s.samples.insert(s.samples.end(), pad.begin(), pad.end());
    unsigned seed = 1;
    for (std::int16_t& v : s.samples) {
        seed = seed * 1103515245u + 12345u;
        const int noise = int((seed >> 16) % 61) - 30;
        v = std::int16_t(std::clamp(int(v) + noise, -32768, 32767));
    }
    return s;
}

}  // namespace valdoran::testing_support
