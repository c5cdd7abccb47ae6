/*
 * Lays out the variables a routine uses as text rows, grouped by whether they are read, written or
 * both, and draws them. The layout is computed apart from the drawing, so the rows can be had
 * without an output.
 */
#include "ui/mainwindow/painter/definition_interface.h"

#include "foundation/drawing/text_screen.h"

namespace valdoran {

namespace {

constexpr int kTitleColumn = 2;
constexpr int kNamesColumn = 15;

}  // namespace

std::vector<TInterfaceRow> DefinitionInterfaceRows(int row, int widthChars,
                                                   const std::vector<TRoutineVariableUse>& list) {
    std::vector<TInterfaceRow> rows;
    if (widthChars < 21 || list.empty()) return rows;
    // A width of 40 gives a limit of 20 characters, and the smallest accepted width, 21, gives 1.
    // Smaller widths must return first, since the unsigned result would otherwise wrap for widths
    // below 20.
    const std::size_t limit = std::size_t(widthChars - 20);
    struct TGroup {
        const char* title;
        bool written;
        bool read;
    };
    // The groups appear in this order, and an empty one takes no row. A variable neither read nor
    // written matches no group and is not listed.
    for (const TGroup g : {TGroup{"IN:", false, true}, TGroup{"OUT:", true, false},
                           TGroup{"IN-OUT:", true, true}}) {
        std::vector<std::string> names;
        for (const TRoutineVariableUse& v : list)
            if (v.written == g.written && v.read == g.read) names.push_back(v.name);
        if (names.empty()) continue;
        TInterfaceRow current{row, g.title, ""};
        for (std::size_t i = 0; i < names.size(); ++i) {
            current.names += names[i];
            if (i + 1 < names.size()) current.names += ";";
            // The length is tested after a name is added, so a row may run past the limit but a
            // name is never split. The second condition keeps a full row from being followed by an
            // empty one when no names are left.
            if (current.names.size() >= limit && i + 1 < names.size()) {
                rows.push_back(current);
                current = TInterfaceRow{++row, "", ""};
            }
        }
        rows.push_back(current);
        ++row;
    }
    return rows;
}

int DrawDefinitionInterface(int row, int widthChars, const std::vector<TRoutineVariableUse>& list) {
    const auto rows = DefinitionInterfaceRows(row, widthChars, list);
    for (const TInterfaceRow& r : rows) {
        if (!r.title.empty()) WriteTextAt(kTitleColumn, r.row, r.title);
        WriteTextAt(kNamesColumn, r.row, r.names);
    }
    // With nothing drawn the given row comes back unchanged, so the caller can go on from the
    // result in both cases.
    return rows.empty() ? row : rows.back().row + 1;
}

}  // namespace valdoran
