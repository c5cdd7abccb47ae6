// The program as main() starts it: "Master-Com-Parameter.." sets the
// master's link and port, the modem commands run beside the event loop and
// report in the communication log.
#include "ui/mainwindow/commands/link_commands.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include "comm/log/com_log.h"
#include "comm/mail/mail.h"

#include <filesystem>
#include <poll.h>
#include <unistd.h>

#include "comm/peers/raw_pty.h"
#include "comm/port/com_device.h"
#include "foundation/files/file_io.h"
#include "foundation/files/path_map.h"
#include "comm/modem/modem_dialogue.h"
#include "comm/port/com_worker.h"
#include "comm/port/serial_port.h"
#include "comm/record/com_param_rec.h"
#include "comm/support/line_peer.h"
#include "dialogs/link/link_dialogs.h"
#include "foundation/messages/messages.h"
#include "project/link/text_line_table.h"
#include "project/model/change_flags.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/support/dialog_driver.h"
#include "ui/mainwindow/commands/dispatchers.h"
#include "ui/mainwindow/support/core_window_fixture.h"

namespace valdoran {
namespace {

class LinkCommands : public testing_support::CoreWindowProgramTest {
  protected:
    void TearDown() override {
        ComWorker().Join();
        QCoreApplication::processEvents();
        CloseComPort(CurrentComParam());
        ModemTiming().percent = 100;
        CoreWindowProgramTest::TearDown();
    }
    // Runs the loop until the line's worker is done and its end was handed back.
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
    bool LogHas(const std::string& text) {
        for (int i = 1; i <= TextLineTable().Count(); ++i)
            if (TextLineTable().Line(i).find(text) != std::string::npos) return true;
        return false;
    }
    testing_support::TScriptedDialogs scripts;
};

TEST_F(LinkCommands, MasterComParametersSetTheLinkAndThePort) {
    TAW& main = StartProgram();
    core->Model().changeFlags[cfMasterCom] = 0;
    scripts.Then([](testing_support::TDialogDriver& d) { d.Press(kIdOk); });  // the link: cable
    scripts.Then([](testing_support::TDialogDriver& d) {
        EXPECT_EQ(d.Caption(), "Master-Com-Parameter");
        d.SetText(ldPort, "3");
        d.Select(ldBaud, 11);  // 19200
        d.SetText(ldTimeout, "250");
        d.Press(kIdOk);
    });
    ExecMainWindowCommand(main, 271);
    const TComParamRec master = ComParamFromBytes(core->Session().comMaster);
    EXPECT_EQ(master.Port, 3);
    EXPECT_EQ(master.BaudRate, 19200u);
    EXPECT_EQ(master.timeoutHs, 25);
    EXPECT_EQ(core->Model().changeFlags[cfMasterCom], kChangedByEditor);
    // cancelled: nothing changes
    scripts.Then([](testing_support::TDialogDriver& d) { d.Press(kIdCancel); });
    ExecMainWindowCommand(main, 271);
    EXPECT_EQ(ComParamFromBytes(core->Session().comMaster).Port, 3);
}

// The device chosen in "Master-Com-Parameter" goes into the COM device map
// and its file, the connection opens it, and once it vanished the modem
// command says which device of which port is gone.
TEST_F(LinkCommands, TheChosenDeviceIsStoredUsedAndAVanishedOneReported) {
    TAW& main = StartProgram();
    int controller = -1, terminal = -1;
    char pty[128] = {};
    ASSERT_TRUE(OpenRawPty(controller, terminal, pty));
    const std::string mapFile = MapPath(core->Session().programFolder + kComDeviceMapFile);
    std::remove(mapFile.c_str());
    scripts.Then([](testing_support::TDialogDriver& d) { d.Press(kIdOk); });  // the link: cable
    scripts.Then([&](testing_support::TDialogDriver& d) {
        d.SetText(ldPort, "4");
        d.SetText(ldDevice, pty);
        d.Press(kIdOk);
    });
    ExecMainWindowCommand(main, 271);
    TComParamRec master = ComParamFromBytes(core->Session().comMaster);
    ASSERT_EQ(master.Port, 4);
    EXPECT_EQ(ComDevicePath(4), pty);
    std::string stored;
    ASSERT_TRUE(ReadWholeFile(mapFile, stored));
    EXPECT_NE(stored.find("COM4=" + std::string(pty) + "\n"), std::string::npos) << stored;
    // the open takes the chosen device: a byte sent arrives at the pty's other end
    TComDcb dcb;
    ASSERT_TRUE(OpenComPort(master, dcb));
    ASSERT_TRUE(ComDeviceOf(master.Portid)->WriteByte('V'));
    char got = 0;
    pollfd p{controller, POLLIN, 0};
    ASSERT_EQ(::poll(&p, 1, 2000), 1);
    ASSERT_EQ(::read(controller, &got, 1), 1);
    EXPECT_EQ(got, 'V');
    CloseComPort(master);
    // the device vanishes: both ends closed
    ::close(controller);
    ::close(terminal);
    master.modem.modembenutzen = lkModem;
    ComParamToBytes(master, core->Session().comMaster);
    ModemTiming().percent = 2;
    ExecMainWindowCommand(main, 870);
    RunUntilIdle();
    const std::string gone =
        "Das Ger\xE4t " + std::string(pty) + " (COM4) ist nicht vorhanden: nicht angeschlossen oder entfernt?";
    EXPECT_TRUE(LogHas(gone));
    bool said = false;
    for (const TShownBox& b : HeadlessBoxes().shown) said = said || b.text.find(gone) != std::string::npos;
    EXPECT_TRUE(said);
    // the port's default device clears its entry again
    scripts.Then([](testing_support::TDialogDriver& d) {
        d.SetChecked(ldKind0, true);  // back to the cable
        d.Press(kIdOk);
    });
    scripts.Then([](testing_support::TDialogDriver& d) {
        d.SetText(ldDevice, "");
        d.Press(kIdOk);
    });
    HeadlessBoxes().answers = {true};  // /dev/ttyS3 is used even when it is not there
    ExecMainWindowCommand(main, 271);
    EXPECT_EQ(ComDevicePath(4), "/dev/ttyS3");
    ASSERT_TRUE(ReadWholeFile(mapFile, stored));
    EXPECT_EQ(stored.find("COM4="), std::string::npos) << stored;
    std::remove(mapFile.c_str());
}

TEST_F(LinkCommands, DiagnosisSetsTheLineLogLevel) {
    TAW& main = StartProgram();
    HeadlessBoxes().answers = {true};
    ExecChildWindowCommand(main, 776);
    EXPECT_EQ(ComLogSettings().lineLogLevel, 2);
    EXPECT_EQ(HeadlessBoxes().shown.back().text, "Comm-Diagnose?");
    HeadlessBoxes().answers = {false};
    ExecChildWindowCommand(main, 776);
    EXPECT_EQ(ComLogSettings().lineLogLevel, 0);
}

TEST_F(LinkCommands, MailSettingsAreEditedAndSaved) {
    TAW& main = StartProgram();
    MailTransport().secretFile = (std::filesystem::temp_directory_path() / ("comm_secret_" + std::to_string(getpid()))).string();
    scripts.Then([](testing_support::TDialogDriver& d) {
        d.SetText(ldMailSmtp, "127.0.0.1:2525");
        d.SetText(ldMailUser, "anna");
        d.SetText(ldMailPassword, "s3cret");
        d.Press(kIdOk);
    });
    ExecChildWindowCommand(main, 690);
    EXPECT_EQ(MailText(ProgramMailParams().smtpHost), "127.0.0.1:2525");
    TMailParamRec back;
    LoadMailParams(core->Session().programFolder + kMailParamFile, back);
    EXPECT_EQ(MailText(back.UserId), "anna");
    EXPECT_EQ(MailText(back.Password), "s3cret");  // from the private store
    std::remove(MailTransport().secretFile.c_str());
    MailTransport() = TMailTransport{};
}

// "E-Mail-Posteingang prüfen" asks the POP3 server beside the loop: the
// command returns at once, and the note says what the server answered.
TEST_F(LinkCommands, TheMailboxCheckAnswersWithANote) {
    TAW& main = StartProgram();
    TMailParamRec& settings = ProgramMailParams();
    const TMailParamRec saved = settings;
    SetMailText(settings.pop3Host, "127.0.0.1:1");  // nobody listens there
    HeadlessBoxes().Clear();
    ExecChildWindowCommand(main, 1075);
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 20000 && HeadlessBoxes().shown.empty())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    MailWorker().Join();
    QCoreApplication::processEvents();
    ASSERT_FALSE(HeadlessBoxes().shown.empty());
    EXPECT_EQ(HeadlessBoxes().shown.back().text.rfind("POP3-Postfach nicht erreicht: ", 0), 0u)
        << HeadlessBoxes().shown.back().text;
    settings = saved;
}

TEST_F(LinkCommands, ModemInitRunsBesideTheLoopAndReports) {
    TAW& main = StartProgram();
    test::PeerProcess modem(test::PeerProgram("comm_modem_sim"), {"--guard", "40"});
    SetComDevicePath(11, modem.Word(0));
    TComParamRec master = ComParamFromBytes(core->Session().comMaster);
    master.Port = 11;
    master.modem.modembenutzen = lkModem;  // the modem commands act on a modem link
    ComParamToBytes(master, core->Session().comMaster);
    ModemTiming().percent = 2;
    ExecMainWindowCommand(main, 870);
    RunUntilIdle();
    EXPECT_TRUE(LogHas("Modem initialisieren: Modem initialisiert"));
    EXPECT_EQ(ComParamFromBytes(core->Session().comMaster).modem.modemInitialised, 1);
    HeadlessBoxes().answers = {true};  // no connection was registered: end it anyway
    ExecMainWindowCommand(main, 276);
    RunUntilIdle();
    EXPECT_TRUE(LogHas("Modem-Verbindung beenden: aufgelegt"));
}

// A dead line: the command returns at once, the loop keeps its 10 ms timer
// while the modem's replies time out, and the failure is reported.
TEST_F(LinkCommands, ADeadModemNeverHoldsTheLoop) {
    TAW& main = StartProgram();
    test::PeerProcess wire(test::PeerProgram("comm_paced_wire"), {"9600", "dead ab 1"});
    SetComDevicePath(12, wire.Word(0));
    TComParamRec master = ComParamFromBytes(core->Session().comMaster);
    master.Port = 12;
    master.timeoutHs = 20;
    master.modem.modembenutzen = lkModem;
    ComParamToBytes(master, core->Session().comMaster);
    ModemTiming().percent = 2;
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(10);
    QElapsedTimer t;
    t.start();
    ExecMainWindowCommand(main, 870);
    EXPECT_LT(t.elapsed(), 100);
    RunUntilIdle();
    const qint64 ms = t.elapsed();
    EXPECT_GT(ms, 1000);                 // the replies were awaited
    EXPECT_GT(ticks, int(ms / 10 / 2));  // while the timer kept its pace
    EXPECT_TRUE(LogHas("Modem initialisieren: Fehler bei Befehl AT&D0"));
}

}  // namespace
}  // namespace valdoran
