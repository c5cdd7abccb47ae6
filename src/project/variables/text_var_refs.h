#pragma once
// The editable text of a text variable: its text pieces with "#" + the name
// of each embedded variable between them, and the parsing of such a text
// back into pieces and references.

#include <functional>
#include <string>
#include <string_view>

#include "project/model/model.h"

namespace valdoran {

// The text pieces of a text variable (translated when the flag is set)
// with what `appendRef(r, out)` adds for each of its first `refs`
// references between them; the piece ends are kept in order and within the
// text whatever the record holds. Not cut.
std::string JoinTextPieces(int translateFlag, const TTextVarRec& var, int refs,
                           const std::function<void(int r, std::string& out)>& appendRef);

// Without references the text (translated when the flag is set). With
// references: the first piece, then for each reference "#" + its name and
// the next piece; pieces are translated and the translation mark appended
// when the flag is set. At most 255 characters.
std::string FormatTextWithRefs(const ProjectModel& m, int translateFlag, const TTextVarRec& var);

// Splits an entered text (at most 255 characters) into the variable's text
// and at most 4 references. A name follows "#" up to the next blank, else up
// to the next ".", else to the end; the blank or "." stays in the text. A
// fifth "#" and everything after it stays text. Every name must be a system,
// user or IO variable: an empty name, an unknown name ("Variable " + name +
// " nicht gefunden") or another kind ("vart:" + its kind, two wide) fail,
// with the message when report is set. Only a successful parse changes the
// variable's text and references.
bool ParseTextRefs(const ProjectModel& m, std::string_view text, bool report, TTextVarRec& var);

}  // namespace valdoran
