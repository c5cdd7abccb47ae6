#pragma once
// The report and list views the element lists add to the windows: "Max"
// (398) shows the load of the project's tables (view 66), 280 the data
// versions in the extra list window (view 40), "Addins" (396) the
// program's add-in table and 397 the project's add-ins in the main window
// (views 59 and 60), and "Tabellenart ändern" (866) switches the IO list
// between its full sheet and the sheet with the descriptions.

namespace valdoran {

class TACW;
class TCommandRegistry;
class ValdoranProgram;

void RegisterListWindowCommands(TCommandRegistry& registry, ValdoranProgram& program);

// View 59 "Programmaddins" (menu 210) and view 60 "Projektaddins" (menu
// 161) in the window, each with its list.
void ShowProgrammAddins(ValdoranProgram& program, TACW& window);
void ShowProjektAddins(ValdoranProgram& program, TACW& window);
// The IO display mode switched between its two column sets and the IO list
// rebuilt.
void ToggleIOListMode(ValdoranProgram& program, TACW& window);

}  // namespace valdoran
