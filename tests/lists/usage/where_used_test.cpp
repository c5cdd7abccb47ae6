// Where-used on projects built in code: the tree of users (each user
// searched again), the flat list of final places, the read and write marks,
// the hit limit of one tree build, and the element texts.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editing/support/check_project.h"
#include "foundation/text/text_hooks.h"
#include "lists/usage/where_used.h"

namespace valdoran {
namespace {

// Follows the users of an element through small projects and checks how they are listed.
// SearchElementUsers() comes first: it names the element and stores its direct users in
// UsageRefList(), from which BuildUsageTree() or BuildUsageFlatList() goes on, searching each user
// again until the final places are reached. A node refers to its element through data, which
// UsageNodeRef() resolves. The search state is shared by the whole program, so SetUp resets it for
// each test.
class WhereUsedTest : public testing_editing::CheckProjectTest {
  protected:
    void SetUp() override {
        CheckProjectTest::SetUp();
        ElementUse() = TElementUseState{};
    }
    // An ASSERT leaves only the function it stands in, so after a failure here the calling test
    // still runs on.
    void CompileAll() { ASSERT_TRUE(Check()) << ::testing::PrintToString(Lines()); }

    // A procedure "Zaehle" called by one statement, which steps 2 (action 1)
    // and 5 (action 3) of process 1 call; the procedure reads v three times
    // and writes it once.
    void BuildCallChain() {
        v = p.Var("v");
        proc = Routine(false, "Zaehle", "v = v + v + v;");
        CompileAll();
        other = p.Statement("v = 0;");
        call = p.Statement("Zaehle;");
        p.Process(1, 5);
        p.Step(1, 2).Do(call);
        // The call stands behind two other actions, so its place has to be reported as action 3.
        p.Step(1, 5).Do(other).Do(other).Do(call);
        p.Step(1, 4).Do(call);  // a third step, to see the sort
    }

