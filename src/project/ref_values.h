#pragma once
// Reading and writing the variable a TOperandRef names, as the recordings
// of a run do it (graphic variables, state lists). A reference whose
// process word is 1..15 reaches the process variables of that process; the
// process of unqualified access is restored afterwards.

#include <functional>

#include "foundation/real6.h"
#include "project/model.h"
#include "project/operand_ref.h"

namespace valdoran {

// 0 when the variable cannot be read.
TReal6 ReadRefValue(ProjectModel& m, const TOperandRef& ref);
// False when the variable refuses the value.
bool WriteRefValue(ProjectModel& m, const TOperandRef& ref, TReal6 value);

// How a recording reads and writes its variables; empty members use
// ReadRefValue and WriteRefValue.
struct TRefValueAccess {
    std::function<TReal6(const TOperandRef&)> get;
    std::function<void(const TOperandRef&, TReal6)> set;

    TReal6 Get(ProjectModel& m, const TOperandRef& ref) const {
        return get ? get(ref) : ReadRefValue(m, ref);
    }
    void Set(ProjectModel& m, const TOperandRef& ref, TReal6 value) const {
        if (set)
            set(ref, value);
        else
            WriteRefValue(m, ref, value);
    }
};

}  // namespace valdoran
