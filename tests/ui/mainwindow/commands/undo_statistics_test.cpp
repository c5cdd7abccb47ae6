// The undo through the ring of ten backups, the run statistics, the run
// protocol file and the small helpers, in the window program as main()
// starts it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "project/variables/read_statistics.h"
#include "engine/support/counting_project.h"
#include "foundation/files/path_map.h"
#include "foundation/text/cp1252.h"
#include "project/files/file_names.h"
#include "project/session/backup_ring.h"
#include "project/session/project_io.h"
#include "project/model/change_marks.h"
#include "ui/mainwindow/commands/undo_statistics_commands.h"
#include "ui/mainwindow/support/core_window_fixture.h"

namespace valdoran {
namespace {

class UndoTest : public testing_support::CoreWindowProgramTest {
  protected:
    TAW& StartNewProject() {
        TAW& main = StartProgram();
        dialogs.answers = {dir / "projekte/RING.PRJ"};
        Choose(main, 130);
        return main;
    }
    // The project saved with the name as its title.
    void SaveAs(TAW& main, const std::string& title) {
        core->Model().param.projektname = title;
        core->Model().changeFlags[cfProjekt] = kChangedByEditor;
        Choose(main, 132);
    }
    static std::string FileText(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::filesystem::path Backup(int n) { return dir / ("projekte/bak" + std::to_string(n)); }
    std::string Title() { return core->Model().param.projektname.str(); }
};

TEST_F(UndoTest, UndoRightAfterLoadingIsNotPossible) {
    TAW& main = StartNewProject();
    HeadlessBoxes().Clear();
    ExecMainWindowCommand(main, 525);
    EXPECT_EQ(LastBox(), Cp1252("Nicht möglich"));
}

// Ten saves fill the ring in order; the eleventh begins it again.
TEST_F(UndoTest, TenSavesFillTheRingInOrder) {
    TAW& main = StartNewProject();
    for (int k = 1; k <= 11; ++k) SaveAs(main, "Stand " + std::to_string(k));
    for (int n = 0; n < kBackupRingSize; ++n) {
        const std::string expected = "Stand " + std::to_string(n == 0 ? 11 : n + 1);
        EXPECT_NE(FileText(Backup(n) / "RING.PRJ").find(expected), std::string::npos) << n;
    }
    EXPECT_EQ(BackupRingOf(core->Session()).count, 11);
    EXPECT_EQ(BackupRingOf(core->Session()).last, 0);
}

// Undo goes back to the save before the last one and the project reopens
// as it was saved then; after it, a new save is needed for the next undo.
TEST_F(UndoTest, UndoReopensTheProjectAsItWasSavedBefore) {
    TAW& main = StartNewProject();
    for (int k = 1; k <= 3; ++k) SaveAs(main, "Stand " + std::to_string(k));
    core->Model().param.projektname = "ungespeichert";
    ExecMainWindowCommand(main, 525);
    EXPECT_EQ(Title(), "Stand 2");
    EXPECT_EQ(core->Session().base, WindowsPathOf(dir / "projekte/RING"));
    HeadlessBoxes().Clear();
    ExecMainWindowCommand(main, 525);
    EXPECT_EQ(LastBox(), Cp1252("Nicht möglich"));
    // Past the wrap: after the eleventh save the one before is backup 9.
    for (int k = 4; k <= 11; ++k) SaveAs(main, "Stand " + std::to_string(k));
    ASSERT_EQ(BackupRingOf(core->Session()).last, 0);
    ExecMainWindowCommand(main, 525);
    EXPECT_EQ(Title(), "Stand 10");
}

// After an undo the project on disk is the backup: a later save of one
// part leaves every other file as the backup holds it, and the project
// opened again is the backup's.
TEST_F(UndoTest, AfterAnUndoTheProjectOnDiskIsTheBackupAndALaterSaveKeepsItWhole) {
    TAW& main = StartNewProject();
    ProjectModel& m = core->Model();
    m.variablen.SetCount(1);
    m.variablen[1].name = "alt";
    m.changeFlags[cfVariablen] = kChangedByEditor;
    SaveAs(main, "Stand 1");  // backup 0
    m.variablen.SetCount(2);
    m.variablen[1].name = "neu";
    m.variablen[2].name = "dazu";
    m.changeFlags[cfVariablen] = kChangedByEditor;
    SaveAs(main, "Stand 2");  // backup 1
    ExecMainWindowCommand(main, 525);
    ASSERT_EQ(Title(), "Stand 1");
    for (std::size_t part = 0; part <= kLastProjektPart; ++part)
        EXPECT_EQ(m.changeFlags[part], 0) << "memory and disk agree: part " << part;

    SaveAs(main, "Stand 3");  // only the settings are written
    const std::filesystem::path projects = dir / "projekte";
    int compared = 0;
    for (const auto& e : std::filesystem::directory_iterator(Backup(0))) {
        const std::string name = e.path().filename().string();
        if (name == "RING.PRJ" || name.ends_with(".VER")) continue;  // saved again
        EXPECT_EQ(FileText(projects / name), FileText(e.path())) << name;
        ++compared;
    }
    EXPECT_GT(compared, 3);

    const std::string base = core->Session().base;
    ASSERT_TRUE(OpenProjekt(core->Session(), true, base));
    EXPECT_EQ(Title(), "Stand 3");
    ASSERT_EQ(m.variablen.Count(), 1u);
    EXPECT_EQ(m.variablen[1].name.str(), "alt");
}

TEST_F(UndoTest, UndoAfterTheFirstBackupReloadsTheProjectFiles) {
    TAW& main = StartNewProject();
    SaveAs(main, "Stand 1");
    core->Model().param.projektname = "ungespeichert";
    ExecMainWindowCommand(main, 525);
    EXPECT_EQ(Title(), "Stand 1");
}

TEST_F(UndoTest, AMissingBackupFolderIsReportedAndChangesNothing) {
    TAW& main = StartNewProject();
    SaveAs(main, "Stand 1");
    SaveAs(main, "Stand 2");
    std::filesystem::remove_all(Backup(0));
    core->Model().param.projektname = "ungespeichert";
    HeadlessBoxes().Clear();
    ExecMainWindowCommand(main, 525);
    EXPECT_EQ(LastBox().rfind("Datei nicht vorhanden:", 0), 0u) << LastBox();
    EXPECT_NE(LastBox().find("bak0"), std::string::npos) << LastBox();
    EXPECT_EQ(Title(), "ungespeichert");
}

// The statistics lines: totals, the kinds with reads or writes, the add-in
// variables; each line at most 80 characters.
TEST(AccessStatisticsTest, TheLinesOfTheStatisticsWindow) {
    TReadStatistics reads;
    TWriteStatistics writes;
    reads.Count(72, true);
    reads.Count(72, false);
    writes.Count(73, true);
    const std::vector<std::string> lines = AccessStatisticsLines(reads, writes);
    const std::vector<std::string> expected = {"Statistik:",          "GET:2 Err:1",
                                               "SET:1 Err:0",         "Art72 GET:2 Err:1",
                                               "Art73 SET:1 Err:0",   "DLL-Vars: 0"};
    EXPECT_EQ(lines, expected);
    for (const std::string& line : AccessStatisticsLines(reads, writes)) EXPECT_LE(line.size(), 80u);
}

// A run's reads and writes reach the statistics window's lines.
TEST_F(UndoTest, TheRunsReadsAndWritesAreListed) {
    StartProgram();
    testing_support::MakeCountingProject(core->Model(), 10);
    ASSERT_TRUE(core->BeginRun());
    for (int k = 0; k < 3; ++k) core->RunCycle();
    const std::vector<std::string> lines =
        AccessStatisticsLines(core->Model().readStats, core->Model().writeStats);
    core->AbortRun();
    ASSERT_GE(lines.size(), 4u);
    EXPECT_NE(lines[1], "GET:0 Err:0");
    EXPECT_NE(lines[2], "SET:0 Err:0");
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.rfind("Art", 0) == 0; }));
}

