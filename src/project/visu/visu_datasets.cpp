/*
 * Manages which data set of each group is current and moves its head record between the model's
 * slot, the saved head and the undo states. Selecting a set takes its element count from the head;
 * saving the head then makes the copy that is written back when ChangeVisuDatensatz leaves the
 * set. Start-up and the requests of a running project both end in ChangeVisuDatensatz, which shows
 * the set through the visualisation engine. Undo states are built from a copy of the current set
 * with the proper head put in, and restoring one overwrites the model's slot directly. The element
 * count is held twice, in the group's counts and in the head, and the methods here keep the two in
 * step.
 */
#include "project/visu/visu_datasets.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>

#include "foundation/text/cp1252.h"
#include "foundation/numbers/number_helpers.h"
#include "project/model/change_flags.h"
#include "project/model/message_shortcuts.h"
#include "project/model/project_hooks.h"

namespace valdoran {

namespace {

// Tests against the slots the model has room for, not against the number of sets in the project;
// IsVisuDatensatzValid does the latter.
bool InSlots(int set) {
    return set >= 1 && set <= static_cast<int>(kVisuDatensaetze);
}

std::size_t SlotIndex(int set) {
    return static_cast<std::size_t>(set - 1);
}

// value * mul / div, rounded to the nearest, kept within 32 bits.
std::int32_t Scale(std::int32_t value, int mul, int div) {
    // Calculated in double because value * mul could overflow 32 bits. 33 percent of 1920 pixels
    // is 633.6, so 634; back again, 634 * 100 / 1920 is 33.02, so 33.
    const double r = std::round(static_cast<double>(value) * mul / div);
    const double lo = std::numeric_limits<std::int32_t>::min();
    const double hi = std::numeric_limits<std::int32_t>::max();
    // The clamp must come before the cast, since converting a double outside the 32-bit range is
    // undefined.
    return static_cast<std::int32_t>(std::clamp(r, lo, hi));
}

}  // namespace

VisuDatasets::VisuDatasets(ProjectModel& model, UndoStore& undo) : model_(model), undo_(undo) {}

VisuDatasets::GroupState& VisuDatasets::State(int group) {
    if (group != 1 && group != 2) throw std::out_of_range("data-set group 1 or 2");
    return groups_[static_cast<std::size_t>(group - 1)];
}

const VisuDatasets::GroupState& VisuDatasets::State(int group) const {
    if (group != 1 && group != 2) throw std::out_of_range("data-set group 1 or 2");
    return groups_[static_cast<std::size_t>(group - 1)];
}

VisuGroup& VisuDatasets::Group(int group) {
    // Without this check, a wrong group number would be taken for group 2 by the line below.
    State(group);  // checks the number
    return group == 1 ? model_.visu : model_.bedfeld;
}

const VisuGroup& VisuDatasets::Group(int group) const {
    State(group);
    return group == 1 ? model_.visu : model_.bedfeld;
}

// --- the data sets of a group -----------------------------------------------------

int VisuDatasets::GetVisuDatensatzCount(int group) const {
    if (group == 1) return model_.param.visuDatensaetze;
    if (group == 2) return model_.param.bedienfeldDatensaetze;
    return 0;
}

bool VisuDatasets::IsVisuDatensatzValid(int group, int set) const {
    return set >= 1 && set <= GetVisuDatensatzCount(group);
}

void VisuDatasets::CheckDatensatzLimit(int count, bool& ok) {
    ok = count < kMaxVisuDatensaetze;
    if (!ok) ShowFehlerMeldung("Kein weiterer Datensatz möglich"_cp);
}

void VisuDatasets::AddDatensatz(int group, bool& ok) {
    VisuGroup& g = Group(group);
    const int count = GetVisuDatensatzCount(group);
    ok = count < kMaxVisuDatensaetze;
    if (!ok) return;
    // The slot may still hold a set of an earlier project.
    model_.ClearVisuDatensatzAndCount(g, static_cast<std::size_t>(count + 1));
    auto& stored = group == 1 ? model_.param.visuDatensaetze : model_.param.bedienfeldDatensaetze;
    stored = static_cast<std::uint8_t>(count + 1);
    // The number of sets is a project setting, so the project's flag is set here and not the
    // group's.
    model_.changeFlags[cfProjekt] = kChangedByEditor;
}

// --- the current data set of a group --------------------------------------------------

int VisuDatasets::CurrentNr(int group) const {
    return State(group).current;
}

VisuDatensatzSlot* VisuDatasets::Current(int group) {
    const int n = State(group).current;
    // Points into the model itself: whatever is written through it changes the project at once.
    return n == 0 ? nullptr : &(*Group(group).sets)[SlotIndex(n)];
}

std::uint16_t VisuDatasets::ElementCount(int group) const {
    const int n = State(group).current;
    return n == 0 ? 0 : Group(group).counts[SlotIndex(n)];
}

void VisuDatasets::SetElementCount(int group, std::uint16_t count) {
    const int n = State(group).current;
    if (n == 0) return;
    count = std::min<std::uint16_t>(count, kMaxVisuElemente);
    Group(group).counts[SlotIndex(n)] = count;
    // The head must follow the count, because SelectDatensatz and RestoreUndoState read the count
    // back from there.
    SetVisuHeadCount(VisuRecord(*Current(group), 0), count);
}

VisibobjektBytes& VisuDatasets::SavedHead(int group) {
    return State(group).savedHead;
}

// Nothing is written back to the set being left; a caller that wants that calls ReloadVisuHeader
// first. A set number outside the slots leaves the current set and its saved head as they were.
void VisuDatasets::SelectDatensatz(int group, int set) {
    GroupState& s = State(group);
    if (!InSlots(set)) return;
    VisuGroup& g = Group(group);
    s.current = set;
    // The saved head still belongs to the previous set; with the flag left on, WriteHeadInto would
    // put it into the new one.
    s.headSaved = false;
    const std::uint16_t head = GetVisuHeadCount(VisuRecord((*g.sets)[SlotIndex(set)], 0));
    g.counts[SlotIndex(set)] =
        static_cast<std::uint16_t>(std::min<std::size_t>(head, kMaxVisuElemente));
}

void VisuDatasets::SaveVisuHeader(int group) {
    GroupState& s = State(group);
    VisuDatensatzSlot* set = Current(group);
    if (!set) return;
    const auto head = VisuRecord(*set, 0);
    std::copy(head.begin(), head.end(), s.savedHead.begin());
    // Only the copy loses its links here; the set's own head loses them once the copy is written
    // back.
    ClearVisuPropLinks(VisuRecordSpan(s.savedHead));
    s.headSaved = true;
}

void VisuDatasets::SaveHeaderAndPanelRect(int group) {
    SaveVisuHeader(group);
    // There is one panelRect for the program, so a visualisation must not overwrite it.
    if (group != 2 || !Current(group)) return;
    const ScreenSize screen = CurrentScreenSize();
    const TPanelRect pct = GetVisuHeadRect(VisuRecord(*Current(group), 0));
    panelRect = {Scale(pct.left, screen.width, 100), Scale(pct.top, screen.height, 100),
                 Scale(pct.right, screen.width, 100), Scale(pct.bottom, screen.height, 100)};
}

void VisuDatasets::ReloadVisuHeader(int group) {
    VisuDatensatzSlot* set = Current(group);
    if (!set) return;
    WriteHeadInto(group, VisuRecord(*set, 0));
}

// Writes into whatever record it is given, so it serves both the live set and the copy made for an
// undo state. With no head saved, the record keeps its content and gets only the count.
void VisuDatasets::WriteHeadInto(int group, VisuRecordSpan head) const {
    const GroupState& s = State(group);
    if (s.headSaved) {
        std::copy(s.savedHead.begin(), s.savedHead.end(), head.begin());
        const ScreenSize screen = CurrentScreenSize();
        // The screen size is the divisor here; if either side is 0, the percentages already in the
        // saved head stay.
        if (group == 2 && screen.width > 0 && screen.height > 0) {
            SetVisuHeadRect(head, {Scale(panelRect.left, 100, screen.width),
                                   Scale(panelRect.top, 100, screen.height),
                                   Scale(panelRect.right, 100, screen.width),
                                   Scale(panelRect.bottom, 100, screen.height)});
        }
    }
    // Comes last because the saved head carries the count from the time it was saved, and elements
    // may have been added or removed since.
    SetVisuHeadCount(head, ElementCount(group));
}

void VisuDatasets::SelectDatensatzAndSaveHeader(int group, int set) {
    SelectDatensatz(group, set);
    SaveHeaderAndPanelRect(group);
}

namespace {

std::uint16_t ShowCurrent(VisuDatasets& sets, int group, TWindowRef window) {
    VisuDatensatzSlot* set = sets.Current(group);
    if (!set) return 0;
    return VisuEngine().ShowVisuDatensatz(group, sets.ElementCount(group), *set, window);
}

}  // namespace

void VisuDatasets::SwitchVisuDatensatz(int group, int set, std::uint16_t& result,
                                       TWindowRef window) {
    SelectDatensatzAndSaveHeader(group, set);
    result = ShowCurrent(*this, group, window);
    lastSwitchResult_ = result;
}

void VisuDatasets::ChangeVisuDatensatz(int group, int set, std::uint16_t& result,
                                       TWindowRef window) {
    // Must run before the selection, which changes the current set and drops the saved head.
    if (Current(group)) ReloadVisuHeader(group);
    // With set 0 the head is not saved again, so the copy already held stays in use.
    if (set != 0) SelectDatensatzAndSaveHeader(group, set);
    result = ShowCurrent(*this, group, window);
    lastSwitchResult_ = result;
}

void VisuDatasets::StartDatensatz(int group, int count, std::uint8_t& startSet,
                                  std::uint16_t& result, TWindowRef window) {
    // The result keeps the caller's value in this case.
    if (count <= 0) return;
    // With 3 sets, a start set of 7 becomes 3 and one of 0 becomes 1. The limit of 255 keeps the
    // value within its byte.
    startSet = static_cast<std::uint8_t>(std::clamp<int>(startSet, 1, std::min(count, 255)));
    ChangeVisuDatensatz(group, startSet, result, window);
}

void VisuDatasets::StartVisuDatensatz(std::uint16_t& result, TWindowRef window) {
    // The setting is passed by reference, so a corrected start set lands in the project's
    // settings.
    StartDatensatz(1, GetVisuDatensatzCount(1), model_.param.startVisuDatensatz, result, window);
}

void VisuDatasets::StartPanelDatensatz(std::uint16_t& result, TWindowRef window) {
    StartDatensatz(2, GetVisuDatensatzCount(2), model_.param.startBedienfeldDatensatz, result,
                   window);
}

void VisuDatasets::SwitchStartDatensaetze(std::uint16_t& visuResult, TWindowRef visuWindow,
                                          std::uint16_t& panelResult, TWindowRef panelWindow) {
    StartPanelDatensatz(panelResult, panelWindow);
    StartVisuDatensatz(visuResult, visuWindow);
}

void VisuDatasets::CopyDatensatz(int group, int source, int target) {
    // Runs before the numbers are checked, so a copy refused below still marks the group modified
    // and stores the current set.
    SaveUndoState(group, true, "");
    if (!InSlots(source) || !InSlots(target) || source == target) return;
    VisuGroup& g = Group(group);
    (*g.sets)[SlotIndex(target)] = (*g.sets)[SlotIndex(source)];
    // The count has to travel with the records, or the target would show its old number of
    // elements.
    g.counts[SlotIndex(target)] = g.counts[SlotIndex(source)];
}

void VisuDatasets::InitVisuControls() {
    for (int group : {1, 2}) {
        VisuGroup& g = Group(group);
        const int sets = std::min(GetVisuDatensatzCount(group), static_cast<int>(kVisuDatensaetze));
        for (int s = 1; s <= sets; ++s) {
            VisuDatensatzSlot& set = (*g.sets)[SlotIndex(s)];
            // Limits the loop to the records a set has, even if the stored count is larger.
            const std::size_t n = std::min<std::size_t>(g.counts[SlotIndex(s)], kMaxVisuElemente);
            // Starts at 1 because record 0 is the head, not an element.
            for (std::size_t e = 1; e <= n; ++e) {
                const auto rec = VisuRecord(set, e);
                if (IsVisuInputOrOutputKind(rec[kVisuKindAt]))
                    VisuEngine().InitVisuControlState(rec);
            }
        }
    }
}

void VisuDatasets::ForgetCurrentDatensaetze() {
    for (GroupState& s : groups_) {
        s.current = 0;
        // The bytes of the saved head may stay, as they are used only while this flag is set.
        s.headSaved = false;
    }
}

// --- undo -------------------------------------------------------------------------------

void VisuDatasets::SaveUndoState(int group, bool store, std::string_view title) {
    // Called only for its check: a wrong group number throws before any change flag is touched.
    State(group);
    model_.changeFlags[VisuGroupPart(group)] = kChangedByEditor;
    if (store) StoreCurrentState(group, title);
}

void VisuDatasets::StoreCurrentState(int group, std::string_view title) {
    const VisuDatensatzSlot* set = Current(group);
    if (!set) return;
    // Record 0 of the current set may hold the editor's work copy of an
    // element: the state keeps the head the set gets back when it is left.
    const auto state = std::make_unique<VisuDatensatzSlot>(*set);
    // Changes the copy alone, so a work copy in the live set's record 0 survives the storing.
    WriteHeadInto(group, VisuRecord(*state, 0));
    undo_.StoreUndoState(group, ElementCount(group), *state, title);
}

void VisuDatasets::SaveVisuStartState(int group) {
    State(group);
    // Forgetting first makes the next store begin at position 1 even when the same group already
    // owned the states. Without a current set nothing follows, and the store stays without an
    // owner.
    undo_.Forget();
    StoreCurrentState(group, "Start");
}

bool VisuDatasets::IsVisuGroupModified(int group) const {
    State(group);
    return model_.changeFlags[VisuGroupPart(group)] != 0;
}

// Leaves the undo store's position alone; choosing a state or RedoState sets it.
void VisuDatasets::RestoreUndoState(int group, int position) {
    VisuDatensatzSlot* set = Current(group);
    if (!set || undo_.OwnerGroup() != group || position < 1 || position > undo_.Count()) return;
    *set = undo_.State(position);
    // The head of a stored state holds the count it was stored with, so the slot's count is taken
    // from there.
    const std::uint16_t head = GetVisuHeadCount(VisuRecord(*set, 0));
    Group(group).counts[SlotIndex(State(group).current)] =
        static_cast<std::uint16_t>(std::min<std::size_t>(head, kMaxVisuElemente));
}

void VisuDatasets::RedoState(int group) {
    const int target = undo_.RedoTarget();
    if (!Current(group) || undo_.OwnerGroup() != group || target > undo_.Count()) return;
    // One step forward: the states after it stay, so redo walks on through
    // every state that undo walked back over.
    undo_.SetPosition(target);
    RestoreUndoState(group, target);
}

// --- requests of a running project ---------------------------------------------------------

TDatensatzRequests DatensatzRequestsOf(const ProjectModel& m) {
    // The values are matched by position: visu comes first and takes variable 21, panel takes 20.
    return {RealToWordLimited(m.sysvars[21].wert), RealToWordLimited(m.sysvars[20].wert)};
}

namespace {

void ShowDatensatzNr(VisuDatasets& sets, int group, int n, IVisuDisplay& display) {
    display.CountDatensatzChange(group);
    // The display is closed while the old set is still current, and repainted only after the new
    // one is in place.
    display.CloseDisplay(group);
    std::uint16_t result = 0;
    // The local result is dropped; the same value stays available through LastSwitchResult().
    sets.ChangeVisuDatensatz(group, n, result, display.Window(group));
    display.Repaint(group);
}

}  // namespace

void ApplyDatensatzRequests(VisuDatasets& sets, const TDatensatzRequests& requests,
                            IVisuDisplay& display) {
    const int visu = requests.visu;
    // Comparing with the current number keeps a request that stays in its variable from switching
    // again after every cycle. A request of 0 fails the validity test.
    if (display.VisuShown() && visu != sets.CurrentNr(1) && sets.IsVisuDatensatzValid(1, visu))
        ShowDatensatzNr(sets, 1, visu, display);
    const int panel = requests.panel;
    if (panel != 0 && panel != sets.CurrentNr(2)) {
        // With 3 control-panel sets, a request for 5 hides the panel and leaves the current set
        // selected.
        if (panel > sets.GetVisuDatensatzCount(2)) {
            sets.controlPanelVisible = 0;
        } else {
            sets.controlPanelVisible = 1;
            ShowDatensatzNr(sets, 2, panel, display);
        }
    }
}

}  // namespace valdoran
