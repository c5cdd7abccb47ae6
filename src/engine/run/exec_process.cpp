// ExecProzess and ExecProzesschritt: another process's cycle, run at once
// inside the calling action.

#include <algorithm>

#include "engine/interpreter/interpreter.h"
#include "engine/routines/routine_args.h"
#include "engine/run/process_cycle.h"
#include "engine/tables/sys_routines.h"
#include "foundation/text/cp1252.h"
#include "foundation/numbers/number_helpers.h"
#include "foundation/numbers/number_text.h"
#include "project/model/model.h"
#include "project/run/process_run.h"

namespace valdoran {

bool ProzessCycle::ExecProzess(int n) {
    return RunNested(n, 0);
}

// Step 0 is refused here because RunNested reads it as "go on from the process's current step".
bool ProzessCycle::ExecProzesschritt(int n, int step) {
    if (step < 1) return false;
    return RunNested(n, step);
}

bool ProzessCycle::RunNested(int n, int step) {
    ProjectModel& m = interpreter.model;
    const int caller = m.prozesse.CurrentNr();
    const int count = std::min<int>(m.param.prozessZahl, kMaxProzesse);
    // The range check comes before m.prozesse[n] is indexed below. With 5 processes in the
    // project, n = 6 is refused without an error line.
    if (n == caller || n < 1 || n > count) return false;
    if (step > 0 && step > m.prozesse[n].UsedSteps()) return false;
    if (IsRunning(n)) {
        // A runs B, B runs A ...: refused instead of recursing without end.
        interpreter.ErrorLine("Prozess " + LongToStr(n) + " läuft bereits"_cp);
        return false;
    }

    // The nested cycle overwrites the interpreter's place at each step, so the calling action's
    // place is kept for its later error and trace entries.
    const TInterpreterPlace place = interpreter.place;
    const int varAccess = m.varAccessProzess;
    SelectProzess(m, n);
    TProzessRunRec& run = m.RunState(n);
    // Only the step number moves; the dwell counts and edge memory of the target step stay as they
    // were.
    if (step > 0) run.schritt = static_cast<std::uint16_t>(step);
    RunProzessCycle(m.param.volleGatterauswertung, m.param.warteBedIgnorieren, m.prozesse[n], run);
    SelectProzess(m, caller);
    // Set after the caller is selected again, so that the saved value stands whatever the
    // selection does.
    m.varAccessProzess = varAccess;
    interpreter.place = place;
    // True says that the cycle was run, not that it went well: a run error shows in the stop code
    // of process n.
    return true;
}

void ProzessCycle::InterpreterProcedure(int n, TSysParamBlock& block, bool& ok) {
    if (n == kProcExecProzess) {
        ok = ExecProzess(RealToWordLimited(ArgValue(block, 1)));
    } else if (n == kProcExecProzesschritt) {
        ok = ExecProzesschritt(RealToWordLimited(ArgValue(block, 1)),
                               RealToWordLimited(ArgValue(block, 2)));
    } else if (previousProcedures_) {
        // Other procedure numbers go down the chain of hooks, which sets ok itself.
        previousProcedures_(n, block, ok);
    } else {
        interpreter.routines.dispatcher.ProtocolRoutineError(false, n, "noch nicht verfügbar"_cp);
        ok = false;
    }
}

}  // namespace valdoran
