// Every code of the command table reaches the dispatcher and the handler the
// table names, from the main window and from a child window; the numbered
// ranges, the guards and the codes nobody handles.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

#include "foundation/text/cp1252.h"
#include "ui/mainwindow/commands/command_table.h"
#include "ui/mainwindow/commands/dispatchers.h"
#include "platform/menus.h"
#include "ui/framework/menu_builder.h"
#include "ui/mainwindow/support/window_program_fixture.h"

namespace valdoran {
namespace {

// Sends command codes through ExecMainWindowCommand and ExecChildWindowCommand and judges each by
// two traces: the calls that recording handlers push into one shared list, and the text of the
// last message box. Handlers, boxes, hooks and tutor state are reached through global accessors,
// so the fixture empties the first two before each test and a test sets up the rest itself.
// TakeCall and TakeBox consume what they report, so they have to be called after one command and
// before the next. Tests that leave out RecordAll use the empty handler registry or register
// handlers of their own.
struct TCall {
    TDispatcher dispatcher;
    TCommandCode code;
    // The childIndex of the window handed to the handler, not of the window that owns the
    // dispatcher: a command passed on from the main window is recorded as dispatcher Child with
    // window 0.
    int window;
    // Also lets whole std::optional<TCall> values be compared, with std::nullopt meaning that no
    // recorder ran.
    bool operator==(const TCall&) const = default;
};

class DispatchTest : public testing_support::WindowProgramTest {
  protected:
    void SetUp() override {
        WindowProgramTest::SetUp();
        main = &Start();
        // Read after Start(), so that both pointers belong to the program started for this test.
        child = WindowTable[cwVariable];
        CommandHandlers().Clear();  // only the recorders below answer
        // Drops boxes shown during the start, which the first TakeBox would otherwise attribute to
        // a command.
        HeadlessBoxes().Clear();
    }

    // A recorder for every code the table lets a dispatcher handle by a
    // handler, and for every code of the ranges.
    void RecordAll() {
        // A code with a handler in both dispatchers gets two recorders, so the recorded call tells
        // which dispatcher answered.
        for (const TCommandEntry& e : CommandTable())
            for (TDispatcher d : {TDispatcher::Main, TDispatcher::Child})
                if (e.Of(d).route == TRoute::Handler) Record(d, e.code);
        // Covers the full range whatever the current count is. A code beyond the count therefore
        // has a recorder too, and its silence proves that the dispatcher refused it.
        for (const TCommandRange& r : kCommandRanges)
            for (int c = r.first; c <= r.last; ++c) Record(r.dispatcher, TCommandCode(c));
    }
    void Record(TDispatcher d, TCommandCode code) {
        // A handler receives the window and the code but not the dispatcher it was registered for,
        // so d is captured by value. The window is reduced to its index at once; no reference to
        // it is kept.
        CommandHandlers().Register(d, code, [this, d](TACW& w, TCommandCode c) {
            calls.push_back({d, c, w.childIndex});
        });
    }
    // Hands out the oldest call and empties the list, so nothing from this command can be mistaken
    // for a result of the next one.
    std::optional<TCall> TakeCall() {
        if (calls.empty()) return std::nullopt;
        const TCall call = calls.front();
        calls.clear();
        return call;
    }
    // The text is copied before Clear() drops the box, so the next TakeBox reports only boxes
    // shown after this one.
    std::string TakeBox() {
        std::string text = LastBox();
        HeadlessBoxes().Clear();
        return text;
    }

