// The slave link controller without a window, against real peers: a data
// modem whose connection leads to a scripted slave, or a paced cable to it.
// A fake window records the questions, boxes and progress and answers the
// questions later on the loop, as a window's question returns.
#include "comm/slave/slave_link_controller.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>

#include "comm/log/com_log.h"
#include "comm/modem/modem_dialogue.h"
#include "comm/port/com_worker.h"
#include "comm/port/serial_port.h"
#include "comm/protocol/line_protocol.h"
#include "comm/slave/slave_connection.h"
#include "comm/slave/slave_control.h"
#include "comm/slave/slave_exchange.h"
#include "comm/support/line_peer.h"
#include "comm/support/scripted_slave.h"
#include "comm/support/sim_line.h"
#include "comm/support/test_loop.h"
#include "foundation/files/paths.h"
#include "foundation/text/cp1252.h"
#include "project/link/text_line_table.h"
#include "comm/support/test_bytes.h"

namespace valdoran {
namespace {

namespace fs = std::filesystem;


class FakeUi final : public ISlaveLinkUi {
  public:
    explicit FakeUi(test::TestLoop& loop) : loop_(loop) {}
    std::vector<std::string> questions, errors, infos, notes, messages, progress;
    std::deque<bool> answers;  // a question without an answer here is answered no
    int hidden = 0, changes = 0;
    std::function<void()> cancel;  // the cancel of the progress shown last
    std::function<void()> onProgress;
    std::function<void()> onAsk;  // runs before the answer is given

    void After(int ms, std::function<void()> next) override { loop_.Later(ms, std::move(next)); }
    void Ask(const std::string& question, std::function<void(bool)> answer) override {
        questions.push_back(question);
        if (onAsk) onAsk();
        const bool yes = !answers.empty() && answers.front();
        if (!answers.empty()) answers.pop_front();
        loop_.Later(0, [answer, yes] { answer(yes); });
    }
    void ShowProgress(const std::string& title, std::function<void()> c) override {
        progress.push_back(title);
        cancel = std::move(c);
        if (onProgress) onProgress();
    }
    void HideProgress() override { ++hidden; }
    void ShowError(const std::string& text) override { errors.push_back(text); }
    void ShowInfo(const std::string& text) override { infos.push_back(text); }
    void ShowNote(const std::string& caption, const std::string& text) override { notes.push_back(caption + "|" + text); }
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    void Changed() override { ++changes; }

    // Everything recorded forgotten, for the next case.
    void Reset() {
        questions.clear(), errors.clear(), infos.clear(), notes.clear(), messages.clear(), progress.clear();
        answers.clear();
        hidden = changes = 0;
        cancel = nullptr;
    }
    bool Has(const std::vector<std::string>& list, const std::string& text) const {
        return std::any_of(list.begin(), list.end(),
                           [&](const std::string& s) { return s.find(text) != std::string::npos; });
    }

