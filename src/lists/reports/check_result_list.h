#pragma once
// The error list (view 45): what the last check found, one line per
// finding under a title, the chosen finding in the highlight colour.

#include <string_view>

#include "project/model/check_results.h"

namespace valdoran {

// The title at row, then the findings first .. as many as fit up to row
// `lastRow`, from row + 1; `selected` (1-based) is highlighted. The
// findings quote the project's own texts and are drawn untranslated.
void WriteCheckResultList(int col, int row, int lastRow, std::string_view title,
                          const CheckResultList& list, int selected, int first);

}  // namespace valdoran
