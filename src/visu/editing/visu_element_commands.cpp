/*
 * Edits the element records of a group's current data set: creating, copying, deleting, moving and
 * pasting them. An element's number is its place in the set, and parent and definition numbers
 * inside the records refer to such places, so a deletion leaves the other records where they are
 * and a move renumbers. Commands that add an element take a slot from AllocVisuSlot, fill it,
 * raise the element count if the slot lies behind the last, then save an undo state and make the
 * element current. Creating and copying hold a SlotBackup for a cancelled dialog or an exception.
 */
#include "visu/editing/visu_element_commands.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <exception>

#include "foundation/files/records.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/short_string.h"
#include "project/model/message_shortcuts.h"
#include "project/names/element_kinds.h"
#include "project/visu/visu_element_helpers.h"
#include "project/visu/visu_new_element.h"
#include "project/visu/visu_props.h"
#include "visu/geometry/visu_geometry.h"
#include "project/visu/visu_hooks.h"

namespace valdoran {
namespace {

constexpr Extended k3DUnit = 20;

visibobjekt View(ConstVisuRecordSpan rec) {
    visibobjekt e;
    std::memcpy(&e, rec.data(), sizeof e);
    return e;
}

std::uint16_t Parent(ConstVisuRecordSpan rec) { return static_cast<std::uint16_t>(GetVisuParent(rec)); }
void SetParent(VisuRecordSpan rec, std::uint16_t p) { StoreAt(rec.data(), kVisuParentAt, p); }

// The name is a length byte at 32 and up to 40 characters from 33 on. The whole 41-byte field is
// zeroed first, so that no tail of a longer old name stays behind. "Text 3" gives 6 in byte 32 and
// its characters in bytes 33 to 38.
void SetName(VisuRecordSpan rec, const std::string& name) {
    const std::size_t n = std::min<std::size_t>(name.size(), 40);
    std::fill(rec.begin() + 32, rec.begin() + 73, std::uint8_t{0});
    rec[32] = static_cast<std::uint8_t>(n);
    std::memcpy(rec.data() + 33, name.data(), n);
}

void Log(const TVisuEditHooks& hooks, const std::string& line) {
    if (hooks.log) hooks.log(line);
    else ShowFehlerMeldung(line);
}

// The slot and the count as they were, given back after a cancel or a
// failure.
struct SlotBackup {
    VisuDatasets& sets;
    int group;
    int n;
    std::uint16_t count;
    VisibobjektBytes bytes{};
    // Reads the current set without a null check, so it is built only after AllocVisuSlot has
    // returned a slot, which proves that the set exists. It must also come before the first write
    // to the slot.
    SlotBackup(VisuDatasets& s, int g, int slot) : sets(s), group(g), n(slot), count(s.ElementCount(g)) {
        auto rec = VisuRecord(*sets.Current(group), static_cast<std::size_t>(n));
        std::copy(rec.begin(), rec.end(), bytes.begin());
    }
    void Restore() {
        if (VisuDatensatzSlot* set = sets.Current(group)) {
            auto rec = VisuRecord(*set, static_cast<std::size_t>(n));
            std::copy(bytes.begin(), bytes.end(), rec.begin());
            // The command may already have raised the count for the new slot, so it goes back
            // together with the bytes.
            sets.SetElementCount(group, count);
        }
    }
};

// At top level: neither a definition nor, along its parents, part of one.
bool IsTopLevel(const VisuDatensatzSlot& set, int count, int n) {
    int at = n;
    // Climbs through the parent numbers until parent 0 or a definition is met. The limit of 10
    // steps ends the walk when parents form a ring, and a parent number outside 1..count ends it
    // as well; both give false. For element 5 under definition 3 the second step meets the
    // definition.
    for (int step = 0; step < 10 && at >= 1 && at <= count; ++step) {
        auto rec = VisuRecord(set, static_cast<std::size_t>(at));
        if (IsVisuObjektDef(rec[0])) return false;
        const int p = Parent(rec);
        if (p == 0) return true;
        at = p;
    }
    return false;
}

// Decides whether a move may take record n as its neighbour. While a definition is edited only its
// direct components count, with edited 0 the top-level elements. Kind 255 marks a deleted record.
bool SameLevel(const VisuDatensatzSlot& set, int count, int n, int edited) {
    auto rec = VisuRecord(set, static_cast<std::size_t>(n));
    if (rec[0] == 255) return false;
    if (edited != 0) return Parent(rec) == edited;
    return IsTopLevel(set, count, n);
}

}  // namespace

bool TVisuEditState::Shows(int n) const {
    return std::find(shown.begin(), shown.end(), n) != shown.end();
}

TVisuEditGlobals& VisuEditGlobals() {
    static TVisuEditGlobals g;
    return g;
}

// Only finds the slot and does not reserve it: the caller has to fill the record and raise the
// element count before asking again, or the same number can come back. A result other than 0 also
// tells the caller that the set exists.
int AllocVisuSlot(VisuDatasets& sets, int group) {
    VisuDatensatzSlot* set = sets.Current(group);
    bool ok = false;
    const int n = set ? FindFreeVisuSlot(*set, sets.ElementCount(group), ok) : 0;
    if (!ok || n == 0) {
        ShowFehlerMeldung("Kein weiteres VObjekt möglich"_cp);
        return 0;
    }
    return n;
}

// The number is a count and no unique key. A record behind count is not counted itself, so the
// first of its kind would get 0, which is raised to 1.
std::string MakeVisuAutoName(const VisuDatensatzSlot& set, int count, int n) {
    const int kind = VisuRecord(set, static_cast<std::size_t>(n))[0];
    int same = 0;
    for (int i = 1; i <= count; ++i)
        if (VisuRecord(set, static_cast<std::size_t>(i))[0] == kind) ++same;
    return ClipText(GetVisuKindName(kind) + " " + std::to_string(std::max(same, 1)), 40);
}

// CopyVisuObject asks this to decide whether a copy gets a fresh automatic name or keeps the one
// the user gave.
bool HasVisuKindPrefix(const std::string& name) {
    const std::string text = name.substr(0, 80);
    // "Kind N": the part before the first blank, which stands at the third
    // place or later, is the name of a kind.
    const std::size_t blank = text.find(' ');
    if (blank != std::string::npos && blank >= 2) {
        const std::string_view first(text.data(), blank);
        for (int kind = 1; kind <= kLastVisuKind; ++kind)
            if (GetVisuKindName(kind) == first) return true;
    }
    // Files of earlier versions: the kind name without its blanks, then "_"
    // or a digit.
    for (int kind = 0; kind <= kLastVisuKind; ++kind) {
        // A kind called "Ab Cd" is compared as "AbCd": "AbCd_1" and "AbCd7" match, while "AbCd"
        // alone and "AbCdx" do not. The size check also makes sure that there is a character
        // behind the kind name to look at.
        std::string k = GetVisuKindName(kind);
        k.erase(std::remove(k.begin(), k.end(), ' '), k.end());
        if (k.empty() || text.size() <= k.size() || text.compare(0, k.size(), k) != 0) continue;
        // isdigit is undefined for negative values, and a plain char can be negative for umlauts
        // in code page 1252.
        const unsigned char c = static_cast<unsigned char>(text[k.size()]);
        if (c == '_' || std::isdigit(c)) return true;
    }
    return false;
}

// A copied record would otherwise carry the control index of its original. Both ranges are
// half-open: the End offsets are the first bytes left alone.
void ClearVisuRunParts(VisuRecordSpan element) {
    std::fill(element.begin() + kVisuControlIndexAt, element.begin() + kVisuControlLinksEnd, std::uint8_t{0});
    std::fill(element.begin() + kVisuObjectRefsAt, element.begin() + kVisuObjectRefsEnd, std::uint8_t{0});
}

// The slot is filled in stages: kind and definition from the chooser, start values from
// InitNewVisuObject, then the element dialog. Only after OK do the count, name, parent, control
// and 3D body follow, and the undo state is saved after them so that it holds the finished
// element.
bool NewVisuObject(VisuDatasets& sets, TVisuEditState& w, const TVisuEditHooks& hooks) {
    const int n = AllocVisuSlot(sets, w.group);
    if (n == 0) return false;
    TVisuEditGlobals& g = VisuEditGlobals();
    // A number beyond the count is dropped to 0, since it serves below as an index and as a
    // parent.
    if (g.editedDefinition > sets.ElementCount(w.group)) g.editedDefinition = 0;
    SlotBackup backup(sets, w.group, n);
    try {
        VisuDatensatzSlot& set = *sets.Current(w.group);
        int kind = 11;
        int definition = 0;
        bool chosen = false;
        if (w.listMode == 2) {
            // The definition list makes definitions only: 3D when the edited
            // definition is one.
            const int edited = g.editedDefinition;
            kind = edited >= 1 && VisuRecord(set, static_cast<std::size_t>(edited))[0] == 39 ? 39 : 0;
            chosen = hooks.chooseDefinitionKind && hooks.chooseDefinitionKind(kind) && (kind == 0 || kind == 39);
        } else {
            // An unset hook counts as a cancel. Kind 255 is refused because it marks a deleted
            // record.
            chosen = hooks.chooseKind && hooks.chooseKind(kind, definition) && kind >= 0 && kind <= 254;
        }
        if (!chosen) {
            backup.Restore();
            return false;
        }
        // A definition number is kept only for a reference kind and only within 1..count;
        // otherwise byte 1 is written as 0.
        if (!IsVisuObjektRef(kind) || definition < 1 || definition > sets.ElementCount(w.group)) definition = 0;
        auto rec = VisuRecord(set, static_cast<std::size_t>(n));
        rec[0] = static_cast<std::uint8_t>(kind);
        rec[1] = static_cast<std::uint8_t>(definition);
        InitNewVisuObject(rec, k3DUnit);
        // The dialog gets the number of a slot that may still lie one behind the count, which is
        // raised only after OK.
        if (!hooks.editElement || !hooks.editElement(n)) {
            backup.Restore();
            return false;
        }
        if (n > sets.ElementCount(w.group)) sets.SetElementCount(w.group, static_cast<std::uint16_t>(n));
        rec = VisuRecord(*sets.Current(w.group), static_cast<std::size_t>(n));
        // A length byte of 0 means that no name was given. The count has been raised by now, so
        // the new element is part of the number in its automatic name.
        if (rec[32] == 0) SetName(rec, MakeVisuAutoName(set, sets.ElementCount(w.group), n));
        if (w.listMode == 1 || w.listMode == 2) SetParent(rec, static_cast<std::uint16_t>(g.editedDefinition));
        if (w.displayView && IsVisuInputKind(rec[0]) && hooks.createControl) hooks.createControl(w.group, n);
        if (IsVisu3DKind(rec[0]) && hooks.build3DBody) hooks.build3DBody(w.group, n);
        sets.SaveUndoState(w.group, true, "Neu " + GetVisuKindName(rec[0]));
        w.current = n;
        if (!w.Shows(n)) w.shown.push_back(n);
        return true;
    } catch (const std::exception& e) {
        backup.Restore();
        Log(hooks, "VONeu: " + std::string(e.what()));
        return false;
    }
}

void SetVisuObjectOwnName(VisuRecordSpan element, const std::string& name) { SetName(element, name); }

// Copies one level only, not the components of components. count is the number of elements before
// the copying began, so copies appended behind it are not visited. With source 2, its components 3
// and 4, target 5 already counted and no deleted records, the copies land in 6 and 7 with parent
// 5, and the result is 2.
int CopyVisuComponents(VisuDatasets& sets, int group, int source, int target, int count) {
    VisuDatensatzSlot& set = *sets.Current(group);
    int made = 0;
    for (int i = 1; i <= count; ++i) {
        if (i == target || Parent(VisuRecord(set, static_cast<std::size_t>(i))) != source) continue;
        if (VisuRecord(set, static_cast<std::size_t>(i))[0] == 255) continue;
        const int c = AllocVisuSlot(sets, group);
        // When the set is full the copies made so far stay.
        if (c == 0) break;
        auto comp = VisuRecord(set, static_cast<std::size_t>(c));
        auto orig = VisuRecord(set, static_cast<std::size_t>(i));
        std::copy(orig.begin(), orig.end(), comp.begin());
        ClearVisuRunParts(comp);
        SetParent(comp, static_cast<std::uint16_t>(target));
        // Without this the next AllocVisuSlot would return the place just filled when it lies
        // behind the last.
        if (c > sets.ElementCount(group)) sets.SetElementCount(group, static_cast<std::uint16_t>(c));
        ++made;
    }
    return made;
}

bool CopyVisuObject(VisuDatasets& sets, TVisuEditState& w, const TVisuEditHooks& hooks,
                    bool withDialog, int source) {
    // Kept from before the copy, because CopyVisuComponents below must see only the elements that
    // existed then.
    const int count = sets.ElementCount(w.group);
    if (!w.Shows(source) || source < 1 || source > count) {
        ShowFehlerMeldung("Kein VObjekt gewählt"_cp);
        return false;
    }
    const int n = AllocVisuSlot(sets, w.group);
    if (n == 0) return false;
    SlotBackup backup(sets, w.group, n);
    try {
        VisuDatensatzSlot& set = *sets.Current(w.group);
        auto from = VisuRecord(set, static_cast<std::size_t>(source));
        auto rec = VisuRecord(set, static_cast<std::size_t>(n));
        std::copy(from.begin(), from.end(), rec.begin());
        ClearVisuRunParts(rec);
        // The range reaches to max(count, n) so that the copy counts itself although the set's
        // count is not raised yet: copying the only element of a kind gives number 2.
        if (HasVisuKindPrefix(GetVisuObjectOwnName(rec)))
            SetName(rec, MakeVisuAutoName(set, std::max(count, n), n));
        if (withDialog && (!hooks.editElement || !hooks.editElement(n))) {
            backup.Restore();
            return false;
        }
        if (n > sets.ElementCount(w.group)) sets.SetElementCount(w.group, static_cast<std::uint16_t>(n));
        // The components of a copied definition follow it.
        if (IsVisuObjektDef(rec[0])) CopyVisuComponents(sets, w.group, source, n, count);
        std::string title = "Neukopie" + GetVisuKindName(rec[0]);
        if (title.size() > 48) title.resize(48);
        sets.SaveUndoState(w.group, true, title);
        w.current = n;
        if (!w.Shows(n)) w.shown.push_back(n);
        return true;
    } catch (const std::exception& e) {
        backup.Restore();
        Log(hooks, "Neukopie: " + std::string(e.what()));
        return false;
    }
}

// Refuses while a reference elsewhere in the set shows the definition, as it would be left
// pointing at a deleted record.
bool DeleteVisuDefinition(VisuDatasets& sets, TVisuEditState& w, const TVisuEditHooks& hooks, int n) {
    VisuDatensatzSlot* set = sets.Current(w.group);
    const int count = sets.ElementCount(w.group);
    if (!set || n < 1 || n > count) return false;
    const std::string name = GetVisuObjectName(VisuRecord(*set, static_cast<std::size_t>(n)));
    int users = 0;
    for (int i = 1; i <= count; ++i) {
        auto rec = VisuRecord(*set, static_cast<std::size_t>(i));
        if (i != n && rec[1] == n && IsVisuObjektRef(rec[0])) ++users;
    }
    if (users > 0) {
        ShowMeldung(name + " wird benutzt");
        return false;
    }
    // This hook works differently from the choosers: when it is not set, the deletion goes ahead
    // without a question.
    if (hooks.confirm && !hooks.confirm(name + " und Komponenten löschen?"_cp)) return false;
    // The list grows while it is walked and so collects components of components: with 5 under 3
    // and 7 under 5, {3} becomes {3, 5} and then {3, 5, 7}. An index is used because push_back
    // would invalidate iterators, and the search for i keeps out duplicates, so a ring of parents
    // ends too.
    std::vector<int> doomed{n};
    for (std::size_t k = 0; k < doomed.size(); ++k)
        for (int i = 1; i <= count; ++i)
            if (Parent(VisuRecord(*set, static_cast<std::size_t>(i))) == doomed[k] &&
                std::find(doomed.begin(), doomed.end(), i) == doomed.end())
                doomed.push_back(i);
    for (int i = 1; i <= count; ++i) SetVisuChangeWord(VisuRecord(*set, static_cast<std::size_t>(i)), 0);
    for (int i : doomed) DeleteVisuObject(VisuRecord(*set, static_cast<std::size_t>(i)));
    // The count stays as it was: deleted records keep their places, so no parent or definition
    // number has to change, and AllocVisuSlot can hand the places out again.
    sets.SetElementCount(w.group, static_cast<std::uint16_t>(count));
    sets.SaveUndoState(w.group, true, "Löschen"_cp);
    w.current = 1;
    return true;
}

bool DeleteVisuElement(VisuDatasets& sets, TVisuEditState& w, const TVisuEditHooks& hooks, int n) {
    VisuDatensatzSlot* set = sets.Current(w.group);
    if (!set || n < 1 || n > sets.ElementCount(w.group)) {
        ShowMeldung("nicht in der Liste");
        return false;
    }
    auto rec = VisuRecord(*set, static_cast<std::size_t>(n));
    // Definitions are passed on before the check against the shown list, so they can be deleted
    // even when w does not list them.
    if (IsVisuObjektDef(rec[0])) return DeleteVisuDefinition(sets, w, hooks, n);
    if (!w.Shows(n)) {
        ShowMeldung("nicht in der Liste");
        return false;
    }
    if (hooks.confirm && !hooks.confirm(GetVisuObjectName(rec) + " löschen?"_cp)) return false;
    DeleteVisuObject(rec);
    sets.SaveUndoState(w.group, true, "Löschen"_cp);
    w.current = 1;
    return true;
}

namespace {
// Group 2 has a counter of its own; other group numbers share the one at index 1.
int& ControlIdCounter(int group) {
    static int counters[3] = {0, 0, 0};
    return counters[group == 2 ? 2 : 1];
}
}  // namespace

int CreateVisuControlFor(VisuDatasets& sets, int group, int n) {
    VisuDatensatzSlot* set = sets.Current(group);
    // n is checked against the capacity of the set, not the element count, so a slot that is not
    // counted yet is accepted.
    if (!set || n < 1 || n > static_cast<int>(kMaxVisuElemente)) return 0;
    auto rec = VisuRecord(*set, static_cast<std::size_t>(n));
    if (!IsVisuInputKind(rec[0])) return 0;
    for (int k = 0; k < 15; ++k) SetPropChanged(rec, k, 0);
    SetVisuChangeWord(rec, 0);
    const int id = ++ControlIdCounter(group) & 0xFFFF;
    // The id is written after this call, so it stands whatever the engine does to the record. It
    // is stored low byte first: id 300 (0x012C) gives 0x2C and then 0x01.
    VisuEngine().InitVisuControlState(rec);
    rec[kVisuControlIndexAt] = static_cast<std::uint8_t>(id & 0xFF);
    rec[kVisuControlIndexAt + 1] = static_cast<std::uint8_t>(id >> 8);
    return id;
}

void RefreshVisuObjectLinks(VisuDatasets& sets, int group, int n) {
    CreateVisuControlFor(sets, group, n);
}

// oldKind has to come from the caller, as the record no longer shows it. The control bytes are
// cleared here because CreateVisuControlFor returns early for a kind without input and leaves the
// record alone.
void RefreshVisuObjectAfterEdit(VisuDatasets& sets, int group, int n, int oldKind) {
    VisuDatensatzSlot* set = sets.Current(group);
    if (!set || n < 1 || n > static_cast<int>(kMaxVisuElemente)) return;
    auto rec = VisuRecord(*set, static_cast<std::size_t>(n));
    if (IsVisuInputKind(oldKind) && !IsVisuInputKind(rec[0]))
        std::fill(rec.begin() + kVisuControlIndexAt, rec.begin() + kVisuControlLinksEnd, std::uint8_t{0});
    CreateVisuControlFor(sets, group, n);
}

int CopyChangedEntriesToKind(VisuDatensatzSlot& set, int count, int n, ConstVisuRecordSpan before, bool apply) {
    auto rec = VisuRecord(set, static_cast<std::size_t>(n));
    std::vector<int> changed;
    for (int k = 0; k < 15; ++k) {
        const std::size_t at = PropEntryAt(k);
        const bool differs = !std::equal(rec.begin() + at, rec.begin() + at + 6, before.begin() + at) ||
                             !std::equal(rec.begin() + at + 12, rec.begin() + at + 18, before.begin() + at + 12);
        SetPropChanged(rec, k, differs ? 1 : 0);
        if (differs) changed.push_back(k);
    }
    if (apply)
        for (int i = 1; i <= count; ++i) {
            auto other = VisuRecord(set, static_cast<std::size_t>(i));
            if (i == n || other[0] != rec[0]) continue;
            for (int k : changed) {
                const std::size_t at = PropEntryAt(k);
                std::copy(rec.begin() + at, rec.begin() + at + 6, other.begin() + at);
                std::copy(rec.begin() + at + 12, rec.begin() + at + 18, other.begin() + at + 12);
                SetPropChanged(other, k, 1);
            }
        }
    return static_cast<int>(changed.size());
}

// From 2 to 5, record 2 becomes 5 and 3, 4, 5 become 2, 3, 4; from 5 to 2, record 5 becomes 2 and
// 2, 3, 4 become 3, 4, 5. Numbers held outside the set, such as w.current, are left to the caller.
void MoveVisuRecord(VisuDatensatzSlot& set, int count, int from, int to) {
    if (from < 1 || to < 1 || from > count || to > count || from == to) return;
    auto renumber = [&](int i) {
        if (i == from) return to;
        if (from < to && i > from && i <= to) return i - 1;
        if (from > to && i >= to && i < from) return i + 1;
        return i;
    };
    VisibobjektBytes moved{};
    auto src = VisuRecord(set, static_cast<std::size_t>(from));
    std::copy(src.begin(), src.end(), moved.begin());
    const std::size_t size = kVisibobjektSize;
    std::uint8_t* base = set.data();
    // memmove is needed because source and target overlap. From 2 to 5 it shifts the three records
    // 3..5 to 2..4, and the saved record then fills place 5.
    if (from < to)
        std::memmove(base + size * from, base + size * (from + 1), size * (to - from));
    else
        std::memmove(base + size * (to + 1), base + size * to, size * (from - to));
    std::copy(moved.begin(), moved.end(), base + size * to);
    for (int i = 1; i <= count; ++i) {
        auto rec = VisuRecord(set, static_cast<std::size_t>(i));
        const int p = Parent(rec);
        // Parent 0 and numbers outside 1..count name no element and stay as they are.
        if (p >= 1 && p <= count) SetParent(rec, static_cast<std::uint16_t>(renumber(p)));
        if (IsVisuObjektRef(rec[0]) && rec[1] >= 1 && rec[1] <= count)
            rec[1] = static_cast<std::uint8_t>(renumber(rec[1]));
    }
}

// Takes the place of the next lower element on the same level; records of other levels in between
// are passed over. With n = 6, components at 4 and 5 and a top-level element at 3, record 6 goes
// to 3 and the old 3 to 5 become 4 to 6.
bool MoveVisuObjectBack(VisuDatasets& sets, TVisuEditState& w, int n) {
    VisuDatensatzSlot* set = sets.Current(w.group);
    const int count = sets.ElementCount(w.group);
    if (!set || n < 2 || n > count) {
        ShowMeldung("kein Eintrag");
        return false;
    }
    const int edited = VisuEditGlobals().editedDefinition;
    for (int p = n - 1; p >= 1; --p) {
        if (!SameLevel(*set, count, p, edited)) continue;
        MoveVisuRecord(*set, count, n, p);
        w.current = p;
        sets.SaveUndoState(w.group, true, "nach hinten");
        return true;
    }
    return false;
}

bool MoveVisuObjectForward(VisuDatasets& sets, TVisuEditState& w, int n) {
    VisuDatensatzSlot* set = sets.Current(w.group);
    const int count = sets.ElementCount(w.group);
    if (!set || n < 1 || n >= count) {
        ShowMeldung("kein Eintrag");
        return false;
    }
    const int edited = VisuEditGlobals().editedDefinition;
    for (int p = n + 1; p <= count; ++p) {
        if (!SameLevel(*set, count, p, edited)) continue;
        MoveVisuRecord(*set, count, n, p);
        w.current = p;
        sets.SaveUndoState(w.group, true, "nach vorn");
        return true;
    }
    ShowMeldung("kein Eintrag");
    return false;
}

bool MoveVisuObjectRange(VisuDatasets& sets, TVisuEditState& w, const TVisuEditHooks& hooks) {
    VisuDatensatzSlot* set = sets.Current(w.group);
    const int count = sets.ElementCount(w.group);
    if (!set || count == 0) return false;
    int from = w.current, to = w.current, target = w.current;
    if (!hooks.askRange || !hooks.askRange(from, to, target)) return false;
    auto valid = [count](int v) { return v >= 1 && v <= count; };
    if (!valid(from) || !valid(to) || !valid(target)) {
        ShowFehlerMeldung("Position außerhalb von 1.."_cp + std::to_string(count));
        return false;
    }
    // Range 2..3 to target 6 turns B C D E F at places 2 to 6 into C D E F B and then D E F B C,
    // so the range ends at 5..6.
    if (target > to && to >= from) {
        // The range keeps its order: its first element goes behind the
        // target each time.
        for (int i = 0; i <= to - from; ++i) MoveVisuRecord(*set, count, from, target);
    } else if (target < from && to >= from) {
        // Going back, both numbers advance: range 5..6 to target 2 turns B C D E F into E B C D F
        // and then E F B C D.
        for (int i = 0; i <= to - from; ++i) MoveVisuRecord(*set, count, from + i, target + i);
    }
    sets.SaveUndoState(w.group, true, "Position");
    return true;
}

bool CopyVisuObjectToBuffer(VisuDatasets& sets, const TVisuEditState& w, int n) {
    VisuDatensatzSlot* set = sets.Current(w.group);
    if (!set || n < 1 || n > sets.ElementCount(w.group)) return false;
    auto rec = VisuRecord(*set, static_cast<std::size_t>(n));
    // The buffer holds one bare record, while a definition has its components in other records and
    // a reference holds a number that is valid in its own set only.
    if (IsVisuDefOrRef(rec[0])) {
        ShowFehlerMeldung("Objektreferenzen und Definitionen können nicht kopiert werden!"_cp);
        return false;
    }
    TVisuEditGlobals& g = VisuEditGlobals();
    std::copy(rec.begin(), rec.end(), g.buffer.begin());
    // Cleared in the buffer only, so the original keeps its control.
    ClearVisuRunParts(VisuRecordSpan(g.buffer));
    g.bufferFull = true;
    return true;
}

bool InsertVisuObjectFromBuffer(VisuDatasets& sets, TVisuEditState& w, const TVisuEditHooks& hooks) {
    TVisuEditGlobals& g = VisuEditGlobals();
    // The buffer is not emptied by pasting, so the same element can be inserted several times.
    if (!g.bufferFull || g.buffer[0] == 255) return false;
    const int n = AllocVisuSlot(sets, w.group);
    if (n == 0) return false;
    auto rec = VisuRecord(*sets.Current(w.group), static_cast<std::size_t>(n));
    std::copy(g.buffer.begin(), g.buffer.end(), rec.begin());
    // A pasted element belongs where it is pasted: to the definition whose
    // components are listed, else to the top level.
    SetParent(rec, static_cast<std::uint16_t>(w.listMode == 1 ? g.editedDefinition : 0));
    if (n > sets.ElementCount(w.group)) sets.SetElementCount(w.group, static_cast<std::uint16_t>(n));
    if (w.displayView && IsVisuInputKind(rec[0]) && hooks.createControl) hooks.createControl(w.group, n);
    sets.SaveUndoState(w.group, true, "Einfügen"_cp);
    w.current = n;
    if (!w.Shows(n)) w.shown.push_back(n);
    ShowMeldung("Element eingefügt"_cp);
    return true;
}

// Stores the group and the number, not a copy of the record.
bool RememberVisuObject(const TVisuEditState& w) {
    if (!w.Shows(w.current) || w.current < 1) {
        ShowMeldung("Kein VObjekt gewählt"_cp);
        return false;
    }
    VisuEditGlobals().chosenGroup = w.group;
    VisuEditGlobals().chosenElement = w.current;
    return true;
}

}  // namespace valdoran
