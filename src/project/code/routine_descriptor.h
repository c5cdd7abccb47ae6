#pragma once
// TSysRoutineRec: the 407-byte descriptor of a callable routine. The system
// routine tables hold one per built-in or add-in routine, an add-in
// library's information entry fills this layout, and it is the head of every
// user procedure or function record (procfunctyp), so it is a file format.

#include <cstddef>
#include <cstdint>

#include "foundation/files/records.h"
#include "foundation/text/short_string.h"

namespace valdoran {

inline constexpr std::size_t kMaxRoutineParams = 8;

// How an argument is compiled and passed (the parameter kind words).
enum TSysParamKind : std::uint16_t {
    pkValue = 0,      // any numeric expression; the routine receives its value
    pkConstant = 1,   // a numeric literal
    pkVar = 2,        // a variable; the changed value is written back after the call
    pkRef = 3,        // a variable passed as itself (class and number)
    pkCondition = 5,  // a condition expression
};

VALDORAN_PACKED_BEGIN
struct VALDORAN_PACKED TSysRoutineRec {
    TShortStr<20> name;
    std::uint8_t isFunction;     // 1 function, 0 procedure
    std::uint8_t addInLibrary;   // 0 own code, else the add-in library's number
    std::uint8_t paramCount;     // 0..8
    std::uint8_t resultDisplay;  // display kind of a function's result
    std::uint16_t usageCount;    // places of the project that call it
    std::uint16_t paramKinds[kMaxRoutineParams];
    std::uint16_t paramDisplay[kMaxRoutineParams];
    TShortStr<10> paramNames[kMaxRoutineParams];
    TShortStr<249> helpText;
    std::int32_t callCount;   // calls during the run
    std::uint8_t exportKind;  // 0 real call, 1 empty dummy, 2 not exported
    std::uint8_t category;
    std::uint32_t entryAddress;  // an add-in routine's entry; 0 for own code
};
VALDORAN_PACKED_END

static_assert(sizeof(TSysRoutineRec) == 407);
static_assert(offsetof(TSysRoutineRec, isFunction) == 21);
static_assert(offsetof(TSysRoutineRec, addInLibrary) == 22);
static_assert(offsetof(TSysRoutineRec, paramCount) == 23);
static_assert(offsetof(TSysRoutineRec, resultDisplay) == 24);
static_assert(offsetof(TSysRoutineRec, usageCount) == 25);
static_assert(offsetof(TSysRoutineRec, paramKinds) == 27);
static_assert(offsetof(TSysRoutineRec, paramDisplay) == 43);
static_assert(offsetof(TSysRoutineRec, paramNames) == 59);
static_assert(offsetof(TSysRoutineRec, helpText) == 147);
static_assert(offsetof(TSysRoutineRec, callCount) == 397);
static_assert(offsetof(TSysRoutineRec, exportKind) == 401);
static_assert(offsetof(TSysRoutineRec, category) == 402);
static_assert(offsetof(TSysRoutineRec, entryAddress) == 403);

}  // namespace valdoran
