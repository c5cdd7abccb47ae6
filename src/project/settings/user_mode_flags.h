#pragma once
// The program-wide flags that decide which menus a user of a finished
// project sees in user mode. They are copied from the project's user-mode
// switches when a project is loaded and when user mode starts; the menus
// read the flags, not the settings record, so a switch changed in the
// settings dialog counts from the next load on.

#include "project/settings/project_param.h"

namespace valdoran {

struct TAnwendermodusFlags {
    bool verbindungsMenue = false;     // "Verbindungsmenü vorhanden"
    bool speicherprozMenue = false;    // "Speicherprozessmenü vorhanden"
    bool messdatenMenue = false;       // "Messdatenmenü vorhanden"
    bool profilMenue = false;          // "Profilmenü vorhanden"
    bool monitorVarsWaehlbar = false;  // "Die Monitorvariablen sind wählbar"
    bool grafikVarsWaehlbar = false;   // "Die Grafikvariablen sind wählbar"
    bool variablenMenue = false;       // "Variablenmenü vorhanden"
    bool ioVariablenMenue = false;     // "IO-Variablenmenü vorhanden"
    bool ausfuehrMenue = false;        // "Ausführmenü vorhanden"
};

TAnwendermodusFlags& AnwendermodusFlags();

// Copies the nine user-mode switches of the settings into the flags.
void ApplyAnwendermodusSettings(const TProjektParamRec& param);

}  // namespace valdoran
