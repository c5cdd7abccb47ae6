// The flow chart's editing operations on a process record: their limits and
// messages, the renumbering of steps and branches, gates and their
// sub-trees, copy and move.
#include "editing/flow/flow_edit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <memory>
#include <string>

#include "foundation/messages/messages.h"
#include "foundation/text/cp1252.h"
#include "project/records/process_defaults.h"

namespace valdoran {
namespace {

using K = TAblaufObjektKind;

// Each test edits one process record through an editor that was given that same record. The
// members depend on their declaration order: process must exist before p is bound to it, and p
// before editor is built from it. Anything that refills the record has to assign into it, because
// replacing the object would leave p and editor pointing at the old one.
struct FlowEditTest : ::testing::Test {
    std::unique_ptr<Prozess> process = std::make_unique<Prozess>();
    Prozess& p = *process;
    TFlowEditor editor{p};
    std::deque<bool> answers;  // the user's answers; none left: yes
    std::vector<std::string> asked;

    // Called by the framework before each test and again by hand for each row of the limits table.
    // It empties the message boxes, sets both callbacks and rebuilds a four-step process, but
    // leaves answers, asked, notes and editor.chooseInput as they are, so these carry over when it
    // is called a second time within a test.
    void SetUp() override {
        ResetMessageService();
        HeadlessBoxes().Clear();
        // The question is stored before the answer is looked up, so asked.back() is the latest
        // question even when it was refused. An empty asked therefore proves that the editor gave
        // up before asking.
        editor.ask = [this](std::string_view q) {
            asked.emplace_back(q);
            if (answers.empty()) return true;
            const bool a = answers.front();
            answers.pop_front();
            return a;
        };
        editor.note = [this](std::string_view t) { notes.emplace_back(t); };
        Steps(4);
    }
    void TearDown() override { HeadlessBoxes().Clear(); }

    // n steps in the main branch, each with one action calling statement
    // (10 + step) and one condition input; identity byte = step number.
    void Steps(int n) {
        *process = Prozess{};
        // The step count and the last step of branch 0 have to agree. Tests that need a parallel
        // branch call Steps with the total and then shorten branch 0 to make room for it.
        p.stepCount = static_cast<std::int16_t>(n);
        // The fields are first step, last step, fork step and join step. Steps(4) gives {1, 4, 0,
        // 0, ...}, a main branch that forks from nowhere.
        p.branches[0] = {1, std::uint8_t(n), 0, 0, 0, 0};
        for (int s = 1; s <= n; ++s) {
            InitSchrittRec(p.Schritt(s));
            p.Schritt(s).stepNr = std::uint8_t(s);
            // The statement number shows which original step a record came from once places have
            // changed: 13 is the old step 3 wherever it now stands.
            p.Schritt(s).actions[0].statementNr = std::int16_t(10 + s);
            NewLogikblock(p.Logikblock(s));
            // A small source number is a plain condition, while 101 and up refer to gates of the
            // same block, 101 being gate 1.
            p.Logikblock(s).gates[0].inputs[0].source = 2;
        }
    }
    // Searches from the newest box backwards, so a later hint or question box does not hide the
    // error. With no error box shown the result is empty, which cannot match a real error text.
    std::string LastError() const {
        for (auto it = HeadlessBoxes().shown.rbegin(); it != HeadlessBoxes().shown.rend(); ++it)
            if (it->caption == "FEHLER" || it->kind == TMessageDlgKind::Error) return it->text;
        return {};
    }
    // Compares the raw bytes of the whole record, so a stray change counts even in a field that no
    // test reads by name.
    bool Unchanged(const Prozess& before) const { return std::memcmp(&before, &p, sizeof p) == 0; }
    // Steps and actions are counted from 1 here as in the editor's references, hence the shift by
    // one into the actions array.
    int StatementOf(int step, int action = 1) const { return p.Schritt(step).actions[action - 1].statementNr; }

