// The end and the abort of a run through the program object, as the run
// timer drives it: each is carried out once (the abort steps, the protocol
// lines and the IO cards' end counted), a requested end reports and closes
// as the normal end does, an end that never completes is aborted 2000
// cycles after the request, and system variable 12 stops the run.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/program/program_startup.h"
#include "engine/program/program_test_support.h"
#include "engine/support/counting_project.h"
#include "foundation/text/cp1252.h"
#include "project/run/system_variables.h"
#include "project/session/project_io.h"

namespace valdoran {
namespace {

class ProgramRunEndTest : public testing_support::ProgramFixture {
  protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        program = StartWithNewProjekt();
        // Every end of the IO cards is counted, and still carried out.
        auto exit = program->Clock().hooks.exitIOKarten;
        program->Clock().hooks.exitIOKarten = [this, exit] {
            ++ioEnds;
            if (exit) exit();
        };
    }
    void TearDown() override {
        program.reset();
        ProgramFixture::TearDown();
    }
    ProjectModel& Model() { return program->Model(); }
    Extended Var(int n) { return Model().variablen[std::size_t(n)].wert.ToExtended(); }
    int ProtocolLines(const char* text) {
        const RunProtocol& p = Model().protokoll;
        int count = 0;
        for (int n = 1; n <= p.Count(); ++n)
            if (p.Line(std::uint16_t(n)).find(Cp1252(text)) != std::string::npos) ++count;
        return count;
    }
    void RunCycles(int n) {
        for (int c = 0; c < n; ++c) ASSERT_EQ(program->RunCycle(), TRunOutcome::Running) << c;
    }

    std::unique_ptr<ValdoranProgram> program;
    int ioEnds = 0;
};

TEST_F(ProgramRunEndTest, ACountingProjectCountsOncePerCycle) {
    const auto v = testing_support::MakeCountingProject(Model(), 1);
    ASSERT_TRUE(program->BeginRun());
    RunCycles(25);
    EXPECT_EQ(Var(v.counter), program->Clock().Taktzaehler);
}

// The abort through system variable 12 and the user's abort: the abort
// step runs once, "abgebrochen" and the statistics are written once, the
// IO cards are ended once, and a second abort finds nothing to do.
TEST_F(ProgramRunEndTest, AnAbortIsCarriedOutOnce) {
    for (const bool byUser : {false, true}) {
        Model().variablen.SetCount(0);
        Model().anweisungen->count = 0;
        const auto v = testing_support::MakeCountingProject(Model(), 1);
        ioEnds = 0;
        ASSERT_TRUE(program->BeginRun());
        RunCycles(3);
        if (byUser) {
            EXPECT_TRUE(program->AbortRun());
        } else {
            Model().sysvars[kSysVarExit].wert = TReal6::From(1);
            EXPECT_EQ(program->RunCycle(), TRunOutcome::Aborted);
        }
        EXPECT_FALSE(program->Running());
        EXPECT_EQ(Var(v.aborts), 1) << byUser;
        EXPECT_EQ(ProtocolLines("Projektausführung abgebrochen"), 1) << byUser;
        EXPECT_EQ(ProtocolLines("Projektausführung beendet"), 0) << byUser;
        EXPECT_EQ(ioEnds, 1) << byUser;
        EXPECT_FALSE(program->AbortRun());
        EXPECT_EQ(program->RunCycle(), TRunOutcome::Ended);
        EXPECT_EQ(Var(v.aborts), 1) << byUser;
        EXPECT_EQ(ioEnds, 1) << byUser;
    }
}

// A requested end without an end step of process 1 ends at once; with one,
// the end step runs in the next cycle and the run ends there. Either way as
// the normal end: "beendet", the IO cards ended once, no abort step.
TEST_F(ProgramRunEndTest, ARequestedEndEndsAsTheNormalEndOnce) {
    for (const bool withEndStep : {false, true}) {
        Model().variablen.SetCount(0);
        Model().anweisungen->count = 0;
        Model().prozesse[1].endStep = 0;
        const auto v = testing_support::MakeCountingProject(Model(), 1, withEndStep);
        ioEnds = 0;
        ASSERT_TRUE(program->BeginRun());
        RunCycles(2);
        if (withEndStep) {
            ASSERT_EQ(program->RequestRunEnd(), TRunOutcome::Running);
            TRunOutcome outcome = TRunOutcome::Running;
            for (int c = 0; c < 5 && outcome == TRunOutcome::Running; ++c)
                outcome = program->RunCycle();
            EXPECT_EQ(outcome, TRunOutcome::Ended);
            EXPECT_EQ(Var(v.ends), 1);
        } else {
            EXPECT_EQ(program->RequestRunEnd(), TRunOutcome::Ended);
        }
        EXPECT_FALSE(program->Running());
        EXPECT_EQ(ProtocolLines("Projektausführung beendet"), 1) << withEndStep;
        EXPECT_EQ(ProtocolLines("Projektausführung abgebrochen"), 0) << withEndStep;
        EXPECT_EQ(Var(v.aborts), 0) << withEndStep;
        EXPECT_EQ(ioEnds, 1) << withEndStep;
        EXPECT_EQ(program->RequestRunEnd(), TRunOutcome::Ended);
        EXPECT_EQ(ioEnds, 1) << withEndStep;
    }
}

// An end step that never completes: the run is aborted in the 2001st cycle
// after the request, with the abort step.
TEST_F(ProgramRunEndTest, AnEndThatNeverCompletesIsAborted2000CyclesAfterTheRequest) {
    const auto v = testing_support::MakeCountingProject(Model(), 1, true, true);
    ASSERT_TRUE(program->BeginRun());
    RunCycles(5);
    ASSERT_EQ(program->RequestRunEnd(), TRunOutcome::Running);
    RunCycles(2000);
    EXPECT_EQ(program->RunCycle(), TRunOutcome::Aborted);
    EXPECT_EQ(Var(v.aborts), 1);
    EXPECT_EQ(ProtocolLines("Projektausführung abgebrochen"), 1);
    EXPECT_EQ(ioEnds, 1);
}

}  // namespace
}  // namespace valdoran
