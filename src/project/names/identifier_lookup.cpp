/*
 * Finds which element of a project already bears a given name. One routine walks a table of kinds,
 * each with a count and a function that yields the name of element n, and hands each row to a
 * backward search. The first row with a match ends the walk. Both sides are upper-cased before
 * they are compared, so letter case plays no part.
 */
#include "project/names/identifier_lookup.h"

#include <algorithm>
#include <functional>
#include <string>

#include "foundation/text/strings.h"
#include "project/code/sys_routine_view.h"

namespace valdoran {

namespace {

// The last element 1..count of a kind whose name equals the upper-cased
// name, skipping `skip`; 0 when none.
int LastMatch(int count, int skip, const std::string& upper,
              const std::function<std::string_view(int)>& nameOf) {
    // Counting down makes the first hit the highest number, so of two equal names at 3 and 9 the
    // result is 9.
    for (int n = count; n >= 1; --n)
        if (n != skip && UpperCaseStr(nameOf(n)) == upper) return n;
    return 0;
}

int Count(std::size_t n) {
    return static_cast<int>(n);
}

}  // namespace

TIdentifierHit FindIdentifier(const ProjectModel& m, int kind, int number, std::string_view name) {
    const std::string upper = UpperCaseStr(name);
    // An empty name names nothing (the routine tables hold unnamed gaps).
    if (upper.empty()) return {};
    const TSysRoutineView& routines = SysRoutineView();
    auto routineName = [&](TSysRoutineTable t) {
        return [&routines, t](int n) {
            const TSysRoutineRec* r = routines.Routine(t, n);
            // A missing record yields an empty name, which can't match because an empty search
            // name has already returned.
            return r ? r->name.view() : std::string_view();
        };
    };
    const int procCount = std::min<int>(m.uprocs->count, kProcFuncCapacity);
    const int funcCount = std::min<int>(m.ufuncs->count, kProcFuncCapacity);

    struct Kind {
        int kind;
        int count;
        std::function<std::string_view(int)> nameOf;
    };
    // The order of the rows is the order of precedence, so moving one changes which element wins a
    // shared name.
    const Kind kinds[] = {
        {kIdentSysVar, Count(m.sysvars.Count()), [&](int n) { return m.sysvars[n].name.view(); }},
        {kIdentVar, Count(m.variablen.Count()), [&](int n) { return m.variablen[n].name.view(); }},
        {kIdentIOVar, Count(m.iovars.Count()), [&](int n) { return m.iovars[n].name.view(); }},
        {kIdentTextVar, Count(m.textvars.Count()),
         [&](int n) { return m.textvars[n].name.view(); }},
        {kIdentUproc, procCount, [&](int n) { return m.uprocs->Find(n)->head.name.view(); }},
        {kIdentUfunc, funcCount, [&](int n) { return m.ufuncs->Find(n)->head.name.view(); }},
        {kIdentSysFunction, routines.Count(TSysRoutineTable::Functions),
         routineName(TSysRoutineTable::Functions)},
        {kIdentSysProcedure, routines.Count(TSysRoutineTable::Procedures),
         routineName(TSysRoutineTable::Procedures)},
    };
    for (const Kind& k : kinds) {
        // Only the row of the given kind skips a number. Elsewhere skip is 0, which no element
        // has, since numbers start at 1.
        const int skip = k.kind == kind ? number : 0;
        if (const int n = LastMatch(k.count, skip, upper, k.nameOf)) return {true, k.kind, n};
    }
    return {};
}

TIdentifierHit FindIdentifierText(const ProjectModel& m, std::string_view name) {
    // No row has kind -1, so nothing is skipped.
    return FindIdentifier(m, -1, 0, name);
}

}  // namespace valdoran
