/*
 * Finds the places that use an element and follows them on to the users of those users, as a tree
 * or as a flat list of final places. SearchElementUsers runs the analysis and fills one shared
 * result list, with the searched element in slot 0 and its hits from slot 1. BuildUsageTree and
 * BuildUsageFlatList start from that list, so a search must come before them; their nested
 * searches overwrite it. A shared running total of hits bounds the nesting, which also ends it
 * when elements use each other in a circle.
 */
#include "lists/usage/where_used.h"

#include <algorithm>

#include "editing/usage/element_use.h"
#include "engine/language/keywords.h"
#include "engine/language/tokens.h"
#include "foundation/text/short_string.h"
#include "foundation/text/text_hooks.h"
#include "project/code/sys_routine_view.h"
#include "project/names/element_names.h"

namespace valdoran {

namespace {

std::string Cut(std::string text, std::size_t max) {
    return ClipText(text, max);
}

// Counts are kept in one byte per hit: 300 reads are stored as 255 instead of wrapping to 44.
std::uint8_t ClipByte(std::uint32_t v) {
    return std::uint8_t(std::min<std::uint32_t>(v, 255));
}

// Maps the reference classes of variables to their operand classes, so both spellings lead to the
// same search.
int CanonicalClass(int cls) {
    switch (cls) {
        case kRefSysVar: return ocSysVar;
        case kRefUserVar: return ocUserVar;
        case kRefIOVar: return ocIOVar;
        default: return cls;
    }
}

// Hits of these kinds are places nothing else refers to: searching them
// again finds nothing.
bool HasNoUsers(int cls) {
    return cls == ekProfile || cls == ekMonitorVar || cls == ekGraphicVar ||
           cls == ekStorageProcess || cls == ekWaitCondition || cls == ekProcess ||
           cls >= ekFirstControlPanel;
}

// Kinds the flat list follows instead of listing them.
bool IsFollowedKind(int cls) {
    return cls == ekProcedure || cls == ekFunction || cls == ekStatement || cls == ekCondition ||
           cls == ekWaitCondition || cls == ocFuncResult;
}

struct TLevelHit {
    std::string text;
    TUsageRefRec ref;
};

// Each nested search overwrites the shared list, so a level is copied before any of its hits is
// followed. Slot 0, the searched element itself, is left out.
std::vector<TLevelHit> CopyLevel() {
    const TUsageRefList& list = UsageRefList();
    std::vector<TLevelHit> level;
    for (int i = 1; i <= list.hitCount; ++i)
        level.push_back({list.texts[std::size_t(i)], list.refs[std::size_t(i)]});
    return level;
}

// Walks the levels depth first. cut is set once the limit stopped a search and stays set, so the
// caller can add its note at the end.
struct TTreeBuild {
    ProjectModel& m;
    bool cut = false;

    // The users of each hit of the level below it.
    void Fill(std::vector<TUsageNode>& into) {
        for (const TLevelHit& hit : CopyLevel()) {
            TUsageNode node{ApplyTranslateHook(hit.text) + UsageMarks(hit.ref),
                            UsageNodeData(hit.ref),
                            {}};
            // Class 0 marks a hit that names no element, so there is nothing to search for.
            if (hit.ref.elementClass != 0) {
                if (SearchUsersOf(m, hit.ref.elementClass, hit.ref.number)) {
                    // Added before the descent, so deeper levels already see the larger total.
                    // Every step of a circle finds at least one hit, so the total grows until the
                    // limit stops it.
                    NestedSearchTotal() += UsageRefList().hitCount;
                    Fill(node.children);
                } else {
                    // The hit itself still appears in the tree, just without children.
                    cut = true;
                }
            }
            into.push_back(std::move(node));
        }
    }

