#pragma once
// The commands that enter the information views whose painters live in
// ui/mainwindow/painter and ui/mainwindow/run: the storage-process view
// "Speicherprozesse" (454), the measurement data monitor of the chosen
// storage process (854) and the serial-port information (278).

namespace valdoran {

class TACW;
class TCommandRegistry;
class ValdoranProgram;

inline constexpr unsigned kMenuSpeicherprozesse = 230;
inline constexpr unsigned kMenuMessdatenMonitor = 157;
inline constexpr unsigned kMenuInfoViews = 171;

// 454: view 18 "Speicherprozesse" in the window with menu 230, storage
// process 1 the current line (none without storage processes).
void ShowSpeicherprozesse(ValdoranProgram& program, TACW& window);
// 854: view 509 "Messdatenmonitor" (menu 157) of the window's current
// storage process; "Nicht möglich" when the line names none.
void Messdatenmonitor(ValdoranProgram& program, TACW& window);
// 278: view 77 (menu 171, no caption) of the serial-port information.
void ShowSerialPortInfo(TACW& window);

void RegisterViewEntryCommands(TCommandRegistry& registry, ValdoranProgram& program);

}  // namespace valdoran
