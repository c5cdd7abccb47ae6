#pragma once
// The window program brought up offscreen as the program starts it, up to
// the message loop, in a folder of its own; the message boxes answer by
// script and the single-instance check is a fake.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/program/program_startup.h"
#include "foundation/messages/messages.h"
#include "foundation/support/temp_folder.h"
#include "platform/application.h"
#include "ui/framework/dialogs/dialog_settings.h"
#include "ui/mainwindow/commands/autoplay.h"
#include "ui/mainwindow/commands/command_registry.h"
#include "ui/mainwindow/commands/command_state.h"
#include "ui/mainwindow/commands/menu_clicks.h"
#include "ui/mainwindow/program/instance_check.h"
#include "ui/mainwindow/program/main_hooks.h"
#include "ui/mainwindow/program/program_connection.h"
#include "ui/mainwindow/windows/main_window.h"
#include "ui/mainwindow/program/program_start.h"
#include "ui/mainwindow/program/suspend_counter.h"
#include "ui/mainwindow/views/view_cleanups.h"
#include "ui/mainwindow/views/view_stack.h"
#include "ui/mainwindow/windows/main_window.h"

namespace valdoran::testing_support {

class NoOtherInstance : public ISingleInstanceGuard {
  public:
    bool OtherInstanceMarked() override { return false; }
    void MarkActive() override {}
    void ClearMark() override {}
};

class WindowProgramTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetAll();
        MainWindowHooks().calibrateDelayLoop = [] { return 7; };
        MainWindowHooks().instanceGuard = &guard;
    }
    void TearDown() override {
        program.reset();
        std::filesystem::current_path(savedFolder);
        app.reset();
        ResetAll();
    }

    // What main() does before the message loop; connect runs between the
    // window program's making and its start (the program object).
    template <class Connect>
    TAW& StartWith(Connect connect) {
        app = std::make_unique<TApplication>();
        if (!keepApplicationBoxes) InstallMessageBoxes(nullptr);
        program = std::make_unique<TProgram>(*app);
        exe = dir.Write("bin/valdoran", "");
        std::filesystem::current_path(dir.path());
        connect(*program);
        program->PrepareGlobals(exe);
        TAW& main = program->CreateMainWindow();
        program->InstallApplicationHandlers();
        return main;
    }
    TAW& Start() {
        return StartWith([](TProgram&) {});
    }

    bool BoxShown(const std::string& text) const {
        const auto& shown = HeadlessBoxes().shown;
        return std::any_of(shown.begin(), shown.end(),
                           [&](const TShownBox& b) { return b.text == text; });
    }
    std::string LastBox() const {
        const auto& shown = HeadlessBoxes().shown;
        return shown.empty() ? std::string() : shown.back().text;
    }

    // On: the program replaces the application's boxes by its own, as in
    // the program main() starts (install a scripted dialog runner first).
    bool keepApplicationBoxes = false;
    const std::filesystem::path savedFolder = std::filesystem::current_path();
    TempFolder dir;
    NoOtherInstance guard;
    std::string exe;
    std::unique_ptr<TApplication> app;
    std::unique_ptr<TProgram> program;

  private:
    static void ResetAll() {
        ResetMessageService();
        ResetDialogState();
        InstallMessageBoxes(nullptr);
        HeadlessBoxes().Clear();
        ResetMainWindowHooks();
        ResetCommandState();
        ResetViewHooks();
        ClearViewCleanups();
        ResetAutoplay();
        CommandHandlers().Clear();
        MenuClicks() = TMenuClickState{};
        MessageListLeft = InputTestActive = RunViewDisplay = false;
        SuspendCounter = 0;
        ProgramClosing = false;
    }
};

// The window program connected to a program object as main() connects it.
class ConnectedProgramTest : public WindowProgramTest {
  protected:
    void SetUp() override {
        WindowProgramTest::SetUp();
        core = std::make_unique<ValdoranProgram>();
        StartWith([this](TProgram&) { ConnectProgramObject(*core, exe, ""); });
        HeadlessBoxes().Clear();
    }
    void TearDown() override {
        WindowProgramTest::TearDown();
        core.reset();
    }
    // A list window showing the view.
    TACW& ListWindow(int child, std::uint16_t view) {
        TACW& w = *WindowTable[std::size_t(child)];
        SetView(w, view, 130);
        return w;
    }

    std::unique_ptr<ValdoranProgram> core;
};

}  // namespace valdoran::testing_support
