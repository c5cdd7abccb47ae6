/*
 * Keeps one program-wide set of user-mode flags and overwrites all of it from the project
 * settings, so nothing of a previously loaded project remains.
 */
#include "project/settings/user_mode_flags.h"

namespace valdoran {

TAnwendermodusFlags& AnwendermodusFlags() {
    // Created on the first call; all flags are false until settings are applied.
    static TAnwendermodusFlags flags;
    return flags;
}

void ApplyAnwendermodusSettings(const TProjektParamRec& param) {
    const TAnwenderRechte& r = param.anwenderRechte;
    TAnwendermodusFlags& f = AnwendermodusFlags();
    // Any nonzero switch value counts as on.
    f.verbindungsMenue = r.verbindungsMenue != 0;
    f.speicherprozMenue = r.speicherprozMenue != 0;
    f.messdatenMenue = r.messdatenMenue != 0;
    f.profilMenue = r.profilMenue != 0;
    f.monitorVarsWaehlbar = r.monitorVarsWaehlbar != 0;
    f.grafikVarsWaehlbar = r.grafikVarsWaehlbar != 0;
    f.variablenMenue = r.variablenMenue != 0;
    f.ioVariablenMenue = r.ioVariablenMenue != 0;
    f.ausfuehrMenue = r.ausfuehrMenue != 0;
}

}  // namespace valdoran
