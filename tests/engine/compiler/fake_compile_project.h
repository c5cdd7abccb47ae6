/*
 * Keeps a whole project in public maps that a test fills through Add and AddRoutine, and answers
 * the compiler's lookups from them. An element's number is its place, counted from 1, in the list
 * of its kind; ioKinds and refused go by the same numbers, so the order of the Add calls decides
 * what a test has to expect. A kind or number that was not entered gives 0, an empty name or null,
 * not an error.
 */
#pragma once
// A small project for compiler tests: element names by kind, routine
// descriptors, IO kinds, constants.

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/compiler/compile_project.h"

namespace valdoran {

class FakeCompileProject : public TCompileProject {
  public:
    std::map<TNameKind, std::vector<std::string>> names;
    std::map<TNameKind, std::vector<TSysRoutineRec>> routines;
    std::map<int, int> ioKinds;             // IO variable -> kind
    std::set<std::pair<int, int>> refused;  // (class, number)
    bool paramsAsIO = false;

    int Add(TNameKind kind, const std::string& name) {
        auto& list = names[kind];
        list.push_back(name);
        return static_cast<int>(list.size());
    }
    // A routine: kinds of its parameters, names p1, p2, ... unless given.
    int AddRoutine(TNameKind kind, const std::string& name, std::vector<int> paramKinds,
                   std::vector<std::string> paramNames = {}) {
        TSysRoutineRec r{};
        r.name = name;
        r.isFunction = kind == TNameKind::SysFunction || kind == TNameKind::UserFunction;
        r.paramCount = static_cast<std::uint8_t>(paramKinds.size());
        for (std::size_t i = 0; i < paramKinds.size(); ++i) {
            r.paramKinds[i] = static_cast<std::uint16_t>(paramKinds[i]);
            r.paramNames[i] = i < paramNames.size() ? paramNames[i] : "p" + std::to_string(i + 1);
        }
        // The descriptor and the name go in together, so that the number Add returns finds the
        // same routine in Routine. Entering a routine kind through Add alone would shift the two
        // lists against each other.
        routines[kind].push_back(r);
        return Add(kind, name);
    }

    int Count(TNameKind kind) const override {
        const auto it = names.find(kind);
        return it == names.end() ? 0 : static_cast<int>(it->second.size());
    }
    std::string Name(TNameKind kind, int n) const override {
        const auto it = names.find(kind);
        if (it == names.end() || n < 1 || n > static_cast<int>(it->second.size())) return {};
        return it->second[static_cast<std::size_t>(n - 1)];
    }
    const TSysRoutineRec* Routine(TNameKind kind, int n) const override {
        const auto it = routines.find(kind);
        if (it == routines.end() || n < 1 || n > static_cast<int>(it->second.size()))
            return nullptr;
        // Points into the vector: a later AddRoutine of the same kind may move the records and
        // leave the pointer dangling.
        return &it->second[static_cast<std::size_t>(n - 1)];
    }
    int IOVarKind(int n) const override {
        const auto it = ioKinds.find(n);
        return it == ioKinds.end() ? 0 : it->second;
    }
    bool AssignmentRefused(int c, int n) const override { return refused.count({c, n}) > 0; }
    bool ParamsAsIOArguments() const override { return paramsAsIO; }
};

}  // namespace valdoran
