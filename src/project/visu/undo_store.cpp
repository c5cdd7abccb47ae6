/*
 * Keeps the stored states in a fixed array, oldest first, with the titles in a parallel array that
 * must shift in step with it. Positions are 1-based, so position p lies at index p - 1. Storing
 * appends at the end and moves the current position there; choosing and redoing only move the
 * position, and the caller then copies the state back.
 */
#include "project/visu/undo_store.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "foundation/text/cp1252.h"
#include "foundation/messages/messages.h"
#include "project/visu/visu_hooks.h"
#include "project/visu/visu_record.h"

namespace valdoran {

UndoStore::UndoStore() : states_(std::make_unique<std::array<VisuDatensatzSlot, kMaxStates>>()) {}

const VisuDatensatzSlot& UndoStore::State(int position) const {
    if (position < 1 || position > count_) throw std::out_of_range("undo state 1..count");
    return (*states_)[static_cast<std::size_t>(position - 1)];
}

std::string UndoStore::Title(int position) const {
    if (position < 1 || position > count_) throw std::out_of_range("undo state 1..count");
    return titles_[static_cast<std::size_t>(position - 1)].str();
}

void UndoStore::StoreUndoState(int group, int elementCount, const VisuDatensatzSlot& set,
                               std::string_view title) {
    // The data set may be one of the stored states (a redo entry): copy it
    // before the states move.
    const auto copy = std::make_unique<VisuDatensatzSlot>(set);
    std::string t = ClipText(title, kTitleCapacity);
    // Also true after Forget(), which sets only the owner to 0: the old count is dropped here, and
    // the old states are overwritten one by one.
    if (group != owner_) {
        owner_ = group;
        count_ = 1;
        if (t.empty()) t = "Anfangszustand";
    } else if (count_ >= kMaxStates) {
        count_ = kMaxStates;
        // States 2..10 move down to 1..9 and leave the last place for the new one; the titles
        // follow so that each stays with its state.
        std::move(states_->begin() + 1, states_->end(), states_->begin());
        std::move(titles_.begin() + 1, titles_.end(), titles_.begin());
    } else {
        // States after the current position are kept: with 5 states and position 2, the new one
        // becomes 6, not 3.
        ++count_;
    }
    position_ = count_;
    VisuDatensatzSlot& state = (*states_)[count_ - 1u];
    state = *copy;
    titles_[count_ - 1u] = t;
    // Works on the stored copy, so the caller's set keeps its links. A redo entry passes -1 and
    // skips both steps, as its links and head were already settled when it was first stored.
    if (elementCount >= 1) ClearVisuControlLinks(static_cast<std::size_t>(elementCount), state);
    if (elementCount >= 0) {
        const auto n = std::min<std::size_t>(static_cast<std::size_t>(elementCount), 0xFFFF);
        SetVisuHeadCount(VisuRecord(state, 0), static_cast<std::uint16_t>(n));
    }
}

bool UndoStore::ChooseUndoState(TWindowRef owner, int group) {
    if (group != owner_ || count_ < 2) {
        ShowMessageText("Rückgängig nicht möglich"_cp);
        return false;
    }
    std::vector<std::string> entries;
    for (int i = 1; i <= count_; ++i)
        entries.push_back(Title(i) + (i == position_ ? "(Aktuell)" : ""));
    const int chosen = ChooseListEntryHook ? ChooseListEntryHook(owner, "Zustand wählen"_cp,
                                                                 "Zustand nach", entries, position_)
                                           : 0;
    if (chosen < 1 || chosen > count_) return false;  // cancelled
    const int previous = position_;
    position_ = static_cast<std::uint16_t>(chosen);
    // With 5 states and position 2, choosing 4 asks; on yes, state 4 is stored again as state 6,
    // which becomes current. The choice itself stands even on no.
    if (chosen != count_ && chosen > previous && AskYesNo("Redo-Eintrag erzeugen?")) {
        StoreUndoState(group, -1, State(chosen), "Redo " + Title(chosen));
    }
    return chosen != previous;
}

bool UndoStore::ConfirmRedo(int group) const {
    const int p = position_;
    const int n = count_;
    if (group != owner_ || n == 0 || p >= n) {
        ShowMessageText("Redo nicht möglich"_cp);
        return false;
    }
    // With 5 states and position 2 this asks "Redo 2/5:" and the title of state 3.
    return AskYesNo("Redo " + std::to_string(n - p - 1) + "/" + std::to_string(n) + ":" +
                    Title(p + 1));
}

void UndoStore::SetPosition(int position) {
    if (position >= 1 && position <= count_) position_ = static_cast<std::uint16_t>(position);
}

}  // namespace valdoran
