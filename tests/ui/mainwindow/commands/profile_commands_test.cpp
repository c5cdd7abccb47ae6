// The start profiles, the graph colours, the data refreshed by SMS and the
// outside files' keys in the program that main() starts: each chosen as the
// user chooses it, with what it leaves in the project.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/program/program_startup.h"
#include "foundation/drawing/recording_canvas.h"
#include "foundation/drawing/text_screen.h"
#include "foundation/files/files.h"
#include "foundation/files/path_map.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/text_hooks.h"
#include "measure/profiles/profile_files.h"
#include "measure/profiles/profile_records.h"
#include "measure/profiles/profile_table.h"
#include "platform/keys.h"
#include "project/files/file_names.h"
#include "project/files/project_files.h"
#include "project/model/change_flags.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/support/dialog_driver.h"
#include "ui/framework/views/view_types.h"
#include "ui/mainwindow/commands/command_state.h"
#include "ui/mainwindow/commands/dispatchers.h"
#include "ui/mainwindow/commands/graph_window_commands.h"
#include "ui/mainwindow/commands/profile_commands.h"
#include "ui/mainwindow/commands/profile_window_commands.h"
#include "ui/mainwindow/commands/resource_commands.h"
#include "ui/mainwindow/input/window_mouse.h"
#include "ui/mainwindow/menus/menu_state.h"
#include "ui/mainwindow/program/main_hooks.h"
#include "ui/mainwindow/support/core_window_fixture.h"
#include "ui/mainwindow/views/view_stack.h"
#include "ui/mainwindow/windows/child_kinds.h"
#include "ui/mainwindow/windows/child_window.h"
#include "ui/mainwindow/windows/main_window.h"

