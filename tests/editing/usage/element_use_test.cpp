// The usage analysis on projects built in code: reads and writes by the
// position of a token, variable parameters, recursion, the process filter,
// counts beyond a byte, the places of use and the name search.
#include <gtest/gtest.h>

#include "editing/support/check_project.h"
#include "editing/usage/element_use.h"
#include "engine/compiler/compile.h"
#include "engine/compiler/model_compile_project.h"

namespace valdoran {
namespace {

// Checks how the usage analysis counts reads, writes and calls, how it lists the places of an
// element, and how it searches for names. A test builds its project through p, runs an analysis
// over the model and the fixture's state, and then reads the results from state, from the counters
// in the model or from the list of check results. Uses inside sources are counted from compiled
// code, so those tests call CompileAll first. Uses by steps and by project tables are found
// without it.
class ElementUseTest : public testing_editing::CheckProjectTest {
  protected:
    void SetUp() override {
        CheckProjectTest::SetUp();
        state = TElementUseState{};
    }
    // Each call makes a new analysis object over the same model and state, so the results outlive
    // the temporary object.
    ElementUseAnalysis Analysis() { return ElementUseAnalysis(p.m, state); }
    // Compiles every source of the project (the check does it).
    void CompileAll() { ASSERT_TRUE(Check()) << ::testing::PrintToString(Lines()); }
    TUseCount Var(int n) const { return state.variablen[std::size_t(n)]; }

