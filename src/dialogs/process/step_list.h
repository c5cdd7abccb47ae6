#pragma once
// The step list of a process as the step fields of its dialogs offer it:
// one entry per step 1..step count, named by the step's name or, for a
// step without one, "Schritt " and its number.

#include <string>

#include "project/records/process.h"

namespace valdoran {

class Tvxdialog;

// The entry of step k (at most 40 characters).
std::string StepListEntry(const Prozess& p, int k);

// Appends "ohne" (when asked) and then the steps 1..step count to the list.
void FillStepList(Tvxdialog& d, int id, const Prozess& p, bool withOhne);

}  // namespace valdoran
