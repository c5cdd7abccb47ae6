#pragma once
// The window table: entry 0 is the main window, entries 1..18 its child
// windows, each of one kind, and the captions of the children.

#include <cstdint>
#include <string>

namespace valdoran {

enum TChildWindowKind : int {
    cwMain = 0,
    cwVariable = 1,
    cwIOVariable = 2,
    cwProzeduren = 3,
    cwFunktionen = 4,
    cwAnweisungen = 5,
    cwBedingungen = 6,
    cwSystemelemente = 7,
    cwSystemprozeduren = 8,
    cwSystemfunktionen = 9,
    cwExtraList = 10,
    cwAblaufplan = 11,
    cwBedienfeld = 12,
    cwTabelle = 13,
    cwMonitor = 14,
    cwGrafik = 15,
    cwProzessvariable = 16,
    cwCodegrafik = 17,
    cwTextvariable = 18,
};

inline constexpr int kChildWindowCount = 18;
inline constexpr int kGraphWindowCount = 4;

// The program's role: 0 standalone, 1 master, 2 slave.
inline constexpr std::uint8_t kProgramStandalone = 0;
inline constexpr std::uint8_t kProgramMaster = 1;
inline constexpr std::uint8_t kProgramSlave = 2;

// The German caption of child n (1..18), Windows-1252; empty for others.
std::string ChildBaseCaption(int n);
// The caption with "(M)" or "(S)" behind it in master or slave mode, through
// the translation hook.
std::string MakeChildCaption(int n, std::uint8_t programKind);
// "Grafikfenster " + n.
std::string GraphWindowCaption(int n);

}  // namespace valdoran
