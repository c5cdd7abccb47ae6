// The process commands in the program that main() starts: a new project's
// menus hold every option needed to build a project of 15 processes with
// IO cards and storage processes, and "Prozess Neu", "Prozess Kopieren",
// "Prozess Löschen" and "Prozesse" change and show the processes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/text/cp1252.h"
#include "project/names/element_names.h"
#include "project/settings/user_mode_flags.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/menu_builder.h"
#include "ui/framework/support/dialog_driver.h"
#include "ui/framework/views/view_types.h"
#include "foundation/drawing/recording_canvas.h"
#include "ui/mainwindow/input/window_mouse.h"
#include "ui/mainwindow/painter/window_painter.h"
#include "ui/mainwindow/menus/menu_catalogue.h"
#include "ui/mainwindow/program/main_hooks.h"
#include "ui/mainwindow/support/core_window_fixture.h"

namespace valdoran {
namespace {

class ProcessCommandsTest : public testing_support::CoreWindowProgramTest {
  protected:
    void SetUp() override {
        CoreWindowProgramTest::SetUp();
        main = &StartProgram(true);
        HeadlessBoxes().Clear();
    }
    ProjectModel& M() { return core->Model(); }
    int Count() { return M().param.prozessZahl; }
    std::string Names() {
        std::string names;
        for (int n = 1; n <= Count(); ++n) names += GetProzessName(M(), n) + " ";
        return names;
    }
    // The codes of a menu as the catalogue gives it now.
    std::vector<int> Codes(int menu) {
        TMenuItemDefs entries;
        std::vector<int> codes;
        const int count = GetMenuDefinition(menu, entries);
        for (int n = 1; n <= count; ++n)
            if (entries[std::size_t(n)].enabled) codes.push_back(entries[std::size_t(n)].code);
        return codes;
    }
    static bool Holds(const std::vector<int>& codes, int code) {
        return std::find(codes.begin(), codes.end(), code) != codes.end();
    }
    // "Prozess Neu" behind process `behind`, its settings named `name`.
    void NewProzess(int behind, const char* name) {
        dialogs.Then([behind](testing_support::TDialogDriver& d) {
            d.SetText(300, std::to_string(behind));
            d.Press(kIdOk);
        });
        dialogs.Then([name](testing_support::TDialogDriver& d) {
            d.SetText(300, name);
            d.Press(kIdOk);
        });
        Choose(*main, 154);
    }

    TAW* main = nullptr;
    testing_support::TScriptedDialogs dialogs;
};

TEST_F(ProcessCommandsTest, ANewProjectsMenusHoldEveryOptionToBuildAFullProject) {
    // Menu, then the options a user needs there: processes, the process
    // view, the project settings, IO cards, storage processes, the element
    // windows with the IO variables, the drivers.
    const struct {
        int menu;
        std::vector<int> needed;
    } cases[] = {
        {23, {124, 102, 154, 402, 104, 545, 150}},
        {50, {137, 185, 454}},
        {51, {59, 60, 61, 62, 63, 230, 65, 182}},
        {52, {389, 190, 195, 184, 396}},
    };
    for (const auto& c : cases) {
        const std::vector<int> codes = Codes(c.menu);
        for (int code : c.needed) {
            EXPECT_TRUE(Holds(codes, code)) << "menu " << c.menu << " code " << code;
            TMenuItem* item = FindMenuItemByCode(main->Menu(), code);
            ASSERT_NE(item, nullptr) << code;
            EXPECT_TRUE(item->Enabled()) << code;
        }
    }
    // In user-program mode the author's editing options are gone; the
    // user's own settings menu brings the storage processes and the card
    // addresses when the project allows them.
    MainWindowHooks().userProgramMode = [] { return true; };
    TAnwenderRechte& user = M().param.anwenderRechte;
    user.speicherprozMenue = 1;
    user.kartenAdressenAenderbar = 1;
    ApplyAnwendermodusSettings(M().param);
    for (int code : {154, 402, 104, 545, 150}) EXPECT_FALSE(Holds(Codes(23), code)) << code;
    EXPECT_FALSE(Holds(Codes(52), 184));
    const std::vector<int> settings = Codes(44);
    EXPECT_TRUE(Holds(settings, 454));
    EXPECT_TRUE(Holds(settings, 185));
    EXPECT_TRUE(Holds(settings, 401));
}

TEST_F(ProcessCommandsTest, FifteenProcessesAreMadeCopiedAndDeletedFromTheMenu) {
    ASSERT_EQ(Count(), 1);
    NewProzess(1, "Zwei");
    NewProzess(2, "Drei");
    ASSERT_EQ(Count(), 3) << LastBox();
    EXPECT_EQ(Names(), "Prozess 1 Zwei Drei ");
    EXPECT_EQ(M().prozesse.CurrentNr(), 3);
    EXPECT_EQ(M().changeFlags.Prozess(3), kChangedByEditor);
    EXPECT_TRUE(main->flowLayoutRequested);
    ASSERT_GE(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].caption, "Prozess einfügen hinter Prozess (0 - 1)"_cp);
    EXPECT_EQ(dialogs.shown[1].caption, "Prozessdaten");

    // A new process in front of the first moves the others up.
    NewProzess(0, "Null");
    EXPECT_EQ(Names(), "Null Prozess 1 Zwei Drei ");
    EXPECT_EQ(M().prozesse[4].nummer, 4);

