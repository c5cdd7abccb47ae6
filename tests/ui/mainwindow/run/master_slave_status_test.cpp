// The file-based master-slave mode in the program that main() starts: the
// master's start check and its requests, the slave that starts and ends
// its run on the master's requests only when the master's file carries
// its connection token, the status bar's view of the other side, the end
// of a master's run, and the slave-info commands 717 and 723.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/files/path_map.h"
#include "foundation/files/paths.h"
#include "foundation/messages/messages.h"
#include "foundation/text/captions.h"
#include "platform/status_bar.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "foundation/text/cp1252.h"
#include "project/files/file_names.h"
#include "project/link/status_files.h"
#include "project/run/system_variables.h"
#include "project/session/project_io.h"
#include "ui/framework/support/dialog_driver.h"
#include "ui/mainwindow/run/master_slave_status.h"
#include "ui/mainwindow/run/project_run.h"
#include "ui/mainwindow/support/core_window_fixture.h"
#include "ui/mainwindow/windows/child_window.h"
#include "ui/mainwindow/windows/main_window.h"

namespace valdoran {
namespace {

using testing_support::TDialogDriver;

// The test process plays the other program itself: it writes the other side's file with WriteRec,
// ticks a timer or chooses a command, then reads back what the program under test wrote. The
// status records, SlaveInfoCountdown and MasterSubMode live outside the fixture, so they are put
// back for each test.
class MasterSlaveStatusTest : public testing_support::CoreWindowProgramTest {
  protected:
    void SetUp() override {
        CoreWindowProgramTest::SetUp();
        ResetStatusFiles();
        SlaveInfoCountdown = 0;
        MasterSubMode = 0;
    }
    void TearDown() override {
        // A run still going is aborted first, while its program kind is still set; the base class
        // comes last because the lines before it use core. A test that ended before core was made
        // passes through the null checks.
        if (core && core->Running()) core->AbortRun();
        if (core) SetProgramKind(*core, 0);
        ResetStatusFiles();
        SlaveInfoCountdown = 0;
        CoreWindowProgramTest::TearDown();
    }

