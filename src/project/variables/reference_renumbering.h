#pragma once
// Keeping the stored references to variables right when a variable is
// deleted or inserted (and the process numbers they carry when a process
// is deleted or inserted): the references of the settings, the storage
// processes, the profiles, the element links of the visualisations and
// control panels, the embedded variables of the text variables and the
// wait-time variables of the logic blocks.
//
// Classes are compared in either numbering (0/71, 1/72, 2/73).

#include "project/model/model.h"
#include "project/visu/visu_datasets.h"

namespace valdoran {

// Variable k of the class was deleted: every reference of the class to a
// number above k moves down by one, a reference to k itself becomes 0 (it
// names no variable any more), and every part that changed is marked
// modified (settings 0, storage processes 13, profiles 14, visualisations
// 10, control panels 9, text variables 11, process p 25 + p). For text
// variables (63) the deleted variable's name is shown first.
void RenumberReferences(ProjectModel& m, VisuDatasets& sets, int operandClass, int deleted);

// A variable was inserted at number k of the class: every reference of the
// class (the same places as above) to a number from k on moves up by one,
// and every part that changed is marked modified. For text variables the
// name is shown first.
void InsertReferences(ProjectModel& m, VisuDatasets& sets, int operandClass, int inserted);

// Process k was deleted: every stored reference that names a process above
// k (the process of a monitor, graphic, storage-column, profile-column or
// text-variable reference, the display process of the settings and the
// process of the visualisation and control-panel elements) moves
// down by one, one that named k becomes 0 (the current process), and every
// part that changed is marked modified as above.
void RenumberProzessReferences(ProjectModel& m, VisuDatasets& sets, int deleted);

// A process was inserted at number k: the same references to a process from
// k on move up by one.
void InsertProzessReferences(ProjectModel& m, VisuDatasets& sets, int inserted);

// Adds the amount to every element link of the group whose class is the
// given one and whose number is at least `from`: property entries 1..15 of
// every element of every data set and, for 3D object references (kind 40),
// the entries 1..15 of their camera block. The current set first gets its
// saved head back. Any change marks the group modified.
void ShiftVisuReferences(ProjectModel& m, VisuDatasets& sets, int amount, int group,
                         int operandClass, int from);

}  // namespace valdoran
