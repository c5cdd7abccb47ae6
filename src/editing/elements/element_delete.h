#pragma once
// Deleting elements. References are plain element numbers, so an element
// is deleted only when nothing uses it (the usage analysis counts anew
// first); a used one is refused with its users named. After a deletion
// every reference to a later element of the kind is lowered by one: in
// the flows, the compiled code, the settings, the storage processes, the
// profiles, the text variables and the visualisation links.

#include <string>

#include "project/model/model.h"
#include "project/visu/visu_datasets.h"

namespace valdoran {

// Every operand of the class numbered from `from` on, in the code records of
// the conditions, the code statements and the own procedures and functions,
// moves by amount (-1 after a deletion, +1 before an insertion).
void ShiftCodeOperands(ProjectModel& m, int operandClass, int from, int amount);

// After statement n (condition n) went: in every process every action's
// statement number (every gate input's condition) above n falls by 1, and
// the process is marked changed. Inputs that name another gate stay.
void ShiftActionStatementsDown(ProjectModel& m, int n);
void ShiftInputConditionsDown(ProjectModel& m, int n);
// Every action that calls statement `from` calls `to` (process marked changed).
void ReplaceActionStatement(ProjectModel& m, int from, int to);

class ElementDeletion {
  public:
    // The confirmation mode the delete command passed last; the text
    // variables deleted without use are confirmed in it too.
    static bool& CurrentConfirmMode();

    ElementDeletion(ProjectModel& m, VisuDatasets& sets) : m_(m), sets_(sets) {}

    // Each deletes element n after the confirmation (always asked with
    // confirm, else only while confirmations are on); true when deleted.
    bool DeleteAnweisung(bool confirm, int n);
    bool DeleteBedingung(bool confirm, int n);
    bool DeleteVariable(bool confirm, int n);
    bool DeleteIOVariable(bool confirm, int n);
    bool DeleteTextVariable(bool confirm, int n);
    bool DeleteUproc(bool confirm, int n);
    bool DeleteUfunc(bool confirm, int n);
    bool DeleteSpeicherprozess(bool confirm, int n);
    // Refused while an IO card uses the driver.
    bool DeleteTreiber(bool confirm, int n);
    // Refused while an IO variable names the card.
    bool DeleteIOKarte(bool confirm, int n);

    // Every unused element of a list (view 5, 6, 13..17; 1 all of them);
    // with selective set each is offered first. The number deleted.
    int DeleteUnreferencedElements(int viewType, bool selective);
    // The command: asks whether to delete the unused elements and whether
    // only chosen ones, then deletes them. The number deleted.
    int DeleteUnreferencedCommand(int viewType);
    // One line per element without use.
    std::string ListUnreferencedElements();

    // Deletes statement n (routine n) that a merge left without use, without
    // the confirmation; true when deleted.
    bool DeleteMergedAnweisung(int n);
    bool DeleteMergedRoutine(bool functions, int n);

    // Operands of the class above n in every code record go down by one.
    void ShiftOperandNumbers(int operandClass, int n);
    // Simulation routine numbers above n of outputs (procedures) or
    // inputs (functions) go down by one.
    void ShiftSimulationRoutines(int n, bool outputs);

  private:
    bool Confirm(bool confirm, const char* kindWord);
    bool Offer(bool selective, const std::string& name);
    std::string UsersOf(int operandClass, int n);
    bool DeleteRoutine(bool functions, bool confirm, int n);
    int DeleteUnusedOfKind(int viewType, bool selective);

    ProjectModel& m_;
    VisuDatasets& sets_;
    bool unconfirmed_ = false;  // a merge deletes without asking
};

}  // namespace valdoran
