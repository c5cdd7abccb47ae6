#pragma once
// "&Schutz" (238) of the statement and condition windows: the protection
// of the selected statement (view 5) or condition (view 6, conditions 2 ..
// count; 0 and 1 are fixed) is switched over, the list is refreshed and the
// window repainted. The change marks the statements or conditions
// modified, so that it is saved with the project.

namespace valdoran {

class TACW;
class TCommandRegistry;
class ValdoranProgram;

// False (nothing changed) for another view or a line that names no
// statement or condition that may be protected.
bool ToggleElementProtection(ValdoranProgram& program, TACW& window);

void RegisterElementProtectionCommands(TCommandRegistry& registry, ValdoranProgram& program);

}  // namespace valdoran
