#pragma once
// The check command ("&Prüfen", "&Projektdaten prüfen", "&Ablaufplan
// Prüfen"): the usage analysis runs, then the check that fits the window's
// view (the full check in the process views, one element kind in its
// list); findings open the error list, a clean project gets a note.

#include <cstdint>

#include "ui/framework/views/view_types.h"

namespace valdoran {

class TACW;
class TCommandRegistry;
class ValdoranProgram;

void RegisterCheckCommands(TCommandRegistry& registry, ValdoranProgram& program);

inline constexpr std::uint16_t kMenuFehlerliste = 164;

// The error list as the window's view (view 45, "Fehlerliste").
void EnterFehlerliste(TACW& window);

// The check that fits the view, its result shown in the window; true when
// nothing was found. A view without a check does nothing and gives false.
bool CheckCommand(ValdoranProgram& program, TACW& window, std::uint16_t viewType);

// A double click in the error list at client pixel (x, y): the finding
// under the mouse becomes the chosen one and is mended as by "&Beheben";
// a row without a finding gives "falsche Zeile".
void ErrorListDoubleClick(ValdoranProgram& program, TACW& window, int x, int y);

}  // namespace valdoran
