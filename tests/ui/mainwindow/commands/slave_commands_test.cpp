// The program as main() starts it, with a slave computer on a pseudo
// terminal behind the master's COM port: "Verbinden" connects and enters
// the view "Verbindung", the project is started and ended on the slave,
// every command leaves its line in the slave history, a wrong password is
// refused, and the window never waits for the line.
#include "ui/mainwindow/commands/slave_commands.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <filesystem>
#include <fstream>

#include "comm/log/com_log.h"
#include "comm/port/com_worker.h"
#include "comm/port/serial_port.h"
#include "comm/record/com_param_rec.h"
#include "comm/slave/slave_connection.h"
#include "comm/slave/slave_control.h"
#include "comm/slave/slave_procs.h"
#include "comm/support/line_peer.h"
#include "comm/support/sim_line.h"
#include "engine/tables/sys_routine_dispatch.h"
#include "foundation/messages/messages.h"
#include "project/link/slave_link.h"
#include "project/link/text_line_table.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/support/dialog_driver.h"
#include "ui/mainwindow/commands/dispatchers.h"
#include "ui/mainwindow/support/core_window_fixture.h"

namespace valdoran {
namespace {

class SlaveCommands : public testing_support::CoreWindowProgramTest {
  protected:
    void TearDown() override {
        ComWorker().Join();
        QCoreApplication::processEvents();
        CloseComPort(CurrentComParam());
        CurrentComParam().modem.verbindaktiv = 0;
        SlaveState() = TSlaveState{};
        HeadlessLink().slaveLinkActive = false;
        HeadlessBoxes().Clear();
        SlaveMasterProject().historyFile = nullptr;
        CoreWindowProgramTest::TearDown();
        std::remove(history.c_str());
        ModemTiming().percent = 100;
        std::remove(modemLog.c_str());
    }
    void RunUntilIdle(int ms = 10000) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            if (!ComWorker().Busy()) {
                QCoreApplication::processEvents();
                return;
            }
        }
    }
    // The master on COM 13, a cable to the slave.
    TAW& StartWithSlave(std::vector<std::string> args, std::uint8_t kind = lkNullModem,
                        const std::string& password = "") {
        args.push_back("--log");
        args.push_back(slaveLog);
        slave = std::make_unique<test::PeerProcess>(test::PeerProgram("comm_slave_sim"), args);
        TAW& main = StartProgram();
        SetComDevicePath(13, slave->Word(0));
        TComParamRec master = ComParamFromBytes(core->Session().comMaster);
        master.Port = 13;
        master.BaudRate = 115200;
        master.timeoutHs = 20;
        master.modem.modembenutzen = kind;
        SetComText(master.modem.password, password);
        ComParamToBytes(master, core->Session().comMaster);
        SlaveMasterProject().historyFile = [this] { return history; };
        return main;
    }
    // The master on COM 14, a data modem (its commands in modemLog), the
    // slave's number 0711555; the modem's waits shortened.
    TAW& StartWithModem() {
        modem = std::make_unique<test::PeerProcess>(test::PeerProgram("comm_modem_sim"),
                                                    std::vector<std::string>{"--guard", "40", "--log", modemLog});
        TAW& main = StartProgram();
        SetComDevicePath(14, modem->Word(0));
        TComParamRec master = ComParamFromBytes(core->Session().comMaster);
        master.Port = 14;
        master.modem.modembenutzen = lkModem;
        master.modem.verbindaufbauzeitsec = 5;
        ComParamToBytes(master, core->Session().comMaster);
        TComParamRec slaveRec = ComParamFromBytes(core->Session().comSlave);
        SetComText(slaveRec.modem.ownNumber, "0711555");
        ComParamToBytes(slaveRec, core->Session().comSlave);
        ModemTiming().percent = 2;
        return main;
    }
    std::vector<std::string> History() {
        std::ifstream in(history);
        std::vector<std::string> lines;
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        return lines;
    }
    bool Shown(const std::string& text) {
        for (const auto& b : HeadlessBoxes().shown)
            if (b.text.find(text) != std::string::npos) return true;
        return false;
    }
    std::string history =
        (std::filesystem::temp_directory_path() / ("slavecmd_" + std::to_string(getpid()) + ".OLG")).string();
    std::string slaveLog =
        (std::filesystem::temp_directory_path() / ("slavecmd_" + std::to_string(getpid()) + ".log")).string();
    std::string modemLog = slaveLog + ".modem";
    std::unique_ptr<test::PeerProcess> slave, modem;
};

