/*
 * Fills and empties the three places through which other code reaches the add-in libraries: the
 * variable hooks, the compiler's library pointer and the write hook.
 */
#include "engine/addins/addin_hooks.h"

#include "engine/addins/addin_callback.h"
#include "foundation/text/short_string.h"
#include "project/model/access_hooks.h"
#include "project/variables/variable_access.h"

namespace valdoran {

// The lambdas capture addins and m by reference, so both objects must outlive the hooks or
// RemoveAddinHooks must run first.
void InstallAddinHooks(AddinLibraries& addins, ProjectModel& m) {
    TAddinVarHooks& h = AddinVarHooks();
    h.name = [&addins](int n) { return ClipText(addins.GetAddinVarName(n), 20); };
    h.count = [&addins] { return addins.AddinVarCount(); };
    h.get = [&addins](int n, TReal6& value, bool& ok) { addins.GetAddinVarValue(n, value, ok); };
    h.set = [&addins](int n, TReal6 value, bool& ok) { addins.SetAddinVarValue(n, value, ok); };
    InstallAddInLibraries(&addins);
    AddinWriteHook = [&m](int kind, int number, const std::uint8_t* value) {
        AddinCallback(m, kind, number, value);
    };
}

void RemoveAddinHooks() {
    AddinVarHooks() = TAddinVarHooks{};
    InstallAddInLibraries(nullptr);
    AddinWriteHook = nullptr;
}

}  // namespace valdoran