  private:
    test::TestLoop& loop_;
};

using test::Pattern;

int PositionOf(std::string_view extension) {
    for (int p = 1; p <= kProjectFixedFiles; ++p)
        if (ProjectFileExtension(p) == extension) return p;
    return 0;
}

class SlaveLinkController : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("slavelink_" + std::to_string(getpid()));
        fs::create_directories(folder);
        history = (folder / "demo.OLG").string();
        SlaveMasterProject().historyFile = [this] { return history; };
        SetComLogTable(&log);
        SlaveState() = TSlaveState{};
        UploadKind() = ukFast;
        controller.uploadPauseMs = 0;
    }
    void TearDown() override {
        CloseComPort(CurrentComParam());
        CurrentComParam().modem.verbindaktiv = 0;
        CurrentComParam().modem.modemInitialised = 0;
        SetComLogTable(nullptr);
        SlaveMasterProject() = TSlaveMasterProject{};
        SlaveState() = TSlaveState{};
        ModemTiming().percent = 100;
        fs::remove_all(folder);
    }
    void Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        std::ofstream(folder / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    std::string Base() const { return (folder / "demo").string(); }
    std::string LogText() const {
        std::string text;
        for (int i = 1; i <= log.Count(); ++i) text += log.Line(i) + "\n";
        return text;
    }
    std::vector<std::string> History() const { return test::ReadLines(history); }
    // The master's record: COM `port`, the link kind, 0.2 s timeouts.
    static TComParamRec MasterOn(int port, std::uint8_t kind, long baud = 115200) {
        TComParamRec rec{};
        DefaultComParam(std::uint8_t(port), std::uint32_t(baud), 8, 0, 0, 1000, 1000, 20, rec);
        rec.Portid = -1;
        rec.modem.modembenutzen = kind;
        rec.modem.verbindaufbauzeitsec = 5;
        return rec;
    }
    // The connection by cable opened; false when it is not usable.
    bool OpenCable(const TComParamRec& master) {
        bool opened = false, ended = false;
        controller.OpenConnection(master, TComParamRec{}, false, [&](bool usable) {
            opened = usable;
            ended = true;
        });
        return loop.RunUntil([&] { return ended; }) && opened;
    }
    // Upload and wait for its end.
    bool UploadAll() {
        bool ended = false;
        controller.Upload([&] { ended = true; });
        return loop.RunUntil([&] { return ended; });
    }

    test::TestLoop loop;
    FakeUi ui{loop};
    TSlaveLinkController controller{ui};
    TTextLineTable log;
    fs::path folder;
    std::string history;
};

// The modem with the slave behind its connection.
struct ModemToSlave {
    explicit ModemToSlave(const std::string& logFile)
        : modem(test::PeerProgram("comm_modem_sim"), {"--guard", "40", "--far", "1", "--log", logFile}),
          far(modem.Word(1)),
          slave(far) {
        SetComDevicePath(9, modem.Word(0));
        ModemTiming().percent = 2;
        slave.Start();
    }
    ~ModemToSlave() {
        slave.Stop();
        CloseComPort(CurrentComParam());
    }
    test::PeerProcess modem;
    test::LinePeer far;
    test::ScriptedSlave slave;
};

TEST_F(SlaveLinkController, DialUploadCompareAndHangUpOverTheModem) {
    const std::string modemLog = (folder / "modem.log").string();
    ModemToSlave link(modemLog);
    ASSERT_TRUE(link.far.Ok());
    TComParamRec master = MasterOn(9, lkModem, 9600);
    SetComText(master.modem.password, "geheim");
    TComParamRec slaveRec{};
    SetComText(slaveRec.modem.ownNumber, "0711555");
    CloseComPort(CurrentComParam());

    // dial and connect: the modem initialised, the number dialled, the
    // password accepted, the status read
    bool connected = false, ended = false;
    controller.OpenConnection(master, slaveRec, true, [&](bool usable) {
        connected = usable;
        ended = true;
    });
    ASSERT_TRUE(loop.RunUntil([&] { return ended; })) << LogText();
    EXPECT_TRUE(connected) << LogText();
    EXPECT_EQ(SlaveLinkState(), 2);
    EXPECT_EQ(ui.progress, std::vector<std::string>{"Verbinden"});
    EXPECT_EQ(ui.hidden, 1);
    EXPECT_TRUE(ui.Has(ui.infos, "Modem-Verbindung hergestellt.")) << LogText();
    EXPECT_TRUE(ui.errors.empty()) << ui.errors.front();

    // the marked files go up; one the user left out and one missing on the master do not
    Write("demo.exe", Pattern(6000, 1));
    Write("demo.PRZ", Pattern(900, 2));
    Write("demo.PRE", Pattern(300, 3));
    controller.BeginTransfer(Base(), "C:\\OSTREL\\demo", 0);
    const int pre = PositionOf(".PRE"), prz = PositionOf(".PRZ"), io = PositionOf(".IO");
    controller.Transfer().marks[std::size_t(pre)] = umNotToSend;
    ASSERT_TRUE(UploadAll()) << LogText();
    EXPECT_TRUE(ui.questions.empty()) << ui.questions.front();
    EXPECT_EQ(ui.messages.back(), "Upload beendet");
    const TProjectTransfer& t = controller.Transfer();
    EXPECT_EQ(t.marks[1], umSent);
    EXPECT_EQ(t.marks[std::size_t(prz)], umSent);
    EXPECT_EQ(t.marks[std::size_t(pre)], umNotToSend);
    EXPECT_EQ(t.marks[std::size_t(io)], umSkipped);
    EXPECT_TRUE(t.allDone);
    int uploads = 0;
    for (const auto& l : History())
        if (l.find("Upload:") != std::string::npos) {
            ++uploads;
            EXPECT_NE(l.find(": ok"), std::string::npos) << l;
        }
    EXPECT_EQ(uploads, 2);

    // the comparison finds the two equal and the left-out one missing
    bool compared = false;
    controller.Compare([&] { compared = true; });
    ASSERT_TRUE(loop.RunUntil([&] { return compared; }));
    EXPECT_EQ(t.states[1], fsEqual);
    EXPECT_EQ(t.states[std::size_t(prz)], fsEqual);
    EXPECT_EQ(t.states[std::size_t(pre)], fsMissingOnSlave);
    EXPECT_EQ(t.states[std::size_t(io)], fsUnchecked);
    EXPECT_EQ(t.differences, 1);
    EXPECT_EQ(t.comErrors, 0);
    EXPECT_EQ(t.current, 0);

    // hang-up: no question while the link stands; the port is closed
    bool hungUp = false;
    controller.HangUp(master, [&] { hungUp = true; });
    ASSERT_TRUE(loop.RunUntil([&] { return hungUp; }));
    EXPECT_TRUE(ui.questions.empty());
    EXPECT_TRUE(ui.Has(ui.infos, "Verbindung beendet:"));
    EXPECT_LT(CurrentComParam().Portid, 0);
    EXPECT_EQ(SlaveLinkState(), 0);

    // on the wire: the initialisation, then the dial, then the hang-up
    const auto commands = test::ReadLines(modemLog);
    ASSERT_FALSE(commands.empty());
    EXPECT_EQ(commands.front(), "ATE0");
    std::size_t dial = commands.size(), hangup = commands.size();
    for (std::size_t i = 0; i < commands.size(); ++i) {
        if (commands[i].find("0711555") != std::string::npos) dial = std::min(dial, i);
        if (commands[i].find("H0") != std::string::npos) hangup = i;
    }
    EXPECT_LT(dial, commands.size());
    EXPECT_LT(dial, hangup);
    EXPECT_EQ(hangup, commands.size() - 1);
}

// A position that fails to start asks whether to go on: yes uploads the
// rest and asks for another round for the failed one; no stops there.
TEST_F(SlaveLinkController, AFailedPositionAsksWhetherToGoOn) {
    const struct {
        bool goOn;
        std::vector<std::string> sent;  // the names the slave received
        std::size_t questions;
    } cases[] = {
        {true, {"C:\\OSTREL\\demo.PRZ"}, 2},
        {false, {}, 1},
    };
    Write("demo.exe", Pattern(4000, 1));
    Write("demo.PRZ", Pattern(500, 2));
    for (const auto& c : cases) {
        test::PacedLine line(115200, "", 7, 20);
        ASSERT_TRUE(line.Ok());
        test::ScriptedSlave slave(line.Peer());
        slave.refuseUploads = 4;  // every try of the program's command
        slave.Start();
        ui.Reset();
        ui.answers = {c.goOn, false};
        fs::remove(history);
        controller.BeginTransfer(Base(), "C:\\OSTREL\\demo", 0);
        ASSERT_TRUE(UploadAll()) << LogText();
        slave.Stop();
        std::vector<std::string> sent;
        for (const auto& [name, data] : slave.files) sent.push_back(name);
        EXPECT_EQ(sent, c.sent) << c.goOn;
        ASSERT_EQ(ui.questions.size(), c.questions) << c.goOn;
        EXPECT_EQ(ui.questions[0], "Fehler bei Uploadstart. Upload fortsetzen?");
        if (c.questions > 1) EXPECT_EQ(ui.questions[1], Cp1252("Nicht korrekt übertragene Dateien erneut übertragen?"));
        ASSERT_EQ(ui.notes.size(), 1u);
        EXPECT_NE(ui.notes[0].find("Uploadfehler|"), std::string::npos);
        EXPECT_NE(ui.notes[0].find("Quelle:" + Base() + ".EXE"), std::string::npos) << ui.notes[0];
        EXPECT_EQ(ui.messages.back(), "Upload beendet");
        EXPECT_EQ(controller.Cancelled(), !c.goOn);
        const TProjectTransfer& t = controller.Transfer();
        EXPECT_EQ(t.sendStates[1], 2);
        EXPECT_EQ(t.marks[1], umToSend);
        const auto lines = History();
        ASSERT_EQ(lines.size(), c.sent.size() + 1);
        EXPECT_EQ(lines[0].find(": ok"), std::string::npos) << lines[0];
        CloseComPort(CurrentComParam());
    }
}

// The hang-up goes to the modem after a failed upload, and also when the
// port was closed and the link registered as ended (after the question).
TEST_F(SlaveLinkController, TheHangUpIsSentAfterAnError) {
    const std::string modemLog = (folder / "modem.log").string();
    ModemToSlave link(modemLog);
    ASSERT_TRUE(link.far.Ok());
    const TComParamRec master = MasterOn(9, lkModem, 9600);
    TComParamRec slaveRec{};
    SetComText(slaveRec.modem.ownNumber, "0711555");
    CloseComPort(CurrentComParam());
    bool ended = false;
    controller.OpenConnection(master, slaveRec, true, [&](bool) { ended = true; });
    ASSERT_TRUE(loop.RunUntil([&] { return ended; }));
    ASSERT_NE(SlaveLinkState(), 0) << LogText();

    // the slave falls silent: the upload fails, the user stops
    link.slave.Stop();
    Write("demo.exe", Pattern(3000, 1));
    controller.BeginTransfer(Base(), "C:\\OSTREL\\demo", 0);
    ASSERT_TRUE(UploadAll());
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.questions[0], "Fehler bei Uploadstart. Upload fortsetzen?");
    const std::size_t before = test::ReadLines(modemLog).size();
    bool hungUp = false;
    controller.HangUp(master, [&] { hungUp = true; });
    ASSERT_TRUE(loop.RunUntil([&] { return hungUp; }));
    auto commands = test::ReadLines(modemLog);
    ASSERT_GT(commands.size(), before);
    EXPECT_EQ(commands.back(), "ATH0");
    EXPECT_TRUE(ui.Has(ui.infos, "Verbindung beendet:"));
    EXPECT_LT(CurrentComParam().Portid, 0);