    // Set anew by SetUp for each test; the fixture does not delete either window.
    TAW* main = nullptr;
    TACW* child = nullptr;
    std::vector<TCall> calls;
};

// What the child-window dispatcher does with a table entry in window w.
void ExpectChildRoute(const TCommandEntry& e, std::optional<TCall> call, const std::string& box,
                      int window) {
    const TCommandCode code = e.code;
    switch (e.child.route) {
        case TRoute::Handler:
            // A failed ASSERT leaves this helper only, so the caller's loop goes on with the next
            // command. It has to stand before the dereference of call.
            ASSERT_TRUE(call.has_value()) << code;
            EXPECT_EQ(*call, (TCall{TDispatcher::Child, code, window})) << code;
            break;
        case TRoute::Nothing:
            EXPECT_FALSE(call.has_value()) << code;
            EXPECT_EQ(box, "") << code;
            break;
        case TRoute::Camera:  // no object chosen in a program without visualisation
            EXPECT_FALSE(call.has_value()) << code;
            EXPECT_EQ(box, "Kein geeignetes Objekt gewählt!"_cp) << code;
            break;
        case TRoute::None:
            EXPECT_FALSE(call.has_value()) << code;
            EXPECT_EQ(box, "nicht implementiert:" + std::to_string(code)) << code;
            break;
    }
}

TEST_F(DispatchTest, EveryTableCodeReachesTheNamedDispatcherFromEitherWindow) {
    RecordAll();
    // A table that came back empty or cut short would let the loop pass having checked little or
    // nothing.
    ASSERT_GT(CommandTable().size(), 550u);
    for (const TCommandEntry& e : CommandTable()) {
        ExecMainWindowCommand(*main, e.code);
        std::optional<TCall> call = TakeCall();
        std::string box = TakeBox();
        // The main entry decides first. Only when it names neither a handler nor Nothing does the
        // child entry count, for the same code.
        if (e.main.route == TRoute::Handler) {
            ASSERT_TRUE(call.has_value()) << e.code;
            EXPECT_EQ(*call, (TCall{TDispatcher::Main, e.code, 0})) << e.code;
        } else if (e.main.route == TRoute::Nothing) {
            EXPECT_FALSE(call.has_value()) << e.code;
            EXPECT_EQ(box, "") << e.code;
        } else {  // passed on to the child-window dispatcher
            // Window 0, because passing on changes the dispatcher and not the window: the child
            // dispatcher works on the main window.
            ExpectChildRoute(e, call, box, 0);
        }

        // From a child window the main entry plays no part. A code that only the main dispatcher
        // handles ends here as "nicht implementiert:".
        ExecChildWindowCommand(*child, e.code);
        call = TakeCall();
        box = TakeBox();
        ExpectChildRoute(e, call, box, cwVariable);
    }
}

// RecordAll is left out on purpose: SetUp emptied the registry, so every Handler route finds no
// handler and must answer with the text for a missing one.
TEST_F(DispatchTest, AHandlerNotBuiltYetNamesTheCommand) {
    for (const TCommandEntry& e : CommandTable()) {
        for (TDispatcher d : {TDispatcher::Main, TDispatcher::Child}) {
            const THandlerRef& ref = e.Of(d);
            if (ref.route != TRoute::Handler) continue;
            // Both branches of the conditional must be lvalues of one type; the cast turns the
            // main window into its base TACW for that.
            TACW& window = d == TDispatcher::Main ? static_cast<TACW&>(*main) : *child;
            // Each entry goes straight to the dispatcher it belongs to, since from the main window
            // a child entry could be hidden by the main one.
            if (d == TDispatcher::Main)
                ExecMainWindowCommand(window, e.code);
            else
                ExecChildWindowCommand(window, e.code);
            const std::string box = TakeBox();
            EXPECT_EQ(box, NotAvailableText(e.code, ref.name)) << e.code;
            EXPECT_NE(box.find("noch nicht verfügbar"_cp), std::string::npos) << e.code;
            // An entry may carry an empty handler name, and searching for an empty string succeeds
            // in any text, so the check would prove nothing there.
            if (*ref.name) {
                EXPECT_NE(box.find(ref.name), std::string::npos) << e.code;
            }
        }
    }
    // The text takes three forms: caption with the handler name in parentheses, caption alone, and
    // handler name alone.
    EXPECT_EQ(NotAvailableText(131, "LoadProjektCmd"), "Laden.. (LoadProjektCmd): noch nicht verfügbar"_cp);
    EXPECT_EQ(NotAvailableText(1, ""), "Beenden: noch nicht verfügbar"_cp);
    EXPECT_EQ(NotAvailableText(91, "ShowProjectHelpIndex"),
              "ShowProjectHelpIndex: noch nicht verfügbar"_cp);
}

TEST_F(DispatchTest, TableIsOrderedAndLeavesTheRangesToTheirHandlers) {
    const auto table = CommandTable();
    // Strictly ascending, so a duplicate code fails here as well as a misplaced one.
    for (std::size_t i = 1; i < table.size(); ++i) EXPECT_LT(table[i - 1].code, table[i].code);
    for (const TCommandEntry& e : table) {
        // Compared by address: the lookup must return the table's own entry, not an equal copy,
        // which is why the loop variable is a reference.
        EXPECT_EQ(FindCommandEntry(e.code), &e);
        EXPECT_LE(e.code, 1075);
        // A code found both in the table and in a range would have two competing routes.
        for (const TCommandRange& r : kCommandRanges)
            EXPECT_FALSE(e.code >= r.first && e.code <= r.last) << e.code;
        // A handler of both dispatchers is only ever one name.
        if (e.main.route != TRoute::None && e.child.route != TRoute::None) {
            EXPECT_STREQ(e.main.name, e.child.name) << e.code;
        }
    }
    // Code 2 is a gap inside the table, 1076 the first code after its upper limit.
    EXPECT_EQ(FindCommandEntry(2), nullptr);
    EXPECT_EQ(FindCommandEntry(1076), nullptr);
}

TEST_F(DispatchTest, NumberedRangesCarryTheirIndexUpToTheCurrentCount) {
    RecordAll();
    // The hooks capture these by reference and so see the later change of history to 20.
    int prozesse = 3, history = 2;
    DispatchHooks().prozessCount = [&] { return prozesse; };
    DispatchHooks().historyCount = [&] { return history; };
    struct TCase {
        // Selects the entry point, not the dispatcher expected to answer: 433 sent from the main
        // window is still a call of Child.
        bool fromMain;
        TCommandCode code;
        std::optional<TCall> call;  // none: "nicht implementiert:"
    };
    // With three processes the valid codes are 431 to 433, with two history entries 601 and 602.
    // The cases take the last valid code and the one after it, and send codes of a main window
    // range from the child window, where they are refused.
    const TCase cases[] = {
        {false, 431, TCall{TDispatcher::Child, 431, cwVariable}},
        {false, 433, TCall{TDispatcher::Child, 433, cwVariable}},
        {false, 434, std::nullopt},                   // beyond the processes
        {true, 433, TCall{TDispatcher::Child, 433, 0}},  // passed on
        {true, 601, TCall{TDispatcher::Main, 601, 0}},
        {true, 602, TCall{TDispatcher::Main, 602, 0}},
        {true, 603, std::nullopt},  // beyond the history
        {false, 601, std::nullopt},  // the history is the main window's
        {false, 621, TCall{TDispatcher::Child, 621, cwVariable}},
        {false, 624, TCall{TDispatcher::Child, 624, cwVariable}},
        {false, 671, TCall{TDispatcher::Child, 671, cwVariable}},
        {false, 680, TCall{TDispatcher::Child, 680, cwVariable}},
        {false, 681, std::nullopt},
        {true, 1040, TCall{TDispatcher::Main, 1040, 0}},
        {true, 1050, TCall{TDispatcher::Main, 1050, 0}},
        {false, 1045, std::nullopt},
    };
    for (const TCase& c : cases) {
        if (c.fromMain)
            ExecMainWindowCommand(*main, c.code);
        else
            ExecChildWindowCommand(*child, c.code);
        const auto call = TakeCall();
        const std::string box = TakeBox();
        EXPECT_EQ(call, c.call) << c.code;
        if (!c.call) {
            EXPECT_EQ(box, "nicht implementiert:" + std::to_string(c.code));
        }
    }
    // The index counts from 1: 433 is the third code from 431 on, and 1040 is the first web link.
    EXPECT_EQ(RangeIndex(kProzessRange, 433), 3);
    EXPECT_EQ(RangeIndex(kWebLinkRange, 1040), 1);
    // Twenty entries would reach up to 620, but the end stays at 601 + 8 - 1 = 608.
    history = 20;  // never beyond the eight entries of the history
    EXPECT_EQ(RangeEnd(kHistoryRange), 608);
}

TEST_F(DispatchTest, UnknownCodesAndTheBlankEntryAreNotImplemented) {
    RecordAll();
    // None of these may have a recorder that answers: had the table or a range given one of them a
    // handler, RecordAll would have registered it and TakeCall would return a call.
    for (TCommandCode code : {0, 2, 400, 584, 905, 907, 976, 1010, 1020, 70, 71}) {
        ExecMainWindowCommand(*main, code);
        EXPECT_EQ(TakeCall(), std::nullopt) << code;
        EXPECT_EQ(TakeBox(), "nicht implementiert:" + std::to_string(code));
    }
}

TEST_F(DispatchTest, RunningIsRefusedWhileAnyChildWindowHasADialogOpen) {
    RecordAll();
    for (TCommandCode code : {210, 211, 212}) {
        // The dialog belongs to the child window while the command goes to the main window, so the
        // guard has to look beyond the window it was called for.
        SetDialogOpen(*child, true);
        ExecMainWindowCommand(*main, code);
        EXPECT_EQ(TakeCall(), std::nullopt) << code;
        EXPECT_EQ(TakeBox(), "Zuerst Dialog beenden") << code;
        // The same code is repeated with only this flag changed, which shows that the open dialog
        // alone caused the refusal.
        SetDialogOpen(*child, false);
        ExecMainWindowCommand(*main, code);
        EXPECT_EQ(TakeCall(), (TCall{TDispatcher::Main, code, 0})) << code;
    }
    EXPECT_FALSE(AnyDialogOpen());
}

TEST_F(DispatchTest, AnOpenDialogBlocksItsWindowOnly) {
    RecordAll();
    // Makes 432 a valid process code, so that its refusal below comes from the dialog and not from
    // the count.
    DispatchHooks().prozessCount = [] { return 3; };
    SetDialogOpen(*child, true);
    ExecChildWindowCommand(*child, 432);  // a process from the window's process menu
    EXPECT_EQ(TakeCall(), std::nullopt);
    EXPECT_EQ(TakeBox(), "Zuerst Dialog beenden");
    // Unlike 210 to 212, this command is not held up by a dialog in another window.
    ExecMainWindowCommand(*main, 132);
    EXPECT_EQ(TakeCall(), (TCall{TDispatcher::Main, 132, 0}));
    SetDialogOpen(*child, false);

    SetDialogOpen(*main, true);
    ExecMainWindowCommand(*main, 132);  // refused without a message
    // 60 is a command the main window passes on to the child dispatcher; it is blocked as well.
    ExecMainWindowCommand(*main, 60);
    EXPECT_EQ(TakeCall(), std::nullopt);
    // Covers both commands, as no box was taken between them.
    EXPECT_EQ(TakeBox(), "");
    EXPECT_TRUE(DialogOpenIn(*main));
    SetDialogOpen(*main, false);
}

TEST_F(DispatchTest, WrongOptionInTutorModeExecutesNothing) {
    RecordAll();
    TTutorState& tutor = Tutor();
    tutor.active = true;
    tutor.expectedCode = 60;
    tutor.expectedCaption = "&Variable";

    // The scripted answer to the question whether to continue the tutor; false ends it.
    HeadlessBoxes().answers = {false};
    ExecChildWindowCommand(*child, 62);
    EXPECT_EQ(TakeCall(), std::nullopt);
    EXPECT_EQ(TakeBox(), "Sie haben die falsche Option gewählt! \r\n&Variable\r\nTutor fortsetzen?"_cp);
    EXPECT_FALSE(tutor.active);  // the answer

    // Switched on again because the refused question above ended the tutor. expectedCode is still
    // 60, as a wrong option does not use it up.
    tutor.active = true;
    ExecMainWindowCommand(*main, 131);
    EXPECT_EQ(TakeCall(), std::nullopt);
    // The main window only states the mistake, whereas the child window asks a question.
    EXPECT_EQ(TakeBox(), "Falsche Option: &Variable");

    // The expected option runs and advances the tutor.
    ExecMainWindowCommand(*main, 60);
    // Passed on by the main window, hence dispatcher Child with window 0.
    EXPECT_EQ(TakeCall(), (TCall{TDispatcher::Child, 60, 0}));
    EXPECT_EQ(tutor.expectedCode, 0);
    EXPECT_EQ(tutor.stepRequest, 3);
}

TEST_F(DispatchTest, TutorStepsFollowTheirCodes) {
    RecordAll();
    int shown = 0;
    Tutor().showTutor = [&] { ++shown; };
    const struct {
        bool fromMain;
        TCommandCode code;
        int step;
    } cases[] = {{false, 59, 3}, {false, 403, 3}, {false, 61, 2}, {false, 62, 4},
                 {false, 63, 5}, {false, 217, 8}, {false, 290, 9}, {true, 124, 6},
                 {true, 196, 7}};
    for (const auto& c : cases) {
        // Cleared for each case, since neighbours such as 59 and 403 ask for the same step 3 and a
        // leftover would pass.
        Tutor().stepRequest = 0;
        Tutor().expectedCode = c.code;
        if (c.fromMain)
            ExecMainWindowCommand(*main, c.code);
        else
            ExecChildWindowCommand(*child, c.code);
        // The step is requested although this test has not set active yet; the expected code is
        // enough for these commands.
        EXPECT_EQ(Tutor().stepRequest, c.step) << c.code;
        EXPECT_EQ(Tutor().expectedCode, 0) << c.code;
    }
    ExecMainWindowCommand(*main, 137);  // only while the tutor is active
    EXPECT_EQ(shown, 0);
    // The loop left expectedCode at 0, so with the tutor active 137 is not turned down as a wrong
    // option and requests step 10.
    Tutor().active = true;
    ExecMainWindowCommand(*main, 137);
    EXPECT_EQ(Tutor().stepRequest, 10);
    EXPECT_EQ(Tutor().stepsDone[7], 1);
    EXPECT_EQ(shown, 1);
}

TEST_F(DispatchTest, AblaufplanFirstBringsTheCurrentProcessIntoRange) {
    RecordAll();
    int current = 5;
    DispatchHooks().prozessCount = [] { return 2; };
    DispatchHooks().currentProzess = [&] { return current; };
    // Writes the variable that currentProzess reads, so the dispatcher sees its own correction.
    DispatchHooks().setCurrentProzess = [&](int n) { current = n; };
    ExecMainWindowCommand(*main, 124);
    // Process 5 of 2 falls back to the first process, not to the last valid one.
    EXPECT_EQ(current, 1);
    EXPECT_EQ(TakeCall(), (TCall{TDispatcher::Main, 124, 0}));
}

TEST_F(DispatchTest, CameraCommandsNeedAnObjectAndAMovableView) {
    bool chosen = false, fixed = false, stepOk = false;
    int changed = 0;
    std::vector<TCommandCode> steps;
    TDispatchHooks& h = DispatchHooks();
    h.visuObjectChosen = [&] { return chosen; };
    h.fixedView = [&] { return fixed; };
    // Notes each attempted step, so a command refused by an earlier check leaves no entry.
    h.cameraStep = [&](TCommandCode c) {
        steps.push_back(c);
        return stepOk;
    };
    h.cameraChanged = [&] { ++changed; };

    ExecChildWindowCommand(*child, 302);
    EXPECT_EQ(TakeBox(), "Kein geeignetes Objekt gewählt!"_cp);
    // An object is chosen now, which leaves the fixed view as the only reason to refuse.
    chosen = fixed = true;
    ExecChildWindowCommand(*child, 302);
    EXPECT_EQ(TakeBox(), "bei fester Ansicht nicht möglich"_cp);
    fixed = false;
    ExecChildWindowCommand(*child, 315);
    EXPECT_EQ(TakeBox(), "Kamerafehler");
    stepOk = true;
    ExecChildWindowCommand(*child, 319);
    EXPECT_EQ(TakeBox(), "");
    // Both 302 commands were stopped before the step. 315 was tried and failed, and only the
    // successful 319 reported a change.
    EXPECT_EQ(steps, (std::vector<TCommandCode>{315, 319}));
    EXPECT_EQ(changed, 1);
}

// A command that ends by an exception fails with its text in an error box,
// from the dispatchers and from a click in the menu; the program goes on and
// the next command runs, also after a failing command issued by another one.
TEST_F(DispatchTest, ACommandThatThrowsFailsWithItsMessageAndTheNextOneRuns) {
    constexpr TCommandCode kFailing = 389;  // "Systemeinstellungen.."
    constexpr TCommandCode kNext = 137;     // "Einstellungen.."
    constexpr TCommandCode kIssuing = 210;  // "Ausführen"
    // The click path below looks its item up in main->Menu(), so the menu is built first.
    main->ShowMainMenu();
    struct TCase {
        const char* name;
        std::function<void()> raise;
        std::string box;
    };
    // The thrown int carries no text, so its box shows the general sentence without a colon and
    // detail.
    const TCase failures[] = {
        {"std::exception", [] { throw std::runtime_error("Datei kaputt"); },
         "Der Befehl ist fehlgeschlagen: Datei kaputt"},
        {"anything else", [] { throw 42; }, "Der Befehl ist fehlgeschlagen"},
    };
    const std::function<void()> paths[] = {
        [this] { ExecMainWindowCommand(*main, kFailing); },
        [this] { main->ExecMenuCommand(kFailing); },
        [this] {
            // The ASSERT returns from this lambda only and keeps Click() from being called on a
            // null item.
            TMenuItem* item = FindMenuItemByCode(main->Menu(), kFailing);
            ASSERT_NE(item, nullptr);
            item->Click();
        },
        [this] { ExecMainWindowCommand(*main, kIssuing); },
    };
    for (const TCase& failure : failures) {
        // The lambda refers to the current failure, so the handler is registered anew on each pass
        // and must take the place of the one before.
        CommandHandlers().Register(TDispatcher::Main, kFailing,
                                   [&failure](TACW&, TCommandCode) { failure.raise(); });
        CommandHandlers().Register(TDispatcher::Main, kIssuing, [this](TACW& w, TCommandCode c) {
            // The call is noted only after this returns. If the exception escaped the inner
            // dispatch, the outer command would leave no call.
            ExecMainWindowCommand(w, kFailing);
            calls.push_back({TDispatcher::Main, c, w.childIndex});
        });
        Record(TDispatcher::Main, kNext);
        for (std::size_t n = 0; n < std::size(paths); ++n) {
            SCOPED_TRACE(std::string(failure.name) + ", path " + std::to_string(n));
            paths[n]();
            EXPECT_EQ(TakeBox(), failure.box);
            // Path 3 is the command that issues the failing one. Its call must be taken before
            // kNext runs, because TakeCall returns the oldest.
            if (n == 3) EXPECT_EQ(TakeCall(), (TCall{TDispatcher::Main, kIssuing, 0}));
            ExecMainWindowCommand(*main, kNext);
            EXPECT_EQ(TakeCall(), (TCall{TDispatcher::Main, kNext, 0}));
        }
    }
}

}  // namespace
}  // namespace valdoran
