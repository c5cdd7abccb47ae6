#pragma once
// The window program with the core's program object connected as main()
// connects it, a file dialog that answers by script, and menu options
// chosen by their codes.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/program/program_startup.h"
#include "ui/framework/menu_builder.h"
#include "ui/mainwindow/commands/dispatchers.h"
#include "ui/mainwindow/menus/menu_state.h"
#include "ui/mainwindow/menus/program_menu_state.h"
#include "ui/framework/support/scripted_file_dialogs.h"
#include "ui/mainwindow/support/window_program_fixture.h"

namespace valdoran::testing_support {

class CoreWindowProgramTest : public WindowProgramTest {
  protected:
    void SetUp() override {
        WindowProgramTest::SetUp();
        InstallFileDialogs(&dialogs);
    }
    void TearDown() override {
        program.reset();
        if (core) core->Exit();
        core.reset();
        InstallFileDialogs(nullptr);
        ResetMenuState();
        WindowProgramTest::TearDown();
    }

    // The program with its main menu; with menuState the menus show the
    // program object's project, as main() makes them.
    TAW& StartProgram(bool menuState = false) {
        core = std::make_unique<ValdoranProgram>();
        TAW& main = StartWith([this, menuState](TProgram& p) {
            p.ConnectProgramObject(*core, exe, "");
            if (menuState) InstallProgramMenuState(*core);
        });
        main.timers.Find(kTimerBackground)->Tick();  // the main menu
        return main;
    }
    // The menu option of the code in the window's menu, clicked.
    void Choose(TACW& window, int code) {
        TMenuItem* item = FindMenuItemByCode(window.Menu(), code);
        ASSERT_NE(item, nullptr) << code;
        item->Click();
    }

    ScriptedFileDialogs dialogs;
    std::unique_ptr<ValdoranProgram> core;
};

}  // namespace valdoran::testing_support
