/*
 * Checks which way an error, warning, note or question takes, depending on the global switches of
 * the message service. Fake boxes, a fake status bar and hooks append to one eventLog, so a
 * comparison covers the texts as well as the order of the steps. A table of routes feeds one
 * parameterised test; separate tests cover length limits, languages, start values and the status
 * bar. The state is global, so the tests begin with ResetMessageService and install their fakes
 * after it. The last test works without the fixture, on the headless boxes and their scripted
 * answers.
 */
#include "foundation/messages/messages.h"

#include "foundation/messages/media.h"
#include "foundation/text/captions.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace valdoran {
namespace {

// Everything the service does lands in one log, in order.
std::vector<std::string> eventLog;

// Pads to four digits, which makes the Windows flags easy to read in the log: 2010 is MB_TASKMODAL
// (2000) with the error icon (10), and 2014 adds MB_YESNO (4).
std::string Hex(std::uint32_t v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04X", static_cast<unsigned>(v));
    return buf;
}

// The switch has no default, so a compiler can warn when a new kind is added; "?" covers values
// outside the enumeration.
const char* KindName(TMessageDlgKind k) {
    switch (k) {
        case TMessageDlgKind::Information:
            return "info";
        case TMessageDlgKind::Error:
            return "error";
        case TMessageDlgKind::Warning:
            return "warning";
        case TMessageDlgKind::Confirmation:
            return "confirm";
    }
    return "?";
}

class FakeStatusBar : public IStatusBar {
  public:
    // Valid panel numbers are therefore 0 to 4.
    int panels = 5;
    int PanelCount() const override { return panels; }
    void SetPanelText(int panel, std::string_view text) override {
        // The text is logged as received. In "status3: T" the blank behind the colon comes from
        // the service, not from here.
        eventLog.push_back("status" + std::to_string(panel) + ":" + std::string(text));
    }
    void Repaint() override { eventLog.push_back("repaint"); }
};

// Answers every question with one button id (IDYES, IDNO or 0).
class FakeBoxes : public IMessageBoxes {
  public:
    int button = IDYES;
    bool MessageDialog(TMessageDlgKind kind, const std::string& text) override {
        eventLog.push_back(std::string("dialog:") + KindName(kind) + ":" + text);
        // A dialog that is no question has nothing to refuse, so it reports true whatever button
        // says.
        return kind != TMessageDlgKind::Confirmation || button == IDYES;
    }
    int SystemBox(const std::string& caption, const std::string& text,
                  std::uint32_t flags) override {
        eventLog.push_back("box:" + caption + ":" + Hex(flags) + ":" + text);
        // The scripted button applies just to boxes with Yes and No. With button = 0 such a box
        // acts as one that could not be shown, while an OK box still returns IDOK.
        return (flags & MB_YESNO) ? button : IDOK;
    }
};

class MessageService : public testing::Test {
  protected:
    void SetUp() override {
        // The reset has to come first, because it also clears the status bar, the listener and the
        // hooks that are installed next.
        ResetMessageService();
        eventLog.clear();
        CurrentStatusBar = &bar;
        InstallMessageBoxes(&boxes);
        MessageListener = [](const std::string& t) { eventLog.push_back("listener:" + t); };
        InWindowErrorHook = [](TWindowRef w, const std::string& t) {
            // The window is part of the log entry, so a route that passes on a wrong one shows as
            // "?:".
            eventLog.push_back(std::string("hook-error:") + (w == kWindow ? "win:" : "?:") + t);
        };
        InWindowQuestionHook = [this](TWindowRef, const std::string& t) {
            eventLog.push_back("hook-question:" + t);
            // Answers from the same button as the boxes, so one setting decides the reply
            // whichever way a question takes.
            return boxes.button == IDYES;
        };
    }
    void TearDown() override {
        // The service holds a pointer to a member of this fixture and must let go of it before the
        // fixture is destroyed.
        InstallMessageBoxes(nullptr);
        ResetMessageService();
        ProcessPendingMessagesHook = nullptr;
    }

