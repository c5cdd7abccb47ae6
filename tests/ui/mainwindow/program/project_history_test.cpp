// The history of edited projects in the program that main() starts: every
// project made or opened becomes the last entry, eight are kept, the file
// of the program's data is 3017 bytes and reads back as it was, and an
// entry whose project file is gone leaves the history with a message.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "foundation/files/path_map.h"
#include "project/program/program_data_files.h"
#include "ui/mainwindow/support/core_window_fixture.h"

namespace valdoran {
namespace {

class ProjectHistoryTest : public testing_support::CoreWindowProgramTest {
  protected:
    std::string Base(const std::string& relative) { return WindowsPathOf(dir / relative); }
    std::string Names() const {
        std::string out;
        const TProjektHistoryRec& h = core->Data().history;
        for (int k = 1; k <= h.count; ++k) {
            const std::string base = HistoryBase(h, k);
            out += base.substr(base.find_last_of('\\') + 1) + " ";
        }
        return out;
    }
};

TEST_F(ProjectHistoryTest, NineProjectsKeepTheLastEightAndAMissingOneLeaves) {
    TAW& main = StartProgram();
    for (int k = 1; k <= 9; ++k) {
        dialogs.answers = {dir / ("projekte/P" + std::to_string(k) + ".PRJ")};
        Choose(main, 130);  // "&Neu.."
    }
    EXPECT_EQ(Names(), "P2 P3 P4 P5 P6 P7 P8 P9 ");

    // Opening one of them again moves it to the end; the count stays.
    dialogs.answers = {dir / "projekte/P3.PRJ"};
    Choose(main, 131);  // "Laden.."
    EXPECT_EQ(Names(), "P2 P4 P5 P6 P7 P8 P9 P3 ");

    // The record on disk is the one in memory, byte for byte.
    const TProjektHistoryRec& history = core->Data().history;
    const std::string file = MapPath(core->Data().files.Name(pdHistory));
    ASSERT_TRUE(WriteProjektHistory(core->Data().files.Name(pdHistory), history));
    EXPECT_EQ(std::filesystem::file_size(file), 3017u);
    TProjektHistoryRec back{};
    ASSERT_TRUE(ReadProjektHistory(core->Data().files.Name(pdHistory), back));
    EXPECT_EQ(std::memcmp(&back, &history, sizeof back), 0);

    // P5 is gone: its entry (the third) answers with a message and leaves.
    std::filesystem::remove(dir / "projekte/P5.PRJ");
    HeadlessBoxes().Clear();
    main.ExecMenuCommand(603);
    EXPECT_TRUE(BoxShown("Datei nicht vorhanden:" + (dir / "projekte/P5.PRJ"))) << LastBox();
    EXPECT_EQ(Names(), "P2 P4 P6 P7 P8 P9 P3 ");
    EXPECT_EQ(core->Session().base, Base("projekte/P3")) << "the open project stays";

    main.ExecMenuCommand(602);  // now P4
    EXPECT_EQ(core->Session().base, Base("projekte/P4"));
    EXPECT_EQ(Names(), "P2 P6 P7 P8 P9 P3 P4 ");
}

// After another project is made or opened, the views entered in the main
// window name that project, and a new project carries no run state of the
// project before it.
TEST_F(ProjectHistoryTest, TheProjectOpenNowIsNamedAndANewOneHasNotRun) {
    TAW& main = StartProgram();
    dialogs.answers = {dir / "projekte/ERSTES.PRJ"};
    Choose(main, 130);  // "&Neu.."
    core->Model().RunState(1).active = 1;  // left in step 2 by a run
    core->Model().RunState(1).schritt = 2;
    dialogs.answers = {dir / "projekte/ZWEITES.PRJ"};
    Choose(main, 130);
    EXPECT_EQ(core->Model().RunState(1).active, 0);
    EXPECT_EQ(core->Model().RunState(1).schritt, 0);

    dialogs.answers = {dir / "projekte/ERSTES.PRJ"};
    Choose(main, 131);  // "Laden.."
    ExecChildWindowCommand(main, 455);  // the test view
    ASSERT_EQ(main.viewType, 25) << LastBox();
    EXPECT_EQ(main.captionPath.str(), "Valdoran [ERSTES]\\Test");
}

TEST(ProjektHistory, AnEntryTakenOutMovesTheLaterOnesForward) {
    TProjektHistoryRec rec{};
    for (const char* name : {"A", "B", "C"}) AddToProjektHistory(rec, name, std::string("T") + name);
    EXPECT_FALSE(RemoveFromProjektHistory(rec, 0));
    EXPECT_FALSE(RemoveFromProjektHistory(rec, 4));
    ASSERT_TRUE(RemoveFromProjektHistory(rec, 2));
    ASSERT_EQ(+rec.count, 2);
    EXPECT_EQ(HistoryBase(rec, 2), "C");
    EXPECT_EQ(rec.texts[1].str(), "TC");
    EXPECT_EQ(rec.bases[2].str(), "") << "the freed entry is cleared";
    EXPECT_EQ(rec.texts[2].str(), "");
}

}  // namespace
}  // namespace valdoran
