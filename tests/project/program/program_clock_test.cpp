// The program clock and the shared text helpers of the project model.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/messages/clipboard.h"
#include "foundation/time/date_text.h"
#include "foundation/messages/messages.h"
#include "foundation/numbers/real_text.h"
#include "foundation/time/system_clock.h"
#include "project/support/names_fixture.h"
#include "project/program/program_clock.h"
#include "project/names/project_text_helpers.h"

namespace valdoran {
namespace {

// Checks the program clock, which keeps one reading of date and time until it is refreshed, and
// the small helpers for location texts, number texts, word lists, the clipboard and confirmations.
// The clock fixture replaces the system time by a value the test can move, so a stale reading and
// a fresh one can be told apart. The helpers work partly on global settings and hooks, which the
// tests put back afterwards.
class ProgramClockTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The clock is global and keeps its reading, so it is cleared before and after each test.
        ProgramClock = {};
        SetNowHook([this] { return now; });
    }
    void TearDown() override {
        // The hook refers to this fixture and must be gone before the fixture is destroyed.
        SetNowHook({});
        ProgramClock = {};
    }
    TDateTimeValue now{2024, 3, 5, 13, 4, 9, 500};
};

TEST_F(ProgramClockTest, ReadsDateAndTimeOnceAndKeepsThemTogether) {
    // PackDate takes the year less 1900, so 2024 is 124. The time is 46800 + 240 + 9 = 47049
    // seconds; the 500 milliseconds are dropped.
    EXPECT_EQ(GetLinZeitNow(), DateSecsToLinZeit(PackDate(5, 3, 124), 13 * 3600 + 4 * 60 + 9));
    EXPECT_TRUE(ProgramClock.valid);
    EXPECT_EQ(ProgramClock.date, PackDate(5, 3, 124));
    EXPECT_EQ(ProgramClock.secs, 47049);

    now.second = 30;  // the clock is not read again until it is refreshed
    EXPECT_EQ(ProgramClock.secs, 47049);
    // A linear time modulo 86400 is the second of the day, and it still shows the old reading.
    EXPECT_EQ(GetLinZeitNow() % 86400, 47049);
    // Asking for the text refreshes the clock: 21 seconds more give 47070.
    const std::string text = GetDateTimeText();
    EXPECT_EQ(ProgramClock.secs, 47070);
    EXPECT_EQ(text, DateToStr(PackDate(5, 3, 124)) + " " + SecondsToTimeStr(47070));
    EXPECT_EQ(text, ProgramClock.dateTimeText);
}

TEST(ProjectTextHelpers, LocationAndValueTexts) {
    EXPECT_EQ(MakeLocationText(2, 5, 3), "Prozess:2 Schritt:5 Aktion 3");
    // Action 0 means a condition, whose number is not passed in, so the text ends with a blank.
    EXPECT_EQ(MakeLocationText(1, 7, 0), "Prozess:1 Schritt:7 Bedingung ");

    TProjektParamRec settings{};
    settings.realFestkomma = 1;
    settings.gueltigeStellen = 8;
    settings.festNachkommastellen = 3;
    // The number format is global; it is saved here and put back so that later tests see it
    // unchanged.
    const TNumberFormat saved = DefaultNumberFormat;
    DefaultNumberFormat.compact = false;
    // Eight places with three decimals: "2.500" takes five, and three blanks fill the front.
    EXPECT_EQ(FormatRealValue(settings, 2.5L), "   2.500");  // fixed point in the width
    settings.realFestkomma = 0;
    settings.gueltigeStellen = 4;
    // Four significant digits round 1.234567 to 1.235, with the power of ten behind the E.
    EXPECT_EQ(FormatRealValue(settings, 1234567.0L), "1.235E6");
    DefaultNumberFormat = saved;
    EXPECT_LE(FormatRealValue(settings, 1e30L).size(), 40u);
}

TEST(ProjectTextHelpers, WordLists) {
    const std::vector<std::uint16_t> list = {4, 9, 300};
    EXPECT_TRUE(IsInWordList(300, 3, list));
    EXPECT_FALSE(IsInWordList(300, 2, list));  // only the counted entries
    EXPECT_FALSE(IsInWordList(5, 3, list));
    EXPECT_FALSE(IsInWordList(4, 0, list));
    EXPECT_TRUE(IsInWordList(300, 99, list));  // a count beyond the list reads no further
}

TEST(ProjectTextHelpers, ClipboardTakesTheWholeText) {
    // 600 characters are more than a length byte could count, so a cut at 255 would show.
    const std::string longText(600, 'z');
    SetClipboardText(longText);
    EXPECT_EQ(HeadlessClipboardInstance().texts[CF_TEXT], longText);
}

class Confirmations : public testing_fixture::NamesTest {
  protected:
    void TearDown() override {
        ConfirmationsSettingHook = nullptr;
        SecondConfirmationsSettingHook = nullptr;
        NamesTest::TearDown();
    }
};

TEST_F(Confirmations, AskOnlyWhileTheSettingIsOn) {
    // One answer is scripted; the second question finds none left and counts as No.
    HeadlessBoxes().answers = {true};
    EXPECT_TRUE(AskIfConfirmOn("Löschen?"));
    EXPECT_FALSE(AskIfConfirmOn("Löschen?"));  // no scripted answer: No
    EXPECT_EQ(Shown().size(), 2u);

    ConfirmationsSettingHook = [] { return false; };
    // With the setting off the answer is Yes and no box appears. The twin still asks, which makes
    // the third and last box.
    EXPECT_TRUE(AskIfConfirmOn("Löschen?"));
    EXPECT_FALSE(AskIfConfirmOn2("Zweite?"));  // the twin keeps its own setting
    SecondConfirmationsSettingHook = [] { return false; };
    EXPECT_TRUE(AskIfConfirmOn2("Zweite?"));
    EXPECT_EQ(Shown().size(), 3u);
}

TEST_F(Confirmations, ErrorsOnlyWithTheFlag) {
    ShowErrorIf(false, "nein");
    EXPECT_TRUE(Shown().empty());
    ShowErrorIf(true, "ja");
    EXPECT_EQ(Shown(), std::vector<std::string>{"ja"});
}

}  // namespace
}  // namespace valdoran