    static inline int windowObject = 0;
    // Just the address matters: it gives a window reference that is not null and can be
    // recognised, without a real window.
    static inline const TWindowRef kWindow = &windowObject;
    FakeStatusBar bar;
    FakeBoxes boxes;
};

// --- routing -------------------------------------------------------------------

struct Setting {
    bool silent = false;    // MessagesOn and ConfirmationsOn off
    bool dialogs = true;    // the three style flags
    bool inWindow = false;  // ActiveMessageWindow set (the hooks are always installed)
    int button = IDYES;     // the answer of boxes and the question hook
};

// One row of the table: the switches to set, the operation to run, and the complete log and result
// it must produce. The name also becomes part of the test's name.
struct Route {
    const char* name;
    Setting setting;
    std::function<bool()> call;  // the operation; true for operations without a result
    std::vector<std::string> expected;
    bool result = true;
};

int ownerObject = 0;
// A non-null owner changes the modal flag of a system box: the rows with kOwner expect 1000
// (system modal), those with nullptr 2000 (task modal).
const TWindowRef kOwner = &ownerObject;

// The values follow the order of the fields: silent, dialogs, inWindow, button. These constants
// must stand above kRoutes, whose rows copy them during static initialisation.
const Setting kSilent{true, true, false, IDYES};
const Setting kDialogs{false, true, false, IDYES};
const Setting kBoxes{false, false, false, IDYES};
const Setting kBoxesNo{false, false, false, IDNO};
const Setting kBoxesFail{false, false, false, 0};
const Setting kWindowDialogs{false, true, true, IDYES};
const Setting kWindowBoxesNo{false, false, true, IDNO};
const Setting kWindowSilent{true, true, true, IDYES};

// Lets operations without a result fit the bool signature of Route::call; the true matches the
// default of Route::result.
bool Void(const std::function<void()>& f) {
    f();
    return true;
}

// The rows pin down which check comes first. ShowError looks at silence before the window hook,
// and at the hook before the listener: silent gives only the status panel, an active window only
// the hook, otherwise the listener hears the text before the box appears. ShowWarning differs,
// calling the listener even when silent. The Caption variants pass over the window hook, and the
// operations marked NoChecks show their box even when messages are off. Silent questions count as
// Yes, but a box that could not be shown counts as No.
const Route kRoutes[] = {
    // errors
    {"ErrorSilentGoesToPanel3",
     kSilent,
     [] { return Void([] { ShowError(nullptr, "T"); }); },
     {"status3: T", "repaint"}},
    {"ErrorSilentBeforeHook",
     kWindowSilent,
     [] { return Void([] { ShowError(nullptr, "T"); }); },
     {"status3: T", "repaint"}},
    {"ErrorInWindowSkipsListener",
     kWindowDialogs,
     [] { return Void([] { ShowError(nullptr, "T"); }); },
     {"hook-error:win:T"}},
    {"ErrorDialog",
     kDialogs,
     [] { return Void([] { ShowError(kOwner, "T"); }); },
     {"listener:T", "dialog:error:T"}},
    {"ErrorSystemBoxTaskModal",
     kBoxes,
     [] { return Void([] { ShowError(nullptr, "T"); }); },
     {"listener:T", "box:FEHLER:2010:T"}},
    {"ErrorSystemBoxSystemModal",
     kBoxes,
     [] { return Void([] { ShowError(kOwner, "T"); }); },
     {"listener:T", "box:FEHLER:1010:T"}},
    {"ErrorCaptionIgnoresHook",
     kWindowDialogs,
     [] { return Void([] { ShowErrorCaption(nullptr, "C", "T"); }); },
     {"listener:T", "dialog:error:T"}},
    {"ErrorCaptionSystemBox",
     kBoxes,
     [] { return Void([] { ShowErrorCaption(nullptr, "C", "T"); }); },
     {"listener:T", "box:C:2010:T"}},
    {"ErrorCaptionSilent",
     kSilent,
     [] { return Void([] { ShowErrorCaption(nullptr, "C", "T"); }); },
     {"status3: T", "repaint"}},
    {"ErrorMessageBoxNoChecks",
     kWindowSilent,
     [] { return Void([] { ErrorMessageBox(nullptr, "T"); }); },
     {"dialog:error:T"}},
    {"ErrorMessageBoxSystemBox",
     kBoxes,
     [] { return Void([] { ErrorMessageBox(kOwner, "T"); }); },
     {"box:FEHLER:1010:T"}},
    {"ErrorBoxOrStatusOn",
     kDialogs,
     [] { return Void([] { ErrorBoxOrStatus(nullptr, "C", "T"); }); },
     {"dialog:error:T"}},
    {"ErrorBoxOrStatusSilent",
     kSilent,
     [] { return Void([] { ErrorBoxOrStatus(nullptr, "C", "T"); }); },
     {"status3: T", "repaint"}},
    {"ErrorBoxCaptionAlwaysSystemBox",
     kDialogs,
     [] { return Void([] { ShowErrorBoxCaption(nullptr, "C", "T"); }); },
     {"box:C:2010:T"}},
    {"ErrorBoxCaptionSilent",
     kSilent,
     [] { return Void([] { ShowErrorBoxCaption(nullptr, "C", "T"); }); },
     {"status3: T", "repaint"}},
    // warnings
    {"WarningSilentStillListens",
     kSilent,
     [] { return ShowWarning(nullptr, "T"); },
     {"listener:T", "status3: T", "repaint"}},
    {"WarningDialogIsAlwaysTrue",
     {false, true, false, IDNO},
     [] { return ShowWarning(nullptr, "T"); },
     {"listener:T", "dialog:warning:T"}},
    {"WarningBoxYes",
     kBoxes,
     [] { return ShowWarning(nullptr, "T"); },
     {"listener:T", "box:Achtung:2014:T"}},
    {"WarningBoxNo",
     kBoxesNo,
     [] { return ShowWarning(kOwner, "T"); },
     {"listener:T", "box:Achtung:1014:T"},
     false},
    {"WarningBoxNotShown",
     kBoxesFail,
     [] { return ShowWarning(nullptr, "T"); },
     {"listener:T", "box:Achtung:2014:T"},
     false},
    // information
    {"MessageSilentNoListener",
     kSilent,
     [] { return Void([] { ShowMessageText("T"); }); },
     {"status3: T", "repaint"}},
    {"MessageDialog",
     kWindowDialogs,
     [] { return Void([] { ShowMessageText("T"); }); },
     {"listener:T", "dialog:info:T"}},
    {"MessageSystemBox",
     kBoxes,
     [] { return Void([] { ShowMessageOwner(kOwner, "T"); }); },
     {"listener:T", "box:Mitteilung:1030:T"}},
    {"InfoBoxNoChecks",
     kSilent,
     [] { return Void([] { InfoMessageBox("T"); }); },
     {"dialog:info:T"}},
    {"InfoBoxSystemBox",
     kBoxes,
     [] { return Void([] { InfoMessageBoxOwner(nullptr, "T"); }); },
     {"box:Mitteilung:2030:T"}},
    {"NoteBoxAlwaysSystemBox",
     kDialogs,
     [] { return Void([] { ShowNoteBoxCaption(kOwner, "C", "T"); }); },
     {"box:C:1030:T"}},
    {"NoteBoxSilent",
     kSilent,
     [] { return Void([] { ShowNoteBoxCaption(kOwner, "C", "T"); }); },
     {"status3: T", "repaint"}},
    {"PlainBoxNoChecks",
     kSilent,
     [] { return PlainMessageBox(nullptr, "C", "T") == IDOK; },
     {"box:C:2000:T"}},
    {"BeepOrInfoKindDoesNotMatter",
     kDialogs,
     [] { return Void([] { BeepOrInfo(1, "T"); }); },
     {"listener:T", "dialog:info:T"}},
    {"BeepOrInfoWithoutTextOnlyBeeps",
     kDialogs,
     [] {
         // The hook is set and cleared within the row, so the rows that run later do not log
         // beeps.
         SystemBeepHook = [] { eventLog.push_back("beep"); };
         BeepOrInfo(0, "");
         SystemBeepHook = nullptr;
         return true;
     },
     {"beep"}},
    {"BeepOrInfoBeepsInsteadOfTheTextWhenBeepingIsOn",
     kDialogs,
     [] {
         SystemBeepHook = [] { eventLog.push_back("beep"); };
         // With beeping on, the beep replaces the message completely: neither the listener nor a
         // box sees "Fehler". The switch is global, so it goes back to 0 before the row ends.
         BeepingOn = 1;
         BeepOrInfo(0, "Fehler");
         BeepingOn = 0;
         SystemBeepHook = nullptr;
         return true;
     },
     {"beep"}},
    // questions
    {"AskSilentIsYes",
     {true, true, false, IDNO},
     [] { return AskYesNo("Q"); },
     {"status3: Q", "repaint"}},
    {"AskSilentBeforeHook",
     {true, true, true, IDNO},
     [] { return AskYesNo("Q"); },
     {"status3: Q", "repaint"}},
    {"AskInWindowHookAnswers",
     kWindowBoxesNo,
     [] { return AskYesNo("Q"); },
     {"hook-question:Q"},
     false},
    {"AskDialogYes", kDialogs, [] { return AskYesNo("Q"); }, {"dialog:confirm:Q"}},
    {"AskDialogNo",
     {false, true, false, IDNO},
     [] { return AskYesNo("Q"); },
     {"dialog:confirm:Q"},
     false},
    {"AskBoxYes", kBoxes, [] { return AskYesNo("Q"); }, {"box:Frage:2024:Q"}},
    {"AskBoxNo", kBoxesNo, [] { return AskYesNo("Q"); }, {"box:Frage:2024:Q"}, false},
    {"AskBoxNotShownIsNo", kBoxesFail, [] { return AskYesNo("Q"); }, {"box:Frage:2024:Q"}, false},
    {"AskCaptionIgnoresHook",
     kWindowBoxesNo,
     [] { return AskYesNoCaption(kOwner, "C", "Q"); },
     {"box:C:1024:Q"},
     false},
    {"AskCaptionSilent",
     {true, true, true, IDNO},
     [] { return AskYesNoCaption(kOwner, "C", "Q"); },
     {"status3: Q", "repaint"}},
    {"AskQuestionOwnerCaption",
     kBoxes,
     [] { return AskQuestionOwner(kOwner, "Q"); },
     {"box:Frage:1024:Q"}},
    {"AskOwnerEmptyCaption", kBoxes, [] { return AskYesNoOwner(nullptr, "Q"); }, {"box::2024:Q"}},
    {"AskStyledNoSilentCheck",
     {true, true, false, IDNO},
     [] { return AskYesNoStyled(nullptr, "C", "Q"); },
     {"dialog:confirm:Q"},
     false},
};

// Joins the fakes of MessageService with a Route as parameter, so each row runs as a test of its
// own with a fresh log.
class MessageRouting : public MessageService, public testing::WithParamInterface<Route> {};

TEST_P(MessageRouting, FollowsItsPath) {
    const Route& r = GetParam();
    // Messages and confirmations are switched together here; the table has no row in which just
    // one of them is off.
    MessagesOn = ConfirmationsOn = r.setting.silent ? 0 : 1;
    if (r.setting.dialogs) {
        UseMessageDlgBoxes();
    } else {
        UseWindowsMessageBoxes();
    }
    // SetUp has installed the window hooks for all rows, so this pointer alone decides whether
    // they are used.
    ActiveMessageWindow = r.setting.inWindow ? kWindow : nullptr;
    boxes.button = r.setting.button;
    // The call must run before the log is compared, since it fills it. The comparison is for the
    // whole log, so an extra step fails as well as a missing one.
    EXPECT_EQ(r.call(), r.result);
    EXPECT_EQ(eventLog, r.expected);
}

// The generator uses the row's name, which GoogleTest requires to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Table, MessageRouting, testing::ValuesIn(kRoutes),
                         [](const testing::TestParamInfo<Route>& i) { return i.param.name; });

