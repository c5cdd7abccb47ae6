#pragma once
// Texts of variable values: a value in its display kind with the project's
// number format, with the variable's unit, and the display text of a text
// variable with the current values of its embedded variables.
//
// Display kind 12 shows the text of the text variable whose number the value
// is. Text variables may embed variables of that kind in turn; such nesting
// is followed 4 levels deep, below that the number itself is shown, so that
// two text variables naming each other cannot loop.

#include <span>
#include <string>

#include "foundation/numbers/display_kinds.h"
#include "foundation/numbers/real6.h"
#include "project/model/model.h"

namespace valdoran {

// Kind 12: the display text of text variable number value; other kinds the
// value by the kind with the default number format. At most 80 characters.
std::string FormatValueByKind(ProjectModel& m, TValueDisplayKind kind, Extended value);
// FormatValueByKind with the variable's display kind.
std::string FormatVariableValue(ProjectModel& m, int operandClass, int n, Extended value);
// The current value (GetVariableValueAt), formatted, a blank and the unit.
std::string GetVariableValueText(ProjectModel& m, int operandClass, int n);
// Appends the formatted value and, when the variable has a unit, a blank and
// the unit.
void AppendValueWithUnit(ProjectModel& m, int operandClass, int n, std::string& text,
                         Extended value);

// The display text of a text variable for the given values of its embedded
// variables (values[r] for reference r): without references the whole text,
// else the first piece, then for each reference its value with unit and the
// next piece. The pieces are translated by the translation flag (0 never).
// At most 255 characters.
std::string FormatTextVarText(ProjectModel& m, int translateFlag, const TTextVarRec& var,
                              std::span<const TReal6> values);
// Text variable n with the current values of its embedded variables and the
// project's translation switch; empty for an invalid number.
std::string GetTextVarText(ProjectModel& m, int n);
// GetTextVarText cut to the width, followed by " .." when it was longer.
std::string GetTextVarTextShort(ProjectModel& m, std::size_t width, int n);

}  // namespace valdoran
