/*
 * Fills the flow chart's table of dialog callbacks, so that the editing code can open dialogs
 * through FlowDialogs(). The callbacks that take a process number refuse one out of range before
 * they ask for the project. The two step dialogs also mark the process changed after OK.
 */
#include "dialogs/process/flow_dialogs_install.h"

#include "dialogs/choice/action_choice_dialog.h"
#include "dialogs/choice/condition_choice_dialog.h"
#include "dialogs/choice/statement_choice_dialog.h"
#include "dialogs/process/evaluation_kind_dialog.h"
#include "dialogs/process/process_settings_edit.h"
#include "dialogs/process/step_condition_dialog.h"
#include "editing/flow/flow_dialogs.h"

namespace valdoran {

namespace {

// Process numbers count from 1, so 0 is refused as well; the callbacks rely on this before they
// index the processes.
bool ValidProcess(int p) {
    return p >= 1 && p <= kMaxProzesse;
}

}  // namespace

void InstallFlowDialogs(std::function<ProjectModel&()> model) {
    TFlowDialogs& d = FlowDialogs();
    // Only the process is checked here; ShowStepConditionDlg checks the step itself and returns
    // false for a bad one, which leaves the process unmarked.
    d.stepCondition = [model](int process, int step) {
        if (!ValidProcess(process)) return false;
        ProjectModel& m = model();
        const bool ok = ShowStepConditionDlg(nullptr, m, process, step);
        if (ok) MarkProcessEdited(m, process);
        return ok;
    };
    d.evaluationKind = [model](int process, int step) {
        if (!ValidProcess(process)) return false;
        ProjectModel& m = model();
        const bool ok = ShowEvaluationKindDlg(nullptr, m, process, step);
        if (ok) MarkProcessEdited(m, process);
        return ok;
    };
    d.actionChoice = [](bool newAction, int& choice) {
        return AskActionChoice(nullptr, newAction ? 1 : 0, choice);
    };
    d.gateInputChoice = [](int& choice, int& inputNumber) {
        return AskGateInputChoice(nullptr, choice, inputNumber);
    };
    d.statementChoice = [model](int& statement) {
        return AskStatementChoice(nullptr, model(), statement);
    };
    d.conditionChoice = [model](int& condition) {
        return AskConditionChoice(nullptr, model(), condition);
    };
    // No marking here, because EditProcessSettings marks the processes it changed itself,
    // including those applied before a cancel.
    d.processSettings = [model](int process) {
        if (!ValidProcess(process)) return false;
        return EditProcessSettings(nullptr, model(), process);
    };
}

}  // namespace valdoran
