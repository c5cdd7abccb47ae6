#pragma once
// The descriptors of the built-in system functions and procedures, as data:
// one entry per table index, in the fixed order of the routine tables,
// gaps included. Compiled code refers to a routine by its index, so an entry
// never moves; new routines are only ever appended.
//
// Texts are UTF-8 here; the tables store them as Windows-1252.

#include <cstdint>
#include <span>

#include "foundation/numbers/display_kinds.h"
#include "project/code/routine_descriptor.h"

namespace valdoran {

inline constexpr int kBuiltinSysFunctionCount = 52;
inline constexpr int kBuiltinSysProcedureCount = 201;

struct TSysParamDesc {
    const char* name = nullptr;  // nullptr ends the parameter list
    std::uint16_t kind = pkValue;
    TValueDisplayKind display = kKindValue;
};

struct TSysRoutineDesc {
    int index = 0;
    const char* name = nullptr;         // German; nullptr for a gap
    const char* englishName = nullptr;  // nullptr when the routine has none
    std::uint8_t category = 0;          // TSysRoutineCategory
    std::uint8_t exportKind = 0;        // TSysExportKind
    TValueDisplayKind resultDisplay = kKindValue;
    TSysParamDesc params[kMaxRoutineParams] = {};
    const char* help = nullptr;  // nullptr: no help text

    bool IsGap() const { return name == nullptr; }
    int ParamCount() const;
};

// Entry i - 1 describes index i.
std::span<const TSysRoutineDesc> SysFunctionCatalog();
std::span<const TSysRoutineDesc> SysProcedureCatalog();

// The entry of an index; nullptr outside the built-in range.
const TSysRoutineDesc* FindSysFunctionDesc(int index);
const TSysRoutineDesc* FindSysProcedureDesc(int index);

}  // namespace valdoran