    // A copy of the current process (the new first) behind the last.
    dialogs.Then([](testing_support::TDialogDriver& d) {
        d.SetText(300, "4");
        d.Press(kIdOk);
    });
    dialogs.ThenPress(kIdOk);
    Choose(*main, 402);
    EXPECT_EQ(Names(), "Null Prozess 1 Zwei Drei Null ");
    EXPECT_EQ(dialogs.shown[dialogs.shown.size() - 2].caption,
              "Kopie von Prozess 1 einfügen hinter Prozess (0 - 4)"_cp);

    while (Count() < 15) NewProzess(Count(), ("P" + std::to_string(Count() + 1)).c_str());
    EXPECT_EQ(Count(), 15);
    const std::size_t asked = dialogs.shown.size();
    HeadlessBoxes().Clear();
    Choose(*main, 154);
    Choose(*main, 402);
    EXPECT_EQ(Count(), 15);
    EXPECT_EQ(dialogs.shown.size(), asked) << "a full table asks for nothing";

    // "Prozess Löschen" asks with the name; No keeps it.
    M().prozesse.SelectCurrent(2);
    HeadlessBoxes().answers = {false};
    Choose(*main, 104);
    EXPECT_EQ(Count(), 15);
    EXPECT_TRUE(BoxShown("Prozess Prozess 1 löschen?"_cp)) << LastBox();
    HeadlessBoxes().answers = {true};
    Choose(*main, 104);
    EXPECT_EQ(Count(), 14);
    EXPECT_EQ(GetProzessName(M(), 2), "Zwei");
    EXPECT_EQ(M().prozesse[2].nummer, 2);
    EXPECT_EQ(M().prozesse.CurrentNr(), 2);
    EXPECT_EQ(M().changeFlags[cfProjekt], kChangedByEditor);
    EXPECT_NE(M().changeFlags.Prozess(2), 0) << "the shortened process file is written";
}

TEST_F(ProcessCommandsTest, TheOnlyProcessStaysAndACancelChangesNothing) {
    HeadlessBoxes().answers = {true};
    Choose(*main, 104);
    EXPECT_EQ(Count(), 1);
    EXPECT_TRUE(BoxShown("Nicht möglich"_cp) || HeadlessBoxes().shown.empty());
    dialogs.ThenPress(kIdOk);      // behind process 1
    dialogs.ThenPress(kIdCancel);  // the settings cancelled
    Choose(*main, 154);
    EXPECT_EQ(Count(), 1);
    dialogs.ThenPress(kIdCancel);  // the place cancelled
    Choose(*main, 402);
    EXPECT_EQ(Count(), 1);
    EXPECT_EQ(M().changeFlags[cfProjekt], 0);
}

TEST_F(ProcessCommandsTest, TheProcessViewShowsInTheMainWindow) {
    Choose(*main, 150);
    EXPECT_EQ(main->viewType, kViewProzesse);
    EXPECT_EQ(main->menuNumber, 174);
    for (int code : {154, 103, 104, 102, 124}) EXPECT_NE(FindMenuItemByCode(main->Menu(), code), nullptr) << code;
    // "Prozess &Einfügen" there adds a process as "Prozess Neu" does.
    dialogs.ThenPress(kIdOk);
    dialogs.ThenPress(kIdOk);
    Choose(*main, 103);
    EXPECT_EQ(Count(), 2);
}

// The process view lists every process below the project's summary: its
// number, name and run state, one row each, on the rows a click selects.
TEST_F(ProcessCommandsTest, TheProcessViewListsEveryProcessOnItsClickRow) {
    NewProzess(1, "Zwei");
    NewProzess(2, "Drei");
    ASSERT_EQ(Count(), 3);
    Choose(*main, 150);
    ASSERT_EQ(main->viewType, kViewProzesse);
    RecordingCanvas canvas(1000, 800);
    PaintWindow(*main, canvas);
    std::vector<std::string> texts;
    std::vector<int> ys;
    for (const std::string& call : canvas.CallsOf("TextOut")) {
        // "TextOut x,y text"
        const std::size_t comma = call.find(',');
        const std::size_t blank = call.find(' ', comma);
        ys.push_back(std::stoi(call.substr(comma + 1, blank - comma - 1)));
        texts.push_back(call.substr(blank + 1));
    }
    auto yOf = [&](const std::string& text) {
        for (std::size_t k = 0; k < texts.size(); ++k)
            if (texts[k] == text) return ys[k];
        ADD_FAILURE() << "not drawn: " << text;
        return -1;
    };
    EXPECT_GE(yOf("Projektname"), 0);  // the summary stays
    const int header = yOf(" Proz.");
    const struct {
        const char* row;
        int process;
    } rows[] = {{"1 Prozess 1", 1}, {"2 Zwei", 2}, {"3 Drei", 3}};
    int last = header;
    for (const auto& r : rows) {
        const int y = yOf(r.row);
        EXPECT_GT(y, last) << r.row;
        last = y;
        EXPECT_TRUE(SelectClickedRow(*core, *main, 10, y + 1, TextRowAt(*main, y + 1))) << r.row;
        EXPECT_EQ(main->currentLine, r.process) << r.row;
    }
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "inaktiv"), 3);
}

}  // namespace
}  // namespace valdoran
