// The window program started as main() starts it, with the core's program
// object: the project commands chosen from the menu with a scripted file
// dialog create, save, save under another name and load projects, the last
// project is remembered for the next start, the element windows open, and
// "Beenden" ends the program.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <deque>
#include <fstream>
#include <iterator>
#include <optional>

#include "engine/program/program_startup.h"
#include "foundation/drawing/cursors.h"
#include "foundation/files/path_map.h"
#include "platform/file_dialogs.h"
#include "project/model/change_flags.h"
#include "project/program/autoplay_list.h"
#include "project/program/program_data_files.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/menu_builder.h"
#include "ui/framework/support/dialog_driver.h"
#include "ui/framework/support/scripted_file_dialogs.h"
#include "ui/mainwindow/commands/dispatchers.h"
#include "ui/mainwindow/commands/window_commands.h"
#include "ui/mainwindow/support/window_program_fixture.h"
#include "ui/mainwindow/windows/text_window.h"
#include "ui/mainwindow/commands/resource_commands.h"
#include "ui/mainwindow/views/view_stack.h"
#include "foundation/text/cp1252.h"
#include "ui/mainwindow/support/core_window_fixture.h"

namespace valdoran {
namespace {

// Adds to the core window fixture what the tests need to compare stored project data: paths in the
// program's own form, the last-project record and raw file contents. StartProgram, Choose, the
// scripted file dialogs and the temporary folder come from the base fixture.
class ProgramCommandsTest : public testing_support::CoreWindowProgramTest {
  protected:
    // A project base is the path without its extension, so the file projekte/ALPHA.PRJ is expected
    // as Base("projekte/ALPHA"). WindowsPathOf brings the host path into the form that the
    // session, the history and the text variables hold.
    std::string Base(const std::string& relative) { return WindowsPathOf(dir / relative); }
    // Reads the record from disk on each call, so a comparison proves that the command has written
    // it and not merely changed it in memory.
    std::string LastProjektBase() {
        TLastProjekt last;
        ReadLastProjekt(core->Data().files.Name(pdLastProjekt), last);
        return last.base;
    }
    // Binary mode keeps line ends and other bytes as they are. A file that cannot be opened gives
    // an empty string, so a missing file shows as a failed comparison.
    static std::string FileText(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

// One long sequence in which each step needs the projects left by the one before: ALPHA and BETA
// are created, ALPHA is loaded again and then saved as GAMMA. The history checks depend on exactly
// this order.
TEST_F(ProgramCommandsTest, NewSaveLoadAndSaveAsFromTheProjectMenu) {
    TAW& main = StartProgram();
    ProjectModel& model = core->Model();

    // The answer has to be in place before the command is chosen, because the dialog takes it
    // while Choose runs.
    dialogs.answers = {dir / "projekte/ALPHA.PRJ"};
    Choose(main, 130);  // "&Neu.."
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].caption, "Name des neuen Projekts wählen");
    // False means a dialog that names a file to write, which need not exist yet; the load dialog
    // further down reports true.
    EXPECT_FALSE(dialogs.asked[0].open);
    EXPECT_TRUE(std::filesystem::exists(dir / "projekte/ALPHA.PRJ"));
    EXPECT_EQ(core->Session().base, Base("projekte/ALPHA"));
    EXPECT_EQ(LastProjektBase(), Base("projekte/ALPHA"));  // the next start reopens it
    EXPECT_EQ(main.Caption(), "Valdoran [ALPHA] Hauptmenue");

    model.param.projektname = "Alpha Titel";
    // Writing to the model directly bypasses the editors, so the test sets the change flag itself.
    // Saving must clear it again; the unary plus in the check makes the value an int.
    model.changeFlags[cfProjekt] = kChangedByEditor;
    Choose(main, 132);  // "Speichern"
    EXPECT_EQ(+model.changeFlags[cfProjekt], 0);
    EXPECT_NE(FileText(dir / "projekte/ALPHA.PRJ").find("Alpha Titel"), std::string::npos);

