#pragma once
// The undo store of the visualisation editor: up to 10 stored states of one
// data-set group (1 visualisations, 2 control panels), each a copy of a whole
// data set with a title of at most 80 characters.
//
// Only one group's states are kept at a time: storing a state of the other
// group starts the store afresh. When 10 states are held, storing another
// drops the oldest. The current position is the state last stored, restored
// or chosen. The program keeps one store for its whole life; tests make
// fresh ones. Restoring a state into a data set is VisuDatasets' part
// (visu_datasets.h).

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/text/short_string.h"
#include "foundation/messages/ui_hooks.h"
#include "project/model/model.h"

namespace valdoran {

class UndoStore {
  public:
    static constexpr std::uint16_t kMaxStates = 10;
    static constexpr std::size_t kTitleCapacity = 80;

    // Obtains the room for all 10 states once.
    UndoStore();

    // The group whose states are kept; 0 when none.
    int OwnerGroup() const { return owner_; }
    std::uint16_t Count() const { return count_; }
    std::uint16_t Position() const { return position_; }
    // State and title at position 1..Count(); any other position throws
    // std::out_of_range.
    const VisuDatensatzSlot& State(int position) const;
    std::string Title(int position) const;

    // Stores a copy of the data set as the newest state and makes it current
    // (see the .cpp for the steps). elementCount >= 1: the run-time control
    // links of elements 1..elementCount of the copy are cleared; >= 0: the
    // copy's head gets that element count; negative: the copy keeps its own.
    void StoreUndoState(int group, int elementCount, const VisuDatensatzSlot& set,
                        std::string_view title);

    // The states are forgotten: the next stored state starts a fresh store.
    void Forget() { owner_ = 0; }

    // The undo dialog: the titles to choose from ("Zustand wählen"), the
    // current one marked "(Aktuell)". The chosen state becomes current; a
    // state after the previous one (not the last) may be stored once more
    // as a redo entry, which then becomes current. True when another state
    // than before is current; the caller then restores it. With fewer than
    // two states of the group: "Rückgängig nicht möglich", false.
    bool ChooseUndoState(TWindowRef owner, int group);

    // Asks whether to go forward to the state after the current one
    // ("Redo " + states left after it + "/" + count + ":" + its title); false
    // with "Redo nicht möglich" when the group has no such state. The state
    // named is the one VisuDatasets::RedoState restores.
    bool ConfirmRedo(int group) const;
    // The state a redo goes to (Position() + 1), valid after ConfirmRedo.
    int RedoTarget() const { return position_ + 1; }

    // Makes position 1..Count() current; any other position changes nothing.
    void SetPosition(int position);

  private:
    int owner_ = 0;
    std::uint16_t count_ = 0;
    std::uint16_t position_ = 0;
    std::unique_ptr<std::array<VisuDatensatzSlot, kMaxStates>> states_;
    std::array<TShortStr<kTitleCapacity>, kMaxStates> titles_{};
};

}  // namespace valdoran
