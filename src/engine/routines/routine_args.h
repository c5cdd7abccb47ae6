#pragma once
// Reading the arguments of a built-in routine from its argument block and
// writing the results of var arguments back into their value slots.
// Arguments count from 1, as in the routine descriptors.
//
// A result beyond the 6-byte range cannot be stored: the guarded
// implementations turn the overflow into a failed call (ok false), with
// every value slot as it was before the failing store.

#include <utility>

#include "engine/tables/sys_param_block.h"
#include "engine/tables/sys_routine_dispatch.h"
#include "foundation/numbers/real6.h"
#include "project/variables/variable_access.h"

namespace valdoran {

inline Extended ArgValue(const TSysParamBlock& block, int k) {
    return block.values[k - 1].ToExtended();
}

// Stores v into the value slot of argument k (written back into a var
// argument's variable after the call). Throws Real6Overflow beyond the
// 6-byte range, leaving the slot unchanged.
inline void SetArgValue(TSysParamBlock& block, int k, Extended v) {
    block.values[k - 1] = TReal6::From(v);
}

// The element class (system, user and IO variables in the numbering 0, 1,
// 2 whichever numbering the block holds) and number of argument k.
inline int ArgClass(const TSysParamBlock& block, int k) {
    return NormalizeOperandClass(block.classes[k - 1]);
}
inline int ArgNumber(const TSysParamBlock& block, int k) {
    return block.numbers[k - 1];
}

template <class F>
SysFunctionImpl GuardedFunction(F f) {
    return [f = std::move(f)](TSysParamBlock& block, bool& ok) -> Extended {
        try {
            return f(block, ok);
        } catch (const Real6Overflow&) {
            ok = false;
            return 0;
        }
    };
}

template <class F>
SysProcedureImpl GuardedProcedure(F f) {
    return [f = std::move(f)](TSysParamBlock& block, bool& ok) {
        // The slots are restored as a whole: a failing store may follow one
        // that succeeded.
        const TSysParamBlock before = block;
        try {
            f(block, ok);
        } catch (const Real6Overflow&) {
            block = before;
            ok = false;
        }
    };
}

}  // namespace valdoran
