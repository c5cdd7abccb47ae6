/*
 * Puts the standard name back into the system variable that stands 42 places after the process
 * variable, and offers the replacement in the sources only when the variable is in use.
 */
#include "editing/elements/process_variable_name.h"

#include "editing/elements/element_commands.h"
#include "editing/usage/element_use.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/text_hooks.h"
#include "project/model/message_shortcuts.h"
#include "project/run/process_run.h"
#include "project/names/element_names.h"

namespace valdoran {

namespace {

constexpr int kFirstProzessSysVar = 42;

}  // namespace

bool ResetProzessVariableName(ProjectModel& m, ElementCommands& commands, int p) {
    if (p < 1 || p > kProzessVariablen) return false;
    // Process variable 1 is system variable 43; the next check refuses when the table ends before
    // n.
    const int n = p + kFirstProzessSysVar;
    if (n > int(m.sysvars.Count())) return false;
    SYSVAR& rec = m.sysvars[std::size_t(n)];
    // Copied before rec.name is overwritten, since the later replacement still needs the old name.
    const std::string old = rec.name.str();
    const std::string standard = MakePVarName(p);
    if (old == standard) {
        ShowMeldung("Kein eigener Name definiert");
        return false;
    }
    if (!AskFrage(InsertTextArg("Name # löschen?"_cp, old))) return false;
    m.changeFlags[cfSysVars] = kChangedByEditor;
    rec.name = standard;
    const TUseCount use = ElementUse().sysvars[std::size_t(n)];
    if (use.Total() > 0) commands.AskReplaceName(old, standard);
    return true;
}

}  // namespace valdoran
