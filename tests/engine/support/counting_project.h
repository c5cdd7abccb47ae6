#pragma once
// A project for the program object's run: process 1 adds 1 to the user
// variable "zaehlstand" in every project cycle, for ever or, with an end step,
// until the run is asked to end; an abort step adds 1 to "abgebrochen".

#include <string>

#include "engine/support/cycle_project.h"
#include "engine/support/statement_test_support.h"
#include "project/model/model.h"
#include "project/records/process_defaults.h"

namespace valdoran::testing_support {

struct TCountingProjectVars {
    int counter = 0;  // "zaehlstand"
    int aborts = 0;   // "abgebrochen"
    int ends = 0;     // "beendet"
};

// Process 1 of the model: step 1 counts, step 2 waits for the next cycle and
// goes back to step 1; with endStepWaits the end step 3 waits for ever (an
// end that never completes), else it counts "endlaeufe" and the process
// ends; step 4 is the abort step. (Not "zaehler": that is a system
// function's name, which the project check refuses as a variable's.)
inline TCountingProjectVars MakeCountingProject(ProjectModel& m, Extended cycleTimeMs,
                                                bool withEndStep = false,
                                                bool endStepWaits = false) {
    TCountingProjectVars v;
    v.counter = AddVariable(m, "zaehlstand");
    v.aborts = AddVariable(m, "abgebrochen");
    v.ends = AddVariable(m, "beendet");
    const int count = AddStatement(m, "zaehlstand = zaehlstand + 1;");
    const int abort = AddStatement(m, "abgebrochen = abgebrochen + 1;");
    const int end = AddStatement(m, "beendet = beendet + 1;");
    m.param.basistaktMs = TReal6::From(cycleTimeMs);
    Prozess& p = m.prozesse[1];
    p.name = "Zaehlen";
    p.nummer = 1;
    p.cycleTime = m.param.basistaktMs;
    p.stepCount = 4;
    p.lastBranch = 0;
    p.branches[0] = TZweigRec{};
    p.branches[0].firstStep = 1;
    p.branches[0].lastStep = 2;
    for (int s = 1; s <= 4; ++s) {
        NewLogikblock(p.Logikblock(s));
        p.Schritt(s).actionCount = 0;
    }
    testing_cycle::StepBuilder(p, 1).Do(count).Kind(kCondIgnored);
    // A wait of one process cycle (the shortest wait time there is).
    testing_cycle::StepBuilder(p, 2).JumpUnless(testing_cycle::kNever, 1).WaitCycles(1).Block().waitTime = 0;
    if (withEndStep) {
        testing_cycle::StepBuilder step(p, 3);
        if (endStepWaits)
            step.WaitFor(testing_cycle::kNever);
        else
            step.Do(end);
        p.endStep = 3;
    }
    testing_cycle::StepBuilder(p, 4).Do(abort);
    p.abortStep = 4;
    m.param.prozessZahl = 1;
    return v;
}

}  // namespace valdoran::testing_support
