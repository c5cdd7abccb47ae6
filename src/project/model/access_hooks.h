#pragma once
// Hooks through which the element names and the variable services reach
// program settings and services of other subsystems. Each has the default
// of a program without that subsystem; the program installs the real ones at
// start-up and tests install fakes.
//
//   UserModeHook          user mode ("Anwendermodus", a program setting):
//                         the lists and the variable services offer only
//                         what is released for the end user; default off
//   CodeExportNamingHook  while the code export runs: process variables are
//                         named as array elements, with or without pointer
//                         access; default: no export running
//   AddinVarHooks()       names, count, get and set of the add-in variables;
//                         default: no add-in variables, get and set fail
//   ProgramLinZeitHook    the program clock's linear time; default: the
//                         system clock now
//   MaxRechendauerHook    takes a new maximum calculation duration of the
//                         run clock (ms); default: nothing
//   ProtokollLineTimeHook writes a line, with date and time in front, to the
//                         run protocol; default: nothing

#include <functional>
#include <string>
#include <string_view>

#include "foundation/time/dates.h"
#include "foundation/numbers/real6.h"

namespace valdoran {

struct TCodeExportNaming {
    bool running = false;
    bool pointerAccess = false;  // process variables through a pointer ("^")
};

struct TAddinVarHooks {
    std::function<std::string(int n)> name;  // capacity 20
    std::function<int()> count;
    std::function<void(int n, TReal6& value, bool& ok)> get;
    std::function<void(int n, TReal6 value, bool& ok)> set;
};

extern std::function<bool()> UserModeHook;
extern std::function<TCodeExportNaming()> CodeExportNamingHook;
extern std::function<TLinZeit()> ProgramLinZeitHook;
extern std::function<void(TReal6 ms)> MaxRechendauerHook;
// The text is Windows-1252.
extern std::function<void(std::string_view text)> ProtokollLineTimeHook;
TAddinVarHooks& AddinVarHooks();

// The hooks' answers; an empty hook answers as its default.
bool UserMode();
TCodeExportNaming CodeExportNaming();
TLinZeit ProgramLinZeit();
void SetMaxRechendauer(TReal6 ms);
void AddProtokollLineTime(std::string_view text);

// Every hook of this header back to its default (for tests).
void ResetAccessHooks();

}  // namespace valdoran
