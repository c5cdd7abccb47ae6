#pragma once
// The line helpers of the project information lists, the step counts of
// the project settings summary, and the list-view forms of the window font
// list and the description list.

#include <string>
#include <string_view>

#include "foundation/drawing/fonts.h"
#include "lists/text/list_text.h"
#include "project/model/model.h"

namespace valdoran {

// The text (translated, at most 80 characters) at the row when the row
// counter is above 1; rows 0 and 1 are counted but not written. The row
// counter advances in every case.
void WriteInfoLine(int col, int& row, std::string_view text);
// The label and ":" (when there is a label) at the column and the value,
// untranslated, at the column plus the offset.
void WriteInfoValue(int col, int& row, int valueOffset, std::string_view value,
                    std::string_view label);
// The label, " nicht" when the flag is off, and the text.
void WriteInfoFlag(int col, int& row, bool flag, std::string_view text, std::string_view label);

// The processes 1..count whose abort step, or end step, lies within 1 and
// the process's step count.
int CountAbortSteps(const ProjectModel& m);
int CountEndSteps(const ProjectModel& m);

// "Bezeichnung", "Name", "Höhe", "Kursiv", "Farbe".
void WindowFontColumns(TListColumnsRec& columns);
// The window kind's name; the font name, or "Windows-Standardschrift"
// without one; with a name its size, the italic tick and the colour name.
// Returns the number of cells filled.
int WindowFontRow(int windowKind, const TFontDesc& font, TListRowRec& row);

// "Beschreibung" and "Datei", 40 characters each.
void DescriptionColumns(TListColumnsRec& columns);
// The two texts, each cut to 80. Returns 2.
int DescriptionRow(std::string_view description, std::string_view file, TListRowRec& row);

}  // namespace valdoran
