// A storage process defined in its dialog in the window program as main()
// starts it, started by a statement of the running project, records one row
// a second for 100 cycles; its measurement file's header shows in view 47,
// its last record in view 509 and the evaluation of the day in view 513.
#include <gtest/gtest.h>

#include <QDate>
#include <QDateTimeEdit>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "dialogs/storage/storage_process_dialog.h"
#include "engine/program/program_startup.h"
#include "engine/support/cycle_project.h"
#include "engine/support/statement_test_support.h"
#include "foundation/drawing/recording_canvas.h"
#include "foundation/files/path_map.h"
#include "foundation/text/cp1252.h"
#include "foundation/time/date_text.h"
#include "foundation/time/system_clock.h"
#include "measure/files/measurement_file.h"
#include "measure/recording/storage_aggregates.h"
#include "project/records/process_defaults.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/support/dialog_driver.h"
#include "ui/mainwindow/commands/dispatchers.h"
#include "ui/mainwindow/commands/graph_window_commands.h"
#include "ui/mainwindow/commands/measurement_commands.h"
#include "ui/mainwindow/painter/window_painter.h"
#include "ui/mainwindow/run/project_run.h"
#include "ui/mainwindow/support/core_window_fixture.h"
#include "ui/mainwindow/support/graph_files.h"
#include "ui/mainwindow/support/hand_deadlines.h"
#include "ui/mainwindow/views/view_stack.h"
#include "ui/mainwindow/windows/grafik_window.h"

namespace valdoran {
namespace {

constexpr int kCycles = 100;

class StorageProcessRunTest : public testing_support::CoreWindowProgramTest {
  protected:
    void SetUp() override {
        CoreWindowProgramTest::SetUp();
        // 15.12.2026 10:00:00 and one second more in every cycle.
        SetNowHook([this] {
            const int s = 10 * 3600 + seconds;
            return TDateTimeValue{2026, 12, 15, std::uint16_t(s / 3600), std::uint16_t(s / 60 % 60),
                                  std::uint16_t(s % 60), 0};
        });
    }
    void TearDown() override {
        SetNowHook({});
        CoreWindowProgramTest::TearDown();
    }
    // Process 1: step 1 starts storage process 1, step 2 raises "Wert" by
    // 1.5 and waits a cycle, step 3 goes back to step 2.
    void MakeProcess() {
        ProjectModel& m = core->Model();
        const int wert = testing_support::AddVariable(m, "Wert");
        m.variablen[std::size_t(wert)].einheit = "V";
        testing_cycle::MakeOnceThenRepeatProcess(m, "SpeichStart(1, 1);", "Wert = Wert + 1.5;");
        m.param.prozessZahl = 1;
        wertNr = wert;
    }
    std::string Painted(TACW& window) {
        RecordingCanvas canvas(1400, 800);
        PaintWindow(window, canvas);
        std::string all;
        for (const std::string& call : canvas.CallsOf("TextOut"))
            all += Utf8(call.substr(call.find(' ', 8) + 1)) + "\n";
        return all;
    }
    static void ExpectShown(const std::string& text, std::initializer_list<std::string> shown) {
        for (const std::string& s : shown) EXPECT_NE(text.find(s), std::string::npos) << s << ":\n" << text;
    }