    // Element numbers that BuildCallChain() fills in; they are 0 in tests that do not call it.
    int v = 0, proc = 0, other = 0, call = 0;
};

// Takes the texts of one level only; children have to be passed separately.
std::vector<std::string> Texts(const std::vector<TUsageNode>& nodes) {
    std::vector<std::string> out;
    for (const TUsageNode& n : nodes) out.push_back(n.text);
    return out;
}

// A node without children counts as 1, so a statement with its steps below it has depth 2.
int Depth(const TUsageNode& node) {
    int deepest = 0;
    for (const TUsageNode& c : node.children) deepest = std::max(deepest, Depth(c));
    return deepest + 1;
}

TEST_F(WhereUsedTest, AProcedureShowsItsStatementAndTheStepsBelowIt) {
    BuildCallChain();
    EXPECT_EQ(SearchElementUsers(p.m, 78, proc), "Prozedur Zaehle");
    // rfind() with position 0 matches only at the start, so this checks that the usage text begins
    // with the heading line.
    EXPECT_EQ(UsageRefList().usageText.rfind(InsertTextArg("Die # wird benutzt in :", "Prozedur Zaehle") + "\r\n", 0), 0u)
        << UsageRefList().usageText;
    const std::vector<TUsageNode> tree = BuildUsageTree(p.m);
    // The heading and the one calling statement. The steps are not users of the procedure itself
    // and hang below the statement.
    ASSERT_EQ(tree.size(), 2u) << ::testing::PrintToString(Texts(tree));
    EXPECT_EQ(tree[0].text, "Verwendung \"Prozedur Zaehle\":");
    const TUsageNode& statement = tree[1];
    EXPECT_EQ(statement.text.rfind("Anweisung " + std::to_string(call), 0), 0u) << statement.text;
    EXPECT_EQ(UsageNodeRef(statement.data).elementClass, 80);
    EXPECT_EQ(UsageNodeRef(statement.data).number, call);
    // Step 4 was entered after step 5, so this order shows that the places are sorted.
    EXPECT_EQ(Texts(statement.children),
              (std::vector<std::string>{"Prozess 1 Schritt 2 Aktion 1 R", "Prozess 1 Schritt 4 Aktion 1 R",
                                        "Prozess 1 Schritt 5 Aktion 3 R"}));
    const TUsageRefRec step = UsageNodeRef(statement.children[2].data);
    EXPECT_EQ(step.elementClass, 89);
    // Process, step and action are packed into the one number of the reference.
    EXPECT_EQ(step.number, ActionPlace(1, 5, 3));
}

TEST_F(WhereUsedTest, TheFlatListHoldsOnlyTheFinalPlacesSortedWithoutRepeats) {
    BuildCallChain();
    // A second statement calling the statement's steps would repeat them: a
    // second call statement in the same steps gives the same places once.
    const int again = p.Statement("Zaehle;");
    // The second call becomes action 2 of step 2, a place of its own. Both statements are left out
    // of the flat list, as they are only stages on the way to the steps.
    p.Step(1, 2).Do(again);
    SearchElementUsers(p.m, 78, proc);
    const std::vector<TUsageNode> flat = BuildUsageFlatList(p.m);
    EXPECT_EQ(Texts(flat),
              (std::vector<std::string>{"Benutzung \"Prozedur Zaehle\":",
                                        "Prozess 1 Schritt 2 Aktion 1 R", "Prozess 1 Schritt 2 Aktion 2 R",
                                        "Prozess 1 Schritt 4 Aktion 1 R", "Prozess 1 Schritt 5 Aktion 3 R"}));
    for (std::size_t i = 1; i < flat.size(); ++i) EXPECT_TRUE(flat[i].children.empty());
}

TEST_F(WhereUsedTest, ReadAndWriteMarksFollowTheCounts) {
    struct Case {
        std::uint8_t reads, writes;
        const char* marks;
    };
    // No access gives no mark, a single one the bare letter, and more than one the letter with the
    // count.
    for (const Case& c : {Case{0, 0, ""}, Case{1, 0, " R"}, Case{3, 1, " R:3 W"},
                          Case{0, 1, " W"}, Case{2, 5, " R:2 W:5"}})
        EXPECT_EQ(UsageMarks({80, 1, c.reads, c.writes}), c.marks) << int(c.reads) << "/" << int(c.writes);

    BuildCallChain();
    SearchElementUsers(p.m, 72, v);
    const std::vector<TUsageNode> tree = BuildUsageTree(p.m);
    ASSERT_GE(tree.size(), 3u) << ::testing::PrintToString(Texts(tree));
    EXPECT_EQ(tree[0].text, "Verwendung \"Variable v\":");
    // The statement "v = 0;" only writes it; the procedure reads it three
    // times and writes it once.
    EXPECT_EQ(tree[1].text, "Anweisung " + std::to_string(other) + ": W")
        << ::testing::PrintToString(Texts(tree));
    // The procedure was created before the statement but is listed after it.
    EXPECT_EQ(tree[2].text, "Prozedur Zaehle R:3 W");
}

TEST_F(WhereUsedTest, MutuallyCallingProceduresStopAtTheHitLimit) {
    const int a = Routine(false, "Hin", "Her;");
    Routine(false, "Her", "Hin;");
    // Hin was entered when Her did not exist yet, so it has to be compiled once more before its
    // call can be found.
    ASSERT_TRUE(CompileRoutine(false, a)) << "Her is there now";
    CompileAll();
    SearchElementUsers(p.m, 78, a);
    const std::vector<TUsageNode> tree = BuildUsageTree(p.m);
    // Heading, the one direct caller and the note about the limit, which stands at the top level
    // and not at the place where the search stopped.
    ASSERT_EQ(tree.size(), 3u) << ::testing::PrintToString(Texts(tree));
    EXPECT_EQ(tree[1].text.rfind("Prozedur Her", 0), 0u) << tree[1].text;
    EXPECT_EQ(tree.back().text, kUsageLimitNote);
    EXPECT_EQ(NestedSearchTotal(), kNestedSearchLimit);
    // One hit per level: the first level, then 100 nested ones.
    EXPECT_EQ(Depth(tree[1]), kNestedSearchLimit + 1);
    // The count of nested searches is not reset when the tree is finished, so a further nested
    // search is refused at once.
    EXPECT_FALSE(SearchUsersOf(p.m, 78, a)) << "no search beyond the limit";
}

TEST_F(WhereUsedTest, AnElementWithoutUsersGivesOnlyTheHeading) {
    const int unused = p.Var("frei");
    CompileAll();
    EXPECT_EQ(SearchElementUsers(p.m, 1, unused), "Variable frei") << "class 1 is class 72";
    // Entry 0 holds the searched element itself, already with the converted class. It is not a
    // hit, hence the count of 0 below.
    EXPECT_EQ(UsageRefList().refs[0].elementClass, 72);
    EXPECT_EQ(UsageRefList().hitCount, 0);
    EXPECT_EQ(BuildUsageTree(p.m).size(), 1u);
}

TEST_F(WhereUsedTest, ElementTextsByClass) {
    const int x = p.Var("x");
    const int r = Routine(true, "Quadrat", "Quadrat = p1 * p1;", 1);
    struct Case {
        int cls, n;
        std::string text;
    };
    // Class 1 is accepted as another number for variables, and pairs that name no element give a
    // question mark instead of an empty text.
    for (const Case& c : {Case{72, x, "Variable x"}, Case{1, x, "Variable x"},
                          Case{79, r, "Funktion Quadrat"}, Case{9, 0, "?"}, Case{42, 1, "?"}})
        EXPECT_EQ(GetUsageElementText(p.m, c.cls, c.n), c.text) << c.cls;
    EXPECT_EQ(GetUsageElementText(p.m, 71, 1).rfind("Systemvariable ", 0), 0u);
    EXPECT_LE(GetUsageElementText(p.m, 78, 1).size(), 29u);
}

TEST_F(WhereUsedTest, StatementUsageTextListsItsStepsAndNothingWhenUnused) {
    BuildCallChain();
    // The usage text relies on the use data gathered here, so the analysis runs again further down
    // once another statement has been added.
    ElementUseAnalysis(p.m).UpdateElementUse();
    const TUsageInfoText info = StatementUsageText(p.m, call);
    EXPECT_EQ(info.caption, "Benutzungsinfo Anweisung " + std::to_string(call) + " " +
                                p.m.anweisungen->items[call].name.str());
    // One line for each action that calls the statement, here in steps 2, 4 and 5.
    EXPECT_EQ(info.lines, 3);
    EXPECT_NE(info.text.find("Prozess 1 Schritt 5 Aktion 3\r\n"), std::string::npos) << info.text;
    const int idle = p.Statement("v = 2;");
    ElementUseAnalysis(p.m).UpdateElementUse();
    // The statement writes v but stands in no step; what counts is who calls it, not what it uses.
    EXPECT_TRUE(StatementUsageText(p.m, idle).caption.empty());
}

TEST_F(WhereUsedTest, TreeEntriesOpenTheirViews) {
    struct Case {
        int cls, view;
    };
    // A view of 0 means that the entry opens nothing, as for variables of class 72. Classes 91 and
    // 109 share view 65.
    for (const Case& c : {Case{63, 15}, Case{73, 14}, Case{74, 10}, Case{75, 11}, Case{78, 16},
                          Case{79, 17}, Case{80, 5}, Case{81, 6}, Case{82, 38}, Case{85, 18},
                          Case{89, 51}, Case{91, 65}, Case{109, 65}, Case{72, 0}, Case{87, 0}})
        EXPECT_EQ(UsageViewOfClass(c.cls), c.view) << c.cls;
    // This second mapping does have a view for variables, and it agrees with the first one for
    // class 74.
    EXPECT_EQ(IdentifierViewOfClass(1), 13);
    EXPECT_EQ(IdentifierViewOfClass(74), 10);
}

}  // namespace
}  // namespace valdoran
