#pragma once
// The head line of a procedure or function written in its code text
// ("procedure P(var a;b);" then a line break and the body): the keyword,
// the name, up to 8 parameters with their kinds, and where the body begins.

#include <string>
#include <string_view>
#include <vector>

#include "project/code/routine_descriptor.h"

namespace valdoran {

struct TRoutineHeadParam {
    std::string name;  // at most 10 characters
    std::uint16_t kind = pkValue;
};

struct THeadParse {
    bool ok = true;
    // The information texts the parser found, in order (shown to the user).
    std::vector<std::string> messages;
    std::string name;
    std::vector<TRoutineHeadParam> params;
    std::size_t bodyStart = 0;  // index into the text
};

// The head of the text (its first 255 characters are examined; line ends
// "\r\n"). A wrong keyword gives found + " gefunden " + expected + "
// erwartet", a parameter word other than "var" "VAR erwartet", a ninth
// parameter "Höchstens 8 Parameter möglich".
THeadParse ParseRoutineHead(std::string_view text, bool isFunction);

// "function " or "procedure ", the name, "(" + ("var ") + name joined by
// ";" + ")" when there are parameters, ";", a line break.
std::string RoutineHeadLine(const TSysRoutineRec& head);

// The 1-based line of position in the text; the text with "n: " in front
// of every line.
int FindErrorLine(std::string_view text, int position);
std::string NumberSourceLines(std::string_view text);

}  // namespace valdoran
