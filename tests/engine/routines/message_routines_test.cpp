// Melden, Frage, Protokoll, Test, AkustSignal and Initdialogfelder from
// statement text: the boxes they show (headless sink), the answers they
// write back (scripted dialogs), the protocol lines and files they write.

#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include "engine/routines/question_dialogs.h"
#include "engine/routines/target_services.h"
#include "engine/support/routine_statement_fixture.h"
#include "foundation/messages/media.h"
#include "foundation/numbers/display_kinds.h"
#include "foundation/text/cp1252.h"
#include "project/model/message_shortcuts.h"
#include "project/run/system_variables.h"

namespace valdoran {
namespace {

// Input dialogs that answer from a script: each entry is a text (or a
// value) and whether OK was pressed; an empty script cancels.
class ScriptedDialogs : public IQuestionDialogs {
  public:
    // Each question uses up the front entry, so a test lists one entry for every time it expects
    // to be asked.
    std::deque<std::pair<std::string, bool>> texts;
    std::deque<std::pair<Extended, bool>> values;
    // Filled before the script is looked at, so the size also counts questions that end in a
    // cancel.
    std::vector<std::string> captions;
    Extended lastLower = 0;
    Extended lastUpper = 0;

    bool AskTextInput(const std::string& caption, const std::string&, std::string& text,
                      std::size_t) override {
        captions.push_back(caption);
        if (texts.empty()) return false;
        auto [answer, pressedOk] = texts.front();
        texts.pop_front();
        // The answer is stored even when OK was not pressed. A test for cancelling can thus prove
        // that the routine ignores the text it got back.
        text = answer;
        return pressedOk;
    }
    // Limits are recorded but not applied, so a value outside them reaches the routine, which has
    // to check it itself.
    bool AskRealValue(const std::string& caption, const std::string&, Extended& value,
                      Extended lower, Extended upper, int) override {
        captions.push_back(caption);
        lastLower = lower;
        lastUpper = upper;
        if (values.empty()) return false;
        auto [answer, pressedOk] = values.front();
        values.pop_front();
        value = answer;
        return pressedOk;
    }
};

class MessageRoutinesTest : public testing_support::RoutineStatementFixture {
  protected:
    MessageRoutinesTest() {
        // The first text variable added, so statements refer to it as number 1.
        hello = AddTextVar("hallo", "Guten Tag");
        x = AddVar("x", 3);
        b = AddVar("b", 7);
        // The display kind decides how Frage asks: a yes/no box for a boolean, a text input for a
        // date and a number input for x.
        m.variablen[static_cast<std::size_t>(b)].displayKind = kKindBoolean;
        d = AddVar("d", 0);
        m.variablen[static_cast<std::size_t>(d)].displayKind = kKindDate;
        // Dialogs and message owner are global pointers to members of this fixture, so the
        // destructor resets both.
        InstallQuestionDialogs(&dialogs);
        MessageOwner = &ownerWindow;
    }
    ~MessageRoutinesTest() override {
        InstallQuestionDialogs(nullptr);
        MessageOwner = nullptr;
        // The signal test sets a hook that refers to a local counter. Clearing it keeps a later
        // beep from calling into a test that has ended.
        SystemBeepHook = nullptr;
    }

    // The limits are stored as given, without a check of their order, which the test of inverted
    // limits needs.
    void SetLimits(int n, Extended lower, Extended upper) {
        TWertebereich& range = m.variablen[static_cast<std::size_t>(n)].betriebsbereich;
        range.monitored = 1;
        range.lower = TReal6::From(lower);
        range.upper = TReal6::From(upper);
    }

