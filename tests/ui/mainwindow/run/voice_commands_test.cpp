// Spoken commands on the control panel: the command list of the shown
// check boxes and buttons, the confirmation by "yes" and "no", the action
// on the control (a check box flips and reports once, a button is
// clicked, other kinds stay), and the whole way from espeak-ng's English
// speech through the pocketsphinx recognition of the program object to
// the pressed button.
#include "ui/mainwindow/run/voice_commands.h"

#include <QCheckBox>
#include <QElapsedTimer>

#include "engine/routines/routine_targets.h"
#include "foundation/text/captions.h"
#include "services/speech/espeak_synth.h"
#include "services/speech/speech_api.h"
#include "services/speech/voice_recognizer.h"
#include "services/support/spoken_entry.h"
#include "ui/mainwindow/visucontrols/visu_controls_fixture.h"

namespace valdoran {
namespace {

using testing_support::VisuControlsTest;

// The list as the recognition gets it.
class ListRecognizer : public IVoiceRecognizer {
  public:
    // Only the last state is kept, so a test sees whether listening is on at the end, not how
    // often it was switched.
    void SetListening(bool on) override { listening = on; }
    int PhraseCount() const override { return int(phrases.size()); }
    // Phrases stay in the order they were added, duplicates included, so a position in the vector
    // is the phrase number that VoiceCommandAt and ExecuteVoiceCommand take.
    void AddPhrase(const std::string& p) override { phrases.push_back(p); }
    void ActivateCommands() override { ++activations; }
    std::vector<std::string> phrases;
    bool listening = false;
    int activations = 0;
};

// Replaces the global click hook with one that records the tag of each clicked control, so a test
// can tell which control acted and how often. Tests add elements first, then call Open, and only
// then prepare the phrase list, because the list is made from what is shown.
class VoiceCommandsTest : public VisuControlsTest {
  protected:
    void SetUp() override {
        VisuControlsTest::SetUp();
        SetCaptionLanguage(0);
        // The hook is global and the new one captures this fixture, so the former one is kept for
        // TearDown; left in place, the lambda would point to a destroyed test.
        installed = VisuClickProc;
        VisuClickProc = [this](TVisuControl& c) { clicks.push_back(c.Tag()); };
    }
    void TearDown() override {
        // The hook goes back before the base class tears down, so nothing done there is recorded
        // as a click.
        VisuClickProc = installed;
        StopVoiceRecognition(list);
        VisuControlsTest::TearDown();
    }
    // Gives the phrase number of the first match, or -1 when the phrase is not in the list; of two
    // equal names the second can't be reached this way.
    int IndexOf(const std::string& phrase) {
        for (std::size_t k = 0; k < list.phrases.size(); ++k)
            if (list.phrases[k] == phrase) return int(k);
        return -1;
    }
    TSpeechState& Speech() { return core->Context().targets.speechState; }

