// The project monitoring: the read-out summary of the watched projects,
// the project a message belongs to, a message without the link password
// that nobody confirms, a message with it that reaches no log line, the timed read-out of the watched stations, and the
// statement dialog's follow-up.
#include "ui/mainwindow/commands/project_monitoring_commands.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <QCoreApplication>
#include <QElapsedTimer>

#include "comm/log/com_log.h"
#include "comm/peers/raw_pty.h"
#include "comm/port/com_worker.h"
#include "comm/port/serial_port.h"
#include "comm/record/com_param_rec.h"
#include "comm/slave/slave_procs.h"
#include "foundation/text/secret_mask.h"
#include "foundation/files/path_map.h"
#include "foundation/text/cp1252.h"
#include "foundation/time/system_clock.h"
#include "dialogs/settings/small_settings_dialogs.h"
#include "project/files/project_files.h"
#include "project/session/project_io.h"
#include "project/model/change_flags.h"
#include "ui/mainwindow/commands/settings_commands.h"
#include "ui/mainwindow/run/run_timers.h"
#include "ui/mainwindow/windows/extra_windows.h"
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
        ProjectMonitoring() = TProjectMonitoring{};
        StationEntries() = {};
        CoreWindowProgramTest::TearDown();
    }
    bool ProtocolHas(const std::string& text) const {
        const RunProtocol& protocol = core->Model().protokoll;
        for (std::uint16_t n = 1; n <= protocol.Count(); ++n)
            if (protocol.Line(n).find(text) != std::string::npos) return true;
        return false;
    }
};

// A watched station whose read-out is due is read out once with its project
// loaded; its next time moves on by one period, in the project and in its
// ".asr" file; a station without read-out is left alone.
TEST_F(ProjectMonitoringTest, ADueStationIsReadOutOncePerPeriod) {
    TAW& main = StartProgram();
    const std::string base = core->Session().base;
    ASSERT_FALSE(base.empty());
    const std::int32_t now = GetNowLinZeit();
    TAutoAuslesenSettings s;
    s.aktiv = 1;
    s.abstandS = 3600;
    s.ersteAuslesung = now - 10;
    SetAutoAuslesen(core->Model().param, s);
    ASSERT_TRUE(WriteAsrFile(ProjektFileName(base, ".asr"), core->Model().param));
    WatchedProjects().paths[1] = base;
    WatchedProjects().watch[1] = 1;
    Watch(3, "quiet", "0173333", "", 0);  // no automatic read-out

    int readouts = 0;
    TProjectMonitoring& m = ProjectMonitoring();
    m.readout = [&](ValdoranProgram&, TACW& window, std::function<void(bool)> done) {
        ++readouts;
        EXPECT_EQ(&window, &main);
        done(true);
    };
    m.monitoring = true;
    LoadStationEntries(WatchedProjects());
    EXPECT_EQ(StationEntries()[1].flag, 1);
    EXPECT_EQ(StationEntries()[2].flag, 0);

    EXPECT_TRUE(MonitoringStep(*core));
    EXPECT_EQ(readouts, 1);
    EXPECT_EQ(m.tickCount, 1);
    EXPECT_FALSE(m.readoutRunning);
    const std::int32_t next = now - 10 + 3600;
    EXPECT_EQ(StationEntries()[1].nextTime, next);
    EXPECT_EQ(GetAutoAuslesen(core->Model().param).ersteAuslesung, next);
    auto stored = std::make_unique<TProjektParamRec>();
    ASSERT_TRUE(ReadAsrFile(ProjektFileName(base, ".asr"), *stored));
    EXPECT_EQ(GetAutoAuslesen(*stored).ersteAuslesung, next);
    EXPECT_TRUE(ProtocolHas("Autoauslesen Station 2 ok"));
    EXPECT_TRUE(ProtocolHas("Projekt ist bereits geladen"));

    // Not due again within the period.
    EXPECT_TRUE(MonitoringStep(*core));
    EXPECT_EQ(readouts, 1);
    EXPECT_EQ(m.tickCount, 2);

    // A read-out that still has the line holds the next one back.
    StationEntries()[1].nextTime = now - 1;
    m.readoutRunning = true;
    EXPECT_TRUE(MonitoringStep(*core));
    EXPECT_EQ(readouts, 1);
    m.readoutRunning = false;
    EXPECT_TRUE(MonitoringStep(*core));
    EXPECT_EQ(readouts, 2);

    // Without the monitoring the step does nothing.
    m.monitoring = false;
    EXPECT_FALSE(MonitoringStep(*core));
    EXPECT_EQ(m.tickCount, 4);
}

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

