// "Tagesereignisse" in the program that main() starts: the day asked for
// is read from the storage process's measurement file, every change of a
// value against the row before is an event, the first against the last
// row before midnight, and the list shows them.
#include <gtest/gtest.h>

#include <QDate>
#include <QDateTimeEdit>

#include <string>

#include "foundation/drawing/recording_canvas.h"
#include "foundation/text/cp1252.h"
#include "foundation/time/date_text.h"
#include "measure/files/measurement_file.h"
#include "measure/install_measurement_files.h"
#include "measure/recording/day_evaluation.h"
#include "measure/recording/storage_aggregates.h"
#include "measure/recording/storage_files.h"
#include "project/records/record_helpers.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/support/dialog_driver.h"
#include "ui/mainwindow/commands/day_list_commands.h"
#include "ui/mainwindow/commands/dispatchers.h"
#include "ui/mainwindow/painter/window_painter.h"
#include "ui/mainwindow/support/core_window_fixture.h"
#include "ui/mainwindow/support/storage_rows.h"
#include "ui/mainwindow/views/view_stack.h"

namespace valdoran {
namespace {

// Takes the day list and the day evaluation from stored measurement rows through the window
// commands to the painted text. A test writes its rows with MakeFile, opens the storage process
// view (type 18) with command 454, then runs 855 for the list of changes or 858 for the
// evaluation. Both ask for the day in a dialog, so AnswerDate has to queue the answer before the
// command runs. The results land in DayList() and DailyEvaluationState(), which the tests read
// next to the boxes and the painted text. EvaluateRowsTest needs no program and hands its rows
// straight to the evaluation.
class DayListCommandsTest : public testing_support::CoreWindowProgramTest {
  protected:
    // Both states live outside the fixture, so without this reset one test's events and extremes
    // would still be there in the next.
    void TearDown() override {
        DayList() = TDayListState{};
        DailyEvaluationState() = TDailyEvaluationState{};
        CoreWindowProgramTest::TearDown();
    }
    // Storage process 1 sampling variable "druck" (bar) with the rows (time
    // in seconds from the day's midnight, value).
    void MakeFile(const std::vector<std::pair<TLinZeit, double>>& rows) {
        ProjectModel& m = core->Model();
        AVAR v{};
        v.name = "druck";
        v.einheit = "bar";
        m.variablen.Append(v);
        TSpeicherprozRec s;
        InitSpeicherprozessRec(s);
        s.name = "KESSEL";
        s.spaltenzahl = 1;
        // The variable was appended just above, so Count() is its number; the model's lists count
        // from 1.
        s.spalten[0] = TOperandRef{1, std::uint16_t(m.variablen.Count()), 0};
        m.speicherprozesse.Append(s);
        testing_support::WriteStorageRows(m, midnight, rows);
    }
    // Answers the date question with the day.
    void AnswerDate() {
        // Only queues the answer; it runs when the command opens its dialog.
        dialogsRunner.Then([this](testing_support::TDialogDriver& d) {
            std::uint16_t day = 0, month = 0, year = 0;
            UnpackDate(day_, day, month, year);
            // The unpacked year counts from 1900: 126 becomes 2026.
            qobject_cast<QDateTimeEdit*>(d.Control(300))->setDate(QDate(1900 + year, month, day));
            d.Press(kIdOk);
        });
    }
    // Joins the recorded TextOut calls, one per line, as UTF-8, so that they can be searched for
    // the plain literals of this source, umlauts included.
    std::string Painted(TACW& window) {
        RecordingCanvas canvas(1400, 800);
        PaintWindow(window, canvas);
        std::string all;
        for (const std::string& call : canvas.CallsOf("TextOut")) all += Utf8(call) + "\n";
        return all;
    }

