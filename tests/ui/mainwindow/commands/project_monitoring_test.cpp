// The project monitoring: the read-out summary of the watched projects,
// the project a message belongs to, a message without the link password
// that nobody confirms, and the statement dialog's follow-up.
#include "ui/mainwindow/commands/project_monitoring_commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "comm/record/com_param_rec.h"
#include "comm/slave/slave_procs.h"
#include "foundation/files/path_map.h"
#include "foundation/text/cp1252.h"
#include "project/model/change_flags.h"
#include "ui/mainwindow/commands/settings_commands.h"
#include "ui/mainwindow/support/core_window_fixture.h"

namespace valdoran {
namespace {

namespace fs = std::filesystem;

class ProjectMonitoringTest : public testing_support::CoreWindowProgramTest {
  protected:
    std::string Watch(int slot, const std::string& name, const std::string& ownNumber, const std::string& password,
                      int asr) {
        const fs::path base = fs::path(dir.path()) / name;
        std::ofstream(base.string() + ".PRJ") << "x";
        TComParamRec slave{};
        SetComText(slave.modem.ownNumber, ownNumber);
        SetComText(slave.modem.password, password);
        const std::string windowsBase = WindowsPathOf(base.string());
        EXPECT_TRUE(SaveComParam(windowsBase + ".SCM", slave));
        if (asr >= 0) {
            char record[9] = {char(asr)};
            std::ofstream(base.string() + ".asr", std::ios::binary).write(record, 9);
        }
        WatchedProjects().paths[std::size_t(slot - 1)] = windowsBase;
        WatchedProjects().watch[std::size_t(slot - 1)] = 1;
        return windowsBase;
    }
    void TearDown() override {
        WatchedProjects() = TWatchedProjectsRec{};
        CoreWindowProgramTest::TearDown();
    }
};

TEST_F(ProjectMonitoringTest, ReadoutInfoAndTheSendersProject) {
    StartProgram();
    Watch(1, "a", "0171111", "pa", 1);
    Watch(2, "b", "0172222", "", 0);
    Watch(3, "c", "0173333", "", -1);
    EXPECT_EQ(ShowReadoutInfo(WatchedProjects()),
              Cp1252("Autoauslesen aktiv bei 1/3 überwachten Projekten\nAusleseinfo fehlt bei 1/3 überwachten Projekten"));
    int index = -1;
    FindWatchedProjektBySender("0172222:1;Alarm", WatchedProjects(), index);
    EXPECT_EQ(index, 2);
    FindWatchedProjektBySender("0179999:1;Alarm", WatchedProjects(), index);
    EXPECT_EQ(index, 0);
    FindWatchedProjektBySender(":1;Alarm", WatchedProjects(), index);
    EXPECT_EQ(index, 0);
}

TEST_F(ProjectMonitoringTest, AMessageWithoutThePasswordLoadsNothingUnattended) {
    TAW& main = StartProgram();
    Watch(1, "a", "0171111", "pa", 1);
    const std::string before = core->Session().base;
    SlaveMessageBuffer().waiting = true;
    SlaveMessageBuffer().message = "0171111:1;Alarm";
    HeadlessBoxes().answers = {};  // nobody answers: no
    HandleMonitoredMessage(*core, main, SlaveMessageBuffer().message);
    EXPECT_EQ(core->Session().base, before);
    EXPECT_FALSE(SlaveMessageBuffer().waiting);  // dropped
    bool found = false;
    const RunProtocol& protocol = core->Model().protokoll;
    for (std::uint16_t n = 1; n <= protocol.Count(); ++n)
        if (protocol.Line(n).find("ohne Passwort") != std::string::npos) found = true;
    EXPECT_TRUE(found);
}

TEST_F(ProjectMonitoringTest, TheStatementDialogsResultMarksTheStatements) {
    StartProgram();
    ProjectModel& m = core->Model();
    m.changeFlags[cfAnweisungen] = 0;
    AnweisungDialogResult() = {2, 1};  // closed without a change
    ApplyAnweisungDialogResult(m);
    EXPECT_EQ(m.changeFlags[cfAnweisungen], 0);
    EXPECT_EQ(AnweisungDialogResult().closeState, 0);
    EXPECT_EQ(AnweisungDialogResult().openDialogMark, 0);
    AnweisungDialogResult() = {1, 1};
    ApplyAnweisungDialogResult(m);
    EXPECT_EQ(m.changeFlags[cfAnweisungen], kChangedByEditor);
    EXPECT_EQ(AnweisungDialogResult().closeState, 0);
}

}  // namespace
}  // namespace valdoran
