#pragma once
// Helpers for the source texts of statements, conditions and user routines
// that the compiler and the editors share. A source text holds up to 1000
// characters; a zero byte, where present, ends it.

#include <string>
#include <string_view>

#include "project/code/routine_records.h"

namespace valdoran {

inline constexpr std::size_t kSourceTextCapacity = 1000;
inline constexpr int kSourceLengthLimit = 998;

// The index of the last character (the number of characters before the
// zero byte, minus 1; 0 for an empty text). A text that would give more than
// 998 shows the information "longstr zu lang:" with its first 80
// characters, is cut to 998 characters, and 998 is returned.
int GetSourceLength(std::string& text);

// Carriage returns become blanks, line feeds go, trailing blanks go.
std::string NormalizeSourceForCompile(std::string_view text);
// Every carriage return and line feed deleted.
std::string RemoveLineEnds(std::string_view text);
// The beginning of a code text as one line of at most width characters:
// each line break (CR LF, CR or LF) becomes one blank.
std::string GetCodeTextStart(std::size_t width, std::string_view text);
// The text without line ends, cut to max characters.
std::string GetSourceLine(std::size_t max, std::string_view text);

// Kind 0 "Keine Anweisung"; kind 4 the source line of its text, cut to max;
// any other kind shows the information "Anweisungsart falsch" with the kind
// and gives "Keine Anweisung".
std::string GetAnweisungText(std::size_t max, const anweisung& statement);
std::string GetBedingungSource(const bedingung& condition);

}  // namespace valdoran