    // "Speicherprozesse", "Neu": the dialog defines "Ofen", a row a second,
    // recording "Wert"; back in the main view.
    TSpeicherprozRec& DefineOfen(TAW& main) {
        Choose(main, 454);
        EXPECT_EQ(main.viewType, 18);
        windows.Then([](testing_support::TDialogDriver& d) {
            d.SetText(spName, "Ofen");
            d.SetText(spIntervall, "1");
            d.SetChecked(spUeberschreiben, true);
            d.Press(kIdOk);
        });
        Choose(main, 111);
        ProjectModel& m = core->Model();
        EXPECT_EQ(m.speicherprozesse.Count(), 1u) << LastBox();
        TSpeicherprozRec& rec = m.speicherprozesse[1];
        MakeProcess();
        rec.spaltenzahl = 1;
        rec.spalten[0] = TOperandRef{1, std::uint16_t(wertNr), 0};
        return rec;
    }
    // "Zurück", "Ausführen", "Starten" with the run clock in the test's hand.
    testing_support::HandDeadlines* StartRun(TAW& main) {
        auto hand = std::make_unique<testing_support::HandDeadlines>();
        testing_support::HandDeadlines* deadlines = hand.get();
        main.timers.Find(kTimerRunCycle)->SetTickSource(std::move(hand));
        Choose(main, 100);
        Choose(main, 210);
        HeadlessBoxes().answers = {false};
        Choose(main, 240);
        EXPECT_TRUE(core->Running()) << LastBox();
        return deadlines;
    }
    void Cycles(testing_support::HandDeadlines* deadlines, int count) {
        for (int c = 0; c < count; ++c) {
            ++seconds;
            deadlines->Pass(1);
        }
    }

