// A project run by the program object as main() starts it, with the
// measurement files installed as the window program installs them: a
// storage process of four columns records one row per cycle on the
// injected clock once a statement has started it, each row the time since
// the file was made and the variables' values of that cycle; the end of
// the run closes the file.
#include <gtest/gtest.h>

#include "engine/program/program_startup.h"
#include "engine/support/cycle_project.h"
#include "engine/support/statement_test_support.h"
#include "measure/recording/recording_program_fixture.h"
#include "measure/recording/storage_file_fields.h"
#include "project/records/process_defaults.h"
#include "project/records/storage_process.h"
#include "project/run/system_variables.h"

namespace valdoran {
namespace {

using testing_support::Rows;

constexpr int kCycles = 1000;

using ProgramRecordingTest = testing_support::RecordingProgramFixture;

TEST_F(ProgramRecordingTest, AStorageProcessRecordsEveryCycleOfARun) {
    ProjectModel& m = Model();
    int vars[4];
    for (int k = 0; k < 4; ++k)
        vars[k] = testing_support::AddVariable(m, std::string(1, static_cast<char>('a' + k)));
    // Process 1: step 1 starts the storage process, step 2 changes the
    // variables once a cycle.
    testing_cycle::MakeOnceThenRepeatProcess(m, "SpeichStart(1, 1);",
                                             "a = a + 1; b = a * 2; c = a / 4; d = 1000 - a;");

    m.speicherprozesse.SetCount(1);
    TSpeicherprozRec& rec = m.speicherprozesse[1];
    InitSpeicherprozessRec(rec);
    rec.name = "mess";
    rec.spaltenzahl = 4;
    for (int k = 0; k < 4; ++k) rec.spalten[k] = {1, static_cast<std::uint16_t>(vars[k]), 0};
    rec.intervall = m.param.basistaktMs;  // one row per cycle
    rec.maxDatensaetze = 10000;
    SpeicherprozessRun(rec).SetTimeKind(1);

    const Extended cycleMs = m.param.basistaktMs.ToExtended();
    ASSERT_TRUE(program->BeginRun());
    // The row of a cycle is sampled after its pass: the values the
    // variables hold when the cycle is over.
    Rows expected;
    for (int c = 0; c < kCycles; ++c) {
        ticks += static_cast<std::uint64_t>(cycleMs);
        ASSERT_EQ(program->RunCycle(), TRunOutcome::Running) << c << " " << m.runError.text.str();
        expected.push_back({c * cycleMs});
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
