#pragma once
// The monitor and change-detection pieces of the generated main program:
// "Procedure Zeigwerte" shows the project's monitor variables on the
// target's display through the display unit's zeigwert; visuvarchanged and
// visuchanged tell the display whether a watched variable changed.

#include <span>
#include <vector>

#include "export/dos/pascal_writers.h"
#include "project/records/operand_ref.h"
#include "project/visu/visu_element.h"

namespace valdoran {

// The variables the displayed, non-control elements link by their
// properties 1..15 (text variables left out), each once, at most 399.
std::vector<TOperandRef> CollectVisuVariables(std::span<const visibobjekt> elements);

void WriteVisuChangeDecl(TSourceFile& f, std::size_t count);
void WriteVisuChangeProcs(const ProjectModel& m, TSourceFile& f, const std::vector<TOperandRef>& vars);
// farFlag: the DOS program's procedures are "far".
void WriteZeigwerte(const ProjectModel& m, TSourceFile& f, bool farFlag);
void WriteZeigwerteEmpty(TSourceFile& f);
// The input dispatcher over the displayed control elements (none: an
// empty body); the number of elements is the visualisation input count.
int WriteAllVisuInput(bool farFlag, TSourceFile& f, std::span<const int> controlElements);

// A variable's value in Pascal: its name, system variables through the
// kit's sysvar(n).
std::string VariableValueText(const ProjectModel& m, const TOperandRef& r);

}  // namespace valdoran
