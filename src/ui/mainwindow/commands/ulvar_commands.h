#pragma once
// The workbench of the DOS target's speech resources: the view "Edit WAVs"
// with the word keys, their texts and recordings; playing, showing as a
// graph and cutting a recording; spoken numbers from the recordings.

#include <string>

namespace valdoran {

class TACW;
class TCommandRegistry;
class ValdoranProgram;

void RegisterUlvarCommands(TCommandRegistry& registry, ValdoranProgram& program);
// Plays a recording with the media player (its trace flag, no
// notification); an empty path shows "Wav-File does not exist:".
void PlayWavFile(const std::string& path);
// Plays name + ".WAV" the same way; an empty name does nothing.
void PlayWavByName(const std::string& name);
// After the question folder + ":buildstring80files?": the language record
// file of every text file of the folder, and "build:" with their number;
// the number of files built.
int BuildString80files(TACW& window, const std::string& folder);

}  // namespace valdoran
