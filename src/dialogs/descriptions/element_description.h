#pragma once
// The free-text description of a system or process variable, a user or IO
// variable, a procedure or a function: "Beschreibung eingeben" with the
// current text; OK stores it, cut at the capacity of the element's field
// with a message when it is longer, and marks the element's part changed.

#include <string>

#include "foundation/messages/ui_hooks.h"
#include "project/model/model.h"
#include "project/visu/visu_datasets.h"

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

// The description ("Hilfetext/Bemerkung", 80 characters at offset 307) of
// element n of the current data set of the group (1 visualisations, 2
// control panels): "Beschreibung eingeben" with up to 140 characters, cut
// at the field with a message; OK marks the group's part changed and the
// visualisation element lists for a refresh. False without a current set,
// for an element beyond its count, or when cancelled.
inline constexpr std::size_t kVisuDescriptionAt = 307;
inline constexpr std::size_t kVisuDescriptionField = 80;
bool EditVisuElementDescription(TWindowRef owner, ProjectModel& m, VisuDatasets& sets, int group,
                                int n);

}  // namespace valdoran