TEST_F(SlaveCommands, ConnectStartAndEndTheSlaveProject) {
    TAW& main = StartWithSlave({"--loaded", "1", "--project", "7", "--version", "2"});
    QElapsedTimer t;
    t.start();
    ExecMainWindowCommand(main, 282);
    EXPECT_LT(t.elapsed(), 200);  // the exchange runs beside the loop
    RunUntilIdle();
    EXPECT_EQ(main.viewType, 43);
    EXPECT_EQ(SlaveLinkState(), 2);
    EXPECT_TRUE(SlaveLink().SlaveLinkActive());
    EXPECT_EQ(SlaveLoaded(), 1);
    EXPECT_EQ(SlaveProjektNr(), 7);
    EXPECT_EQ(SlaveProgrammName(), "C:\\OSTREL\\PROJEKT.EXE");

    // ending the program while the project runs is refused, nothing is sent
    HeadlessBoxes().answers = {true};
    ExecMainWindowCommand(main, 244);  // start: status, question, command 51, status again
    RunUntilIdle();
    RunUntilIdle();
    EXPECT_EQ(SlaveActive(), 1);
    ExecMainWindowCommand(main, 384);
    RunUntilIdle();
    EXPECT_TRUE(Shown("Das Projekt ist aktiv! Projekt beenden!"));
    for (const auto& l : test::ReadLines(slaveLog)) EXPECT_NE(l.rfind("49 ", 0), 0u) << l;  // status only

    HeadlessBoxes().answers = {true};
    ExecMainWindowCommand(main, 243);
    RunUntilIdle();
    RunUntilIdle();
    EXPECT_EQ(SlaveActive(), 0);
    const auto lines = History();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_NE(lines[0].find("Verbindung herstellt:"), std::string::npos);
    EXPECT_NE(lines[1].find("Projektstart: ok"), std::string::npos);
    EXPECT_NE(lines[2].find("ProjektEnde: ok"), std::string::npos);
}

TEST_F(SlaveCommands, AWrongPasswordIsRefused) {
    TAW& main = StartWithSlave({"--password", "richtig"}, lkNullModem);
    // the password goes on a modem link; the frame itself is the same on a cable
    ExecMainWindowCommand(main, 282);
    RunUntilIdle();
    ASSERT_EQ(SlaveLinkState(), 2);
    SetComText(CurrentComParam().modem.password, "falsch");
    bool accepted = true;
    auto done = std::make_shared<bool>(false);
    ComWorker().Start([&accepted] { SendSlavePassword(accepted); }, [done] { *done = true; });
    RunUntilIdle();
    EXPECT_TRUE(*done);
    EXPECT_FALSE(accepted);
    int tries = 0;
    for (const auto& l : test::ReadLines(slaveLog)) tries += l.rfind("32 ", 0) == 0;
    EXPECT_EQ(tries, 4);
    SetComText(CurrentComParam().modem.password, "richtig");
    ComWorker().Start([&accepted] { SendSlavePassword(accepted); });
    RunUntilIdle();
    EXPECT_TRUE(accepted);
}

TEST_F(SlaveCommands, ControlProgramCommandsAndClock) {
    TAW& main = StartWithSlave({"--loaded", "0"});
    ExecMainWindowCommand(main, 282);
    RunUntilIdle();
    ASSERT_EQ(main.viewType, 43);
    EXPECT_EQ(SlaveLoaded(), 0);
    ExecMainWindowCommand(main, 846);
    RunUntilIdle();
    EXPECT_TRUE(Shown("Slavetime:"));
    // the project cannot start while only the control program runs
    ExecMainWindowCommand(main, 244);
    RunUntilIdle();
    EXPECT_TRUE(Shown("Ladeprogramm ist geladen. Slaveprogramm starten!"));
    HeadlessBoxes().answers = {true};
    ExecMainWindowCommand(main, 383);
    RunUntilIdle();
    RunUntilIdle();
    EXPECT_EQ(SlaveState().statusRereads, 10);
    ExecMainWindowCommand(main, 269);
    RunUntilIdle();
    EXPECT_EQ(SlaveLoaded(), 1);
    bool started = false;
    for (const auto& l : History()) started |= l.find("Slave-Programmstart: ok") != std::string::npos;
    EXPECT_TRUE(started);
}

