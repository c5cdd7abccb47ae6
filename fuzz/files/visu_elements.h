#pragma once
// A small data set of visualisation elements for the element file target
// and its seeds: definition 1 with a circle, a rectangle and a reference to
// definition 5, which holds a component of its own; one property of the
// circle linked to a variable.

#include <string>

#include "foundation/files/records.h"
#include "project/model/model.h"
#include "project/visu/visu_props.h"
#include "project/visu/visu_record.h"
#include "visu/editing/visu_element_commands.h"
#include "visu/hierarchy/visu_hierarchy.h"

namespace valdoran::fuzz {

// Element count + 1 of the kind below the parent, named by its number.
inline int AddVisuElement(VisuDatensatzSlot& set, int& count, int kind, int parent = 0,
                          int definition = 0) {
    const int n = ++count;
    VisuRecordSpan r = VisuRecord(set, static_cast<std::size_t>(n));
    std::fill(r.begin(), r.end(), std::uint8_t{0});
    r[0] = static_cast<std::uint8_t>(kind);
    SetVisuDefNr(r, definition);
    SetVisuParent(r, parent);
    SetPropValue(r, 0, 1);
    SetVisuObjectOwnName(r, "E" + std::to_string(n));
    return n;
}

inline void BuildVisuElements(VisuDatensatzSlot& set, int& count) {
    set.fill(0);
    count = 0;
    const int def = AddVisuElement(set, count, 0);
    const int circle = AddVisuElement(set, count, 9, def);
    AddVisuElement(set, count, 11, def);
    AddVisuElement(set, count, 24, def, 5);
    const int inner = AddVisuElement(set, count, 0);
    AddVisuElement(set, count, 19, inner);
    std::uint8_t* link = VisuRecord(set, static_cast<std::size_t>(circle)).data() + PropEntryAt(7);
    StoreAt(link, 12, std::int16_t{1});
    StoreAt(link, 14, std::int16_t{72});
    StoreAt(link, 16, std::uint16_t{3});
    SetPropValue(VisuRecord(set, static_cast<std::size_t>(circle)), 2, 12.5L);
    SetVisuHeadCount(VisuRecord(set, 0), static_cast<std::uint16_t>(count));
}

}  // namespace valdoran::fuzz
