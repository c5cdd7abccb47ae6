#pragma once
// Value entry through the controls of visualisations and control panels:
// when the user confirms an input (Enter in an edit, a click on a check box
// or button, a choice in a selection field, a slider released) while a
// project runs, the handler finds the element by the control's number,
// checks the value and writes it to the variable linked to the element,
// marks the element (its caption-changed word 1) so that the next update
// brings its control up to date, and reports the result in the status
// line. An invalid or out-of-range typed value never reaches the variable:
// the control shows its previous text again. While no project runs, the
// same event selects the element in the editor.
//
// In master mode the value is not written here: it becomes the pending
// value for the slave (PendingSlaveValue), which WriteSlaveTransfer hands
// to the slave communication.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/numbers/real6.h"
#include "project/visu/visu_record.h"

namespace valdoran {

class TACW;
class TVisuControl;
class tvxpscrollbar;
class ValdoranProgram;
class ProjectModel;

struct TPendingSlaveValue {
    int operandClass = 0;
    int number = 0;
    TReal6 value;
    bool toSend = false;  // the value waits to be sent
};
TPendingSlaveValue& PendingSlaveValue();
// Hands the pending value to the slave; false when that failed. Installed
// with the program (the slave link); none: nothing can be sent.
extern std::function<bool(const TPendingSlaveValue&)> WriteSlaveTransfer;

// What the inputs of a run did: set to 1 by a passed value, the tick of the
// last input, and the number of inputs.
struct TVisuInputStat {
    std::uint8_t inputHappened = 0;
    std::uint32_t lastInputTick = 0;
    std::uint32_t inputCount = 0;
    std::string lastStatus;  // the last status line of an input
    std::string lastReport;  // the last unknown or duplicate id report
};
TVisuInputStat& VisuInputStat();

// Input is not taken (a modal step of the window runs).
extern bool VisuInputSuppressed;

// Before a display step: the model its links read, and what the step needs
// of the run: whether a project runs, whether it is held, and whether the
// controls take input now (a run is active and no modal step holds them).
void PrepareVisuUpdate(ProjectModel* model);

// The entry of buttons, check boxes, edits, memos and selection fields.
void HandleControlInput(TACW& window, int id);
// The scroll handler of the sliders (scroll code 5, thumb tracking, passes
// nothing).
void HandleVisuScroll(TACW& window, tvxpscrollbar& sender, int code, int position);
void PassControlValue(TACW& window, int group, int id, int position);
// A click at (x, y) in the window that shows a group's controls during a
// run: the topmost switch (kind 16) drawn there changes its state (0 and 1)
// and hands it to its linked variable. False when no switch was hit or the
// window takes no input now.
bool ClickVisuSwitchAt(TACW& window, int x, int y);
void ReadControlValue(TACW& window, int position, VisuRecordSpan element, std::string& message,
                      bool& passed);
void SetLinkedVariable(int operandClass, int number, TReal6 value);
// Editor: the last element of the group with a control of this number
// becomes the current one (its own control toggled when it already is).
void SelectElementByControlId(TACW& window, int group, int& current, int id);
// The help request of a control: "Zu diesem Thema ist keine Hilfe vorhanden".
void HandleVisuHelpRequest(bool& handled);

// The handlers installed into the control classes (VisuClickProc,
// VisuScrollProc, VisuPopupProc) with the window that owns each control;
// the model of the program object for the controls (InstallVisuControlModel).
void InstallVisuValueEntry(ValdoranProgram& program);
// The profile (field kind 2) and storage-process tables of selection
// fields' list boxes: header line first, nothing for an invalid number.
std::vector<std::string> VisuProfileTable(ValdoranProgram& program, int p);
std::vector<std::string> VisuStorageTable(ValdoranProgram& program, int s);
void InstallVisuListTables(ValdoranProgram& program);
void RemoveVisuValueEntry();

}  // namespace valdoran
