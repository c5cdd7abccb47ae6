/*
 * Turns the samples of spoken texts into sound or into a growing WAV file. The settings functions
 * only read and write the stored file name; a TSpeechSound follows it once SetWavFile has been
 * called with it. Deliver then appends each text to the samples kept in memory, has SpeechWavBytes
 * build the whole file again and replaces it on disk, or, with no file name set, hands the samples
 * to play.
 */
#include "services/speech/speech_sound.h"

#include <utility>

#include "foundation/files/replace_file.h"
#include "project/model/message_shortcuts.h"
#include "foundation/text/cp1252.h"
#include "services/media/media_player.h"
#include "services/settings/settings_store.h"

namespace valdoran {

namespace {

constexpr const char* kSpeechKey = "HKEY_CURRENT_USER\\Software\\Valdoran\\Sprachausgabe";
constexpr const char* kWavValue = "WAV-Datei";

void PutLE(std::string& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

}  // namespace

std::string SpeechWavFile(const TSettingsStore& store) {
    const TRegValue* v = store.Value(kSpeechKey, kWavValue);
    // A missing value and a number both give the empty name, which selects the sound output.
    return v && !v->isNumber ? v->text : std::string();
}

bool StoreSpeechWavFile(TSettingsStore& store, const std::string& file) {
    // An unchanged name counts as stored, without saving the store again.
    if (SpeechWavFile(store) == file) return true;
    store.SetValue(kSpeechKey, kWavValue, {false, 0, file});
    return store.Save();
}

std::string SpeechWavBytes(int sampleRate, const std::vector<std::int16_t>& samples) {
    const std::uint32_t data = static_cast<std::uint32_t>(samples.size() * 2);
    const std::uint32_t rate = static_cast<std::uint32_t>(sampleRate > 0 ? sampleRate : 0);
    std::string out;
    out.reserve(44 + data);
    out += "RIFF";
    // The RIFF size leaves out the first 8 bytes of the file: 3 samples give 6 data bytes, a size
    // of 42 and a file of 50 bytes.
    PutLE(out, 36 + data, 4);
    out += "WAVEfmt ";
    PutLE(out, 16, 4);        // format chunk size
    PutLE(out, 1, 2);         // PCM
    PutLE(out, 1, 2);         // mono
    PutLE(out, rate, 4);      // samples per second
    PutLE(out, rate * 2, 4);  // bytes per second
    PutLE(out, 2, 2);         // bytes per sample frame
    PutLE(out, 16, 2);        // bits per sample
    out += "data";
    PutLE(out, data, 4);
    for (std::int16_t s : samples) PutLE(out, static_cast<std::uint16_t>(s), 2);
    return out;
}

void TSpeechSound::SetWavFile(const std::string& file) {
    if (file == wavFile_) return;
    wavFile_ = file;
    written_.clear();
    rate_ = 0;
    fileFailSaid_ = false;
}

bool TSpeechSound::Deliver(const TSpeechSamples& s) {
    if (s.samples.empty() || s.sampleRate <= 0) return false;
    if (!wavFile_.empty()) {
        const std::size_t limit = static_cast<std::size_t>(s.sampleRate) * kMaxSeconds;
        // The header has one rate for all samples, so a new rate starts over, as does passing the
        // limit, which is 13230000 samples at 22050 Hz. The new text is kept whole in both cases,
        // even when it alone is longer.
        if (rate_ != s.sampleRate || written_.size() + s.samples.size() > limit) written_.clear();
        rate_ = s.sampleRate;
        written_.insert(written_.end(), s.samples.begin(), s.samples.end());
        if (WriteFileReplacing(wavFile_, SpeechWavBytes(rate_, written_))) {
            // A success ends the silence, so the next failure is announced again.
            fileFailSaid_ = false;
            return true;
        }
        written_.resize(written_.size() - s.samples.size());  // what the file holds
        // Marked before the message: a message read aloud comes back here.
        const bool said = std::exchange(fileFailSaid_, true);
        if (!said && say) say("Sprachausgabe: WAV-Datei nicht geschrieben: " + wavFile_);
        return false;
    }
    if (play && play(s.sampleRate, s.samples)) return true;
    const bool said = std::exchange(silentSaid_, true);
    if (!said && say)
        say("Sprachausgabe: keine Tonausgabe, das Gesprochene ist nicht zu hören. In den "
            "Einstellungen \"Sprachausgabe\" kann es mit \"Ausgabe in WAV-Datei..\" in eine "
            "Datei gehen."_cp);
    return false;
}

TSpeechSound& SpeechSound() {
    static TSpeechSound sound = [] {
        TSpeechSound s;
        s.play = [](int rate, const std::vector<std::int16_t>& samples) {
            return PlaySpeechSamples(rate, samples);
        };
        s.say = [](const std::string& text) { ShowMeldung(text); };
        return s;
    }();
    return sound;
}

}  // namespace valdoran
