/*
 * Loads the add-in libraries named in a project's settings into the engine, either the whole list
 * or a single slot. Both ways go through the same entry loader, which shows a message for a
 * library that fails. Slots count from 1.
 */
#include "engine/project_addins.h"

#include <algorithm>
#include <string>

#include "foundation/strings.h"
#include "foundation/trace.h"
#include "project/message_shortcuts.h"

namespace valdoran {

namespace {

// The stored count is capped at the size of the name array, so a larger number in the settings
// cannot lead past its end.
int ListCount(const TProjektParamRec& param) {
    return std::min<int>(param.addInZahl, kMaxProjektAddIns);
}

std::string ListName(const TProjektParamRec& param, int slot) {
    std::string name = param.addIns[slot - 1].str();
    TrimLeft(name);
    TrimRight(name);
    return name;
}

bool LoadListEntry(AddinLibraries& addins, const TProjektParamRec& param, int slot) {
    const std::string name = ListName(param, slot);
    // A slot that is empty or holds only blanks counts as a success, so gaps in the list are
    // allowed.
    if (name.empty()) return true;
    if (addins.makeprogramexternprocfuncdaten(slot, name)) return true;
    ShowFehlerMeldung("fehlerhafte DDL: " + name);
    return false;
}

}  // namespace

bool LoadProjektAddins(AddinLibraries& addins, SysRoutineTables& tables,
                       const TProjektParamRec& param) {
    // The old libraries go first, then the tables shrink back to their built-in routines, so the
    // list is loaded onto a clean base.
    addins.UnloadEPLibraries();
    tables.RestoreBuiltinCounts();
    bool all = true;
    for (int slot = 1; slot <= ListCount(param); ++slot) {
        // The call stands left of the && so that it runs even after a failure: if slot 2 of 3
        // fails, slot 3 is still loaded and the result is false.
        all = LoadListEntry(addins, param, slot) && all;
    }
    return all;
}

bool ReloadProjektAddin(AddinLibraries& addins, const TProjektParamRec& param, int slot) {
    // A slot outside the list is refused before anything is unloaded.
    if (slot < 1 || slot > ListCount(param)) return false;
    DebugMessage("freeextproclib");
    // Frees the old library before loading the new one into the same slot; the other slots and the
    // built-in counts stay untouched.
    addins.freeextproclib(slot);
    DebugMessage("makeprogramexternprocfuncdaten");
    const bool ok = LoadListEntry(addins, param, slot);
    DebugMessage("makeprogramexternprocfuncdaten2");
    return ok;
}

}  // namespace valdoran
