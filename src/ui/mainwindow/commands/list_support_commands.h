#pragma once
// Support commands of the element lists: "ArrayNeu" (393) in the variable
// and IO variable lists, "Dateiname auswählen.." (585) and "Dateiname
// suchen.." (586) and "als WAV-Datei abspielen" (366) in the text
// variables, "Namen im Code ersetzen" (368), "Bildschirmparameter
// simulieren" (536) and "Sperren" (119) of flow-chart actions, drivers and
// the continuous-run flag of the Autoplay list.

namespace valdoran {

class TACW;
class TCommandRegistry;
class ValdoranProgram;

void RegisterListSupportCommands(TCommandRegistry& registry, ValdoranProgram& program);

// The commands themselves, on the window's current element.
void NewVariableArrayCmd(ValdoranProgram& program, TACW& window);
// search: the file is looked for below the folder of the current text.
void SetTextFromFileName(ValdoranProgram& program, TACW& window, bool search);
void PlayTextVarSound(ValdoranProgram& program, TACW& window);
void ReplaceName(ValdoranProgram& program, TACW& window);
void SimulateScreenParameters(ValdoranProgram& program, TACW& window);
void ToggleLockFlag(ValdoranProgram& program, TACW& window);

}  // namespace valdoran