    int hello = 0, x = 0, b = 0, d = 0;
    ScriptedDialogs dialogs;
    int ownerWindow = 0;
};

TEST_F(MessageRoutinesTest, MeldenShowsTheTextInTheChosenBoxAndFailsOnBadKinds) {
    // Kinds 0 and 2 use the system box with different captions, and kind 3 uses a message dialog.
    // Kind 9 is refused, yet its text still appears in one box.
    const struct {
        int art;
        bool ok;
        const char* caption;  // of the system box; "" for a message dialog
    } cases[] = {{0, true, "Hinweis"}, {2, true, "FEHLER"}, {3, true, ""}, {9, false, ""}};
    for (const auto& c : cases) {
        HeadlessBoxes().Clear();
        EXPECT_EQ(Run("Melden(" + std::to_string(c.art) + ", 1);"), c.ok) << c.art;
        ASSERT_EQ(Boxes().size(), 1u) << c.art;
        EXPECT_EQ(Boxes().back().text, "Guten Tag") << c.art;
        EXPECT_EQ(Boxes().back().caption, c.caption) << c.art;
    }
    // Only the bad kind wrote its error line, with the kind and the number.
    ASSERT_EQ(routineLines.size(), 1u);
    EXPECT_NE(routineLines[0].find("PFehler:Melden(9,1)"), std::string::npos);

    HeadlessBoxes().Clear();
    EXPECT_TRUE(Run("Melden(1, 1);"));
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes().back().text, "Guten Tag");
}

TEST_F(MessageRoutinesTest, MeldenOfAnInvalidTextVariableShowsThatAndFails) {
    // Number 0 names no text variable. The user still gets a box, with a replacement text, and the
    // statement fails.
    EXPECT_FALSE(Run("Melden(0, 0);"));
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes().back().text, "falsche Textvar");
    EXPECT_TRUE(HasLine("PFehler:Melden(0,0)"));
}

// Keeps the calls in the order they arrive instead of speaking, so a test can compare voice,
// pitch, speed and text.
class RecordingSpeech : public ISpeechOutput {
  public:
    struct Spoken {
        int voice, pitch, speed;
        std::string text;
    };
    std::vector<Spoken> spoken;
    void SpeakOrQueue(std::uint8_t voice, std::uint16_t pitch, std::uint16_t speed,
                      const std::string& text) override {
        spoken.push_back({voice, pitch, speed, text});
    }
    int GetSpeechStatus() override { return 0; }
    int Language() override { return 0; }
};

TEST_F(MessageRoutinesTest, MeldenSpeaksWithTheStandardVoicesOnlyWhileSpeechOutputIsOn) {
    RecordingSpeech speech;
    context.targets.speech = &speech;
    // The values stand for voice, pitch and speed and differ in all three, so a mix-up of the two
    // standard voices shows.
    context.targets.speechState.standard[0] = {3, 70, 40, {}};  // female
    context.targets.speechState.standard[1] = {5, 20, 60, {}};  // male
    // With output switched off, Melden(4, 1) succeeds without speaking, although verbaleSteuerung
    // is set.
    context.targets.speechOutputOn = 0;
    m.param.verbaleSteuerung = 1;
    EXPECT_TRUE(Run("Melden(4, 1);"));
    EXPECT_TRUE(speech.spoken.empty());
    context.targets.speechOutputOn = 1;
    // The kinds run against the order of the array: kind 4 takes standard[1], voice 5, and kind 5
    // takes standard[0], voice 3.
    EXPECT_TRUE(Run("Melden(4, 1); Melden(5, 1);"));
    ASSERT_EQ(speech.spoken.size(), 2u);
    EXPECT_EQ(speech.spoken[0].voice, 5);  // male
    EXPECT_EQ(speech.spoken[0].pitch, 20);
    EXPECT_EQ(speech.spoken[0].text, "Guten Tag");
    EXPECT_EQ(speech.spoken[1].voice, 3);  // female
    EXPECT_EQ(speech.spoken[1].speed, 40);
    EXPECT_TRUE(Boxes().empty());
    // speech is a local object, so the context must let go of it before the test ends.
    context.targets.speech = nullptr;
}

TEST_F(MessageRoutinesTest, LoggedMessagesAndQuestionsGoToTheProtocol) {
    m.param.meldungenProtokollieren = 1;
    // One scripted yes for Frage, which the protocol shows as JA followed by the name of the
    // variable that received it.
    HeadlessBoxes().answers = {true};
    EXPECT_TRUE(Run("Melden(3, 1); Frage(1, b);"));
    EXPECT_TRUE(HasLine("Guten Tag"));
    EXPECT_TRUE(HasLine(" Guten Tag Eingabe:JA->b"));
}