    ListRecognizer list;
    std::vector<std::int32_t> clicks;
    std::function<void(TVisuControl&)> installed;
};

TEST_F(VoiceCommandsTest, TheListHoldsTheAnswersAndTheShownCheckBoxesAndButtons) {
    Add(kVisuEdit, "Sollwert", 0, 0, 100, 20);
    Add(kVisuCheck, "Licht", 0, 30, 100, 20);
    Add(kVisuButton, "Pumpe", 0, 60, 100, 20);
    VisuRecordSpan hidden = Add(kVisuButton, "Alarm", 0, 90, 100, 20);
    // Hidden before Open, so the button is never shown and "Alarm" must be absent from the phrases
    // below.
    SetPropValue(hidden, kPropVisible, 0);
    Open();
    PrepareVoiceCommands(list);
    EXPECT_EQ(list.phrases, (std::vector<std::string>{"yes", "no", "Licht", "Pumpe"}));
    EXPECT_EQ(VoiceCommandAt(0), 0);
    EXPECT_EQ(VoiceCommandAt(1), 1);
    // The upper half is the group number 2, the lower half the element's number in the order of
    // adding. The edit field takes number 1 although it is not a phrase, so Licht is 2 (131074)
    // and Pumpe 3 (131075).
    EXPECT_EQ(VoiceCommandAt(2), (2 << 16) | 2);
    EXPECT_EQ(VoiceCommandAt(3), (2 << 16) | 3);
    EXPECT_GE(list.activations, 1);
    EXPECT_TRUE(list.listening);
}

TEST_F(VoiceCommandsTest, TheExtraWordComesFirstAndNamesThatOccurTwiceAreCounted) {
    Add(kVisuCheck, "Licht", 0, 0, 100, 20);
    Add(kVisuButton, "Licht", 0, 30, 100, 20);
    Add(kVisuButton, "Pumpe", 0, 60, 100, 20);
    Open();
    // Starts at -1, so a call that never writes the count can't pass for a result.
    int duplicates = -1;
    PrepareVoiceCommands(list, true, &duplicates);
    EXPECT_EQ(list.phrases, (std::vector<std::string>{"dummy", "yes", "no", "Licht", "Licht", "Pumpe"}));
    // The extra word has code 2 and moves "yes" to phrase 1, whose code is still 0. A phrase
    // number is therefore not the same as its code.
    EXPECT_EQ(VoiceCommandAt(0), 2);
    EXPECT_EQ(VoiceCommandAt(1), 0);
    EXPECT_EQ(duplicates, 1);
}

TEST_F(VoiceCommandsTest, TheSpokenInstructionsInBothLanguages) {
    EXPECT_EQ(VoiceCommandHelpText(false),
              "Um einen Button oder eine Scheckbox zu aktivieren  Sprechen Sie das Schl\xfc" "sselwort \"selekt\" "
              "und dann den Namen des Buttons oder der Scheckbox.");
    EXPECT_EQ(VoiceCommandHelpText(true),
              "To active a button  or checkbox by voice speak the keyword \"select\"- and then the name of the "
              "button or checkbox.");
    // Without an installed recognition nothing starts and the mode stays off.
    if (InstalledVoiceCommands() == nullptr) {
        EXPECT_FALSE(StartVoiceCommands());
        EXPECT_FALSE(SpeechCommandMode());
    }
}

TEST_F(VoiceCommandsTest, YesExecutesThePendingCommandOnceAndAFurtherYesNothing) {
    VisuRecordSpan box = Add(kVisuCheck, "Licht", 0, 0, 100, 20);
    Open();
    PrepareVoiceCommands(list);
    auto* control = ControlAs<tvxcheckbox>(box);
    ASSERT_NE(control, nullptr);
    ASSERT_FALSE(control->Checked());

    // Naming an object only asks the question; \xfc is the ü of the Windows-1252 text.
    EXPECT_EQ(ExecuteVoiceCommand(IndexOf("Licht"), "Licht"),
              "Befehl Licht ausf\xfc" "hren? Antworte \"yes\" oder \"no\"");
    EXPECT_TRUE(VoiceDialog().waitingForAnswer);
    // Status is 2 while the question is open and 1 after the answer. The action is 0 while
    // pending, 1 after execution and 2 when an answer executed nothing.
    EXPECT_EQ(Speech().recognitionStatus, 2);
    EXPECT_EQ(Speech().recognitionAction, 0);
    EXPECT_EQ(Speech().lastCommand.str(), "Licht");
    EXPECT_TRUE(clicks.empty());  // not before the answer

    // Phrase 0 is "yes" only because the list was prepared without the extra word.
    EXPECT_EQ(ExecuteVoiceCommand(0, "yes"), "Befehl Licht ausgef\xfc" "hrt!");
    EXPECT_TRUE(control->Checked());
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_EQ(Speech().recognitionStatus, 1);
    EXPECT_EQ(Speech().recognitionAction, 1);
    EXPECT_FALSE(VoiceDialog().waitingForAnswer);

    EXPECT_EQ(ExecuteVoiceCommand(0, "yes"), "Kein Befehl!");
    EXPECT_TRUE(control->Checked());
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_EQ(Speech().recognitionAction, 2);
}

TEST_F(VoiceCommandsTest, NoCancelsAndLeavesTheControl) {
    Add(kVisuButton, "Pumpe", 0, 0, 100, 20);
    Open();
    PrepareVoiceCommands(list);
    // Switched after the list was prepared: the answers follow the language at the time of the
    // command.
    SetCaptionLanguage(1);
    EXPECT_EQ(ExecuteVoiceCommand(IndexOf("Pumpe"), "Pumpe"),
              "execute Pumpe? Answer \"yes\" or \"no\"");
    EXPECT_EQ(ExecuteVoiceCommand(1, "no"), "command Pumpe canceled!");
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(Speech().recognitionAction, 2);
    EXPECT_EQ(ExecuteVoiceCommand(0, "yes"), "no command!");  // the cancelled one stays cancelled
    EXPECT_TRUE(clicks.empty());
}

TEST_F(VoiceCommandsTest, TheActionOnAnObjectFollowsItsKind) {
    VisuRecordSpan checked = Add(kVisuCheck, "Licht", 0, 0, 100, 20);
    // Starts checked, so the action has to clear the box; the test with "yes" covers the other
    // direction.
    SetPropValue(checked, kPropInputValue, 1);
    VisuRecordSpan button = Add(kVisuButton, "Pumpe", 0, 30, 100, 20);
    VisuRecordSpan edit = Add(kVisuEdit, "Soll", 0, 60, 100, 20);
    Open();
    ASSERT_TRUE(ControlAs<tvxcheckbox>(checked)->Checked());
    EXPECT_TRUE(PerformVoiceObjectAction(checked));
    EXPECT_FALSE(ControlAs<tvxcheckbox>(checked)->Checked());
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0], VisuControlNr(checked));
    EXPECT_TRUE(PerformVoiceObjectAction(button));
    ASSERT_EQ(clicks.size(), 2u);
    EXPECT_EQ(clicks[1], VisuControlNr(button));
    const std::string text = ControlOfElement(edit)->Text();
    EXPECT_FALSE(PerformVoiceObjectAction(edit));
    EXPECT_EQ(ControlOfElement(edit)->Text(), text);
    EXPECT_EQ(clicks.size(), 2u);
    // Numbers outside the group's data set reach nothing.
    EXPECT_FALSE(ExecuteVisuObjectCommand(2, 0));
    EXPECT_FALSE(ExecuteVisuObjectCommand(2, 4));
    EXPECT_FALSE(ExecuteVisuObjectCommand(3, 1));
}