    int seconds = 0;
    int wertNr = 0;
    testing_support::TScriptedDialogs windows;
};

TEST_F(StorageProcessRunTest, ADefinedStorageProcessRecordsTheRunAndItsViewsShowIt) {
    TAW& main = StartProgram(true);
    dialogs.answers = {dir / "projekte/ALPHA.PRJ"};
    Choose(main, 130);
    TSpeicherprozRec& rec = DefineOfen(main);
    ProjectModel& m = core->Model();
    EXPECT_EQ(rec.name.str(), "Ofen");
    EXPECT_EQ(rec.intervall.ToExtended(), 1000);
    // Its variable, evaluated by minimum and maximum.
    SetColumnAggregate(rec, 1, 5);

    // 100 cycles, "Abbrechen".
    testing_support::HandDeadlines* deadlines = StartRun(main);
    ASSERT_TRUE(core->Running());
    Cycles(deadlines, kCycles);
    EXPECT_EQ(core->Clock().Taktzaehler, kCycles);
    Choose(main, 241);
    ASSERT_FALSE(core->Running());

    // The file: started in cycle 1, the first row is due a second later.
    const std::string file = WindowsPathOf(dir / "projekte/Ofen.SDT");
    TMessdateiHeaderRec header{};
    std::int32_t rows = 0;
    ASSERT_TRUE(ReadMessdateiHeader(file, header, rows));
    EXPECT_EQ(rows, kCycles - 1);
    EXPECT_EQ(header.spaltenzahl, 1);
    EXPECT_EQ(header.namen[0].str(), "Wert");
    EXPECT_EQ(header.einheiten[0].str(), "V");

    // View 47: "Messdaten", "Messdatei Bearbeiten.." with the file chosen.
    ExecMainWindowCommand(main, 168);
    ASSERT_EQ(main.viewType, 56);
    dialogs.answers = {dir / "projekte/Ofen.SDT"};
    Choose(main, 561);
    ASSERT_EQ(main.viewType, 47);
    ExpectShown(Painted(main), {"Datei: \n" + MapPath(file) + "\n", "Projekt: \nALPHA\n", "Datensätze: \n99\n",
                                "Funktion\nEinheit\nTyp\n", "Wert\nV\n"});

    // View 509: the last record of storage process 1, the value "Wert"
    // held at the end of the run.
    const Extended last = m.variablen[std::size_t(wertNr)].wert.ToExtended();
    EXPECT_GT(last, 100);
    std::ostringstream value;
    value << double(last) << " V";
    ExecMainWindowCommand(main, 454);
    ASSERT_EQ(main.viewType, 18);
    main.currentLine = 1;
    ExecChildWindowCommand(main, 854);
    ASSERT_EQ(main.viewType, 509);
    ExpectShown(Painted(main), {"Speicherprozess:", "Datensatz:", "Zeit:", "Wert:", value.str()});

    // View 513: the day 15.12.2026, its least and greatest value.
    LeaveView(main);
    main.currentLine = 1;
    windows.Then([](testing_support::TDialogDriver& d) {
        qobject_cast<QDateTimeEdit*>(d.Control(300))->setDate(QDate(2026, 12, 15));
        d.Press(kIdOk);
    });
    ExecChildWindowCommand(main, 858);
    ASSERT_EQ(main.viewType, 513) << LastBox();
    ExpectShown(Painted(main), {"Speicherprozess: 1 Tagesauswertung: " + DateToStr(1261215), "Wert:",
                                "Min:", "Max:", "(Min und Max)"});
}

// While the storage process records its file, the commands that would
// replace, rename, delete or append to it are refused with a message, under
// any spelling of its name, and every row recorded reaches the file.
TEST_F(StorageProcessRunTest, AFileBeingRecordedIsNotReplacedRenamedOrDeleted) {
    TAW& main = StartProgram(true);
    dialogs.answers = {dir / "projekte/ALPHA.PRJ"};
    Choose(main, 130);
    DefineOfen(main);
    testing_support::HandDeadlines* deadlines = StartRun(main);
    ASSERT_TRUE(core->Running());
    Cycles(deadlines, 5);
    const std::string file = WindowsPathOf(dir / "projekte/Ofen.SDT");
    const std::string refused = "Datei wird von Speicherprozess 1 aufgezeichnet";

    // The graph window loads the rows so far; more are recorded; "Speichern".
    int number = 0;
    bool ok = false;
    OpenMessdatenGrafik(*core, file, 1, number, ok);
    ASSERT_TRUE(ok) << LastBox();
    Cycles(deadlines, 5);
    HeadlessBoxes().Clear();
    HeadlessBoxes().answers = {true};
    GrafikWindow(number)->Command(156);
    EXPECT_TRUE(BoxShown(refused)) << LastBox();
    EXPECT_FALSE(BoxShown("Datei gespeichert"));
    GrafikWindow(number)->inUse = 0;
    GrafikWindow(number)->Hide();

    struct TCase {
        const char* what;
        std::string current;  // the current measurement file
        int command;
        std::filesystem::path answer;  // the file dialog's answer
    } cases[] = {
        {"delete", file, 703, {}},
        {"delete, another spelling", WindowsPathOf(dir / "projekte/../projekte/Ofen.SDT"), 703, {}},
        {"rename", file, 716, dir / "projekte/Umbenannt.SDT"},
        {"rows saved onto it", WindowsPathOf(dir / "projekte/Andere.SDT"), 284, dir / "projekte/Ofen.SDT"},
        {"appended to", WindowsPathOf(dir / "projekte/Andere.SDT"), 733, dir / "projekte/Ofen.SDT"},
    };
    testing_support::MakeGraphFile(dir / "projekte/Andere.SDT", 3, 1);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        MessdateiCommands().current = c.current;
        HeadlessBoxes().Clear();
        HeadlessBoxes().answers = {true};
        dialogs.answers = {c.answer};
        windows.scripts.clear();
        windows.ThenPress(kIdOk);  // the range of rows, when asked
        ExecChildWindowCommand(main, TCommandCode(c.command));
        EXPECT_TRUE(BoxShown(refused)) << LastBox();
        EXPECT_TRUE(std::filesystem::exists(dir / "projekte/Ofen.SDT"));
        EXPECT_FALSE(std::filesystem::exists(dir / "projekte/Umbenannt.SDT"));
        Cycles(deadlines, 1);
    }
    windows.scripts.clear();

    // Every cycle's row after the first second is in the file.
    Cycles(deadlines, 5);
    const int cycles = core->Clock().Taktzaehler;
    Choose(main, 241);
    ASSERT_FALSE(core->Running());
    TMessdateiHeaderRec header{};
    std::int32_t rows = 0;
    ASSERT_TRUE(ReadMessdateiHeader(file, header, rows));
    EXPECT_EQ(rows, cycles - 1);

    // Once the run has ended the file is free again: it can be deleted.
    MessdateiCommands().current = file;
    HeadlessBoxes().Clear();
    HeadlessBoxes().answers = {true};
    ExecChildWindowCommand(main, 703);
    EXPECT_FALSE(BoxShown(refused));
    EXPECT_FALSE(std::filesystem::exists(dir / "projekte/Ofen.SDT"));
}

}  // namespace
}  // namespace valdoran
