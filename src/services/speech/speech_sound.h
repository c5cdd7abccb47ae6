#pragma once
// Where spoken samples go: to the sound output, or, when the speech
// settings name a WAV file, into that file. The file holds everything
// spoken since the program started (up to ten minutes, then it starts
// over); it is written whole after each text (temporary file, then
// renamed), so a failed write leaves the file as it was.
//
// Without a sound output and without a WAV file, speech is not heard: the
// first text says so in one message, the further ones stay silent.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "services/speech/espeak_synth.h"

namespace valdoran {

class TSettingsStore;

// The WAV file of the speech settings; empty: the sound output.
std::string SpeechWavFile(const TSettingsStore& store);
// Stores the WAV file (empty: the sound output); false when the store could
// not be written.
bool StoreSpeechWavFile(TSettingsStore& store, const std::string& file);

// A RIFF WAV file of 16-bit mono PCM samples.
std::string SpeechWavBytes(int sampleRate, const std::vector<std::int16_t>& samples);

class TSpeechSound {
  public:
    static constexpr std::size_t kMaxSeconds = 600;

    // The WAV file (empty: the sound output); a change starts a new file.
    void SetWavFile(const std::string& file);
    const std::string& WavFile() const { return wavFile_; }
    // The samples of one text heard or written; false when they went
    // nowhere (the message has been shown then, once).
    bool Deliver(const TSpeechSamples& s);

    // The sound output (the media player's; tests put their own).
    std::function<bool(int rate, const std::vector<std::int16_t>&)> play;
    // One message to the user.
    std::function<void(const std::string&)> say;

  private:
    std::string wavFile_;
    int rate_ = 0;
    std::vector<std::int16_t> written_;
    bool silentSaid_ = false;
    bool fileFailSaid_ = false;
};

// The program's one speech sound (the speech output's sink).
TSpeechSound& SpeechSound();

}  // namespace valdoran
