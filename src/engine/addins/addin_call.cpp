/*
 * Keeps add-in callables in one list and runs them by id. Each Add method returns the new length
 * of the list as the id, so the first entry gets 1; the lookups subtract 1 again to find the
 * index. The Call functions look the id up, check the argument count, collect the slot addresses
 * and only then call.
 */
#include "engine/addins/addin_call.h"

#include <utility>

namespace valdoran {

namespace {

bool ArgCountCallable(int argCount) {
    return argCount >= 0 && argCount <= static_cast<int>(kMaxRoutineParams);
}

// The addresses of the value slots, one per argument.
void SlotAddresses(TArgValues& values, TReal6* (&args)[kMaxRoutineParams]) {
    // Every address is filled in, whatever the argument count, so no pointer stays uninitialised.
    // They point into the caller's values, which is how an entry's changes get back.
    for (std::size_t k = 0; k < kMaxRoutineParams; ++k) args[k] = &values[k];
}

}  // namespace

// Functions and procedures share one numbering: a function added after procedure 1 gets id 2, and
// Procedure(2) then finds an empty callable and gives nullptr.
std::uint32_t AddinEntryTable::AddFunction(TAddinFunctionEntry entry) {
    entries_.push_back({std::move(entry), {}});
    return static_cast<std::uint32_t>(entries_.size());
}

std::uint32_t AddinEntryTable::AddProcedure(TAddinProcedureEntry entry) {
    entries_.push_back({{}, std::move(entry)});
    return static_cast<std::uint32_t>(entries_.size());
}

// The result points into the vector, so adding or clearing entries can invalidate it.
const TAddinFunctionEntry* AddinEntryTable::Function(std::uint32_t id) const {
    if (id == 0 || id > entries_.size()) return nullptr;
    const TAddinFunctionEntry& f = entries_[id - 1].function;
    return f ? &f : nullptr;
}

const TAddinProcedureEntry* AddinEntryTable::Procedure(std::uint32_t id) const {
    if (id == 0 || id > entries_.size()) return nullptr;
    const TAddinProcedureEntry& p = entries_[id - 1].procedure;
    return p ? &p : nullptr;
}

void AddinEntryTable::Clear() {
    entries_.clear();
}

Extended CallAddinFunction(const AddinEntryTable& entries, int argCount, std::uint32_t entry,
                           TArgValues& values) {
    const TAddinFunctionEntry* f = entries.Function(entry);
    if (f == nullptr || !ArgCountCallable(argCount)) return 0;
    TReal6* args[kMaxRoutineParams];
    SlotAddresses(values, args);
    return (*f)(argCount, args);
}

void CallAddinProcedure(const AddinEntryTable& entries, int argCount, std::uint32_t entry,
                        TArgValues& values) {
    const TAddinProcedureEntry* p = entries.Procedure(entry);
    if (p == nullptr || !ArgCountCallable(argCount)) return;
    TReal6* args[kMaxRoutineParams];
    SlotAddresses(values, args);
    (*p)(argCount, args);
}

}  // namespace valdoran
