// The settings commands in the program that main() starts: "Einstellungen.."
// opens the project settings notebook, whose cycle time the next run's
// timer follows; "Systemeinstellungen.." opens the program settings, which
// are then written at the program end; the user-program commands open their
// dialogs on the project's settings.
#include <gtest/gtest.h>

#include <utility>

#include <memory>

#include "dialogs/settings/program_notebook.h"
#include "dialogs/settings/project_notebook.h"
#include "dialogs/settings/project_settings_pages.h"
#include "dialogs/settings/small_settings_dialogs.h"
#include "engine/program/program_startup.h"
#include "engine/support/counting_project.h"
#include "engine/support/statement_test_support.h"
#include "foundation/files/files.h"
#include "foundation/messages/messages.h"
#include "foundation/text/cp1252.h"
#include "project/code/routine_records.h"
#include "project/files/file_names.h"
#include "project/model/change_flags.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/dialogs/dialog_item_values.h"
#include "ui/framework/dialogs/dialog_settings.h"
#include "ui/framework/support/dialog_driver.h"
#include "foundation/drawing/printing.h"
#include "foundation/numbers/real_text.h"
#include "project/program/program_data_files.h"
#include "ui/mainwindow/commands/dispatchers.h"
#include "ui/mainwindow/commands/settings_commands.h"
#include "ui/mainwindow/run/project_run.h"
#include "ui/mainwindow/run/run_display.h"
#include "ui/mainwindow/support/core_window_fixture.h"
#include "ui/mainwindow/support/hand_deadlines.h"
#include "ui/mainwindow/windows/child_window.h"
#include "dialogs/settings/project_settings_pages.h"
#include <QComboBox>

namespace valdoran {
namespace {

using testing_support::TDialogDriver;

class SettingsCommandTest : public testing_support::CoreWindowProgramTest {
  protected:
    TAW& Start() {
        TAW& main = StartProgram();
        auto hand = std::make_unique<testing_support::HandDeadlines>();
        deadlines = hand.get();
        main.timers.Find(kTimerRunCycle)->SetTickSource(std::move(hand));
        testing_support::MakeCountingProject(core->Model(), 10);
        return main;
    }
    TProjektParamRec& P() { return core->Model().param; }
    // Taking program settings over sets the program-wide number format.
    void TearDown() override {
        CoreWindowProgramTest::TearDown();
        DefaultNumberFormat = savedFormat;
    }
    const TNumberFormat savedFormat = DefaultNumberFormat;
    testing_support::HandDeadlines* deadlines = nullptr;
};

TEST_F(SettingsCommandTest, TheProjectNotebookChangesTheCycleTheNextRunUses) {
    TAW& main = Start();
    testing_support::TScriptedDialogs dialogs;
    dialogs.Then([](TDialogDriver& d) {
        auto& n = dynamic_cast<TProjektNotebookDlg&>(d.dialog);
        SetDlgItemStr(n.Page(3), ptBasistakt, "25");
        SetDlgItemChecked(n.Page(2), paRechenfehler, true);
        d.Press(kIdOk);
    });
    ExecMainWindowCommand(main, 137);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].caption, "Projektdaten");
    EXPECT_EQ(P().basistaktUs, 25000);
    EXPECT_EQ(P().rechenfehlerIgnorieren, 1);
    EXPECT_EQ(core->Model().changeFlags[cfProjekt], kChangedByEditor);

    Choose(main, 210);  // "Ausführen"
    Choose(main, 240);  // "Starten"
    ASSERT_TRUE(core->Running());
    EXPECT_EQ(deadlines->interval, 25);
    Choose(main, 241);  // "Abbrechen"

    // The notebook opens again on the page it was left on; Cancel keeps all.
    int page = 0;
    dialogs.Then([&](TDialogDriver& d) {
        page = dynamic_cast<TProjektNotebookDlg&>(d.dialog).CurrentPage();
        d.Press(kIdCancel);
    });
    core->Model().changeFlags[cfProjekt] = 0;
    ExecMainWindowCommand(main, 137);
    EXPECT_EQ(page, 1);
    EXPECT_EQ(core->Model().changeFlags[cfProjekt], 0);
}

