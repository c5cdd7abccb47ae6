#pragma once
// Element links for the tests of the com variables and the renumbering:
// property entries of visualisation elements linked to variables, written
// and read byte for byte.

#include <cstdint>
#include <cstring>

#include "project/model/model.h"
#include "project/visu/visu_element.h"

namespace valdoran::testing_support {

inline VisuGroup& GroupOf(ProjectModel& m, int group) {
    return group == 1 ? m.visu : m.bedfeld;
}

inline std::uint8_t* ElementBytes(ProjectModel& m, int group, int set, int h) {
    return (*GroupOf(m, group).sets)[static_cast<std::size_t>(set - 1)].data() +
           static_cast<std::size_t>(h) * 760;
}

// Entry i of the property block (at 454) or of the camera block (at 73).
inline TVisuPropRec EntryAt(ProjectModel& m, int group, int set, int h, int i,
                            std::size_t block = 454) {
    TVisuPropRec prop;
    std::memcpy(&prop, ElementBytes(m, group, set, h) + block + 18 * static_cast<std::size_t>(i),
                sizeof prop);
    return prop;
}

inline void LinkEntry(ProjectModel& m, int group, int set, int h, int i, int cls, int nr,
                      std::size_t block = 454) {
    TVisuPropRec prop = EntryAt(m, group, set, h, i, block);
    prop.linkActive = 1;
    prop.linkClass = static_cast<std::int16_t>(cls);
    prop.linkNumber = static_cast<std::uint16_t>(nr);
    std::memcpy(ElementBytes(m, group, set, h) + block + 18 * static_cast<std::size_t>(i), &prop,
                sizeof prop);
}

// Data set `set` of the group holds `elements` elements; the settings know
// `sets` data sets of the group.
inline void UseDataSets(ProjectModel& m, int group, int sets, int set, int elements) {
    (group == 1 ? m.param.visuDatensaetze : m.param.bedienfeldDatensaetze) =
        static_cast<std::uint8_t>(sets);
    GroupOf(m, group).counts[static_cast<std::size_t>(set - 1)] =
        static_cast<std::uint16_t>(elements);
    std::uint8_t* head = ElementBytes(m, group, set, 0);
    head[2] = static_cast<std::uint8_t>(elements);
    head[3] = 0;
}

}  // namespace valdoran::testing_support
