#pragma once
// The microcontroller program: the project's flow written out as Pascal.
// Every process is a sequencer "ABLAUF<p>" with one case branch per step
// (its wait, its logic block as a boolean expression, its actions, its
// jump), and the main block runs the processes cyclically. Four files per
// program: "tarnexc.pas" (capacities), "tarnexu.pas" (variables and
// constants), "anwbed.pas" (routines and statements) and the program; the
// whole project as one program, or one program per process in folders
// "prozess<n>". Lines are cut at 60 characters.
//
// As the interpreter does, a step whose condition holds goes on to the next
// step after its actions for every condition kind, and a project without a
// step limit gets no step check. A logic block with a gate of unknown type
// is refused before anything is written.

#include <string>
#include <string_view>
#include <vector>

#include "engine/tables/sys_routine_tables.h"
#include "export/dos/dos_program.h"
#include "project/model/model.h"

namespace valdoran {

inline constexpr std::size_t kMikroLineWidth = 60;

struct TMikroFlags {
    bool monitor = false;   // writes and calls the monitor procedure
    bool keyboard = false;  // writes and calls the visualisation input dispatcher
};

// The first step and gate of unknown type, empty when every gate is OR or AND.
std::string UnknownGateText(const ProjectModel& m);

// The four files of one program at the program path (0: all processes,
// else only process n, whose run variables carry no index). False when a
// file could not be written (g.failedFile).
bool WriteMikroProgramSet(TDosGeneration& g, std::string_view programPath,
                          std::string_view compilerCaption, const TMikroFlags& flags, int prozess);
// The whole project as one program.
bool GenerateMikroProgram(TDosGeneration& g, std::string_view programPath,
                          std::string_view compilerCaption, const TMikroFlags& flags);
// One program per process below <target folder><program name>\prozess<n>\;
// programFolder is that folder (with its "\"). The usage analysis is
// restricted to each process while its program is written.
bool GenerateMikroProgramPerProzess(TDosGeneration& g, std::string_view programPath,
                                    std::string_view compilerCaption, const TMikroFlags& flags,
                                    std::string& programFolder);

// The expression of gate g of a block (gate 0 is the step condition).
std::string GateExpression(const ProjectModel& m, const SysRoutineTables& routines,
                           const TLogikblockRec& block, int g, int depth = 0);

}  // namespace valdoran
