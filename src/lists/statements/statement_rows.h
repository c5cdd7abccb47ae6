#pragma once
// The list-view form of the statement and condition windows: the column
// definitions and one row record per element.

#include "lists/text/list_text.h"
#include "project/code/routine_records.h"

namespace valdoran {

// "NR", "Name", "Schutz", "Benutzt", "Anweisung" (3, 20, 7, 8, 60).
void StatementColumns(TListColumnsRec& columns);
// The number in 3, the name, the protection tick, the use count in 4 and
// the code as one line of at most 78 characters ("Keine Anweisung" without
// code; statement 0 has none). Returns 5.
int StatementRow(const TAnweisungTable& table, int n, TListRowRec& row);

// " NR", " Name", " Schutz", " Benutzt", " Bedingung" (the same widths).
void ConditionColumns(TListColumnsRec& columns);
// The number in 3, a blank and the name padded to 19, a blank and the
// protection tick, the use count in 6, a blank and the source. Returns 5.
int ConditionRow(const TBedingungTable& table, int n, TListRowRec& row);

}  // namespace valdoran
