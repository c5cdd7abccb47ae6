#pragma once
// The program-wide procedure and function pools (files .PR0 and .FN0 beside
// the program): the pool views in the main window (404 "Prozeduren-Pool",
// view 69, menu 162; 405 "Funktionen-Pool", view 68, menu 163) and the copy
// between a project's routines and a pool (406).

namespace valdoran {

class TACW;
class TCommandRegistry;
class ValdoranProgram;

inline constexpr int kPoolCapacity = 120;

void ShowProzedurPool(ValdoranProgram& program, TACW& window);
void ShowFunktionPool(ValdoranProgram& program, TACW& window);

// By the window's view and its current line: a project procedure (16) or
// function (17) into its pool, asking first when the pool has a routine of
// the same name; a pool procedure (69) or function (68) into the project
// when its name passes the element name check. The window says "Element
// wurde kopiert" or "Element konnte nicht kopiert werden" (a full table, a
// "no", a refused name). False for other views, which change nothing.
bool CopyPoolElement(ValdoranProgram& program, TACW& window);

// The statement language's keywords with their use counts (568: view 71
// "Pascal-Elemente", menu 179, one line per token) and where the keyword of
// the current line is used (569 "Benutzung").
void ShowPascalElements(TACW& window);
void ShowPascalElementUse(ValdoranProgram& program, TACW& window);

void RegisterPoolCommands(TCommandRegistry& r, ValdoranProgram& program);

}  // namespace valdoran
