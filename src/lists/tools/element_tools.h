#pragma once
// Tools that act on many elements at once: merging statements or user
// routines whose compiled code is identical, switching the simulation of
// every IO variable, and the guard of the dictionary commands.
//
// While a merge runs, pending window messages are let through (the window
// repaints) but the command dispatchers refuse every command: the element
// tables are in the middle of a change (ElementToolRunning).

#include "project/model/model.h"
#include "project/visu/visu_datasets.h"

namespace valdoran {

// True while an element tool changes the project; the dispatchers refuse
// commands then.
bool ElementToolRunning();

class TElementToolScope {
  public:
    TElementToolScope();
    ~TElementToolScope();
    TElementToolScope(const TElementToolScope&) = delete;
    TElementToolScope& operator=(const TElementToolScope&) = delete;
};

// Lets the application handle its pending window messages.
void PumpMessages();
// The same inside an element tool's loop: the messages pending now are
// handled and it returns; it never blocks waiting for a further message.
void PumpMessagesAndWait();

// The note after an empty search.
inline constexpr const char* kNoIdenticalElements = "Keine identischen Elemente gefunden";

// Code that takes part in a merge: compiled (at least one token). Texts
// that were never compiled all have empty code and are never merged.
bool MergeableCode(const TCodeRec& code);

// View 5 statements, 16 user procedures, 17 user functions; any other view
// does nothing. The number of merges.
int MergeIdenticalElements(ProjectModel& m, VisuDatasets& sets, int viewType);
// Each pair i < j of identical statements is offered; on yes every action
// that calls j calls i and j is deleted. The number of merges.
int MergeIdenticalStatements(ProjectModel& m, VisuDatasets& sets);
// Each pair i < j of identical procedures (functions) is offered; on yes
// the name of j is replaced by the name of i in all code, every compiled
// call and simulation routine of j names i, and j is deleted. The number of
// merges.
int MergeIdenticalRoutines(ProjectModel& m, VisuDatasets& sets, bool functions);

// Every IO variable simulated (or none); the IO lists are refreshed.
void SetIOSimulation(ProjectModel& m, bool on);

// False (with its box) while the translation view (92) is shown and the
// project language or the Pascal language is dictionary language 3.
bool CheckDictionaryEdit(const ProjectModel& m, int viewType);

}  // namespace valdoran