// "Start-Ablaufzeigart" of the "Projektdaten" page chooses the display the
// next run starts in; "Visualisierung" starts it in the visualisation.
TEST_F(SettingsCommandTest, TheStartDisplayChosenOnTheDataPageIsTheOneTheRunShows) {
    TAW& main = Start();
    const struct {
        int entry;
        std::uint8_t mode;
    } cases[] = {{0, kRunDisplayMessages},
                 {1, kRunDisplayOverview},
                 {4, kRunDisplayVisu},
                 {5, kRunDisplayTextOutput}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        testing_support::TScriptedDialogs dialogs;
        dialogs.Then([&c](TDialogDriver& d) {
            auto& n = dynamic_cast<TProjektNotebookDlg&>(d.dialog);
            SetDlgComboSel(n.Page(1), pjStartAnzeige, c.entry);
            d.Press(kIdOk);
        });
        ExecMainWindowCommand(main, 137);
        ASSERT_EQ(dialogs.shown.size(), 1u);
        Choose(main, 210);  // "Ausführen"
        Choose(main, 240);  // "Starten"
        ASSERT_TRUE(core->Running());
        EXPECT_EQ(main.runDisplayMode, c.mode);
        Choose(main, 241);  // "Abbrechen"
        EXPECT_FALSE(core->Running());
        if (main.viewType != 0) ExecMainWindowCommand(main, 100);
    }
}

// The run options of the "Ausführung" page change what the next run does:
// with "Rechenfehler ignorieren" a statement whose logarithm fails goes on
// counting, without it the run stops at its first cycle; with
// "Protokolldatei anlegen" the run's protocol lines reach the project's
// protocol file, without it the file is not made.
TEST_F(SettingsCommandTest, TheRunOptionsChangeWhatTheNextRunDoes) {
    TAW& main = Start();
    ProjectModel& m = core->Model();
    SetProjektFileNames(core->Session().fileNames, "LAUF");
    const std::string protocol = m.protokoll.fileNameSource ? m.protokoll.fileNameSource() : "";
    ASSERT_FALSE(protocol.empty());
    anweisung& count = m.anweisungen->items[1];
    const std::string text = "zaehlstand = zaehlstand + 1; beendet = ln(0);";
    SetRoutineText(count.text, text);
    ASSERT_TRUE(testing_support::CompileStatement(m, text, count.code));
    const auto counter = [&m] { return m.variablen[1].wert.ToExtended(); };
    for (const bool option : {false, true}) {
        SCOPED_TRACE(option);
        EraseFile(protocol);
        m.variablen[1].wert = TReal6::From(0);
        testing_support::TScriptedDialogs dialogs;
        dialogs.Then([option](TDialogDriver& d) {
            auto& n = dynamic_cast<TProjektNotebookDlg&>(d.dialog);
            SetDlgItemChecked(n.Page(2), paRechenfehler, option);
            SetDlgItemChecked(n.Page(2), paProtokolldatei, option);
            d.Press(kIdOk);
        });
        ExecMainWindowCommand(main, 137);
        EXPECT_EQ(P().rechenfehlerIgnorieren, option ? 1 : 0);
        EXPECT_EQ(P().protokolldatei, option ? 1 : 0);
        HeadlessBoxes().answers = {true, true, true};
        Choose(main, 210);  // "Ausführen"
        Choose(main, 240);  // "Starten"
        for (int k = 0; k < 4 && core->Running(); ++k) deadlines->Pass(1);
        if (option) {
            EXPECT_TRUE(core->Running());
            EXPECT_EQ(counter(), 4);
        } else {
            EXPECT_LE(counter(), 1);
        }
        if (core->Running()) Choose(main, 241);  // "Abbrechen"
        EXPECT_FALSE(core->Running());
        EXPECT_EQ(FileExists(protocol), option) << protocol;
        if (main.viewType != 0) ExecMainWindowCommand(main, 100);
    }
}

