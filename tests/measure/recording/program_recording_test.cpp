// A project run by the program object as main() starts it, with the
// measurement files installed as the window program installs them: a
// storage process of four columns records one row per cycle on the
// injected clock, each row the time since the file was opened and the
// variables' values of that cycle; the end of the run closes the file.
#include <gtest/gtest.h>

#include <memory>

#include "engine/program_startup.h"
#include "engine/run/cycle_project.h"
#include "engine/statement_test_support.h"
#include "engine/sys_routine_view_of.h"
#include "foundation/file_test_support.h"
#include "foundation/messages.h"
#include "foundation/temp_folder.h"
#include "foundation/ticks.h"
#include "measure/install_measurement_files.h"
#include "measure/messdatei_fixture.h"
#include "measure/recording/storage_file_fields.h"
#include "project/projekt_io.h"
#include "project/prozess_defaults.h"
#include "project/storage_process.h"
#include "project/system_variables.h"

namespace valdoran {
namespace {

using testing_support::Rows;
using testing_support::Win;

constexpr int kCycles = 1000;

class ProgramRecordingTest : public testing_support::MessdateiFixture {
  protected:
    void SetUp() override {
        ResetMessageService();
        SetTickSource([this] { return ticks; });
        cwd_ = std::make_unique<testing_support::CurrentDirScope>(dir.path());
        program = std::make_unique<ValdoranProgram>();
        files = &InstallMeasurementFiles(*program);
        program->Start(dir / "Valdoran");
        view_ = std::make_unique<SysRoutineViewOf>(program->Routines().tables);
        InstallSysRoutineView(view_.get());
        ASSERT_TRUE(OpenProjekt(program->Session(), false, Win(dir.path()) + "\\anlage"));
        HeadlessBoxes().Clear();
    }
    void TearDown() override {
        InstallSysRoutineView(nullptr);
        program.reset();
        cwd_.reset();
        SetTickSource({});
        HeadlessBoxes().Clear();
    }
    ProjectModel& Model() { return program->Model(); }

    std::uint64_t ticks = 5000;
    std::unique_ptr<ValdoranProgram> program;
    SpeicherprozessDateien* files = nullptr;

  private:
    std::unique_ptr<testing_support::CurrentDirScope> cwd_;
    std::unique_ptr<SysRoutineViewOf> view_;
};

TEST_F(ProgramRecordingTest, AStorageProcessRecordsEveryCycleOfARun) {
    ProjectModel& m = Model();
    int vars[4];
    for (int k = 0; k < 4; ++k)
        vars[k] = testing_support::AddVariable(m, std::string(1, static_cast<char>('a' + k)));
    // Process 1: step 1 changes the variables once a cycle (it waits a cycle
    // before it runs), step 2 goes back to it.
    Prozess& p = m.prozesse[1];
    p.cycleTime = m.param.basistaktMs;
    p.stepCount = 2;
    p.branches[0].lastStep = 2;
    for (int s = 1; s <= 2; ++s) {
        NewLogikblock(p.Logikblock(s));
        p.Schritt(s).actionCount = 0;
    }
    testing_cycle::StepBuilder(p, 1)
        .Do(testing_support::AddStatement(m, "a = a + 1; b = a * 2; c = a / 4; d = 1000 - a;"))
        .Kind(kCondIgnored)
        .WaitCycles(1);
    testing_cycle::StepBuilder(p, 2).JumpUnless(testing_cycle::kNever, 1);

    m.speicherprozesse.SetCount(1);
    TSpeicherprozRec& rec = m.speicherprozesse[1];
    InitSpeicherprozessRec(rec);
    rec.name = Name("mess");
    rec.spaltenzahl = 4;
    for (int k = 0; k < 4; ++k) rec.spalten[k] = {1, static_cast<std::uint16_t>(vars[k]), 0};
    rec.intervall = m.param.basistaktMs;  // one row per cycle
    rec.maxDatensaetze = 10000;
    SpeicherprozessRun(rec).SetTimeKind(1);

    const Extended cycleMs = m.param.basistaktMs.ToExtended();
    ASSERT_TRUE(program->BeginRun());
    // What starting the storage process does: recording, its file open.
    SpeicherprozessRun(rec).SetKind(kSpeichStoring);
    ASSERT_TRUE(files->OpenSpeicherprozessFile(false, 1));
    // The row of a cycle is sampled after its pass: the values the
    // variables hold when the cycle is over.
    Rows expected;
    for (int c = 0; c < kCycles; ++c) {
        ticks += static_cast<std::uint64_t>(cycleMs);
        ASSERT_EQ(program->RunCycle(), TRunOutcome::Running) << c << " " << m.runError.text.str();
        expected.push_back({(c + 1) * cycleMs});
        for (int v : vars) expected.back().push_back(m.variablen[v].wert.ToExtended());
    }
    EXPECT_GE(expected.back()[1], kCycles / 2);  // the variables did change
    const Rows rows = ReadRows(Name("mess.SDT"), 4);
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(kCycles));
    for (int c = 0; c < kCycles; ++c)
        ASSERT_EQ(rows[static_cast<std::size_t>(c)], expected[static_cast<std::size_t>(c)])
            << "row " << c;
    EXPECT_EQ(SpeicherprozessFileFields(rec).RowCount(), kCycles);

    m.sysvars[kSysVarExit].wert = 2;
    EXPECT_EQ(program->RunCycle(), TRunOutcome::Aborted);
    EXPECT_EQ(+SpeicherprozessRun(rec).FileState(), kSpeichFileClosedOverwrite);
    EXPECT_FALSE(files->File(1).IsOpen());
    EXPECT_EQ(ReadRows(Name("mess.SDT"), 4).size(), static_cast<std::size_t>(kCycles + 1));
}

}  // namespace
}  // namespace valdoran
