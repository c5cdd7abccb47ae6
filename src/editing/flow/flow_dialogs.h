#pragma once
// The dialogs the flow chart's editing operations open on a step, its
// actions and its logic block. The element dialogs install them; while one
// is missing, the operation says which dialog is not there yet and changes
// nothing. Each works on the program's project, which the installer binds.

#include <functional>

namespace valdoran {

struct TFlowDialogs {
    // The step condition of step `step` of process `process` (1-based).
    std::function<bool(int process, int step)> stepCondition;
    // The evaluation kind of that step's logic block.
    std::function<bool(int process, int step)> evaluationKind;
    // New action (newAction) or a changed one: choice 0 = write or change
    // the statement, 1 = pick one from the statement list.
    std::function<bool(bool newAction, int& choice)> actionChoice;
    // A logic-gate input: choice 0 = pick a condition, 1 = change it.
    std::function<bool(int& choice, int& inputNumber)> gateInputChoice;
    // A statement / condition picked from its list (number in and out).
    std::function<bool(int& statement)> statementChoice;
    std::function<bool(int& condition)> conditionChoice;
    // The settings notebook of process `process`.
    std::function<bool(int process)> processSettings;
};

TFlowDialogs& FlowDialogs();
void ResetFlowDialogs();

}  // namespace valdoran
