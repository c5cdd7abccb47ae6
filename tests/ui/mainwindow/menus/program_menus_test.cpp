// The menus of the started program show the state of its program object:
// the program started as main() starts it, on a temporary program folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/language/keywords.h"
#include "engine/program/program_startup.h"
#include "foundation/text/cp1252.h"
#include "foundation/messages/messages.h"
#include "foundation/support/temp_folder.h"
#include "platform/application.h"
#include "ui/framework/menu_builder.h"
#include "ui/mainwindow/program/main_hooks.h"
#include "ui/mainwindow/windows/main_window.h"
#include "ui/mainwindow/menus/menu_catalogue.h"
#include "ui/mainwindow/menus/menu_state.h"
#include "ui/mainwindow/commands/variable_list_commands.h"
#include "ui/mainwindow/program/program_start.h"

namespace valdoran {
namespace {

using testing_support::TempFolder;

// Builds the window program over a real program object and resets the process-wide state around
// each test: message service, hooks, menu state and keyword language would otherwise carry over
// into the next one.
class ProgramMenusTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetMessageService();
        InstallMessageBoxes(nullptr);
        HeadlessBoxes().Clear();
        ResetMainWindowHooks();
        ResetMenuState();
        MenuIconsLoaded = false;
    }
    void TearDown() override {
        // The window was built on the application and the program object, so it goes first and
        // they follow.
        window.reset();
        program.reset();
        app.reset();
        // Start() moves into the temporary folder; the process leaves it here, before dir is
        // destroyed with the fixture.
        std::filesystem::current_path(savedFolder);
        ResetMainWindowHooks();
        ResetMenuState();
        ResetMessageService();
        InstallMessageBoxes(nullptr);
        SetKeywordLanguage(klEnglish);
    }

    // The start of main(): the program object behind the window program.
    TAW& Start() {
        app = std::make_unique<TApplication>();
        InstallMessageBoxes(nullptr);
        program = std::make_unique<ValdoranProgram>();
        const std::string exe = dir.Write("Valdoran", "");
        std::filesystem::current_path(dir.path());
        TMainWindowHooks& hooks = MainWindowHooks();
        // The hooks capture the fixture and reach the program through its member, so they must not
        // run once the program is gone; exe is a local and is captured by value.
        hooks.startProgram = [this, exe] { program->Start(exe); };
        hooks.loadLastProjekt = [this] { program->LoadLastProjekt(); };
        hooks.exitProjektProgram = [this] { program->Exit(); };
        hooks.calibrateDelayLoop = [] { return 7; };
        window = std::make_unique<TProgram>(*app, program.get());
        window->PrepareGlobals(exe);
        return window->CreateMainWindow();
    }

    // Shows the main menu before each lookup, so a caption reflects the model as it is at the
    // call. An option that is not in the menu gives "(none)" rather than a null access.
    std::string CaptionOf(TAW& main, int code) {
        main.ShowMainMenu();
        TMenuItem* item = FindMenuItemByCode(main.Menu(), code);
        return item ? Utf8(item->Caption()) : std::string("(none)");
    }

    // Taken when the fixture is constructed, before Start() changes the current folder.
    const std::filesystem::path savedFolder = std::filesystem::current_path();
    TempFolder dir;
    std::unique_ptr<TApplication> app;
    std::unique_ptr<ValdoranProgram> program;
    std::unique_ptr<TProgram> window;
};

TEST_F(ProgramMenusTest, TheMenusFollowTheProjectOfTheProgramObject) {
    TAW& main = Start();
    EXPECT_EQ(CaptionOf(main, 60), "&Variable (0)");
    // The IO variables are offered before the first card, as the cards are.
    EXPECT_EQ(CaptionOf(main, 61), "&IO-Variable (0)");
    EXPECT_EQ(CaptionOf(main, 185), "IO-Karten (0)");

    ProjectModel& m = program->Model();
    m.variablen.Append(AVAR{});
    m.variablen.Append(AVAR{});
    m.ioKarten.Append(TIOKarteRec{});
    EXPECT_EQ(CaptionOf(main, 60), "&Variable (2)");
    EXPECT_EQ(CaptionOf(main, 185), "IO-Karten (1)");

    // The history counts from 0 and the codes from 601: bases[0] belongs to 601, bases[1] to 602.
    TProjektHistoryRec& h = program->Data().history;
    h.count = 2;
    h.bases[0] = "C:\\P\\ERSTES";
    h.bases[1] = "C:\\P\\ZWEITES";
    EXPECT_EQ(CaptionOf(main, 602), "C:\\P\\ZWEITES");
    EXPECT_EQ(CaptionOf(main, 601), "C:\\P\\ERSTES");

    // Graph window 2 is the one shown, so menu 80 has a single entry, which carries that window's
    // number in its caption.
    main.graphWindows[2]->Show();
    TMenuItemDefs entries;
    ASSERT_EQ(GetMenuDefinition(80, entries), 1);
    EXPECT_EQ(entries[1].code, 622);
    EXPECT_EQ(entries[1].caption.str(), "(2)Grafikfenster 2");

    // The options for one storage variable count the chosen process's columns.
    EXPECT_EQ(MenuListCount(mlStorageVariables), 0);
    // One process with three columns exists: choosing 1 gives 3, choosing 2 points past the list
    // and gives 0. The choice outlives the test, so it goes back to 0.
    TSpeicherprozRec rec{};
    rec.name = "Ofen";
    rec.spaltenzahl = 3;
    m.speicherprozesse.Append(rec);
    ChosenSpeicherprozess() = 1;
    EXPECT_EQ(MenuListCount(mlStorageVariables), 3);
    ChosenSpeicherprozess() = 2;
    EXPECT_EQ(MenuListCount(mlStorageVariables), 0);
    ChosenSpeicherprozess() = 0;

    // TearDown() resets the same pointer again, which does nothing once it is empty.
    window.reset();  // the window program ends the state it installed
    EXPECT_FALSE(MenuState().count);
}

}  // namespace
}  // namespace valdoran
