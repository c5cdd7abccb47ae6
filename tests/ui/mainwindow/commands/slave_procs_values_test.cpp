// Getmesswert (procedure 125) through the program object's master-slave
// hook: a record of a storage process's file, its last one when the record
// number lies beyond the file, column 0 the time; a column beyond the
// process's leaves the value as it was. Zeigmessdatei (124) from a statement:
// the storage process's file in a free graph window.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/support/statement_test_support.h"
#include "engine/tables/sys_param_block.h"
#include "engine/tables/sys_routine_dispatch.h"
#include "foundation/files/path_map.h"
#include "measure/files/measurement_file.h"
#include "measure/install_measurement_files.h"
#include "measure/recording/storage_files.h"
#include "project/recording/storage_process_run.h"
#include "project/records/storage_process.h"
#include "ui/mainwindow/commands/slave_data_commands.h"
#include "ui/mainwindow/support/window_program_fixture.h"
#include "ui/mainwindow/windows/grafik_window.h"

namespace valdoran {
namespace {

class SlaveProcValuesTest : public testing_support::ConnectedProgramTest {
  protected:
    // A storage process of one column over a new variable; its number.
    int AddStorageProcess(const char* name) {
        ProjectModel& m = core->Model();
        const int v = testing_support::AddVariable(m, std::string("v") + name);
        TSpeicherprozRec s;
        InitSpeicherprozessRec(s);
        s.name = name;
        s.spaltenzahl = 1;
        s.spalten[0].operandClass = 1;
        s.spalten[0].number = std::uint16_t(v);
        m.speicherprozesse.Append(s);
        return int(m.speicherprozesse.Count());
    }
    // Stores the values as records of the process's file.
    void StoreRecords(int n, std::initializer_list<double> values) {
        SpeicherprozessDateien* files = InstalledMeasurementFiles();
        ASSERT_NE(files, nullptr);
        SpeicherprozessRun(core->Model().speicherprozesse[std::size_t(n)]).SetKind(kSpeichManual);
        ASSERT_TRUE(files->OpenSpeicherprozessFile(true, n));
        for (double value : values) {
            TMessdateiDatensatzRec row{};
            row[0] = TReal6::From(Extended(1000 + value));
            row[1] = TReal6::From(Extended(value));
            bool ok = false;
            ASSERT_EQ(files->StoreSpeicherprozessDatensatz(n, row, ok), srStored);
        }
        files->CloseAllSpeicherprozessFiles();
    }
    static int WindowsInUse() {
        int used = 0;
        for (int k = 1; k <= 4; ++k)
            if (TGrafikWindow* w = GrafikWindow(k); w && w->inUse != 0) ++used;
        return used;
    }
};

TEST_F(SlaveProcValuesTest, ZeigmessdateiShowsTheStorageProcessFileInAGraphWindow) {
    const int n = AddStorageProcess("KESSEL");
    StoreRecords(n, {3.5, 4.5, 5.5});
    const int empty = AddStorageProcess("LEER");
    ProjectModel& m = core->Model();
    Interpreter& in = core->Interp();
    ASSERT_EQ(WindowsInUse(), 0);

    // A number that is no storage process shows nothing and succeeds.
    EXPECT_EQ(testing_support::CompileAndRun(in, m, "Zeigmessdatei(" + std::to_string(n + 5) + ", 1);"), true);
    EXPECT_EQ(WindowsInUse(), 0);

    // The graph of the file, in the lowest free window.
    EXPECT_EQ(testing_support::CompileAndRun(in, m, "Zeigmessdatei(" + std::to_string(n) + ", 1);"), true);
    ASSERT_EQ(WindowsInUse(), 1);
    TGrafikWindow* shown = GrafikWindow(1);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->inUse, 1);
    EXPECT_EQ(shown->view, kViewGraph);
    EXPECT_TRUE(shown->Visible());

