/*
 * Owns the process slots, resets them for a new project and tells which ones are stored. The slots
 * are allocated once and later changed in place. Numbering starts at 1, so the loops after
 * construction pass over slot 0.
 */
#include "project/model/process_table.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "project/records/process_defaults.h"

namespace valdoran {

ProcessTable::ProcessTable() {
    for (auto& slot : slots_) {
        slot = std::make_unique<Prozess>();
        std::memset(static_cast<void*>(slot.get()), 0, sizeof(Prozess));
    }
}

void ProcessTable::ThrowSlotRange() {
    throw std::out_of_range("process slot out of range");
}

void ProcessTable::ThrowProzessRange() {
    throw std::out_of_range("process number out of range");
}

std::vector<int> ProcessTable::StoredSlots(int count) {
    // A count of 0 still yields slot 1, and too large a count stops at kMaxProzesse.
    const int n = std::clamp(count, 1, kMaxProzesse);
    std::vector<int> slots;
    for (int k = 1; k <= n; ++k) slots.push_back(k);
    slots.push_back(kControlSlot);
    return slots;
}

void ProcessTable::InitForNewProjekt(TPackedDate today, TReal6 baseCycleTime) {
    for (int k = 1; k <= kMaxProzesse; ++k) {
        InitProzessRec(static_cast<std::uint8_t>(k), today, (*this)[k], baseCycleTime);
    }
    current_ = 1;
}

void ProcessTable::ResetVersions() {
    // Runs to the last slot, so the control process gets version 1 too.
    for (int k = 1; k < kSlots; ++k) (*this)[k].version = 1;
}

}  // namespace valdoran
