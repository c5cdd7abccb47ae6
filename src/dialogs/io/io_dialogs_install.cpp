/*
 * Hands the IO dialogs and the raw channel access to the rest of the program as callbacks.
 * InstallIODialogs fills the tables behind ElementDialogs and CalibrationHooks. The lambdas that
 * need the services hold their own copy of them and ask for the model, the cards or the IO access
 * when they run, so they work on what the services return at that moment.
 */
#include "dialogs/io/io_dialogs_install.h"

#include <chrono>
#include <thread>

#include "dialogs/io/calibration.h"
#include "dialogs/io/io_variable_dialog.h"
#include "editing/elements/element_commands.h"
#include "project/model/access_hooks.h"

namespace valdoran {

namespace {

// The first variable with exactly this name; an unknown name gets the place after the last, 6 with
// five variables.
int IOVariablePlace(const ProjectModel& m, const IOVAR& rec) {
    const int count = int(m.iovars.Count());
    for (int n = 1; n <= count; ++n)
        if (m.iovars[std::size_t(n)].name.str() == rec.name.str()) return n;
    return count + 1;
}

}  // namespace

bool ReadIOVarRaw(IOAccess& io, IOVAR& var, TReal6& raw) {
    bool ok = false;
    bool done = false;
    io.ReadChannelForVar(var, raw, ok, done);
    return ok && done;
}

bool WriteIOVarRaw(IOAccess& io, IOVAR& var, const TReal6& raw) {
    TReal6 value = raw;
    bool ok = false;
    bool done = false;
    io.WriteChannelForVar(var, value, ok, done);
    return ok && done;
}

void InstallIODialogs(TIODialogServices s) {
    TElementDialogs& d = ElementDialogs();
    d.ioVariable = [s](IOVAR& rec) {
        ProjectModel& m = s.model();
        if (UserMode()) return ShowUserIOVarDlg(nullptr, rec);
        return ShowIOVarDlg(nullptr, m, rec, IOVariablePlace(m, rec));
    };
    d.treiberAt = [s](int number, TTreiberRec& rec) {
        return RegisterTreiber(nullptr, s.cards(), s.model(), number, rec);
    };
    d.ioKarteAt = [s](int number, bool isNew, TIOKarteRec& rec) {
        // The callback takes number before isNew, EditIOKarte the reverse; bool and int convert
        // silently, so a swap would still compile.
        return EditIOKarte(nullptr, s.cards(), s.model(), isNew, number, rec);
    };

    TCalibrationHooks& c = CalibrationHooks();
    c.readRaw = [s](IOVAR& var, TReal6& raw) { return ReadIOVarRaw(s.io(), var, raw); };
    c.writeRaw = [s](IOVAR& var, const TReal6& raw) { return WriteIOVarRaw(s.io(), var, raw); };
    c.cardUsable = [s](int card) {
        ProjectModel& m = s.model();
        // ValidKarte comes first as it guards the table access after it.
        return s.cards().ValidKarte(card) && m.ioKarten[std::size_t(card)].gesperrt == 0;
    };
    c.waitMs = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
    c.markChanged = [s] { s.model().changeFlags[cfIOVars] = kChangedByEditor; };
}

}  // namespace valdoran