// "Druckerzusatzeinstellungen": both numbers take 0..65535; one beyond is
// refused with its range and the dialog stays open; OK stores both, the
// print jobs' line spacing follows and the settings are marked; Cancel
// changes nothing.
TEST_F(SettingsCommandTest, ThePrinterExtrasTakeSixteenBitNumbers) {
    TAW& main = Start();
    PrinterExtras() = TPrinterExtras{};
    PrintLineSpacing = 0;
    core->Data().files.MarkChanged(pdParam, false);
    testing_support::TScriptedDialogs dialogs;
    int refused = -1;
    dialogs.Then([&refused](TDialogDriver& d) {
        EXPECT_EQ(d.Record(kLabelIdBase)->caption.str(), Cp1252("Einrückung (Zeichen)"));
        EXPECT_EQ(d.Record(kLabelIdBase + 1)->caption.str(), "Zeilenabstand (Pixel,0=Default)");
        d.SetText(300, "65536");
        d.SetText(301, "12");
        refused = d.Press(kIdOk);
        d.SetText(300, "65535");
        d.Press(kIdOk);
    });
    ExecMainWindowCommand(main, 722);
    ASSERT_GE(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown.back().caption, "Druckerzusatzeinstellungen");
    EXPECT_EQ(refused, 0);
    // The refusal names the range.
    bool rangeSaid = false;
    for (const auto& b : HeadlessBoxes().shown)
        rangeSaid = rangeSaid || b.text.find("65535") != std::string::npos;
    for (const auto& shown : dialogs.shown)
        rangeSaid = rangeSaid || shown.text.find("65535") != std::string::npos;
    EXPECT_TRUE(rangeSaid);
    EXPECT_EQ(PrinterExtras().indentation, 65535);
    EXPECT_EQ(PrinterExtras().lineSpacing, 12);
    EXPECT_EQ(PrintLineSpacing, 12);
    EXPECT_TRUE(core->Data().ParamChanged());

    core->Data().files.MarkChanged(pdParam, false);
    dialogs.Then([](TDialogDriver& d) {
        d.SetText(300, "0");
        d.SetText(301, "0");
        d.Press(kIdCancel);
    });
    ExecMainWindowCommand(main, 722);
    EXPECT_EQ(PrinterExtras().indentation, 65535);
    EXPECT_EQ(PrinterExtras().lineSpacing, 12);
    EXPECT_FALSE(core->Data().ParamChanged());

    // The print module keeps the spacing in a byte.
    for (auto [spacing, applied] : {std::pair{0, 0}, {11, 11}, {255, 255}, {300, 255}}) {
        PrinterExtras().lineSpacing = std::uint16_t(spacing);
        ApplyPrinterLineSpacing();
        EXPECT_EQ(PrintLineSpacing, applied) << spacing;
    }
    PrinterExtras() = TPrinterExtras{};
    PrintLineSpacing = 0;
}

// "PvarDsNr-Test": the radio choice starts from the choice kept and keeps
// the one taken; Cancel keeps the old one.
TEST_F(SettingsCommandTest, TheProcessVariableLinkDisplayIsChosen) {
    TAW& main = Start();
    PVarLinkDisplay() = 0;
    testing_support::TScriptedDialogs dialogs;
    std::vector<std::string> choices;
    dialogs.Then([&](TDialogDriver& d) {
        choices = {d.Text(300), d.Text(301)};
        d.SetChecked(301, true);
        d.Press(kIdOk);
    });
    ExecMainWindowCommand(main, 878);
    EXPECT_EQ(choices, (std::vector<std::string>{"Bei Verknüpfungen mit Prozessvariablen den Wert anzeigen"_cp,
                                                 "Bei Verknüpfungen mit Prozessvariablen die Datensatznummer anzeigen"_cp}));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].caption, "PVAR-DSNR-Test w\xE4hlen");
    EXPECT_EQ(PVarLinkDisplay(), 1);
    dialogs.Then([](TDialogDriver& d) {
        d.SetChecked(300, true);
        d.Press(kIdCancel);
    });
    ExecMainWindowCommand(main, 878);
    EXPECT_EQ(PVarLinkDisplay(), 1);
    PVarLinkDisplay() = 0;
}

TEST_F(SettingsCommandTest, TheProgramSettingsAreMarkedForSavingWhenTaken) {
    TAW& main = Start();
    testing_support::TScriptedDialogs dialogs;
    dialogs.Then([](TDialogDriver& d) {
        auto& n = dynamic_cast<TProgramNotebookDlg&>(d.dialog);
        SetDlgItemChecked(n.Page(1), peBaumlisten, true);
        d.Press(kIdOk);
    });
    core->Data().files.MarkChanged(pdParam, false);
    ExecMainWindowCommand(main, 389);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].caption, "System-Einstellungen");
    EXPECT_EQ(core->Data().param.listsAsTrees, 1);
    EXPECT_TRUE(core->Data().ParamChanged());

    core->Data().files.MarkChanged(pdParam, false);
    dialogs.Then([](TDialogDriver& d) { d.Press(kIdCancel); });
    ExecMainWindowCommand(main, 389);
    EXPECT_FALSE(core->Data().ParamChanged());
}

