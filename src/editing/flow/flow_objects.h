#pragma once
// Objects of a process's flow chart as the editor names them: references
// to a step, action, gate, input or branch, their texts for the status bar
// and the questions, the messages of the editing operations, and the marks
// that highlight objects in the drawing.
//
// Texts are Windows-1252.

#include <cstdint>
#include <functional>
#include <string>

#include "editing/flow/flow_layout.h"
#include "project/model/model.h"
#include "project/records/process.h"

namespace valdoran {

// An object of the flow chart: kind, step (the branch number for branch
// starts and ends), index (gate or action) and input.
struct TAblaufObjektRef {
    TAblaufObjektKind kind = TAblaufObjektKind::KeinObjekt;
    std::uint8_t step = 0;
    std::uint8_t index = 0;
    std::uint8_t input = 0;

    bool operator==(const TAblaufObjektRef&) const = default;
    bool Empty() const { return kind == TAblaufObjektKind::KeinObjekt; }
};

TAblaufObjektRef RefOf(const TFlowHit& hit);

// The messages of the editing operations (codes 1..24).
enum TAblaufEditErrorKind : int {
    kFlowErrMaxSteps = 1,
    kFlowErrBranchLengthDelete = 2,
    kFlowErrForkLengthDelete = 3,
    kFlowErrBranchLengthMove = 4,
    kFlowErrForkLengthMove = 5,
    kFlowErrMaxBranches = 6,
    kFlowErrBranchStartBehindEnd = 7,
    kFlowErrBranchEndsElsewhere = 8,
    kFlowErrActionNotDeletable = 9,
    kFlowErrMaxActions = 10,
    kFlowErrCopyActionInStep = 11,
    kFlowErrTargetFull = 12,
    kFlowErrTooManyGates = 13,
    kFlowErrMoveTarget = 14,
    kFlowErrSourceOneInput = 15,
    kFlowErrLastInput = 16,
    kFlowErrMaxInputs = 17,
    kFlowErrInputsExceeded = 18,
    kFlowErrFirstGate = 19,
    kFlowErrMaxGates = 20,
    kFlowErrInputIsGate = 21,
    kFlowErrNotImplemented = 22,
    kFlowErrData = 23,
    kFlowErrBranchExists = 24,
};

// The message of a code; "??" for any other.
std::string FlowEditErrorText(int code);
// Shows it in the project's error box ("FEHLER").
void ShowFlowEditError(int code);

// "Kein Objekt", "Logikbaustein", ...
std::string GetAblaufObjektKindName(TAblaufObjektKind kind);

// "Schritt 3 " without a name, "3 Pumpe" with one.
std::string GetStepLabel(const Prozess& p, int step);
// The label followed by " A" for the abort step and " E" for the end step.
std::string GetStepLabelMarked(const Prozess& p, int step);

// The text of a gate input's condition: "Bedingungnr. falsch" beyond the
// conditions, the translated name of conditions 0 and 1, else the name.
std::string GetConditionText(const ProjectModel& m, int width, int condition);
// The text of an action: "Anweisungsnummer falsch:" + the number (2 digits)
// beyond the statements; the translated name of statement 0; the beginning
// of the source text (at most 100 characters) for a statement whose name
// follows its text and is shorter than the width; else the name, cut to
// the width.
std::string GetActionText(const ProjectModel& m, int width, int statement);

// Kind name + ": " + the step's marked label, and for an action
// "  Aktion k", an input " LB g Eingang i", a gate " LB g".
std::string GetFlowObjectText(const Prozess& p, const TAblaufObjektRef& r);

// What the element shows: an action's text, an input's condition text (both
// cut to 20 characters), else empty; the texts come from the callbacks.
struct TFlowElementTexts {
    std::function<std::string(int statementNr)> action;
    std::function<std::string(int conditionNr)> condition;
};
std::string GetFlowObjectElementText(const Prozess& p, const TAblaufObjektRef& r,
                                     const TFlowElementTexts& texts);

// The questions of the operations.
std::string AskDeleteFlowObjectText(const Prozess& p, TAblaufObjektKind kind, int step);
std::string AskInsertFlowObjectText(TAblaufObjektKind kind, bool behind);
// Placement words: 0 " hinter ", 1 " vor ", 2 " ersetzen ".
std::string FlowPlacementWord(int placement);
// Source phrase + word + target phrase + " kopieren?" / " verschieben?";
// empty for kinds that are not asked about.
std::string AskCopyFlowObjectText(const TAblaufObjektRef& source, const TAblaufObjektRef& target,
                                  int placement, bool move);

// Marks: value 2 set by the mark command, 1 for what an operation produced.
// Setting one first clears the value-1 marks.
void SetFlowMark(Prozess& p, int value, const TAblaufObjektRef& r);
void ClearFlowMarks(Prozess& p);
// The mark of the object (for a step: its action block's and logic block's
// common mark, 0 when they differ).
int FlowMarkOf(const Prozess& p, const TAblaufObjektRef& r);

}  // namespace valdoran