TEST_F(MessageRoutinesTest, FrageOnABooleanAsksYesOrNo) {
    // Answers are used in order: the first question stores 1 for yes, the second 0 for no.
    HeadlessBoxes().answers = {true, false};
    ASSERT_TRUE(Run("Frage(1, b);"));
    EXPECT_EQ(Var(b), 1);
    ASSERT_TRUE(Run("Frage(1, b);"));
    EXPECT_EQ(Var(b), 0);
    ASSERT_GE(Boxes().size(), 1u);
    EXPECT_EQ(Boxes().back().text, "Guten Tag");
}

TEST_F(MessageRoutinesTest, FrageOnADateAsksAgainUntilAValidDateWithinTheLimits) {
    // A date value is (year - 1900) * 10000 + month * 100 + day. 1210305 is therefore 5 March
    // 2021, and the limits run from 1 January 2000 to 31 December 2030.
    SetLimits(d, 1000101, 1301231);
    const std::string march = ValueToStrTrim(kKindDate, 1210305);  // 5 March 2021
    const std::string tooLate = ValueToStrTrim(kKindDate, 1400101);
    // The first text is no date and the second, 1 January 2040, lies above the upper limit. Both
    // lead to another question, so three captions are recorded.
    dialogs.texts = {{"kein Datum", true}, {tooLate, true}, {march, true}};
    ASSERT_TRUE(Run("Frage(1, d);"));
    EXPECT_EQ(Var(d), 1210305);
    EXPECT_EQ(dialogs.captions.size(), 3u);
    EXPECT_EQ(dialogs.captions[0], "Wert Guten Tag");
}

TEST_F(MessageRoutinesTest, FrageOnAValueAsksWithinTheLimits) {
    SetLimits(x, -5, 50);
    // 99 exceeds the upper limit of 50 and is asked for again, and 42 is accepted.
    dialogs.values = {{99, true}, {42, true}};
    ASSERT_TRUE(Run("Frage(1, x);"));
    EXPECT_EQ(Var(x), 42);
    EXPECT_EQ(dialogs.lastLower, -5);
    EXPECT_EQ(dialogs.lastUpper, 50);
    EXPECT_EQ(dialogs.captions.back(), "Wert von Guten Tag eingeben");

    // An invalid question text asks all the same and does not fail.
    dialogs.values = {{7, true}};
    ASSERT_TRUE(Run("Frage(0, x);"));
    EXPECT_EQ(Var(x), 7);
    EXPECT_EQ(dialogs.captions.back(), "Wert von Falsche Textvariable eingeben");
}

TEST_F(MessageRoutinesTest, ACancelledQuestionFailsAndKeepsTheValue) {
    dialogs.values = {{11, false}};
    // A cancelled question ends the run, so x = 100 is never reached. x keeps 3 and takes neither
    // the typed 11 nor 100.
    EXPECT_FALSE(Run("Frage(1, x); x = 100;"));
    EXPECT_EQ(Var(x), 3);
    EXPECT_TRUE(HasLine("Frage:Eingabe abgebrochen"));

    // The date question goes through the text dialog and has to treat a cancel in the same way.
    dialogs.texts = {{"1.1.2001", false}};
    EXPECT_FALSE(Run("Frage(1, d);"));
    EXPECT_EQ(Var(d), 0);
}

TEST_F(MessageRoutinesTest, InvertedLimitsAreRefusedWithoutAsking) {
    // No value can be at least 10 and at most 5, so asking until one fits would never end. The
    // waiting answer 7 must stay unused.
    SetLimits(x, 10, 5);
    dialogs.values = {{7, true}};
    EXPECT_FALSE(Run("Frage(1, x);"));
    EXPECT_EQ(Var(x), 3);
    EXPECT_TRUE(dialogs.captions.empty());
    // Message lines are in code page 1252, so the expected text is converted from the source
    // file's encoding.
    EXPECT_TRUE(HasLine("Frage:untere Grenze über oberer Grenze:Guten Tag"_cp));
}

TEST_F(MessageRoutinesTest, WithoutInputDialogsFrageFails) {
    InstallQuestionDialogs(nullptr);
    EXPECT_FALSE(Run("Frage(1, x);"));
    EXPECT_EQ(Var(x), 3);
    EXPECT_TRUE(HasLine("Frage:kein Eingabedialog vorhanden"));
}

