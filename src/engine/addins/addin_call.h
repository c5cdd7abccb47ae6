#pragma once
// Calls of add-in library routines through their entries.
//
// A routine record (system table entry or user routine bound to an add-in)
// holds a 4-byte entry id in its entry address field, never a pointer: the
// callable itself is kept beside the records in an AddinEntryTable. Id 0
// means no entry.
//
// Calling convention: the entry receives the argument count and, for each
// parameter in order, the address of its 6-byte value slot, which it may
// read and change. A function entry returns its result as an extended real.

#include <cstdint>
#include <functional>
#include <vector>

#include "foundation/numbers/real6.h"
#include "project/code/routine_descriptor.h"

namespace valdoran {

using TAddinFunctionEntry = std::function<Extended(int argCount, TReal6* const* args)>;
using TAddinProcedureEntry = std::function<void(int argCount, TReal6* const* args)>;

class AddinEntryTable {
  public:
    // Keeps an entry and gives its id (1, 2, ...).
    std::uint32_t AddFunction(TAddinFunctionEntry entry);
    std::uint32_t AddProcedure(TAddinProcedureEntry entry);
    // The entry of an id; nullptr for 0, an unknown id, or an id of the other kind.
    const TAddinFunctionEntry* Function(std::uint32_t id) const;
    const TAddinProcedureEntry* Procedure(std::uint32_t id) const;
    // Forgets every entry (the libraries are about to be freed).
    void Clear();
    std::size_t size() const { return entries_.size(); }

  private:
    struct Entry {
        TAddinFunctionEntry function;
        TAddinProcedureEntry procedure;
    };
    std::vector<Entry> entries_;
};

using TArgValues = TReal6[kMaxRoutineParams];

// Calls the function entry with the first argCount value slots and returns
// its result. Nothing is called, and the result is 0, when the id names no
// function entry or argCount lies outside 0..8.
Extended CallAddinFunction(const AddinEntryTable& entries, int argCount, std::uint32_t entry,
                           TArgValues& values);
// The same for a procedure entry.
void CallAddinProcedure(const AddinEntryTable& entries, int argCount, std::uint32_t entry,
                        TArgValues& values);

}  // namespace valdoran