// The background tick reads the loaded project's slave out while the
// switch of the "Autoauslesen" window is on and the read-out is due.
TEST_F(ProjectMonitoringTest, TheBackgroundTickReadsTheProjectOutWhenDue) {
    TAW& main = StartProgram();
    ProjectModel& m = core->Model();
    const std::int32_t now = GetNowLinZeit();
    TAutoAuslesenSettings s;
    s.aktiv = 1;
    s.abstandS = 600;
    s.ersteAuslesung = now - 5;
    SetAutoAuslesen(m.param, s);
    int readouts = 0;
    std::function<void(bool)> pending;
    ProjectMonitoring().readout = [&](ValdoranProgram&, TACW&, std::function<void(bool)> done) {
        ++readouts;
        pending = std::move(done);
    };
    TTimer* background = main.timers.Find(kTimerBackground);
    ASSERT_NE(background, nullptr);

    background->Tick();  // the switch is off
    EXPECT_EQ(readouts, 0);
    ASSERT_TRUE(ExtraWindowHooks().autoReadOn);
    ExtraWindowHooks().autoReadOn();
    EXPECT_TRUE(ExtraWindowHooks().autoReadActive());
    m.changeFlags[cfProjekt] = 0;
    background->Tick();
    EXPECT_EQ(readouts, 1);
    EXPECT_EQ(GetAutoAuslesen(m.param).ersteAuslesung, now - 5 + 600);
    EXPECT_EQ(m.changeFlags[cfProjekt], kChangedByEditor);
    EXPECT_TRUE(AutoReadout().running);

    // Due again, but the read-out still has the line; then it ended.
    s.ersteAuslesung = now - 1;
    SetAutoAuslesen(m.param, s);
    background->Tick();
    EXPECT_EQ(readouts, 1);
    pending(true);
    EXPECT_FALSE(AutoReadout().running);
    // While the stations are monitored the project is not read out.
    ProjectMonitoring().monitoring = true;
    background->Tick();
    EXPECT_EQ(readouts, 1);
    ProjectMonitoring().monitoring = false;
    background->Tick();
    EXPECT_EQ(readouts, 2);
    pending(true);

    ExtraWindowHooks().autoReadOff();
    EXPECT_FALSE(AutoReadout().on);
    AutoReadout() = TAutoReadout{};
}

// A watched station's message arrives on the line and is handled: the run
// protocol (its lines and its file) and the communication log show it
// with the link password masked.
TEST_F(ProjectMonitoringTest, TheLinkPasswordOfAMessageReachesNoLogLine) {
    ClearSecrets();
    TAW& main = StartProgram();
    // the open project's station: handling the message loads nothing
    const std::string base = Watch(1, "bin/PROJEKT1", "0171111", "Geh31m", -1);
    ASSERT_EQ(MapPath(base), MapPath(core->Session().base));
    TTextLineTable comLog;
    SetComLogTable(&comLog);
    ComLogSettings().lineLogLevel = 2;
    const std::string protocolFile = (fs::path(dir.path()) / "PROTO.TXT").string();
    RunProtocol& protocol = core->Model().protokoll;
    protocol.fileSwitch = [] { return true; };
    protocol.fileNameSource = [protocolFile] { return WindowsPathOf(protocolFile); };
    int controller = -1, terminal = -1;
    char name[128] = {};
    ASSERT_TRUE(OpenRawPty(controller, terminal, name));
    SetComDevicePath(9, name);
    TComParamRec& rec = CurrentComParam();
    CloseComPort(rec);
    DefaultComParam(9, 9600, 8, 0, 0, 1000, 1000, 50, rec);
    TComDcb dcb;
    ASSERT_TRUE(OpenComPort(rec, dcb));

    StartMonitoringView(*core, main);
    const std::string message = "0171111:1;Geh31m Alarm";
    const std::string bytes = char(message.size()) + message;
    ASSERT_EQ(write(controller, bytes.data(), bytes.size()), ssize_t(bytes.size()));
    QElapsedTimer t;
    t.start();
    // The ticks take the message off the line on the worker, then handle it.
    while (!ProtocolHas("Meldung-ProjektNr") && t.elapsed() < 10000) {
        MonitoringStep(*core);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    ProjectMonitoring().monitoring = false;
    ComWorker().Join();
    QCoreApplication::processEvents();
    EXPECT_EQ(SlaveMessageBuffer().message, message);  // the line's text is whole
    EXPECT_TRUE(ProtocolHas("Meldung-ProjektNr: 1"));
    EXPECT_TRUE(ProtocolHas("Projekt ist bereits geladen"));

    EXPECT_TRUE(ProtocolHas("Meldung erhalten:0171111:1;*** Alarm"));
    for (std::uint16_t n = 1; n <= protocol.Count(); ++n)
        EXPECT_EQ(protocol.Line(n).find("Geh31m"), std::string::npos) << protocol.Line(n);
    std::ifstream in(protocolFile, std::ios::binary);
    std::stringstream file;
    file << in.rdbuf();
    EXPECT_NE(file.str().find("Meldung erhalten"), std::string::npos);
    EXPECT_EQ(file.str().find("Geh31m"), std::string::npos) << file.str();
    bool logged = false;
    for (int i = 1; i <= comLog.Count(); ++i) {
        EXPECT_EQ(comLog.Line(i).find("Geh31m"), std::string::npos) << comLog.Line(i);
        logged = logged || comLog.Line(i).find("Meldung erhalten") != std::string::npos;
    }
    EXPECT_TRUE(logged);
    CloseComPort(rec);
    SetComLogTable(nullptr);
    ComLogSettings().lineLogLevel = 0;
    protocol.fileSwitch = nullptr;
    protocol.fileNameSource = nullptr;
    close(controller);
    close(terminal);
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
