#pragma once
// The data sets of the two groups: group 1 the visualisations, group 2 the
// control panels, up to 10 data sets each (their number is a project
// setting). One data set per group is current: the visualisation window and
// the control-panel window show it, and a run can switch to another one.
//
// The current data set is the model's slot itself; its element count is the
// model's count of that slot. While a set is current the group holds a copy
// of its head record (the saved head, which never links properties to
// variables): the window settings changed while the set is shown go there,
// and the set gets them back when the group leaves it. The control-panel
// window's rectangle is kept in pixels here and in percent of the screen
// in the head records of control-panel sets.
//
// The undo of the current data set (SaveUndoState, RestoreUndoState,
// RedoState) goes through the program's UndoStore.
//
// Group numbers other than 1 and 2 are a caller's error and throw
// std::out_of_range, except in the queries GetVisuDatensatzCount and
// IsVisuDatensatzValid, which answer 0 and false. Data-set numbers outside
// the model's slots select and copy nothing.

#include <array>
#include <cstdint>
#include <string_view>

#include "foundation/messages/ui_hooks.h"
#include "project/model/model.h"
#include "project/visu/undo_store.h"
#include "project/visu/visu_hooks.h"
#include "project/visu/visu_record.h"

namespace valdoran {

inline constexpr int kMaxVisuDatensaetze = 10;

class VisuDatasets {
  public:
    VisuDatasets(ProjectModel& model, UndoStore& undo);

    // --- the data sets of a group
    // The number of data sets (a project setting); 0 for another group.
    int GetVisuDatensatzCount(int group) const;
    // The set number is not 0 and not above the group's count.
    bool IsVisuDatensatzValid(int group, int set) const;
    // ok when fewer than 10 sets exist, else "Kein weiterer Datensatz möglich".
    static void CheckDatensatzLimit(int count, bool& ok);
    // Below 10 sets: one more, its slot cleared, the settings marked changed.
    void AddDatensatz(int group, bool& ok);

    // --- the current data set of a group
    // 0 while none is current.
    int CurrentNr(int group) const;
    // nullptr while none is current.
    VisuDatensatzSlot* Current(int group);
    std::uint16_t ElementCount(int group) const;
    // The current set's element count (at most 171), also into its head.
    void SetElementCount(int group, std::uint16_t count);
    VisibobjektBytes& SavedHead(int group);
    // The current set's head has been copied to the saved head.
    bool HeadSaved(int group) const { return State(group).headSaved; }

    // Makes the set current: its element count is its head's (at most 171).
    void SelectDatensatz(int group, int set);
    // Copies the current set's head to the saved head, without property links.
    void SaveVisuHeader(int group);
    // SaveVisuHeader; for control panels also the window rectangle from the
    // head (percent of the screen) in pixels, rounded to the nearest.
    void SaveHeaderAndPanelRect(int group);
    // Gives the current set its saved head back (for control panels with the
    // window rectangle in percent) and its element count.
    void ReloadVisuHeader(int group);
    void SelectDatensatzAndSaveHeader(int group, int set);

    // Select the set and show it; the engine's result word is also kept as
    // LastSwitchResult().
    void SwitchVisuDatensatz(int group, int set, std::uint16_t& result, TWindowRef window);
    // The outgoing set first gets its saved head back; set 0 keeps the
    // current set; then the current set is shown.
    void ChangeVisuDatensatz(int group, int set, std::uint16_t& result, TWindowRef window);
    // Nothing without sets; the start set is clamped to 1..count (and so
    // written back), then ChangeVisuDatensatz.
    void StartDatensatz(int group, int count, std::uint8_t& startSet, std::uint16_t& result,
                        TWindowRef window);
    // StartDatensatz with the start set of the settings.
    void StartVisuDatensatz(std::uint16_t& result, TWindowRef window);
    void StartPanelDatensatz(std::uint16_t& result, TWindowRef window);
    // The control panels first, then the visualisations.
    void SwitchStartDatensaetze(std::uint16_t& visuResult, TWindowRef visuWindow,
                                std::uint16_t& panelResult, TWindowRef panelWindow);
    std::uint16_t LastSwitchResult() const { return lastSwitchResult_; }

    // Stores an undo state of the group (untitled), then copies all 172
    // records of the source set, and its element count, over the target set.
    void CopyDatensatz(int group, int source, int target);

    // After a project is loaded: every input and output element of every
    // data set of both groups gets its run-time control state from the
    // visualisation engine.
    void InitVisuControls();

    // A project is left: no set is current and no head is saved, so nothing
    // of the old project reaches the new one's sets.
    void ForgetCurrentDatensaetze();

    // --- undo
    // Marks the group modified; with store, stores the current set (with its
    // element count) in the undo store under the title. The stored state has
    // the set's head in record 0, never the editor's work copy.
    void SaveUndoState(int group, bool store, std::string_view title);
    // The undo store starts afresh with the current set as "Start".
    void SaveVisuStartState(int group);
    bool IsVisuGroupModified(int group) const;
    // Copies the stored state into the current set and takes its element
    // count; nothing when the store holds no such state of the group or no
    // set is current.
    void RestoreUndoState(int group, int position);
    // After UndoStore::ConfirmRedo: the state after the current position is
    // restored and becomes the current position; the later states stay.
    void RedoState(int group);

    // --- program-wide display state
    // The control-panel window's rectangle in pixels.
    TPanelRect panelRect;
    // The run asks to show (1) or hide (0) the control panel.
    std::uint8_t controlPanelVisible = 1;

  private:
    struct GroupState {
        int current = 0;
        bool headSaved = false;
        VisibobjektBytes savedHead{};
    };

    GroupState& State(int group);
    const GroupState& State(int group) const;
    // The head the current set gets back when it is left: the saved head
    // (for control panels with the window rectangle in percent), when one
    // is saved, and the element count.
    void WriteHeadInto(int group, VisuRecordSpan head) const;
    // Stores the current set, with that head in record 0, as an undo state.
    void StoreCurrentState(int group, std::string_view title);
    VisuGroup& Group(int group);
    const VisuGroup& Group(int group) const;

    ProjectModel& model_;
    UndoStore& undo_;
    std::array<GroupState, 2> groups_{};
    std::uint16_t lastSwitchResult_ = 0;
};

// The requests a running project placed in system variables 21
// ("Visuchange") and 20 ("Bedfeldchange"), rounded to 0..65535.
struct TDatensatzRequests {
    std::uint16_t visu = 0;
    std::uint16_t panel = 0;
};
TDatensatzRequests DatensatzRequestsOf(const ProjectModel& m);

// After every cycle and replay step: switches the visualisation (only while
// it is shown) to a requested set in 1..count other than the current one,
// and the control panel to a requested set other than 0 and the current
// one; a control-panel request above the count switches nothing and hides
// the panel, a valid one shows it. A switch counts one data-set change,
// closes the group's display, changes the set and repaints.
void ApplyDatensatzRequests(VisuDatasets& sets, const TDatensatzRequests& requests,
                            IVisuDisplay& display);

}  // namespace valdoran
