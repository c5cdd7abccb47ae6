// The program as main() starts it: "Projekt-Upload" sends the project's
// files to a scripted slave on the paced wire, "Verify" compares them and
// finds one changed byte; the history records the real outcome of each
// file; the window stays responsive while the line works.
#include "ui/mainwindow/commands/slave_transfer_commands.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "comm/port/com_worker.h"
#include "comm/port/serial_port.h"
#include "comm/slave/slave_control.h"
#include "comm/support/line_peer.h"
#include "comm/support/scripted_slave.h"
#include "comm/transfer/project_files.h"
#include "project/link/text_line_table.h"
#include "foundation/files/path_map.h"
#include "foundation/files/paths.h"
#include "foundation/text/cp1252.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/support/dialog_driver.h"
#include "ui/mainwindow/commands/dispatchers.h"
#include "ui/mainwindow/support/core_window_fixture.h"

namespace valdoran {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> Pattern(std::size_t n, int seed) {
    std::vector<std::uint8_t> v(n);
    for (std::size_t i = 0; i < n; ++i) v[i] = std::uint8_t((i * 37 + seed) ^ (i >> 5));
    return v;
}

void WriteAll(const fs::path& p, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

class SlaveTransferCommands : public testing_support::CoreWindowProgramTest {
  protected:
    void TearDown() override {
        ComWorker().Join();
        QCoreApplication::processEvents();
        SlaveMasterProject() = TSlaveMasterProject{};
        UploadPauseMs() = 2000;
        CoreWindowProgramTest::TearDown();
    }
    // Runs the loop until the box with the text was shown.
    bool RunUntilBox(const std::string& text, int ms = 60000) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            if (BoxShown(text)) return true;
        }
        return false;
    }
    void AnswerSlavePath() {
        scripts.Then([](testing_support::TDialogDriver& d) {
            d.SetText(300, "C:\\OSTREL");
            d.Press(kIdOk);
        });
    }
    // Uploads all files of the program's project by the menu (708), in the
    // upload kind as preset, and says yes to the estimate.
    void UploadAllByMenu(TAW& main, const std::filesystem::path& program) {
        dialogs.answers.push_back(program.string());
        AnswerSlavePath();
        HeadlessBoxes().answers = {true, false};  // "Upload von ..?", "Nur geänderte Dateien senden?"
        scripts.ThenPress(kIdOk);                 // the upload kind as preset
        HeadlessBoxes().answers.push_back(true);  // the estimate: "Upload Durchführen?"
        ExecMainWindowCommand(main, 708);
    }
    // The communication log, for a failure's message.
    static std::string ComLogText() {
        std::string text;
        for (int i = 1; i <= TextLineTable().Count(); ++i) text += TextLineTable().Line(i) + "\n";
        return text;
    }
    testing_support::TScriptedDialogs scripts;
};

