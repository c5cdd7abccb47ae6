#pragma once
// The visualisation editor's many-copies commands ("Neukopie": turned 296,
// shifted 297, array 570, 3D array 770, 3D circle 771), its data-set
// commands (new 323, save as 293, load 294, next 330, previous 331, data
// sets 1000..1009 and 1060..1069, delete 357, the editor settings 229), undo 576 and
// redo 577 (also Ctrl+Z and Ctrl+Y), and the background dialog (259, 746),
// in the element list of a visualisation or control panel and in the
// windows that draw one.

namespace valdoran {

class TACW;
class TCommandRegistry;
class ValdoranProgram;

void RegisterVisuCopyCommands(TCommandRegistry& registry, ValdoranProgram& program);

// The background dialog on the head of the current set of the window's
// group; on OK the set takes it and an undo state "Hintergrund" is stored.
void EditVisuBackground(ValdoranProgram& program, TACW& window);

}  // namespace valdoran