namespace valdoran {
namespace {

using testing_support::TDialogDriver;

// Drives the program's commands and shortcuts with scripted answers, then checks the project they
// leave behind. Dialog scripts are queued in windows, while file dialogs take their replies from
// dialogs.answers and message boxes from HeadlessBoxes().answers; each has to be filled before the
// command that asks. The profile tests further down add a stored definition and its data file, and
// follow the rows from that file through the working table, the export, the import and the graph.
class ProfileCommandsTest : public testing_support::CoreWindowProgramTest {
  protected:
    void SetUp() override {
        CoreWindowProgramTest::SetUp();
        StartProgram(true);
        // Boxes shown during the start are dropped, so LastBox and BoxShown speak only of what the
        // test itself caused.
        HeadlessBoxes().Clear();
    }
    ProjectModel& Model() { return core->Model(); }
    testing_support::TScriptedDialogs windows;
};

TEST_F(ProfileCommandsTest, TheStartProfilesAreChosenFromTheMenu) {
    TProfilparamRec d;
    d.name = "Rampe";
    StoreProfilparam(Model(), 1, d);
    Model().param.profilZahl = 1;
    // Cleared so that the flag found after OK must come from the command and not from the
    // preparation above.
    Model().changeFlags[cfProjekt] = 0;
    windows.Then([](TDialogDriver& d) {
        // The selection lists count from item 300 for memory 1, so memory 7 is item 306. Entry 1
        // is profile 1, which is why further1980[7] becomes 1.
        d.Select(300 + 6, 1);  // memory 7
        d.Press(kIdOk);
    });
    ExecChildWindowCommand(*WindowTable[1], 418);
    ASSERT_EQ(windows.shown.size(), 1u);
    EXPECT_EQ(windows.shown[0].caption, "Anfangs-Profile");
    EXPECT_EQ(Model().param.further1980[7], 1);
    EXPECT_EQ(Model().changeFlags[cfProjekt], kChangedByEditor);
    EXPECT_EQ(MenuListCount(mlStartProfiles), 1);  // "vorab geladene Profile (1).."

    // Cancelled: nothing changes.
    Model().changeFlags[cfProjekt] = 0;
    windows.Then([](TDialogDriver& d) {
        // Entry 0 would change memory 7 from 1 to 0 if it were taken over, so the 1 found below
        // shows that Cancel discarded it.
        d.Select(300 + 6, 0);
        d.Press(kIdCancel);
    });
    ExecChildWindowCommand(*WindowTable[1], 418);
    EXPECT_EQ(Model().param.further1980[7], 1);
    EXPECT_EQ(Model().changeFlags[cfProjekt], 0);
}

TEST_F(ProfileCommandsTest, TheGraphColoursAndTheSmsRefresh) {
    Model().changeFlags[cfProjekt] = 0;
    const std::uint8_t before = Model().param.farbindexTabelle[2];
    windows.Then([before](TDialogDriver& d) {
        // Picks a colour that differs from the present one: 6 if it was 5, otherwise 5. The check
        // below therefore cannot pass on an unchanged table. Item 302 belongs to index 2 of the
        // table.
        d.Select(302, before == 5 ? 6 : 5);  // "Funktion 0"
        d.Press(kIdOk);
    });
    ExecMainWindowCommand(*MainWindow(), 274);
    EXPECT_EQ(windows.shown.back().caption, "Farben wählen"_cp);
    EXPECT_EQ(Model().param.farbindexTabelle[2], before == 5 ? 6 : 5);
    EXPECT_EQ(Model().changeFlags[cfProjekt], kChangedByEditor);

    // Without a phone the SMS is not sent, and the user is told so when the
    // line's worker has handed the failure back to the loop.
    HeadlessBoxes().answers = {true};
    ExecMainWindowCommand(*MainWindow(), 778);
    EXPECT_TRUE(BoxShown("Befehl per SMS senden?"));
    QElapsedTimer waited;
    waited.start();
    // The failure reaches the box through the event loop, so events have to be processed while
    // waiting. The wait ends after 10000 ms at the latest, and the check after the loop then
    // reports the missing box.
    while (LastBox() != "Fehler beim Senden der SMS!" && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(LastBox(), "Fehler beim Senden der SMS!");
}

TEST_F(ProfileCommandsTest, CtrlRListsTheOutsideFilesAndCtrlShiftRPacksThem) {
    const std::string folder = core->Session().folder;
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // on disk before the shortcut looks for it. MapPath turns the path with the backslash into one
    // the host can open.
    std::ofstream(MapPath(folder + "\\titel.bmp")) << "BM";
    Model().param.bitmapdatei = "titel.bmp";
    Model().param.titelBitmap = 0;  // listed although not in use
    TACW& w = *WindowTable[1];
    w.Show();
    w.Activate();
    const auto& key = MainWindowHooks().shortCut;
    ASSERT_TRUE(key);
    ASSERT_TRUE(key(TKeyEvent{'R', kCtrl}));
    TACW* shown = KeyboardWindow();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->viewType, 516);
    ASSERT_NE(ResourceInfoList(*shown), nullptr);

    ASSERT_TRUE(key(TKeyEvent{'R', TShiftState(kCtrl | kShift)}));
    EXPECT_TRUE(FileExists(core->Session().base + ".RSX"));
    // The shortcut handler returns true only for keys it takes; a plain R is left to others.
    EXPECT_FALSE(key(TKeyEvent{'R', 0}));
}

TEST_F(ProfileCommandsTest, CtrlTOpensTheTestViewAndCtrlShiftTTheTutor) {
    TAW& main = *MainWindow();
    main.Show();
    main.Activate();
    const auto& key = MainWindowHooks().shortCut;
    ASSERT_TRUE(key);
    HeadlessBoxes().Clear();
    ASSERT_TRUE(key(TKeyEvent{'T', kCtrl}));
    TACW* shown = KeyboardWindow();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->viewType, kViewTest) << LastBox();

