#pragma once
// Editing the process settings from the program: with one process its
// settings dialog, with several the process notebook. Every process the
// user's entries reached is marked changed, and the cycle counts of all
// processes are computed again from the project's base cycle time.

#include "foundation/messages/ui_hooks.h"
#include "project/model/model.h"

namespace valdoran {

// firstPage: the process whose page comes first (1-based). True on OK.
bool EditProcessSettings(TWindowRef owner, ProjectModel& model, int firstPage);

// Marks process p changed: the current one as a pending change.
void MarkProcessEdited(ProjectModel& model, int p);

}  // namespace valdoran
