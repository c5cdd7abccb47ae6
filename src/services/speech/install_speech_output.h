#pragma once
// Puts the speech output into the program: the speech routines (Speak,
// SpeakStatus, Speaklang) speak through espeak-ng with its German voice.
// Without a working engine the program keeps no speech output, and those
// routines answer as without one. The window program calls this before it
// starts the program object.

namespace valdoran {

class ValdoranProgram;
class EspeakSpeechOutput;

// Installs the speech output and returns it (null when the engine could not
// be started); it lives until the next installation.
EspeakSpeechOutput* InstallSpeechOutput(ValdoranProgram& program);

}  // namespace valdoran
