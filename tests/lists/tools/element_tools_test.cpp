// Merging identical statements and routines, the IO simulation switch and
// the dictionary guard, on a project built and compiled in code.
#include "lists/tools/element_tools.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editing/support/check_project.h"
#include "engine/language/tokens.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/text_hooks.h"
#include "foundation/messages/messages.h"
#include "foundation/messages/ui_hooks.h"

namespace valdoran {
namespace {

// Merges identical elements of small compiled projects and checks the questions asked, the
// elements left and every reference to them; the IO simulation switch and the dictionary guard
// follow at the end. A merge test builds its elements, compiles them with Check(), queues its
// answers in HeadlessBoxes() and then runs the tool. Calls() reads the references from the
// compiled code and Text() from the source, because a merge has to change both alike.
class ElementToolsTest : public testing_editing::ElementEditTest {
  protected:
    std::vector<std::string> Boxes() const {
        std::vector<std::string> texts;
        for (const TShownBox& b : HeadlessBoxes().shown) texts.push_back(b.text);
        return texts;
    }
    // The routine numbers of class cls that the statement's code calls.
    std::vector<int> Calls(int statement, int cls) const {
        std::vector<int> calls;
        // Tokens are numbered from 1, and the operand at the place of a call token is the number
        // of the routine. The result keeps the order of the calls in the text.
        const TCodeRec& code = p.m.anweisungen->items[statement].code;
        for (int i = 1; i <= code.tokenCount; ++i)
            if (code.Token(std::size_t(i)) == cls) calls.push_back(code.Operand(std::size_t(i)));
        return calls;
    }
    std::string Text(int statement) const {
        return RoutineText(p.m.anweisungen->items[statement].text);
    }
};

TEST_F(ElementToolsTest, ThreeIdenticalProceduresLeaveOneThatEveryCallNames) {
    p.Var("x");
    Routine(false, "Eins", "x = 1;");
    Routine(false, "Zwei", "x = 1;");
    Routine(false, "Anders", "x = 2;");
    Routine(false, "Drei", "x = 1;");
    const int s1 = p.Statement("Eins;");
    const int s2 = p.Statement("Zwei;");
    const int s3 = p.Statement("Drei; Anders;");
    ASSERT_TRUE(Check()) << ::testing::PrintToString(Lines());
    // Removes what compiling may have shown, so that the boxes counted below come from the merge
    // alone; the answers are queued after it.
    HeadlessBoxes().Clear();
    HeadlessBoxes().answers = {true, true};

    // View 16 selects the procedures. The result is the number of elements merged away, not the
    // number of calls changed.
    EXPECT_EQ(MergeIdenticalElements(p.m, sets, 16), 2);

    // Asked for 1 with 2, then for 1 with the former 4 (now 3): Anders is
    // different and never offered.
    const std::vector<std::string> boxes = Boxes();
    ASSERT_EQ(boxes.size(), 4u) << ::testing::PrintToString(boxes);
    EXPECT_EQ(boxes[0], "Identisch 1 Eins 2:Zwei :Zusammenlegen?");
    EXPECT_EQ(boxes[1], "1 Ersetzungen durchgeführt"_cp);
    EXPECT_EQ(boxes[2], "Identisch 1 Eins 3:Drei :Zusammenlegen?");
    EXPECT_EQ(boxes[3], "1 Ersetzungen durchgeführt"_cp);
    ASSERT_EQ(p.m.uprocs->count, 2);
    EXPECT_EQ(p.m.uprocs->Find(1)->head.name.str(), "Eins");
    // Anders was number 3 and moves up when Zwei is removed.
    EXPECT_EQ(p.m.uprocs->Find(2)->head.name.str(), "Anders");
    // Every call names the one left, in the code and in the text.
    EXPECT_EQ(Calls(s1, ocUserProc), std::vector<int>{1});
    EXPECT_EQ(Calls(s2, ocUserProc), std::vector<int>{1});
    // Drei becomes 1 through the merge, while Anders goes from 3 to 2 only because the numbers
    // close up. Calls of routines that were not merged need the new number too.
    EXPECT_EQ(Calls(s3, ocUserProc), (std::vector<int>{1, 2}));
    EXPECT_EQ(Text(s2), "Eins;");
    EXPECT_EQ(Text(s3), "Eins; Anders;");
    EXPECT_NE(p.m.changeFlags[cfUprocs], 0);
    EXPECT_NE(p.m.listChanged[lkUprocs], 0);
    // Compiling again from the text must lead to the same numbers, which shows that text and code
    // still agree.
    EXPECT_TRUE(Check()) << ::testing::PrintToString(Lines());
    EXPECT_EQ(Calls(s3, ocUserProc), (std::vector<int>{1, 2}));
}

TEST_F(ElementToolsTest, AnsweringNoKeepsThePairAndGoesOn) {
    p.Var("x");
    Routine(false, "A", "x = 5;");
    Routine(false, "B", "x = 5;");
    Routine(false, "C", "x = 5;");
    const int s = p.Statement("A; B; C;");
    ASSERT_TRUE(Check()) << ::testing::PrintToString(Lines());
    HeadlessBoxes().Clear();
    // No for A with B, then Yes for A with C: a refused pair must not end the search for further
    // partners of A.
    HeadlessBoxes().answers = {false, true};

    EXPECT_EQ(MergeIdenticalRoutines(p.m, sets, false), 1);
    const std::vector<std::string> boxes = Boxes();
    ASSERT_GE(boxes.size(), 3u) << ::testing::PrintToString(boxes);
    EXPECT_EQ(boxes[0], "Identisch 1 A 2:B :Zusammenlegen?");
    EXPECT_EQ(boxes[1], "Identisch 1 A 3:C :Zusammenlegen?");
    // B with C is offered next (after A's turn is over), answered No.
    ASSERT_EQ(p.m.uprocs->count, 2);
    EXPECT_EQ(p.m.uprocs->Find(2)->head.name.str(), "B");
    // C was number 3 and is now A, number 1; B keeps its number 2.
    EXPECT_EQ(Calls(s, ocUserProc), (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(Text(s), "A; B; A;");
}

TEST_F(ElementToolsTest, IdenticalStatementsMergeIntoTheFirstInEveryStep) {
    p.Var("x");
    const int a = p.Statement("x = 7;");
    p.Statement("x = 8;");
    const int c = p.Statement("x = 7;");
    p.Process(1, 2);
    p.Step(1, 1).Do(c);
    // Both actions of this step end up naming statement 1. The merge changes the numbers only and
    // does not remove the action that has become a repeat.
    p.Step(1, 2).Do(a).Do(c);
    ASSERT_TRUE(Check()) << ::testing::PrintToString(Lines());
    HeadlessBoxes().Clear();
    HeadlessBoxes().answers = {true};

    // View 5 selects the statements.
    EXPECT_EQ(MergeIdenticalElements(p.m, sets, 5), 1);
    ASSERT_FALSE(Boxes().empty());
    EXPECT_EQ(Boxes()[0], InsertTextArgs("Identische Anweisungen # und # zusammenlegen?", "1", "3"));
    EXPECT_EQ(p.m.anweisungen->count, 2);
    EXPECT_EQ(p.m.prozesse[1].Schritt(1).actions[0].statementNr, 1);
    EXPECT_EQ(p.m.prozesse[1].Schritt(2).actions[0].statementNr, 1);
    EXPECT_EQ(p.m.prozesse[1].Schritt(2).actions[1].statementNr, 1);
}

TEST_F(ElementToolsTest, NothingIdenticalOrNeverCompiledIsNotMerged) {
    // Texts that were never compiled have empty code: they are not alike.
    Routine(false, "Roh1", "x = 1;");
    Routine(false, "Roh2", "x = 2;");
    HeadlessBoxes().Clear();
    HeadlessBoxes().answers = {true, true};
    // Two empty codes would compare as equal although the texts differ, so merging them would lose
    // a routine. The only box is the note that nothing was found.
    EXPECT_EQ(MergeIdenticalRoutines(p.m, sets, false), 0);
    EXPECT_EQ(p.m.uprocs->count, 2);
    EXPECT_EQ(Boxes(), std::vector<std::string>{kNoIdenticalElements});
    // Other views do nothing at all.
    HeadlessBoxes().Clear();
    EXPECT_EQ(MergeIdenticalElements(p.m, sets, 13), 0);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(ElementToolsTest, CommandsAreRefusedWhileAMergePumpsMessages) {
    p.Var("x");
    Routine(false, "A", "x = 5;");
    Routine(false, "B", "x = 5;");
    ASSERT_TRUE(Check()) << ::testing::PrintToString(Lines());
    HeadlessBoxes().answers = {true};
    std::vector<bool> runningWhilePumped;
    std::vector<int> busyWhilePumped;
    // Called from inside the merge, so it sees the state in which other commands have to be
    // refused. It only records; the checks follow afterwards.
    ProcessPendingMessagesHook = [&] {
        runningWhilePumped.push_back(ElementToolRunning());
        busyWhilePumped.push_back(BusyCounter);
    };
    EXPECT_EQ(MergeIdenticalRoutines(p.m, sets, false), 1);
    // The hook refers to local variables of this test. It is reset before the first ASSERT below,
    // which could leave the function early.
    ProcessPendingMessagesHook = nullptr;
    ASSERT_EQ(runningWhilePumped.size(), 1u);
    EXPECT_TRUE(runningWhilePumped[0]);
    EXPECT_GT(busyWhilePumped[0], 0);
    // The running mark and the busy counter must both be back at rest, or later commands would
    // stay refused.
    EXPECT_FALSE(ElementToolRunning());
    EXPECT_EQ(BusyCounter, 0);
}

TEST_F(ElementToolsTest, SimulationOfAllIOVariablesAndTheDictionaryGuard) {
    IOVar("E1", 1, 1, 0);
    IOVar("A1", 1, 2, 1, true);
    SetIOSimulation(p.m, true);
    EXPECT_EQ(p.m.iovars[1].simulieren, 1);
    EXPECT_EQ(p.m.iovars[2].simulieren, 1);
    EXPECT_NE(p.m.listChanged[lkIOVariablen], 0);
    EXPECT_NE(p.m.changeFlags[cfIOVars], 0);
    SetIOSimulation(p.m, false);
    EXPECT_EQ(p.m.iovars[1].simulieren, 0);
    EXPECT_EQ(p.m.iovars[2].simulieren, 0);

    struct TCase {
        int view;
        int projectLanguage;
        int pascalLanguage;
        bool allowed;
    };
    // Only view 92 is guarded: language 3 in either setting refuses the edit, while 0 to 2 pass.
    // View 5 is allowed even with 3 in both.
    for (const TCase c : {TCase{92, 0, 0, true}, TCase{92, 3, 0, false}, TCase{92, 0, 3, false},
                          TCase{5, 3, 3, true}, TCase{92, 2, 1, true}}) {
        // Packs the case into one number for the failure message: view 92 with languages 3 and 0
        // reads 9230.
        SCOPED_TRACE(c.view * 100 + c.projectLanguage * 10 + c.pascalLanguage);
        HeadlessBoxes().Clear();
        p.m.param.projektSprache = std::uint8_t(c.projectLanguage);
        p.m.param.pascalBezeichnerSprache = std::uint8_t(c.pascalLanguage);
        EXPECT_EQ(CheckDictionaryEdit(p.m, c.view), c.allowed);
        // A refusal has to tell the user why, and a permitted edit must not show a box.
        EXPECT_EQ(Boxes().empty(), c.allowed);
    }
}

}  // namespace
}  // namespace valdoran
