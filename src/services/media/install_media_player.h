#pragma once
// Puts the media player into the program: the routines' sounds (playmidi,
// playmidiwait, RecordWav, StopMidi, spoken-number phrases) and the wave
// files of the foundation (PlayWaveFile) play through it. The window
// program calls this at start and runs MediaIdle from its event loop.

namespace valdoran {

class ValdoranProgram;
class TMediaService;

TMediaService* InstallMediaPlayer(ValdoranProgram& program);
// The idle check of the installed player: the end of a play noticed,
// reported and its player freed. True while a play runs.
bool MediaIdle();

}  // namespace valdoran
