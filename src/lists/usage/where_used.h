#pragma once
// Where an element is used, as a tree of its users: the usage analysis runs
// in its location mode for the element, the places found stand in the usage
// reference list (entry 0 the element searched, then at most 400 hits), and
// every user found is searched again for its own users. One tree build stops
// searching after 100 nested hits, so elements that use each other end.
//
// Classes of the hits: the operand classes (63 text variable, 71 system
// variable, 72 variable, 73 IO variable, 74/75 system routines, 78/79 user
// routines), 9 a statement-language element, and the element kinds from 80
// up (80 statement, 81 condition, 82 profile, 83 monitor variable, 84 graphic
// variable, 85 storage process, 87 wait condition, 89 process step with
// (process - 1) * 1000 + (step - 1) * 10 + (action - 1) as its number, 91..99
// control panels, 101..109 visualisations).

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/files/records.h"
#include "project/model/model.h"

namespace valdoran {

inline constexpr int kUsageClassKeyword = 9;

VALDORAN_PACKED_BEGIN
struct VALDORAN_PACKED TUsageRefRec {
    std::uint8_t elementClass;
    std::uint16_t number;
    std::uint8_t reads;
    std::uint8_t writes;
};
VALDORAN_PACKED_END
static_assert(sizeof(TUsageRefRec) == 5);
static_assert(offsetof(TUsageRefRec, number) == 1);
static_assert(offsetof(TUsageRefRec, reads) == 3);

struct TUsageRefList {
    static constexpr int kCapacity = 400;
    static constexpr std::size_t kTextWidth = 80;
    std::array<std::string, kCapacity + 1> texts{};
    std::array<TUsageRefRec, kCapacity + 1> refs{};
    int hitCount = 0;
    std::string usageText;  // the heading line, then the search's text
};
TUsageRefList& UsageRefList();

// The hit limit of one tree build.
inline constexpr int kNestedSearchLimit = 100;
int& NestedSearchTotal();

// The display text of an element (at most 80 characters): its kind word and
// name, "?" for an unknown class or token.
std::string GetUsageElementText(const ProjectModel& m, int cls, int number);

// The users of the element into UsageRefList; its text as the result.
std::string SearchElementUsers(ProjectModel& m, int cls, int number);

// One nested step of a tree build; false (and the list left as it is) when
// the build's hit limit has been reached.
bool SearchUsersOf(ProjectModel& m, int cls, int number);

// " R", " R:n", " W", " W:n" for a hit's reads and writes.
std::string UsageMarks(const TUsageRefRec& ref);

// The data word of a tree node: the class in the low and the number in the
// high 16 bits.
std::uint32_t UsageNodeData(const TUsageRefRec& ref);
TUsageRefRec UsageNodeRef(std::uint32_t data);

struct TUsageNode {
    std::string text;
    std::uint32_t data = 0;
    std::vector<TUsageNode> children;
};

// The tree of the last search (SearchElementUsers): the heading node
// "Verwendung "element":" followed by the first-level hits as its siblings,
// each hit's own users below it. When the hit limit cut the tree short, a
// last node says so.
std::vector<TUsageNode> BuildUsageTree(ProjectModel& m);

// The final places of use of the last search: procedures, functions,
// statements, conditions and wait conditions are followed, not listed; the
// places sorted by class and number without repeats, under the heading
// "Benutzung "element":".
std::vector<TUsageNode> BuildUsageFlatList(ProjectModel& m);

inline constexpr const char* kUsageLimitNote = "Suche nach 100 Treffern beendet";

// The list view type that opens a hit of the class (its definition or
// element); 0 for none. The second mapping serves the identifier look-up
// of the text editors.
int UsageViewOfClass(int cls);
int IdentifierViewOfClass(int cls);

// The statement- or condition-usage text: one line per step that uses it
// (the usage analysis's step texts); empty when its stored usage count is 0
// or it does not exist.
struct TUsageInfoText {
    std::string caption;
    std::string text;
    int lines = 0;
};
TUsageInfoText StatementUsageText(ProjectModel& m, int n);
TUsageInfoText ConditionUsageText(ProjectModel& m, int n);

}  // namespace valdoran
