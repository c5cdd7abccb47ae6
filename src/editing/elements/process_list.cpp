/*
 * Closes the gap a removed process leaves in the 1-based table, then adjusts the selection and the
 * stored references once the count is already lowered.
 */
#include "editing/elements/process_list.h"

#include <algorithm>

#include "project/model/change_marks.h"
#include "project/run/process_run.h"
#include "project/variables/reference_renumbering.h"

namespace valdoran {

bool DeleteProzessAt(ProjectModel& m, VisuDatasets& sets, int n) {
    const int count = std::clamp<int>(m.param.prozessZahl, 0, kMaxProzesse);
    if (count <= 1 || n < 1 || n > count) return false;
    MarkCurrentProzessChanged(m);
    m.changeFlags[cfProjekt] = kChangedByEditor;
    // With count 4 and n 2, places 2 and 3 take over processes 3 and 4; nummer is rewritten
    // because the copied record still carries its old number.
    for (int k = n; k < count; ++k) {
        m.prozesse[k] = m.prozesse[k + 1];
        m.prozesse[k].nummer = std::int16_t(k);
        m.changeFlags.Prozess(k) = m.changeFlags.Prozess(k + 1);
    }
    m.changeFlags.Prozess(count) = 0;
    const int left = count - 1;
    m.param.prozessZahl = std::uint8_t(left);
    // After removal of the last process n lies past the end, so the new last one is marked.
    m.changeFlags.Prozess(std::min(n, left)) = kChangedByEditor;
    SelectProzess(m, std::min(m.prozesse.CurrentNr(), left));
    RenumberProzessReferences(m, sets, n);
    return true;
}

}  // namespace valdoran
