/*
 * Keeps the numbers that tie the records of a visualisation data set together valid while records
 * are checked, moved, deleted and copied. Records are known by their position from 1, a component
 * names its definition as parent, and a reference names the definition it shows, so whatever
 * shifts or copies records must also translate these numbers. Copies take a slot from
 * AllocVisuSlot, are filled by CopyVisuRecord and get their parent last. Moves and copies end in
 * CheckVisuHierarchy, which resets parents that name no definition, so a checked tree is one level
 * deep.
 */
#include "visu/hierarchy/visu_hierarchy.h"

#include <algorithm>
#include <array>
#include <map>
#include <vector>

#include "foundation/files/records.h"
#include "foundation/text/cp1252.h"
#include "project/model/message_shortcuts.h"
#include "project/names/element_kinds.h"
#include "project/visu/visu_datasets.h"
#include "project/visu/visu_element_helpers.h"
#include "project/visu/visu_props.h"
#include "visu/editing/visu_element_commands.h"
#include "visu/geometry/visu_geometry.h"

namespace valdoran {
namespace {

constexpr int kLinkEntries = 15;  // entries 0..14 can follow a variable

VisuRecordSpan Rec(VisuDatensatzSlot& set, int n) { return VisuRecord(set, static_cast<std::size_t>(n)); }
ConstVisuRecordSpan Rec(const VisuDatensatzSlot& set, int n) {
    return VisuRecord(set, static_cast<std::size_t>(n));
}

int Parent(ConstVisuRecordSpan rec) { return GetVisuParent(rec); }

std::int16_t Word(ConstVisuRecordSpan rec, std::size_t at) { return LoadAt<std::int16_t>(rec.data(), at); }
void SetWord(VisuRecordSpan rec, std::size_t at, std::int16_t v) { StoreAt(rec.data(), at, v); }

bool EntryLinked(ConstVisuRecordSpan rec, int entry) {
    return Word(rec, PropEntryAt(entry) + kVisuPropLinkAt) > 0;
}

}  // namespace

void SetVisuParent(VisuRecordSpan rec, int parent) {
    StoreAt(rec.data(), kVisuParentAt, static_cast<std::int16_t>(parent));
}

// The definition number is a single byte, so values outside 0..255 are clamped rather than
// wrapped: 300 is stored as 255, not 44.
void SetVisuDefNr(VisuRecordSpan rec, int definition) {
    rec[1] = static_cast<std::uint8_t>(std::clamp(definition, 0, 255));
}

// Repairs the records in place and returns the number of repairs, 0 for a consistent set. After it
// a definition has parent 0, and any other record has parent 0 or the number of a definition
// within 1..count.
int CheckVisuHierarchy(VisuDatensatzSlot& set, int count) {
    count = std::clamp(count, 0, static_cast<int>(kMaxVisuElemente));
    int findings = 0;
    for (int n = 1; n <= count; ++n) {
        auto rec = Rec(set, n);
        if (IsVisuObjektDef(rec[0]) && Parent(rec) != 0) {
            SetVisuParent(rec, 0);
            // The pivot in entries 9 and 10 is cleared together with the parent.
            for (int entry : {6, 9, 10}) SetPropValue(rec, entry, 0);
            ShowMeldung("Objektdef hat parent Vobjekt:" + std::to_string(n) + " wurde korrigiert");
            ++findings;
        }
    }
    // Runs before the definition test so that a parent past the end gets its own message; the next
    // loop then sees 0 and does not count the record twice.
    for (int n = 1; n <= count; ++n) {
        auto rec = Rec(set, n);
        if (Parent(rec) > count) {
            SetVisuParent(rec, 0);
            ShowMeldung("Parent>anzahl Vobjekt:" + std::to_string(n) + " wurde korrigiert");
            ++findings;
        }
    }
    for (int n = 1; n <= count; ++n) {
        auto rec = Rec(set, n);
        const int p = Parent(rec);
        // A negative parent names no element either.
        if (p != 0 && (p < 1 || p > count || !IsVisuObjektDef(Rec(set, p)[0]))) {
            SetVisuParent(rec, 0);
            ShowMeldung("Parent keine Objektdef:" + std::to_string(n) + " wurde korrigiert");
            ++findings;
        }
    }
    for (int n = 1; n <= count; ++n) {
        auto rec = Rec(set, n);
        if (GetVisuDefNr(rec) > count) {
            ShowMeldung("Fehler: Objektdefnr >anz  bei " + GetVisuElementTitle(n, rec) + " wurde korrigiert");
            SetVisuDefNr(rec, 0);
            ++findings;
        }
    }
    return findings;
}

// The undo state is saved after the repairs and only when there were some, so checking a
// consistent set adds no undo step. A group without a current set gives 0.
int CheckVisuHierarchy(VisuDatasets& sets, int group) {
    VisuDatensatzSlot* set = sets.Current(group);
    if (!set) return 0;
    const int findings = CheckVisuHierarchy(*set, sets.ElementCount(group));
    if (findings > 0) sets.SaveUndoState(group, false, "");
    return findings;
}

// Climbs from the element through its parents; a definition counts as being inside itself. With
// element 5 a component of definition 3, the second step finds 3 and gives true.
bool IsInVisuObjektDef(const VisuDatensatzSlot& set, int count, int element) {
    int at = element;
    // The limit of ten steps ends the climb when unchecked parent numbers form a circle.
    for (int step = 0; step < 10; ++step) {
        if (at < 1 || at > count) return false;
        auto rec = Rec(set, at);
        if (IsVisuObjektDef(rec[0])) return true;
        at = Parent(rec);
        if (at == 0) return false;
    }
    return false;
}

void MoveVisuElement(VisuDatensatzSlot& set, int count, int from, int to) {
    MoveVisuRecord(set, count, from, to);
    CheckVisuHierarchy(set, count);
}

// With no marks given, this still removes the components of the element and every record already
// of kind 255.
void DeleteVisuElement(const TFreeVisuControl& freeControl, int& count, int element,
                       VisuDatensatzSlot& set) {
    DeleteMarkedVisuElements(freeControl, count, element, set, TVisuDeleteMarks{});
}

// Works in three stages: extend the marks to all descendants, close the gaps while noting each new
// number, then translate the parent and definition numbers of what is left. The marks are taken by
// value, so the caller's copy stays as it was. An element outside 1..count adds no mark of its
// own.
void DeleteMarkedVisuElements(const TFreeVisuControl& freeControl, int& count, int element,
                              VisuDatensatzSlot& set, TVisuDeleteMarks marks) {
    count = std::clamp(count, 0, static_cast<int>(kMaxVisuElemente));
    marks.reset(0);  // the head record is never deleted
    for (int n = 1; n <= count; ++n)
        if (Rec(set, n)[0] == 255) marks.set(static_cast<std::size_t>(n));
    if (element >= 1 && element <= count) marks.set(static_cast<std::size_t>(element));
    // Repeated until a pass adds nothing, because a component can stand before its parent. With 7
    // marked, 5 under 7 and 2 under 5, the first pass marks 5 and only the second reaches 2.
    for (bool changed = true; changed;) {
        changed = false;
        for (int n = 1; n <= count; ++n) {
            const int p = Parent(Rec(set, n));
            if (!marks.test(static_cast<std::size_t>(n)) && p >= 1 && p <= count && marks.test(static_cast<std::size_t>(p))) {
                marks.set(static_cast<std::size_t>(n));
                changed = true;
            }
        }
    }
    // Old number to new number, 0 for a deleted record. Deleting 2 of four records gives 1 to 1, 2
    // to 0, 3 to 2 and 4 to 3.
    std::array<int, kVisuSetRecords> map{};
    int kept = 0;
    for (int n = 1; n <= count; ++n) {
        auto rec = Rec(set, n);
        if (marks.test(static_cast<std::size_t>(n))) {
            // The control is released while its record is still intact; a later kept record may be
            // moved over this position.
            if (freeControl && IsVisuInputKind(rec[0])) freeControl(rec);
            continue;
        }
        ++kept;
        map[static_cast<std::size_t>(n)] = kept;
        // kept is never above n, so moving records forward in ascending order overwrites only
        // positions already handled.
        if (kept != n) std::copy(rec.begin(), rec.end(), Rec(set, kept).begin());
    }
    // The positions freed at the end still hold old copies of moved records and are zeroed.
    for (int n = kept + 1; n <= count; ++n) std::fill(Rec(set, n).begin(), Rec(set, n).end(), std::uint8_t{0});
    auto mapped = [&](int v) { return v >= 1 && v <= count ? map[static_cast<std::size_t>(v)] : 0; };
    // A separate pass, because a parent or definition may have a higher number than the record
    // naming it, and its new number is known only once the map is complete.
    for (int n = 1; n <= kept; ++n) {
        auto rec = Rec(set, n);
        if (const int p = Parent(rec); p != 0) {
            const int np = mapped(p);
            SetVisuParent(rec, np);
            // Components of deleted parents went with them, so a kept record gets 0 here only if
            // its parent number lay outside 1..count.
            if (np == 0) ShowMeldung("voloeschen2 parent=0");
        }
        // References do not follow a deleted definition: they stay in the set and show number 0,
        // which means none.
        if (IsVisuObjektRef(rec[0]) && GetVisuDefNr(rec) != 0) {
            const int nd = mapped(GetVisuDefNr(rec));
            SetVisuDefNr(rec, nd);
            if (nd == 0) ShowMeldung("voloeschen2 voobjdefnr=0");
        }
    }
    count = kept;
}

int CountVisuReferences(const VisuDatensatzSlot& set, int count, int definition) {
    // References without a definition hold 0 and must not be counted as users of one.
    if (definition < 1) return 0;
    int n = 0;
    for (int i = 1; i <= count; ++i)
        if (IsVisuObjektRef(Rec(set, i)[0]) && GetVisuDefNr(Rec(set, i)) == definition) ++n;
    return n;
}

// The count grows only when the slot lies behind the last record; reusing a deleted one leaves it
// unchanged. The slot is not reserved, so the caller has to fill it before asking for another, or
// a reused slot is found again.
bool AllocVisuSlot(VisuDatensatzSlot& set, int& count, int& number) {
    bool ok = false;
    number = FindFreeVisuSlot(set, count, ok);
    if (!ok || number == 0) return false;
    if (number > count) count = number;
    return true;
}

// Positions behind the count plus deleted records within it: a count of 10 with two deleted
// records leaves room for kMaxVisuElemente - 8 more.
int CountFreeVisuSlots(const VisuDatensatzSlot& set, int count) {
    count = std::clamp(count, 0, static_cast<int>(kMaxVisuElemente));
    int free = static_cast<int>(kMaxVisuElemente) - count;
    for (int i = 1; i <= count; ++i)
        if (Rec(set, i)[0] == 255) ++free;
    return free;
}

// The callers here set the parent right afterwards, because the source's parent number need not
// fit the copy's place.
void CopyVisuRecord(ConstVisuRecordSpan source, VisuRecordSpan target) {
    std::copy(source.begin(), source.end(), target.begin());
    ClearVisuRunParts(target);
}

// Zeroes only the link word of each entry. Class and number stay in the record but no longer
// count, since EntryLinked looks at the link word first.
void UnlinkVisuElement(VisuRecordSpan element) {
    for (int k = 0; k < kLinkEntries; ++k) SetWord(element, PropEntryAt(k) + kVisuPropLinkAt, 0);
}

// Returns the number of entries linked to the given class and number; with replace false it only
// counts. The link word itself is left alone, so a replaced entry stays linked.
int ReplaceVisuLinks(VisuDatensatzSlot& set, int count, int cls, int number, bool replace,
                     int newClass, int newNumber) {
    int found = 0;
    for (int i = 1; i <= count; ++i) {
        auto rec = Rec(set, i);
        for (int k = 0; k < kLinkEntries; ++k) {
            const std::size_t at = PropEntryAt(k);
            // The number is read unsigned: 40000 read as a signed word would be -25536 and never
            // match.
            if (!EntryLinked(rec, k) || Word(rec, at + kPropLinkClassAt) != cls ||
                LoadAt<std::uint16_t>(rec.data(), at + kPropLinkNumberAt) != number)
                continue;
            ++found;
            if (!replace) continue;
            SetWord(rec, at + kPropLinkClassAt, static_cast<std::int16_t>(newClass));
            StoreAt(rec.data(), at + kPropLinkNumberAt, static_cast<std::uint16_t>(newNumber));
        }
    }
    return found;
}

int CountVisuTreeLinks(const VisuDatensatzSlot& set, int count, int element) {
    if (element < 1 || element > count) return 0;
    int links = 0;
    for (int i = 1; i <= count; ++i) {
        // The element and its direct components make up the whole tree, as a checked hierarchy has
        // no deeper level.
        if (i != element && Parent(Rec(set, i)) != element) continue;
        for (int k = 0; k < kLinkEntries; ++k)
            if (EntryLinked(Rec(set, i), k)) ++links;
    }
    return links;
}

std::string VisuTreeLinksQuestion(int links) {
    return "Objekt enthält "_cp + std::to_string(links) + " Verknüpfungen. Verknüpfungen löschen?"_cp;
}

// newParent has to be a definition, otherwise the closing check sets the parent of the copies back
// to 0. When the set is full the copies made so far stay, and the result tells how many there are.
int CopyVisuComponents(VisuDatensatzSlot& set, int& count, int newParent, int sourceParent,
                       const std::function<void(int element)>& createControl) {
    int copied = 0;
    const int before = count;
    // The end is fixed beforehand so that copies appended to the set are not copied in turn. A
    // source parent of 0 is refused because it would match every top-level element.
    for (int i = 1; i <= before && sourceParent >= 1; ++i) {
        if (Parent(Rec(set, i)) != sourceParent || Rec(set, i)[0] == 255) continue;
        int slot = 0;
        if (!AllocVisuSlot(set, count, slot)) break;
        CopyVisuRecord(Rec(set, i), Rec(set, slot));
        SetVisuParent(Rec(set, slot), newParent);
        if (createControl && IsVisuInputKind(Rec(set, slot)[0])) createControl(slot);
        ++copied;
    }
    CheckVisuHierarchy(set, count);
    return copied;
}

// Returns the number of the copied element in the target, or 0 when nothing could be copied.
// Components are copied along with it, and so are the definitions its references show, directly or
// through other definitions.
int CopyVisuTreeBetweenSets(bool unlink, int element, int targetParent, VisuDatensatzSlot& target,
                            int& targetCount, const VisuDatensatzSlot& source, int sourceCount) {
    if (element < 1 || element > sourceCount || Rec(source, element)[0] == 255) return 0;
    std::map<int, int> copiedDefs;  // source definition -> target element
    std::vector<int> refs;          // target references whose numbers name source elements
    // One element and its components; a definition is recorded so that
    // references to it are renumbered rather than copied again.
    auto copyOne = [&](int from, int parent) {
        int slot = 0;
        if (!AllocVisuSlot(target, targetCount, slot)) return 0;
        CopyVisuRecord(Rec(source, from), Rec(target, slot));
        SetVisuParent(Rec(target, slot), parent);
        if (unlink) UnlinkVisuElement(Rec(target, slot));
        // The copied reference still carries a number of the source set; it is noted here and
        // translated once the first tree is complete.
        if (IsVisuObjektRef(Rec(target, slot)[0])) refs.push_back(slot);
        return slot;
    };
    auto copyTree = [&](int from, int parent) {
        const int made = copyOne(from, parent);
        if (made == 0) return 0;
        if (IsVisuObjektDef(Rec(source, from)[0])) copiedDefs[from] = made;
        // Components that find no free slot are left out, and the result still names the copied
        // parent.
        for (int i = 1; i <= sourceCount; ++i)
            if (Parent(Rec(source, i)) == from && Rec(source, i)[0] != 255) copyOne(i, made);
        return made;
    };
    // A definition stays at top level whatever target parent is given.
    const int made = copyTree(element, IsVisuObjektDef(Rec(source, element)[0]) ? 0 : targetParent);
    if (made == 0) return 0;
    // The definitions shown by copied references follow; refs grows while
    // they are copied, and each definition is copied once.
    for (std::size_t k = 0; k < refs.size(); ++k) {
        auto ref = Rec(target, refs[k]);
        const int d = GetVisuDefNr(ref);
        int to = 0;
        if (d >= 1 && d <= sourceCount && IsVisuObjektDef(Rec(source, d)[0])) {
            auto known = copiedDefs.find(d);
            // The lookup also ends circles: if definition 9 contains a reference to 9, copying 9
            // adds that reference to refs, and its turn finds 9 already in the map.
            to = known != copiedDefs.end() ? known->second : copyTree(d, 0);
        }
        SetVisuDefNr(Rec(target, refs[k]), to);
    }
    // Must follow the renumbering: before it, a source definition number above targetCount would
    // be reset to 0 and the reference would lose its definition.
    CheckVisuHierarchy(target, targetCount);
    return made;
}

// Completes a copy already placed in the group's current set: parent, control and, for a
// definition, its components. Only an element that is no definition can take the chosen parent.
void FinishVisuCopy(VisuDatasets& sets, int group, int element, int sourceDefinition,
                    const TVisuCopyFinish& how) {
    VisuDatensatzSlot* set = sets.Current(group);
    int count = sets.ElementCount(group);
    if (!set || element < 1 || element > count) return;
    auto rec = Rec(*set, element);
    if (how.placement == 1 && how.chosenParent >= 1 && how.chosenParent <= count &&
        IsVisuObjektDef(Rec(*set, how.chosenParent)[0]) && !IsVisuObjektDef(rec[0]))
        SetVisuParent(rec, how.chosenParent);
    if (how.viewType == 32 && IsVisuInputKind(rec[0]) && how.createControl) how.createControl(group, element);
    // With the element as its own source, its components would be duplicated under it.
    if (IsVisuObjektDef(rec[0]) && sourceDefinition >= 1 && sourceDefinition != element) {
        // Stays empty for other view types, and CopyVisuComponents then creates no controls.
        std::function<void(int)> control;
        if (how.viewType == 32 && how.createControl) control = [&how, group](int n) { how.createControl(group, n); };
        CopyVisuComponents(*set, count, element, sourceDefinition, control);
        // count is a local copy that CopyVisuComponents may have raised, so it is handed back
        // before the undo state is saved.
        sets.SetElementCount(group, static_cast<std::uint16_t>(count));
    }
    sets.SaveUndoState(group, false, "");
}

}  // namespace valdoran
