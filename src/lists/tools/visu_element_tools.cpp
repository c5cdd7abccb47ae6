/*
 * Changes the kind of visualisation elements and carries changed variable links over to elements
 * of the same kind. For links, CompareVisuLinks has to run first: it leaves a changed flag on each
 * entry, and UpdateLinksOfSameType copies just the flagged entries through CopyVisuLinks. For
 * kinds, ChangeVisuElementType has the new kind checked and chosen, stores it, opens the
 * properties dialog and can go on to the other elements of the old kind. Element numbers count
 * from 1, while the spans are indexed from 0.
 */
#include "lists/tools/visu_element_tools.h"

#include <cstring>

#include "foundation/text/cp1252.h"
#include "project/model/message_shortcuts.h"
#include "project/names/element_kinds.h"
#include "project/visu/visu_element_helpers.h"
#include "project/visu/visu_record.h"

namespace valdoran {

TVisuToolDialogs& VisuToolDialogs() {
    static TVisuToolDialogs dialogs;
    return dialogs;
}

namespace {

// The value is compared byte by byte. The changed flag is left out because it is the result of the
// comparison, not part of the link.
bool SameLink(const TVisuPropRec& a, const TVisuPropRec& b) {
    return std::memcmp(&a.value, &b.value, sizeof a.value) == 0 && a.linkActive == b.linkActive &&
           a.linkClass == b.linkClass && a.linkNumber == b.linkNumber;
}

// Hands the element's own memory to the title function as a raw record, so the layout of
// visibobjekt must match the record's and cover kVisibobjektSize bytes.
std::string TitleOf(int n, const visibobjekt& element) {
    return GetVisuElementTitle(
        n, ConstVisuRecordSpan(reinterpret_cast<const std::uint8_t*>(&element), kVisibobjektSize));
}

bool EditProperties(const TVisuToolDialogs& dialogs, visibobjekt& element, int n) {
    if (!dialogs.editProperties) {
        ShowMeldung(Cp1252(kVisuDialogMissing));
        return false;
    }
    return dialogs.editProperties(element, n);
}

}  // namespace

int CompareVisuLinks(const visibobjekt& a, visibobjekt& b) {
    int differing = 0;
    for (int e = 0; e < kVisuLinkEntries; ++e) {
        const bool differs = !SameLink(a.props[e], b.props[e]);
        // Written for equal entries too, so that a flag from an earlier comparison does not cause
        // a copy later.
        b.props[e].changed = differs ? 1 : 0;
        if (differs) ++differing;
    }
    return differing;
}

void CopyVisuLinks(const TVisuToolDialogs& dialogs, int n, bool addOffset, bool& ok,
                   visibobjekt& element, const visibobjekt& templ, int offset) {
    // The whole element is kept, not just its links, since the properties dialog gets it by
    // reference and may change other fields.
    const visibobjekt kept = element;
    ok = true;
    for (int e = 0; e < kVisuLinkEntries; ++e) {
        if (templ.props[e].changed == 0) continue;
        TVisuPropRec& entry = element.props[e];
        entry = templ.props[e];
        // An entry without an active link is copied as it is: there is no number to shift or to
        // ask for.
        if (entry.linkActive <= 0) continue;
        if (addOffset) entry.linkNumber = static_cast<std::uint16_t>(entry.linkNumber + offset);
        if (dialogs.askNumber) {
            // Without a class count the full 16-bit range is offered. The lower bound of 1 below
            // keeps the range 1..highest valid for a class with no elements.
            const int highest = dialogs.classCount ? dialogs.classCount(entry.linkClass) : 65535;
            int number = entry.linkNumber;
            // Cancelling the number input does not stop the copy: the entry keeps its number,
            // already shifted when addOffset is set.
            if (dialogs.askNumber("Variablennr",
                                  "Prop " + std::to_string(e + 1) + ": Variablennr wählen"_cp, 1,
                                  std::max(highest, 1), number))
                entry.linkNumber = static_cast<std::uint16_t>(number);
        }
    }
    if (!EditProperties(dialogs, element, n)) {
        element = kept;
        ok = false;
    }
}

void UpdateLinksOfSameType(const TVisuToolDialogs& dialogs, int templateNumber,
                           std::span<visibobjekt> elements) {
    if (templateNumber < 1 || templateNumber > int(elements.size())) return;
    // A copy, so the template stays the same while elements of the span are edited.
    const visibobjekt templ = elements[std::size_t(templateNumber - 1)];
    const bool shift = AskFrage("Verknüpfungen aktualisieren"_cp);
    int k = 0;
    for (int i = 1; i <= int(elements.size()); ++i) {
        visibobjekt& element = elements[std::size_t(i - 1)];
        if (i == templateNumber || element.kind != templ.kind) continue;
        // Counted before the question, so a declined element still uses up its offset. With
        // template 2 linked to variable 10 and elements 1, 3 and 5 of the same kind, the numbers
        // become 11, 12 and 13, and 5 gets 13 even if 3 is declined.
        ++k;
        if (!AskFrage(TitleOf(i, element) + " ändern"_cp)) continue;
        bool ok = false;
        CopyVisuLinks(dialogs, i, shift, ok, element, templ, k);
    }
}

// The refusals come before the question, so the user is not asked about a change that cannot be
// made. newKind is written only on success; on false the caller's value stands.
bool CheckVisuTypeChange(const TVisuToolDialogs& dialogs, int viewType, const visibobjekt& element,
                         int& newKind) {
    if (IsVisuObjektDef(element.kind)) {
        ShowMeldung(" Bei diesem Element nicht möglich"_cp);
        return false;
    }
    if (IsVisuInputKind(element.kind) && (viewType == 32 || viewType == 528 || viewType == 530)) {
        ShowMeldung("Nur in der Liste möglich"_cp);
        return false;
    }
    if (!AskFrage("Das Ändern das Typs kann zu unerwünschten Resultaten führen. Ändern?"_cp))
        return false;
    if (!dialogs.chooseKind) {
        ShowMeldung(Cp1252(kVisuDialogMissing));
        return false;
    }
    int kind = element.kind;
    if (!dialogs.chooseKind(kind, IsVisu3DKind(element.kind))) return false;
    newKind = kind;
    return true;
}

void ChangeAllOfType(const TVisuToolDialogs& dialogs, std::span<visibobjekt> elements, int oldKind,
                     int newKind) {
    for (int i = 1; i <= int(elements.size()); ++i) {
        visibobjekt& element = elements[std::size_t(i - 1)];
        if (element.kind != oldKind) continue;
        element.kind = static_cast<std::uint8_t>(newKind);
        // Also taken when no properties dialog is installed, so the kind does not stay changed
        // without one.
        if (!EditProperties(dialogs, element, i)) element.kind = static_cast<std::uint8_t>(oldKind);
    }
}

// The old kind is remembered before anything is stored: it serves both to undo a cancelled change
// and to find the further elements.
bool ChangeVisuElementType(const TVisuToolDialogs& dialogs, int viewType,
                           std::span<visibobjekt> elements, int n) {
    if (n < 1 || n > int(elements.size())) return false;
    visibobjekt& element = elements[std::size_t(n - 1)];
    const int oldKind = element.kind;
    const std::uint8_t definition = element.objektDefNr;
    int newKind = oldKind;
    if (!CheckVisuTypeChange(dialogs, viewType, element, newKind)) return false;
    element.kind = static_cast<std::uint8_t>(newKind);
    if (IsVisuObjektRef(newKind)) element.objektDefNr = definition;
    // Runs with the new kind already stored but before the properties dialog, so it has also run
    // when that dialog is then cancelled.
    if (dialogs.changed) dialogs.changed();
    if (!EditProperties(dialogs, element, n)) {
        element.kind = static_cast<std::uint8_t>(oldKind);
        return false;
    }
    // Element n already has the new kind, so when the two kinds differ ChangeAllOfType passes over
    // it and its dialog does not open twice.
    if (AskFrage("Alle weiteren Elemente dieses Typs ändern?"_cp))
        ChangeAllOfType(dialogs, elements, oldKind, newKind);
    return true;
}

}  // namespace valdoran
