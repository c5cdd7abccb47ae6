#pragma once
// The element hierarchy of a visualisation or control-panel data set: an
// object definition (kinds 0, 39) owns components, which name it as their
// parent (16 bit at 4); an object reference (kinds 24, 40) shows the
// components of the definition whose number it holds (byte at 1). Top-level
// elements have parent 0. A definition has parent 0, a parent lies in
// 1..count and is a definition, a definition number lies in 0..count:
// CheckVisuHierarchy restores that, and every operation here leaves it so.
//
// Deleting works on a mark set of its own (TVisuDeleteMarks), never on the
// records' changed word at 2, which input, list refills and undrawn changes
// use for other values.

#include <bitset>
#include <cstdint>
#include <functional>
#include <string>

#include "project/visu/visu_record.h"

namespace valdoran {

class VisuDatasets;

// Element numbers 0..171 that a delete takes.
using TVisuDeleteMarks = std::bitset<kVisuSetRecords>;
// Frees the window control of an input element before it is dropped.
using TFreeVisuControl = std::function<void(VisuRecordSpan element)>;

// Definition numbers are bytes: a reference shows definition rec[1].
inline int GetVisuDefNr(ConstVisuRecordSpan rec) { return rec[1]; }
void SetVisuParent(VisuRecordSpan rec, int parent);
void SetVisuDefNr(VisuRecordSpan rec, int definition);

// The four repairs over elements 1..count, one message each (ShowMeldung);
// the number of findings.
int CheckVisuHierarchy(VisuDatensatzSlot& set, int count);
// The same on the current data set of a group; with a finding the group's
// data are marked changed (no undo copy).
int CheckVisuHierarchy(VisuDatasets& sets, int group);

// Follows the parents from the element (at most 10 steps) and tells whether
// the walk ends at an object definition.
bool IsInVisuObjektDef(const VisuDatensatzSlot& set, int count, int element);

// Record `from` moves to position `to` (drawing order); parents and
// definition numbers follow; then CheckVisuHierarchy.
void MoveVisuElement(VisuDatensatzSlot& set, int count, int from, int to);

// Deletes the element with all its components; count shrinks.
void DeleteVisuElement(const TFreeVisuControl& freeControl, int& count, int element,
                       VisuDatensatzSlot& set);
// Deletes the marked elements, every deleted-kind element, the given one
// (0 = none) and all their components and compacts the set: kept elements
// move down in order, parents and definition numbers are mapped, a
// reference whose definition went gets 0 ("voloeschen2 voobjdefnr=0").
// Records behind the new count are cleared.
void DeleteMarkedVisuElements(const TFreeVisuControl& freeControl, int& count, int element,
                              VisuDatensatzSlot& set, TVisuDeleteMarks marks);

// Object references (24, 40) among 1..count that show the definition.
int CountVisuReferences(const VisuDatensatzSlot& set, int count, int definition);

// A free record of the set (the first deleted one, else count + 1 while
// count is below 171); the count grows when the slot lies behind it.
bool AllocVisuSlot(VisuDatensatzSlot& set, int& count, int& number);
// The number of records an import may take: deleted ones plus the room
// behind count.
int CountFreeVisuSlots(const VisuDatensatzSlot& set, int count);

// The 760 bytes, with the run-time fields of the copy cleared: control
// number at 14, control at 16, bitmaps at 282 and 286, font at 290.
void CopyVisuRecord(ConstVisuRecordSpan source, VisuRecordSpan target);
// Link-active 0 in entries 0..14.
void UnlinkVisuElement(VisuRecordSpan element);
// Entries 0..14 of elements 1..count linked to (class, number); with
// replace they are linked to (new class, new number) instead.
int ReplaceVisuLinks(VisuDatensatzSlot& set, int count, int cls, int number, bool replace,
                     int newClass, int newNumber);
// Linked entries 0..14 of the element and of its components.
int CountVisuTreeLinks(const VisuDatensatzSlot& set, int count, int element);
// "Objekt enthält n Verknüpfungen. Verknüpfungen löschen?"
std::string VisuTreeLinksQuestion(int links);

// Copies every component of the source parent into a free slot as a
// component of the new parent, while the set has room; createControl (when
// set) makes the window control of a copied input element. Then
// CheckVisuHierarchy. The number copied.
int CopyVisuComponents(VisuDatensatzSlot& set, int& count, int newParent, int sourceParent,
                       const std::function<void(int element)>& createControl = {});

// Copies element `element` of another data set, and its components, into
// the target: the copy gets the target parent, its components the copy;
// links removed with unlink. A definition that a copied reference shows is
// copied too (once, with its components) and the reference renumbered; one
// that finds no room leaves the reference at 0. Then the target is checked.
// The new element's number, 0 when the target is full.
int CopyVisuTreeBetweenSets(bool unlink, int element, int targetParent, VisuDatensatzSlot& target,
                            int& targetCount, const VisuDatensatzSlot& source, int sourceCount);

// Completes a copy made in the editor: placement 1 makes it a component of
// the chosen parent; in the 2D display view (32) an input element gets its
// control; a copied definition gets copies of the source definition's
// components; the group's data are marked changed.
struct TVisuCopyFinish {
    int viewType = 0;
    int placement = 0;
    int chosenParent = 0;
    std::function<void(int group, int element)> createControl;
};
void FinishVisuCopy(VisuDatasets& sets, int group, int element, int sourceDefinition,
                    const TVisuCopyFinish& how);

}  // namespace valdoran