    // The tutor's state lies outside the fixture. It is set to false first so that true can only
    // come from the shortcut, and set back afterwards so that no later test finds the tutor
    // running.
    Tutor().active = false;
    ASSERT_TRUE(key(TKeyEvent{'T', TShiftState(kCtrl | kShift)}));
    EXPECT_TRUE(Tutor().active);
    Tutor().active = false;
    EXPECT_FALSE(key(TKeyEvent{'T', TShiftState(kCtrl | kAlt)}));
}

// No menu option carries the export of the system elements: Ctrl+Shift+E
// runs it, asking for its eight files one after another (all cancelled
// here, so none is written).
TEST_F(ProfileCommandsTest, CtrlShiftEExportsTheSystemElements) {
    TAW& main = *MainWindow();
    main.Show();
    main.Activate();
    const auto& key = MainWindowHooks().shortCut;
    ASSERT_TRUE(key);
    // Emptied so that the count of eight covers only the file dialogs this shortcut opens.
    dialogs.asked.clear();
    ASSERT_TRUE(key(TKeyEvent{'E', TShiftState(kCtrl | kShift)}));
    EXPECT_EQ(dialogs.asked.size(), 8u);
    // On a German keyboard under Windows, AltGr arrives as Ctrl+Alt and AltGr+E types the euro
    // sign, so this combination must not start the export.
    EXPECT_FALSE(key(TKeyEvent{'E', TShiftState(kCtrl | kAlt)}));
}

}  // namespace
}  // namespace valdoran