TEST_F(SlaveTransferCommands, UploadThenVerifyFindsOneChangedByte) {
    TAW& main = StartProgram();
    test::PacedLine line(2000000, "", 7, 200);
    ASSERT_TRUE(line.Ok());
    test::ScriptedSlave slave(line.Peer());
    slave.Start();
    const fs::path folder = fs::path(dir.path()) / "proj";
    fs::create_directories(folder);
    WriteAll(folder / "demo.exe", Pattern(60000, 1));
    WriteAll(folder / "demo.PRE", Pattern(700, 2));
    WriteAll(folder / "demo.PRZ", Pattern(3000, 3));
    const std::string history = WindowsPathOf((folder / "demo.OLG").string());
    SlaveMasterProject().historyFile = [history] { return history; };
    UploadPauseMs() = 0;
    UploadKind() = ukFast;

    // upload: all files, fast blocks
    UploadAllByMenu(main, folder / "demo.exe");
    ASSERT_TRUE(RunUntilBox("Upload beendet")) << LastBox() << "\n" << ComLogText();
    EXPECT_EQ(slave.files["C:\\OSTREL\\demo.EXE"], Pattern(60000, 1));
    EXPECT_EQ(slave.files["C:\\OSTREL\\demo.PRZ"], Pattern(3000, 3));
    EXPECT_EQ(slave.files.count("C:\\OSTREL\\demo.IO"), 0u);  // missing on the master: skipped
    const TProjectTransfer& t = CurrentProjectTransfer();
    EXPECT_EQ(t.marks[1], umSent);
    EXPECT_EQ(t.marks[4], umSkipped);
    {
        std::ifstream in(MapPath(history));
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        EXPECT_NE(text.find("Upload:"), std::string::npos) << text;
        EXPECT_NE(text.find(": ok"), std::string::npos) << text;
    }

    // verify: everything agrees
    dialogs.answers.push_back((folder / "demo.exe").string());
    AnswerSlavePath();
    HeadlessBoxes().answers = {true};
    ExecMainWindowCommand(main, 710);
    ASSERT_TRUE(RunUntilBox("keine Fehler")) << LastBox() << "\n" << ComLogText();

    // an upload of the changed files only finds nothing to send and says so
    // in the program's character set
    dialogs.answers.push_back((folder / "demo.exe").string());
    AnswerSlavePath();
    HeadlessBoxes().answers = {true, true};  // "Upload von ..?", "Nur geänderte Dateien senden?"
    ExecMainWindowCommand(main, 708);
    ASSERT_TRUE(RunUntilBox(Cp1252("Keine Dateien zu übertragen!"))) << LastBox() << "\n" << ComLogText();

    // one changed byte is found
    auto changed = Pattern(60000, 1);
    changed[30001] ^= 0x10;
    WriteAll(folder / "demo.exe", changed);
    dialogs.answers.push_back((folder / "demo.exe").string());
    AnswerSlavePath();
    HeadlessBoxes().answers = {true};
    ExecMainWindowCommand(main, 710);
    ASSERT_TRUE(RunUntilBox("  1 Dateien unterschiedlich")) << LastBox() << "\n" << ComLogText();
    EXPECT_EQ(CurrentProjectTransfer().states[1], fsChecksumDiffers);

    // the slave's directory becomes the lines of the list view 88
    scripts.Then([](testing_support::TDialogDriver& d) {
        d.SetText(300, "C:\\OSTREL\\*.*");
        d.Press(kIdOk);
    });
    ExecMainWindowCommand(main, 848);
    QElapsedTimer clock;
    clock.start();
    while (main.viewType != 88 && clock.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(main.viewType, 88);
    EXPECT_EQ(core->Model().checkResults.Count(), 3);
    slave.Stop();
    CloseComPort(CurrentComParam());
}

// The exported program compiled on Linux has no extension: the upload
// takes it as chosen and the slave gets it under its own name.
TEST_F(SlaveTransferCommands, TheLinuxBuildOfTheProgramIsUploaded) {
    TAW& main = StartProgram();
    test::PacedLine line(2000000, "", 7, 200);
    ASSERT_TRUE(line.Ok());
    test::ScriptedSlave slave(line.Peer());
    slave.Start();
    const fs::path folder = fs::path(dir.path()) / "proj";
    fs::create_directories(folder);
    WriteAll(folder / "demo", Pattern(20000, 1));
    WriteAll(folder / "demo.PRZ", Pattern(3000, 3));
    UploadPauseMs() = 0;
    UploadKind() = ukFast;
    UploadAllByMenu(main, folder / "demo");
    ASSERT_TRUE(RunUntilBox("Upload beendet")) << LastBox() << "\n" << ComLogText();
    EXPECT_EQ(slave.files["C:\\OSTREL\\demo"], Pattern(20000, 1));
    EXPECT_EQ(slave.files["C:\\OSTREL\\demo.PRZ"], Pattern(3000, 3));
    EXPECT_EQ(slave.files.count("C:\\OSTREL\\demo.EXE"), 0u);
    slave.Stop();
    CloseComPort(CurrentComParam());
}

TEST_F(SlaveTransferCommands, AFailedFileIsRecordedAsFailed) {
    TAW& main = StartProgram();
    // the slave falls silent after the status read: the file's command fails
    test::PacedLine line(2000000, "dead ba 60", 7, 20);
    ASSERT_TRUE(line.Ok());
    test::ScriptedSlave slave(line.Peer());
    slave.Start();
    const fs::path folder = fs::path(dir.path()) / "proj";
    fs::create_directories(folder);
    WriteAll(folder / "demo.exe", Pattern(5000, 1));
    const std::string history = WindowsPathOf((folder / "demo.OLG").string());
    SlaveMasterProject().historyFile = [history] { return history; };
    UploadPauseMs() = 0;
    UploadKind() = ukFast;
    UploadAllByMenu(main, folder / "demo.exe");
    ASSERT_TRUE(RunUntilBox("Upload beendet", 30000)) << LastBox() << "\n" << ComLogText();
    std::ifstream in(MapPath(history));
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    EXPECT_NE(text.find("Upload:"), std::string::npos) << text;
    EXPECT_EQ(text.find(": ok"), std::string::npos) << text;
    // the position's box names target, source and the error
    const auto& shown = HeadlessBoxes().shown;
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](const TShownBox& b) {
        return b.text.find("Quelle:") != std::string::npos && b.text.find("Fehler: ") != std::string::npos;
    })) << LastBox();
    slave.Stop();
    CloseComPort(CurrentComParam());
}

}  // namespace
}  // namespace valdoran

namespace valdoran {
namespace {

// 718: the chosen measurement file is copied into the project folder; the
// source stays unless the user wants it deleted.
TEST_F(SlaveTransferCommands, AMeasurementFileIsCopiedIntoTheProjectFolder) {
    TAW& main = StartProgram();
    const fs::path slaveFolder = fs::path(dir.path()) / "slave";
    fs::create_directories(slaveFolder);
    WriteAll(slaveFolder / "m1.SDT", Pattern(2000, 4));
    dialogs.answers.push_back((slaveFolder / "m1.SDT").string());
    HeadlessBoxes().answers = {true, false};  // copy, do not delete
    ExecMainWindowCommand(main, 718);
    const fs::path target = fs::path(MapPath(GetFileDir(core->Session().base))) / "m1.SDT";
    EXPECT_TRUE(fs::exists(target)) << target;
    EXPECT_TRUE(fs::exists(slaveFolder / "m1.SDT"));
    EXPECT_TRUE(BoxShown("Datei kopiert"));
}

}  // namespace
}  // namespace valdoran
