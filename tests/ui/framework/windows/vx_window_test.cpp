// The generic window: construction and set-up through the factories, the
// scroll events of its bars, the sub-views on its caption, the help
// messages 91..95 and the scroll-bar helpers every window uses.
#include "ui/framework/windows/vx_window.h"

#include <gtest/gtest.h>

#include <QScrollBar>
#include <string>
#include <vector>

#include "foundation/drawing/cursors.h"
#include "foundation/drawing/environment.h"
#include "foundation/drawing/text_screen.h"
#include "foundation/numbers/real6.h"
#include "ui/framework/window_switches.h"

namespace valdoran {
namespace {

// A descendant whose set-up makes the bars, as the graph window does.
class GraphLike : public TVxwindow {
  public:
    // The counter belongs to the test and must outlive the window, which holds a bare pointer to
    // it.
    explicit GraphLike(TWindow* owner, int* setups) : TVxwindow(owner), setups_(setups) {}
    // The base set-up runs first, then the bars are made with tag 100 for the vertical and 101 for
    // the horizontal one. The count shows that the factory ran this override, and ran it once.
    void SetupWindow() override {
        TVxwindow::SetupWindow();
        ++*setups_;
        CreateScrollBars(100, 101);
    }

  private:
    int* setups_;
};

struct HelpCall {
    std::string file;
    std::uint32_t command;
    std::string keyword;
};

// The help hooks are program-wide and capture this fixture, so they have to be cleared in TearDown
// before the fixture is destroyed. TearDown also runs when an ASSERT ends a test early, which
// makes it the right place for clearing the scroll handler too.
class VxWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        HelpSystemHook = [this](std::uintptr_t, const std::string& file, std::uint32_t command,
                                const std::string& keyword) {
            help.push_back({file, command, keyword});
        };
        HelpContextHook = [this](int context) {
            contexts.push_back(context);
            return true;
        };
    }
    void TearDown() override {
        HelpSystemHook = nullptr;
        HelpContextHook = nullptr;
        PendingScrollHandler = nullptr;
    }
    std::vector<HelpCall> help;
    std::vector<int> contexts;
};

TEST_F(VxWindowTest, CreateNewIsWhiteAndRunsTheDescendantsSetupWithItsBars) {
    int setups = 0;
    // The factory builds the object and then calls its set-up. The base constructor could not do
    // that itself, because a virtual call made there would not reach the descendant's SetupWindow.
    auto w = TVxwindow::CreateNew<GraphLike>(nullptr, &setups);
    EXPECT_EQ(setups, 1);
    EXPECT_EQ(w->Color(), kColorRefWhite);
    EXPECT_EQ(OutputControl(), w.get());  // the current output window
    ASSERT_TRUE(w->verticalBar && w->horizontalBar);
    EXPECT_EQ(ScrollBarEx(w->verticalBar)->tag, 100);
    EXPECT_EQ(ScrollBarEx(w->horizontalBar)->tag, 101);
    EXPECT_FALSE(w->verticalBar->Visible());
    EXPECT_FALSE(w->verticalBar->Horizontal());
    EXPECT_TRUE(w->horizontalBar->Horizontal());
    EXPECT_EQ(w->state.helpFile, "WINHELP.HLP");
    // A depth of 1 is the window's own view with no sub-view entered.
    EXPECT_EQ(w->state.depth, 1);
    EXPECT_EQ(w->state.horizontal.largeChange, 10);
    EXPECT_TRUE(w->canclose());

    auto plain = TVxwindow::Create(nullptr);
    EXPECT_FALSE(plain->verticalBar);
    w.reset();
    // Destroying the current output window must not leave the output control null.
    EXPECT_NE(OutputControl(), nullptr);
}