    TElementUseState state;
};

TEST_F(ElementUseTest, ReadsAndWritesByTheirPlaceInTheCode) {
    const int x = p.Var("x");
    const int y = p.Var("y");
    const int z = p.Var("z");
    const int unused = p.Var("u");
    p.Statement("x = 1;");
    // y is compared and so is read, z is the target of the assignment and so is written. Nothing
    // is executed, so the branch counts whatever y holds.
    p.Statement("if (y > 1) then z = 2;");
    p.Condition("z > x");
    CompileAll();
    Analysis().UpdateElementUse();
    EXPECT_EQ(Var(x).writes, 1);
    EXPECT_EQ(Var(x).reads, 1);  // in the condition
    EXPECT_EQ(Var(y).reads, 1);
    EXPECT_EQ(Var(y).writes, 0);
    EXPECT_EQ(Var(z).writes, 1);
    EXPECT_EQ(Var(z).reads, 1);
    EXPECT_EQ(Var(unused).Total(), 0);
    // The counts also land in the record of the variable itself, not only in state.
    EXPECT_EQ(p.m.variablen[std::size_t(x)].writeCount, 1);
    EXPECT_EQ(p.m.variablen[std::size_t(x)].readCount, 1);
}

TEST_F(ElementUseTest, VariableParametersAreWrittenAndNestedCallsHaveTheirOwnKinds) {
    const int a = p.Var("a");
    const int b = p.Var("b");
    const int c = p.Var("c");
    const int setze = Routine(false, "Setze", "p1 = p2;", 2);
    // Makes the first parameter of Setze a variable parameter before the calls below are made. An
    // argument in that place then counts as a write, not as a read.
    p.m.uprocs->Find(setze)->head.paramKinds[0] = pkVar;
    const int f = Routine(true, "Doppel", "Doppel = p1 * 2;", 1);
    // b is the first argument of Doppel, which takes it by value. Judged by the kinds of the outer
    // Setze, a first argument would wrongly count as a write.
    p.Statement("Setze(a, Doppel(b));");
    p.Statement("Setze(c, 1);");
    CompileAll();
    Analysis().UpdateElementUse();
    EXPECT_EQ(Var(a).writes, 1);
    EXPECT_EQ(Var(a).reads, 0);
    EXPECT_EQ(Var(b).reads, 1) << "a value argument of the nested function";
    EXPECT_EQ(Var(b).writes, 0);
    EXPECT_EQ(Var(c).writes, 1);
    EXPECT_EQ(state.uprocs[std::size_t(setze)], 2u);
    EXPECT_EQ(state.ufuncs[std::size_t(f)], 1u);
    EXPECT_EQ(p.m.uprocs->Find(setze)->head.usageCount, 2);
}

TEST_F(ElementUseTest, ARecursiveCallIsNoUseAndSimulationRoutinesAreUses) {
    p.Var("n");
    const int r = Routine(false, "Rek", "if (n > 0) then begin n = n - 1; Rek; end;");
    CompileAll();
    Analysis().UpdateElementUse();
    EXPECT_EQ(state.uprocs[std::size_t(r)], 0u);

    p.m.param.ioAktionenAus = 1;
    const int out = IOVar("Aus", 1, 1, 1);
    // The IO variable refers to the procedure by number, outside of any source. The total becomes
    // 1 because the call of Rek inside itself still does not count.
    p.m.iovars[std::size_t(out)].simFunktion = static_cast<std::int16_t>(r);
    Analysis().UpdateElementUse();
    EXPECT_EQ(state.uprocs[std::size_t(r)], 1u);
}

TEST_F(ElementUseTest, StatementsAndConditionsCountOverTheFilteredProcesses) {
    p.Var("x");
    const int inc = p.Statement("x = 1;");
    const int cond = p.Condition("x > 1");
    for (int n = 1; n <= 3; ++n) {
        p.Process(n, 1);
        p.Step(n, 1).Do(inc).WaitFor(cond);
    }
    // An input with a source that no condition has must not disturb the counts. inputCount goes up
    // to 2 because the second input has to belong to the gate for this.
    p.Step(1, 1).Block().gates[0].inputs[1].source = 50;  // beyond the conditions
    p.Step(1, 1).Block().gates[0].inputCount = 2;
    struct Case {
        int include, exclude;
        // 0 switches a filter off: {0, 0} takes all three processes, {3, 0} only the third, and
        // {0, 3} the two others.
        std::uint32_t uses;
    } cases[] = {{0, 0, 3}, {3, 0, 1}, {0, 3, 2}};
    for (const Case& c : cases) {
        // All cases share one state. The results 3, 1 and 2 in turn show that each run starts from
        // zero and does not add to the run before.
        Analysis().CountElementUse(c.include, c.exclude, false);
        EXPECT_EQ(state.anweisungen[std::size_t(inc)], c.uses) << c.include << "/" << c.exclude;
        EXPECT_EQ(state.bedingungen[std::size_t(cond)], c.uses) << c.include << "/" << c.exclude;
        EXPECT_EQ(p.m.anweisungen->items[inc].usageCount, std::int16_t(c.uses));
    }
}

// With all 15 processes the fifteenth is an ordinary process of the filter.
TEST_F(ElementUseTest, TheFifteenthOfFifteenProcessesPassesTheFilterLikeTheOthers) {
    p.Var("x");
    const int inc = p.Statement("x = 1;");
    for (int n = 1; n <= 15; ++n) {
        p.Process(n, 1);
        p.Step(n, 1).Do(inc);
    }
    // The case under test exists only when the project has its full 15 processes, so the setup is
    // confirmed first.
    ASSERT_EQ(p.m.param.prozessZahl, 15);
    struct Case {
        int include, exclude;
        std::uint32_t uses;
    } cases[] = {{0, 0, 15}, {3, 0, 1}, {15, 0, 1}, {0, 15, 14}, {0, 3, 14}};
    for (const Case& c : cases) {
        Analysis().CountElementUse(c.include, c.exclude, false);
        EXPECT_EQ(state.anweisungen[std::size_t(inc)], c.uses) << c.include << "/" << c.exclude;
    }
}

TEST_F(ElementUseTest, ATextVariableUsedThreeHundredTimesIsStillUsed) {
    p.m.textvars.SetCount(1);
    p.m.textvars[1].name = "Meldung";
    p.Var("x");
    std::string statement;
    // 60 uses in each of 5 statements make 300. A counter of one byte would wrap to 300 - 256 =
    // 44, and at 256 uses it would even show 0.
    for (int i = 0; i < 60; ++i) statement += "x = Meldung;";
    for (int s = 0; s < 5; ++s) p.Statement(statement);
    CompileAll();
    Analysis().UpdateElementUse();
    EXPECT_EQ(state.textvars[1], 300u);
}

TEST_F(ElementUseTest, UsesOutsideTheCode) {
    const int x = p.Var("x");
    p.m.param.monitorVarZahl = 1;
    p.m.param.monitorVars[0] = TOperandRef{1, std::uint16_t(x), 0};
    p.m.speicherprozesse.SetCount(1);
    p.m.param.speicherprozZahl = 1;
    p.m.speicherprozesse[1].spaltenzahl = 1;
    // The monitor list names x under class 1 and this column under class 72. Both count for the
    // same variable, and with the linked wait below that makes three reads.
    p.m.speicherprozesse[1].spalten[0] = TOperandRef{72, std::uint16_t(x), 0};
    p.Process(1, 1);
    p.Step(1, 1).WaitLinked(1, x);
    Analysis().UpdateElementUse();
    EXPECT_EQ(Var(x).reads, 3);
    EXPECT_EQ(Var(x).writes, 0);
}

TEST_F(ElementUseTest, ThePlacesOfAStatementAndOfAConditionDecodeToTheirSteps) {
    p.Var("x");
    const int inc = p.Statement("x = 1;");
    const int cond = p.Condition("x > 1");
    p.Process(1, 2);
    // The same statement twice in one step gives two places, told apart by the action number.
    p.Step(1, 1).Do(inc).Do(inc);
    p.Step(1, 2).WaitFor(cond);
    ElementUseAnalysis a = Analysis();
    a.ListAnweisungCalls(inc);
    ASSERT_EQ(state.locations.size(), 2u);
    EXPECT_EQ(state.locations[1].text, "Prozess 1 Schritt 1 Aktion 2");
    const TPlace action = DecodePlace(state.locations[1].number);
    EXPECT_EQ(action.step, 1);
    EXPECT_EQ(action.action, 2);

    // A new listing replaces the one before: the two places of the statement are gone and one is
    // left.
    a.ListBedingungUses(cond);
    ASSERT_EQ(state.locations.size(), 1u);
    EXPECT_EQ(state.locations[0].text, "Prozess 1 Schritt 2 Bedingung");
    const TPlace block = DecodePlace(state.locations[0].number);
    EXPECT_EQ(block.prozess, 1);
    EXPECT_EQ(block.step, 2);
    // Action 0 marks the place as the condition of the step, since actions are numbered from 1.
    EXPECT_EQ(block.action, 0);
    EXPECT_FALSE(state.locationMode);
}

TEST_F(ElementUseTest, LogicBlockPlacesNeverMeetActionPlaces) {
    for (int proc = 1; proc <= kMaxProzesse; ++proc)
        for (int s = 1; s <= kMaxSchritte; ++s) {
            const int place = LogikblockPlace(proc, s);
            // The highest action place is the border: everything above it belongs to a logic
            // block, so one number is enough for DecodePlace to tell the two apart. The upper
            // limit of 65535 keeps each place within 16 unsigned bits.
            ASSERT_GT(place, ActionPlace(kMaxProzesse, kMaxSchritte, kMaxAktionen));
            ASSERT_LE(place, 65535);
            const TPlace back = DecodePlace(place);
            ASSERT_EQ(back.prozess, proc);
            ASSERT_EQ(back.step, s);
        }
}

TEST_F(ElementUseTest, RepeatedUsesByOneElementRaiseItsCounters) {
    const int x = p.Var("x");
    p.Statement("x = x + x;");
    CompileAll();
    ElementUseAnalysis a = Analysis();
    a.ListOperandUses(72, x);
    // x stands three times in the statement but gives one location. The target raises its writes
    // to 1, the two operands its reads to 2.
    ASSERT_EQ(state.locations.size(), 1u);
    EXPECT_EQ(state.locations[0].writes, 1u);
    EXPECT_EQ(state.locations[0].reads, 2u);
}

TEST_F(ElementUseTest, TheVariablesOfOneRoutine) {
    const int x = p.Var("x");
    p.Var("y");
    const int r = Routine(false, "Zaehle", "x = x + 1;");
    p.Statement("y = 2;");
    CompileAll();
    ElementUseAnalysis a = Analysis();
    const auto list = a.ListRoutineVariables(false, r);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].first, "x");
    // Reads and writes share one number, one count in the low 16 bits and the other above them.
    // One of each gives 1 + 65536 = 65537.
    EXPECT_EQ(list[0].second, 1u | (1u << 16));
    EXPECT_EQ(Var(x).Total(), 2) << "the normal counts are back";
}