    // The program with a saved project that runs in master-slave mode.
    TAW& StartProject() {
        TAW& main = StartProgram();
        // Saving gives the project the base name MS in the test folder, and the status files are
        // then found beside it as MS.mcf and MS.scf.
        EXPECT_TRUE(SaveProjektAs(core->Session(), WindowsPathOf(dir / "MS")));
        core->Model().param.masterSlaveAusfuehrung = 1;
        core->Model().param.slaveTaktzeitMs = 1;  // a status exchange every cycle
        return main;
    }
    // The suffix carries its dot: ".mcf" is the file the master writes, ".scf" the slave's.
    std::string FileOf(const char* suffix) const { return dir / ("MS" + std::string(suffix)); }
    // A file of the wrong size fails the test but does not end it: at most 20 bytes are copied and
    // the rest of the record stays zero.
    TStatusRec ReadRec(const char* suffix) const {
        std::ifstream in(FileOf(suffix), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(bytes.size(), 20u) << suffix;
        TStatusRecBytes b{};
        std::copy_n(bytes.begin(), std::min<std::size_t>(bytes.size(), 20), b.begin());
        return StatusRecOf(b);
    }
    // The bytes as they are, for files that must stay untouched or are damaged; ReadRec would
    // report a size other than 20 as a failure. A missing file gives an empty string.
    std::string RawFile(const char* suffix) const {
        std::ifstream in(FileOf(suffix), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // What the other program instance writes.
    void WriteRec(const char* suffix, TStatusRec rec) const {
        // The checksum is taken last, over the caller's finished fields. As rec is a copy, the
        // caller's own record keeps its old checksum, so a changed record has to go through here
        // again.
        rec.checksum = StatusRecChecksum(rec);
        // The stream is a temporary that closes at the end of the statement, so the whole record
        // is in the file before the caller's next tick. Opening it drops the earlier content.
        std::ofstream(FileOf(suffix), std::ios::binary)
            .write(reinterpret_cast<const char*>(&rec), sizeof rec);
    }
    // A slave's record with its connection token; the other fields keep their defaults, and
    // WriteRec adds the checksum.
    static TStatusRec Slave(std::uint8_t loaded, std::uint8_t active, std::uint32_t token) {
        TStatusRec r;
        r.loaded = loaded;
        r.active = active;
        SetStatusToken(r, token);
        return r;
    }
    // Looks through panels 0 to 3 for the exact text, also accepted with one space before it.
    // Without a main window the answer is false.
    bool StatusShown(const std::string& text) {
        TAW* main = MainWindow();
        for (int n = 0; main && n < 4; ++n)
            if (main->StatusBar()->PanelText(n) == text || main->StatusBar()->PanelText(n) == " " + text)
                return true;
        return false;
    }
    // Runs the timer's handler at once instead of waiting for time to pass. The tag must name a
    // timer the window has, as the result of Find is not checked.
    void Tick(TAW& main, int tag) { main.timers.Find(tag)->Tick(); }
    std::string Panel(TAW& main, int n) { return main.StatusBar()->PanelText(n); }
};

// The same "Starten" command meets three states of the slave's file: missing, loaded but idle, and
// active. Only the last one starts the run.
TEST_F(MasterSlaveStatusTest, TheMasterStartsOnlyWithAnActiveSlaveAndAsksAnIdleOneToStart) {
    TAW& main = StartProject();
    Choose(main, 210);
    Choose(main, 240);
    EXPECT_EQ(ProgramKindByte(), 1);
    EXPECT_FALSE(core->Running());
    EXPECT_EQ(LastBox(), "Slave nicht geladen! ");
    // Even the refused start has written the master's file, so a slave can see that its master is
    // loaded.
    EXPECT_EQ(ReadRec(".mcf").loaded, 1);
    EXPECT_EQ(Panel(main, 0), StatusWriteCountsText());
    // The line above compares the panel with the function's own text; this one pins the text
    // itself.
    EXPECT_EQ(StatusWriteCountsText(), "1 0");

    WriteRec(".scf", Slave(1, 0, 0x12345678));
    Choose(main, 240);
    EXPECT_FALSE(core->Running());
    const TStatusRec asked = ReadRec(".mcf");
    EXPECT_EQ(asked.request, kRequestStart);
    EXPECT_EQ(StatusToken(asked), 0x12345678u) << "the master answers the slave it read";
    EXPECT_EQ(Panel(main, 1), "Slave geladen");

    // Stands for the slave that has followed the start request; its token is the same as before.
    WriteRec(".scf", Slave(1, 1, 0x12345678));
    Choose(main, 240);
    ASSERT_TRUE(core->Running());
    EXPECT_EQ(ReadRec(".mcf").active, 1);
    EXPECT_EQ(Panel(main, 1), "Slave aktiv");

    // The slave stops: the master's run aborts.
    WriteRec(".scf", Slave(1, 0, 0x12345678));
    // The exchange happens every cycle, so a few ticks are enough. The limit of 5 makes a run that
    // misses the change fail below instead of looping forever.
    for (int n = 0; n < 5 && core->Running(); ++n) Tick(main, kTimerRunCycle);
    EXPECT_FALSE(core->Running());
    EXPECT_TRUE(BoxShown(kSlaveNotActive));
    // The end of run: the slave is not active, so no request, the abort noted.
    const TStatusRec ended = ReadRec(".mcf");
    EXPECT_EQ(ended.request, kRequestNone);
    EXPECT_EQ(ended.loaded, 1);
    EXPECT_EQ(ended.active, 0);
    EXPECT_EQ(ended.endKind, 0);
    EXPECT_EQ(ProgramKindByte(), 0) << "the master ends in standalone mode";
}

// Calls the end-of-run step directly, without a run, so the program kind and the master's record
// are set up by hand first. The last argument tells a normal end (true, endKind 1) from an abort
// (false, endKind 0).
TEST_F(MasterSlaveStatusTest, AtTheEndOfItsRunTheMasterAsksWhatTheActiveSlaveIsToDo) {
    TAW& main = StartProject();
    SetProgramKind(*core, 1);
    SetMasterLoaded();  // as the master's start wrote it
    WriteRec(".scf", Slave(1, 1, 7));
    testing_support::TScriptedDialogs dialogs;
    // Queued before the call, because the dialog opens inside EndOfRunStatus. Item 302 is the
    // choice that becomes kRequestEndAndQuit.
    dialogs.Then([](TDialogDriver& d) {
        d.SetChecked(302, true);
        d.Press(kIdOk);
    });
    EndOfRunStatus(*core, main, true);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].caption, "Aktion für den Slave eingeben"_cp);
    const TStatusRec rec = ReadRec(".mcf");
    EXPECT_EQ(rec.request, kRequestEndAndQuit);
    EXPECT_EQ(rec.endKind, 1);
    EXPECT_EQ(StatusToken(rec), 7u);

    // Cancelled: no request, the abort in byte 9.
    SetProgramKind(*core, 1);
    // Drops the request and the endKind of 1 left by the first half, so the values read below come
    // from the second call.
    ClearStatusRecord(StatusFiles().master);
    SetMasterLoaded();
    dialogs.Then([](TDialogDriver& d) { d.Press(kIdCancel); });
    EndOfRunStatus(*core, main, false);
    EXPECT_EQ(ReadRec(".mcf").request, kRequestNone);
    EXPECT_EQ(ReadRec(".mcf").endKind, 0);
}

TEST_F(MasterSlaveStatusTest, AnUnreadableMasterFileStopsTheEndRequest) {
    TAW& main = StartProject();
    SetProgramKind(*core, 1);
    // Five bytes cannot hold the 20-byte record.
    std::ofstream(FileOf(".mcf"), std::ios::binary) << "short";
    SendMasterEndRequest(1, true);
    EXPECT_EQ(RawFile(".mcf"), "short") << "nothing written over a damaged file";
    EXPECT_TRUE(BoxShown(StatusFiles().masterFile + ":Datei nicht lesbar"));
    (void)main;
}

// The master's command byte starts and ends the slave's run only when the
// master's file carries this slave's connection token.
TEST_F(MasterSlaveStatusTest, TheSlaveActsOnlyOnRequestsOfItsOwnMaster) {
    TAW& main = StartProject();
    SetProgramKind(*core, 2);
    const std::uint32_t token = StatusFiles().ownToken;
    // A token of 0 would spoil the test: the foreign end request further down carries 0 and would
    // then count as the slave's own.
    ASSERT_NE(token, 0u);

    TStatusRec foreign;
    foreign.loaded = 1;
    foreign.request = kRequestStart;
    // Differs from the slave's token even at the largest value, where the addition wraps to 0.
    SetStatusToken(foreign, token + 1);
    WriteRec(".mcf", foreign);
    const std::string before = RawFile(".mcf");
    // Without a run the slave looks at the master's file on the background timer; during a run the
    // run timer does it, hence the other tag further down.
    Tick(main, kTimerBackground);
    EXPECT_FALSE(core->Running());
    EXPECT_EQ(RawFile(".mcf"), before) << "a foreign file is left alone";
    EXPECT_EQ(Panel(main, 3), Cp1252(kRequestRefusedText));
    EXPECT_EQ(StatusToken(ReadRec(".scf")), token) << "the slave announces its token";

    // Only the token differs from the refused record, so the start that follows is owed to the
    // token alone.
    TStatusRec own = foreign;
    SetStatusToken(own, token);
    WriteRec(".mcf", own);
    Tick(main, kTimerBackground);
    ASSERT_TRUE(core->Running());
    EXPECT_EQ(ReadRec(".mcf").request, kRequestNone) << "the request is taken";
    EXPECT_EQ(ReadRec(".scf").active, 1);

    // A foreign end request leaves the run going.
    TStatusRec end = own;
    end.active = 1;
    end.request = kRequestEndAndQuit;
    end.endKind = 0;
    SetStatusToken(end, 0);
    WriteRec(".mcf", end);
    Tick(main, kTimerRunCycle);
    EXPECT_TRUE(core->Running());
    EXPECT_EQ(ReadRec(".mcf").request, kRequestEndAndQuit);
    // The display follows the loaded and active bytes even of a file with a foreign token; only
    // the request in it is refused.
    EXPECT_EQ(Panel(main, 1), "Master aktiv");

    // Its own master's end request ends it.
    end.request = kRequestEnd;
    end.endKind = 1;
    SetStatusToken(end, token);
    WriteRec(".mcf", end);
    for (int n = 0; n < 4 && core->Running(); ++n) Tick(main, kTimerRunCycle);
    EXPECT_FALSE(core->Running());
    EXPECT_EQ(ReadRec(".mcf").request, kRequestNone);
    ASSERT_NE(ProjectRun(), nullptr);
    EXPECT_FALSE(ProjectRun()->quitAfterRun) << "only request 3 closes the slave program";
    // The slave's end of run: loaded, not active.
    const TStatusRec after = ReadRec(".scf");
    EXPECT_EQ(after.loaded, 1);
    EXPECT_EQ(after.active, 0);
}

// A start request with the reload byte loads the project's saved state
// before the slave's run starts; a foreign file's reload is refused.
TEST_F(MasterSlaveStatusTest, TheSlaveReloadsItsProjectWhenItsMasterAsks) {
    // StartProject is not used here because it sets the cycle time after saving. This test needs
    // the 1 in the saved file: 1 is saved, 5 is set in memory, and the reload brings back 1.
    TAW& main = StartProgram();
    core->Model().param.masterSlaveAusfuehrung = 1;
    core->Model().param.slaveTaktzeitMs = 1;
    ASSERT_TRUE(SaveProjektAs(core->Session(), WindowsPathOf(dir / "MS")));
    SetProgramKind(*core, 2);
    const std::uint32_t token = StatusFiles().ownToken;
    core->Model().param.slaveTaktzeitMs = 5;  // changed since it was saved

    TStatusRec ask;
    ask.loaded = 1;
    ask.request = kRequestStart;
    ask.reload = 1;
    SetStatusToken(ask, token);
    WriteRec(".mcf", ask);
    Tick(main, kTimerBackground);
    ASSERT_TRUE(core->Running());
    EXPECT_EQ(core->Model().param.slaveTaktzeitMs, 1) << "the saved state was loaded";
    const TStatusRec after = ReadRec(".mcf");
    // The slave clears both bytes in its master's file once it has acted on them.
    EXPECT_EQ(after.reload, 0);
    EXPECT_EQ(after.request, kRequestNone);
}

TEST_F(MasterSlaveStatusTest, ThePanelFollowsOnlyAChangeOfLoadedOrActive) {
    TAW& main = StartProject();
    SetProgramKind(*core, 1);
    WriteRec(".scf", Slave(1, 0, 3));
    ShowSlaveFileStatus();
    EXPECT_EQ(Panel(main, 1), "Slave geladen");
    // A text no status produces: while it stands, the panel has not been written again.
    SetStatusPanel(1, "anders");
    TStatusRec changed = Slave(1, 0, 3);
    changed.changeCounter = 9;
    WriteRec(".scf", changed);
    ShowSlaveFileStatus();
    EXPECT_EQ(Panel(main, 1), "anders") << "only the counter changed";
    // Loaded goes from 1 to 0, a change that counts, so the marker text is replaced.
    WriteRec(".scf", Slave(0, 0, 3));
    ShowSlaveFileStatus();
    EXPECT_EQ(Panel(main, 1), "Slave nicht geladen");
    // A damaged file leaves the display as it was.
    std::ofstream(FileOf(".scf"), std::ios::binary) << "x";
    ShowSlaveFileStatus();
    EXPECT_EQ(Panel(main, 1), "Slave nicht geladen");
}

TEST_F(MasterSlaveStatusTest, TheDataPathTestWritesAndReadsBack) {
    TAW& main = StartProject();
    ExecMainWindowCommand(main, 723);
    EXPECT_TRUE(HeadlessBoxes().shown.empty()) << "no slave data path: nothing happens";

    // The path is a base name, not a folder: the files are S.tmp and S.scf in "share". That folder
    // does not exist yet, so the write fails.
    core->Model().param.slaveProjektPfad = WindowsPathOf(dir / "share/S");
    ExecMainWindowCommand(main, 723);
    EXPECT_EQ(LastBox(), "Datei konnte nicht geschrieben werden");

    std::filesystem::create_directories(dir / "share");
    ExecMainWindowCommand(main, 723);
    EXPECT_EQ(LastBox(), "Schreiben und Rücklesen ok"_cp);
    // The test file stays behind, as long as a status record, under its own suffix and so apart
    // from the slave's S.scf.
    EXPECT_EQ(std::filesystem::file_size(dir / "share/S.tmp"), 20u);
}

TEST_F(MasterSlaveStatusTest, SlaveInfoShowsTheFileAndWaitsForTheSlaveToWriteItAgain) {
    TAW& main = StartProject();
    std::filesystem::create_directories(dir / "share");
    core->Model().param.slaveProjektPfad = WindowsPathOf(dir / "share/S");
    const std::string info = dir / "share/S.scf";
    TStatusRec rec = Slave(1, 1, 5);
    // Written by hand, since WriteRec only reaches the files beside the project and this one lies
    // on the slave's data path.
    rec.checksum = StatusRecChecksum(rec);
    std::ofstream(info, std::ios::binary).write(reinterpret_cast<const char*>(&rec), sizeof rec);

    // Has to be queued before the command, as the boxes are answered from this list while it runs.
    HeadlessBoxes().answers = {true};
    ExecMainWindowCommand(main, 717);
    // Shown with the boxes held back: in the status bar.
    EXPECT_TRUE(StatusShown("Slave geladen: " + BoolToYesNoStr(true) + "  Slave aktiv: " +
                            BoolToYesNoStr(true)));
    // The deletion is the probe: a slave that is alive would write the file again. Here nobody
    // does.
    EXPECT_FALSE(std::filesystem::exists(info));
    EXPECT_TRUE(BoxShown("Slaveinfodatei auf Slaverechner gelöscht!"_cp +
                         " Wartet auf Slaverückmeldung! Jetzt Ok drücken"_cp));
    EXPECT_EQ(SlaveInfoCountdown, 5);

    // While it waits a start is refused.
    Choose(main, 210);
    Choose(main, 240);
    EXPECT_EQ(LastBox(), "Wartet auf Slaverückmeldung"_cp);
    EXPECT_FALSE(core->Running());

    // Each background tick counts the wait down, 5 to 0, and the file is still missing at the end.
    for (int n = 0; n < 5; ++n) Tick(main, kTimerBackground);
    EXPECT_EQ(SlaveInfoCountdown, 0);
    EXPECT_EQ(Panel(main, 3), "Slave nicht geladen! ");
    // The record read before had loaded 1; the wait that ran out has cleared it.
    EXPECT_EQ(StatusFiles().slave.loaded, 0);
}

}  // namespace
}  // namespace valdoran