// --- texts and limits ------------------------------------------------------------

TEST_F(MessageService, CutsTextsCaptionsAndBeepTexts) {
    // System boxes are chosen because they log the caption, which the fake dialog does not.
    UseWindowsMessageBoxes();
    const std::string caption100(100, 'c');
    const std::string text300(300, 't');
    // The caption is cut from 100 to 80 characters and the text from 300 to 255.
    ErrorBoxStyled(nullptr, caption100, text300);
    // The limit of 80 applies before the text is passed on, so listener and box both get the short
    // form.
    BeepOrInfo(0, std::string(100, 'b'));
    ShowErrorBoxCaption(nullptr, "C", text300);  // a "z" text keeps its length
    const std::vector<std::string> expected = {
        "box:" + std::string(80, 'c') + ":2010:" + std::string(255, 't'),
        "listener:" + std::string(80, 'b'),
        "box:Mitteilung:2030:" + std::string(80, 'b'),
        "box:C:2010:" + text300,
    };
    EXPECT_EQ(eventLog, expected);
}

TEST_F(MessageService, CaptionsFollowTheCaptionLanguage) {
    UseWindowsMessageBoxes();
    // Language 1 gives the English captions. The switch acts at once on the next box, and the
    // change back to 0 below restores the German "Frage" for the last question.
    SetCaptionLanguage(1);
    ShowError(nullptr, "e");
    ShowWarning(nullptr, "w");
    AskYesNo("q");
    ShowMessageText("i");
    SetCaptionLanguage(0);
    AskQuestionOwner(nullptr, "q");
    const std::vector<std::string> expected = {"listener:e",
                                               "box:ERROR:2010:e",
                                               "listener:w",
                                               "box:Attention:2014:w",
                                               "box:Question:2024:q",
                                               "listener:i",
                                               "box:Information:2030:i",
                                               "box:Frage:2024:q"};
    EXPECT_EQ(eventLog, expected);
}