TEST_F(VxWindowTest, ThumbTrackingCountsOnlyWithTrackingAndTheSamePositionChangesNothing) {
    int setups = 0;
    auto w = TVxwindow::CreateNew<GraphLike>(nullptr, &setups);
    // The arguments are minimum, maximum, large change, small change and position, so the bar runs
    // from 1 to 200 and starts at 1.
    w->SetVScrollState(1, 200, 20, 1, 1);
    QScrollBar* bar = w->verticalBar->Widget();
    // Holding the slider down is what makes the next move a drag. Vertical tracking is off, so the
    // state keeps showing 1 until the slider is released, and then takes over 50 in one step.
    bar->setSliderDown(true);
    bar->setSliderPosition(50);  // dragged: thumb tracking
    EXPECT_FALSE(w->state.verticalChanged);
    EXPECT_EQ(w->state.vertical.shown, 1);
    bar->setSliderDown(false);  // released at 50
    EXPECT_TRUE(w->state.verticalChanged);
    EXPECT_EQ(w->state.vertical.shown, 50);

    // A scroll event sets the flag, and it is cleared by hand here so that the next check sees
    // just the event that follows. Position 50 is the one already shown, so the flag stays off.
    w->state.verticalChanged = false;
    std::int32_t same = 50;
    w->vscroll(ScrollBarEx(w->verticalBar), 4, same);
    EXPECT_FALSE(w->state.verticalChanged);

    // The two directions have separate tracking switches and separate changed flags. With the
    // horizontal switch on, the drag position 7 is taken at once.
    w->state.horizontalTracking = true;
    std::int32_t p = 7;
    w->hscroll(ScrollBarEx(w->horizontalBar), 5, p);
    EXPECT_TRUE(w->state.horizontalChanged);
    EXPECT_EQ(w->state.horizontal.shown, 7);

    // The step starts from the 50 where the drag ended and adds the small change of 1, which gives
    // 51.
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);  // a line down
    EXPECT_EQ(w->state.vertical.position, 51);
}

TEST_F(VxWindowTest, ASubViewExtendsTheCaptionAndTheEndRestoresRangesAndBars) {
    int setups = 0;
    auto w = TVxwindow::CreateNew<GraphLike>(nullptr, &setups);
    // The title in the state and the caption of the widget are set separately. Sub-views build
    // their caption from the title in the state, so it has to be filled before one is entered.
    w->state.title = "Grafikfenster 1";
    w->SetCaption(w->state.title);
    w->SetVScrollState(1, 60, 10, 1, 5);
    EXPECT_TRUE(w->verticalBar->Visible());
    // View kind 7 and menu number 33 come first, then the sub-title, then a range in the same
    // order as for SetVScrollState. The old range is put on the stack before 300 replaces the 60.
    w->submenurange(7, 33, "Tabelle", 1, 300, 30, 1, 1);
    EXPECT_EQ(w->Caption(), "Grafikfenster 1/Tabelle");
    EXPECT_EQ(w->state.vertical.maximum, 300);
    EXPECT_EQ(w->state.menuNumber, 33);
    // A sub-view entered without a range hides the bars, and its empty sub-title leaves the
    // caption alone.
    w->submenu(8, 34, "");
    EXPECT_EQ(w->Caption(), "Grafikfenster 1/Tabelle");
    EXPECT_FALSE(w->verticalBar->Visible());
    // Sub-views are left in reverse order, one call for each one entered. The first call goes back
    // to "Tabelle", the second to the window's own view with its maximum of 60 and a visible bar.
    w->submenuende();
    w->submenuende();
    EXPECT_EQ(w->Caption(), "Grafikfenster 1");
    EXPECT_EQ(w->state.vertical.maximum, 60);
    EXPECT_EQ(w->verticalBar->Maximum(), 60);
    EXPECT_TRUE(w->verticalBar->Visible());
}

TEST_F(VxWindowTest, HelpMessagesOpenTheHelpFileAtKeywordContextAndIndex) {
    auto w = TVxwindow::CreateNew(nullptr);
    w->state.helpFile = "PROJEKT.HLP";
    w->state.helpKeyword = "Variable";

    // Message 91 looks up the keyword in the window's own help file, and it does so even though
    // helpOn has not been set yet.
    EXPECT_TRUE(w->HelpMessage(91));
    ASSERT_EQ(help.size(), 1u);
    EXPECT_EQ(help[0].file, "PROJEKT.HLP");
    EXPECT_EQ(help[0].command, HELP_KEY);
    EXPECT_EQ(help[0].keyword, "Variable");

    // The result says that the number is a help message, not that help was opened: 92 without a
    // context returns true and calls nothing, while 90 below returns false.
    EXPECT_TRUE(w->HelpMessage(92));  // context 0: nothing
    EXPECT_TRUE(contexts.empty());
    w->state.helpContext = 51;
    w->HelpMessage(92);
    EXPECT_EQ(contexts, std::vector<int>{51});

    w->HelpMessage(93);  // help off: nothing
    EXPECT_EQ(help.size(), 1u);
    w->helpOn = 1;
    w->HelpMessage(93);
    ASSERT_EQ(help.size(), 2u);
    EXPECT_EQ(help[1].file, "PROJEKT.HLP");
    EXPECT_EQ(help[1].command, kHelpContents);

    // Message 94 opens WINHELP.HLP, whatever file the window has in its state.
    w->HelpMessage(94);
    ASSERT_EQ(help.size(), 3u);
    EXPECT_EQ(help[2].file, "WINHELP.HLP");
    EXPECT_EQ(help[2].command, kHelpContents);
    EXPECT_FALSE(w->HelpMessage(90));
}