    // The table of the same file, in the next window.
    EXPECT_EQ(testing_support::CompileAndRun(in, m, "Zeigmessdatei(" + std::to_string(n) + ", 0);"), true);
    ASSERT_EQ(WindowsInUse(), 2);
    EXPECT_EQ(GrafikWindow(2)->view, kViewGraphTable);

    // A process without a file: its message, and the call fails.
    HeadlessBoxes().Clear();
    EXPECT_EQ(testing_support::CompileAndRun(in, m, "Zeigmessdatei(" + std::to_string(empty) + ", 1);"), false);
    EXPECT_EQ(WindowsInUse(), 2);
    const auto& boxes = HeadlessBoxes().shown;
    EXPECT_TRUE(std::any_of(boxes.begin(), boxes.end(), [](const TShownBox& b) {
        return b.text.find("Keine Messdaten vorhanden!!") != std::string::npos;
    }));
}

TEST_F(SlaveProcValuesTest, GetmesswertReadsARecordOfTheStorageProcessFile) {
    const int n = AddStorageProcess("OFEN");
    StoreRecords(n, {12.5, 21.25});

    const auto& hook = core->Routines().dispatcher.MasterSlaveProcHook;
    ASSERT_TRUE(hook);
    struct Case {
        int record, column;
        double expected;
    };
    for (const Case c : {Case{0, 1, 12.5}, Case{1, 1, 21.25}, Case{7, 1, 21.25}, Case{2, 2, -1}}) {
        SCOPED_TRACE(c.record * 10 + c.column);
        TSysParamBlock block;
        block.count = 4;
        block.values[0] = TReal6::From(Extended(n));
        block.values[1] = TReal6::From(Extended(c.record));
        block.values[2] = TReal6::From(Extended(c.column));
        block.values[3] = TReal6::From(Extended(-1));
        bool ok = false;
        hook(125, block, ok);
        EXPECT_TRUE(ok);
        EXPECT_DOUBLE_EQ(double(block.values[3].ToExtended()), c.expected);
    }
}

// SlStoreData and "Monitordaten speichern": the monitor values become one
// record of the slave measurement file each, the time first.
TEST_F(SlaveProcValuesTest, MonitorValuesAreAppendedToTheSlaveMeasurementFile) {
    ProjectModel& m = core->Model();
    for (const char* name : {"x", "y"}) {
        const int v = testing_support::AddVariable(m, name);
        m.param.monitorVars[m.param.monitorVarZahl].operandClass = 1;
        m.param.monitorVars[m.param.monitorVarZahl].number = std::uint16_t(v);
        ++m.param.monitorVarZahl;
    }
    TSpeicherprozRec rec;
    InitSlaveSpeicherprozess(m, core->Session().base, rec);
    SpeicherprozessDateien* files = InstalledMeasurementFiles();
    ASSERT_NE(files, nullptr);
    const std::string path = files->FilePath(rec);
    ASSERT_FALSE(path.empty());
    std::remove(MapPath(path).c_str());
    for (double k : {1.0, 2.0}) {
        TSlaveMonitorValues values{};
        values[1] = TReal6::From(Extended(10 * k));
        values[2] = TReal6::From(Extended(-k));
        ASSERT_TRUE(AppendSlaveMonitorRecord(*core, values, 2));
    }
    TMessdateiFile file;
    std::int32_t count = 0;
    ASSERT_TRUE(OpenMessdatei(path, 2, file, count));
    EXPECT_EQ(count, 2);
    TMessdateiDatensatzRec row{};
    ASSERT_TRUE(ReadMessdateiDatensatz(2, 1, row, file));
    EXPECT_DOUBLE_EQ(double(row[1].ToExtended()), 20.0);
    EXPECT_DOUBLE_EQ(double(row[2].ToExtended()), -2.0);
    EXPECT_GT(double(row[0].ToExtended()), 0.0);
    file.Close();
    std::remove(MapPath(path).c_str());
}

}  // namespace
}  // namespace valdoran
