// Statements run by the program object's interpreter on a new project: what
// GetSysParam reads of the program and project settings, SetDebugMode
// switching the test commands between cycles and single steps, and the run
// clock's catch-up flag and the loop limit ending loops, and the pending
// messages of a while loop editing its values and running it again.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/program/program_startup.h"
#include "engine/program/program_test_support.h"
#include "engine/support/cycle_project.h"
#include "engine/support/statement_test_support.h"
#include "foundation/support/file_test_support.h"
#include "foundation/messages/messages.h"
#include "foundation/messages/ui_hooks.h"
#include "foundation/support/temp_folder.h"
#include "project/session/project_io.h"
#include "project/records/process_defaults.h"

namespace valdoran {
namespace {

using testing_support::CompileAndRun;
using testing_support::Win;

class ProgramRunTest : public testing_support::ProgramFixture {
  protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        program = StartWithNewProjekt();
        testing_support::AddVariable(Model(), "x");
        testing_support::AddVariable(Model(), "y");
    }
    void TearDown() override {
        program.reset();
        ProgramFixture::TearDown();
    }

    ProjectModel& Model() { return program->Model(); }
    Extended X() { return Model().variablen[1].wert.ToExtended(); }
    std::optional<bool> Run(const std::string& source) {
        return CompileAndRun(program->Interp(), Model(), source);
    }

    // Process 1 of the project, due in every base cycle: one step per
    // statement, each going on at once; every step after the first waits
    // one process cycle before it runs.
    void StepsWaitingACycle(const std::vector<std::string>& statements) {
        Prozess& p = Model().prozesse[1];
        p.cycleTime = Model().param.basistaktMs;
        const int steps = static_cast<int>(statements.size());
        p.stepCount = static_cast<std::int16_t>(steps);
        p.branches[0].lastStep = static_cast<std::uint8_t>(steps);
        for (int s = 1; s <= steps; ++s) {
            NewLogikblock(p.Logikblock(s));
            p.Schritt(s).actionCount = 0;
            testing_cycle::StepBuilder step(p, s);
            step.Do(testing_support::AddStatement(Model(), statements[s - 1]));
            if (s > 1) step.WaitCycles(1);
        }
    }