TEST_F(MessageService, StartsWithTheDocumentedFlags) {
    // SetUp has installed a status bar, a listener and hooks since its own reset. Resetting again
    // shows that these are really removed and not merely absent at the start.
    ResetMessageService();
    EXPECT_EQ(MessagesOn, 1);
    EXPECT_EQ(ConfirmationsOn, 1);
    // The sum is 3 when the three style flags are each 1, which means dialogs and not system
    // boxes.
    EXPECT_EQ(UseDlgForErrors + UseDlgForQuestions + UseDlgForInfo, 3);
    EXPECT_EQ(DefaultStatusPanel, 3);
    EXPECT_EQ(ShowSystemErrors, 1);
    EXPECT_EQ(CurrentStatusBar, nullptr);
    EXPECT_EQ(ActiveMessageWindow, nullptr);
    EXPECT_FALSE(MessageListener || InWindowErrorHook || InWindowQuestionHook || InWindowNoteHook);
}

TEST_F(MessageService, InfoIfRaisesTheBusyCounterAroundItsBox) {
    // Logs the counter from inside the box, the one moment at which it can be seen raised, and
    // then lets the base class log the dialog.
    struct CountingBoxes : FakeBoxes {
        bool MessageDialog(TMessageDlgKind kind, const std::string& text) override {
            eventLog.push_back("busy" + std::to_string(BusyCounter));
            return FakeBoxes::MessageDialog(kind, text);
        }
    } counting;
    InstallMessageBoxes(&counting);
    MessagesOn = 0;  // the info box has no silent check
    // A false condition must leave no trace, neither a box nor a "busy" entry.
    ShowInfoIf(false, "skipped");
    ShowInfoIf(true, "T");
    // The counter must be lowered again once the box has closed.
    EXPECT_EQ(BusyCounter, 0);
    EXPECT_EQ(eventLog, (std::vector<std::string>{"busy1", "dialog:info:T"}));
}