    // the port closed and the link ended: the question, then the port
    // opened again for the hang-up; no leaves the modem alone
    for (const bool goOn : {false, true}) {
        ui.questions.clear();
        ui.answers = {goOn};
        const std::size_t sent = test::ReadLines(modemLog).size();
        hungUp = false;
        controller.HangUp(master, [&] { hungUp = true; });
        ASSERT_TRUE(loop.RunUntil([&] { return hungUp; }));
        EXPECT_EQ(ui.questions, std::vector<std::string>{"Verbindung ist als beendet registriert. Dennoch beenden?"});
        commands = test::ReadLines(modemLog);
        if (goOn) {
            ASSERT_GT(commands.size(), sent);
            EXPECT_EQ(commands.back(), "ATH0");
        } else {
            EXPECT_EQ(commands.size(), sent);
        }
        EXPECT_LT(CurrentComParam().Portid, 0);
    }
}

// A cancel while a file is on the line, from the progress window or from
// the transfer's cancel command: the file fails as cancelled, nothing more
// is sent, no question is asked, the progress is hidden again.
TEST_F(SlaveLinkController, ACancelInTheMiddleStopsTheUpload) {
    Write("demo.exe", Pattern(40000, 1));
    Write("demo.PRZ", Pattern(500, 2));
    for (const bool fromProgress : {true, false}) {
        test::PacedLine line(19200, "", 7, 100);
        ASSERT_TRUE(line.Ok());
        test::ScriptedSlave slave(line.Peer());
        slave.Start();
        ui.Reset();
        fs::remove(history);
        controller.BeginTransfer(Base(), "C:\\OSTREL\\demo", 0);
        TransferProgress().done = 0;
        bool ended = false;
        controller.Upload([&] { ended = true; });
        // a part of the file has gone out
        ASSERT_TRUE(loop.RunUntil([] { return TransferProgress().done > 2000; }, 10000));
        EXPECT_FALSE(ended);
        if (fromProgress) {
            ASSERT_TRUE(ui.cancel);
            ui.cancel();
        } else {
            controller.Cancel();
        }
        ASSERT_TRUE(loop.RunUntil([&] { return ended; }));
        slave.Stop();
        EXPECT_TRUE(slave.files.empty());
        EXPECT_TRUE(ui.questions.empty()) << ui.questions.front();
        EXPECT_TRUE(controller.Cancelled());
        EXPECT_EQ(ui.progress, std::vector<std::string>{"Upload"});
        EXPECT_EQ(ui.hidden, 1);
        ASSERT_EQ(ui.notes.size(), 1u);
        EXPECT_NE(ui.notes[0].find("Fehler: " + ComErrorText(ceAbort)), std::string::npos) << ui.notes[0];
        EXPECT_EQ(ui.messages.back(), "Upload beendet");
        const TProjectTransfer& t = controller.Transfer();
        EXPECT_EQ(t.sendStates[1], 2);
        EXPECT_EQ(t.sendStates[std::size_t(PositionOf(".PRZ"))], 0);
        const auto lines = History();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].find(": ok"), std::string::npos);
        CloseComPort(CurrentComParam());
    }
}

