#pragma once
// The visualisation and control-panel code of the generated DOS program:
// the language text functions of the elements' texts, one call of the
// target's element painters (ZeigVoFeld, ZeigVoTextFeld) per displayed
// element, one input procedure per control element (InputVOFeld), the
// dispatchers the kit calls through procedure variables (VisuOutput,
// AllVisuInput, BedfeldOutput, AllBedfeldInput) and the DOS bitmaps of
// bitmap elements. The elements are those of the start data sets, in list
// order; an element's index is its position from 1.
//
// Every text function that a call refers to is written (an empty one when
// no element has a text), and the language dispatcher names only the
// functions that were written, the other languages falling back to
// language 0: the program compiles whatever dictionaries were at hand.
// An input procedure calls InputVOFeld only for a value linked to a user or
// IO variable (the only ones a program can assign).

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "export/dos/pascal_writers.h"
#include "project/names/element_kinds.h"
#include "project/visu/visu_element.h"

namespace valdoran {

inline constexpr std::string_view kVisuTextBase = "vfeldname";
inline constexpr std::string_view kBedfeldTextBase = "bfeldname";

// Not deleted, and visible or with its visibility linked.
bool IsExportedElementDisplayed(const visibobjekt& e);

// The visibility condition of an element: "true" when not linked, else the
// linked variable, the operator of the compare code and the compare value.
std::string VisuVisibilityCondition(const ProjectModel& m, const visibobjekt& e);

// The comments and the painter call of element `index` (from 1) of the
// list; runningNr the element's number among the numbered kinds.
void WriteVisuElementOutput(TDosGeneration& g, TSourceFile& f, std::span<const visibobjekt> elements,
                            int index, int runningNr, std::string_view base);

// The visualisation's input part: its text functions, the input procedures
// of its control elements and AllVisuInput; the number of input elements.
// The microcontroller program writes it without "far".
int WriteVisuInputCode(bool farFlag, TDosGeneration& g, TSourceFile& f);

// The visualisation part of the main program (text functions, input
// procedures, AllVisuInput, VisuOutput, DOS bitmaps); g.visuInputCount is
// the number of its input elements.
void WriteVisuCode(bool farFlag, TDosGeneration& g, TSourceFile& f, std::string_view exportFolder);
// The control-panel part (text functions, input procedures, ZeigBedfeld
// procedures, AllBedfeldInput, BedfeldOutput, DOS bitmaps);
// g.bedfeldInputCount is the number of its input elements.
void WriteBedfeldCode(bool farFlag, TDosGeneration& g, TSourceFile& f, std::string_view exportFolder);

}  // namespace valdoran