TEST_F(UndoTest, TheProtocolFileIsShownAndDeletedOnYes) {
    TAW& main = StartNewProject();
    const std::string file = core->FileNames().Name(pfProtokoll);
    const std::filesystem::path path = MapPath(file);
    HeadlessBoxes().Clear();
    ExecMainWindowCommand(main, 533);
    EXPECT_EQ(LastBox(), "Datei nicht vorhanden:" + path.string());  // as this machine writes it
    std::ofstream(path) << "Zeile\n";
    HeadlessBoxes().answers = {false};
    ExecMainWindowCommand(main, 538);
    EXPECT_TRUE(std::filesystem::exists(path));
    HeadlessBoxes().answers = {true};
    ExecMainWindowCommand(main, 538);
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(UndoTest, WithoutTheSceneServiceTheSceneInfoIsNotAvailable) {
    TAW& main = StartProgram();
    const std::uint16_t view = main.viewType;
    HeadlessBoxes().Clear();
    ExecMainWindowCommand(main, 999);
    EXPECT_EQ(LastBox(), Cp1252("Auftrittinfo ist noch nicht verfügbar"));
    EXPECT_EQ(main.viewType, view);
}

TEST(SumWordsTest, SumsTheFirstCountValues) {
    const std::uint16_t values[] = {1, 2, 65535, 4};
    EXPECT_EQ(SumWords(0, values), 0);
    EXPECT_EQ(SumWords(2, values), 3);
    EXPECT_EQ(SumWords(4, values), 65542);
    EXPECT_EQ(SumWords(9, values), 65542);
}

}  // namespace
}  // namespace valdoran
