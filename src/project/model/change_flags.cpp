/*
 * Sets and queries the byte marks for project parts and list rebuilds, without looking at the
 * model itself. Part marks are overwritten, while list requests are only raised, so several
 * requests may be made in any order before they are served.
 */
#include "project/model/change_flags.h"

#include <algorithm>
#include <initializer_list>

namespace valdoran {

void MarkAllPartsModified(TProjektChangeFlags& flags) {
    // The count is the last index plus one, so entries 41 and 42 keep their marks.
    std::fill_n(flags.flags.begin(), kLastProjektPart + 1, kChangedByEditor);
}

bool IsVarStartModified(const TProjektChangeFlags& flags) {
    return flags[cfVarStartwerte] != 0 || flags[cfIOStartwerte] != 0;
}

TProjektPart VisuGroupPart(int group) {
    return group == 2 ? cfBedienfelder : cfVisu;
}

namespace {

void Request(TListChangedFlags& lists, std::initializer_list<TListKind> kinds) {
    // Taking the maximum turns 0 into 1 but keeps a waiting 2, which would otherwise lose its menu
    // rebuild.
    for (TListKind k : kinds) lists[k] = std::max(lists[k], kListRefill);
}

}  // namespace

void MarkProcListsChanged(TListChangedFlags& lists) {
    Request(lists, {lkUprocs, lkUfuncs, lkSysProcs, lkSysFuncs});
}

void MarkVarListsChanged(TListChangedFlags& lists) {
    Request(lists,
            {lkProzessVariablen, lkVariablen, lkIOVariablen, lkSysVariablen, lkTextVariablen});
}

void MarkAllListsChanged(TListChangedFlags& lists) {
    for (auto& f : lists.flags) f = std::max(f, kListRefill);
}

}  // namespace valdoran
