/*
 * Builds the tree of system elements from the system routine view and the project's system
 * variables. For each group number the procedures, functions and variables of that category are
 * collected in this order, then the group is kept or dropped and its members are moved below it.
 * Usage comes from counts already stored in the records, so those must be up to date before the
 * tree is built.
 */
#include "lists/usage/system_element_tree.h"

#include <algorithm>

#include "engine/language/token_help.h"
#include "foundation/text/strings.h"
#include "project/code/sys_routine_view.h"
#include "project/names/element_names.h"
#include "project/run/system_variables.h"

namespace valdoran {

namespace {

constexpr int kLanguageGroup = 25;
constexpr std::pair<int, int> kLanguageRanges[] = {{18, 44}, {47, 52}, {60, 62}};

// Keeps the sort key beside the node, because the node's text is the routine's header and not its
// bare name.
struct TMember {
    std::string key;
    TSysTreeNode node;
};

void AddRoutines(TSysRoutineTable table, int kind, int group, std::vector<TSysTreeNode>& into) {
    const TSysRoutineView& view = SysRoutineView();
    std::vector<TMember> members;
    for (int n = 1; n <= view.Count(table); ++n) {
        const TSysRoutineRec* r = view.Routine(table, n);
        // Routine numbers start at 1; a number without a record is passed over.
        if (r == nullptr || r->category != group) continue;
        TSysTreeNode node;
        node.kind = kind;
        node.number = n;
        node.used = r->usageCount != 0;
        node.text = kind == 0 ? MakeSysProcedureHeader(n, true) : MakeSysFunctionHeader(n, true);
        members.push_back({UpperCaseStr(r->name.view()), std::move(node)});
    }
    // Sorted by upper-case name, so case plays no part; routines with equal keys stay in number
    // order. Each call sorts its own routines only, so procedures and functions are not mixed.
    std::stable_sort(members.begin(), members.end(),
                     [](const TMember& a, const TMember& b) { return a.key < b.key; });
    for (TMember& m : members) into.push_back(std::move(m.node));
}

void AddVariables(const ProjectModel& m, int group, std::vector<TSysTreeNode>& into) {
    for (std::size_t n = 1; n <= m.sysvars.Count(); ++n) {
        const SYSVAR& v = m.sysvars[n];
        if (v.category != group) continue;
        TSysTreeNode node;
        node.kind = 2;
        node.number = int(n);
        // The two figures are added as int: 0 reads and 3 writes give 3, so the variable counts as
        // used.
        node.used = int(v.readFigure) + int(v.writeFigure) != 0;
        // The label is shown where there is one, the name otherwise. Variables stay in table
        // order.
        node.text = std::string(v.label.view()).empty() ? v.name.str() : v.label.str();
        into.push_back(std::move(node));
    }
}

}  // namespace

// Holds the setting between calls, starting with true. BuildSystemElementTree does not read it;
// the caller passes the value on.
bool& SysTreeShowAll() {
    static bool all = true;
    return all;
}

std::vector<TSysTreeNode> BuildSystemElementTree(const ProjectModel& m, bool showAll) {
    std::vector<TSysTreeNode> groups;
    for (const int g : kSysTreeGroups) {
        std::vector<TSysTreeNode> members;
        if (g == kLanguageGroup) {
            for (const auto& [first, last] : kLanguageRanges)
                for (int t = first; t <= last; ++t) {
                    const TTokenSignature sig = GetTokenSignature(t);
                    if (sig.title.empty()) continue;
                    members.push_back({sig.title, 9, t, false, {}});
                }
        } else {
            AddRoutines(TSysRoutineTable::Procedures, 0, g, members);
            AddRoutines(TSysRoutineTable::Functions, 1, g, members);
            AddVariables(m, g, members);
        }
        // A group without members is left out even with showAll.
        if (members.empty()) continue;
        // Determined before the members are moved into the group. It decides whether the group
        // appears and also becomes the group's own used mark.
        const bool anyUsed =
            std::any_of(members.begin(), members.end(), [](const TSysTreeNode& n) { return n.used; });
        if (!showAll && !anyUsed) continue;
        // The kind stays at its default kSysTreeGroup, which tells groups from elements.
        TSysTreeNode group;
        group.text = GetSysProcCategoryName(g);
        group.number = g;
        group.used = anyUsed;
        for (TSysTreeNode& node : members)
            if (showAll || node.used) group.children.push_back(std::move(node));
        groups.push_back(std::move(group));
    }
    return groups;
}

std::uint32_t SysTreeNodeData(const TSysTreeNode& node) {
    // The number is masked to 16 bits so it cannot spill into the kind. Function 5 (kind 1) gives
    // 0x10005, group 22 gives 0xFF0016.
    return (std::uint32_t(node.number) & 0xFFFF) | (std::uint32_t(node.kind) << 16);
}

}  // namespace valdoran
