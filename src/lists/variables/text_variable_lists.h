#pragma once
// The list-view form of the text variables: "NR", "Name", "Benutzt", "Text".
// The record holds no use count: the caller passes the count of the usage
// analysis.

#include <cstdint>

#include "lists/text/list_text.h"
#include "project/model/model.h"

namespace valdoran {

void TextVariableColumns(TListColumnsRec& columns);
// The number right-aligned in 3, the name padded to 21, the use count
// (blank when 0) and the editable text with its embedded variables.
// Returns 4.
int TextVariableRow(const ProjectModel& m, int n, std::uint32_t uses, TListRowRec& row);

}  // namespace valdoran
