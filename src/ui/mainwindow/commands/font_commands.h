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

// The font list (190): view 44 "Font-Parameter" with menu 153 and a list of
// the font kinds (9; 3 in user-program mode); a click makes a row the
// current line, activating it runs EditFontKind.
void ShowFontList(ValdoranProgram& program, TACW& window);
// The font dialog of kind n, captioned with the kind's name and
// "-Schriftart wählen", on the font of the program settings; on OK it is
// stored, made again and the settings marked changed. False for a kind
// outside the list or a cancelled dialog, which change nothing.
bool EditFontKind(ValdoranProgram& program, TACW& window, int n);
// The kind on the window's current line, when it has a font of its own:
// "Defaultfont benutzen?"; yes clears it and marks the settings and the
// project changed.
bool UseDefaultFont(ValdoranProgram& program, TACW& window);

void RegisterFontCommands(TCommandRegistry& r, ValdoranProgram& program);

}  // namespace valdoran
