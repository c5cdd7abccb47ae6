// "Tagesauswertung" and "Monatsauswertung" of the storage-process view in
// the program that main() starts: the storage process's evaluation kinds
// over the rows of the day asked for (a row at 0:00 belongs to the day
// before), and one row per day of the month.
#include <gtest/gtest.h>

#include <QDate>
#include <QDateTimeEdit>

#include "foundation/text/cp1252.h"
#include "foundation/time/date_text.h"
#include "lists/storage/storage_lists.h"
#include "measure/files/measurement_file.h"
#include "measure/install_measurement_files.h"
#include "measure/recording/storage_aggregates.h"
#include "measure/recording/storage_files.h"
#include "project/records/record_helpers.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/support/dialog_driver.h"
#include "ui/mainwindow/commands/dispatchers.h"
#include "ui/mainwindow/commands/measurement_file_commands.h"
#include "ui/mainwindow/support/core_window_fixture.h"
#include "ui/mainwindow/support/storage_rows.h"

namespace valdoran {
namespace {

class EvaluationCommandsTest : public testing_support::CoreWindowProgramTest {
  protected:
    void TearDown() override {
        DailyEvaluationState() = TDailyEvaluationState{};
        MonthEvaluationState() = TMonthEvaluationState{};
        CoreWindowProgramTest::TearDown();
    }
    // Storage process 1 sampling "druck" with the kind; rows (seconds from
    // the day's midnight, value).
    void MakeFile(std::uint8_t kind, const std::vector<std::pair<TLinZeit, double>>& rows) {
        ProjectModel& m = core->Model();
        AVAR v{};
        v.name = "druck";
        m.variablen.Append(v);
        TSpeicherprozRec s;
        InitSpeicherprozessRec(s);
        s.name = "KESSEL";
        s.spaltenzahl = 1;
        s.spalten[0] = TOperandRef{1, std::uint16_t(m.variablen.Count()), 0};
        SetColumnAggregate(s, 1, kind);
        m.speicherprozesse.Append(s);
        testing_support::WriteStorageRows(m, midnight, rows);
    }
    void AnswerDate(TPackedDate date) {
        inputs.Then([date](testing_support::TDialogDriver& d) {
            std::uint16_t day = 0, month = 0, year = 0;
            UnpackDate(date, day, month, year);
            qobject_cast<QDateTimeEdit*>(d.Control(300))->setDate(QDate(1900 + year, month, day));
            d.Press(kIdOk);
        });
    }
    const TPackedDate day_ = 1261215;  // 15.12.2026
    const TLinZeit midnight = DateSecsToLinZeit(day_, 0);
    testing_support::TScriptedDialogs inputs;
};

TEST_F(EvaluationCommandsTest, TheDayEvaluationTakesTheRowsAfterMidnight) {
    TAW& main = StartProgram();
    // The 0:00 row (value 100) belongs to the 14th; the first row after the
    // day (value 7) closes the 15th.
    MakeFile(caSumme, {{0, 100}, {3600, 1}, {7200, 2}, {86400 + 10, 7}});
    ExecMainWindowCommand(main, 454);
    ASSERT_EQ(main.viewType, 18);
    AnswerDate(day_);
    ExecChildWindowCommand(main, 858);
    ASSERT_EQ(main.viewType, 513) << LastBox();
    EXPECT_EQ(main.menuNumber, 171);
    const TDailyEvaluationState& state = DailyEvaluationState();
    EXPECT_EQ(state.storageProcess, 1);
    EXPECT_EQ(state.date, day_);
    EXPECT_EQ(state.evaluation.result[1].ToExtended(), 1 + 2 + 7);  // pairs (1,1), (1,2), (2,3)
    EXPECT_TRUE(BoxShown("Tag:" + DateToStr(day_) + " Datensätze:2\rerster Eintrag:"_cp +
                         LinZeitToStr(midnight + 3600) + "\rletzter Eintrag:" + LinZeitToStr(midnight + 86410)))
        << LastBox();
}

TEST_F(EvaluationCommandsTest, WithoutAnEvaluationKindNothingIsEvaluated) {
    TAW& main = StartProgram();
    MakeFile(caOhne, {{3600, 1}, {7200, 2}});
    ExecMainWindowCommand(main, 454);
    ExecChildWindowCommand(main, 858);
    EXPECT_EQ(main.viewType, 18);
    EXPECT_EQ(LastBox(), "Keine Auswertung definiert! Auswertung definieren im Menü Speicherprozesse\\Speichervariable"_cp);
}

TEST_F(EvaluationCommandsTest, TheMonthEvaluationHasARowPerDay) {
    TAW& main = StartProgram();
    MakeFile(caLetzterWert, {{3600, 1}, {7200, 2}, {86400 + 3600, 5}, {2 * 86400 + 60, 9}});
    ExecMainWindowCommand(main, 454);
    AnswerDate(day_);
    ExecChildWindowCommand(main, 859);
    ASSERT_EQ(main.viewType, 514) << LastBox();
    const TMonthEvaluationState& month = MonthEvaluationState();
    ASSERT_EQ(month.rows.size(), 31u);
    EXPECT_EQ(month.heading.front(), "Datum");
    EXPECT_EQ(month.rows[14].front(), "15");
    ASSERT_EQ(month.rows[14].size(), 2u);  // the 15th: its last row is the 16th's first
    EXPECT_EQ(month.rows[14][1], "5");
    EXPECT_EQ(month.rows[0], std::vector<std::string>{"1"});  // no rows
    EXPECT_NE(month.title.find("Monatsauswertung: "), std::string::npos);
}

}  // namespace
}  // namespace valdoran
