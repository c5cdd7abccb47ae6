#pragma once

#include <vector>
// A fresh program state with every theme's routines registered, and calls
// of a routine by its table name with an argument block built as the
// interpreter builds it: count and kinds from the routine's record, a value
// argument in its own slot, a variable argument with its class and number.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/routines/register_routines.h"
#include "engine/routines/routine_context.h"
#include "engine/tables/sys_routines.h"
#include "foundation/text/cp1252.h"
#include "project/model/model.h"

namespace valdoran::testing_support {

// One argument: a value, or a variable (class, number) holding the value.
struct Arg {
    Arg(Extended v) : value(v) {}  // NOLINT: plain numbers are value arguments
    Arg(int cls, int number, Extended v) : value(v), operandClass(cls), number(number) {}
    static Arg Var(int cls, int number, Extended v = 0) { return Arg(cls, number, v); }

    Extended value = 0;
    int operandClass = -1;  // -1: the block's own slot
    int number = 0;
};

struct CallResult {
    Extended result = 0;
    bool ok = false;
    TSysParamBlock block;

    Extended Slot(int k) const { return block.values[k - 1].ToExtended(); }
};

class RoutineTest : public ::testing::Test {
  protected:
    RoutineTest() { RegisterAllRoutines(routines.dispatcher, context); }

    CallResult CallFunction(std::string_view name, std::initializer_list<Arg> args) {
        const int index = routines.tables.FindFunction(Cp1252(name));
        EXPECT_GT(index, 0) << name;
        CallResult r;
        r.block = BlockFor(*routines.tables.Function(index), args);
        r.result = routines.dispatcher.CallSysFunction(index, r.block, r.ok);
        return r;
    }

    CallResult CallProcedure(std::string_view name, std::initializer_list<Arg> args) {
        const int index = routines.tables.FindProcedure(Cp1252(name));
        EXPECT_GT(index, 0) << name;
        CallResult r;
        r.block = BlockFor(*routines.tables.Procedure(index), args);
        routines.dispatcher.CallSysProcedure(index, r.block, r.ok);
        return r;
    }

    static TSysParamBlock BlockFor(const TSysRoutineRec& rec, std::initializer_list<Arg> args) {
        TSysParamBlock block;
        InitParamBlock(1, block);
        block.count = rec.paramCount;
        std::size_t k = 0;
        for (const Arg& a : args) {
            if (k >= kMaxRoutineParams) break;
            block.kinds[k] = rec.paramKinds[k];
            if (a.operandClass >= 0) {
                block.classes[k] = static_cast<std::uint16_t>(a.operandClass);
                block.numbers[k] = static_cast<std::uint16_t>(a.number);
            }
            block.values[k] = TReal6::From(a.value);
            ++k;
        }
        return block;
    }

    SysRoutines routines;
    ProjectModel model;
    RoutineRunFigures figures;
    TProjektFileNameTable fileNames;
    RoutineContext context = MakeRoutineContext(model, figures, fileNames);
};

// A function routine called with its arguments: the result and whether the
// call succeeded (a table row of the function tests).
struct FunctionCase {
    const char* label;
    const char* routine;
    std::vector<Extended> args;
    Extended result;
    bool ok;
};

// The value a 6-byte slot holds for x.
inline Extended Stored(Extended x) {
    return TReal6::From(x).ToExtended();
}

}  // namespace valdoran::testing_support
