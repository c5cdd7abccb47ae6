#pragma once
// Name-sorted index arrays of the element lists.
//
// An array holds 401 element numbers: entries 1..count name the elements in
// the order of their names; entry 0 names no element. A fresh array holds
// 0, 1, 2, ..., 400. Sorting sets the list-changed flag so that the lists
// are rebuilt; the lists show entries 1..listed.

#include <array>
#include <cstddef>
#include <cstdint>

namespace valdoran {

inline constexpr std::size_t kNameIndexEntries = 400;

struct TNameIndex {
    std::array<std::uint16_t, kNameIndexEntries + 1> entries{};
    bool listChanged = false;
    // Entries shown by the list (the IO and user variable lists leave out, in
    // user mode, what the end user may not see).
    std::uint16_t listed = 0;

    TNameIndex() { Reset(); }
    // Entries 0, 1, 2, ..., 400.
    void Reset() {
        for (std::size_t i = 0; i < entries.size(); ++i) entries[i] = static_cast<std::uint16_t>(i);
    }
};

// The arrays of a project's element lists.
struct TNameIndexes {
    TNameIndex anweisungen;
    TNameIndex bedingungen;
    TNameIndex ioVariablen;
    TNameIndex variablen;
    TNameIndex sysVariablen;
    TNameIndex uprocs;
    TNameIndex ufuncs;
    TNameIndex sysFunctions;
    TNameIndex sysProcedures;
    TNameIndex poolProcs;
    TNameIndex poolFuncs;
};

}  // namespace valdoran
