#pragma once
// The element commands of the visualisation editor on the current data set
// of a group (1 visualisations, 2 control panels): new element, copy,
// delete, the moves to the back, to the front and of a range, the copy
// buffer and the chosen element. Each command that changes the set stores
// an undo state under its title.
//
// The dialogs the commands open (kind choice, element dialog, range,
// questions) come through TVisuEditHooks; a hook that is not set answers
// "cancelled", so nothing changes.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/numbers/real6.h"
#include "project/visu/visu_datasets.h"
#include "project/visu/visu_record.h"

namespace valdoran {

struct TVisuEditHooks {
    // The kind of a new element and, for a reference, the definition it
    // shows (0 for any other kind); false: cancelled.
    std::function<bool(int& kind, int& definition)> chooseKind;
    // The kind of a new object definition: 0 "2D-Objektdef." or 39
    // "3D-Objektdef", preset to the kind given; false: cancelled.
    std::function<bool(int& kind)> chooseDefinitionKind;
    // The element dialog on element n of the set; true on OK.
    std::function<bool(int n)> editElement;
    // "Bereich Verschieben": von, bis, nach preset to the current element.
    std::function<bool(int& from, int& to, int& target)> askRange;
    // A question that the user's confirmation setting may skip; true = yes.
    std::function<bool(const std::string& text)> confirm;
    // A failure inside a command, for the communication log.
    std::function<void(const std::string& line)> log;
    // The window control of an input element and the 3D body of a 3D kind.
    std::function<void(int group, int n)> createControl;
    std::function<void(int group, int n)> build3DBody;
};

// The editor state of one window: its group, the element numbers it lists
// and its current element, the list mode (0 top level, 1 components of the
// edited definition, 2 definitions).
struct TVisuEditState {
    int group = 1;
    int listMode = 0;
    int current = 0;
    bool displayView = false;  // the window draws the visualisation
    std::vector<int> shown;
    bool Shows(int n) const;
};

// Program-wide: the definition whose components are edited, the copy
// buffer (kind 255 = empty) and the chosen element.
struct TVisuEditGlobals {
    int editedDefinition = 0;
    int entryElement = 0;
    VisibobjektBytes buffer{};
    bool bufferFull = false;
    int chosenGroup = 0;
    int chosenElement = 0;
};
TVisuEditGlobals& VisuEditGlobals();

// The first deleted record or the one behind the last while fewer than 171
// elements exist; 0 after "Kein weiteres VObjekt möglich".
int AllocVisuSlot(VisuDatasets& sets, int group);

// Kind name, a blank and the number of elements of that kind among 1..count
// (the element itself included), at most 40 characters: the name of an
// element without a name of its own.
std::string MakeVisuAutoName(const VisuDatensatzSlot& set, int count, int n);
// The name is an automatic one: the part before its first blank (at the
// third place or later) is a kind name, or, as in files of earlier
// versions, it starts with a kind name without blanks and then "_" or a
// digit.
bool HasVisuKindPrefix(const std::string& name);

// The record's run-time parts: control index, control, bitmaps, font.
void ClearVisuRunParts(VisuRecordSpan element);
// The element's own name (at offset 32, at most 40 characters).
void SetVisuObjectOwnName(VisuRecordSpan element, const std::string& name);
// The components (elements 1..count with parent `source`) copied once more
// with parent `target`, while slots are free; the number made.
int CopyVisuComponents(VisuDatasets& sets, int group, int source, int target, int count);

// The commands; true when the set changed.
bool NewVisuObject(VisuDatasets& sets, TVisuEditState& w, const TVisuEditHooks& hooks);
bool CopyVisuObject(VisuDatasets& sets, TVisuEditState& w, const TVisuEditHooks& hooks,
                    bool withDialog, int source);
bool DeleteVisuElement(VisuDatasets& sets, TVisuEditState& w, const TVisuEditHooks& hooks, int n);
bool DeleteVisuDefinition(VisuDatasets& sets, TVisuEditState& w, const TVisuEditHooks& hooks, int n);
bool MoveVisuObjectBack(VisuDatasets& sets, TVisuEditState& w, int n);
bool MoveVisuObjectForward(VisuDatasets& sets, TVisuEditState& w, int n);
// Positions 1..count; "nach" inside "von".."bis" moves nothing.
bool MoveVisuObjectRange(VisuDatasets& sets, TVisuEditState& w, const TVisuEditHooks& hooks);
bool CopyVisuObjectToBuffer(VisuDatasets& sets, const TVisuEditState& w, int n);
bool InsertVisuObjectFromBuffer(VisuDatasets& sets, TVisuEditState& w, const TVisuEditHooks& hooks);
bool RememberVisuObject(const TVisuEditState& w);

// The window control of input element n: its changed flags (entries
// 1..15) and change count cleared, the group's next control id given to it
// (16 bit at 14), the control state made by the visualisation engine; the
// id, 0 for an element that is no input element.
int CreateVisuControlFor(VisuDatasets& sets, int group, int n);
// After a change: the control of an input element made anew; an element
// that stopped being an input element loses its control.
void RefreshVisuObjectLinks(VisuDatasets& sets, int group, int n);
void RefreshVisuObjectAfterEdit(VisuDatasets& sets, int group, int n, int oldKind);
// Entries 1..15 that differ between the copy and the element get their
// changed flag; with `apply` every other element of the same kind takes
// them. The number of changed entries.
int CopyChangedEntriesToKind(VisuDatensatzSlot& set, int count, int n, ConstVisuRecordSpan before,
                             bool apply);

// Takes record `from` out and puts it in at `to` (1..count), renumbering
// the parent and definition numbers of every element.
void MoveVisuRecord(VisuDatensatzSlot& set, int count, int from, int to);

}  // namespace valdoran