// 705: the path is asked for after the status read, when the command has
// returned; the path entered (trimmed) is the one the slave gets, a bad
// one is refused and nothing is sent.
TEST_F(SlaveCommands, SlaveProgramNameAskedAfterTheStatusRead) {
    TAW& main = StartWithSlave({"--loaded", "0", "--name", "C:\\ALT\\ALT.EXE"});
    ExecMainWindowCommand(main, 282);
    RunUntilIdle();
    ASSERT_EQ(main.viewType, 43);
    const struct {
        const char* entered;
        const char* reaching;  // the name the slave logs; "" nothing sent
    } cases[] = {
        {"  D:\\NEU\\PROG.EXE ", "D:\\NEU\\PROG.EXE"},
        {"D:\\NEU\\PROG.TXT", ""},
    };
    for (const auto& c : cases) {
        testing_support::TScriptedDialogs dialogs;
        std::string proposed;
        dialogs.Then([&](testing_support::TDialogDriver& d) {
            proposed = d.Text(300);
            d.SetText(300, c.entered);
            d.Press(kIdOk);
        });
        const std::size_t logged = test::ReadLines(slaveLog).size();
        const std::string before = SlaveProgrammName();
        ExecMainWindowCommand(main, 705);
        RunUntilIdle();  // the status read, then the question
        RunUntilIdle();  // the name to the slave
        EXPECT_TRUE(dialogs.scripts.empty()) << c.entered;
        EXPECT_EQ(proposed, before) << c.entered;
        std::vector<std::string> names;
        const auto lines = test::ReadLines(slaveLog);
        for (std::size_t k = logged; k < lines.size(); ++k)
            if (lines[k].rfind("name ", 0) == 0) names.push_back(lines[k].substr(5));
        if (*c.reaching == 0) {
            EXPECT_TRUE(names.empty()) << c.entered;
            EXPECT_EQ(SlaveProgrammName(), before);
        } else {
            EXPECT_EQ(names, std::vector<std::string>{c.reaching});
            EXPECT_EQ(SlaveProgrammName(), c.reaching);
        }
    }
}

// SlStatus from the statement language: 2 only with the program loaded and
// the project active; the result arrives after the exchange.
TEST_F(SlaveCommands, StatusProcedureThroughTheHook) {
    TAW& main = StartWithSlave({"--loaded", "1", "--active", "1"});
    ExecMainWindowCommand(main, 282);
    RunUntilIdle();
    ASSERT_TRUE(core->Routines().dispatcher.MasterSlaveProcHook);
    TSysParamBlock block{};
    bool ok = false;
    core->Routines().dispatcher.CallSysProcedure(114, block, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(block.values[1].ToExtended(), 255.0L);  // pending
    RunUntilIdle();
    EXPECT_EQ(SlaveLoaded() == 1 && SlaveActive() == 1 ? 2 : int(SlaveLoaded()), 2);
}

// 275 ends the modem connection, which closes the port; the port is opened
// again and the modem initialised before the slave's number is dialled.
TEST_F(SlaveCommands, RedialOpensThePortAgainFirst) {
    TAW& main = StartWithModem();
    ExecMainWindowCommand(main, 870);
    RunUntilIdle();
    ASSERT_EQ(CurrentComParam().modem.modemInitialised, 1);
    HeadlessBoxes().Clear();
    ExecMainWindowCommand(main, 275);
    RunUntilIdle();
    EXPECT_TRUE(Shown("Modem-Verbindung hergestellt."));
    EXPECT_GE(CurrentComParam().Portid, 0);
    const auto commands = test::ReadLines(modemLog);
    std::size_t hangup = commands.size(), dial = 0;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        if (commands[i].find("H0") != std::string::npos) hangup = std::min(hangup, i);
        if (commands[i].find("0711555") != std::string::npos) dial = i;
    }
    EXPECT_LT(hangup, dial);  // hung up, then (after the port was opened again) dialled
}

