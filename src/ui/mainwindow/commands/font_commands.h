#pragma once
// The font commands of the main window: the standard font of the
// visualisation (772), chosen in the font dialog on the project's stored
// descriptor.

namespace valdoran {

class TACW;
class TCommandRegistry;
class ValdoranProgram;

// The project's standard font (the program's default font while the
// project has none); on OK it is stored, made and the project marked changed.
void EditVisuStandardFont(ValdoranProgram& program, TACW& window);

void RegisterFontCommands(TCommandRegistry& r, ValdoranProgram& program);

}  // namespace valdoran