TEST_F(SettingsCommandTest, TheUserProgramCommandsOpenTheirDialogs) {
    TAW& main = Start();
    testing_support::TScriptedDialogs dialogs;
    dialogs.Then([](TDialogDriver& d) {
        d.SetText(upProgrammname, "Anlage");
        d.Press(kIdOk);
    });
    ExecMainWindowCommand(main, 908);
    EXPECT_EQ(P().programmname.str(), "Anlage");
    dialogs.Then([](TDialogDriver& d) {
        d.SetChecked(kInputIdBase, true);  // "Das Projekt startet automatisch"
        d.Press(kIdOk);
    });
    ExecMainWindowCommand(main, 748);
    EXPECT_EQ(P().anwenderRechte.autoStart, 1);
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].caption, "Benutzerdaten wählen"_cp);
    EXPECT_EQ(dialogs.shown[1].caption, "Benutzerparameter wählen"_cp);
}

// Each settings notebook hosts one dialog per page; whichever button closes
// it, the hint line goes back to the dialog that had it before (none here),
// and the menu's next hint writes into no dialog of the closed notebook.
TEST_F(SettingsCommandTest, TheHintLineOfAClosedNotebookIsGoneWithIt) {
    TAW& main = Start();
    DialogSettings.hintLine = true;
    struct TCase {
        TCommandCode command;
        int button;
    };
    const TCase cases[] = {{137, kIdOk}, {137, kIdCancel}, {389, kIdOk}, {389, kIdCancel}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.command) + " closed by " + std::to_string(c.button));
        testing_support::TScriptedDialogs dialogs;
        Tvxdialog* whileOpen = nullptr;
        dialogs.Then([&](TDialogDriver& d) {
            whileOpen = HintLineDialog();
            ShowHintText("Hinweis im offenen Dialog");
            d.Press(c.button);
        });
        ExecMainWindowCommand(main, c.command);
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_NE(whileOpen, nullptr);
        EXPECT_EQ(HintLineDialog(), nullptr);
        ShowHintText("Hinweis aus dem Menü"_cp);
    }
}

}  // namespace
}  // namespace valdoran

namespace valdoran {
namespace {

// "Kamerasteuerung": the kind chosen becomes the project's camera control
// (kind, mouse steering, control on) and is offered first the next time;
// without a joystick only the kinds 0..2 are offered.
TEST_F(SettingsCommandTest, TheCameraControlKindChosenGoesIntoTheProject) {
    TAW& main = Start();
    SettingsEnvironment().joystickAvailable = false;
    RememberedCameraControlKind() = 5;
    std::vector<std::string> offered;
    testing_support::TScriptedDialogs dialogs;
    dialogs.Then([&offered](TDialogDriver& d) {
        auto* combo = d.dialog.Form()->findChild<QComboBox*>();
        ASSERT_NE(combo, nullptr);
        for (int k = 0; k < combo->count(); ++k) offered.push_back(FromQString(combo->itemText(k)));
        EXPECT_EQ(combo->currentIndex(), 2);  // the remembered kind, limited
        combo->setCurrentIndex(1);
        d.Press(kIdOk);
    });
    core->Model().changeFlags[cfProjekt] = 0;
    ExecChildWindowCommand(main, 921);
    ASSERT_EQ(offered.size(), 3u);
    EXPECT_EQ(offered[0], "0 Keine Kamerasteuerung");
    EXPECT_EQ(RememberedCameraControlKind(), 1);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&P());
    EXPECT_EQ(bytes[2284], 1);  // the kind
    EXPECT_EQ(bytes[2276], 1);  // mouse steering
    EXPECT_EQ(bytes[2277], 0);  // no joystick
    EXPECT_EQ(bytes[2472], 1);  // camera control on
    EXPECT_NE(core->Model().changeFlags[cfProjekt], 0);

    dialogs.ThenPress(kIdCancel);
    ExecChildWindowCommand(main, 921);
    EXPECT_EQ(RememberedCameraControlKind(), 1);
}

}  // namespace
}  // namespace valdoran
