// The run state of a process: initialisation at a step, the snapshot, and
// the selection of the interpreter's current process.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "foundation/time/ticks.h"
#include "project/support/names_fixture.h"
#include "project/run/process_run.h"
#include "project/variables/variable_access.h"

namespace valdoran {
namespace {

using testing_fixture::NamesTest;

// Variables are stored as six-byte reals, so expected values go through the same conversion before
// they are compared.
TReal6 R(Extended v) {
    return TReal6::From(v);
}

// Compares the whole record and so also catches a change in a field that no single check names.
bool SameBytes(const TProzessRunRec& a, const TProzessRunRec& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Replaces the tick source by a fixed number, so that time stamps can be predicted. The tick
// source and the cycle counter hook outlast a single test and may refer to the fixture or to a
// test's locals. TearDown therefore empties both before the base class takes its own part down.
class ProzessRunTest : public NamesTest {
  protected:
    void SetUp() override {
        NamesTest::SetUp();
        SetTickSource([this] { return ticks; });
    }
    void TearDown() override {
        SetTickSource({});
        ProjectCycleCounterHook = {};
        NamesTest::TearDown();
    }

    // A run state with every byte set, process variable p holding p / 4.
    static TProzessRunRec UsedRunState() {
        TProzessRunRec run;
        // A pattern other than 0 makes each byte that the initialisation fails to clear visible.
        std::memset(static_cast<void*>(&run), 0x5A, sizeof run);
        // Quarters are exact in binary, so the conversion to the six-byte real loses nothing. PVar
        // counts from 1.
        for (int p = 1; p <= kProzessVariablen; ++p) run.PVar(p) = R(p / 4.0L);
        return run;
    }

    std::uint64_t ticks = 123456;
};

TEST_F(ProzessRunTest, InitialisationKeepsOnlyTheProcessVariables) {
    Prozess& prozess = m->prozesse[4];
    prozess.cycleDivider = 1;
    ProjectCycleCounterHook = [] { return 0; };
    TProzessRunRec run = UsedRunState();

    InitProzessRunState(7, prozess, run);

    // Starts from all zeros and sets only what the initialisation must leave behind; the
    // comparison then demands 0 for the rest. The divider counter is 1 because the divider is 1
    // and the cycle is 0. Both tick stamps get the current tick, so no time has passed between
    // them yet.
    TProzessRunRec expected{};
    for (int p = 1; p <= kProzessVariablen; ++p) expected.PVar(p) = R(p / 4.0L);
    expected.tickStamp = 123456;
    expected.previousTickStamp = 123456;
    expected.dividerCounter = 1;
    expected.schritt = 7;
    expected.active = 1;
    EXPECT_TRUE(SameBytes(run, expected))
        << "counters, changed flags, edge memories, dwell counters, snapshot, requests "
           "and flags all cleared";
}

TEST_F(ProzessRunTest, TheDividerCounterSpreadsTheFirstTurns) {
    struct Case {
        std::int32_t divider;
        std::int16_t offset;
        std::int32_t cycle;
        std::int32_t expected;
    };
    // The counter is the divider, less the remainder of cycle by divider, less the offset. For 4,
    // 5 and 6 that is 4 - 2 - 5 = -3. For a cycle of -3 and a divider of 7 the remainder is -3,
    // which gives 7 + 3 = 10.
    const Case cases[] = {
        {4, 0, 6, 2},
        {4, 5, 6, -3},
        {4, 0, 8, 4},
        {1, 0, 12345, 1},
        {3, 40, 0, -37},
        {0, 0, 7, 1},  // a divider below 1 acts as 1
        {-5, 2, 7, -1},
        {7, 0, -3, 10},  // a wrapped cycle counter keeps the sign of the
                         // remainder
        {1, 0, 0, 1},
    };
    Prozess& prozess = m->prozesse[2];
    for (const Case& c : cases) {
        prozess.cycleDivider = c.divider;
        prozess.deskewOffset = c.offset;
        ProjectCycleCounterHook = [&c] { return c.cycle; };
        // A fresh used state per case keeps the counter of the previous case from passing as a
        // result.
        TProzessRunRec run = UsedRunState();
        InitProzessRunState(1, prozess, run);
        EXPECT_EQ(run.dividerCounter, c.expected)
            << "divider " << c.divider << ", offset " << c.offset << ", cycle " << c.cycle;
    }
}

TEST_F(ProzessRunTest, WithoutARunClockTheCycleCounterIsZero) {
    Prozess& prozess = m->prozesse[1];
    prozess.cycleDivider = 5;
    prozess.deskewOffset = 1;
    TProzessRunRec run{};
    InitProzessRunState(1, prozess, run);
    // No hook is set here, so the cycle counts as 0 and the result is 5 - 0 - 1 = 4.
    EXPECT_EQ(run.dividerCounter, 4);
}

TEST_F(ProzessRunTest, TheSnapshotCopiesThePositionAndChangesNothingElse) {
    TProzessRunRec run = UsedRunState();
    // The two step numbers differ in both bytes, so a copy of only half a word or a mix-up of the
    // two would show.
    run.schritt = 0x1234;
    run.lastSchritt = 0x0102;
    run.active = 1;
    run.stopCode = kStopStepLimit;
    // The byte held 0x5A before, so the snapshot must also carry over a 0 and not just set flags.
    run.ended = 0;
    run.waiting = 1;
    run.stepLimit = 1;
    TProzessRunRec before = run;

    TakeRunSnapshot(run);

    EXPECT_EQ(run.snapStep, 0x1234);
    EXPECT_EQ(run.snapPreviousStep, 0x0102);
    EXPECT_EQ(run.snapActive, 1);
    EXPECT_EQ(run.snapStopCode, kStopStepLimit);
    EXPECT_EQ(run.snapEnded, 0);
    EXPECT_EQ(run.snapWaiting, 1);
    EXPECT_EQ(run.snapStepLimit, 1);
    // The snapshot fields lie ahead of zweig, so the bytes from there to the end must be the same
    // before and after.
    const std::size_t live = offsetof(TProzessRunRec, zweig);
    EXPECT_EQ(std::memcmp(reinterpret_cast<const char*>(&run) + live,
                          reinterpret_cast<const char*>(&before) + live, sizeof run - live),
              0);
}

TEST_F(ProzessRunTest, SnapshotsOfTheRunningProcessesOnly) {
    for (int p = 1; p <= 15; ++p) m->RunState(p).schritt = static_cast<std::uint16_t>(p + 10);
    TakeRunSnapshots(*m, 3);
    for (int p = 1; p <= 15; ++p)
        EXPECT_EQ(m->RunState(p).snapStep, p <= 3 ? p + 10 : 0) << "process " << p;
    // A count above the 15 processes is limited to 15. Process 15 then shows 15 + 10 = 25.
    TakeRunSnapshots(*m, 99);
    EXPECT_EQ(m->RunState(15).snapStep, 25);
}

TEST_F(ProzessRunTest, SelectingAProcessMakesItCurrentForTheInterpreterAndTheVariables) {
    m->RunState(1).stopCode = kStopRunError;
    m->RunState(6).stopCode = kStopRangeLeft;
    m->runError.errorNr = 106;
    m->runError.prozess = 1;
    m->runError.text = "Falsche Schrittnr!";
    // Process variable p is system variable 42 + p, so 192 entries reach as far as process
    // variable 150.
    FillSysVars(192);

    ASSERT_TRUE(SelectProzess(*m, 6));

    EXPECT_EQ(m->prozesse.CurrentNr(), 6);
    EXPECT_EQ(m->varAccessProzess, 6);
    // This index counts from 0, while the process numbers count from 1.
    EXPECT_EQ(m->currentRunState, 5u);
    EXPECT_EQ(&CurrentRunState(*m), &m->RunState(6));
    EXPECT_EQ(m->RunState(6).stopCode, kStopNone);
    EXPECT_EQ(m->RunState(1).stopCode, kStopRunError) << "the other processes keep theirs";
    EXPECT_EQ(m->runError.errorNr, 0);
    EXPECT_EQ(m->runError.prozess, 0);
    EXPECT_TRUE(m->runError.text.empty());

    // An unqualified process variable is that of the selected process.
    ASSERT_TRUE(SetSysVarValue(*m, 43 + 2, R(9)));
    EXPECT_EQ(m->RunState(6).PVar(3), R(9));
    EXPECT_EQ(m->RunState(1).PVar(3), R(0));
}

// Any one of the error's words or its text length alone counts as an error
// recorded, and the selection clears the whole record; with all of them 0
// the record stays as it is.
TEST_F(ProzessRunTest, SelectingAProcessClearsAnErrorRecordedInAnyOfItsFields) {
    struct Case {
        const char* field;
        void (*set)(TRunErrorFields&);
    };
    // Several values have a low byte of 0, such as 0x100 and 0x8000, so a test of the low byte
    // alone would miss them.
    const Case cases[] = {
        {"errorNr", [](TRunErrorFields& e) { e.errorNr = 105; }},
        {"prozess", [](TRunErrorFields& e) { e.prozess = 3; }},
        {"schritt", [](TRunErrorFields& e) { e.schritt = 0x100; }},
        {"aktion", [](TRunErrorFields& e) { e.aktion = 2; }},
        {"bedingung", [](TRunErrorFields& e) { e.bedingung = 5; }},
        {"rangeClass", [](TRunErrorFields& e) { e.rangeClass = 0x8000; }},
        {"rangeNumber", [](TRunErrorFields& e) { e.rangeNumber = 0x0100; }},
        {"text length", [](TRunErrorFields& e) { e.text.len = 1; }},
    };
    for (const Case& c : cases) {
        m->runError = TRunErrorFields{};
        // The length stays 0, so this character is not an error in itself, but it must be gone
        // once the record is cleared.
        m->runError.text.chars[0] = 'x';
        c.set(m->runError);
        ASSERT_TRUE(SelectProzess(*m, 4)) << c.field;
        const TRunErrorFields cleared{};
        EXPECT_EQ(std::memcmp(&m->runError, &cleared, sizeof cleared), 0) << c.field;
    }

    // Nothing recorded: a character behind the empty text is not looked at.
    m->runError = TRunErrorFields{};
    m->runError.text.chars[0] = 'x';
    ASSERT_TRUE(SelectProzess(*m, 4));
    // The character survives, which shows that the record was not rewritten.
    EXPECT_EQ(m->runError.text.chars[0], 'x');
}

TEST_F(ProzessRunTest, ANumberOutsideTheProcessesSelectsNothing) {
    ASSERT_TRUE(SelectProzess(*m, 2));
    m->runError.errorNr = 108;
    // The valid numbers are 1 to 15. 65535 is -1 as a 16-bit word and must not be taken for a
    // process either.
    for (int n : {0, 16, -1, 65535}) {
        EXPECT_FALSE(SelectProzess(*m, n)) << n;
        EXPECT_FALSE(SelectAndStartProzess(*m, n)) << n;
        EXPECT_EQ(m->prozesse.CurrentNr(), 2);
        EXPECT_EQ(m->varAccessProzess, 2);
        EXPECT_EQ(m->currentRunState, 1u);
        EXPECT_EQ(m->runError.errorNr, 108);
    }
}

// The restart clears the counters but keeps the variables, as the initialisation does. With
// divider 2 in cycle 3 the divider counter becomes 2 - 1 = 1.
TEST_F(ProzessRunTest, StartingAProcessSelectsItAndRestartsItAtStepOne) {
    m->ClearProzessRunStates();
    m->prozesse[1].cycleDivider = 2;
    m->RunState(1).PVar(150) = R(-2.5L);
    m->RunState(1).pvarWrites[149] = 3;  // process variable 150
    ProjectCycleCounterHook = [] { return 3; };

    ASSERT_TRUE(SelectAndStartProzess(*m, 1));

    const TProzessRunRec& run = m->RunState(1);
    EXPECT_EQ(m->prozesse.CurrentNr(), 1);
    EXPECT_EQ(run.schritt, 1);
    EXPECT_EQ(run.active, 1);
    EXPECT_EQ(run.dividerCounter, 1);
    EXPECT_EQ(run.tickStamp, 123456u);
    EXPECT_EQ(run.PVar(150), R(-2.5L));
    EXPECT_EQ(run.pvarWrites[149], 0);
    EXPECT_EQ(m->RunState(2).active, 0) << "the other processes stay cleared";
}

}  // namespace
}  // namespace valdoran