// A verify repeats after com errors while the user wants it; the states
// already decided stay.
TEST_F(SlaveLinkController, AVerifyRepeatsAfterComErrors) {
    test::PacedLine line(115200, "", 7, 100);
    ASSERT_TRUE(line.Ok());
    test::ScriptedSlave slave(line.Peer());
    Write("demo.exe", Pattern(2000, 1));
    slave.files["C:\\OSTREL\\demo.EXE"] = Pattern(2000, 1);
    controller.BeginTransfer(Base(), "C:\\OSTREL\\demo", 0);
    ui.answers = {true};
    // the slave is not there for the first round: com error, the question;
    // it comes before the answer
    std::string summary;
    ui.onAsk = [&] {
        summary = ui.messages.back();
        while (line.Peer().Read(50) >= 0) {
        }  // the first round's frames are gone
        slave.Start();
    };
    bool ended = false;
    controller.Verify([&] { ended = true; });
    ASSERT_TRUE(loop.RunUntil([&] { return ended; }));
    slave.Stop();
    EXPECT_NE(summary.find("Com-Fehler bei"), std::string::npos) << summary;
    EXPECT_EQ(ui.questions, std::vector<std::string>{"Verify wiederholen?"});
    EXPECT_EQ(ui.messages.back(), "keine Fehler");
    EXPECT_EQ(controller.Transfer().states[1], fsEqual);
}

}  // namespace
}  // namespace valdoran