TEST_F(MessageRoutinesTest, ProtokollWritesTheSameLineWithAndWithoutSpeichern) {
    const std::string protocolFile = folder / "run.prt";
    m.protokoll.fileName = WindowsPathOf(protocolFile);
    // Protokoll takes a variable that holds the number of the text variable: 1 leads to the
    // greeting, and 5 below leads to none and fails.
    AddVar("tv", 1);
    ASSERT_TRUE(Run("Protokoll(0, tv); Protokoll(1, tv);"));
    EXPECT_EQ(Lines().size(), 2u);
    EXPECT_NE(Lines()[0].find(" Guten Tag"), std::string::npos);
    // A file name alone does not create the file. While protokolldatei is 0, the lines go to the
    // message lines only.
    EXPECT_FALSE(std::ifstream(protocolFile).good());

    m.param.protokolldatei = 1;
    ASSERT_TRUE(Run("Protokoll(0, tv); Protokoll(1, tv);"));
    std::ifstream in(protocolFile);
    std::string first, second, third;
    std::getline(in, first);
    std::getline(in, second);
    EXPECT_NE(first.find(" Guten Tag"), std::string::npos);
    EXPECT_NE(second.find(" Guten Tag"), std::string::npos);
    // Two calls give exactly two lines, whichever first argument they used. The lines from before
    // the switch are not added later.
    EXPECT_FALSE(std::getline(in, third));

    EXPECT_FALSE(Run("tv = 5; Protokoll(1, tv);"));
}

TEST_F(MessageRoutinesTest, TestShowsUpToFourValues) {
    m.variablen[static_cast<std::size_t>(x)].einheit = "mm";
    // The first argument is the number of values shown: 0 shows none and 7 shows the four there
    // are. Each value is followed by its unit, if it has one, and a space, which explains the
    // space at the end.
    const struct {
        const char* source;
        const char* text;
    } cases[] = {{"Test(0, x, x, x, x);", "Test:"},
                 {"Test(2, x, b, x, x);", "Test:3 mm 7 "},
                 {"Test(7, x, x, x, x);", "Test:3 mm 3 mm 3 mm 3 mm "}};
    for (const auto& c : cases) {
        HeadlessBoxes().Clear();
        ASSERT_TRUE(Run(c.source)) << c.source;
        ASSERT_EQ(Boxes().size(), 1u);
        EXPECT_EQ(Boxes().back().text, c.text) << c.source;
        // The same text goes to the box and to the message lines.
        EXPECT_EQ(Lines().back(), c.text) << c.source;
    }
}

TEST_F(MessageRoutinesTest, AkustSignalBeepsOrPlaysTheSignalFile) {
    int beeps = 0;
    SystemBeepHook = [&] { ++beeps; };
    ASSERT_TRUE(Run("AkustSignal(5); AkustSignal(0);"));
    EXPECT_EQ(beeps, 2);

    std::vector<std::string> played;
    PlayMediaFileNotifyHook = [&](const TMediaPlayRequest& r) { played.push_back(r.fileName); };
    const std::string wav = WindowsPathOf(folder.Write("signal.wav", "RIFF"));
    // With a signal sound set, AkustSignal(1) hands this file to the player and does not beep, so
    // the count stays at 2.
    context.signalSound = [&] { return wav; };
    ASSERT_TRUE(Run("AkustSignal(1);"));
    PlayMediaFileNotifyHook = nullptr;
    EXPECT_EQ(beeps, 2);
    EXPECT_EQ(played, std::vector<std::string>{wav});
}

TEST_F(MessageRoutinesTest, InitdialogfelderCountsAndWraps) {
    const auto sysvar = [&] {
        return m.sysvars[kSysVarInitDialogElements].wert.ToExtended();
    };
    m.sysvars[kSysVarInitDialogElements].wert = TReal6::From(7.5L);
    ASSERT_TRUE(Run("Initdialogfelder();"));
    // The count is kept as a real and raised by 1, so 7.5 becomes 8.5 with its fraction intact.
    EXPECT_EQ(sysvar(), TReal6::From(8.5L).ToExtended());
    // At 65535 the next call goes back to 0 instead of 65536.
    m.sysvars[kSysVarInitDialogElements].wert = TReal6::From(65535);
    ASSERT_TRUE(Run("Initdialogfelder();"));
    EXPECT_EQ(sysvar(), 0);
}

}  // namespace
}  // namespace valdoran