    std::vector<std::string> notes;
};

// The meaning of the numbers depends on the kind. Actions and inputs count from 1, gates from 0,
// and for Zweiganfang and Zweigende the step field carries the branch number instead of a step.
TAblaufObjektRef Ref(K kind, int step, int index = 0, int input = 0) {
    return {kind, std::uint8_t(step), std::uint8_t(index), std::uint8_t(input)};
}

// Each row brings the process right up to a limit, tries the one operation that would pass it, and
// expects false, the matching text and an untouched record. Note that lastGate is an index: 5
// stands for the six gates 0 to 5, so the next one is the seventh.
TEST_F(FlowEditTest, EveryLimitRefusesWithItsMessageAndChangesNothing) {
    struct Case {
        const char* what;
        std::function<void(FlowEditTest&)> prepare;
        std::function<bool(TFlowEditor&)> run;
        int error;
    } cases[] = {
        {"101st step", [](FlowEditTest& t) { t.Steps(100); },
         [](TFlowEditor& e) { return e.InsertFlowObject(Ref(K::Schritt, 50), true); }, kFlowErrMaxSteps},
        {"11th action", [](FlowEditTest& t) { t.p.Schritt(2).actionCount = 10; },
         [](TFlowEditor& e) { return e.InsertFlowObject(Ref(K::Aktion, 2, 10), true); }, kFlowErrMaxActions},
        {"7th gate", [](FlowEditTest& t) { t.p.Logikblock(1).lastGate = 5; },
         [](TFlowEditor& e) { return e.InsertFlowObject(Ref(K::Logikbaustein, 1, 0), false); }, kFlowErrMaxGates},
        {"11th input",
         [](FlowEditTest& t) {
             t.p.Logikblock(1).gates[0].inputCount = 10;
             // The stub picks a source and returns true, so the refusal cannot be put down to a
             // cancelled choice.
             t.editor.chooseInput = [](TLBEingangRec& in, bool&) {
                 in.source = 5;
                 return true;
             };
         },
         [](TFlowEditor& e) { return e.InsertFlowObject(Ref(K::LBEingang, 1, 0, 10), true); }, kFlowErrMaxInputs},
        {"21st branch with 100 steps",
         [](FlowEditTest& t) {
             // Both limits are reached at once, since a new branch also brings a step of its own.
             // The branch message is expected, so that check has to come before the one for the
             // step count.
             t.Steps(100);
             t.p.lastBranch = 20;
         },
         [](TFlowEditor& e) { return e.InsertFlowObject(Ref(K::Zweig, 3), false); }, kFlowErrMaxBranches},
        {"second branch at one step",
         [](FlowEditTest& t) {
             t.p.lastBranch = 1;
             // The main branch is cut to 1..3 and step 4 becomes a branch that forks at 2 and
             // joins at 3. Step 2 then has its fork already and must refuse another.
             t.p.branches[0].lastStep = 3;
             t.p.branches[1] = {4, 4, 2, 3, 0, 0};
         },
         [](TFlowEditor& e) { return e.InsertFlowObject(Ref(K::Zweig, 2), false); }, kFlowErrBranchExists},
        {"gate 0", [](FlowEditTest&) {}, [](TFlowEditor& e) { return e.DeleteFlowObject(Ref(K::Logikbaustein, 1, 0)); },
         kFlowErrFirstGate},
        {"only input", [](FlowEditTest&) {}, [](TFlowEditor& e) { return e.DeleteFlowObject(Ref(K::LBEingang, 1, 0, 1)); },
         kFlowErrLastInput},
        {"only action", [](FlowEditTest&) {}, [](TFlowEditor& e) { return e.DeleteFlowObject(Ref(K::Aktion, 1, 1)); },
         kFlowErrActionNotDeletable},
        {"only step of a branch",
         [](FlowEditTest& t) {
             t.p.lastBranch = 1;
             t.p.branches[0].lastStep = 3;
             // First and last step are both 4, so deleting step 4 would leave branch 1 without a
             // step.
             t.p.branches[1] = {4, 4, 2, 3, 0, 0};
         },
         [](TFlowEditor& e) { return e.DeleteFlowObject(Ref(K::Schritt, 4)); }, kFlowErrBranchLengthDelete},
        {"copying an action within its step", [](FlowEditTest&) {},
         [](TFlowEditor& e) { return e.CopyFlowObject(false, false, kPlaceBehind, Ref(K::Aktion, 1, 1), Ref(K::Aktion, 1, 1), false); },
         kFlowErrCopyActionInStep},
    };
    for (const Case& c : cases) {
        // The previous row has altered the process and left its error box behind. Without the
        // reset, LastError could return the message of an earlier row.
        SetUp();
        c.prepare(*this);
        // Taken after prepare, because the prepared state is what the refused operation must leave
        // alone.
        const auto before = std::make_unique<Prozess>(p);
        EXPECT_FALSE(c.run(editor)) << c.what;
        EXPECT_EQ(LastError(), FlowEditErrorText(c.error)) << c.what;
        EXPECT_TRUE(Unchanged(*before)) << c.what;
    }
    EXPECT_EQ(FlowEditErrorText(1), "Maximale Schrittzahl erreicht! Befehl nicht ausgeführt!"_cp);
    EXPECT_EQ(FlowEditErrorText(24), "Es existiert bereits ein Parallelzweig!");
    // 24 still has a text of its own; a code without one gives the two question marks.
    EXPECT_EQ(FlowEditErrorText(25), "??");
}

TEST_F(FlowEditTest, InsertingAStepRenumbersJumpsAndBranches) {
    // Main branch 1..4, branch 1 with steps 5..6 forked at 2, joined at 3;
    // step 4 jumps to step 3.
    Steps(6);
    // Steps(6) put all six steps into the main branch, so it has to end at 4 before branch 1 can
    // own 5 and 6.
    p.branches[0].lastStep = 4;
    p.lastBranch = 1;
    p.branches[1] = {5, 6, 2, 3, 0, 0};
    p.Logikblock(4).condKind = kCondJumpToStep;
    p.Logikblock(4).jumpStep = 3;
    ASSERT_TRUE(editor.InsertFlowObject(Ref(K::Schritt, 2), true));
    EXPECT_EQ(asked.back(), "neuen Schritt hinter dem gewählten Schritt einfügen?"_cp);
    EXPECT_EQ(p.stepCount, 7);
    EXPECT_EQ(p.branches[0].lastStep, 5);
    // A reference into the record, so the second check below reads the values after the deletion
    // without fetching the branch again.
    const TZweigRec& z = p.branches[1];
    // Numbers behind the insertion point go up by one, those up to it stay: 5..6 becomes 6..7 and
    // the join 3 becomes 4, but the fork at 2 is kept.
    EXPECT_EQ((std::array<int, 4>{z.firstStep, z.lastStep, z.branchStep, z.continueStep}),
              (std::array<int, 4>{6, 7, 2, 4}));
    // Two shifts meet here: the jumping step itself moved from 4 to 5, and its target from 3 to 4.
    EXPECT_EQ(p.Logikblock(5).jumpStep, 4);
    // The new step 3 is a default step; the old steps moved on.
    EXPECT_EQ(p.Schritt(3).actionCount, 1);
    EXPECT_EQ(StatementOf(3), 0);
    EXPECT_EQ(p.Logikblock(3).condKind, kCondIgnored);
    EXPECT_EQ(StatementOf(4), 13);

    // Deleting a step before the branch moves it back down.
    ASSERT_TRUE(editor.DeleteFlowObject(Ref(K::Schritt, 1)));
    // Step 1 lies before all four numbers, so each drops by one, the fork included: 6, 7, 2, 4
    // becomes 5, 6, 1, 3.
    EXPECT_EQ((std::array<int, 4>{z.firstStep, z.lastStep, z.branchStep, z.continueStep}),
              (std::array<int, 4>{5, 6, 1, 3}));
    EXPECT_EQ(p.branches[0].lastStep, 4);
}

TEST_F(FlowEditTest, ANewStepStaysInTheBranchItWasInsertedIn) {
    Steps(6);
    p.branches[0].lastStep = 4;
    p.lastBranch = 1;
    p.branches[1] = {5, 6, 2, 3, 0, 0};
    // The last two rows both create a step number 5, yet one belongs to branch 1 and the other to
    // the main branch. The new number alone cannot decide this; the branch of the chosen step
    // must.
    struct Case {
        int step;
        bool behind;
        int mainLast, first, last;
    } cases[] = {
        {6, true, 4, 5, 7},   // behind the branch's last step
        {5, false, 4, 5, 7},  // before its first step
        {4, true, 5, 6, 7},   // behind the main branch's last step
    };
    for (const Case& c : cases) {
        const auto saved = std::make_unique<Prozess>(p);
        ASSERT_TRUE(editor.InsertFlowObject(Ref(K::Schritt, c.step), c.behind));
        EXPECT_EQ(p.branches[0].lastStep, c.mainLast) << c.step;
        EXPECT_EQ(p.branches[1].firstStep, c.first) << c.step;
        EXPECT_EQ(p.branches[1].lastStep, c.last) << c.step;
        // Puts the starting layout back for the next row by assignment, which keeps the editor's
        // reference valid.
        p = *saved;
    }
}

TEST_F(FlowEditTest, AbortAndEndStepFollowTheirStepRecords) {
    // abortStep is the place in the process, abortStepNr the stepNr byte of that step. The tests
    // below expect the place to be brought up to date whenever the step's record changes its
    // position.
    p.abortStep = 3;
    p.abortStepNr = 3;
    p.endStep = 4;
    p.endStepNr = 4;
    ASSERT_TRUE(editor.InsertFlowObject(Ref(K::Schritt, 1), false));
    // The new step goes in at place 1, so each old step moves up by one: abort 3 to 4, end 4 to 5.
    EXPECT_EQ(p.abortStep, 4);
    EXPECT_EQ(p.endStep, 5);
    EXPECT_EQ(GetStepLabelMarked(p, 4), "Schritt 4  A");
    // Moving the abort step in front of step 2 takes the mark along.
    ASSERT_TRUE(editor.MoveFlowObject(Ref(K::Schritt, 4), Ref(K::Schritt, 2), false, false));
    // The places now hold new, 11, 12, 13, 14. Lifting 13 from place 4 to place 2 has to move the
    // abort mark too, or it would point at statement 12.
    EXPECT_EQ(p.abortStep, 2);
    EXPECT_EQ(StatementOf(2), 13);
    EXPECT_EQ(notes.back(), "gelöscht:4 eingefügt:2"_cp);
    // The same with the move of a drag (copy, then the source deleted).
    ASSERT_TRUE(editor.CopyFlowObject(true, false, kPlaceBehind, Ref(K::Schritt, 2), Ref(K::Schritt, 5), false));
    // The copy first lands at 6, behind step 5; deleting the source at 2 then pulls it down to 5
    // and the count back to 5.
    EXPECT_EQ(p.abortStep, 5);
    EXPECT_EQ(StatementOf(5), 13);
    EXPECT_EQ(p.stepCount, 5);
    // Deleting it clears the abort step.
    ASSERT_TRUE(editor.DeleteFlowObject(Ref(K::Schritt, 5)));
    // 0 means that the process has no abort step; the number must not pass to a neighbour of the
    // deleted step.
    EXPECT_EQ(p.abortStep, 0);
}

TEST_F(FlowEditTest, MovingAStepOntoItselfIsRefused) {
    Steps(6);
    const auto before = std::make_unique<Prozess>(p);
    // Behind step 4 and in front of step 6 are both the place where step 5 already stands. The
    // editor detects this for either direction and stops before it asks.
    EXPECT_FALSE(editor.MoveFlowObject(Ref(K::Schritt, 5), Ref(K::Schritt, 4), true, true));
    EXPECT_FALSE(editor.MoveFlowObject(Ref(K::Schritt, 5), Ref(K::Schritt, 6), false, true));
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(Unchanged(*before));
    EXPECT_EQ(HeadlessBoxes().shown.back().text, "Ziel=Quelle!");
    EXPECT_FALSE(editor.MoveFlowObject(Ref(K::Schritt, 5), Ref(K::Aktion, 4, 1), true, true));
    EXPECT_EQ(HeadlessBoxes().shown.back().text, "Das markierte Objekt hat einen anderen Typ als das Zielobjekt");
    // Step 2 behind step 4: asked, then at place 4.
    ASSERT_TRUE(editor.MoveFlowObject(Ref(K::Schritt, 2), Ref(K::Schritt, 4), true, true));
    EXPECT_EQ(asked.back(), "markierten Schritt 02 hinter den gewählten Schritt 04 verschieben?"_cp);
    // Taking step 2 out moves 13 and 14 down to places 2 and 3, so "behind step 4" ends at place 4
    // and not 5.
    EXPECT_EQ((std::array<int, 4>{StatementOf(1), StatementOf(2), StatementOf(3), StatementOf(4)}),
              (std::array<int, 4>{11, 13, 14, 12}));
}

TEST_F(FlowEditTest, GatesAndTheirSubTrees) {
    auto& b = p.Logikblock(1);
    // A gate in front of gate 0 takes gate 0's content to gate 1.
    ASSERT_TRUE(editor.InsertFlowObject(Ref(K::Logikbaustein, 1, 0), false));
    EXPECT_EQ(b.lastGate, 1);
    EXPECT_EQ(b.gates[0].inputCount, 1);
    // The new gate 0 has a single input, 101, which leads to the old gate now numbered 1. The
    // condition with source 2 went along with it.
    EXPECT_EQ(b.gates[0].inputs[0].source, 101);
    EXPECT_EQ(b.gates[1].inputs[0].source, 2);
    // Changing a gate twice restores its kind.
    const int kind = b.gates[1].kind;
    ASSERT_TRUE(editor.ChangeFlowObject(Ref(K::Logikbaustein, 1, 1)));
    EXPECT_NE(b.gates[1].kind, kind);
    ASSERT_TRUE(editor.ChangeFlowObject(Ref(K::Logikbaustein, 1, 1)));
    EXPECT_EQ(b.gates[1].kind, kind);
    // Gate 1 gets a second condition and a sub-gate 2.
    b.gates[1].inputCount = 3;
    b.gates[1].inputs[1].source = 7;
    b.gates[1].inputs[2].source = 102;
    // The tree is built by hand, so lastGate must be raised to cover gate 2, to which input 102
    // refers.
    b.lastGate = 2;
    ResetLogikbaustein(b.gates[2]);
    b.gates[2].inputs[0].source = 9;
    // Copying gate 1's tree into step 2 renumbers its references there.
    ASSERT_TRUE(editor.CopyFlowObject(false, false, kPlaceBefore, Ref(K::Logikbaustein, 1, 1), Ref(K::Logikbaustein, 2, 0), false));
    const auto& t = p.Logikblock(2);
    // Step 2 had gate 0 alone, so the two copied gates become 1 and 2 there. Gate 0 gains 101 in
    // front of the input it already had.
    EXPECT_EQ(t.lastGate, 2);
    EXPECT_EQ(t.gates[0].inputCount, 2);
    EXPECT_EQ(t.gates[0].inputs[0].source, 101);
    EXPECT_EQ(t.gates[1].inputs[2].source, 102);
    EXPECT_EQ(t.gates[2].inputs[0].source, 9);
    // Deleting gate 1 of step 1 with its inputs handed to gate 0.
    answers = {true, true};
    ASSERT_TRUE(editor.DeleteFlowObject(Ref(K::Logikbaustein, 1, 1)));
    EXPECT_EQ(asked[asked.size() - 1], "Eingänge an Mutterbaustein anhängen?"_cp);
    EXPECT_EQ(b.lastGate, 1);
    ASSERT_EQ(b.gates[0].inputCount, 3);
    // Gate 1's inputs 2, 7 and 102 take the place of the 101 that led to it. Gate 2 then moves up
    // to number 1, so 102 has to become 101.
    EXPECT_EQ((std::array<int, 3>{b.gates[0].inputs[0].source, b.gates[0].inputs[1].source, b.gates[0].inputs[2].source}),
              (std::array<int, 3>{2, 7, 101}));
    EXPECT_EQ(b.gates[1].inputs[0].source, 9);
    // Deleting the input that leads to gate 1 removes the gate.
    ASSERT_TRUE(editor.DeleteFlowObject(Ref(K::LBEingang, 1, 0, 3)));
    EXPECT_EQ(b.lastGate, 0);
    EXPECT_EQ(b.gates[0].inputCount, 2);
    // A refused question changes nothing.
    const auto before = std::make_unique<Prozess>(p);
    // Two inputs are left, so the last-input rule does not apply and the answer alone stops the
    // deletion.
    answers = {false};
    EXPECT_FALSE(editor.DeleteFlowObject(Ref(K::LBEingang, 1, 0, 2)));
    EXPECT_TRUE(Unchanged(*before));
}

TEST_F(FlowEditTest, InputsUpToTheLimit) {
    editor.chooseInput = [](TLBEingangRec& in, bool&) {
        in.source = 5;
        return true;
    };
    auto& g = p.Logikblock(1).gates[0];
    // Eight insertions in front of input 1 bring the count from 1 to 9 and push the original input
    // to ninth place. The next one goes behind it and becomes the tenth, at index 9.
    for (int n = 1; n < 9; ++n) ASSERT_TRUE(editor.InsertFlowObject(Ref(K::LBEingang, 1, 0, 1), false));
    ASSERT_EQ(g.inputCount, 9);
    ASSERT_TRUE(editor.InsertFlowObject(Ref(K::LBEingang, 1, 0, 9), true));
    EXPECT_EQ(g.inputCount, 10);
    EXPECT_EQ(g.inputs[9].source, 5);
    EXPECT_EQ(g.inputs[0].source, 5);
    EXPECT_FALSE(editor.InsertFlowObject(Ref(K::LBEingang, 1, 0, 10), true));
    EXPECT_EQ(LastError(), FlowEditErrorText(kFlowErrMaxInputs));
    // Toggle negates one input and back.
    ASSERT_TRUE(editor.ToggleFlowObject(Ref(K::LBEingang, 1, 0, 3)));
    EXPECT_EQ(g.inputs[2].invert, 1);
    ASSERT_TRUE(editor.ToggleFlowObject(Ref(K::LBEingang, 1, 0, 3)));
    EXPECT_EQ(g.inputs[2].invert, 0);
}

TEST_F(FlowEditTest, ActionsAreInsertedCopiedAndMoved) {
    ASSERT_TRUE(editor.InsertFlowObject(Ref(K::Aktion, 2, 1), true));
    EXPECT_EQ(editor.insertedAction, 2);
    EXPECT_EQ(p.Schritt(2).actionCount, 2);
    // Gives the new action a number of its own so that it can be followed through the copies
    // below.
    p.Schritt(2).actions[1].statementNr = 40;
    // Copy action 2 of step 2 in front of step 3's action.
    ASSERT_TRUE(editor.CopyFlowObject(false, false, kPlaceBefore, Ref(K::Aktion, 2, 2), Ref(K::Aktion, 3, 1), false));
    EXPECT_EQ(StatementOf(3, 1), 40);
    EXPECT_EQ(StatementOf(3, 2), 13);
    // The copy arrives marked with 1, at its new place in front of action 13.
    EXPECT_EQ(p.Schritt(3).actions[0].mark, 1);
    // Replace overwrites; move takes it from its step.
    ASSERT_TRUE(editor.CopyFlowObject(true, true, kPlaceReplace, Ref(K::Aktion, 2, 2), Ref(K::Aktion, 4, 1), false));
    // Replacing keeps the count at 1, since 40 overwrites 14 and is not added beside it.
    EXPECT_EQ(p.Schritt(4).actionCount, 1);
    EXPECT_EQ(StatementOf(4), 40);
    EXPECT_EQ(p.Schritt(2).actionCount, 1);
    // Within one step the move reorders.
    ASSERT_TRUE(editor.CopyFlowObject(true, false, kPlaceBehind, Ref(K::Aktion, 3, 1), Ref(K::Aktion, 3, 2), false));
    EXPECT_EQ(StatementOf(3, 1), 13);
    EXPECT_EQ(StatementOf(3, 2), 40);
}

TEST_F(FlowEditTest, ParallelBranchesAreAddedAndRemoved) {
    ASSERT_TRUE(editor.InsertFlowObject(Ref(K::Zweig, 2), false));
    EXPECT_EQ(p.lastBranch, 1);
    EXPECT_EQ(p.stepCount, 5);
    const TZweigRec& z = p.branches[1];
    // The branch starts with one new step, numbered behind the main branch, and both forks and
    // joins at step 2.
    EXPECT_EQ((std::array<int, 4>{z.firstStep, z.lastStep, z.branchStep, z.continueStep}),
              (std::array<int, 4>{5, 5, 2, 2}));
    EXPECT_EQ(p.Logikblock(2).condKind, kCondParallelBranch);
    EXPECT_EQ(p.Logikblock(2).parallelBranch, 1);
    // The branch's end moves to the step above a step line.
    EXPECT_TRUE(editor.MoveFlowObject(Ref(K::Zweigende, 1), Ref(K::Schrittlinie, 4), false, false));
    EXPECT_EQ(z.continueStep, 3);
    // ... but not into the branch itself.
    EXPECT_FALSE(editor.ChangeJoinStep(1, 5));
    EXPECT_EQ(LastError(), FlowEditErrorText(kFlowErrBranchEndsElsewhere));
    EXPECT_EQ(z.continueStep, 3);
    ASSERT_TRUE(editor.DeleteFlowObject(Ref(K::Zweiganfang, 1)));
    EXPECT_EQ(asked.back(), "Parallelzweig löschen?"_cp);
    EXPECT_EQ(p.lastBranch, 0);
    EXPECT_EQ(p.stepCount, 4);
    // With its branch gone the fork step must not keep pointing at it, so its condition falls to
    // kCondWait. The branch's own step 5 goes as well.
    EXPECT_EQ(p.Logikblock(2).condKind, kCondWait);
}

TEST_F(FlowEditTest, StepsAreMergedWithThePreviousOne) {
    p.Schritt(3).actionCount = 2;
    p.Schritt(3).actions[1].statementNr = 50;
    ASSERT_TRUE(editor.MergeStep(3));
    EXPECT_EQ(asked.back(), "Schritt mit vorherigem verschmelzen?");
    EXPECT_EQ(p.stepCount, 3);
    // The actions of step 3 are appended in order, giving 12, 13, 50. Step 4 then moves up to
    // place 3.
    EXPECT_EQ(p.Schritt(2).actionCount, 3);
    EXPECT_EQ(StatementOf(2, 3), 50);
    EXPECT_EQ(StatementOf(3), 14);
    // Step 3 has one action to bring, so a full step 2 would reach eleven.
    p.Schritt(2).actionCount = 10;
    EXPECT_FALSE(editor.MergeStep(3));
    EXPECT_EQ(LastError(), FlowEditErrorText(kFlowErrMaxActions));
}

TEST_F(FlowEditTest, TextsOfObjectsAndQuestions) {
    p.Schritt(2).name = "Pumpe";
    EXPECT_EQ(GetStepLabel(p, 1), "Schritt 1 ");
    EXPECT_EQ(GetStepLabel(p, 2), "2 Pumpe");
    EXPECT_EQ(GetFlowObjectText(p, Ref(K::Aktion, 2, 1)), "Aktion: 2 Pumpe  Aktion 1");
    EXPECT_EQ(GetFlowObjectText(p, Ref(K::LBEingang, 1, 0, 1)), "LB-Eingang: Schritt 1  LB 0 Eingang 1");
    EXPECT_EQ(GetFlowObjectText(p, Ref(K::Logikbaustein, 1, 2)), "Logikbaustein: Schritt 1  LB 2");
    EXPECT_EQ(AskInsertFlowObjectText(K::Aktion, false), "neue Aktion vor der gewählten Aktion einfügen?"_cp);
    EXPECT_EQ(AskCopyFlowObjectText(Ref(K::Aktion, 1, 1), Ref(K::Aktion, 2, 1), kPlaceReplace, false),
              "markierte Aktion ersetzen gewählte Aktion kopieren?"_cp);
    // For a branch end the question names neither the target nor the place.
    EXPECT_EQ(AskCopyFlowObjectText(Ref(K::Zweigende, 1), Ref(K::Schrittlinie, 2), kPlaceBefore, true),
              "markiertes Zweigende verschieben?");
    EXPECT_EQ(AskCopyFlowObjectText(Ref(K::Schrittlinie, 1), Ref(K::Schrittlinie, 2), kPlaceBefore, true), "");
    EXPECT_EQ(AskDeleteFlowObjectText(p, K::Aktion, 1), "Aktion löschen?"_cp);
}

TEST_F(FlowEditTest, MarksHighlightOneObjectAtATime) {
    SetFlowMark(p, 2, Ref(K::Schritt, 1));
    EXPECT_EQ(FlowMarkOf(p, Ref(K::Schritt, 1)), 2);
    // Marking a step reaches down to the inputs of its condition block.
    EXPECT_EQ(p.Logikblock(1).gates[0].inputs[0].mark, 2);
    SetFlowMark(p, 1, Ref(K::Aktion, 2, 1));
    SetFlowMark(p, 1, Ref(K::Aktion, 3, 1));
    // Value-1 marks give way to the next, value-2 marks stay.
    EXPECT_EQ(FlowMarkOf(p, Ref(K::Aktion, 2, 1)), 0);
    EXPECT_EQ(FlowMarkOf(p, Ref(K::Aktion, 3, 1)), 1);
    EXPECT_EQ(FlowMarkOf(p, Ref(K::Schritt, 1)), 2);
    ClearFlowMarks(p);
    EXPECT_EQ(FlowMarkOf(p, Ref(K::Schritt, 1)), 0);
}

}  // namespace
}  // namespace valdoran