TEST_F(VxWindowTest, TheHelpKeysSendTheirMessages) {
    auto w = TVxwindow::CreateNew(nullptr);
    // Both values are needed for the keys to have an effect: without a context message 92 does
    // nothing, and with help off message 93 does nothing.
    w->state.helpContext = 12;
    w->helpOn = 1;
    const struct {
        TShiftState shift;
        std::uint32_t command;  // 0: a context call
    } cases[] = {{0, HELP_KEY}, {kCtrl, 0}, {kShift, kHelpContents}};
    for (const auto& c : cases) {
        // Both records are emptied for each key, so the counts below belong to that key alone.
        help.clear();
        contexts.clear();
        EXPECT_TRUE(w->onShortCut(TKeyEvent{VK_F1, c.shift}));
        if (c.command == 0) {
            EXPECT_EQ(contexts, std::vector<int>{12});
        } else {
            ASSERT_EQ(help.size(), 1u);
            EXPECT_EQ(help[0].command, c.command);
        }
    }
    EXPECT_FALSE(w->onShortCut(TKeyEvent{std::uint16_t(VK_F1 + 1), 0}));
}

TEST_F(VxWindowTest, Message95TogglesTheHelpCursorOfTheOutputWindow) {
    auto w = TVxwindow::CreateNew(nullptr);
    w->SetCursor(crIBeam);
    // CreateNew has made this window the output window, so the message changes its cursor. The old
    // cursor goes into a program-wide variable, but the second message sets the arrow and not the
    // remembered beam.
    w->HelpMessage(95);
    EXPECT_TRUE(w->helpCursor);
    EXPECT_EQ(w->Cursor(), crHelp);
    EXPECT_EQ(RememberedCursor, crIBeam);
    w->HelpMessage(95);
    EXPECT_FALSE(w->helpCursor);
    EXPECT_EQ(w->Cursor(), crArrow);
}

TEST_F(VxWindowTest, DockingFollowsTheProgramWideSwitch) {
    auto w = TVxwindow::CreateNew(nullptr);
    EXPECT_FALSE(w->DragOverAccepted());
    // The window was made while the switch was off, so the switch is read at each request and not
    // at construction. It is put back at the end because other windows see it too.
    DockingSwitch = true;
    EXPECT_TRUE(w->DragOverAccepted());
    EXPECT_TRUE(w->UndockAllowed());
    DockingSwitch = false;
}

TEST_F(VxWindowTest, RequestStopSetsTheFlagTheOwnerPolls) {
    auto w = TVxwindow::CreateNew(nullptr);
    // The flag is cleared first so that the check can be true through the call alone.
    w->state.stopRequest = false;
    w->RequestStop();
    EXPECT_TRUE(w->state.stopRequest);
}

// --- scroll-bar helpers -----------------------------------------------------------

TEST(ScrollBarHelpersTest, EdgeBarsAreHiddenTaggedAndRanged) {
    TWindow form;
    TScrollBarPtr vHeld, hHeld;
    // Maximum 10 is raised to 12 and the missing large change becomes 1. The small change of 3 is
    // then cut to 1 as well, since it may not exceed the large one.
    TScrollBarEx* v = &CreateVScrollBar(form, 5, 10, 10, 3, 0, vHeld);  // an empty range, no large change
    EXPECT_EQ(vHeld.get(), v);
    EXPECT_EQ(v->tag, 5);
    EXPECT_FALSE(v->Visible());
    EXPECT_FALSE(v->Horizontal());
    EXPECT_TRUE(v->AlignedToEdge());
    EXPECT_EQ(v->Minimum(), 10);
    EXPECT_EQ(v->Maximum(), 12);
    EXPECT_EQ(v->Widget()->pageStep(), 1);
    EXPECT_EQ(v->Widget()->singleStep(), 1);
    EXPECT_EQ(v->Position(), 10);
    // A large change of 40000 is limited to 32767, the highest signed 16-bit value, while the
    // small change of 2 is below it and stays.
    TScrollBarEx* h = &CreateHScrollBar(form, 6, 0, 500, 2, 40000, hHeld);
    EXPECT_TRUE(h->Horizontal());
    EXPECT_EQ(h->Widget()->pageStep(), 32767);
    EXPECT_EQ(h->Widget()->singleStep(), 2);
}

