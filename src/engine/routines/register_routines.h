#pragma once
// Registration of the built-in routine implementations with the dispatcher,
// one function per theme. The program calls RegisterAllRoutines once at
// start-up, after the routine tables are built; the context must outlive the
// dispatcher's use of the implementations.

#include "engine/routines/routine_context.h"
#include "engine/tables/sys_routine_dispatch.h"

namespace valdoran {

// Minimum, maximum and mean of a few values, whole-number division, angles,
// bits, counters, in-place addition and multiplication, and the recorded
// minimum and maximum of user and IO variables.
void RegisterArithRoutines(SysRoutineDispatcher& dispatcher, RoutineContext& context);

// The clock and the conversions between packed dates, seconds of the day and
// linear time.
void RegisterDateTimeRoutines(SysRoutineDispatcher& dispatcher, RoutineContext& context);

// Process, user and IO variables by number, the display process of the
// process variables, their units, the IO error rate and saving the start
// values.
void RegisterVariableRoutines(SysRoutineDispatcher& dispatcher, RoutineContext& context);

// A byte at an IO port (through the program's port driver component) and
// the channel counts of an IO card.
void RegisterIORoutines(SysRoutineDispatcher& dispatcher, RoutineContext& context);

// Process control: starting, ending, activating and stepping the processes,
// their state, Exit, Warten, the debug mode and the optional services. The
// nested process runs ExecProzess and ExecProzesschritt are carried out by
// the process cycle (engine/run/process_cycle.h), not here.
void RegisterProzessRoutines(SysRoutineDispatcher& dispatcher, RoutineContext& context);

// Messages, questions, protocol lines, signals and the value display of
// Test: Melden, Frage, Protokoll, AkustSignal, Initdialogfelder, Test. Frage
// asks through the input dialogs of question_dialogs.h.
void RegisterMessageRoutines(SysRoutineDispatcher& dispatcher, RoutineContext& context);

// Text variables (length, characters, filling, naming a variable, copying,
// comparing, the clipboard) and lines of text files.
void RegisterTextRoutines(SysRoutineDispatcher& dispatcher, RoutineContext& context);

// The text windows 1..5 (loadtextfile, storetextfile, closetextfile,
// showtextfile) on the windows of text_windows.h.
void RegisterTextWindowRoutines(SysRoutineDispatcher& dispatcher, RoutineContext& context);

// Value files (SchreibDatei, LiesDatei), deleting a file, its byte sums, the
// header of a picture container, starting a program (ExecProg) and the free
// space of a drive.
void RegisterFileRoutines(SysRoutineDispatcher& dispatcher, RoutineContext& context);
// The mouse of the run view and the elements of the current visualisation,
// its data set, the refresh request and the picture store.
void RegisterVisuRoutines(SysRoutineDispatcher& dispatcher, RoutineContext& context);

// Control panels, selection and list fields, nested menus, monitor and
// graph variables, the dictionaries' language.
void RegisterPanelRoutines(SysRoutineDispatcher& dispatcher, RoutineContext& context);

// Speech, voices, voice recognition, sound files and the screenplay.
void RegisterSpeechRoutines(SysRoutineDispatcher& dispatcher, RoutineContext& context);

// Persons, camera, light and stage of the 3D scene.
void RegisterSceneRoutines(SysRoutineDispatcher& dispatcher, RoutineContext& context);

// The program's role, the data modem and the GSM phone with its SMS,
// through the slave service (engine/routines/slave_service.h).
void RegisterCommunicationRoutines(SysRoutineDispatcher& dispatcher, RoutineContext& context);

// Every theme above.
void RegisterAllRoutines(SysRoutineDispatcher& dispatcher, RoutineContext& context);

}  // namespace valdoran
