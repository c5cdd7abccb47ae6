/*
 * Carries out the commands that create, copy, switch, delete and restore the data sets of two
 * groups, the visualisation and the control panel. Most of them follow one path: ask through a
 * hook, close the display, change or switch the set through VisuDatasets, open the display again,
 * store the new starting state and refresh the window. Saving as and deleting also move whole sets
 * and their element counts directly in the project model, and the two must stay in step. Set
 * numbers count from 1, the model's arrays from 0.
 */
#include "visu/editing/visu_dataset_commands.h"

#include <algorithm>

#include "foundation/messages/messages.h"
#include "foundation/text/cp1252.h"
#include "project/model/change_flags.h"
#include "project/model/message_shortcuts.h"
#include "project/names/element_kinds.h"
#include "project/visu/visu_props.h"
#include "visu/editing/visu_element_commands.h"

namespace valdoran {
namespace {

constexpr int kKind3DObjektRef = 40;

// Group 2 is the control panel; any other value falls to the visualisation.
VisuGroup& GroupOf(ProjectModel& m, int group) { return group == 2 ? m.bedfeld : m.visu; }
const VisuGroup& GroupOf(const ProjectModel& m, int group) { return group == 2 ? m.bedfeld : m.visu; }

std::uint8_t& StoredCount(ProjectModel& m, int group) {
    return group == 2 ? m.param.bedienfeldDatensaetze : m.param.visuDatensaetze;
}

void Close(const TVisuDatasetHooks& h, const TVisuDatasetWindow& w) {
    if (w.displayView && h.closeDisplay) h.closeDisplay(w.group);
}
void Open(const TVisuDatasetHooks& h, const TVisuDatasetWindow& w) {
    if (w.displayView && h.openDisplay) h.openDisplay(w.group);
}
void Refresh(const TVisuDatasetHooks& h, int group) {
    if (h.refresh) h.refresh(group);
}

// Makes set n current and shown; the display is rebuilt around it when the
// window has one and `rebuild` asks for it.
void SwitchTo(VisuDatasets& sets, const TVisuDatasetHooks& h, const TVisuDatasetWindow& w, int n, bool rebuild) {
    if (rebuild) Close(h, w);
    // Has to happen while the outgoing set is still current, since the call works on the group's
    // current set.
    if (sets.Current(w.group)) sets.ReloadVisuHeader(w.group);
    std::uint16_t result = 0;
    sets.SwitchVisuDatensatz(w.group, n, result, w.ref);
    if (rebuild) Open(h, w);
    // Stored after the switch, so these states belong to set n and not to the one just left.
    sets.SaveUndoState(w.group, false, "");
    sets.SaveVisuStartState(w.group);
    Refresh(h, w.group);
}

bool AskSetNumber(VisuDatasets& sets, const TVisuDatasetHooks& h, const std::string& caption, int group, int& n) {
    // Without a current set the number is 0 or less, so the dialog starts at 1 to stay in its
    // range.
    n = std::max(sets.CurrentNr(group), 1);
    if (!h.askNumber || !h.askNumber(caption, "Datensatz:", 1, sets.GetVisuDatensatzCount(group), n)) return false;
    // The current set itself is refused: with five sets and set 2 current, 1, 3, 4 and 5 pass. The
    // range is tested again, so the result does not depend on the hook keeping its limits.
    return n >= 1 && n <= sets.GetVisuDatensatzCount(group) && n != sets.CurrentNr(group);
}

// The first top-level 3D object reference of the visualisation becomes the
// chosen 3D object when none is chosen.
void ChooseFirst3DReference(VisuDatasets& sets) {
    VisuDatensatzSlot* set = sets.Current(1);
    if (!set) return;
    const int count = sets.ElementCount(1);
    for (int i = 1; i <= count; ++i) {
        auto rec = VisuRecord(*set, static_cast<std::size_t>(i));
        // Components of an object definition have a parent and do not count as top level.
        if (rec[0] != kKind3DObjektRef || GetVisuParent(rec) != 0) continue;
        TVisuEditGlobals& g = VisuEditGlobals();
        // An existing choice is kept, and the search ends at the first reference either way.
        if (g.chosenElement == 0) {
            g.chosenGroup = 1;
            g.chosenElement = i;
        }
        return;
    }
}

}  // namespace

int VisuDatasetGroupOfMenu(int menuNumber) { return menuNumber == 134 || menuNumber == 135 ? 2 : 1; }

bool IsVisuDatensatzEmpty(const ProjectModel& m, int group, int set) {
    // A number outside the range counts as empty, which also keeps the index below valid.
    if (set < 1 || set > static_cast<int>(kVisuDatensaetze)) return true;
    const auto& slot = (*GroupOf(m, group).sets)[static_cast<std::size_t>(set - 1)];
    // Both counts must be 0, the one in the head record and the one kept beside the sets. If
    // either still reports elements, SaveVisuDatensatzAs asks before overwriting.
    return GetVisuHeadCount(VisuRecord(slot, 0)) == 0 && GroupOf(m, group).counts[static_cast<std::size_t>(set - 1)] == 0;
}

bool NewVisuDatensatz(VisuDatasets& sets, const TVisuDatasetHooks& h, const TVisuDatasetWindow& w) {
    bool ok = false;
    // Checked before the display is closed, so a full project leaves the window as it was.
    VisuDatasets::CheckDatensatzLimit(sets.GetVisuDatensatzCount(w.group), ok);
    if (!ok) return false;
    Close(h, w);
    if (sets.Current(w.group)) sets.ReloadVisuHeader(w.group);
    sets.AddDatensatz(w.group, ok);
    // The display is already closed here and must come back for the old set.
    if (!ok) {
        Open(h, w);
        return false;
    }
    std::uint16_t result = 0;
    // The new set stands at the end, so the count is also its number.
    sets.SwitchVisuDatensatz(w.group, sets.GetVisuDatensatzCount(w.group), result, w.ref);
    Open(h, w);
    sets.SaveUndoState(w.group, false, "");
    sets.SaveVisuStartState(w.group);
    Refresh(h, w.group);
    return true;
}

bool SaveVisuDatensatzAs(ProjectModel& m, VisuDatasets& sets, const TVisuDatasetHooks& h,
                         const TVisuDatasetWindow& w) {
    int n = 0;
    if (!sets.Current(w.group) || !AskSetNumber(sets, h, "Visualisierungsdatenatz speichern als", w.group, n))
        return false;
    // An empty target needs no question. For an occupied one, a missing hook counts as no.
    if (!IsVisuDatensatzEmpty(m, w.group, n) &&
        !(h.askDestructive && h.askDestructive("Datensatz " + std::to_string(n) + " ist nicht leer. Überschreiben?"_cp)))
        return false;
    // Stored while the source set is still current, before its head is replaced.
    sets.SaveUndoState(w.group, false, "");
    Close(h, w);
    // Before the copy below, so that the target receives the saved head too.
    sets.ReloadVisuHeader(w.group);
    VisuGroup& g = GroupOf(m, w.group);
    const auto from = static_cast<std::size_t>(sets.CurrentNr(w.group) - 1);
    (*g.sets)[static_cast<std::size_t>(n - 1)] = (*g.sets)[from];
    // The count lies outside the set and has to be copied with it.
    g.counts[static_cast<std::size_t>(n - 1)] = g.counts[from];
    std::uint16_t result = 0;
    sets.SwitchVisuDatensatz(w.group, n, result, w.ref);
    Open(h, w);
    sets.SaveVisuStartState(w.group);
    Refresh(h, w.group);
    return true;
}

bool LoadVisuDatensatz(VisuDatasets& sets, const TVisuDatasetHooks& h, const TVisuDatasetWindow& w) {
    int n = 0;
    if (!AskSetNumber(sets, h, "Visualisierungsdatensatz laden", w.group, n)) return false;
    // Switches without closing and opening the display; GotoVisuDatensatz is the command that
    // rebuilds it.
    SwitchTo(sets, h, w, n, false);
    return true;
}

bool GotoVisuDatensatz(VisuDatasets& sets, const TVisuDatasetHooks& h, const TVisuDatasetWindow& w, int n,
                       int step) {
    const int count = sets.GetVisuDatensatzCount(w.group);
    const int current = sets.CurrentNr(w.group);
    // A step other than 0 overrides the n passed in: from set 3, +1 gives 4 and -1 gives 2.
    if (step > 0) {
        if (current >= count) {
            BeepOrInfo(0, "letzter Datensatz");
            return false;
        }
        n = current + 1;
    } else if (step < 0) {
        if (current <= 1) {
            BeepOrInfo(0, "Kein vorheriger Datensatz");
            return false;
        }
        n = current - 1;
    }
    if (n == current || n < 1 || n > count) return false;
    const bool shown = w.menuNumber == 124 || w.menuNumber == 135 || w.menuNumber == 197 || w.displayView;
    // Works on a copy of the window, because Close and Open test displayView themselves and would
    // do nothing for these menus if it were false.
    TVisuDatasetWindow in = w;
    in.displayView = shown;
    SwitchTo(sets, h, in, n, shown);
    if (w.group == 1) ChooseFirst3DReference(sets);
    return true;
}

bool DeleteVisuDatensatz(ProjectModel& m, VisuDatasets& sets, const TVisuDatasetHooks& h,
                         const TVisuDatasetWindow& w) {
    const int count = sets.GetVisuDatensatzCount(w.group);
    const int current = sets.CurrentNr(w.group);
    // The last remaining set cannot be deleted, so there is one to switch to afterwards.
    if (count <= 1 || current < 1) return false;
    if (!h.askDestructive || !h.askDestructive("Datensatz " + std::to_string(current) + " löschen?"_cp))
        return false;
    Close(h, w);
    VisuGroup& g = GroupOf(m, w.group);
    // Moves each following set down one place, with its count. Deleting 2 of 4 puts 3 into 2 and 4
    // into 3; deleting the last one moves nothing.
    for (int i = current; i < count; ++i) {
        (*g.sets)[static_cast<std::size_t>(i - 1)] = (*g.sets)[static_cast<std::size_t>(i)];
        g.counts[static_cast<std::size_t>(i - 1)] = g.counts[static_cast<std::size_t>(i)];
    }
    // The last place is surplus after the move, so it is cleared and the stored number of sets
    // drops by one.
    m.ClearVisuDatensatzAndCount(g, static_cast<std::size_t>(count));
    StoredCount(m, w.group) = static_cast<std::uint8_t>(count - 1);
    m.changeFlags[cfProjekt] = kChangedByEditor;
    // The current set was overwritten: its saved head does not go back, the
    // switch saves the head of the set that took its place.
    const int next = std::min(current, count - 1);
    std::uint16_t result = 0;
    sets.SwitchVisuDatensatz(w.group, next, result, w.ref);
    Open(h, w);
    sets.SaveUndoState(w.group, false, "");
    sets.SaveVisuStartState(w.group);
    Refresh(h, w.group);
    return true;
}

bool UndoVisuState(VisuDatasets& sets, UndoStore& undo, const TVisuDatasetHooks& h, const TVisuDatasetWindow& w) {
    if (!sets.Current(w.group) || !h.chooseUndo || !h.chooseUndo(w.group)) return false;
    // Keeps the state as it is now before the restore replaces it.
    sets.SaveUndoState(w.group, false, "");
    Close(h, w);
    sets.RestoreUndoState(w.group, undo.Position());
    // The window settings of the head follow the restored state.
    sets.SaveHeaderAndPanelRect(w.group);
    Refresh(h, w.group);
    Open(h, w);
    return true;
}

bool RedoVisuState(VisuDatasets& sets, UndoStore&, const TVisuDatasetHooks& h, const TVisuDatasetWindow& w) {
    if (!sets.Current(w.group) || !h.confirmRedo || !h.confirmRedo(w.group)) return false;
    Close(h, w);
    sets.RedoState(w.group);
    sets.SaveHeaderAndPanelRect(w.group);
    // Comes after the redo and the head update, so the stored state is the one redone, whereas
    // UndoVisuState stores before it restores.
    sets.SaveUndoState(w.group, false, "");
    Refresh(h, w.group);
    Open(h, w);
    return true;
}

}  // namespace valdoran
