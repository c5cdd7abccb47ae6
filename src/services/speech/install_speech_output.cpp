#include "services/speech/install_speech_output.h"

#include <memory>

#include "engine/program/program_startup.h"
#include "services/settings/settings_store.h"
#include "services/speech/speech_api.h"
#include "services/speech/speech_output.h"
#include "services/speech/speech_sound.h"

namespace valdoran {

namespace {
std::unique_ptr<EspeakSpeechOutput> Installed;
}  // namespace

EspeakSpeechOutput* InstallSpeechOutput(ValdoranProgram& program) {
    RoutineTargets& t = program.Context().targets;
    t.speech = nullptr;
    Installed.reset();
    SetSpeechSettings(&program.Data().param);
    initsprachausgabe(0, false, program.Data().param);
    if (!IsSprachausgabeReady()) return nullptr;
    Installed = std::make_unique<EspeakSpeechOutput>();
    // What is spoken is heard: the samples go to the sound output, or into
    // the WAV file the speech settings name.
    SpeechSound().SetWavFile(SpeechWavFile(TSettingsStore::Program()));
    Installed->sink = [](const TSpeechSamples& s) { SpeechSound().Deliver(s); };
    t.speech = Installed.get();
    return Installed.get();
}

}  // namespace valdoran
