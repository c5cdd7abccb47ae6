/*
 * Works on the marked elements of a group's current data set: selecting them by polygon or kind,
 * then deleting, copying, changing, aligning or moving them together. The selection is kept twice,
 * as a mark in the records and as a count in the shared VisuEditorState, so the two have to change
 * together. That state also holds the modes for clicking, drawing a polygon and moving the group.
 * Alignment raises the mark of elements it has dealt with and lowers it again at the end.
 * Messages, questions and dialogs go through TVisuGroupHooks.
 */
#include "visu/editing/visu_group_editing.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "foundation/text/cp1252.h"
#include "project/names/element_kinds.h"
#include "project/visu/visu_element_helpers.h"
#include "project/visu/visu_new_element.h"
#include "project/visu/visu_props.h"
#include "visu/editing/move_resize.h"
#include "visu/geometry/visu_geometry.h"
#include "visu/marks/visu_kind_sets.h"
#include "visu/schema/visu_row_schema.h"
#include "visu/selection/visu_hit_test.h"

namespace valdoran {
namespace {

constexpr int kEntryX = 2, kEntryY = 3, kEntryW = 4, kEntryH = 5;
// Marks an element the running alignment has dealt with. It lies above kVisuSelected, so Selected
// still accepts it while Candidate, which tests for equality, does not.
constexpr int kLeadMark = 3;
constexpr int kCloseDistance = 20;

// A short-lived view: count is read once, so elements appended later are outside it until a new
// view is made. Indexing dereferences the set, so the view has to be tested first.
struct TGroupView {
    VisuDatensatzSlot* set = nullptr;
    int count = 0;
    explicit operator bool() const { return set != nullptr; }
    VisuRecordSpan operator[](int n) const { return VisuRecord(*set, static_cast<std::size_t>(n)); }
};
TGroupView View(VisuDatasets& sets, int group) { return {sets.Current(group), sets.ElementCount(group)}; }

void Message(const TVisuGroupHooks& h, const std::string& t) {
    if (h.message) h.message(t);
}
// The text is kept in the editor state even when no hook shows it.
void Status(const TVisuGroupHooks& h, const std::string& t) {
    VisuEditorState().status = t;
    if (h.status) h.status(t);
}
// Without a hook the answer is no, so a command that needs consent stops.
bool Ask(const TVisuGroupHooks& h, const std::string& t) { return h.askYesNo && h.askYesNo(t); }

Extended PropOf(ConstVisuRecordSpan e, int entry) { return GetPropValue(e, entry); }
// Centred kinds store their middle in X and Y, the others the left and top edge. A centred element
// with X 50 and width 20 has left 40 and right 60, and XForLeft turns a wanted left of 40 back
// into X 50.
Extended Left(ConstVisuRecordSpan e) {
    return IsVisuCentredKind(e[0]) ? PropOf(e, kEntryX) - PropOf(e, kEntryW) / 2 : PropOf(e, kEntryX);
}
Extended Top(ConstVisuRecordSpan e) {
    return IsVisuCentredKind(e[0]) ? PropOf(e, kEntryY) - PropOf(e, kEntryH) / 2 : PropOf(e, kEntryY);
}
Extended Right(ConstVisuRecordSpan e) { return Left(e) + PropOf(e, kEntryW); }
// X for a wanted left edge.
Extended XForLeft(ConstVisuRecordSpan e, Extended left) {
    return IsVisuCentredKind(e[0]) ? left + PropOf(e, kEntryW) / 2 : left;
}

bool Selected(ConstVisuRecordSpan e) { return VisuSelection(e) >= kVisuSelected; }

// The number of selected elements and the first of them; "Keine Gruppe
// gewählt" for none.
bool HasGroup(const TGroupView& v, const TVisuGroupHooks& h, int& first) {
    // Counts anew from the records and stores the result, so the count in the editor state agrees
    // with the marks from here on. Without a set it stays 0 and takes the same way out as an empty
    // group.
    int selected = 0;
    first = 0;
    if (v) CountSelectedVisuObjects(v.count, *v.set, first, selected);
    VisuEditorState().selected = selected;
    if (selected == 0) Message(h, Cp1252("Keine Gruppe gewählt"));
    return selected > 0;
}

bool Snap(VisuRecordSpan e, int& changed) {
    const bool c = SnapVisuObjectToGrid(e, VisuEditorGrid());
    if (c) ++changed;
    return c;
}

}  // namespace

TVisuEditorState& VisuEditorState() {
    static TVisuEditorState s;
    return s;
}

// ---- modes

void EndVisuGroupModes() {
    // cornerCount goes back to 1 because the corners are numbered from 1.
    TVisuEditorState& s = VisuEditorState();
    s.clickSelection = false;
    s.polygonState = 0;
    s.cornerCount = 1;
    s.groupMove = 0;
}

// Resets only the editor state and leaves the marks in the records; ClearVisuSelection does both.
void ClearVisuGroupSelection() {
    EndVisuGroupModes();
    VisuEditorState().selected = 0;
}

void ClearVisuSelection(VisuDatasets& sets, int group) {
    ClearVisuGroupSelection();
    if (TGroupView v = View(sets, group)) ClearVisuObjectSelection(v.count, *v.set);
}

// Lowers marks above kVisuSelected, so that elements an alignment has dealt with are ordinary
// group members again. It also ends the modes, so a caller that starts one has to set it after
// this call.
void ResetVisuLeadMark(VisuDatasets& sets, int group) {
    EndVisuGroupModes();
    TGroupView v = View(sets, group);
    if (!v) return;
    for (int n = 1; n <= v.count; ++n)
        if (VisuSelection(v[n]) > kVisuSelected) SetVisuSelection(v[n], kVisuSelected);
}

void StartClickSelection(VisuDatasets& sets, int group, const TVisuGroupHooks& h) {
    ResetVisuLeadMark(sets, group);
    Message(h, "Objekte durch Anklicken zur Gruppe hinzufügen"_cp);
    VisuEditorState().clickSelection = true;
    Status(h, "Objekte Anklicken");
}

void StartPolygonSelection(VisuDatasets& sets, int group, const TVisuGroupHooks& h) {
    ResetVisuLeadMark(sets, group);
    TVisuEditorState& s = VisuEditorState();
    s.polygonState = 1;
    s.cornerCount = 1;
    Status(h, "Zu wählende Elemente in ein Polygon einschließen"_cp);
}

void AddPolygonPoint(int x, int y) {
    TVisuEditorState& s = VisuEditorState();
    if (s.polygonState != 1) return;
    // cornerCount names the corner still open. This call fixes it, and the next corner starts at
    // the same point until the next call overwrites it.
    const int n = std::clamp(s.cornerCount, 1, kVisuPolygonCorners);
    s.corners[static_cast<std::size_t>(n)] = TPoint{x, y};
    const TPoint first = s.corners[1];
    // With (0,0), (100,0) and (100,100) set, a point at (5,5) lies about 7.1 from the first
    // corner, under the limit of 20: corner 4 becomes (0,0) and cornerCount stays 4.
    const bool nearFirst = n >= 2 && std::hypot(double(x - first.x), double(y - first.y)) < kCloseDistance;
    // Reaching the corner limit closes the polygon too, so the index n + 1 further down cannot
    // pass kVisuPolygonCorners.
    if (n == kVisuPolygonCorners || nearFirst) {
        s.corners[static_cast<std::size_t>(n)] = first;
        s.polygonState = 2;
        return;
    }
    s.cornerCount = n + 1;
    s.corners[static_cast<std::size_t>(n + 1)] = TPoint{x, y};
}

bool PointInVisuPolygon(const TVisuEditorState& s, int x, int y) {
    // Even-odd rule over the closed corners 1..count.
    bool inside = false;
    // In a closed polygon the last corner equals the first, so the edge that joins them has no
    // length and adds no crossing.
    const int n = s.cornerCount;
    for (int i = 1, j = n; i <= n; j = i++) {
        const TPoint a = s.corners[static_cast<std::size_t>(i)], b = s.corners[static_cast<std::size_t>(j)];
        // An edge counts when its ends lie on different sides of y. A horizontal edge fails this
        // test, which also rules out a division by zero. In a square from 0 to 100 the point
        // (50,50) has one crossing to its right, at x = 100, and so is inside.
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * double(y - a.y) / double(b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

bool SelectByPolygon(VisuDatasets& sets, int group, int parent, bool byElement, int element,
                     const TVisuGroupHooks& h) {
    TGroupView v = View(sets, group);
    if (!v || !h.choose) return false;
    const std::vector<std::string> entries = {"im Polygon selektieren", "im Polygon deselektieren",
                                              Cp1252("außerhalb des Polygons selektieren"),
                                              Cp1252("außerhalb des Polygon deselektieren")};
    const int chosen = h.choose("Wahlart wählen"_cp, "Elemente", entries, 0);
    if (chosen < 0 || chosen > 3) return false;
    // The choice holds two answers: 0 and 1 mean inside, 2 and 3 outside, while even numbers
    // select and odd ones deselect. Choice 2 therefore marks what lies outside.
    const bool inside = chosen < 2;
    const int value = chosen % 2 == 0 ? kVisuSelected : 0;
    TVisuEditorState& s = VisuEditorState();
    // An element that already has the wanted mark is passed over, so that the count is not changed
    // for it.
    auto mark = [&](int n) {
        VisuRecordSpan e = v[n];
        if (VisuSelection(e) == value) return;
        SetVisuSelection(e, value);
        s.selected += value == kVisuSelected ? 1 : -1;
    };
    if (byElement) {
        if (element >= 1 && element <= v.count) {
            mark(element);
            const TVisuDrawnBox b = GetVisuDrawnBox(v[element]);
            // The corners of the drawn box may come in either order, so they are sorted for the
            // rectangle test.
            const TRect r{std::min(b.x1, b.x2), std::min(b.y1, b.y2), std::max(b.x1, b.x2), std::max(b.y1, b.y2)};
            for (int n = 1; n <= v.count; ++n)
                if (n != element && IsVisuObjectInRect(v.count, parent, n, r, *v.set)) mark(n);
        }
    } else {
        for (int n = 1; n <= v.count; ++n) {
            const VisuRecordSpan e = v[n];
            // Deleted records and elements with another parent are left out, so the outside
            // choices reach no further than the level given by parent.
            if (e[0] == kVisuKindDeleted || GetVisuParent(e) != parent) continue;
            const TVisuDrawnBox b = GetVisuDrawnBox(e);
            // Only the corner x1, y1 of the drawn box is tested: an element that juts out of the
            // polygon counts as inside if that corner is.
            if (PointInVisuPolygon(s, b.x1, b.y1) == inside) mark(n);
        }
    }
    Status(h, VisuSelectionText(s.selected));
    // The polygon is used up here. A cancelled choice returns earlier and leaves it ready for
    // another try.
    s.polygonState = 0;
    return true;
}

// value is the new mark, kVisuSelected to add or 0 to remove, and also gives the direction of the
// count. Parents are not looked at, so elements inside definitions are reached too.
bool SelectVisuObjectsOfKind(VisuDatasets& sets, int group, int value, int element, const TVisuGroupHooks& h) {
    TGroupView v = View(sets, group);
    if (!v || element < 1 || element > v.count) return false;
    const int kind = v[element][0];
    if (!Ask(h, "Alle Elemente vom Typ" + GetVisuKindName(kind) + "(Typ des aktuellen Elements) " +
                    (value == kVisuSelected ? "hinzufügen"_cp : std::string("deselektieren"))))
        return false;
    TVisuEditorState& s = VisuEditorState();
    for (int n = 1; n <= v.count; ++n) {
        VisuRecordSpan e = v[n];
        if (e[0] != kind || VisuSelection(e) == value) continue;
        s.selected += value == kVisuSelected ? 1 : -1;
        SetVisuSelection(e, value);
    }
    return true;
}

// ---- group commands

bool DeleteVisuGroup(VisuDatasets& sets, int group, const TVisuGroupHooks& h) {
    TGroupView v = View(sets, group);
    int first = 0;
    if (!HasGroup(v, h, first)) return false;
    std::vector<int> marked;
    for (int n = 1; n <= v.count; ++n) {
        VisuRecordSpan e = v[n];
        if (!Selected(e)) continue;
        marked.push_back(n);
        // The control is released while the record still tells its kind and control, that is
        // before DeleteVisuObject below.
        if (IsVisuInputKind(e[0]) && h.freeControl) h.freeControl(group, n);
    }
    // The marked elements and the components of marked definitions.
    for (int n = 1; n <= v.count; ++n) {
        const int parent = GetVisuParent(v[n]);
        // The search comes first, so v[parent] is read only for a number found in the list and
        // thus within 1..count.
        if (parent != 0 && std::find(marked.begin(), marked.end(), parent) != marked.end() &&
            IsVisuObjektDef(v[parent][0]))
            marked.push_back(n);
    }
    // Deleting waits until the list is complete, because the loop above still needs the kinds of
    // the marked definitions.
    for (int n : marked) DeleteVisuObject(v[n]);
    // The head record keeps the old count: deleted records hold their places, so the numbers of
    // the others stay valid.
    SetVisuHeadCount(VisuRecord(*v.set, 0), static_cast<std::uint16_t>(v.count));
    ClearVisuSelection(sets, group);
    sets.SaveUndoState(group, true, "Löschen"_cp);
    return true;
}

bool CopyVisuGroup(VisuDatasets& sets, int group, const TVisuGroupHooks& h) {
    TGroupView v = View(sets, group);
    int first = 0;
    if (!HasGroup(v, h, first)) return false;
    // The count from before the copying, so copies appended behind it are not copied in turn.
    const int n = v.count;
    TVisuEditState w;
    w.group = group;
    // CopyVisuObject accepts only sources that are listed, so this temporary window state lists
    // the whole set.
    for (int i = 1; i <= n; ++i) w.shown.push_back(i);
    bool copied = false;
    for (int i = 1; i <= n; ++i)
        if (Selected(v[i]) && CopyVisuObject(sets, w, TVisuEditHooks{}, false, i)) copied = true;
    ClearVisuGroupSelection();
    // Copies take over the mark with the record bytes. Unmarking the first n records leaves the
    // copies behind them as the new group.
    for (int i = 1; i <= n; ++i) SetVisuSelection(v[i], 0);
    int selected = 0;
    // Uses the raised element count, which v.count does not know.
    CountSelectedVisuObjects(sets.ElementCount(group), *v.set, first, selected);
    TVisuEditorState& s = VisuEditorState();
    s.selected = selected;
    sets.SaveUndoState(group, true, "Gruppekopie");
    Message(h, "kopierte Elemente nun verschieben");
    s.clickSelection = false;
    s.polygonState = 0;
    s.editState = 0;
    // Arms the move; MoveVisuGroup raises the value to 4 on its first call with moving set.
    s.groupMove = 1;
    return copied;
}

bool StartGroupMove(VisuDatasets& sets, int group, const TVisuGroupHooks& h) {
    TGroupView v = View(sets, group);
    int first = 0;
    if (!HasGroup(v, h, first)) return false;
    TVisuEditorState& s = VisuEditorState();
    s.editState = 0;
    s.clickSelection = false;
    s.polygonState = 0;
    s.groupMove = 1;
    return true;
}

bool ChangeVisuGroupProperty(VisuDatasets& sets, int group, const TVisuGroupHooks& h) {
    // Kept between calls as presets for the next dialogs, with value and factor remembered
    // separately.
    static Extended lastValue = 0, lastFactor = 1;
    static int lastRow = 0, lastKind = 0;
    TGroupView v = View(sets, group);
    int lead = 0;
    if (!HasGroup(v, h, lead) || !h.choose) return false;
    // The first marked element decides which rows are offered; the change then goes to the marked
    // elements whatever their kind.
    const TVisuRowSchema schema = BuildVisuRowSchema(false, v[lead][0]);
    // The place in this list is the row number, so unused rows stay in as empty strings. Entry 0
    // stands for the kind.
    std::vector<std::string> rows = {"Typ"};
    for (int r = 1; r <= kVisuGridRows; ++r)
        rows.push_back(schema.Row(r).state == 0 ? std::string() : schema.Row(r).label.substr(0, 80));
    rows.emplace_back();
    const int row = h.choose("Eigenschaft wählen"_cp, "Eigenschaft", rows, lastRow);
    if (row < 0 || row > kVisuGridRows) return false;
    lastRow = row;
    if (row == 0) {
        int kind = v[lead][0], definition = v[lead][1];
        if (!h.chooseKind || !h.chooseKind(lead, kind, definition)) return false;
        for (int n = 1; n <= v.count; ++n)
            if (Selected(v[n])) {
                // Only kind and definition are replaced; the property entries stay as they were.
                v[n][0] = static_cast<std::uint8_t>(kind);
                v[n][1] = static_cast<std::uint8_t>(definition);
            }
    } else {
        const int how = h.choose("Änderungsart wählen"_cp, "Art", {"Wert ändern"_cp, "Wert skalieren"}, lastKind);
        if (how < 0 || how > 1 || !h.askReal) return false;
        lastKind = how;
        Extended& remembered = how == 0 ? lastValue : lastFactor;
        // The dialog works on a copy, so cancelling it leaves the remembered preset unchanged.
        Extended value = remembered;
        if (!h.askReal(how == 0 ? "Wert eingeben" : "Faktor eingeben", how == 0 ? "Wert:" : "Faktor:", value,
                       -1000000, 1000000))
            return false;
        remembered = value;
        // GetVisuRowEntryNumber counts from 1, the property functions from 0.
        const int entry = GetVisuRowEntryNumber(row) - 1;
        for (int n = 1; n <= v.count; ++n) {
            if (!Selected(v[n])) continue;
            // A factor is applied to the element's own value: with 1.5, values of 10 and 20 become
            // 15 and 30.
            SetPropValue(v[n], entry, how == 0 ? value : GetPropValue(v[n], entry) * value);
        }
    }
    sets.SaveUndoState(group, true, "Gruppe Eigenschaft ändern"_cp);
    return true;
}

bool TakeOverChangedProperties(VisuDatasets& sets, int group, int current, const TVisuGroupHooks& h) {
    TGroupView v = View(sets, group);
    int lead = 0;
    if (!HasGroup(v, h, lead)) return false;
    if (current < 1 || current > v.count) {
        Message(h, "Zuerst Element wählen, dessen geänderte Eigenschaften übernommen werden sollen."_cp);
        return false;
    }
    if (!Ask(h, "Alle selektierten Elemente vom Typ des gewählten Elements übernehmen alle geänderten "
                "Eigenschaften des gewählten Elements. Das jetzt gewählte Element verwenden und ändern?"_cp))
        return false;
    // The dialog changes the record itself, so its old bytes have to be saved first for the
    // comparison.
    VisibobjektBytes copy{};
    std::copy(v[current].begin(), v[current].end(), copy.begin());
    if (!h.editElement || !h.editElement(current)) return false;
    const ConstVisuRecordSpan before(copy);
    const VisuRecordSpan edited = v[current];
    std::vector<int> changed;
    std::string lines;
    for (int k = 0; k < 15; ++k) {
        const std::size_t at = PropEntryAt(k);
        // Looks at the same parts of an entry as CopyChangedEntriesToKind, bytes 0..5 and 12..17;
        // a difference only in bytes 6..11 does not count as a change.
        const bool differs = std::memcmp(before.data() + at, edited.data() + at, 6) != 0 ||
                             std::memcmp(before.data() + at + 12, edited.data() + at + 12, 6) != 0;
        if (!differs) continue;
        changed.push_back(k);
        lines += GetVisuPropertyName(k + 1, edited[0]) + "\n";
    }
    if (changed.empty()) {
        Message(h, "keine geänderte Eigenschaften gefunden."_cp);
        return false;
    }
    // A no spares the other elements, while the edited one stays as the dialog left it.
    if (!Ask(h, std::to_string(changed.size()) + " geänderte Eigenschaften gefunden:\n"_cp + lines + " Fortsetzen?"))
        return false;
    int elements = 0;
    for (int n = 1; n <= v.count; ++n) {
        // The kind after the edit decides. The current element itself need not be marked.
        if (n == current || v[n][0] != edited[0] || !Selected(v[n])) continue;
        for (int k : changed) {
            const std::size_t at = PropEntryAt(k);
            std::copy(edited.begin() + at, edited.begin() + at + kVisuPropSize, v[n].begin() + at);
        }
        ++elements;
    }
    ResetVisuLeadMark(sets, group);
    if (elements > 0) sets.SaveUndoState(group, true, "Gruppe Eigenschaften übernehmen"_cp);
    Message(h, "Bei " + std::to_string(elements) + " Elementen Eigenschaften geändert."_cp);
    return elements > 0;
}

// ---- alignment

bool IsVisuAlignableKind(int kind) {
    // Marked elements of other kinds stay in the group but do not become candidates for alignment.
    return IsVisuInputKind(kind) || IsVisuOutputKind(kind) || kind == 6 || (kind >= 15 && kind <= 18) ||
           (kind >= 20 && kind <= 22) || kind == 29 || kind == 44;
}

void SetRealIfDifferent(VisuRecordSpan e, int entry, int& changed, Extended value) {
    // The record holds six-byte reals, so the value is first brought to that precision. Compared
    // unrounded, 0.1 would differ from its own stored form, and a repeated alignment would report
    // changes again. changed goes up once for a written value, so one element can add several.
    const Extended stored = TReal6::TryFrom(value).value_or(TReal6{}).ToExtended();
    if (GetPropValue(e, entry) == stored) return;
    SetPropValue(e, entry, stored);
    ++changed;
}

namespace {

// The selected elements (mark 2) and whether any of them can be aligned;
// the message when none can.
bool HasAlignable(const TGroupView& v, const TVisuGroupHooks& h, int& selected) {
    int alignable = 0;
    selected = 0;
    for (int n = 1; n <= v.count; ++n)
        if (VisuSelection(v[n]) == kVisuSelected) {
            ++selected;
            alignable += IsVisuAlignableKind(v[n][0]);
        }
    if (alignable == 0) Message(h, "Keine von " + std::to_string(selected) + " Elementen der Gruppe sind ausrichtbar");
    return alignable > 0;
}

// Equality matters here: raising the mark to kLeadMark takes an element out, which is how the
// alignment loops advance and end.
bool Candidate(ConstVisuRecordSpan e) { return VisuSelection(e) == kVisuSelected && IsVisuAlignableKind(e[0]); }

// The common frame of row and column: checks, dry run, question, run.
bool AlignLine(VisuDatasets& sets, int group, int leader, const TVisuGroupHooks& h, bool row, Extended tolerance,
               const std::string& question, const std::string& title) {
    TGroupView v = View(sets, group);
    if (!v) return false;
    int selected = 0;
    if (!HasAlignable(v, h, selected)) return false;
    if (leader < 1 || leader > v.count) {
        Message(h, "Kein Element gewählt"_cp);
        return false;
    }
    // The same walk serves both runs: without write it only sets marks and counts the elements
    // found, with write it also changes values. A round takes the leftmost remaining element of a
    // row or the topmost of a column.
    auto run = [&](bool write, int& changed) {
        int found = 0;
        VisuRecordSpan lead = v[leader];
        if (write) Snap(lead, changed);
        // The leader gets the mark even if it was not selected, and so belongs to the group after
        // ResetVisuLeadMark.
        SetVisuSelection(lead, kLeadMark);
        Extended edge = Right(lead);
        for (;;) {
            int best = 0;
            for (int n = 1; n <= v.count; ++n) {
                if (!Candidate(v[n])) continue;
                // The leader's size sets how far off an element may be: less than a quarter of its
                // height for a row, a fifth of its width for a column. With height 20, tops less
                // than 5 apart match.
                const bool inBand = row ? std::abs(Top(v[n]) - Top(lead)) < PropOf(lead, kEntryH) / 4
                                        : std::abs(Left(v[n]) - Left(lead)) < PropOf(lead, kEntryW) / 5;
                if (!inBand) continue;
                if (best == 0 || (row ? Left(v[n]) < Left(v[best]) : Top(v[n]) < Top(v[best]))) best = n;
            }
            if (best == 0) break;
            ++found;
            VisuRecordSpan e = v[best];
            if (write) {
                Snap(e, changed);
                if (row) {
                    SetRealIfDifferent(e, kEntryH, changed, PropOf(lead, kEntryH));
                    SetRealIfDifferent(e, kEntryY, changed, PropOf(lead, kEntryY));
                    // Gaps and overlaps below the tolerance are closed: with edge 40, left 41 and
                    // tolerance 2 the element moves to left 40. Tolerance 0 closes nothing, as no
                    // distance is below 0.
                    if (std::abs(edge - Left(e)) < tolerance) SetRealIfDifferent(e, kEntryX, changed, XForLeft(e, edge));
                    // The next gap is measured from this element, whether it was moved or not.
                    edge = Right(e);
                } else {
                    SetRealIfDifferent(e, kEntryW, changed, PropOf(lead, kEntryW));
                    SetRealIfDifferent(e, kEntryX, changed, PropOf(lead, kEntryX));
                }
            }
            SetVisuSelection(e, kLeadMark);
        }
        return found;
    };
    int changed = 0;
    const int found = run(false, changed);
    // The first run left lead marks behind; without this reset the second would find no
    // candidates.
    ResetVisuLeadMark(sets, group);
    if (found == 0) {
        Message(h, "Keine von " + std::to_string(selected) + " Elementen der Gruppe gefunden");
        return false;
    }
    if (!Ask(h, question)) return false;
    changed = 0;
    run(true, changed);
    Message(h, std::to_string(changed) + " Elemente von " + std::to_string(found) + " Elementen neu ausgerichtet");
    ResetVisuLeadMark(sets, group);
    sets.SaveUndoState(group, true, title);
    return changed > 0;
}

}  // namespace

bool AlignVisuRow(VisuDatasets& sets, int group, int leader, const TVisuGroupHooks& h) {
    Extended tolerance = 0;
    TGroupView v = View(sets, group);
    // An invalid leader skips the question, since AlignLine reports it. Without the hook the
    // tolerance stays 0.
    if (v && leader >= 1 && leader <= v.count && h.askReal &&
        !h.askReal("Toleranz", "Seitlich zusammenrücken, wenn abs. Feldabstand<Toleranz ist"_cp, tolerance, 0, 10))
        return false;
    return AlignLine(sets, group, leader, h, true, tolerance,
                     "Die Elemente einer Zeile ausrichten.Das gewählte Element ist das Leitelement.Die Elemente "
                     "werden ausgerichtet und in der Höhe vereinheitlicht. Ausführen?"_cp,
                     "Zeile ausrichten");
}

bool AlignVisuColumn(VisuDatasets& sets, int group, int leader, const TVisuGroupHooks& h) {
    TGroupView v = View(sets, group);
    // Counted only for the text of the question; AlignLine counts again for its own checks.
    int selected = 0;
    if (v)
        for (int n = 1; n <= v.count; ++n) selected += VisuSelection(v[n]) == kVisuSelected;
    return AlignLine(sets, group, leader, h, false, 0,
                     std::to_string(selected) + " Elemente spaltenweise ausrichten." +
                         "Das gewählte Element ist das Leitelement."_cp +
                         "Die Elemente werden seitlich ausgerichtet in der Breite vereinheitlicht. Ausführen?"_cp,
                     "Spalte ausrichten");
}

bool AlignVisuArray(VisuDatasets& sets, int group, const TVisuGroupHooks& h) {
    TGroupView v = View(sets, group);
    if (!v) return false;
    int selected = 0;
    if (!HasAlignable(v, h, selected)) return false;
    if (!Ask(h, "Die Elemente als Array ausrichten.Das oberste linke Element ist das Leitelement.Die Elemente "
                "werden ausgerichtet und in der Höhe vereinheitlicht. Ausführen?"_cp))
        return false;
    Extended tolerance = 0;
    // Unlike in AlignVisuRow, a missing hook ends the command here.
    if (!h.askReal || !h.askReal("Toleranz[%]", "Zusammenrücken, wenn der abs. Feld-Abstand<Toleranz ist"_cp,
                                 tolerance, 0, 10))
        return false;
    const bool equalPitch = Ask(h, "Zeilenabstände vereinheitlichen?"_cp);
    const bool dialogEach = Ask(h, "Beim Ausrichten Eingabedialog bei jedem Element aufrufen?");
    // What the first row fixes for a column: later rows take over x and width, and right is the
    // edge the next column may be joined to.
    struct TColumn {
        Extended x = 0, width = 0, right = 0;
    };
    std::vector<TColumn> columns;
    int changed = 0, found = 0;
    Extended firstRowY = 0, pitch = 0;
    for (int row = 1;; ++row) {
        // Finds the top of the next row roughly, as an element replaces the value only if it lies
        // more than 5 higher. With tops 12 and then 10 the value stays 12, and the limit of 14
        // used below still takes in both.
        Extended rowTop = 1000;
        for (int n = 1; n <= v.count; ++n)
            if (Candidate(v[n]) && Top(v[n]) < rowTop - 5) rowTop = Top(v[n]);
        int first = 0;
        for (int n = 1; n <= v.count; ++n)
            if (Candidate(v[n]) && Top(v[n]) < rowTop + 2 && (first == 0 || Left(v[n]) < Left(v[first]))) first = n;
        // Elements already handled carry the lead mark, so the search comes up empty in the end.
        if (first == 0) break;
        VisuRecordSpan f = v[first];
        // Grid and dialog come before the values of f are read, because columns, pitch and row
        // height are derived from them.
        Snap(f, changed);
        if (dialogEach && h.editElement) h.editElement(first);
        SetVisuSelection(f, kLeadMark);
        ++found;
        if (row == 1) {
            firstRowY = PropOf(f, kEntryY);
            columns.push_back({PropOf(f, kEntryX), PropOf(f, kEntryW), Right(f)});
        } else if (row == 2) {
            // The first two rows set the pitch: with Y 10 and 18 it is 8, so with equal pitch row
            // 3 goes to 26 and row 4 to 34.
            pitch = PropOf(f, kEntryY) - firstRowY;
        }
        const Extended targetY = equalPitch && row >= 3 ? firstRowY + pitch * (row - 1) : PropOf(f, kEntryY);
        // The row is gathered by the place f has now; its own Y is moved only after the inner
        // loop.
        const Extended firstTop = Top(f);
        for (std::size_t column = 1;; ++column) {
            int next = 0;
            for (int n = 1; n <= v.count; ++n)
                if (Candidate(v[n]) && Top(v[n]) < firstTop + 2 && (next == 0 || Left(v[n]) < Left(v[next])))
                    next = n;
            if (next == 0) break;
            VisuRecordSpan e = v[next];
            Snap(e, changed);
            SetVisuSelection(e, kLeadMark);
            ++found;
            if (row == 1) {
                Extended left = Left(e);
                // The gap is measured against the column before, which has already been moved. The
                // new column is recorded afterwards, with its final place.
                if (std::abs(left - columns.back().right) < tolerance) {
                    SetRealIfDifferent(e, kEntryX, changed, XForLeft(e, columns.back().right));
                }
                columns.push_back({PropOf(e, kEntryX), PropOf(e, kEntryW), Right(e)});
            } else if (column < columns.size()) {
                // Column 0 belongs to the row's first element, so counting starts at 1. Elements
                // beyond the columns of the first row keep their x and width.
                SetRealIfDifferent(e, kEntryX, changed, columns[column].x);
                SetRealIfDifferent(e, kEntryW, changed, columns[column].width);
            }
            SetRealIfDifferent(e, kEntryY, changed, targetY);
            SetRealIfDifferent(e, kEntryH, changed, PropOf(f, kEntryH));
            if (dialogEach && h.editElement) h.editElement(next);
        }
        if (equalPitch && row >= 3) SetRealIfDifferent(f, kEntryY, changed, targetY);
    }
    Message(h, std::to_string(changed) + " Elemente von " + std::to_string(found) + " Elementen neu ausgerichtet");
    ResetVisuLeadMark(sets, group);
    sets.SaveUndoState(group, true, "Array ausrichten");
    return changed > 0;
}

bool AlignVisuToGrid(VisuDatasets& sets, int group, const TVisuGroupHooks& h) {
    TGroupView v = View(sets, group);
    if (!v) return false;
    const Extended grid = VisuEditorGrid();
    // The first pass only counts, so that the question can name the number and a group already on
    // the grid ends without an undo state.
    int n = 0, off = 0;
    for (int k = 1; k <= v.count; ++k) {
        if (VisuSelection(v[k]) < kVisuSelected || !IsVisuAlignableKind(v[k][0])) continue;
        ++n;
        off += IsVisuObjectOffGrid(v[k], grid);
    }
    if (off == 0) {
        Message(h, "Alle Elemente sind im Raster!");
        return false;
    }
    if (!Ask(h, std::to_string(off) + " Elemente von " + std::to_string(n) + " Elementen neu ausrichten?"))
        return false;
    int changed = 0;
    for (int k = 1; k <= v.count; ++k)
        if (VisuSelection(v[k]) >= kVisuSelected && IsVisuAlignableKind(v[k][0])) Snap(v[k], changed);
    Message(h, std::to_string(changed) + " Elemente von " + std::to_string(n) + " Elementen neu ausgerichtet");
    sets.SaveUndoState(group, true, "am Raster ausrichten");
    return changed > 0;
}

bool MoveVisuObjectBy(VisuDatasets& sets, bool withUndo, int group, int n, Extended dxPercent, Extended dyPercent,
                      int dx, int dy, int lineFlag, const TVisuGroupHooks& h) {
    TVisuEditorState& s = VisuEditorState();
    s.editState = 0;
    TGroupView v = View(sets, group);
    if (!v || n < 1 || n > v.count) return false;
    // Movements of up to 2 pixels in sum do nothing: 1 and 1 is ignored, 2 and 1 goes through.
    if (std::abs(dx) + std::abs(dy) <= 2) return false;
    VisuRecordSpan e = v[n];
    if (IsVisu3DKindOrDef(e[0]) || e[0] == 40) return false;
    // Made before the move, while the record still shows the old place.
    const std::string title = MakeVisuDragQuestion(e, lineFlag).substr(0, 80);
    VisibobjektBytes start{};
    std::copy(e.begin(), e.end(), start.begin());
    bool changed = false;
    MoveVisuObjectHandle(ConstVisuRecordSpan(start), e, lineFlag, changed, dxPercent, dyPercent, VisuEditorGrid());
    if (withUndo && changed) sets.SaveUndoState(group, true, title);
    (void)h;
    return changed;
}

// groupMove tells the phase: 1 is armed, 4 begun, and a step carried out adds one. The call with
// moving false finishes; a value of 3 or less then means that no moving call came, so no undo
// state is saved.
void MoveVisuGroup(VisuDatasets& sets, int group, int x, int y, bool moving, const TVisuGroupHooks& h) {
    TVisuEditorState& s = VisuEditorState();
    TGroupView v = View(sets, group);
    if (!v) return;
    if (!moving) {
        if (s.groupMove <= 3) return;
        // Read before ResetVisuLeadMark, which sets groupMove to 0.
        std::string number = std::to_string(s.groupMove);
        if (number.size() < 4) number.insert(0, 4 - number.size(), ' ');
        Status(h, "Gruppe bewegt " + number);
        ResetVisuLeadMark(sets, group);
        sets.SaveUndoState(group, true, "Gruppe bewegen");
        return;
    }
    if (s.groupMove < 4) s.groupMove = 4;
    const Extended px = PixelToPercent(x).ToExtended(), py = PixelToPercentPos(y).ToExtended();
    const Extended dX = px - s.moveLastX, dY = py - s.moveLastY;
    const int dx = x - s.moveLast.x, dy = y - s.moveLast.y;
    const Extended snap = VisuEditorGrid();
    // Waits until one direction has covered two grid steps. The last point is not updated before
    // that, so small movements add up: with grid 1, a distance of 1.5 waits and 2.5 from the same
    // point moves.
    if (std::abs(dX) < 2 * snap && std::abs(dY) < 2 * snap) return;
    ++s.groupMove;
    for (int n = 1; n <= v.count; ++n) {
        if (VisuSelection(v[n]) < kVisuSelected) continue;
        // The elements are moved without an undo state of their own; the one saved at the end
        // covers the whole move.
        const int lineFlag = IsVisuLineKind(v[n][0]) ? 2 : 0;
        MoveVisuObjectBy(sets, false, group, n, dX, dY, dx, dy, lineFlag, h);
    }
    // The next step is measured from here, so these fields must already hold the starting point
    // when the first moving call comes.
    s.moveLast = TPoint{x, y};
    s.moveLastX = px;
    s.moveLastY = py;
    s.cursorX = px;
    s.cursorY = py;
}

}  // namespace valdoran