namespace valdoran {
namespace {

// A project in "projekte" with profile 1 of three rows bound to a variable.
class ProfileWindowTest : public testing_support::CoreWindowProgramTest {
  protected:
    // Opens the project first, since the model and the session's base name used below belong to
    // it. Then it adds the variable, the definition of profile 1 and the data file, and returns
    // the main window with no boxes recorded.
    TAW& StartWithProfile() {
        TAW& main = StartProgram(true);
        // The file dialog opens while Choose runs, so its answer has to be there beforehand.
        dialogs.answers = {dir / "projekte/ALPHA.PRJ"};
        Choose(main, 130);
        ProjectModel& m = core->Model();
        AVAR v;
        v.name = "Druck";
        v.einheit = "bar";
        m.variablen.Append(v);
        TProfilparamRec d;
        d.name = "Rampe";
        d.spaltenzahl = 2;
        d.interpolation = kInterpolLinear;
        // Index of the last row, counted from 0: 2 stands for three rows, which the profile list
        // shows as 3.
        d.letzterDs = 2;
        d.quellen[1] = {1, 1, 0};
        StoreProfilparam(m, 1, d);
        m.param.profilZahl = 1;
        TProfilDaten t{};
        const Extended rows[][2] = {{0, 0}, {10, 100}, {20, 50}};
        // Rows count from 0 but columns from 1, hence c - 1 in the array. For r = 1 and c = 2 this
        // stores rows[1][1], the value 100 at selector 10.
        for (int r = 0; r < 3; ++r)
            for (int c = 1; c <= 2; ++c) SetProfilValue(r, c, 2, t, rows[r][c - 1]);
        EXPECT_TRUE(SaveProfilDaten(m, core->Session().base + ".P1", d, t));
        HeadlessBoxes().Clear();
        return main;
    }
    std::string Win(const std::string& file) const { return WindowsPathOf(dir / file); }
    void TearDown() override {
        // The tests install callbacks that hold references to their local variables. They must go
        // before another test could call them, when those variables no longer exist.
        ProfilDialogs() = {};
        CoreWindowProgramTest::TearDown();
    }
    // The values of profile n's file, row r, column c of count columns.
    Extended FileValue(int n, int r, int c, int count) {
        // Reads the file anew instead of the working table, so it shows what was really saved. The
        // count must be the number of columns the file has at that moment: 2 as prepared, 3 after
        // a conversion.
        TProfilparamRec d = LoadProfilparam(core->Model(), n);
        TProfilDaten t{};
        EXPECT_TRUE(LoadProfilDaten(core->Session().base + ".P" + std::to_string(n), n, d, t));
        return GetProfilValue(r, c, count, t);
    }
    // The profile list of the extra window, profile 1 chosen.
    TACW& ProfilList(TAW& main) {
        Choose(main, 250);
        // Stands in for the user's click on a row; the commands for saving as and for changing a
        // profile start from this number.
        ChosenProfil() = 1;
        return *WindowTable[cwExtraList];
    }
    void AnswerNumber(const char* n) {
        // One call answers one dialog, so it is repeated before each command that asks for a
        // number. Only the pointer is captured, so the text must live until the dialog has run, as
        // a string literal does.
        windows.Then([n](TDialogDriver& d) {
            d.SetText(300, n);
            d.Press(kIdOk);
        });
    }
    testing_support::TScriptedDialogs windows;
};

TEST_F(ProfileWindowTest, TheListTheRowsTheSelectorsTheExportAndTheImport) {
    TAW& main = StartWithProfile();
    // The choice is kept outside the fixture, so it is cleared to make the "nothing chosen" case
    // below independent of earlier tests.
    ChosenProfil() = 0;
    Choose(main, 250);  // "Profile"
    TACW& extra = *WindowTable[cwExtraList];
    EXPECT_EQ(extra.viewType, 38);
    ASSERT_NE(ProfilWindowList(extra), nullptr);
    EXPECT_EQ(ProfilListRows(core->Model()),
              (std::vector<std::vector<std::string>>{{"1", "Rampe", "1", "3", "linear"}}));

    // Nothing chosen: the import says so.
    ExecChildWindowCommand(extra, 327);
    EXPECT_EQ(LastBox(), "Kein Profil gewählt!"_cp);

    ChosenProfil() = 1;
    ExecChildWindowCommand(extra, 251);  // "Daten"
    EXPECT_EQ(extra.viewType, 36);
    EXPECT_EQ(GetProfilValue(1, 2, 2, LoadSpeicherTabelle(core->Model(), 0)), 100);

    // Evenly spaced by 5.
    windows.Then([](TDialogDriver& d) {
        d.SetText(300, "5");
        d.Press(kIdOk);
    });
    ExecChildWindowCommand(extra, 252);
    // With a spacing of 5 the selectors 0, 10, 20 become 0, 5, 10, so row 2 now holds 10 instead
    // of 20. This is the working table; the file is changed only by the saving that follows.
    EXPECT_EQ(GetProfilValue(2, 1, 2, LoadSpeicherTabelle(core->Model(), 0)), 10);
    // Showing the data again offers the changed table for saving: saved.
    HeadlessBoxes().answers = {true};
    ExecChildWindowCommand(extra, 251);
    EXPECT_EQ(LastBox(), InsertTextArg("Das Profil # wurde geändert."_cp, "1") + " Profildaten speichern?");
    {
        TProfilparamRec d = LoadProfilparam(core->Model(), 1);
        TProfilDaten t{};
        ASSERT_TRUE(LoadProfilDaten(core->Session().base + ".P1", 1, d, t));
        EXPECT_EQ(GetProfilValue(2, 1, 2, t), 10);
    }

    // Exported with a decimal point, then imported into the profile.
    dialogs.answers = {dir / "projekte/rampe.csv"};
    HeadlessBoxes().answers = {false};
    ExecChildWindowCommand(extra, 408);
    EXPECT_EQ(dialogs.asked.back().caption, "Exportieren in Datei");
    EXPECT_TRUE(std::filesystem::exists(dir / "projekte/rampe.csv"));
    {
        std::ofstream out(dir / "projekte/neu.csv", std::ios::binary);
        // Four heading lines and then two rows separated by tabs, so the import reports 2 records
        // and letzterDs becomes 1. Binary mode keeps the line ends as written, and the block
        // closes the file before it is imported.
        out << "a\r\nb\r\nc\r\nd\r\n1\t2\r\n3\t4\r\n";
    }
    dialogs.answers = {dir / "projekte/neu.csv"};
    HeadlessBoxes().answers = {true};
    ExecChildWindowCommand(extra, 327);
    EXPECT_EQ(LoadProfilparam(core->Model(), 1).letzterDs, 1);
    EXPECT_EQ(LastBox(), "2 Datensätze wurden eingelesen"_cp);
    EXPECT_EQ(core->Model().changeFlags[cfProfilparam], kChangedByEditor);
    // The file dialog says what the file holds, under its own caption.
    EXPECT_EQ(dialogs.asked.back().caption, "Zu importierende Datei wählen");
    EXPECT_TRUE(dialogs.asked.back().filter.starts_with(
        "Selektor und Werte je Zeile, Tab, Semikolon oder Komma"))
        << dialogs.asked.back().filter;
    // A plain table with one heading line and semicolons reads as well.
    {
        std::ofstream out(dir / "projekte/tabelle.csv", std::ios::binary);
        // One heading line, semicolons and decimal commas. The three records give letzterDs 2, and
        // "2,5" in row 1 is read back as 2.5.
        out << "Selektor;Druck\r\n0;1,5\r\n10;2,5\r\n20;3\r\n";
    }
    dialogs.answers = {dir / "projekte/tabelle.csv"};
    HeadlessBoxes().answers = {true};
    ExecChildWindowCommand(extra, 327);
    EXPECT_EQ(LastBox(), "3 Datensätze wurden eingelesen"_cp);
    EXPECT_EQ(LoadProfilparam(core->Model(), 1).letzterDs, 2);
    EXPECT_EQ(FileValue(1, 1, 2, 2), 2.5L);

    // Back to the list: the list is there again.
    LeaveView(extra);
    EXPECT_EQ(extra.viewType, 38);
    EXPECT_NE(ProfilWindowList(extra), nullptr);
}

TEST_F(ProfileWindowTest, SaveAsCopiesTheChosenProfileToTheNumberAskedFor) {
    TAW& main = StartWithProfile();
    TACW& list = ProfilList(main);
    ProjectModel& m = core->Model();

    // The same number as the chosen profile: nothing happens.
    AnswerNumber("1");
    ExecChildWindowCommand(list, 117);
    ASSERT_EQ(windows.shown.size(), 1u);
    // With one profile present the dialog offers 1 to 2: the existing number or the next free one.
    EXPECT_EQ(windows.shown[0].caption, "Profil speichern als Datensatz (1 - 2)");
    EXPECT_EQ(m.param.profilZahl, 1);

    m.changeFlags[cfProfilparam] = 0;
    AnswerNumber("2");
    ExecChildWindowCommand(list, 117);
    EXPECT_EQ(m.param.profilZahl, 2);
    EXPECT_EQ(ChosenProfil(), 2);
    EXPECT_EQ(LoadProfilparam(m, 2).name.str(), "Rampe");
    EXPECT_EQ(FileValue(2, 1, 2, 2), 100);
    EXPECT_EQ(FileValue(2, 2, 1, 2), 20);
    EXPECT_EQ(m.changeFlags[cfProfilparam], kChangedByEditor);
    EXPECT_EQ(ProfilListRows(m).size(), 2u);

    // Nothing chosen, or all eight profiles there: "kein Profil".
    for (const int count : {2, 8}) {
        // Two different refusals: with 2 profiles the choice is 0, and with 8 profiles one is
        // chosen but there is no number left. The dialog count stays at the 2 from the saves
        // above.
        m.param.profilZahl = std::uint8_t(count);
        ChosenProfil() = count == 2 ? 0 : 1;
        HeadlessBoxes().Clear();
        ExecChildWindowCommand(list, 117);
        EXPECT_EQ(LastBox(), "kein Profil");
        EXPECT_EQ(windows.shown.size(), 2u) << "no number asked";
    }
}

TEST_F(ProfileWindowTest, ANewProfileIsDefinedInBothDialogs) {
    TAW& main = StartWithProfile();
    TACW& list = ProfilList(main);
    ProjectModel& m = core->Model();

    // Without the dialogs: said so, nothing created.
    ProfilDialogs() = {};
    ExecChildWindowCommand(list, 335);
    EXPECT_EQ(LastBox(), InsertTextArg("Der # ist noch nicht verfügbar"_cp, "Profildialog"));
    EXPECT_EQ(m.param.profilZahl, 1);

    std::vector<std::string> order;
    // The callback captures this by reference, so the same callback cancels at first and accepts
    // once this is set to true.
    bool confirm = false;
    ProfilDialogs().profil = [&](TACW&, TProfilparamRec& d) {
        order.push_back("profil");
        EXPECT_EQ(d.spaltenzahl, 0) << "a new definition starts empty";
        d.name = "Kurve";
        d.spaltenzahl = 3;
        return true;
    };
    ProfilDialogs().spalten = [&](TACW&, TProfilparamRec&) {
        order.push_back("spalten");
        return confirm;
    };
    ExecChildWindowCommand(list, 335);
    EXPECT_EQ(m.param.profilZahl, 1) << "cancelled";
    // Both dialogs ran, in this order, before the cancellation took effect. The name and column
    // count entered in the first are given up with it, because a profile is created only when both
    // return true.
    EXPECT_EQ(order, (std::vector<std::string>{"profil", "spalten"}));

    confirm = true;
    m.changeFlags[cfProjekt] = m.changeFlags[cfProfilparam] = 0;
    ExecChildWindowCommand(list, 335);
    EXPECT_EQ(m.param.profilZahl, 2);
    EXPECT_EQ(ChosenProfil(), 2);
    EXPECT_EQ(LoadProfilparam(m, 2).name.str(), "Kurve");
    EXPECT_EQ(m.changeFlags[cfProjekt], kChangedByEditor);
    EXPECT_EQ(m.changeFlags[cfProfilparam], kChangedByEditor);

    m.param.profilZahl = 8;
    order.clear();
    ExecChildWindowCommand(list, 335);
    EXPECT_EQ(LastBox(), "kein weiteres Profil möglich"_cp);
    // With eight profiles the command refuses before it opens either dialog.
    EXPECT_TRUE(order.empty());
}

TEST_F(ProfileWindowTest, ChangingTheColumnCountConvertsTheValues) {
    TAW& main = StartWithProfile();
    TACW& list = ProfilList(main);
    ProjectModel& m = core->Model();
    bool confirm = false;
    ProfilDialogs().profil = [](TACW&, TProfilparamRec& d) {
        d.spaltenzahl = 3;
        d.quellen[2] = {1, 1, 0};
        return true;
    };
    ProfilDialogs().spalten = [&](TACW&, TProfilparamRec&) { return confirm; };

    ExecChildWindowCommand(list, 334);
    // The first dialog had already set 3 columns in the record it was handed, but the stored
    // definition keeps 2 until the second dialog is confirmed too.
    EXPECT_EQ(LoadProfilparam(m, 1).spaltenzahl, 2) << "cancelled";

    confirm = true;
    HeadlessBoxes().Clear();
    ExecChildWindowCommand(list, 334);
    ASSERT_FALSE(HeadlessBoxes().shown.empty());
    EXPECT_EQ(HeadlessBoxes().shown.front().text, "Die Profildaten werden konvertiert");
    EXPECT_EQ(LoadProfilparam(m, 1).spaltenzahl, 3);
    EXPECT_EQ(m.changeFlags[cfProfilparam], kChangedByEditor);
    // The file holds three columns; the old values kept, the new column 0.
    EXPECT_EQ(FileValue(1, 1, 1, 3), 10);
    // Row 1 was 10, 100 and is now 10, 100, 0. Reading with a count of 3 finds the old values in
    // their columns only if the file was really rewritten to the new width.
    EXPECT_EQ(FileValue(1, 1, 2, 3), 100);
    EXPECT_EQ(FileValue(1, 1, 3, 3), 0);
    EXPECT_EQ(FileValue(1, 2, 2, 3), 50);
    // The definition file holds the new definition at its place.
    ProfilparamSlot slot{};
    ASSERT_TRUE(ReadProfilparamRecord(core->FileNames().Name(pfProfilparam), 1, slot));
    TProfilparamRec written;
    // Copies raw bytes, so the record must be trivially copyable and no larger than the slot.
    std::memcpy(&written, slot.data(), sizeof written);
    EXPECT_EQ(written.spaltenzahl, 3);
}

TEST_F(ProfileWindowTest, GrafikShowsTheRowsOfTheDataViewAsCurves) {
    TAW& main = StartWithProfile();
    TACW& extra = ProfilList(main);
    Choose(extra, 251);  // "Daten"
    ASSERT_EQ(extra.viewType, 36);

    // Three rows are too few for a graph.
    Choose(extra, 254);
    EXPECT_EQ(LastBox(), "Zu wenige Werte");
    EXPECT_EQ(extra.viewType, 36);

    // A fourth row, not saved yet: the graph shows it.
    windows.Then([](TDialogDriver& d) {
        d.SetText(300, "30");
        d.SetText(301, "150");
        d.Press(kIdOk);
    });
    Choose(extra, 111);
    // The refusal from the first attempt would otherwise still be the last box, and the empty text
    // expected below would not show that the graph was accepted.
    HeadlessBoxes().Clear();
    Choose(extra, 254);
    EXPECT_EQ(LastBox(), "");
    ASSERT_EQ(extra.viewType, 37);
    const TProfilGraph& g = ProfilGraph();
    EXPECT_EQ(g.profile, 1);
    EXPECT_EQ(g.set.curveName[0].str(), "Druck");
    // Linear over the selectors 0 .. 30: 0, 100, 50, 150.
    EXPECT_NEAR(double((*g.series[0])[3300].ToExtended()), 100, 1e-3);
    EXPECT_NEAR(double((*g.series[0])[9900].ToExtended()), 150, 1e-3);
    EXPECT_EQ(ProfilWindowList(extra), nullptr) << "the data list stands aside";
    {
        RecordingCanvas canvas(800, 600);
        SetOutputTarget(&canvas);
        EXPECT_TRUE(DrawProfilGraph(800, 600));
        // The output target points to the local canvas, so it is taken back before the canvas goes
        // out of scope.
        SetOutputTarget(nullptr);
        EXPECT_FALSE(canvas.CallsOf("Polyline").empty());
    }

    // Back: the rows again, the graph given up.
    Choose(extra, 100);
    EXPECT_EQ(extra.viewType, 36);
    EXPECT_NE(ProfilWindowList(extra), nullptr);
    // Profile 0 means that no graph is held.
    EXPECT_EQ(ProfilGraph().profile, 0);
}

TEST_F(ProfileWindowTest, TheBackgroundDialogCancelledChangesNothing) {
    TAW& main = StartWithProfile();
    for (const TCommandCode code : {TCommandCode(259), TCommandCode(746)}) {
        HeadlessBoxes().Clear();
        // A copy taken before the command, anew for each of the two codes, so each comparison
        // shows what that one command did to the saved head.
        const VisibobjektBytes head = core->VisuSets().SavedHead(1);
        ExecMainWindowCommand(main, code);  // the dialog closes by its frame
        EXPECT_EQ(core->VisuSets().SavedHead(1), head);
        for (const int group : {1, 2}) EXPECT_FALSE(core->VisuSets().IsVisuGroupModified(group));
    }
}

}  // namespace
}  // namespace valdoran
