#pragma once
// The element a text line of a list view shows, for the views whose lines
// are in name order or scrolled: the mouse handlers turn a clicked line
// into the element it names.
//
// `line` is the text row of the window (1 the top row), `firstLine` the
// first list position shown (the window's vertical position). The lists
// are drawn below their title and header as their painters draw them:
//   13, 14  in user mode only: the sorted variable / IO-variable index,
//           entries from row 3
//   45      the message list, entries from row 2
//   47, 109 line - 3, from line 4 on
//   70      the statement pool, statements from row 3
// Any other view type, or a line outside the list: not found.

#include <cstdint>

namespace valdoran {

class ProjectModel;
class TACW;

void ListLineElement(const ProjectModel& m, const TACW& window, std::uint16_t viewType, int line,
                     int firstLine, int& element, bool& found);

}  // namespace valdoran
