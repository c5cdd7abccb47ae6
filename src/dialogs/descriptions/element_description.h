#pragma once
// The free-text description of a system or process variable, a user or IO
// variable, a procedure or a function: "Beschreibung eingeben" with the
// current text; OK stores it, cut at the capacity of the element's field
// with a message when it is longer, and marks the element's part changed.

#include <string>

#include "foundation/messages/ui_hooks.h"
#include "project/model/model.h"

namespace valdoran {

// The view types whose elements carry a description: 12 system variables,
// 13 variables, 14 IO variables, 16 procedures, 17 functions, 62 process
// variables.
bool HasElementDescription(int view);

// The text cut to capacity; a cut says so ("Beschreibung auf n Zeichen
// gekürzt").
std::string FitDescription(std::string text, std::size_t capacity);

// False when the element does not exist or the dialog was cancelled.
bool EditElementDescription(TWindowRef owner, ProjectModel& m, int view, int number);

}  // namespace valdoran
