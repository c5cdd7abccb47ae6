#pragma once
// Statements and conditions edited from the flow chart: an element that
// several places use is never changed in place; the edited copy goes into
// a free slot (slot reuse on: the first element without use that was not
// made through its own list) or behind the last one, and the caller puts
// the new number into its action or gate input.

#include "project/model/model.h"

namespace valdoran {

// The first free statement (from 1) or condition (from 2), else count + 1.
int FindFreeAnweisungSlot(const ProjectModel& m, bool slotReuse);
int FindFreeBedingungSlot(const ProjectModel& m, bool slotReuse);

// Stores the edited record: into number itself while at most one place
// uses it, else into a free slot; number becomes the slot. False when no
// slot is left (number unchanged; for conditions "Keine weitere Bedingung
// möglich" is shown).
bool StoreAnweisung(ProjectModel& m, bool slotReuse, const anweisung& rec, int& number);
bool StoreBedingung(ProjectModel& m, bool slotReuse, const bedingung& rec, int& number);

// A new statement with its defaults for an action; its number.
bool NewActionStatement(ProjectModel& m, bool slotReuse, int& number);

}  // namespace valdoran
