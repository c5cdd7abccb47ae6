/*
 * Polls the request variables after a cycle and turns them into hook calls. The data-set numbers
 * are passed on at each call, 22 and 23 act while not 0 and are then cleared, and 24 acts only
 * when its rounded value differs from the one kept in the state.
 */
#include "project/run/interface_requests.h"

#include "foundation/numbers/number_helpers.h"
#include "project/names/element_names.h"
#include "project/run/system_variables.h"
#include "project/visu/visu_datasets.h"

namespace valdoran {

namespace {

// The value of entry n, 0 for an entry the table does not hold.
Extended Value(const ProjectModel& m, int n) {
    return IsSysVarNrValid(m, n) ? m.sysvars[static_cast<std::size_t>(n)].wert.ToExtended() : 0;
}

void Call(const std::function<void()>& hook) {
    if (hook) hook();
}

// A change request: when set, carried out, then the variable back to 0.
template <class F>
void OnRequest(ProjectModel& m, int n, F carryOut) {
    if (Value(m, n) == 0) return;
    carryOut();
    // The index is valid here, since an entry the table lacks reads as 0 and has returned above.
    m.sysvars[static_cast<std::size_t>(n)].wert = TReal6{};
}

}  // namespace

void PassDatensatzRequests(const ProjectModel& m, const TInterfaceRequestHooks& hooks) {
    const TDatensatzRequests r = DatensatzRequestsOf(m);
    if (hooks.selectDatensaetze) hooks.selectDatensaetze(r.visu, r.panel);
}

void ApplyInterfaceRequests(ProjectModel& m, TInterfaceRequestState& state,
                            const TInterfaceRequestHooks& hooks) {
    PassDatensatzRequests(m, hooks);
    OnRequest(m, kSysVarMonVarChange, [&] { Call(hooks.rebuildComVars); });
    OnRequest(m, kSysVarGrafVarChange, [&] {
        Call(hooks.rebuildComVars);
        Call(hooks.setupGraph);
    });
    const std::uint16_t init = RealToWordLimited(Value(m, kSysVarInitDialogElements));
    // The state starts at 0, so a first value of 0 triggers nothing; going from 3 to 3.2 doesn't
    // either.
    if (init != state.initDialogSeen) {
        state.initDialogSeen = init;
        Call(hooks.initDialogElements);
    }
}

}  // namespace valdoran