    // Only the final places.
    void Collect(std::vector<TLevelHit>& into) {
        for (const TLevelHit& hit : CopyLevel()) {
            if (!IsFollowedKind(hit.ref.elementClass)) {
                into.push_back(hit);
                continue;
            }
            if (SearchUsersOf(m, hit.ref.elementClass, hit.ref.number)) {
                NestedSearchTotal() += UsageRefList().hitCount;
                Collect(into);
            } else {
                // Unlike in Fill, the hit is lost here, since followed kinds are not listed; only
                // the note tells of it.
                cut = true;
            }
        }
    }
};

// Reads slot 0 of the shared list, so it must be called before a nested search replaces that text.
std::string Quoted(std::string_view word) {
    return ApplyTranslateHook(word) + " \"" + UsageRefList().texts[0] + "\":";
}

}  // namespace

TUsageRefList& UsageRefList() {
    static TUsageRefList list;
    return list;
}

int& NestedSearchTotal() {
    static int total = 0;
    return total;
}

// Builds the German kind word and the name, cut to a width that depends on the class. A class not
// handled here gives "?".
std::string GetUsageElementText(const ProjectModel& m, int cls, int n) {
    switch (cls) {
        case kRefSysVar:
        case ocSysVar: return Cut("Systemvariable " + GetSysVarName(m, n), 55);
        case kRefUserVar:
        case ocUserVar: return Cut("Variable " + GetVariableName(m, n), 49);
        case kRefIOVar:
        case ocIOVar: return Cut("IO-Variable " + GetIOVariableName(m, n), 52);
        case kUsageClassKeyword:
            return IsKeywordToken(n) ? Cut("Proc/Func " + GetTokenName(n), 30) : "?";
        case ocTextVar: return Cut("Textvariable " + GetTextVarName(m, n), 80);
        case ocSysProc: return Cut("SystemProzedur " + GetSysProcedureName(n), 35);
        case ocSysFunc: return Cut("SystemFunktion " + GetSysFunctionName(n), 35);
        case ocUserProc: return Cut("Prozedur " + GetUprocName(m, n), 29);
        case ocUserFunc: return Cut("Funktion " + GetUfuncName(m, n), 29);
        case ekStatement: {
            // The index is checked before the table is read. A number out of range still gives a
            // text, only with an empty name; statement 7 named Start gives "Anweisung 7:Start".
            const std::string name =
                n >= 0 && n <= kMaxAnweisungIndex ? m.anweisungen->items[n].name.str() : "";
            return Cut("Anweisung " + std::to_string(n) + ":" + name, 80);
        }
        case ekCondition: {
            const std::string name =
                n >= 0 && n < kBedingungSlots ? m.bedingungen->items[n].name.str() : "";
            return Cut("Bedingung " + std::to_string(n) + ":" + name, 80);
        }
        default: return "?";
    }
}

// Refills the whole shared list: heading, slot 0 and hits. The number of hits is set to 0 first
// and to its final value only when the slots are filled.
std::string SearchElementUsers(ProjectModel& m, int cls, int number) {
    cls = CanonicalClass(cls);
    const std::string text = GetUsageElementText(m, cls, number);
    TUsageRefList& list = UsageRefList();
    list.usageText = InsertTextArg("Die # wird benutzt in :", text) + "\r\n";
    list.hitCount = 0;
    list.texts[0] = text;
    list.refs[0] = {std::uint8_t(cls), std::uint16_t(number), 0, 0};
    TElementUseState& state = ElementUse();
    ElementUseAnalysis use(m, state);
    // A keyword is counted under its own token number.
    if (cls == kUsageClassKeyword) use.ListOperandUses(number, number);
    else use.ListOperandUses(cls, number);
    // Hits beyond the capacity are dropped from the slots and from usageText. As hit i goes into
    // slot i + 1, the arrays need one slot more than kCapacity.
    const std::size_t hits = std::min<std::size_t>(state.locations.size(), TUsageRefList::kCapacity);
    for (std::size_t i = 0; i < hits; ++i) {
        const TUseLocation& l = state.locations[i];
        // The slot holds the clipped text, while usageText gets the full one.
        list.texts[i + 1] = ClipText(l.text, TUsageRefList::kTextWidth);
        list.refs[i + 1] = {l.elementClass, l.number, ClipByte(l.reads), ClipByte(l.writes)};
        list.usageText += l.text + "\r\n";
    }
    list.hitCount = int(hits);
    // The analysis state is shared with StepUsageText, so the locations are removed once they are
    // copied.
    state.locations.clear();
    return text;
}

bool SearchUsersOf(ProjectModel& m, int cls, int number) {
    // Tested before the search, so the search that crosses the limit still delivers all its hits,
    // and the ones after it are refused. False means not searched, which is different from no
    // users found.
    if (NestedSearchTotal() >= kNestedSearchLimit) return false;
    if (HasNoUsers(cls)) {
        // Only the hit count is reset; that is enough for CopyLevel to return an empty level.
        UsageRefList().hitCount = 0;
        return true;
    }
    SearchElementUsers(m, cls, number);
    return true;
}

// A count of 0 gives no mark and a count of 1 the bare letter: 1 read and 3 writes give " R W:3".
// A clipped count shows as 255.
std::string UsageMarks(const TUsageRefRec& ref) {
    std::string marks;
    auto mark = [&marks](const char* letter, int count) {
        if (count < 1) return;
        marks += std::string(" ") + letter;
        if (count > 1) marks += ":" + std::to_string(count);
    };
    mark("R", ref.reads);
    mark("W", ref.writes);
    return marks;
}

// Class in the low word, number in the high word, the reverse of SysTreeNodeData. Class 5 with
// number 12 gives 0x000C0005.
std::uint32_t UsageNodeData(const TUsageRefRec& ref) {
    return std::uint32_t(ref.elementClass) | (std::uint32_t(ref.number) << 16);
}

// Reverses UsageNodeData. The read and write counts are not part of the data and come back as 0.
TUsageRefRec UsageNodeRef(std::uint32_t data) {
    return {std::uint8_t(data & 0xFF), std::uint16_t(data >> 16), 0, 0};
}

std::vector<TUsageNode> BuildUsageTree(ProjectModel& m) {
    // The total covers one build only; without the reset an earlier build would use up the limit
    // of this one.
    NestedSearchTotal() = 0;
    std::vector<TUsageNode> top;
    top.push_back({Quoted("Verwendung"), 0, {}});
    TTreeBuild build{m};
    // The hits of the first level become siblings of the heading, not its children.
    build.Fill(top);
    if (build.cut) top.push_back({ApplyTranslateHook(kUsageLimitNote), 0, {}});
    return top;
}

std::vector<TUsageNode> BuildUsageFlatList(ProjectModel& m) {
    NestedSearchTotal() = 0;
    // Taken before Collect, whose searches replace the text in slot 0.
    const std::string heading = Quoted("Benutzung");
    std::vector<TLevelHit> places;
    TTreeBuild build{m};
    build.Collect(places);
    auto key = [](const TLevelHit& h) { return std::pair{h.ref.elementClass, h.ref.number}; };
    // One place can be reached by several paths. Sorting by class and number puts its copies side
    // by side, as std::unique removes only neighbours: (5,3), (2,9), (5,3) becomes (2,9), (5,3).
    // The stable sort lets the copy found first survive, with its own text and marks.
    std::stable_sort(places.begin(), places.end(),
                     [&](const TLevelHit& a, const TLevelHit& b) { return key(a) < key(b); });
    places.erase(std::unique(places.begin(), places.end(),
                             [&](const TLevelHit& a, const TLevelHit& b) { return key(a) == key(b); }),
                 places.end());
    std::vector<TUsageNode> list;
    list.push_back({heading, 0, {}});
    for (const TLevelHit& h : places)
        list.push_back({h.text + UsageMarks(h.ref), UsageNodeData(h.ref), {}});
    if (build.cut) list.push_back({ApplyTranslateHook(kUsageLimitNote), 0, {}});
    return list;
}

int UsageViewOfClass(int cls) {
    switch (cls) {
        case ocTextVar: return 15;
        case ocIOVar: return 14;
        case ocSysProc: return 10;
        case ocSysFunc: return 11;
        case ocUserProc: return 16;
        case ocUserFunc: return 17;
        case ekStatement: return 5;
        case ekCondition: return 6;
        case ekProfile: return 38;
        case ekStorageProcess: return 18;
        case ekProcess: return 51;
        // 91..99 and 101..109 share view 65; 100 lies between the two ranges and gives 0, like
        // every other class without a view.
        default: return cls >= 91 && cls <= 99 ? 65 : cls >= 101 && cls <= 109 ? 65 : 0;
    }
}

// Two class numbers lead to each view. The pairs are not in step throughout: 7 goes with 75 and 8
// with 74.
int IdentifierViewOfClass(int cls) {
    switch (cls) {
        case 0:
        case 71: return 12;
        case 1:
        case 72: return 13;
        case 2:
        case 73: return 14;
        case 5:
        case 78: return 16;
        case 6:
        case 79: return 17;
        case 7:
        case 75: return 11;
        case 8:
        case 74: return 10;
        default: return 0;
    }
}

namespace {

// Runs its own analysis and does not write the shared result list. The stored usage count decides
// first: at 0 the analysis is skipped and text and caption stay empty.
TUsageInfoText StepUsageText(ProjectModel& m, int cls, int n, int usage, std::string caption) {
    TUsageInfoText info;
    if (usage == 0) return info;
    TElementUseState& state = ElementUse();
    ElementUseAnalysis(m, state).ListOperandUses(cls, n);
    for (const TUseLocation& l : state.locations) {
        info.text += l.text + "\r\n";
        ++info.lines;
    }
    state.locations.clear();
    // Clipped after counting, so lines gives all places: 40 places of 30 characters plus line ends
    // make 1280 characters, of which 1000 remain, while lines is 40.
    info.text = ClipText(info.text, 1000);
    info.caption = std::move(caption);
    return info;
}

}  // namespace

TUsageInfoText StatementUsageText(ProjectModel& m, int n) {
    // The stored count is capped at the table's last index, so a count that is too large does not
    // lead past the table. A number outside gives an empty result.
    if (n < 1 || n > std::min<int>(m.anweisungen->count, kMaxAnweisungIndex)) return {};
    const anweisung& a = m.anweisungen->items[n];
    return StepUsageText(m, ekStatement, n, a.usageCount,
                         "Benutzungsinfo Anweisung " + std::to_string(n) + " " + a.name.str());
}

TUsageInfoText ConditionUsageText(ProjectModel& m, int n) {
    // The last valid index is kBedingungSlots - 1, as that constant is a number of slots.
    if (n < 1 || n > std::min<int>(m.bedingungen->count, kBedingungSlots - 1)) return {};
    const bedingung& b = m.bedingungen->items[n];
    return StepUsageText(m, ekCondition, n, b.usageCount,
                         "Benutzungsinfo Bedingung " + std::to_string(n) + ":" + b.name.str());
}

}  // namespace valdoran
