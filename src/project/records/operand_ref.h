#pragma once
// TOperandRef: the 6-byte reference to a variable that settings and element
// records store (monitor and graphic variables, embedded variables of text
// variables, column sources of storage processes).

#include <cstddef>
#include <cstdint>

#include "foundation/files/records.h"

namespace valdoran {

VALDORAN_PACKED_BEGIN
struct VALDORAN_PACKED TOperandRef {
    // 0 system, 1 user, 2 IO variable, 3..32 value arrays of procedure
    // parameters, 63 text variable, 64 add-in variable, 68 storage process.
    std::uint16_t operandClass = 0;
    std::uint16_t number = 0;   // element number, from 1
    std::uint16_t prozess = 0;  // 1..15 selects the process; others the current one
};
VALDORAN_PACKED_END

static_assert(sizeof(TOperandRef) == 6);
static_assert(offsetof(TOperandRef, number) == 2);
static_assert(offsetof(TOperandRef, prozess) == 4);

}  // namespace valdoran
