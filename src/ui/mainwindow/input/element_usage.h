#pragma once
// Where an element is used: its places of use from the usage analysis, shown
// in a window captioned "Benutzung " + the element's text, one line per
// place with its reads and writes; in the order the analysis meets them
// ("Verwendung") or sorted by name ("Benutzung", command 417). An element
// that is used nowhere gives the message: its text + " wird nicht benutzt".
//
// Operand classes: 63 text variable, 71 system variable, 72 variable, 73 IO
// variable, 74 system procedure, 75 system function, 78 user procedure, 79
// user function, 80 statement, 81 condition.

#include <string>
#include <vector>

#include "project/model/model.h"

namespace valdoran {

class TWindow;

struct TElementUsageText {
    std::string caption;             // "Benutzung " + the element's text
    std::vector<std::string> lines;  // the heading, then one line per place
    bool used = false;
};

// The places of use of element number of the class.
TElementUsageText ElementUsageText(ProjectModel& m, int operandClass, int number, bool sorted);

// Shows the places (or the message); the window, nullptr when nothing was
// shown in one.
TWindow* ShowElementUsage(ProjectModel& m, int operandClass, int number, bool sorted);

}  // namespace valdoran
