#pragma once
// TSysParamBlock: the evaluated arguments of one call of a system routine
// (or of a user routine), as the interpreter hands them to the routine. It
// lives in memory only, one block per level of the parameter stack.
//
// For a value or constant argument k the pair (classes[k], numbers[k]) is
// (level + 2, k): the block's own value slot, which the callee reads and may
// change. For a var or ref argument it is the class and number of the
// caller's variable. values[k] holds the argument's value in either case;
// a var argument is written back from it after a system routine returns.
// Arrays count from 0: argument k is entry k - 1.

#include <cstddef>
#include <cstdint>

#include "foundation/numbers/real6.h"
#include "project/code/routine_descriptor.h"

namespace valdoran {

struct TSysParamBlock {
    std::uint16_t count = 0;                        // 0..8
    std::uint16_t spare = 0;                        // always 0
    std::uint16_t kinds[kMaxRoutineParams] = {};    // TSysParamKind, from the routine record
    std::uint16_t classes[kMaxRoutineParams] = {};  // element class of each argument
    std::uint16_t numbers[kMaxRoutineParams] = {};  // element number of each argument
    TReal6 values[kMaxRoutineParams] = {};
};

static_assert(sizeof(TSysParamBlock) == 100);

// A cleared block for stack level `level` whose argument k addresses its own
// value slot: class level + 2, number k.
inline void InitParamBlock(int level, TSysParamBlock& block) {
    block = TSysParamBlock{};
    for (std::size_t k = 0; k < kMaxRoutineParams; ++k) {
        block.classes[k] = static_cast<std::uint16_t>(level + 2);
        block.numbers[k] = static_cast<std::uint16_t>(k + 1);
    }
}

}  // namespace valdoran