TEST_F(VoiceCommandsTest, AnInvalidKindAnswersFehlerAndALongNameIsCut) {
    VisuRecordSpan b = Add(kVisuButton, "Pumpe", 0, 0, 100, 20);
    (void)b;
    Open();
    PrepareVoiceCommands(list);
    EXPECT_EQ(ExecuteVoiceCommand(17, "x"), "Fehler!");  // no such phrase
    const std::string name(50, 'a');
    // The pending name comes from the text passed in, not from the phrase list: 50 letters go in,
    // 40 are kept.
    ExecuteVoiceCommand(IndexOf("Pumpe"), name);
    EXPECT_EQ(VoiceDialog().pendingName, std::string(40, 'a'));
}

// The program object's recognition, fed with espeak-ng's English speech.
TEST_F(VoiceCommandsTest, ASpokenEntryAndYesPressTheButtonOnce) {
    VoiceCommandRecognition* voice = InstalledVoiceCommands();
    ASSERT_NE(voice, nullptr) << "no recognition model installed";
    ASSERT_EQ(core->Context().targets.recognition, voice);
    VisuRecordSpan pump = Add(kVisuButton, "Pump", 0, 0, 100, 20);
    Add(kVisuCheck, "Light", 0, 30, 100, 20);
    Open();
    voice->StartVoiceRecognition();
    EXPECT_TRUE(voice->Listening());
    PocketsphinxRecognizer& rec = voice->Recognizer();
    EspeakSynth synth;
    // Takes one utterance from synthesis to the executed command. A failed ASSERT in here leaves
    // only the lambda, so the test itself runs on.
    auto say = [&](const std::string& text) {
        rec.FeedSpeech(testing_support::SpokenEntry(synth, text));
        rec.EndUtterance();
        // The worker hands the result to the loop's poll.
        ASSERT_TRUE(rec.WaitIdle(20000));
        PollVoiceRecognition();
    };
    say("pump");
    // The pump was added first, hence object 1; the name has the caption's capital letter although
    // "pump" was spoken.
    EXPECT_EQ(VoiceDialog().pendingObject, 1);
    EXPECT_EQ(VoiceDialog().pendingName, "Pump");
    EXPECT_TRUE(clicks.empty());
    say("yes");
    // Has to be fatal, since the next line reads the first element.
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0], VisuControlNr(pump));
    EXPECT_EQ(Speech().recognitionAction, 1);
    // The command ended with its answer: neither a further "yes" nor one
    // after a "no" presses it again.
    say("yes");
    say("no");
    EXPECT_EQ(Speech().recognitionAction, 2);
    say("yes");
    EXPECT_EQ(clicks.size(), 1u);
    voice->StopVoiceRecognition();
    EXPECT_FALSE(voice->Listening());
}

}  // namespace
}  // namespace valdoran