    dialogs.answers = {dir / "projekte/BETA.PRJ"};
    Choose(main, 130);
    EXPECT_EQ(core->Session().base, Base("projekte/BETA"));
    EXPECT_EQ(model.param.projektname.str(), "Projekt");  // a new project's name

    // The model now holds BETA with the title "Projekt", so finding "Alpha Titel" after this load
    // shows that the title came from the saved file.
    dialogs.answers = {dir / "projekte/ALPHA.PRJ"};
    Choose(main, 131);  // "Laden.."
    EXPECT_EQ(dialogs.asked.back().caption, "Projekt laden");
    EXPECT_TRUE(dialogs.asked.back().open);
    EXPECT_EQ(core->Session().base, Base("projekte/ALPHA"));
    EXPECT_EQ(model.param.projektname.str(), "Alpha Titel");
    EXPECT_EQ(LastProjektBase(), Base("projekte/ALPHA"));
    const TProjektHistoryRec& history = core->Data().history;
    // Opening ALPHA, BETA and ALPHA again leaves two entries, not three: the repeated project
    // moves behind BETA. HistoryBase counts from 1 while texts counts from 0, so texts[1] belongs
    // to the entry HistoryBase(history, 2).
    ASSERT_EQ(+history.count, 2);
    EXPECT_EQ(HistoryBase(history, 1), Base("projekte/BETA"));
    EXPECT_EQ(HistoryBase(history, 2), Base("projekte/ALPHA"));  // moved to the end
    EXPECT_EQ(history.texts[1].str(), "Alpha Titel");

    dialogs.answers = {std::nullopt};  // cancelled: nothing changes
    Choose(main, 131);
    EXPECT_EQ(core->Session().base, Base("projekte/ALPHA"));

    dialogs.answers = {dir / "projekte/GAMMA.PRJ"};
    Choose(main, 133);  // "&Speichern unter.."
    EXPECT_EQ(dialogs.asked.back().caption, "Projekt speichern unter");
    EXPECT_TRUE(std::filesystem::exists(dir / "projekte/GAMMA.PRJ"));
    EXPECT_EQ(core->Session().base, Base("projekte/GAMMA"));
    EXPECT_EQ(LastProjektBase(), Base("projekte/GAMMA"));
    EXPECT_EQ(main.Caption(), "Valdoran [GAMMA] Hauptmenue");