TEST(ScrollBarHelpersTest, PositionedBarsTakeTheirBoundsAndThePendingHandler) {
    TWindow owner;
    owner.Show();
    std::vector<std::pair<int, int>> events;
    PendingScrollHandler = [&](TScrollBarEx& sender, int code, std::int32_t& position) {
        // The scroll code and the position are packed into one number, so code 3 at position 34 is
        // recorded as 3034.
        events.push_back({sender.tag, code * 1000 + position});
    };
    TScrollBarPtr aHeld, bHeld, cHeld;
    // The height comes before the width in the arguments: 16 and 200 give a bar 200 wide and 16
    // high. The large change is worked out from the range, 180 / 40 = 4 after rounding down.
    TScrollBarEx* a = &CreateScrollBarSized(owner, aHeld, 900, 10, 20, 16, 200, 0, 180, 30);
    EXPECT_EQ(a->Widget()->pageStep(), 4);
    EXPECT_EQ(a->Widget()->singleStep(), 1);
    EXPECT_TRUE(a->Horizontal());
    EXPECT_FALSE(a->AlignedToEdge());
    EXPECT_EQ(a->Widget()->geometry(), QRect(10, 20, 200, 16));
    EXPECT_EQ(a->Position(), 30);
    // 30 / 40 gives 0, which is raised to 1 so that a page step still moves the bar.
    TScrollBarEx* b = &CreateScrollBarSized(owner, bHeld, 901, 10, 40, 16, 200, 0, 30, 0);
    EXPECT_EQ(b->Widget()->pageStep(), 1);
    TScrollBarEx* c = &CreateScrollBarBounds(owner, cHeld, 902, 1, 2, 16, 150, -10, 380, 2, 18, 0);
    EXPECT_EQ(c->Widget()->pageStep(), 18);
    EXPECT_EQ(c->Widget()->geometry(), QRect(1, 2, 150, 16));

    // A page on from 30 with a large change of 4 gives 34. A line back from 0 with a small change
    // of 2 gives -2, which the range from -10 allows.
    a->Widget()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    c->Widget()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(events, (std::vector<std::pair<int, int>>{{900, 3034}, {902, -2}}));
    a->SetPosition(100);  // set by the program: no event
    EXPECT_EQ(events.size(), 2u);
    // The handler refers to the local list of events, and this test has no fixture to clear it, so
    // it must go before the list does.
    PendingScrollHandler = nullptr;
}

TEST(ScrollBarHelpersTest, ControlsThatMayNotExist) {
    TWindow owner;
    TScrollBarPtr held;
    TScrollBarEx* bar = &CreateScrollBarAt(owner, held, 1, 0, 0, 100, 16, 0, 100, 1, 10, 0, kVerticalBar);
    EXPECT_FALSE(bar->Horizontal());
    SetControlVisible(bar, 1);
    EXPECT_TRUE(bar->Visible());
    SetControlVisible(bar, 0);
    EXPECT_FALSE(bar->Visible());
    SetControlEnabled(bar, false);
    EXPECT_FALSE(bar->Enabled());
    PlaceControl(4, 5, 60, 17, bar);
    EXPECT_EQ(bar->Widget()->geometry(), QRect(4, 5, 60, 17));

    // These calls pass when they return at all: a null control is skipped without being touched.
    // The casts give the null pointer a type, which a bare nullptr does not have.
    SetControlVisible(static_cast<QWidget*>(nullptr), 1);
    SetControlEnabled(static_cast<tvxscrollbar*>(nullptr), true);
    PlaceControl(0, 0, 1, 1, static_cast<QWidget*>(nullptr));
    SetScrollBarRealPos(nullptr, TReal6::From(3.0));
    SetScrollBarRange2(0, 1, 1, 1, 0, nullptr);
}

TEST(ScrollBarHelpersTest, ARealPositionIsRoundedAndClampedAndRange2TakesThePlatformBar) {
    TWindow owner;
    TScrollBarPtr held;
    TScrollBarEx* bar = &CreateVScrollBar(owner, 0, 0, 100, 1, 10, held);
    const struct {
        double value;
        int position;
    } cases[] = {{41.4, 41}, {41.6, 42}, {-3.0, 0}, {250.0, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // The value is rounded to the nearest whole number and held within 0 to 100: 41.6 becomes
        // 42, -3 becomes 0 and 250 becomes 100.
        SetScrollBarRealPos(bar, TReal6::From(c.value));
        EXPECT_EQ(bar->Position(), c.position);
    }
    tvxscrollbar* platform = bar;
    // Given the platform bar, the helper corrects the values in the same way: maximum 5 + 2 = 7,
    // and position 50 cut to 7.
    SetScrollBarRange2(5, 5, 0, 9, 50, platform);
    EXPECT_EQ(bar->Minimum(), 5);
    EXPECT_EQ(bar->Maximum(), 7);
    EXPECT_EQ(bar->Position(), 7);
}

}  // namespace
}  // namespace valdoran