// --- status bar ------------------------------------------------------------------

TEST_F(MessageService, StatusPanelTextByModeAndPanel) {
    // Makes the processing of pending messages visible in the log; TearDown removes the hook.
    ProcessPendingMessagesHook = [] { eventLog.push_back("pump"); };
    struct Case {
        IStatusBar* bar;
        int mode;
        std::uint16_t panel;
        std::vector<std::string> expected;
    };
    // Mode 0 sets the text, mode 1 also repaints, and mode 2 or higher pumps messages after that,
    // as 7 shows. A missing bar or a panel number beyond the last one does nothing, not even a
    // repaint.
    const Case cases[] = {
        {nullptr, 2, 0, {}},
        {&bar, 2, 5, {}},      // the bar has panels 0 to 4
        {&bar, 2, 65535, {}},  // never taken as -1
        {&bar, 0, 4, {"status4: x"}},
        {&bar, 1, 0, {"status0: x", "repaint"}},
        {&bar, 2, 1, {"status1: x", "repaint", "pump"}},
        {&bar, 7, 1, {"status1: x", "repaint", "pump"}},
    };
    for (const Case& c : cases) {
        eventLog.clear();
        SetStatusPanelText(c.bar, c.mode, c.panel, "x");
        EXPECT_EQ(eventLog, c.expected) << "mode " << c.mode << " panel " << c.panel;
    }
    // silent texts follow DefaultStatusPanel; without a bar they are dropped
    eventLog.clear();
    // Moves the target from panel 3 to panel 1. ShowStatusText writes there and repaints but does
    // not pump, although the hook is still installed.
    DefaultStatusPanel = 1;
    ShowStatusText("y");
    CurrentStatusBar = nullptr;
    MessagesOn = 0;
    ShowError(nullptr, "lost");
    EXPECT_EQ(eventLog, (std::vector<std::string>{"status1: y", "repaint"}));
}

