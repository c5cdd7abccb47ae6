/*
 * Opens the single dialog or the notebook depending on the process count, marks the changed
 * processes, and then recomputes the timing of each one, even after a cancel.
 */
#include "dialogs/process/process_settings_edit.h"

#include <algorithm>

#include "dialogs/process/process_notebook.h"
#include "dialogs/process/process_settings_dialog.h"
#include "project/model/change_marks.h"
#include "project/settings/process_timing.h"

namespace valdoran {

void MarkProcessEdited(ProjectModel& model, int p) {
    if (p == model.prozesse.CurrentNr())
        model.currentProzessChangePending = true;
    else
        model.changeFlags.Prozess(p) = kChangedByEditor;
}

bool EditProcessSettings(TWindowRef owner, ProjectModel& model, int firstPage) {
    const int count = std::clamp<int>(model.param.prozessZahl, 1, kMaxProzesse);
    bool ok = false;
    if (count == 1) {
        ok = ShowProcessSettingsDlg(owner, model.prozesse[1]);
        if (ok) MarkProcessEdited(model, 1);
    } else {
        MarkCurrentProzessChanged(model);
        const TProcessNotebookResult result = ShowProcessNotebook(owner, model, firstPage);
        ok = result.ok;
        // A cancelled notebook may already have written single pages, so their flags count without
        // OK. Page k has its flag at k - 1.
        for (int k = 1; k <= count; ++k)
            if (ok || result.applied[std::size_t(k - 1)] != 0)
                model.changeFlags.Prozess(k) = kChangedByEditor;
    }
    const Extended base = model.param.basistaktMs.ToExtended();
    for (int k = 1; k <= count; ++k) CalcProzessTiming(model.prozesse[k], base);
    return ok;
}

}  // namespace valdoran
