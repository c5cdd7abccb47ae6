// A storage process defined in its dialog in the window program as main()
// starts it, started by a statement of the running project, records one row
// a second for 100 cycles; its measurement file's header shows in view 47,
// its last record in view 509 and the evaluation of the day in view 513.
#include <gtest/gtest.h>

#include <QDate>
#include <QDateTimeEdit>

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
#include "ui/mainwindow/painter/window_painter.h"
#include "ui/mainwindow/run/project_run.h"
#include "ui/mainwindow/support/core_window_fixture.h"
#include "ui/mainwindow/support/hand_deadlines.h"
#include "ui/mainwindow/views/view_stack.h"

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

    int seconds = 0;
    int wertNr = 0;
    testing_support::TScriptedDialogs windows;
};

TEST_F(StorageProcessRunTest, ADefinedStorageProcessRecordsTheRunAndItsViewsShowIt) {
    TAW& main = StartProgram(true);
    dialogs.answers = {dir / "projekte/ALPHA.PRJ"};
    Choose(main, 130);
    auto hand = std::make_unique<testing_support::HandDeadlines>();
    testing_support::HandDeadlines* deadlines = hand.get();
    main.timers.Find(kTimerRunCycle)->SetTickSource(std::move(hand));

    // "Speicherprozesse", "Neu": the dialog defines "Ofen", a row a second.
    Choose(main, 454);
    ASSERT_EQ(main.viewType, 18);
    windows.Then([](testing_support::TDialogDriver& d) {
        d.SetText(spName, "Ofen");
        d.SetText(spIntervall, "1");
        d.SetChecked(spUeberschreiben, true);
        d.Press(kIdOk);
    });
    Choose(main, 111);
    ProjectModel& m = core->Model();
    ASSERT_EQ(m.speicherprozesse.Count(), 1u) << LastBox();
    TSpeicherprozRec& rec = m.speicherprozesse[1];
    EXPECT_EQ(rec.name.str(), "Ofen");
    EXPECT_EQ(rec.intervall.ToExtended(), 1000);
    MakeProcess();
    // Its variable, evaluated by minimum and maximum.
    rec.spaltenzahl = 1;
    rec.spalten[0] = TOperandRef{1, std::uint16_t(wertNr), 0};
    SetColumnAggregate(rec, 1, 5);

    // "Zurück", "Ausführen", "Starten", 100 cycles, "Abbrechen".
    Choose(main, 100);
    Choose(main, 210);
    HeadlessBoxes().answers = {false};
    Choose(main, 240);
    ASSERT_TRUE(core->Running()) << LastBox();
    for (int c = 0; c < kCycles; ++c) {
        ++seconds;
        deadlines->Pass(1);
    }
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
    ExpectShown(Painted(main), {"Datei: \n" + file + "\n", "Projekt: \nALPHA\n", "Datensätze: \n99\n",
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

}  // namespace
}  // namespace valdoran
