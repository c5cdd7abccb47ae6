#pragma once
// The Pascal texts of user procedures and functions for the definition
// views, and the entries of the system routine exports.

#include <string>

#include "foundation/files/text_file.h"
#include "project/code/routine_records.h"

namespace valdoran {

// The name with its parameter list and, for a function, its result type.
std::string RoutineSignature(const TSysRoutineRec& routine);
// "Procedure", "Function" or "Anweisung" by the kind, a blank and the
// signature.
std::string RoutineHeadText(const procfunctyp& routine);

// The definition text with CR LF line ends: "Beschreibung:" and the
// description when there is one, "Definition:", the head (":WERT" for a
// function) and ";", then "Code extern" or "begin", the code and "end;".
// A text that would reach the limit (the capacity of the definition view's
// buffer) shows "Def. kann nicht gezeigt werden" in place of the code.
inline constexpr std::size_t kDefinitionTextLimit = 3901;
std::string RoutineDefinitionText(const procfunctyp& routine,
                                  std::size_t limit = kDefinitionTextLimit);

// One system routine in export form 0..4 (other forms: an empty line).
void WriteSystemRoutineEntry(TTextFile& file, int form, const TSysRoutineRec& routine);

}  // namespace valdoran
