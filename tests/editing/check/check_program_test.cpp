// The check in the program as main() starts it: the start of a run checks
// the project, refuses a faulty one with its findings in the list, and runs
// a clean one on the code the check compiled from the source texts.
#include <gtest/gtest.h>

#include <memory>

#include "editing/install_editing.h"
#include "engine/program/program_startup.h"
#include "engine/program/program_test_support.h"
#include "engine/support/cycle_project.h"
#include "engine/support/statement_test_support.h"
#include "project/records/process_defaults.h"
#include "project/session/project_io.h"

namespace valdoran {
namespace {

class CheckProgramTest : public testing_support::ProgramFixture {
  protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        program = std::make_unique<ValdoranProgram>();
        InstallProjectEditing(*program);
        program->Start(Exe());
        ASSERT_TRUE(OpenProjekt(program->Session(), false, Folder() + "anlage"));
        testing_support::AddVariable(Model(), "x");
        HeadlessBoxes().Clear();
    }
    void TearDown() override {
        program.reset();
        ProgramFixture::TearDown();
    }
    ProjectModel& Model() { return program->Model(); }

    // Process 1: two steps calling statement 1 of the source text, which
    // nothing has compiled yet; the second waits a cycle before it runs.
    void OneStepOf(const char* source) {
        TAnweisungTable& t = *Model().anweisungen;
        t.count = 1;
        InitAnweisungRec(t.items[1]);
        SetRoutineText(t.items[1].text, source);
        Prozess& p = Model().prozesse[1];
        p.cycleTime = Model().param.basistaktMs;
        p.stepCount = 2;
        p.branches[0].lastStep = 2;
        for (int s = 1; s <= 2; ++s) {
            NewLogikblock(p.Logikblock(s));
            p.Schritt(s).actionCount = 0;
            testing_cycle::StepBuilder step(p, s);
            step.Do(1);
            if (s > 1) step.WaitCycles(1);
        }
    }

    std::unique_ptr<ValdoranProgram> program;
};

TEST_F(CheckProgramTest, ARunStartsOnTheCodeTheCheckCompiled) {
    OneStepOf("x = x + 1;");
    ASSERT_EQ(Model().anweisungen->items[1].code.tokenCount, 0);
    ASSERT_TRUE(program->BeginRun()) << Model().checkResults.Count();
    EXPECT_GT(Model().anweisungen->items[1].code.tokenCount, 0);
    for (int cycle = 0; cycle < 3; ++cycle) program->RunCycle();
    EXPECT_GE(Model().variablen[1].wert.ToExtended(), 1);
}

TEST_F(CheckProgramTest, AFaultyProjectIsRefusedWithItsFindings) {
    OneStepOf("x = ;");
    EXPECT_FALSE(program->BeginRun());
    ASSERT_EQ(Model().checkResults.Count(), 1);
    EXPECT_EQ(Model().checkResults.Line(1).text,
              "Anweisung  1  falsch: ; Bezeichner nicht klassifizierbar: x = ;");
    EXPECT_EQ(Model().variablen[1].wert.ToExtended(), 0);
}

}  // namespace
}  // namespace valdoran
