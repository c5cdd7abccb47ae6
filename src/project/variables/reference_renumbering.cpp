/*
 * Adjusts stored references after a variable or process is deleted or inserted: later numbers move
 * by one, and references to a deleted item become 0. A NumberMap holds the arithmetic, and walkers
 * apply it to settings, storage processes, profiles, text variables and visualisation elements,
 * marking a part when its walker reports a change. Variable changes select references by operand
 * class and also reach the wait links of process steps. Process changes rewrite the process field
 * and leave class and number alone.
 */
#include "project/variables/reference_renumbering.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "foundation/messages/messages.h"
#include "project/names/element_names.h"
#include "project/variables/variable_access.h"
#include "project/visu/visu_element.h"
#include "project/visu/visu_record.h"

namespace valdoran {

namespace {

constexpr int kLinkedEntries = 15;
constexpr std::uint8_t kKind3DObjectRef = 40;
// These offsets address raw bytes of element and profile records, so they must agree with the
// stored layout; the compiler cannot check them.
constexpr std::size_t kCameraBlockAt = 73;
constexpr std::size_t kProfilColumnCountAt = 81;
constexpr std::size_t kProfilSourcesAt = 88;
constexpr int kMaxProfilColumns = 20;

bool SameClass(int a, int b) {
    // Both numberings must match: classes 1 and 72 both mean a user variable.
    return NormalizeOperandClass(a) == NormalizeOperandClass(b);
}

// The new number of a reference to n: after k was deleted, or after a
// variable was inserted at k.
using NumberMap = std::function<int(int)>;

NumberMap AfterDeletion(int k) {
    // With k = 3, number 2 stays, 3 becomes 0 and 5 becomes 4. An empty reference, 0, stays 0 for
    // any k from 1 up.
    return [k](int n) { return n == k ? 0 : (n > k ? n - 1 : n); };
}

NumberMap AfterInsertion(int k) {
    // With k = 3, number 2 stays and 3 becomes 4, which leaves 3 free for the new item.
    return [k](int n) { return n >= k ? n + 1 : n; };
}

// Renumbers one reference; true when it changed.
bool Renumber(TOperandRef& ref, int cls, const NumberMap& k) {
    if (!SameClass(ref.operandClass, cls)) return false;
    const int n = k(ref.number);
    // An unchanged number reports false, so the part holding it is not marked. When the number
    // becomes 0 the class is kept.
    if (n == ref.number) return false;
    ref.number = static_cast<std::uint16_t>(n);
    return true;
}

void Mark(ProjectModel& m, std::size_t part, bool changed) {
    // Sets the mark but never clears it, so a change noted earlier is not lost.
    if (changed) m.changeFlags[part] = kChangedByEditor;
}

// fn(linkClass, linkNumber) for every linkable entry of every element of
// every data set of the group; true when fn changed one.
using LinkFn = std::function<bool(std::int16_t cls, std::uint16_t& number)>;

bool ForEachEntry(std::uint8_t* entries, const LinkFn& fn) {
    bool changed = false;
    for (int i = 1; i <= kLinkedEntries; ++i) {
        // Entries count from 1: entry 1 lies one property size past the base, and the slot at the
        // base itself is not touched.
        std::uint8_t* at = entries + kVisuPropSize * static_cast<std::size_t>(i);
        TVisuPropRec prop;
        std::memcpy(&prop, at, sizeof prop);
        std::uint16_t number = prop.linkNumber;
        // fn works on a copy of the number; the record is written back only when fn returns true.
        if (!fn(prop.linkClass, number)) continue;
        prop.linkNumber = number;
        std::memcpy(at, &prop, sizeof prop);
        changed = true;
    }
    return changed;
}

// fn(element) for every element of every data set of the group; true when
// fn changed one. The current set first gets its saved head back; any
// change marks the group modified.
using ElementFn = std::function<bool(std::uint8_t* element)>;

void ForEachVisuElement(ProjectModel& m, VisuDatasets& sets, int group, const ElementFn& fn) {
    if (sets.CurrentNr(group) != 0) sets.ReloadVisuHeader(group);
    VisuGroup& g = group == 1 ? m.visu : m.bedfeld;
    // Set and element counts are bounded by the array sizes, so a bad stored count cannot lead the
    // walk past the buffers.
    const int count =
        std::clamp(sets.GetVisuDatensatzCount(group), 0, static_cast<int>(kVisuDatensaetze));
    bool changed = false;
    for (int s = 1; s <= count; ++s) {
        const auto slot = static_cast<std::size_t>(s - 1);
        std::uint8_t* set = (*g.sets)[slot].data();
        const std::size_t elements = std::min<std::size_t>(g.counts[slot], kMaxVisuElemente);
        // Elements also count from 1, so the first slot of the set is passed over. The |= matters:
        // with a short-circuiting || the walk would stop calling fn after the first change.
        for (std::size_t h = 1; h <= elements; ++h) changed |= fn(set + h * kVisibobjektSize);
    }
    Mark(m, VisuGroupPart(group), changed);
}

void ForEachVisuLink(ProjectModel& m, VisuDatasets& sets, int group, const LinkFn& fn) {
    ForEachVisuElement(m, sets, group, [&fn](std::uint8_t* element) {
        bool changed = ForEachEntry(element + kVisuPropsAt, fn);
        // This kind carries a second block of linkable entries, which needs the same treatment as
        // the common one.
        if (element[kVisuKindAt] == kKind3DObjectRef)
            changed |= ForEachEntry(element + kCameraBlockAt, fn);
        return changed;
    });
}

void ShowTextVarName(const ProjectModel& m, int cls, int n) {
    if (cls == kClassTextVar) ShowMessageText(GetTextVarName(m, n));
}

// Maps one stored reference in place; true when it changed.
using RefMap = std::function<bool(TOperandRef&)>;

RefMap VariableMap(int cls, const NumberMap& k) {
    // The map is held by reference, so it must outlive the returned function. Callers here pass a
    // map that lives until their whole walk is done.
    return [cls, &k](TOperandRef& ref) { return Renumber(ref, cls, k); };
}

// The process a reference names (1..kMaxProzesse); other values mean the
// current process and stay.
RefMap ProzessMap(const NumberMap& k) {
    return [&k](TOperandRef& ref) {
        if (ref.prozess < 1 || ref.prozess > kMaxProzesse) return false;
        // Deleting process 3 turns a 3 into 0, which then means the current process, and a 5 into
        // 4.
        const int p = k(ref.prozess);
        if (p == ref.prozess) return false;
        ref.prozess = static_cast<std::uint16_t>(p);
        return true;
    };
}

bool RenumberSettings(ProjectModel& m, const RefMap& map) {
    bool changed = false;
    const int monitors = std::clamp<int>(m.param.monitorVarZahl, 0, kMaxMonitorVars);
    for (int i = 0; i < monitors; ++i) {
        TOperandRef ref = m.param.monitorVars[i];
        // The map changes a copy, which is stored back only when it reports a change.
        if (map(ref)) m.param.monitorVars[i] = ref, changed = true;
    }
    const int graphics = std::min<int>(m.param.grafikVarZahl, kMaxGrafikVars);
    for (int i = 0; i < graphics; ++i) {
        TOperandRef ref = m.param.grafikVars[i];
        if (map(ref)) m.param.grafikVars[i] = ref, changed = true;
    }
    return changed;
}

bool RenumberSpeicherprozesse(ProjectModel& m, const RefMap& map) {
    bool changed = false;
    for (TSpeicherprozRec& rec : m.speicherprozesse.Used()) {
        for (TOperandRef& source : rec.spalten) {
            TOperandRef ref = source;
            if (map(ref)) source = ref, changed = true;
        }
    }
    return changed;
}

bool RenumberProfile(ProjectModel& m, const RefMap& map) {
    bool changed = false;
    const std::size_t profiles = std::min<std::size_t>(m.param.profilZahl, kMaxProfile);
    for (std::size_t p = 0; p < profiles; ++p) {
        std::uint8_t* rec = (*m.profilparam)[p].data();
        const int columns = std::min<int>(rec[kProfilColumnCountAt], kMaxProfilColumns);
        // Column 1 is left out: the walk starts at the second source slot, one reference size past
        // kProfilSourcesAt.
        for (int c = 2; c <= columns; ++c) {
            std::uint8_t* at = rec + kProfilSourcesAt + sizeof(TOperandRef) * (c - 1);
            TOperandRef ref;
            // The record is a plain byte array, so the reference is copied out and back instead of
            // being accessed through a cast pointer.
            std::memcpy(&ref, at, sizeof ref);
            if (!map(ref)) continue;
            std::memcpy(at, &ref, sizeof ref);
            changed = true;
        }
    }
    return changed;
}

bool RenumberTextVars(ProjectModel& m, const RefMap& map) {
    bool changed = false;
    for (TTextVarRec& var : m.textvars.Used()) {
        // The stored count is capped at the array size before it is used as a loop bound.
        const int refs = std::min<int>(var.refCount, kTextVarMaxRefs);
        for (int r = 0; r < refs; ++r) {
            TOperandRef ref = var.refs[r];
            if (map(ref)) var.refs[r] = ref, changed = true;
        }
    }
    return changed;
}

// The stored operand references of the settings, storage processes,
// profiles and text variables, each part marked when it changed.
void MapOperandRefs(ProjectModel& m, const RefMap& map) {
    Mark(m, cfProjekt, RenumberSettings(m, map));
    Mark(m, cfSpeicherproz, RenumberSpeicherprozesse(m, map));
    Mark(m, cfProfilparam, RenumberProfile(m, map));
    Mark(m, cfTextVars, RenumberTextVars(m, map));
}

void RenumberWaitLinks(ProjectModel& m, int cls, const NumberMap& k) {
    // Goes through all process slots, not just the project's process count, and marks each process
    // on its own: process 1 at cfProzess1, process 2 one entry further.
    for (int p = 1; p <= kMaxProzesse; ++p) {
        Prozess& prozess = m.prozesse[p];
        bool changed = false;
        for (int s = 1; s <= prozess.UsedSteps(); ++s) {
            TLogikblockRec& block = prozess.Logikblock(s);
            if (!SameClass(block.waitLinkClass, cls)) continue;
            const int n = k(block.waitLinkNr);
            if (n == block.waitLinkNr) continue;
            block.waitLinkNr = static_cast<std::int16_t>(n);
            changed = true;
        }
        Mark(m, cfProzess1 + static_cast<std::size_t>(p - 1), changed);
    }
}

}  // namespace

void ShiftVisuReferences(ProjectModel& m, VisuDatasets& sets, int amount, int group,
                         int operandClass, int from) {
    ForEachVisuLink(m, sets, group, [&](std::int16_t cls, std::uint16_t& number) {
        // With from = 10 and amount = 2, number 9 stays and 12 becomes 14. Each entry at or above
        // from is reported as changed, whatever the amount.
        if (!SameClass(cls, operandClass) || number < from) return false;
        number = static_cast<std::uint16_t>(number + amount);
        return true;
    });
}

namespace {

void MapReferences(ProjectModel& m, VisuDatasets& sets, int operandClass, const NumberMap& map) {
    MapOperandRefs(m, VariableMap(operandClass, map));
    // The two visualisation groups are walked separately, so each gets its own change mark.
    for (int group : {1, 2}) {
        ForEachVisuLink(m, sets, group, [&](std::int16_t cls, std::uint16_t& number) {
            if (!SameClass(cls, operandClass)) return false;
            const int n = map(number);
            if (n == number) return false;
            number = static_cast<std::uint16_t>(n);
            return true;
        });
    }
    RenumberWaitLinks(m, operandClass, map);
}

// The process of the settings whose process variables the run displays.
void MapPvarProzess(ProjectModel& m, const NumberMap& map) {
    const int p = m.param.pvarProzess;
    // Values outside the process range name no particular process and stay as they are.
    if (p < 1 || p > kMaxProzesse) return;
    const int n = map(p);
    if (n == p) return;
    m.param.pvarProzess = static_cast<std::uint8_t>(n);
    Mark(m, cfProjekt, true);
}

// The process of an element's process variables (0: the current one).
void MapVisuProzess(ProjectModel& m, VisuDatasets& sets, const NumberMap& map) {
    for (int group : {1, 2}) {
        ForEachVisuElement(m, sets, group, [&map](std::uint8_t* element) {
            const int p = element[kVisuProzessAt];
            if (p < 1 || p > kMaxProzesse) return false;
            const int n = map(p);
            if (n == p) return false;
            // The element holds its process in a single byte; after a deletion the 0 stored here
            // selects the current process.
            element[kVisuProzessAt] = static_cast<std::uint8_t>(n);
            return true;
        });
    }
}

void MapProzessReferences(ProjectModel& m, VisuDatasets& sets, const NumberMap& map) {
    // The same operand references are walked as for variables, but with a map that looks at the
    // process field and ignores the class.
    MapOperandRefs(m, ProzessMap(map));
    MapPvarProzess(m, map);
    MapVisuProzess(m, sets, map);
}

}  // namespace

void RenumberProzessReferences(ProjectModel& m, VisuDatasets& sets, int deleted) {
    // Call this once per deleted process: a second call with the same number would shift the
    // remaining references again.
    MapProzessReferences(m, sets, AfterDeletion(deleted));
}

void InsertProzessReferences(ProjectModel& m, VisuDatasets& sets, int inserted) {
    MapProzessReferences(m, sets, AfterInsertion(inserted));
}

void RenumberReferences(ProjectModel& m, VisuDatasets& sets, int operandClass, int deleted) {
    ShowTextVarName(m, operandClass, deleted);
    // The temporary map lives until this call returns, which covers the functions inside that
    // refer to it.
    MapReferences(m, sets, operandClass, AfterDeletion(deleted));
}

void InsertReferences(ProjectModel& m, VisuDatasets& sets, int operandClass, int inserted) {
    ShowTextVarName(m, operandClass, inserted);
    // References to the inserted number itself move up too, since they mean the item that stood
    // there before.
    MapReferences(m, sets, operandClass, AfterInsertion(inserted));
}

}  // namespace valdoran