TEST_F(ElementUseTest, TheNameSearchFindsSourcesAndNames) {
    p.Var("Pumpe");
    Routine(false, "PumpeAn", "Pumpe = 1;");
    Routine(false, "Aus", "Pumpe = 0;");
    ElementUseAnalysis a = Analysis();
    a.FindNameInProject("pumpe");
    // The search ignores case and also matches inside a longer name. For a routine the hit in its
    // source comes before the hit in its name, and the variables follow the routines.
    EXPECT_EQ(Lines(), (std::vector<std::string>{" Prozedur 1:PumpeAn CODE", " Prozedur 1:PumpeAn",
                                                 " Prozedur 2:Aus CODE", "Variable 1: Pumpe"}));
    EXPECT_EQ(p.m.checkResults.Line(2).elementKind, 78);
}

TEST_F(ElementUseTest, CallsNotYetDone) {
    p.Var("x");
    Routine(false, "A", "x = 1;");
    Routine(false, "B", "A;");
    p.Statement("A; B;");
    CompileAll();
    std::array<std::uint8_t, 120> procs{}, funcs{};
    const TCodeRec& code = p.m.anweisungen->items[1].code;
    EXPECT_EQ(ElementUseAnalysis::CountPendingCalls(code, procs, funcs), 2);
    // The flags start at index 0 while routines are numbered from 1, so this marks procedure 1, A,
    // as done and leaves only the call of B.
    procs[0] = 1;
    EXPECT_EQ(ElementUseAnalysis::CountPendingCalls(code, procs, funcs), 1);
}

}  // namespace
}  // namespace valdoran
