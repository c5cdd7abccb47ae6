#pragma once
// The process table: slots 0..15 of process records, allocated once.
//
// Slots 1..count hold the project's processes (the count, 1..15, is a
// project setting). Slot 15 holds the control process, which is loaded and
// saved after processes 1..count whatever the count; with 15 processes it
// is the fifteenth process itself, stored twice. Slot 0 is allocated and
// never used. The current process is the one the interpreter or the editor
// works on; a new or loaded project selects process 1.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/numbers/real6.h"
#include "project/records/process.h"

namespace valdoran {

class ProcessTable {
  public:
    static constexpr int kSlots = kMaxProzesse + 1;
    static constexpr int kControlSlot = kMaxProzesse;

    // Allocates all 16 records, every byte 0; process 1 is current.
    ProcessTable();
    ProcessTable(ProcessTable&&) noexcept = default;
    ProcessTable& operator=(ProcessTable&&) noexcept = default;

    // Slot 0..15; out of range throws std::out_of_range. Inline: a run
    // reaches its processes through them many times a cycle.
    Prozess& operator[](int slot) {
        if (slot < 0 || slot >= kSlots) [[unlikely]] ThrowSlotRange();
        return *slots_[static_cast<std::size_t>(slot)];
    }
    const Prozess& operator[](int slot) const { return const_cast<ProcessTable&>(*this)[slot]; }

    Prozess& ControlProzess() { return (*this)[kControlSlot]; }
    const Prozess& ControlProzess() const { return (*this)[kControlSlot]; }

    // The slots a process file holds, in their order: 1..count, then 15.
    // A count outside 1..15 is taken as the nearest of the two.
    static std::vector<int> StoredSlots(int count);

    // A new project: processes 1..15 get the defaults of a new process
    // (today's packed date, the project's base cycle time); process 1
    // becomes current.
    void InitForNewProjekt(TPackedDate today, TReal6 baseCycleTime);

    // Every process's version becomes 1.
    void ResetVersions();

    // The current process, 1..15.
    int CurrentNr() const { return current_; }
    Prozess& Current() { return (*this)[current_]; }
    const Prozess& Current() const { return (*this)[current_]; }
    // Selects process n, 1..15; out of range throws std::out_of_range.
    void SelectCurrent(int n) {
        if (n < 1 || n > kMaxProzesse) [[unlikely]] ThrowProzessRange();
        current_ = n;
    }

  private:
    [[noreturn]] static void ThrowSlotRange();
    [[noreturn]] static void ThrowProzessRange();

    std::array<std::unique_ptr<Prozess>, kSlots> slots_;
    int current_ = 1;
};

}  // namespace valdoran
