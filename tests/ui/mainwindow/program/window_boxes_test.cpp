// The program as main() starts it shows every message in its own boxes.
#include "ui/mainwindow/program/window_boxes.h"

#include <gtest/gtest.h>

#include "foundation/messages/messages.h"
#include "project/model/message_shortcuts.h"
#include "ui/framework/boxes/box_message_service.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/support/dialog_driver.h"
#include "ui/mainwindow/commands/command_registry.h"
#include "ui/mainwindow/commands/command_table.h"
#include "ui/mainwindow/commands/dispatchers.h"
#include "ui/mainwindow/support/window_program_fixture.h"
#include "ui/mainwindow/windows/child_window.h"

namespace valdoran {
namespace {

using testing_support::TScriptedDialogs;

class ProgramBoxes : public testing_support::WindowProgramTest {
  protected:
    TScriptedDialogs dialogs;  // installed before the program starts

    // Needs at least one dialog shown before the call, since back() on an empty list is undefined.
    const std::string& LastCaption() const { return dialogs.shown.back().caption; }
};

TEST_F(ProgramBoxes, EveryKindOfMessageAppearsInTheProgramsOwnBoxes) {
    // Must be set before Start(); otherwise the headless boxes stay installed and no message
    // reaches the dialogs.
    keepApplicationBoxes = true;
    TAW& main = Start();
    // Compares addresses: the service in use must be the very object that shows dialogs.
    EXPECT_EQ(&MessageBoxes(), &DialogMessageBoxes());
    EXPECT_EQ(ActiveMessageWindow, main.Ref());

    ShowMessageText("Eine Mitteilung");
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(LastCaption(), "Hinweis");
    EXPECT_EQ(dialogs.shown.back().text, "Eine Mitteilung");

    // The answer is queued before the question, because AskYesNo returns only once its box has
    // been answered.
    dialogs.ThenPress(kIdYes);
    EXPECT_TRUE(AskYesNo("Weiter?"));
    EXPECT_EQ(LastCaption(), "Frage");
    dialogs.ThenPress(kIdNo);
    EXPECT_FALSE(AskFrage("Noch einmal?"));
    EXPECT_EQ(LastCaption(), "Frage");

    ShowError(nullptr, "Etwas ging schief");
    EXPECT_EQ(LastCaption(), "Fehler");
    ShowFehlerMeldung("Ein Fehler des Projekts");
    // The capitals matter: ShowError with the window hooks gives "Fehler", while the project's own
    // error message gives "FEHLER".
    EXPECT_EQ(LastCaption(), "FEHLER");
    ShowMeldung("Ein Hinweis des Projekts");
    EXPECT_EQ(LastCaption(), "Hinweis");

    // A command whose handler is not there yet reports it in a box.
    for (const TCommandEntry& e : CommandTable()) {
        // Skips entries that are not routed to a handler or already have one. The first one left
        // is tried and ends the loop; if none is left, nothing is checked here.
        if (e.main.route != TRoute::Handler || CommandHandlers().Find(TDispatcher::Main, e.code))
            continue;
        // Counted before the call, so that exactly one new box is required.
        const std::size_t before = dialogs.shown.size();
        ExecMainWindowCommand(main, e.code);
        ASSERT_EQ(dialogs.shown.size(), before + 1);
        EXPECT_EQ(dialogs.shown.back().text, NotAvailableText(e.code, e.main.name));
        EXPECT_EQ(LastCaption(), "Hinweis");
        break;
    }
}

// With keepApplicationBoxes left alone, the start neither replaces the headless boxes nor sets an
// active message window, so the text is recorded there and no dialog opens.
TEST_F(ProgramBoxes, BoxesATestInstalledAreKept) {
    TAW& main = Start();
    EXPECT_EQ(&MessageBoxes(), &HeadlessBoxes());
    EXPECT_EQ(ActiveMessageWindow, nullptr);
    ShowWindowMessage(main, "nur aufgezeichnet");
    EXPECT_TRUE(BoxShown("nur aufgezeichnet"));
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(ProgramBoxes, RemovingTheHooksGivesTheServiceItsOwnBoxesBack) {
    keepApplicationBoxes = true;
    Start();
    RemoveWindowBoxHooks();
    ShowError(nullptr, "ohne Fenster");
    // The caption shows which path ran: the same call gives "Fehler" while the hooks are
    // installed.
    EXPECT_EQ(LastCaption(), "FEHLER");  // the service's error box, still ours
    EXPECT_FALSE(InWindowErrorHook);
}

}  // namespace
}  // namespace valdoran
