#pragma once
// The check of a name for a new or renamed element.

#include <string_view>

#include "project/model/model.h"

namespace valdoran {

// True when the name may be given to element `number` of `kind` (the kinds
// of FindIdentifier, project/names/identifier_lookup.h). A name is invalid when
// it is empty, holds a delimiter of the statement language or does not begin
// with a letter A..Z or a..z: the error box shows name + " :Unzulässiger
// Name!". A valid name that another system, user, IO or text variable, user
// procedure or function, or system routine has already (letter case
// ignored) shows name + " :Name existiert bereits". Keywords are not
// checked; the compiler's keywords win over element names.
bool CheckElementName(const ProjectModel& model, int kind, int number, std::string_view name);

}  // namespace valdoran