    std::unique_ptr<ValdoranProgram> program;
};

TEST_F(ProgramRunTest, GetSysParamReportsWhatTheProgramAndProjectSettingsSwitchOn) {
    struct Case {
        std::uint8_t speechOutputOn;    // program settings
        std::uint8_t speechEngine;      // program settings: 1 SAPI, 0 LOGOX
        std::uint8_t verbaleSteuerung;  // project settings
        std::uint8_t kollision;         // project settings
        std::uint8_t projektOpenGl;
        std::uint8_t programOpenGl;
        std::vector<Extended> results;  // GetSysParam(0) .. GetSysParam(5)
    } cases[] = {
        {0, 0, 0, 0, 0, 0, {0, 0, 0, 0, 0, 0}},
        {1, 1, 1, 0, 0, 0, {0, 1, 0, 0, 0, 0}},  // speech output through SAPI
        {1, 0, 1, 0, 0, 0, {0, 2, 0, 0, 0, 0}},  // through the LOGOX engine
        {1, 1, 0, 0, 0, 0, {0, 0, 0, 0, 0, 0}},  // the project keeps it off
        {0, 1, 1, 0, 0, 0, {0, 0, 0, 0, 0, 0}},  // the program keeps it off
        {0, 0, 0, 1, 0, 0, {0, 0, 0, 1, 0, 0}},  // collision detection
        {0, 0, 0, 0, 1, 0, {0, 0, 0, 0, 0, 0}},  // OpenGL needs both settings
        {0, 0, 0, 0, 0, 1, {0, 0, 0, 0, 0, 0}},
        {1, 1, 1, 1, 1, 1, {0, 1, 0, 1, 1, 0}},  // no voice control to switch on
    };
    for (const Case& c : cases) {
        program->Data().param.speechOutputOn = c.speechOutputOn;
        program->Data().param.speechEngine = c.speechEngine;
        program->Data().param.openGlOn = c.programOpenGl;
        Model().param.verbaleSteuerung = c.verbaleSteuerung;
        Model().param.kollisionserkennung = c.kollision;
        Model().param.openGl = c.projektOpenGl;
        std::vector<Extended> results;
        for (int art = 0; art <= 5; ++art) {
            ASSERT_EQ(Run("x = GetSysParam(" + std::to_string(art) + ");"), true);
            results.push_back(X());
        }
        EXPECT_EQ(results, c.results) << +c.speechOutputOn << +c.speechEngine << +c.verbaleSteuerung
                                      << +c.kollision << +c.projektOpenGl << +c.programOpenGl;
    }
}

TEST_F(ProgramRunTest, TheRunCommandsSetTheSingleStepWord) {
    struct Case {
        TTestRunKind kind;
        std::uint16_t singleStep;
    } cases[] = {
        {TTestRunKind::SingleStep, 1}, {TTestRunKind::Debug, 1}, {TTestRunKind::SingleCycle, 0}};
    for (const Case& c : cases) {
        program->Clock().SingleStepMode = 7;
        ASSERT_TRUE(program->BeginTestRun(c.kind));
        EXPECT_EQ(program->Clock().SingleStepMode, c.singleStep);
    }
    ASSERT_TRUE(program->BeginRun());
    EXPECT_EQ(program->Clock().SingleStepMode, 0);
}

// The visualisation, panel, speech and scene routines of the program work on
// its settings, its data sets and its cast; a run starts with the picture
// store off and no nested menus.
TEST_F(ProgramRunTest, TargetRoutinesReachTheProgramsOwnRecords) {
    program->Data().param.speechOutputOn = 0;
    Model().param.verbaleSteuerung = 1;
    Model().textvars.SetCount(1);
    ASSERT_EQ(Run("SetSpeechPar(2); x = GetSpeechPar(); Setvoice(3, 1, 60, 70); Bedfeldvisib(0);"),
              true);
    EXPECT_EQ(X(), 2);
    EXPECT_EQ(program->Data().param.speechOutputOn, 1);
    EXPECT_EQ(program->Data().param.speechEngine, 0);
    EXPECT_EQ(program->Session().cast->Person(3)->pitch, 60);
    EXPECT_EQ(program->VisuSets().controlPanelVisible, 0);
    ASSERT_EQ(Run("StorePicts(1, 2, 0, 1, 5, 0); MenuSub(4, 1, 1, 1, 1, x, y);"), true);
    RoutineTargets& t = program->Context().targets;
    EXPECT_EQ(t.pictures.number, 5);
    EXPECT_EQ(t.menu.depth, 1);
    ASSERT_TRUE(program->BeginRun());
    EXPECT_EQ(t.pictures.active, 0);
    EXPECT_EQ(t.pictures.number, 1);
    EXPECT_EQ(t.menu.depth, 0);
}

// A single-cycle test run of two cycles per command: the statement of step
// 2 switches to statement-wise debugging, so that each of the next commands
// runs one step (a wait is a step too, and only a wait of process 1
// advances the cycle counter); the statement of step 4 switches to the step
// trace, which runs cycles again.
TEST_F(ProgramRunTest, SetDebugModeSwitchesTheNextTestCommandsBetweenCyclesAndSteps) {
    StepsWaitingACycle({"x = x + 1;", "x = x + 1; SetDebugMode(2);", "x = x + 1;",
                        "x = x + 1; SetDebugMode(1);", "x = x + 1;", "x = x + 1;"});
    Model().param.testTakte = 2;
    ASSERT_TRUE(program->BeginTestRun(TTestRunKind::SingleCycle));
    struct Row {
        bool done;
        Extended x;
        std::int32_t cycles;
        std::uint16_t singleStep;
        std::uint8_t debugMode;
    } rows[] = {
        {true, 2, 2, 1, 2},   // steps 1 and 2 in two cycles
        {true, 3, 2, 1, 2},   // step 3
        {true, 3, 3, 1, 2},   // step 4 waits
        {true, 4, 3, 0, 1},   // step 4
        {true, 5, 5, 0, 1},   // two cycles: step 5 waits, then runs
        {true, 6, 6, 0, 1},   // step 6, and process 1 has ended
        {false, 6, 6, 0, 1},  // "bereits Beendet"
    };
    int command = 0;
    for (const Row& r : rows) {
        ++command;
        EXPECT_EQ(program->NextTestStep(), r.done) << command;
        EXPECT_EQ(X(), r.x) << command;
        EXPECT_EQ(program->Clock().Taktzaehler, r.cycles) << command;
        EXPECT_EQ(program->Clock().SingleStepMode, r.singleStep) << command;
        EXPECT_EQ(program->Interp().debugMode, r.debugMode) << command;
    }
    ASSERT_EQ(HeadlessBoxes().shown.size(), 1u);
    EXPECT_EQ(HeadlessBoxes().shown[0].text, "bereits Beendet");
}

// While and repeat loops end when the run clock's catch-up flag is set (a
// repeat loop passes over the rest of its lines); otherwise they, and the
// counting loop whatever the flag, run on to the loop limit.
TEST_F(ProgramRunTest, TheCatchUpFlagAndTheLoopLimitEndLoops) {
    Model().param.maxWhileDurchlaeufe = 30;
    struct Case {
        const char* source;
        bool catchUp;
        bool ok;
        Extended x;
    } cases[] = {
        {"x = 0; while (1 = 1) do x = x + 1;", true, true, 1},
        {"x = 0; while (1 = 1) do x = x + 1;", false, false, 31},
        {"x = 0; repeat x = x + 1; x = x + 10; until (1 = 0);", true, true, 1},
        {"x = 0; repeat x = x + 1; until (1 = 0);", false, false, 31},
        {"x = 0; for y = 1 to 1000000000 do x = x + 1;", true, false, 31},
        {"x = 0; for y = 1 to 30 do x = x + 1;", false, true, 30},
    };
    for (const Case& c : cases) {
        Model().runError = {};
        program->Clock().catchUpFlag = c.catchUp;
        EXPECT_EQ(Run(c.source), c.ok) << c.source << " " << c.catchUp;
        EXPECT_EQ(X(), c.x) << c.source << " " << c.catchUp;
        EXPECT_EQ(+Model().runError.errorNr, c.ok ? 0 : kErrLoopLimit) << c.source;
        if (!c.ok) {
            EXPECT_EQ(Model().runError.text.str(), "loop-Schleife mehr als 30 mal durchlaufen");
        }
    }
}

// A while loop of a statement run by the program's interpreter, whose
// pending messages edit a value it reads in the first pass (as a live-value
// edit would) and then, in a second statement, run the statement again on
// the same interpreter: each run leaves what it leaves where the edit or
// the run from the messages comes before it.
TEST_F(ProgramRunTest, AWhileLoopsPendingMessagesMayEditItsValuesAndRunItAgain) {
    Model().param.maxWhileDurchlaeufe = 30;
    TCodeRec code;
    ASSERT_TRUE(testing_support::CompileStatement(Model(), "x = 0; while (x < 10) do x = x + y;", code));
    const auto before = ProcessPendingMessagesHook;
    int calls = 0;
    Model().variablen[2].wert = TReal6::From(2);
    ProcessPendingMessagesHook = [&] {
        if (++calls == 1) Model().variablen[2].wert = TReal6::From(5);
    };
    EXPECT_TRUE(program->Interp().RunCode(code).ok);
    EXPECT_EQ(X(), 12);  // 2, then 7 and 12: the first pass ran with y at 2

    // The same statement run from the messages: there x comes to 12 in
    // steps of 3, and the loop, from its start again, to 12 as well.
    calls = 0;
    Model().variablen[2].wert = TReal6::From(3);
    Model().variablen[1].wert = TReal6::From(100);
    bool nestedOk = false;
    Extended nestedX = 0;
    ProcessPendingMessagesHook = [&] {
        if (++calls != 1) return;
        nestedOk = program->Interp().RunCode(code).ok;
        nestedX = X();
    };
    EXPECT_TRUE(program->Interp().RunCode(code).ok);
    EXPECT_TRUE(nestedOk);
    EXPECT_EQ(nestedX, 12);
    EXPECT_EQ(X(), 12);
    EXPECT_EQ(+Model().runError.errorNr, 0);

    // Where the messages change nothing, the loop still runs pass by pass
    // on the stack, the messages after each; without a handler it runs in
    // its frame program.
    calls = 0;
    ProcessPendingMessagesHook = [&] { ++calls; };
    const std::size_t framed = program->Interp().FrameRuns();
    EXPECT_TRUE(program->Interp().RunCode(code).ok);
    EXPECT_EQ(X(), 12);
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(program->Interp().FrameRuns(), framed);
    ProcessPendingMessagesHook = nullptr;
    EXPECT_TRUE(program->Interp().RunCode(code).ok);
    ProcessPendingMessagesHook = before;
    EXPECT_EQ(X(), 12);
    EXPECT_EQ(program->Interp().FrameRuns(), framed + 1);
}

}  // namespace
}  // namespace valdoran
