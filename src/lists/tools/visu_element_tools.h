#pragma once
// Tools over the elements of a visualisation data set: changing an
// element's kind (and that of every element of the kind), and carrying the
// variable links the user changed in one element over to the elements of
// the same kind, the linked numbers shifted by 1, 2, 3 ... .
//
// The kind choice, the element's properties dialog and the number input
// come from the caller (TVisuToolDialogs); without them the tool says that
// the dialog is not available and changes nothing.

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "project/visu/visu_element.h"

namespace valdoran {

// Property entries 0..14 take part in link comparison and copying.
inline constexpr int kVisuLinkEntries = 15;

struct TVisuToolDialogs {
    // The kind dialog: the new kind; 3D kinds offered when asked. False:
    // cancelled.
    std::function<bool(int& kind, bool offer3D)> chooseKind;
    // The properties dialog of element n (from 1). False: cancelled.
    std::function<bool(visibobjekt& element, int n)> editProperties;
    // A number within lowest..highest with caption and prompt. False:
    // cancelled.
    std::function<bool(std::string_view caption, std::string_view prompt, int lowest,
                       int highest, int& value)>
        askNumber;
    // How many elements the operand class has (the highest linkable number).
    std::function<int(int operandClass)> classCount;
    // After the kind was stored: an undo state of the data set, the
    // elements marked changed, the window repainted.
    std::function<void()> changed;
};

// The dialogs the program installs for the commands (the visualisation's
// kind choice and properties dialog, a number input, the class counts);
// empty until then.
TVisuToolDialogs& VisuToolDialogs();

// The note when a dialog the tool needs is missing.
inline constexpr const char* kVisuDialogMissing = "Der Elementdialog ist noch nicht verfügbar";

// Entries 0..14 of a and b (value, link active, linked class and number):
// each differing entry is counted and gets its changed flag set in b, the
// others' flags cleared.
int CompareVisuLinks(const visibobjekt& a, visibobjekt& b);

// The entries whose changed flag is set in the template go into element n;
// a linked entry gets the offset added (with addOffset) and its number
// asked. A cancelled properties dialog restores the element (ok false).
void CopyVisuLinks(const TVisuToolDialogs& dialogs, int n, bool addOffset, bool& ok,
                   visibobjekt& element, const visibobjekt& templ, int offset);

// Asks whether to shift the linked numbers, then offers each further
// element of the template's kind ("<title> ändern"); the k-th of them gets
// the offset k.
void UpdateLinksOfSameType(const TVisuToolDialogs& dialogs, int templateNumber,
                           std::span<visibobjekt> elements);

// Refuses object definitions and, in the views 32, 528 and 530, input
// elements; asks, then lets the user choose the new kind. True with the new
// kind when the change may go on.
bool CheckVisuTypeChange(const TVisuToolDialogs& dialogs, int viewType, const visibobjekt& element,
                         int& newKind);

// Every element of the old kind gets the new kind and its properties
// dialog; one whose dialog is cancelled gets its old kind back.
void ChangeAllOfType(const TVisuToolDialogs& dialogs, std::span<visibobjekt> elements, int oldKind,
                     int newKind);

// The kind of element n (from 1) changes after CheckVisuTypeChange; a
// cancelled properties dialog brings the old kind back; on yes to "Alle
// weiteren Elemente dieses Typs ändern?" every element of the old kind
// follows. True when the element's kind changed.
bool ChangeVisuElementType(const TVisuToolDialogs& dialogs, int viewType,
                           std::span<visibobjekt> elements, int n);

}  // namespace valdoran
