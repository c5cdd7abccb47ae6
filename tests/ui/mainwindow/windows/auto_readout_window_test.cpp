// The "Autoauslesen" window: its rows show the slave's read-out state, its
// popup switches the read-out on (only with a slave connection set up) and
// off, and the read-out settings command of the connection menu shows it.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMenuBar>

#include "comm/record/com_param_rec.h"
#include "dialogs/settings/small_settings_dialogs.h"
#include "foundation/files/files.h"
#include "foundation/text/cp1252.h"
#include "foundation/time/dates.h"
#include "foundation/time/system_clock.h"
#include "project/files/project_files.h"
#include "ui/framework/support/dialog_driver.h"
#include "ui/mainwindow/commands/project_monitoring_commands.h"
#include "ui/mainwindow/support/core_window_fixture.h"
#include "ui/mainwindow/windows/child_window.h"
#include "ui/mainwindow/windows/extra_windows.h"

namespace valdoran {
namespace {

TEST(AutoReadoutRowsTest, TheRowsShowTheStateAndWhileActiveTheTimeLeft) {
    const TLinZeit next = DateSecsToLinZeit(1261219, 8 * 3600 + 30 * 60);
    const struct {
        AutoReadoutState state;
        std::vector<std::string> rows;
    } cases[] = {
        {{true, true, 5400, next, next - (2 * 3600 + 3 * 60 + 4)},
         {"Autoauslesen aktiviert: JA", "Autoauslesen eingeschaltet: JA", "Leseabstand(h): 1.5",
          Cp1252("Nächster Auslesevorgang: 19.12.26 08:30:00"), "in (h:m:s): 02:03:04"}},
        // Not active: no row with the time left.
        {{false, false, 3600, next, next - 10},
         {"Autoauslesen aktiviert: NEIN", "Autoauslesen eingeschaltet: NEIN", "Leseabstand(h): 1",
          Cp1252("Nächster Auslesevorgang: 19.12.26 08:30:00")}},
        // Overdue: nothing left; more than a day left counts the hours on.
        {{true, false, 1800, next, next + 50},
         {"Autoauslesen aktiviert: JA", "Autoauslesen eingeschaltet: NEIN", "Leseabstand(h): 0.5",
          Cp1252("Nächster Auslesevorgang: 19.12.26 08:30:00"), "in (h:m:s): 00:00:00"}},
        {{true, true, 3600, next, next - (30 * 3600 + 1)},
         {"Autoauslesen aktiviert: JA", "Autoauslesen eingeschaltet: JA", "Leseabstand(h): 1",
          Cp1252("Nächster Auslesevorgang: 19.12.26 08:30:00"), "in (h:m:s): 30:00:01"}},
    };
    for (const auto& c : cases) EXPECT_EQ(AutoReadoutRows(c.state), c.rows);
}

class AutoReadoutWindowTest : public testing_support::CoreWindowProgramTest {
  protected:
    void TearDown() override {
        AutoReadout() = TAutoReadout{};
        CoreWindowProgramTest::TearDown();
    }
    // The popup of the window opened by a right click, and its option.
    QAction* PopupOption(tzusatzform& form, int code) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(20, 20), form.mapToGlobal(QPoint(20, 20)));
        QApplication::sendEvent(&form, &event);
        const auto menus = form.findChildren<QMenu*>();
        if (menus.isEmpty()) return nullptr;
        for (QAction* a : menus.back()->actions())
            if (a->data().toInt() == code) return a;
        return nullptr;
    }
};

TEST_F(AutoReadoutWindowTest, TheSettingsCommandShowsTheWindowWhosePopupSwitchesTheReadOut) {
    TAW& main = StartProgram(true);
    tzusatzform* form = ExtraWindows().autoauslesen;
    ASSERT_NE(form, nullptr) << "made at start-up";
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->kind, zkAutoauslesen);
    EXPECT_EQ(form->tag(), 507);
    EXPECT_EQ(form->windowTitle(), "Autoauslesen");
    EXPECT_EQ(form->menuBar, nullptr);

    // Systemdaten, Verbindung, "Autoauslesen..": the schedule, then the window.
    testing_support::TScriptedDialogs windows;
    windows.Then([](testing_support::TDialogDriver& d) {
        d.SetText(aaDatum, "");
        d.SetText(aaZeit, "08:00:00");
        d.SetText(aaAbstand, "2");
        d.SetChecked(aaAktiv, true);
        d.Press(1);
    });
    Choose(main, 856);
    ASSERT_TRUE(form->isVisible());
    EXPECT_EQ(GetAutoAuslesen(core->Model().param).abstandS, 7200);
    std::vector<std::string> rows = form->InfoRows();
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0], "Autoauslesen aktiviert: JA");
    EXPECT_EQ(rows[1], "Autoauslesen eingeschaltet: NEIN");
    EXPECT_EQ(rows[2], "Leseabstand(h): 2");

    // Without a slave connection the switch stays off and the user is told.
    const auto codes = ZusatzPopupOptions(zkAutoauslesen);
    ASSERT_EQ(codes.size(), 3u);
    EXPECT_EQ(codes[0].first, 861);
    EXPECT_EQ(codes[1].first, 862);
    EXPECT_EQ(codes[2].first, 891);
    const std::string base = core->Session().base;
    ASSERT_FALSE(base.empty());
    const std::string scm = ProjektFileName(base, ".SCM");
    if (FileExists(scm)) ASSERT_TRUE(EraseFile(scm));
    HeadlessBoxes().Clear();
    QAction* on = PopupOption(*form, 861);
    ASSERT_NE(on, nullptr);
    on->trigger();
    EXPECT_FALSE(AutoReadout().on);
    EXPECT_TRUE(BoxShown(Cp1252("Autoauslesen nicht möglich: keine Slave-Verbindung eingerichtet")));

    // With the project's slave connection stored it switches on, and off.
    ASSERT_TRUE(SaveComParam(scm, TComParamRec{}));
    PopupOption(*form, 861)->trigger();
    EXPECT_TRUE(AutoReadout().on);
    EXPECT_EQ(form->InfoRows()[1], "Autoauslesen eingeschaltet: JA");
    PopupOption(*form, 862)->trigger();
    EXPECT_FALSE(AutoReadout().on);

    // Switched on, closing asks first; while the program ends it does not.
    PopupOption(*form, 861)->trigger();
    HeadlessBoxes().Clear();
    HeadlessBoxes().answers = {false};
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(AutoReadout().on);
    EXPECT_TRUE(BoxShown(Cp1252("Autoauslesen wird deaktiviert! Schließen?")));
    HeadlessBoxes().Clear();
    ProgramClosing = true;
    EXPECT_TRUE(form->close());
    ProgramClosing = false;
    EXPECT_TRUE(HeadlessBoxes().shown.empty());
}

}  // namespace
}  // namespace valdoran
