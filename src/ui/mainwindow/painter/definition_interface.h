#pragma once
// The interface of a procedure or function in its definition view: the
// variables it only reads ("IN:"), only writes ("OUT:") and both reads and
// writes ("IN-OUT:"), each list from column 2 with its title and its names
// from column 15, separated by ";".

#include <string>
#include <vector>

namespace valdoran {

struct TRoutineVariableUse {
    std::string name;
    bool written = false;
    bool read = false;
};

struct TInterfaceRow {
    int row = 0;
    std::string title;  // empty on a continued row
    std::string names;
};

// The rows from the given one for a window of widthChars character
// columns; nothing below 21 columns or for an empty list. A row is ended
// once its names reach widthChars - 20 characters.
std::vector<TInterfaceRow> DefinitionInterfaceRows(int row, int widthChars,
                                                   const std::vector<TRoutineVariableUse>& list);

// Writes those rows into the current output; returns the row after them.
int DrawDefinitionInterface(int row, int widthChars, const std::vector<TRoutineVariableUse>& list);

}  // namespace valdoran
