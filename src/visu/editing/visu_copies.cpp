/*
 * Makes series of copies of one visualisation element and places each copy by its position in the
 * series. A command checks the element, gets its parameters from a hook and builds a placement
 * function; CopyVisuElements then asks the naming and link questions, makes the copies through
 * MakeCopy and calls the placement for each. The rotated series asks none of these questions and
 * runs its own loop over MakeCopy. The numbers of the finished copies are collected in a vector,
 * from which the commands extend the window's shown list after storing an undo state.
 */
#include "visu/editing/visu_copies.h"

#include <algorithm>
#include <array>

#include "foundation/drawing/geometry.h"
#include "foundation/files/records.h"
#include "foundation/numbers/angles.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/short_string.h"
#include "project/model/message_shortcuts.h"
#include "project/names/element_kinds.h"
#include "project/visu/visu_element_helpers.h"
#include "project/visu/visu_props.h"
#include "visu/editing/move_resize.h"
#include "visu/schema/visu_row_schema.h"

namespace valdoran {
namespace {

// Property entries by their index from 0.
constexpr int kEntryX = kPropX;
constexpr int kEntryY = kPropY;
constexpr int kEntryZ = 4;          // the width; the third coordinate of 3D bodies
constexpr int kEntryDirection = 6;  // the direction of 2D elements
constexpr int kEntryTurn = 10;      // the turn angle of 3D bodies
constexpr int kLinkedEntries = 15;  // entries 1..15 may continue their links

bool Ask(const TVisuCopyHooks& h, const std::string& text) { return h.ask && h.ask(text); }

// Adds to the value already in the record, so a placement works relative to what the copy took
// over from its source. Running a placement twice on one record would shift it twice.
void AddTo(VisuRecordSpan rec, int entry, Extended delta) {
    SetPropValue(rec, entry, GetPropValue(rec, entry) + delta);
}

bool IsLinked(ConstVisuRecordSpan rec, int entry) { return GetPropLink(rec, entry) != 0; }

std::string PropertyName(int entry, int kind) {
    // Row entry numbers count from 1, as `entry` does here, while the kEntry constants count from
    // 0. A row without a name for this kind is passed over and the search goes on; if no row
    // helps, entry 7 is called "Eigenschaft 7".
    for (int row = 1; row <= kVisuGridRows; ++row)
        if (GetVisuRowEntryNumber(row) == entry) {
            const std::string name = GetVisuPropertyName(row, kind);
            if (!name.empty()) return name;
        }
    return "Eigenschaft " + std::to_string(entry);
}

// The entries (1..15) whose links the copies continue, by the answers.
std::array<bool, kLinkedEntries + 1> AskContinuedLinks(const TVisuCopyHooks& h, ConstVisuRecordSpan source) {
    // Index 0 stays unused so that the entry numbers 1..15 index the array directly. Everything
    // starts as false: without a yes, a link keeps the number copied from the source.
    std::array<bool, kLinkedEntries + 1> marked{};
    std::vector<int> linked;
    for (int e = 1; e <= kLinkedEntries; ++e)
        if (IsLinked(source, e - 1)) linked.push_back(e);
    // A single link needs one question. Two or more get a general question first, and only after a
    // yes is each link asked about on its own.
    if (linked.size() == 1) {
        if (Ask(h, "Das Element enthält eine verknüpfte Eigenschaft. Verknüpfung lineaer fortschreiben?"_cp))
            marked[static_cast<std::size_t>(linked[0])] = true;
    } else if (linked.size() > 1) {
        const std::string question = "Das Element enthält "_cp + std::to_string(linked.size()) +
                                     " verknüpfte Eigenschaften. "_cp +
                                     "Ausgewählte Verknüpfungen lineaer fortschreiben?"_cp;
        if (Ask(h, question)) {
            for (int e : linked) {
                // `e` counts from 1 but PropEntryAt takes the index from 0, hence e - 1.
                const std::size_t at = PropEntryAt(e - 1);
                const int cls = LoadAt<std::int16_t>(source.data(), at + kPropLinkClassAt);
                const int number = LoadAt<std::uint16_t>(source.data(), at + kPropLinkNumberAt);
                const std::string variable = h.variableName ? h.variableName(cls, number)
                                                            : "Variable " + std::to_string(number);
                if (Ask(h, "Verknüpfung von "_cp + PropertyName(e, source[0]) + " mit " + variable +
                               " lineaer fortschreiben?"))
                    marked[static_cast<std::size_t>(e)] = true;
            }
        }
    }
    return marked;
}

bool CurrentInList(VisuDatasets& sets, const TVisuEditState& w) {
    // Callers read the record of w.current right after this test, so the range 1..count must hold
    // as well as the window showing the element.
    const int count = sets.ElementCount(w.group);
    return sets.Current(w.group) && w.current >= 1 && w.current <= count && w.Shows(w.current);
}

// Makes one copy of `source` in a fresh slot: run-time parts cleared, an
// automatic name renewed; 0 when no slot is free.
int MakeCopy(VisuDatasets& sets, int group, int source) {
    // Taken before the slot is allocated, because the new slot number is compared with the old
    // count below.
    const int count = sets.ElementCount(group);
    if (count >= static_cast<int>(kMaxVisuElemente)) return 0;
    const int n = AllocVisuSlot(sets, group);
    if (n == 0) return 0;
    VisuDatensatzSlot& set = *sets.Current(group);
    auto from = VisuRecord(set, static_cast<std::size_t>(source));
    auto rec = VisuRecord(set, static_cast<std::size_t>(n));
    std::copy(from.begin(), from.end(), rec.begin());
    // Must follow the copy, which has just brought the source's run-time parts into the new
    // record.
    ClearVisuRunParts(rec);
    // Only a slot behind the old end raises the count: with 12 elements, slot 13 makes it 13,
    // while a slot 5 would leave it at 12. This comes before the naming, so that MakeVisuAutoName
    // gets a count that covers slot n.
    if (n > count) sets.SetElementCount(group, static_cast<std::uint16_t>(n));
    // A name that does not begin with a kind prefix stays the same as the source's.
    if (HasVisuKindPrefix(GetVisuObjectOwnName(rec)))
        SetVisuObjectOwnName(rec, MakeVisuAutoName(set, sets.ElementCount(group), n));
    return n;
}

void NoteShown(TVisuEditState& w, const std::vector<int>& made) {
    // A number the window already shows is not entered a second time.
    for (int n : made)
        if (!w.Shows(n)) w.shown.push_back(n);
}

}  // namespace

bool CopyVisuElements(VisuDatasets& sets, const TVisuCopyHooks& h, const TVisuEditHooks& editHooks, int viewType,
                      bool component, const TVisuPlacement& place, int first, int last, int element, int group,
                      std::vector<int>* made) {
    VisuDatensatzSlot* set = sets.Current(group);
    if (!set || element < 1 || element > sets.ElementCount(group)) return false;
    const int free = static_cast<int>(kMaxVisuElemente) - sets.ElementCount(group);
    if (free < last) {
        ShowFehlerMeldung("Maximal " + std::to_string(free) + " Elemente verfügbar"_cp);
        return false;
    }
    // All questions come before the first copy is made, so cancelling the base name leaves the set
    // untouched. The answers hold for the whole run.
    const bool perCopyDialog = Ask(h, "Beim Kopieren Eingabedialog bei jedem Element aufrufen?");
    const bool continueNames = Ask(h, "Elementnamen linear fortschreiben (2,3..)?");
    const auto marked = AskContinuedLinks(h, VisuRecord(*set, static_cast<std::size_t>(element)));
    std::string base;
    if (continueNames) {
        base = GetVisuObjectOwnName(VisuRecord(*set, static_cast<std::size_t>(element)));
        // The dialog starts from the source's own name and changes `base` in place. A missing hook
        // counts as cancelled and ends the run.
        if (!h.askBaseName || !h.askBaseName(base)) return false;
        base = ClipText(base, 40);
    }
    const int source = element;
    // Two counters run side by side: k is the position in the pattern, j the number of copies
    // really made. A skipped copy leaves a gap in positions and name numbers, but none in the
    // continued links.
    int j = 0;
    for (int k = first; k <= last; ++k) {
        const int n = MakeCopy(sets, group, source);
        if (n == 0) continue;
        ++j;
        auto rec = VisuRecord(*sets.Current(group), static_cast<std::size_t>(n));
        if (place) place(k, rec);
        if (component) StoreAt(rec.data(), kVisuParentAt, static_cast<std::uint16_t>(VisuEditGlobals().editedDefinition));
        for (int e = 1; e <= kLinkedEntries; ++e) {
            if (!marked[static_cast<std::size_t>(e)]) continue;
            // Only the number of the link moves on, its class stays. A source linked to number 5
            // gives 6 for the first copy made and 8 for the third.
            const std::size_t at = PropEntryAt(e - 1) + kPropLinkNumberAt;
            StoreAt(rec.data(), at, static_cast<std::uint16_t>(LoadAt<std::uint16_t>(rec.data(), at) + j));
        }
        // The first copy gets 2 whether the run starts at position 1 or 2, since the source counts
        // as number 1: base "Lampe" gives "Lampe2", "Lampe3". This replaces the automatic name set
        // by MakeCopy.
        if (continueNames) SetVisuObjectOwnName(rec, ClipText(base + std::to_string(k - first + 2), 40));
        // Called after placement, links and name are set, so the dialog opens on the finished
        // values.
        if (perCopyDialog && editHooks.editElement) editHooks.editElement(n);
        // The dialog hook may have changed the element, so the record is taken again before its
        // kind is read.
        rec = VisuRecord(*sets.Current(group), static_cast<std::size_t>(n));
        // An object definition is more than its own record: its components are copied from the
        // source to belong to copy n.
        if (IsVisuObjektDef(rec[0])) CopyVisuComponents(sets, group, source, n, sets.ElementCount(group));
        if (viewType == kViewVisuDisplay2D && IsVisuInputKind(rec[0]) && editHooks.createControl)
            editHooks.createControl(group, n);
        if (made) made->push_back(n);
    }
    // True means the run was carried out, even if single copies were skipped; `made` tells which
    // ones exist.
    return true;
}

bool CopyVisuElementMulti(VisuDatasets& sets, TVisuEditState& w, const TVisuCopyHooks& h,
                          const TVisuEditHooks& editHooks, int element) {
    VisuDatensatzSlot* set = sets.Current(w.group);
    if (!set || element < 1 || element > sets.ElementCount(w.group)) return false;
    const int kind = VisuRecord(*set, static_cast<std::size_t>(element))[0];
    if (!IsVisu2DKind(kind)) {
        ShowMeldung("Kein 2D-Element");
        return false;
    }
    TVisuCopyParams p;
    // The placement below captures the parameters by value, so later changes to p would not reach
    // it.
    if (!h.askCopy || !h.askCopy(w.group, element, p)) return false;
    const bool with3D = IsVisu3DAny(kind);
    const TVisuPlacement place = [p, with3D](int k, VisuRecordSpan rec) {
        // The source counts as step 0: with dx = 10 and three copies the shifts are 10, 20 and 30.
        // Each shift is measured from the source, not from the copy before.
        ShiftVisuObject(rec, k * p.dx.ToExtended(), k * p.dy.ToExtended());
        // Limited to 3D kinds because the same entry is the width of other elements, which would
        // grow from copy to copy.
        if (with3D) AddTo(rec, kEntryZ, k * p.dz.ToExtended());
    };
    std::vector<int> made;
    // Only the display type makes the engine create controls for input elements; 0 leaves them
    // out.
    const int view = w.displayView ? kViewVisuDisplay2D : 0;
    if (!CopyVisuElements(sets, h, editHooks, view, w.listMode == 1, place, 1, p.count, element, w.group, &made))
        return false;
    sets.SaveUndoState(w.group, true, "Neukopie mehrfach");
    NoteShown(w, made);
    return true;
}

bool CopyVisuElementArray(VisuDatasets& sets, TVisuEditState& w, const TVisuCopyHooks& h,
                          const TVisuEditHooks& editHooks, int element) {
    VisuDatensatzSlot* set = sets.Current(w.group);
    if (!set || element < 1 || element > sets.ElementCount(w.group)) return false;
    if (!IsVisu2DKind(VisuRecord(*set, static_cast<std::size_t>(element))[0])) {
        ShowMeldung("Kein 2D-Element");
        return false;
    }
    TVisuArrayParams p;
    if (!h.askArray || !h.askArray(p)) return false;
    const int total = p.rows * p.columns;
    // The source fills one place, so a total of 1 leaves nothing to copy. The test also stops zero
    // rows or columns, which the placement would otherwise divide by.
    if (total < 2) return false;
    const bool rowsFirst = Ask(h, "Zeilen zuerst?");
    const int rows = p.rows, columns = p.columns;
    const TVisuPlacement place = [p, rows, columns, rowsFirst](int k, VisuRecordSpan rec) {
        // Position 1 is the source's cell, column 0 and row 0. With 2 rows and 3 columns, k = 4
        // gives i = 3: rows first puts it at column 0, row 1, otherwise it lands at column 1, row
        // 1.
        const int i = k - 1;
        const int column = rowsFirst ? i % columns : i / rows;
        const int row = rowsFirst ? i / columns : i % rows;
        ShiftVisuObject(rec, column * p.dx.ToExtended(), row * p.dy.ToExtended());
    };
    std::vector<int> made;
    const int view = w.displayView ? kViewVisuDisplay2D : 0;
    // Starts at 2 because the source already stands in the first cell; a 2 by 3 array therefore
    // makes five copies.
    if (!CopyVisuElements(sets, h, editHooks, view, w.listMode == 1, place, 2, total, element, w.group, &made))
        return false;
    sets.SaveUndoState(w.group, true, "Neukopie Array");
    NoteShown(w, made);
    return true;
}

bool IsVisuTurnableKind(int kind) {
    if (!IsVisu2DKind(kind)) return false;
    const TVisuRowSchema schema = BuildVisuRowSchema(false, kind);
    // The schema decides, not a fixed list of kinds: the element is turnable if the row of the
    // direction entry has a state other than 0. The + 1 turns the index from 0 into the row's
    // entry number from 1.
    for (int row = 1; row <= kVisuGridRows; ++row)
        if (GetVisuRowEntryNumber(row) == kEntryDirection + 1) return schema.Row(row).state != 0;
    return false;
}

bool CopyVisuObjectRotated(VisuDatasets& sets, TVisuEditState& w, const TVisuCopyHooks& h, int source,
                           std::vector<int>& made) {
    // `source` is not range-checked here; the caller must pass a valid element number, as
    // CopyVisuObjectRotatedCmd does through CurrentInList.
    VisuDatensatzSlot* set = sets.Current(w.group);
    if (!set || !IsVisuTurnableKind(VisuRecord(*set, static_cast<std::size_t>(source))[0])) {
        ShowMeldung("Kein drehbares Objekt!!");
        return false;
    }
    TVisuRotatedParams p;
    if (!h.askRotated || !h.askRotated(p)) return false;
    // Read once from the source, so each angle is start plus i steps and no rounding adds up:
    // direction 15 with angle 10 gives 25, 35, 45. The sum is not brought back below 360.
    const Extended direction = GetPropValue(VisuRecord(*set, static_cast<std::size_t>(source)), kEntryDirection);
    // Unlike CopyVisuElements, a series too long for the set is not refused; it ends when the set
    // is full and keeps the copies made so far.
    for (int i = 1; i <= p.count && sets.ElementCount(w.group) < static_cast<int>(kMaxVisuElemente); ++i) {
        const int n = MakeCopy(sets, w.group, source);
        if (n == 0) break;
        auto rec = VisuRecord(*sets.Current(w.group), static_cast<std::size_t>(n));
        SetPropValue(rec, kEntryDirection, direction + p.angle.ToExtended() * i);
        if (w.listMode == 1) StoreAt(rec.data(), kVisuParentAt, static_cast<std::uint16_t>(VisuEditGlobals().editedDefinition));
        if (IsVisuObjektDef(rec[0])) CopyVisuComponents(sets, w.group, source, n, sets.ElementCount(w.group));
        made.push_back(n);
    }
    return true;
}

bool CopyVisuObjectRotatedCmd(VisuDatasets& sets, TVisuEditState& w, const TVisuCopyHooks& h,
                              const TVisuEditHooks& editHooks) {
    if (sets.ElementCount(w.group) >= static_cast<int>(kMaxVisuElemente) || !CurrentInList(sets, w)) return false;
    if (!IsVisu2DKind(VisuRecord(*sets.Current(w.group), static_cast<std::size_t>(w.current))[0])) {
        ShowMeldung("Kein 2D-Element");
        return false;
    }
    std::vector<int> made;
    if (!CopyVisuObjectRotated(sets, w, h, w.current, made)) return false;
    // Controls are created only after the whole series exists, and only for input kinds in a
    // window with the display.
    if (w.displayView && editHooks.createControl)
        for (int n : made)
            if (IsVisuInputKind(VisuRecord(*sets.Current(w.group), static_cast<std::size_t>(n))[0]))
                editHooks.createControl(w.group, n);
    sets.SaveUndoState(w.group, true, "Neukopie mehrfach Drehung");
    NoteShown(w, made);
    return true;
}

void PlaceArrayCopy(int k, const TVisu3DArrayParams& p, VisuRecordSpan copy) {
    // At least 1 each, since both are used as divisors and this function can be called without the
    // commands' checks.
    const int nx = std::max<int>(p.nx, 1), ny = std::max<int>(p.ny, 1);
    // X runs fastest, then Y, then Z. With nx = 3 and ny = 2, k = 5 gives i = 1, j = 1, l = 0, and
    // k = 7 starts the next level with i = 0, j = 0, l = 1.
    const int i = (k - 1) % nx;
    const int j = ((k - 1) / nx) % ny;
    const int l = ((k - 1) / nx) / ny;
    AddTo(copy, kEntryX, p.dx.ToExtended() * i);
    AddTo(copy, kEntryY, p.dy.ToExtended() * j);
    AddTo(copy, kEntryZ, p.dz.ToExtended() * l);
}

void PlaceCircleCopy(int k, const TVisu3DCircleParams& p, VisuRecordSpan copy) {
    const int n = std::max<int>(p.perCircle, 1);
    const int j = (k - 1) % n;
    const int layer = (k - 1) / n;
    const Extended a0 = DegToRad(p.startAngle).ToExtended();
    const Extended a1 = DegToRad(p.endAngle).ToExtended();
    // The range is split into n steps and the end angle itself is not reached, so a full circle
    // does not put two copies on one spot. From 0 to 360 with n = 4 the angles are 0, 90, 180 and
    // 270; k = 6 gives 90 again, one layer up.
    const Extended angle = a0 + (a1 - a0) * j / n;
    const TRealPoint turned = RotatePointAngle({p.radius, TReal6::From(0)}, angle);
    AddTo(copy, kEntryX, turned.x.ToExtended());
    AddTo(copy, kEntryY, turned.y.ToExtended());
    AddTo(copy, kEntryZ, p.dz.ToExtended() * layer);
    // Turns the body by the same angle as its place on the circle, so all copies keep the same
    // orientation towards the centre.
    AddTo(copy, kEntryTurn, RadToDeg(angle).ToExtended());
}

namespace {

bool Check3D(VisuDatasets& sets, const TVisuEditState& w) {
    // The order matters: the record is read only once CurrentInList has confirmed the set and the
    // element number.
    if (!CurrentInList(sets, w) ||
        !IsVisu3DKindOrRef(VisuRecord(*sets.Current(w.group), static_cast<std::size_t>(w.current))[0])) {
        ShowMeldung("Kein 3D-Element");
        return false;
    }
    return true;
}

bool Run3D(VisuDatasets& sets, TVisuEditState& w, const TVisuCopyHooks& h, const TVisuEditHooks& editHooks,
           int total, const TVisuPlacement& place, const char* title) {
    // Covers a product of 0 as well as 1, so a zero in the dialog ends the command before any
    // question.
    if (total < 2) return false;
    std::vector<int> made;
    const int view = w.displayView ? kViewVisuDisplay2D : 0;
    if (!CopyVisuElements(sets, h, editHooks, view, w.listMode == 1, place, 2, total, w.current, w.group, &made))
        return false;
    sets.SaveUndoState(w.group, true, title);
    NoteShown(w, made);
    return true;
}

}  // namespace

bool CopyVisuObject3DArray(VisuDatasets& sets, TVisuEditState& w, const TVisuCopyHooks& h,
                           const TVisuEditHooks& editHooks) {
    if (!Check3D(sets, w)) return false;
    TVisu3DArrayParams p;
    if (!h.ask3DArray || !h.ask3DArray(p)) return false;
    return Run3D(sets, w, h, editHooks, p.nx * p.ny * p.nz,
                 [p](int k, VisuRecordSpan rec) { PlaceArrayCopy(k, p, rec); }, "Neukopie 3D-Array");
}

bool CopyVisuObject3DCircle(VisuDatasets& sets, TVisuEditState& w, const TVisuCopyHooks& h,
                            const TVisuEditHooks& editHooks) {
    if (!Check3D(sets, w)) return false;
    TVisu3DCircleParams p;
    if (!h.askCircle || !h.askCircle(p)) return false;
    return Run3D(sets, w, h, editHooks, p.perCircle * p.layers,
                 [p](int k, VisuRecordSpan rec) { PlaceCircleCopy(k, p, rec); }, "Neukopie 3D-Kreis");
}

}  // namespace valdoran