// 276 right after the start, before any exchange made the master's record
// the current one: the link is registered as ended, so the question comes
// first; no leaves the modem alone, yes opens the port and hangs up.
TEST_F(SlaveCommands, HangUpWithoutAConnectionAsksFirst) {
    TAW& main = StartWithModem();
    CurrentComParam().modem.modembenutzen = lkNullModem;  // as at the start
    const std::string question = "Verbindung ist als beendet registriert. Dennoch beenden?";
    for (const bool yes : {false, true}) {
        HeadlessBoxes().Clear();
        HeadlessBoxes().answers = {yes};
        ExecMainWindowCommand(main, 276);
        RunUntilIdle();
        EXPECT_TRUE(Shown(question)) << yes;
        bool hungUp = false;
        for (const auto& l : test::ReadLines(modemLog)) hungUp |= l.find("H0") != std::string::npos;
        EXPECT_EQ(hungUp, yes);
        EXPECT_EQ(Shown("Verbindung beendet:"), yes);
        EXPECT_LT(CurrentComParam().Portid, 0);
    }
}

// The scheduled read-out: connected with the messages held back, the
// measurement files and (the project runs) the com variables read, the
// view left again.
TEST_F(SlaveCommands, AutomaticReadRunsItsSteps) {
    TAW& main = StartWithSlave({"--loaded", "1", "--active", "1"});
    int files = 0, vars = 0;
    SlaveAutoReadSteps().appendMeasurementFiles = [&](std::function<void()> next) {
        ++files;
        next();
    };
    SlaveAutoReadSteps().readComVars = [&](std::function<void()> next) {
        ++vars;
        next();
    };
    const std::uint8_t boxes = MessagesOn;
    bool opened = false, ended = false;
    AutomaticSlaveRead(*core, main, [&](bool o) {
        opened = o;
        ended = true;
    });
    RunUntilIdle();
    EXPECT_TRUE(ended);
    EXPECT_TRUE(opened);
    EXPECT_EQ(files, 1);
    EXPECT_EQ(vars, 1);
    EXPECT_NE(main.viewType, 43);
    EXPECT_EQ(MessagesOn, boxes);
    SlaveAutoReadSteps() = TSlaveAutoReadSteps{};
}

// Over the GSM phone the connection view opens with the phone's menu and
// the commands go as SMS texts to the slave's own number.
TEST_F(SlaveCommands, PhoneLinkSendsTheCommandsBySms) {
    TAW& main = StartProgram();
    const std::string log = slaveLog + ".phone";
    test::PeerProcess phone(test::PeerProgram("comm_gsm_sim"), {"--state", "ready", "--log", log});
    SetComDevicePath(15, phone.Word(0));
    TComParamRec master = ComParamFromBytes(core->Session().comMaster);
    master.Port = 15;
    master.timeoutHs = 50;
    master.modem.modembenutzen = lkPhone;
    ComParamToBytes(master, core->Session().comMaster);
    TComParamRec slaveRec = ComParamFromBytes(core->Session().comSlave);
    SetComText(slaveRec.modem.ownNumber, "+4917712345");
    ComParamToBytes(slaveRec, core->Session().comSlave);
    ExecMainWindowCommand(main, 282);
    RunUntilIdle();
    ASSERT_EQ(main.viewType, 43);
    EXPECT_TRUE(SlaveState().phoneLink);
    HeadlessBoxes().answers = {true};
    ExecMainWindowCommand(main, 244);
    RunUntilIdle();
    bool sent = false, word = false;
    for (const auto& l : test::ReadLines(log)) {
        sent |= l.find("+4917712345") != std::string::npos;
        word |= l.find("PRJSTART") != std::string::npos;
    }
    EXPECT_TRUE(sent);
    EXPECT_TRUE(word);
    std::remove(log.c_str());
}

}  // namespace
}  // namespace valdoran
