/*
 * Translates a clicked text row into the number of the element shown there, with one rule for each
 * view type. Sorted views go through a name index, the others count directly from the first
 * position shown.
 */
#include "ui/mainwindow/views/list_lines.h"

#include <algorithm>

#include "project/code/routine_records.h"
#include "project/model/model.h"
#include "ui/framework/views/view_painters.h"

namespace valdoran {

namespace {

// Position `position` of a sorted index of `count` elements.
bool SortedEntry(const TNameIndex& index, std::size_t count, int position, int& element) {
    // Bounded by the element count and by the size of the index, so the read below stays inside
    // the array.
    if (position < 1 || position > int(std::min(count, kNameIndexEntries))) return false;
    const int n = index.entries[std::size_t(position)];
    // The entry itself must also name an existing element.
    if (n < 1 || n > int(count)) return false;
    element = n;
    return true;
}

bool InRange(int value, int count, int& element) {
    if (value < 1 || value > count) return false;
    element = value;
    return true;
}

}  // namespace

void ListLineElement(const ProjectModel& m, const TACW& /*window*/, std::uint16_t viewType,
                     int line, int firstLine, int& element, bool& found) {
    const int first = std::max(firstLine, 1);
    int n = 0;
    found = false;
    switch (viewType) {
        case 13:
            // With first position 5, row 4 gives position 5 + 4 - 3 = 6 of the index.
            found = PainterUserMode() &&
                    SortedEntry(m.nameIndexes.variablen, m.variablen.Count(), first + line - 3, n);
            break;
        case 14:
            found = PainterUserMode() &&
                    SortedEntry(m.nameIndexes.ioVariablen, m.iovars.Count(), first + line - 3, n);
            break;
        case 45:
            found = InRange(first + line - 2, m.checkResults.Count(), n);
            break;
        case 47:
        case 109:
            // The scroll position plays no part here: row 4 is element 1.
            found = line >= 4;
            n = line - 3;
            break;
        case 70:
            found = m.anweisungen &&
                    InRange(first + line - 3, std::min<int>(m.anweisungen->count, kMaxAnweisungIndex), n);
            break;
        default:
            break;
    }
    // When nothing is found, the caller's element keeps its value.
    if (found) element = n;
}

}  // namespace valdoran