    // Packed as (year - 1900) * 10000 + month * 100 + day, here 126, 12 and 15.
    const TPackedDate day_ = 1261215;  // 15.12.2026
    // Initialised from day_, so it must stay declared after it.
    const TLinZeit midnight = DateSecsToLinZeit(day_, 0);
    testing_support::TScriptedDialogs dialogsRunner;
};

TEST_F(DayListCommandsTest, TheChangesOfTheDayAreListedFromTheLastValueBeforeMidnight) {
    TAW& main = StartProgram();
    // Of these rows two make events: 2 to 1 at 3600 and 1 to 0.5 at 7260. The row at 7200 repeats
    // its value, and the change to 7 falls after the day's end.
    MakeFile({{-60, 2}, {3600, 1}, {7200, 1}, {7260, 0.5}, {86400 + 10, 7}});
    ExecMainWindowCommand(main, 454);
    ASSERT_EQ(main.viewType, 18);
    AnswerDate();
    ExecChildWindowCommand(main, 855);
    ASSERT_EQ(main.viewType, 510) << LastBox();
    EXPECT_EQ(main.menuNumber, 171);
    const TDayListState& state = DayList();
    ASSERT_EQ(state.events.size(), 2u);
    EXPECT_EQ(state.events[0].time, midnight + 3600) << "against the row before midnight";
    EXPECT_EQ(state.events[0].oldValue, 2);
    EXPECT_EQ(state.events[0].newValue, 1);
    EXPECT_EQ(state.events[1].newValue, 0.5L);
    // The box names the rows at -60 and 86410 as first and last, yet counts 4 for the five rows
    // from one to the other.
    EXPECT_TRUE(BoxShown("Tag:" + DateToStr(day_) + " Datensätze:4\rEreignisse:2\rerster Eintrag:"_cp +
                         LinZeitToStr(midnight - 60) + "\rletzter Eintrag:" +
                         LinZeitToStr(midnight + 86410)))
        << LastBox();
    const std::string text = Painted(main);
    for (const char* shown : {"Tagesereignisse", "Einträge:2", "01:00:00", "02:01:00", "2.000 -> 1.000 bar"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown << ":\n" << text;
    // The list was opened on top of the process view, so leaving it brings type 18 back.
    LeaveView(main);
    EXPECT_EQ(main.viewType, 18);
}

TEST_F(DayListCommandsTest, AFullListSaysThatFurtherEventsAreNotCollected) {
    TAW& main = StartProgram();
    std::vector<std::pair<TLinZeit, double>> rows;
    // One row a minute with the values 0, 1, 0, 1 and so on: 449 changes within the day, more than
    // the 400 the list takes.
    for (int r = 0; r < 450; ++r) rows.push_back({TLinZeit(60 + 60 * r), double(r % 2)});
    rows.push_back({86400 + 10, 0});
    MakeFile(rows);
    ExecMainWindowCommand(main, 454);
    AnswerDate();
    ExecChildWindowCommand(main, 855);
    ASSERT_EQ(main.viewType, 510) << LastBox();
    EXPECT_EQ(DayList().events.size(), 400u);
    bool said = false;
    for (const TShownBox& box : HeadlessBoxes().shown)
        if (box.text.find("Ereignisse:400 (Liste voll: weitere Ereignisse nicht erfasst)") != std::string::npos) said = true;
    EXPECT_TRUE(said) << LastBox();
}

TEST_F(DayListCommandsTest, ADayWithoutChangesSaysSoAndStays) {
    TAW& main = StartProgram();
    // No row lies before midnight here, and the first row of the day, having nothing to be
    // compared with, is no event either.
    MakeFile({{3600, 1}, {7200, 1}, {86400 + 10, 1}});
    ExecMainWindowCommand(main, 454);
    AnswerDate();
    ExecChildWindowCommand(main, 855);
    EXPECT_EQ(main.viewType, 18);
    EXPECT_EQ(LastBox(), "Keine Ereignisse im Zeitraum");
}

// The evaluation kinds over rows (time, value) of one column.
TEST(EvaluateRowsTest, EachKindEvaluatesTheRowsOfTheDay) {
    // Kind 3 adds 1 + 2 + 3 = 6; kind 4 divides the sum 12 by 3 rows. Kind 5 leaves the result at
    // 0 and delivers minimum and maximum instead, which are compared for this kind alone.
    const struct {
        int kind;
        std::vector<std::pair<Extended, Extended>> rows;
        Extended result, minimum, maximum;
    } cases[] = {
        {1, {{0, 1}, {10, 1}, {20, 0}, {30, 1}}, 10, 1, 1},  // only rows 0 and 1 both above 0
        {2, {{0, 1}, {10, 1}, {20, 0}, {30, 1}}, 20, 1, 1},
        {3, {{0, 1}, {10, 2}, {20, 3}}, 6, 1, 1},
        {4, {{0, 2}, {10, 4}, {20, 6}}, 4, 2, 2},  // divided by all rows, the end's too
        {5, {{0, 2}, {10, -4}, {20, 6}}, 0, -4, 6},
        {6, {{0, 2}, {10, -4}, {20, 6}}, 2, 2, 2},
        {7, {{0, 2}, {10, -4}, {20, 6}}, 6, 2, 2},
        {8, {{0, 2}, {10, -4}, {20, 6}}, 4, 2, 2},
    };
    for (const auto& c : cases) {
        TSpeicherprozRec rec;
        InitSpeicherprozessRec(rec);
        rec.spaltenzahl = 9;
        SetColumnAggregate(rec, 1, std::uint8_t(c.kind));
        std::vector<std::vector<Extended>> rows;
        // Index 0 holds the time, so column n stands at index n. Column 9 carries the value too,
        // so its result of 0 does not come from zero data.
        for (const auto& [t, v] : c.rows) rows.push_back({t, v, 0, 0, 0, 0, 0, 0, 0, v});
        TEvaluationRow maximum{}, minimum{}, result{};
        // The first argument is the index of the last row, not the number of rows: 2 for three
        // rows, with the last one still evaluated.
        EvaluateRows(int(rows.size()) - 1, 0, rec, maximum, minimum, result, rows);
        EXPECT_NEAR(double(result[1]), double(c.result), 1e-9) << c.kind;
        if (c.kind == 5) {
            EXPECT_EQ(minimum[1], c.minimum);
            EXPECT_EQ(maximum[1], c.maximum);
        }
        EXPECT_EQ(result[9], 0) << "column 9 is never evaluated";
    }
}

TEST_F(DayListCommandsTest, TheDayEvaluationShowsMinimumAndMaximumOfTheDay) {
    TAW& main = StartProgram();
    // The 9 before midnight must stay out and the 7 after the day must count: the maximum is 7,
    // where the day's own rows would give 4.
    MakeFile({{-60, 9}, {3600, 1.5}, {7200, 4}, {7260, 0.5}, {86400 + 10, 7}});
    ExecMainWindowCommand(main, 454);
    // Without an evaluation kind nothing is evaluated.
    ExecChildWindowCommand(main, 858);
    // No date answer is queued yet: the refusal comes before the question for the day.
    EXPECT_EQ(main.viewType, 18);
    EXPECT_EQ(LastBox(), "Keine Auswertung definiert! Auswertung definieren im Menü Speicherprozesse\\Speichervariable"_cp);
    // Kind 5, minimum and maximum, on column 1 of the first process; the view already open takes
    // it up at the next 858.
    SetColumnAggregate(core->Model().speicherprozesse[1], 1, 5);
    AnswerDate();
    ExecChildWindowCommand(main, 858);
    ASSERT_EQ(main.viewType, 513) << LastBox();
    EXPECT_EQ(main.menuNumber, 171);
    // Unlike the day list, the evaluation starts at the day's first row, so the box names 3600 and
    // not -60.
    EXPECT_TRUE(BoxShown("Tag:" + DateToStr(day_) + " Datensätze:3\rerster Eintrag:"_cp +
                         LinZeitToStr(midnight + 3600) + "\rletzter Eintrag:" +
                         LinZeitToStr(midnight + 86410)))
        << LastBox();
    // Rows 3600 .. the first after the day: 1.5, 4, 0.5, 7.
    const TDailyEvaluationState& state = DailyEvaluationState();
    EXPECT_EQ(state.evaluation.minimum[1].ToExtended(), 0.5L);
    EXPECT_EQ(state.evaluation.maximum[1].ToExtended(), 7);
    const std::string text = Painted(main);
    for (const char* shown : {"Speicherprozess: 1 Tagesauswertung: ", "druck:", "Min:", "Max:", "(Min und Max)"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown << ":\n" << text;
}

}  // namespace
}  // namespace valdoran