namespace valdoran {
namespace {

// The end of a scheduled read-out always comes back, also when the line is
// taken at that moment (the caller switches its messages on again there);
// without a modem link, or when nothing opened, nothing is sent.
TEST_F(SlaveLinkController, TheEndOfAnAutomaticReadAlwaysComesBack) {
    const TComParamRec modem = MasterOn(9, lkModem), cable = MasterOn(9, lkNullModem);
    std::atomic<bool> release{false};
    ASSERT_TRUE(RunSlaveExchange({"Belegt", false}, [&] {
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }, {}));
    CurrentComParam().modem.verbindaktiv = 1;
    const struct {
        const TComParamRec* master;
        bool opened;
    } cases[] = {{&modem, true}, {&modem, false}, {&cable, true}};
    for (const auto& c : cases) {
        int calls = 0;
        bool reported = !c.opened;
        controller.EndAutomaticRead(*c.master, c.opened, [&](bool opened) {
            ++calls;
            reported = opened;
        });
        EXPECT_EQ(calls, 1) << c.opened;
        EXPECT_EQ(reported, c.opened);
    }
    EXPECT_EQ(CurrentComParam().modem.verbindaktiv, 1);  // the busy line was left alone
    release = true;
    loop.RunUntil([] { return !SlaveExchangeRunning(); });
}

}  // namespace
}  // namespace valdoran

