#pragma once
// Editing one action or one gate input of a step from the flow chart: the
// statement of an action, chosen or written (a statement other places use
// is never changed in place: the edited copy goes into a slot of its own),
// the lock of an action, two statements merged into one, the condition of
// a gate input, and the wait time of a step. The dialogs are the element
// dialogs and the flow dialogs; while one is missing, the routine says
// which and changes nothing.

#include "project/model/model.h"

namespace valdoran {

// Statement `number` edited in its dialog on a copy; stored back through
// the copy on write (number may become a new slot). False: number 0
// ("Diese Anweisung kann nicht geändert werden"), cancelled, unchanged or
// no slot left.
bool EditActionStatement(ProjectModel& m, int& number);

// The action dialog: a statement picked from the list, or the action's
// statement written (a new one for an action without one). Only a
// confirmed dialog changes the action; a new statement of a cancelled one
// is taken back.
bool ChooseActionStatement(ProjectModel& m, Prozess& p, int step, int action, bool newAction);
// The writing branch of ChooseActionStatement, without the action dialog.
bool EditActionStatementOnly(ProjectModel& m, Prozess& p, int step, int action);

// A default action inserted at position (1..10; behind: after it) of the
// step, then its statement chosen. The error of the flow chart's table (10:
// the step holds 10 actions) or 0; changed when the statement was chosen.
int NewAction(ProjectModel& m, Prozess& p, bool behind, int step, int position, bool& changed);

// "Anweisung entsperren?" for a locked action, else "Anweisung sperren?";
// yes switches the lock. True when it switched.
bool ToggleActionLock(ProjectModel& m, Prozess& p, int step, int action);

// Statement b's source appended to a copy of statement a (the texts
// together below 1000 characters), stored as a through the copy on write;
// a takes the number it was stored under. False when too long.
bool MergeAnweisungen(ProjectModel& m, int& a, int b);

// Condition `number` (2 and above) edited on a copy, stored through the
// copy on write. Numbers below 2: "Diese Bedingung kann nicht geändert
// werden".
bool EditBedingungShared(ProjectModel& m, int& number);
// A new condition at count + 1 in its dialog; "Keine weitere Bedingung
// möglich" at 99 conditions.
bool NewBedingung(ProjectModel& m, int& number);

// The gate-input dialog for an input that names a condition (below 100):
// a new gate (value 100; error 20 when the block has 6 gates), a condition
// written (EditBedingungShared, or NewBedingung for 0 and 1) or one picked
// from the list. The flow chart's error or 0; changed when the value
// changed.
int ChooseGateInputCondition(ProjectModel& m, TLogikblockRec& block, std::int16_t& value, bool& changed);
// The condition of input `input` (1..10) of gate `gate`, written: above 1
// EditBedingungShared, else NewBedingung; the input takes the number.
bool EditGateInputCondition(ProjectModel& m, int gate, int input, TLogikblockRec& block);

// The step-condition dialog of step `step` of process `process`; on OK the
// block's effective wait time follows the process's cycle time.
bool EditStepWaitTime(ProjectModel& m, int process, int step);

}  // namespace valdoran
