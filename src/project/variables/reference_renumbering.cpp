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
constexpr std::size_t kCameraBlockAt = 73;
constexpr std::size_t kProfilColumnCountAt = 81;
constexpr std::size_t kProfilSourcesAt = 88;
constexpr int kMaxProfilColumns = 20;

bool SameClass(int a, int b) {
    return NormalizeOperandClass(a) == NormalizeOperandClass(b);
}

// The new number of a reference to n: after k was deleted, or after a
// variable was inserted at k.
using NumberMap = std::function<int(int)>;

NumberMap AfterDeletion(int k) {
    return [k](int n) { return n == k ? 0 : (n > k ? n - 1 : n); };
}

NumberMap AfterInsertion(int k) {
    return [k](int n) { return n >= k ? n + 1 : n; };
}

// Renumbers one reference; true when it changed.
bool Renumber(TOperandRef& ref, int cls, const NumberMap& k) {
    if (!SameClass(ref.operandClass, cls)) return false;
    const int n = k(ref.number);
    if (n == ref.number) return false;
    ref.number = static_cast<std::uint16_t>(n);
    return true;
}

void Mark(ProjectModel& m, std::size_t part, bool changed) {
    if (changed) m.changeFlags[part] = kChangedByEditor;
}

// fn(linkClass, linkNumber) for every linkable entry of every element of
// every data set of the group; true when fn changed one.
using LinkFn = std::function<bool(std::int16_t cls, std::uint16_t& number)>;

bool ForEachEntry(std::uint8_t* entries, const LinkFn& fn) {
    bool changed = false;
    for (int i = 1; i <= kLinkedEntries; ++i) {
        std::uint8_t* at = entries + kVisuPropSize * static_cast<std::size_t>(i);
        TVisuPropRec prop;
        std::memcpy(&prop, at, sizeof prop);
        std::uint16_t number = prop.linkNumber;
        if (!fn(prop.linkClass, number)) continue;
        prop.linkNumber = number;
        std::memcpy(at, &prop, sizeof prop);
        changed = true;
    }
    return changed;
}

void ForEachVisuLink(ProjectModel& m, VisuDatasets& sets, int group, const LinkFn& fn) {
    if (sets.CurrentNr(group) != 0) sets.ReloadVisuHeader(group);
    VisuGroup& g = group == 1 ? m.visu : m.bedfeld;
    const int count =
        std::clamp(sets.GetVisuDatensatzCount(group), 0, static_cast<int>(kVisuDatensaetze));
    bool changed = false;
    for (int s = 1; s <= count; ++s) {
        const auto slot = static_cast<std::size_t>(s - 1);
        std::uint8_t* set = (*g.sets)[slot].data();
        const std::size_t elements = std::min<std::size_t>(g.counts[slot], kMaxVisuElemente);
        for (std::size_t h = 1; h <= elements; ++h) {
            std::uint8_t* element = set + h * kVisibobjektSize;
            changed |= ForEachEntry(element + kVisuPropsAt, fn);
            if (element[kVisuKindAt] == kKind3DObjectRef)
                changed |= ForEachEntry(element + kCameraBlockAt, fn);
        }
    }
    Mark(m, VisuGroupPart(group), changed);
}

void ShowTextVarName(const ProjectModel& m, int cls, int n) {
    if (cls == kClassTextVar) ShowMessageText(GetTextVarName(m, n));
}

bool RenumberSettings(ProjectModel& m, int cls, const NumberMap& k) {
    bool changed = false;
    const int monitors = std::clamp<int>(m.param.monitorVarZahl, 0, kMaxMonitorVars);
    for (int i = 0; i < monitors; ++i) {
        TOperandRef ref = m.param.monitorVars[i];
        if (Renumber(ref, cls, k)) m.param.monitorVars[i] = ref, changed = true;
    }
    const int graphics = std::min<int>(m.param.grafikVarZahl, kMaxGrafikVars);
    for (int i = 0; i < graphics; ++i) {
        TOperandRef ref = m.param.grafikVars[i];
        if (Renumber(ref, cls, k)) m.param.grafikVars[i] = ref, changed = true;
    }
    return changed;
}

bool RenumberSpeicherprozesse(ProjectModel& m, int cls, const NumberMap& k) {
    bool changed = false;
    for (TSpeicherprozRec& rec : m.speicherprozesse.Used()) {
        for (TOperandRef& source : rec.spalten) changed |= Renumber(source, cls, k);
    }
    return changed;
}

bool RenumberProfile(ProjectModel& m, int cls, const NumberMap& k) {
    bool changed = false;
    const std::size_t profiles = std::min<std::size_t>(m.param.profilZahl, kMaxProfile);
    for (std::size_t p = 0; p < profiles; ++p) {
        std::uint8_t* rec = (*m.profilparam)[p].data();
        const int columns = std::min<int>(rec[kProfilColumnCountAt], kMaxProfilColumns);
        for (int c = 2; c <= columns; ++c) {
            std::uint8_t* at = rec + kProfilSourcesAt + sizeof(TOperandRef) * (c - 1);
            TOperandRef ref;
            std::memcpy(&ref, at, sizeof ref);
            if (!Renumber(ref, cls, k)) continue;
            std::memcpy(at, &ref, sizeof ref);
            changed = true;
        }
    }
    return changed;
}

bool RenumberTextVars(ProjectModel& m, int cls, const NumberMap& k) {
    bool changed = false;
    for (TTextVarRec& var : m.textvars.Used()) {
        const int refs = std::min<int>(var.refCount, kTextVarMaxRefs);
        for (int r = 0; r < refs; ++r) changed |= Renumber(var.refs[r], cls, k);
    }
    return changed;
}

void RenumberWaitLinks(ProjectModel& m, int cls, const NumberMap& k) {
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
        if (!SameClass(cls, operandClass) || number < from) return false;
        number = static_cast<std::uint16_t>(number + amount);
        return true;
    });
}

namespace {

void MapReferences(ProjectModel& m, VisuDatasets& sets, int operandClass, const NumberMap& map) {
    Mark(m, cfProjekt, RenumberSettings(m, operandClass, map));
    Mark(m, cfSpeicherproz, RenumberSpeicherprozesse(m, operandClass, map));
    Mark(m, cfProfilparam, RenumberProfile(m, operandClass, map));
    for (int group : {1, 2}) {
        ForEachVisuLink(m, sets, group, [&](std::int16_t cls, std::uint16_t& number) {
            if (!SameClass(cls, operandClass)) return false;
            const int n = map(number);
            if (n == number) return false;
            number = static_cast<std::uint16_t>(n);
            return true;
        });
    }
    Mark(m, cfTextVars, RenumberTextVars(m, operandClass, map));
    RenumberWaitLinks(m, operandClass, map);
}

}  // namespace

void RenumberReferences(ProjectModel& m, VisuDatasets& sets, int operandClass, int deleted) {
    ShowTextVarName(m, operandClass, deleted);
    MapReferences(m, sets, operandClass, AfterDeletion(deleted));
}

void InsertReferences(ProjectModel& m, VisuDatasets& sets, int operandClass, int inserted) {
    ShowTextVarName(m, operandClass, inserted);
    MapReferences(m, sets, operandClass, AfterInsertion(inserted));
}

}  // namespace valdoran
