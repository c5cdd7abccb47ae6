#pragma once
// The system element tree ("Systemelementbaum"): the system procedures,
// functions and variables of the groups of actor control (22), of the
// animation feature (26) and of multimedia (29), each group under its name;
// the elements the project uses (and the groups holding them) take the
// second image. With show all off only used elements and their groups
// appear.

#include <cstdint>
#include <string>
#include <vector>

#include "project/model/model.h"

namespace valdoran {

// Node kinds: 0 system procedure, 1 system function, 2 system variable, 9 a
// statement-language element; groups carry kind 255.
inline constexpr int kSysTreeGroup = 255;

struct TSysTreeNode {
    std::string text;
    int kind = kSysTreeGroup;
    int number = 0;
    bool used = false;
    std::vector<TSysTreeNode> children;
};

inline constexpr int kSysTreeGroups[] = {22, 26, 29};

bool& SysTreeShowAll();
std::vector<TSysTreeNode> BuildSystemElementTree(const ProjectModel& m, bool showAll);

// The node data: number in the low, kind in the high word.
std::uint32_t SysTreeNodeData(const TSysTreeNode& node);

}  // namespace valdoran