    // The history runs from oldest to newest, so its first entry is still BETA after the save as
    // GAMMA, and the command opens that project without a file dialog.
    main.ExecMenuCommand(601);  // the first entry of the history
    EXPECT_EQ(core->Session().base, Base("projekte/BETA"));
}

TEST_F(ProgramCommandsTest, WindowCommandsOfTheMainWindow) {
    TAW& main = StartProgram();
    // Starts at the lower limit: 993 leaves the line at 1, two calls of 992 take it from 1 over 2
    // to 3, and 991 opens another view and sets it back to 1.
    main.currentLine = 1;
    main.ExecMenuCommand(993);  // "awitem-": not below 1
    EXPECT_EQ(main.currentLine, 1);
    main.ExecMenuCommand(992);
    main.ExecMenuCommand(992);
    EXPECT_EQ(main.currentLine, 3);
    main.ExecMenuCommand(991);
    EXPECT_EQ(main.viewType, 112);
    EXPECT_EQ(main.menuNumber, 236);
    EXPECT_EQ(main.currentLine, 1);
    main.ExecMenuCommand(100);  // "Zurück" reaches the view stack through the passing-on
    EXPECT_EQ(main.viewType, 1);  // the main view of the first background tick

    main.ExecMenuCommand(774);  // "&Edit.." of the Autoplay list
    EXPECT_EQ(main.viewType, 107);
    EXPECT_EQ(main.menuNumber, 200);
    HeadlessBoxes().answers = {true};
    main.ExecMenuCommand(119);  // "&Zusätze" asks for the continuous run
    EXPECT_TRUE(BoxShown("Dauerlauf?"));
    EXPECT_EQ(+Autoplay().list.dauerlauf, 1);

    main.ExecMenuCommand(621);
    EXPECT_TRUE(GraphWindows[1]->Visible());
    // The switch is a global, so it gets a known value first. Two calls of 739 turn it on and off
    // again, which also leaves it off for later tests.
    HelpWindowWithEveryMenu = false;
    main.ExecMenuCommand(739);
    EXPECT_TRUE(HelpWindowWithEveryMenu);
    main.ExecMenuCommand(739);
    EXPECT_FALSE(HelpWindowWithEveryMenu);
}

TEST_F(ProgramCommandsTest, SaveAsAsksWhenMeasurementFilesWouldShareTheirNames) {
    TAW& main = StartProgram();
    dialogs.answers = {dir / "ALPHA.PRJ"};
    Choose(main, 130);
    // One storage process and a profile count of 1 make ALPHA.P1 a measurement file of this
    // project, which saving under another name has to take along.
    core->Model().speicherprozesse.SetCount(1);
    core->Model().param.profilZahl = 1;
    dir.Write("ALPHA.P1", "profil");
    // Same folder: asked; "Nein" asks for a name again, the other folder is taken.
    HeadlessBoxes().answers = {false};
    // Two answers for one command: BETA.PRJ in the same folder raises the question, "Nein" brings
    // the file dialog back, and that second dialog takes the name in the other folder.
    dialogs.answers = {dir / "BETA.PRJ", dir / "anders/BETA.PRJ"};
    Choose(main, 133);
    EXPECT_TRUE(BoxShown("Die Messdateinamen beider Projekte sind identisch. Fortsetzen?"));
    EXPECT_EQ(core->Session().base, Base("anders/BETA"));
    EXPECT_TRUE(std::filesystem::exists(dir / "anders/BETA.PRJ"));  // its new folder made
    // The copy follows the new base name: ALPHA.P1 arrives as anders/BETA.P1 with its contents
    // unchanged. The refused name must leave no BETA.PRJ behind.
    EXPECT_EQ(FileText(dir / "anders/BETA.P1"), "profil");
    EXPECT_FALSE(std::filesystem::exists(dir / "BETA.PRJ"));

    // The current name again: saved under it, the history unchanged.
    const int entries = core->Data().history.count;
    dialogs.answers = {dir / "anders/BETA.PRJ"};
    Choose(main, 133);
    EXPECT_EQ(core->Session().base, Base("anders/BETA"));
    EXPECT_EQ(+core->Data().history.count, entries);
}

TEST_F(ProgramCommandsTest, TheDialogStartsAtTheCurrentProject) {
    TAW& main = StartProgram();
    dialogs.answers = {dir / "ALPHA.PRJ"};
    Choose(main, 130);
    // The only scripted answer was used up by "&Neu..", and a dialog without an answer counts as
    // cancelled. Its request is recorded all the same, so the start name and filter can be
    // checked.
    Choose(main, 131);  // cancelled
    EXPECT_EQ(dialogs.asked.back().startName, dir / "ALPHA.PRJ");
    EXPECT_EQ(dialogs.asked.back().filter, "Projektdatei(*.PRJ) (*.PRJ *.prj)");
    EXPECT_EQ(dialogs.asked.back().defaultExt, "PRJ");
}

TEST_F(ProgramCommandsTest, UserModeListsOfVariablesAndIOVariables) {
    TAW& main = StartProgram();
    TACW& window = *WindowTable[cwVariable];
    // With an empty list the command returns without changing the menu, so the window is not
    // switched to a list that has nothing to show.
    ExecChildWindowCommand(window, 355);  // no variables: nothing
    EXPECT_NE(window.menuNumber, 152);
    core->Model().variablen.SetCount(3);
    ExecChildWindowCommand(window, 355);
    EXPECT_EQ(window.viewType, 13);
    EXPECT_EQ(window.menuNumber, 152);
    EXPECT_EQ(window.verticalRange.maximum, 23);
    core->Model().iovars.SetCount(1);
    ExecChildWindowCommand(window, 394);
    EXPECT_EQ(window.viewType, 14);
    EXPECT_EQ(window.menuNumber, 149);
    // The variables and then the I/O variables were opened one over the other, so both views lie
    // on the window's stack.
    EXPECT_EQ(window.viewStackDepth, 2);
    (void)main;
}

TEST_F(ProgramCommandsTest, TheLastProjectOpensAtTheNextStart) {
    TAW& main = StartProgram();
    dialogs.answers = {dir / "ALPHA.PRJ"};
    Choose(main, 130);
    HeadlessBoxes().answers = {true};  // "Programm beenden?"
    Choose(main, 1);                   // "&Beenden"
    EXPECT_TRUE(app->Terminated());
    EXPECT_TRUE(BoxShown("Programm beenden?"));
    EXPECT_FALSE(std::filesystem::exists(dir / "bin/Valdoran.APL")) << "unchanged: not written";

    // The window program goes before the application it runs on, and the core last. The hooks are
    // reset afterwards because they still refer to the core's objects, and the second start must
    // not find them.
    program.reset();
    app.reset();
    core.reset();
    ResetMainWindowHooks();
    // Drops the boxes of the first run, so the check below sees only what the second start
    // reports.
    HeadlessBoxes().Clear();
    auto again = StartValdoran(exe);
    EXPECT_EQ(again->Session().base, Base("ALPHA"));
    EXPECT_FALSE(BoxShown(Base("ALPHA") + ":Die Daten des zuletzt bearbeiteten Projekts konnten "
                                          "nicht geladen werden. Projekt laden?"));
    again->Exit();
}

TEST_F(ProgramCommandsTest, TheAutoplayListIsWrittenAtTheEndWhenItChanged) {
    TAW& main = StartProgram();
    TAutoplayListRec& list = Autoplay().list;
    EXPECT_EQ(+list.count, 0);
    // The list is changed in place and no change flag is set, so the end of the program has to
    // notice the difference itself. In the test above the unchanged list leaves no file.
    list.count = 1;
    list.entries[0].projekt = "C:\\anlage\\EINS";
    list.entries[0].dauer = 12;
    HeadlessBoxes().answers = {true};
    Choose(main, 1);
    ASSERT_TRUE(app->Terminated());
    // The file holds the parameters as bytes. They are read into this buffer and turned back into
    // a list record, so the checks compare values that have been through the file.
    TAutoplayParamBytes stored{};
    ASSERT_TRUE(ReadAutoplayParam(core->Data().files.Name(pdAutoplay), stored));
    const TAutoplayListRec read = AutoplayListOf(stored);
    EXPECT_EQ(+read.count, 1);
    EXPECT_EQ(read.entries[0].projekt.str(), "C:\\anlage\\EINS");
    EXPECT_EQ(+read.entries[0].dauer, 12);
}

TEST_F(ProgramCommandsTest, TheElementWindowsOpenFromTheMenu) {
    TAW& main = StartProgram();
    // Each element window opens on its list (view and menu).
    const struct {
        // Command, index into WindowTable, then the view and menu expected after it. The first row
        // reads: command 60 shows the cwVariable window with view 13 and menu 175, whereas command
        // 355 gives the same view menu 152.
        int code;
        int child;
        std::uint16_t view;
        std::uint16_t menu;
    } cases[] = {{60, cwVariable, 13, 175},        {62, cwProzeduren, 16, 142},
                 {63, cwFunktionen, 17, 141},      {230, cwAnweisungen, 5, 144},
                 {65, cwBedingungen, 6, 143},      {59, cwProzessvariable, 62, 158},
                 {195, cwSystemelemente, 12, 160}, {182, cwTextvariable, 15, 178}};
    for (const auto& c : cases) {
        TACW& child = *WindowTable[std::size_t(c.child)];
        // The child windows exist from the start but are hidden. One that is already visible would
        // make the check after the command meaningless, so the test stops here.
        ASSERT_FALSE(child.Visible()) << c.code;
        Choose(main, c.code);
        EXPECT_TRUE(child.Visible()) << c.code;
        EXPECT_EQ(child.windowState, kWindowShown);
        EXPECT_EQ(child.viewType, c.view) << c.code;
        EXPECT_EQ(child.menuNumber, c.menu) << c.code;
        Choose(child, kCmdMinimiseOrHide);  // "&Minimieren"
        EXPECT_EQ(child.windowState, kWindowMinimised);
        // Minimising leaves the window in its minimised state, so it is hidden here before the
        // next row opens its own window.
        HideChildWindowState(child);
    }
}

TEST_F(ProgramCommandsTest, MenuClicksWaitForTheSetUpAndTheMediaPlayer) {
    TAW& main = StartProgram();
    TACW& variable = *WindowTable[cwVariable];
    // A free-standing item is enough, since the click is handled through its command code; 60 is
    // the code that opens the variables window.
    TMenuItem item("&Variable", 60);
    MenuClicks().mediaPlaying = true;
    bool stopped = false;
    // The hook reads the local variable by reference, so setting it to true below changes the
    // answer for the second click. Until then the playing flag holds the click back.
    MenuClicks().mediaPlayerStopped = [&] { return stopped; };
    MenuItemProc(main, item);
    EXPECT_FALSE(variable.Visible());
    stopped = true;
    MenuItemProc(main, item);
    EXPECT_TRUE(variable.Visible());
    // The click that gets through also clears the playing flag, so later clicks need not ask the
    // hook again.
    EXPECT_FALSE(MenuClicks().mediaPlaying);
}

}  // namespace
}  // namespace valdoran