namespace valdoran {
namespace {

// 244 on a cable: the status decides whether the question comes; the
// answer decides whether the start goes out; after the start the status is
// read again and the history has its line.
TEST_F(SlaveLinkController, TheProjectStartFollowsTheStatusAndTheAnswer) {
    const struct {
        const char* loaded;
        const char* active;
        bool answer;
        const char* error;  // "" none
        bool asked, started;
    } cases[] = {
        {"0", "0", true, "Ladeprogramm ist geladen. Slaveprogramm starten!", false, false},
        {"1", "1", true, "Das Projekt ist bereits aktiv!", false, false},
        {"1", "0", false, "", true, false},
        {"1", "0", true, "", true, true},
    };
    for (const auto& c : cases) {
        const std::string slaveLog = (folder / "slave.log").string();
        test::PeerProcess sim(test::PeerProgram("comm_slave_sim"),
                              {"--loaded", c.loaded, "--active", c.active, "--log", slaveLog});
        SetComDevicePath(13, sim.Word(0));
        const TComParamRec master = MasterOn(13, lkNullModem);
        CloseComPort(CurrentComParam());
        ui.Reset();
        fs::remove(history);
        ASSERT_TRUE(OpenCable(master)) << LogText();
        const std::size_t before = test::ReadLines(slaveLog).size();
        ui.answers = {c.answer};
        controller.StartProject(master);
        // the status read, the question's answer, the command, the status again
        loop.RunUntil([&] { return false; }, 600);
        loop.RunUntil([] { return !SlaveExchangeRunning(); });
        std::vector<int> commands;
        const auto lines = test::ReadLines(slaveLog);
        for (std::size_t i = before; i < lines.size(); ++i) commands.push_back(std::atoi(lines[i].c_str()));
        const bool started = std::count(commands.begin(), commands.end(), 51) == 1;
        EXPECT_EQ(started, c.started) << c.loaded << c.active << c.answer;
        EXPECT_EQ(!ui.questions.empty(), c.asked);
        if (c.asked) EXPECT_EQ(ui.questions[0], Cp1252("Slaveprojektausführung starten?"));
        EXPECT_EQ(ui.errors, *c.error ? std::vector<std::string>{c.error} : std::vector<std::string>{});
        ASSERT_FALSE(commands.empty());
        EXPECT_EQ(commands.front(), 22);  // the status first
        if (c.started) {
            EXPECT_EQ(commands.back(), 61);  // and again after the start, with the program's name
            EXPECT_EQ(SlaveActive(), 1);
            bool line = false;
            for (const auto& l : History()) line |= l.find("Projektstart: ok") != std::string::npos;
            EXPECT_TRUE(line);
        }
        CloseComPort(CurrentComParam());
        fs::remove(slaveLog);
    }
}

// "Slaveprogramm starten": the control program that has no program to start
// refuses, and the master says so; with a program named it starts.
TEST_F(SlaveLinkController, ARefusedStartOfTheSlaveProgramIsShown) {
    for (const bool named : {false, true}) {
        const std::string slaveLog = (folder / "slave.log").string();
        test::PeerProcess sim(test::PeerProgram("comm_slave_sim"),
                              {"--loaded", "0", "--name", named ? "C:\\OSTREL\\PROG" : "", "--log", slaveLog});
        SetComDevicePath(13, sim.Word(0));
        const TComParamRec master = MasterOn(13, lkNullModem);
        CloseComPort(CurrentComParam());
        ui.Reset();
        ASSERT_TRUE(OpenCable(master)) << LogText();
        ui.answers = {true};
        controller.StartSlaveProgram(master);
        loop.RunUntil([&] { return false; }, 600);
        loop.RunUntil([] { return !SlaveExchangeRunning(); });
        EXPECT_EQ(ui.questions, std::vector<std::string>{"Slaveprogramm starten?"});
        if (named) {
            EXPECT_TRUE(ui.errors.empty()) << ui.errors.front();
        } else {
            ASSERT_EQ(ui.errors.size(), 1u);
            EXPECT_EQ(ui.errors[0], SlaveProgramStartErrorText(ceFileMissing));
            EXPECT_EQ(ui.errors[0].rfind("Slaveprogramm nicht gestartet: " + ComErrorText(12), 0), 0u);
        }
        CloseComPort(CurrentComParam());
        fs::remove(slaveLog);
    }
}

// The exported program built on Linux has no extension: it goes up under
// its own name, beside the data files.
TEST_F(SlaveLinkController, TheLinuxBuildOfTheProgramGoesUpUnderItsName) {
    Write("demo", Pattern(7000, 1));
    Write("demo.PRZ", Pattern(900, 2));
    test::PacedLine line(115200, "", 7, 100);
    ASSERT_TRUE(line.Ok());
    test::ScriptedSlave slave(line.Peer());
    slave.Start();
    controller.BeginTransfer(Base(), "C:\\OSTREL\\demo", 0, ProgramFileExtension(Base()));
    ASSERT_TRUE(UploadAll()) << LogText();
    slave.Stop();
    EXPECT_EQ(slave.files["C:\\OSTREL\\demo"], Pattern(7000, 1));
    EXPECT_EQ(slave.files["C:\\OSTREL\\demo.PRZ"], Pattern(900, 2));
    EXPECT_EQ(slave.files.count("C:\\OSTREL\\demo.EXE"), 0u);
    EXPECT_EQ(controller.Transfer().marks[1], umSent);
    CloseComPort(CurrentComParam());
}

// The estimate of the upload question after an upload: the time that
// upload took, not what its last, small file's rate would give.
TEST_F(SlaveLinkController, TheEstimateAfterAnUploadIsItsTime) {
    UploadKind() = ukFast;
    MeasuredUploadFigures(ukFast) = TUploadFigures{};
    Write("demo.exe", Pattern(120000, 1));
    Write("demo.PRZ", Pattern(4000, 2));
    Write("demo.ACM", Pattern(1130, 3));
    constexpr std::uint32_t kLineBaud = 460800;
    test::PacedLine line(kLineBaud, "", 7, 100);
    ASSERT_TRUE(line.Ok());
    test::ScriptedSlave slave(line.Peer());
    slave.Start();
    controller.BeginTransfer(Base(), "C:\\OSTREL\\demo", 0);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(UploadAll()) << LogText();
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    slave.Stop();
    ASSERT_EQ(slave.files.size(), 3u);
    int files = 0;
    std::int64_t bytes = 0;
    CountUploadFiles(controller.Transfer(), files, bytes);
    ASSERT_EQ(files, 3);
    const double estimate = EstimatedUploadDuration(bytes, files, kLineBaud, ukFast, 0);
    EXPECT_GT(estimate, took * 0.7) << took;
    EXPECT_LT(estimate, took * 1.3) << took;
    // the question says so, with the pause after each file
    EXPECT_NE(UploadDurationText(bytes, files, kLineBaud, ukFast, 2.0)
                  .find(" Dauer ca.  " + std::to_string(std::lround(std::ceil(estimate + 6.0))) + "  Sekunden."),
              std::string::npos)
        << UploadDurationText(bytes, files, kLineBaud, ukFast, 2.0);
    CloseComPort(CurrentComParam());
}

}  // namespace
}  // namespace valdoran
