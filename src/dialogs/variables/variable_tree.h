#pragma once
// One tree of all variables of the project, grouped by kind, to pick a
// variable in the element dialogs and to insert one into code.
//
// Every node carries its class in the high and its number in the low 16
// bits of one value: 0 system variable (colour constants and process
// variables included), 1 user variable, 2 IO variable, 63 text variable,
// and in the tree only 999 for "--" (no variable) and 1000 for "Neue
// Variable". The dialog is the tree choice of the framework.

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/messages/ui_hooks.h"
#include "project/model/model.h"
#include "platform/list_controls.h"

namespace valdoran {

inline constexpr int kTreeNoneClass = 999;
inline constexpr int kTreeNewClass = 1000;

std::int32_t TreeNodeValue(int cls, int number);

struct TVariableTreeOptions {
    bool colourConstants = false;
    bool newVariable = false;
    bool none = false;
};

// Clears the tree and fills it; the node whose class and number are those
// to select (or "--" for class 999 or number 0) is returned. Group nodes
// carry the data 0, which the tree choice does not take.
TTreeControl::Node FillVariableTree(const ProjectModel& m, TTreeControl& tree,
                                    const TVariableTreeOptions& options, int selectClass,
                                    int selectNumber);

// The chosen variable as class and number (in: the one to preselect).
// "--" gives 0 and 0; "Neue Variable" creates a user variable (its dialog
// with the input-error boxes kept quiet) and ok is the creation's result.
bool AskVariableChoice(TWindowRef owner, ProjectModel& m, std::string_view caption,
                       std::string_view okCaption, std::string_view cancelCaption, int& cls,
                       int& number, const TVariableTreeOptions& options);
// "Variable in Code einfügen" with "Einfügen" and "Abbruch", the colour
// constants and "Neue Variable".
bool AskVariableForCode(TWindowRef owner, ProjectModel& m, int& cls, int& number);
// A variable; for a process variable also its process number (0..15).
bool AskProcessNumber(TWindowRef owner, ProjectModel& m, std::string_view caption, int& cls,
                      int& number, std::uint16_t& process);

}  // namespace valdoran