namespace valdoran {
namespace {

// The outside files of a project: packed by command 845 into the container
// beside it, and unpacked into the folder of the project that is opened
// with the container beside it.
TEST_F(ProgramCommandsTest, OutsideFilesArePackedAndUnpackedWhenTheProjectOpens) {
    TAW& main = StartProgram();
    dialogs.answers = {dir / "alt/ALPHA.PRJ"};
    Choose(main, 130);  // "&Neu.."
    dir.Write("alt/ton.wav", "RIFF-ton");
    TTextVarRec t;
    t.name = "Ton";
    t.text = "ton.wav";
    core->Model().textvars.Append(t);
    // Appending to the model sets no change flag, so the test marks the text variables as edited.
    // The save must come before the copying below, because the copied project has to name ton.wav
    // itself.
    core->Model().changeFlags[cfTextVars] = kChangedByEditor;
    Choose(main, 132);  // "Speichern"

    ExecChildWindowCommand(main, TCommandCode(845));
    EXPECT_TRUE(std::filesystem::exists(dir / "alt/ALPHA.RSX"));
    EXPECT_NE(LastBox().find("1 Dateien gepackt"), std::string::npos) << LastBox();

    // The project set with its container goes to another folder and opens there.
    std::filesystem::create_directories(dir / "neu");
    // Everything except ton.wav is copied, so the file can reach the new folder only out of the
    // container. Its contents are compared below for that reason.
    for (const auto& entry : std::filesystem::directory_iterator(dir / "alt"))
        if (entry.is_regular_file() && entry.path().filename() != "ton.wav")
            std::filesystem::copy_file(entry.path(), dir / "neu" / entry.path().filename());
    dialogs.answers = {dir / "neu/ALPHA.PRJ"};
    Choose(main, 131);  // "Laden.."
    EXPECT_EQ(core->Session().base, Base("neu/ALPHA"));
    EXPECT_EQ(FileText(dir / "neu/ton.wav"), "RIFF-ton");
    EXPECT_EQ(main.Cursor(), crDefault);  // the hourglass of the load is gone
}

TEST_F(ProgramCommandsTest, GatheringTheOutsideFilesShowsWhatWasDone) {
    TAW& main = StartProgram();
    dialogs.answers = {dir / "prj/ALPHA.PRJ"};
    Choose(main, 130);  // "&Neu.."
    // Discards boxes recorded while the program started and the project was created, so the last
    // box belongs to the command under test.
    HeadlessBoxes().Clear();
    HeadlessBoxes().answers = {true};
    ExecChildWindowCommand(main, TCommandCode(867));
    EXPECT_EQ(LastBox(), "keine Änderungen durchgeführt"_cp);

    dir.Write("fern/ton.wav", "RIFF");
    TTextVarRec t;
    t.name = "Ton";
    // A full path to a file outside the project folder gives the command something to gather; the
    // first run had no such file and reported no changes.
    t.text = WindowsPathOf(dir / "fern/ton.wav");
    core->Model().textvars.Append(t);
    HeadlessBoxes().answers = {false};  // not now
    ExecChildWindowCommand(main, TCommandCode(867));
    EXPECT_FALSE(std::filesystem::exists(dir / "prj/ton.wav"));
    HeadlessBoxes().answers = {true};
    std::string log;
    bool readOnly = false;
    // From here the boxes open as dialogs driven by this script, in the order of its entries. The
    // order matters: the copying runs only after the question is answered with yes, and the log
    // follows it.
    testing_support::TScriptedDialogs windows;  // the question, then the log's text window
    windows.ThenPress(kIdYes);
    // Runs while the log window is open, as its controls can be read only until OK closes it. If
    // control 200 were not a QPlainTextEdit, the cast would give null and readOnly would stay
    // false.
    windows.Then([&](testing_support::TDialogDriver& d) {
        log = d.Text(200);
        auto* text = qobject_cast<QPlainTextEdit*>(d.Control(200));
        readOnly = text && text->isReadOnly();
        d.Press(kIdOk);
    });
    ExecChildWindowCommand(main, TCommandCode(867));
    EXPECT_TRUE(std::filesystem::exists(dir / "prj/ton.wav"));
    ASSERT_EQ(windows.shown.size(), 2u);
    EXPECT_EQ(windows.shown[1].caption, "Änderungen"_cp);
    EXPECT_TRUE(readOnly);
    EXPECT_NE(log.find("ton.wav kopiert: 2"), std::string::npos) << log;
    // Gathering also rewrites the text variable from the full path to the bare file name, which
    // now resolves beside the project. Text variables count from 1, so this is the one appended
    // above.
    EXPECT_EQ(core->Model().textvars[1].text.str(), "ton.wav");
}

TEST_F(ProgramCommandsTest, TheResourceInfoListsTheOutsideFilesWithTheirUsage) {
    TAW& main = StartProgram();
    dialogs.answers = {dir / "prj/ALPHA.PRJ"};
    Choose(main, 130);  // "&Neu.."
    HeadlessBoxes().Clear();
    // Without outside files the command only shows a box and creates no list, hence the null
    // pointer below.
    ExecChildWindowCommand(main, TCommandCode(844));
    EXPECT_EQ(LastBox(), "Keine Resourcen");
    EXPECT_EQ(ResourceInfoList(main), nullptr);

    dir.Write("prj/ton.wav", "RIFF");
    TTextVarRec t;
    t.name = "Ton";
    t.text = "ton.wav";
    core->Model().textvars.Append(t);
    ExecChildWindowCommand(main, TCommandCode(844));
    EXPECT_EQ(main.viewType, 516);
    EXPECT_EQ(main.menuNumber, 211);
    tvxlistview* list = ResourceInfoList(main);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(GetListViewCaption(list, 0), "Textvariable 1: Ton");
    EXPECT_EQ(GetListViewSubItem(list, 0, 0), "ja");
    EXPECT_EQ(GetListViewSubItem(list, 0, 1), "ja");
    // The last column shows the resolved full path followed by the name as the project stores it,
    // in brackets. Sub-item indexes start at 0 behind the caption column.
    EXPECT_EQ(GetListViewSubItem(list, 0, 2), Base("prj/ton.wav") + " (ton.wav)");
    // The pointer held in list is invalid after this call, so the check asks ResourceInfoList
    // again.
    LeaveView(main);  // "Zurück" frees the list
    EXPECT_EQ(ResourceInfoList(main), nullptr);
}

}  // namespace
}  // namespace valdoran