// --- headless sink ---------------------------------------------------------------

TEST(HeadlessMessageBoxes, RecordsBoxesAndAnswersFromItsScript) {
    ResetMessageService();
    // A null pointer brings the headless boxes back into use, so the sink below receives whatever
    // is shown.
    InstallMessageBoxes(nullptr);
    HeadlessMessageBoxes& sink = HeadlessBoxes();
    sink.Clear();
    // The answers are used up in order by dialogs and system boxes alike. Once they run out, a
    // question is answered No.
    sink.answers = {true, false};
    EXPECT_TRUE(AskYesNo("first"));  // dialog, scripted yes
    UseWindowsMessageBoxes();
    EXPECT_FALSE(AskYesNo("second"));  // box, scripted no
    EXPECT_FALSE(AskYesNo("third"));   // box, no script: not shown, so No
    UseMessageDlgBoxes();
    EXPECT_FALSE(AskYesNo("fourth"));  // dialog, no script: No
    ShowError(nullptr, "error");
    EXPECT_TRUE(ShowWarning(nullptr, "warning"));  // the warning dialog only has OK
    // Four questions, the error and the warning. Questions without a scripted answer are recorded
    // too.
    ASSERT_EQ(sink.shown.size(), 6u);
    EXPECT_EQ(sink.shown[0].kind, TMessageDlgKind::Confirmation);
    EXPECT_TRUE(sink.shown[1].systemBox);
    EXPECT_EQ(sink.shown[1].caption, "Frage");
    EXPECT_EQ(sink.shown[1].flags, MB_ICONQUESTION | MB_YESNO | MB_TASKMODAL);
    EXPECT_EQ(sink.shown[4].text, "error");
    EXPECT_EQ(sink.shown[4].kind, TMessageDlgKind::Error);
    EXPECT_EQ(sink.shown[5].kind, TMessageDlgKind::Warning);
    // A plain box has just an OK button and needs no script.
    EXPECT_EQ(PlainMessageBox(nullptr, "C", "T"), IDOK);

    for (int i = 0; i < 1005; ++i) ShowMessageText(std::to_string(i));
    ASSERT_EQ(sink.shown.size(), HeadlessMessageBoxes::kMaxKept);
    EXPECT_EQ(sink.shown.back().text, "1004");
    // The sink keeps the newest entries and drops the oldest. After 1005 messages numbered 0 to
    // 1004 the range 5 to 1004 is left, which is 1000 entries; the seven boxes shown before them
    // are gone as well.
    EXPECT_EQ(sink.shown.front().text, "5");
    // The sink outlives this test, so its entries are removed for whichever test comes next.
    sink.Clear();
    ResetMessageService();
}

}  // namespace
}  // namespace valdoran
