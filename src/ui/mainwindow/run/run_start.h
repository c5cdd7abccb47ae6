#pragma once
// Starting a run at once from the run view, and the automatic start of a
// project at program start.

namespace valdoran {

class TACW;
class TProjectRun;
class TCommandRegistry;
class ValdoranProgram;

// 211 "Ausführen" (the run started at once) and 212 "Ausführen(Master)".
void RegisterRunStartCommands(TCommandRegistry& registry, ValdoranProgram& program,
                              TProjectRun& run);

// The run view "Ausführen" (menu 137) entered and repainted, then the
// project started.
void StartRunImmediately(TProjectRun& run, TACW& window);
// Only while no project runs: the window back to the main menu, the run
// view opened and the project started.
void AutoStartProjekt(TProjectRun& run, TACW& window);

}  // namespace valdoran
