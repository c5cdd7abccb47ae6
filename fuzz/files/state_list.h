#pragma once
// The state list of the state data target and its seeds: user variables
// 1..size of the model (the model gets that many variables, all cleared).

#include <cstddef>

#include "project/model/model.h"
#include "project/recording/state_data.h"

namespace valdoran::fuzz {

inline void UseStateList(ZustandsDaten& z, ProjectModel& m, int size) {
    m.ClearVariablen();
    m.variablen.SetCount(static_cast<std::size_t>(size));
    z.buildList = [size](ProjectModel&, TComVarList& list, std::size_t limit) {
        list.count = 0;
        if (size > static_cast<int>(limit)) return false;
        for (int k = 1; k <= size; ++k)
            list.Entry(static_cast<std::size_t>(k)) = TComVarEntry{1, static_cast<std::uint16_t>(k), 0};
        list.count = static_cast<std::uint16_t>(size);
        return true;
    };
}

}  // namespace valdoran::fuzz
