#pragma once
// Renaming an identifier in every source text of the project: the texts of
// all statements, conditions, user procedures and user functions. Only the
// source texts change; the token code is rebuilt by the next compile (the
// project check compiles everything).

#include <string_view>

#include "project/model/model.h"

namespace valdoran {

// Replaces every whole-word occurrence of oldName (letter case ignored) by
// newName. A text that would outgrow its field (1000 characters for
// statements and user routines, 120 for conditions) keeps its old text and
// is reported, its hits uncounted. Returns the number of replacements; a
// text that changed marks its part of the project as changed.
int ReplaceNameInCode(ProjectModel& model, std::string_view oldName, std::string_view newName);

}  // namespace valdoran
