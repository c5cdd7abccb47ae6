// The outputs of a run prepared before the system information: the drawing
// probe (this program draws no 3D view, so the settings dialogs learn that
// it is not available) and speech output started when no voice exists; the
// speech information starts speech output after it is shown.
#include <gtest/gtest.h>

#include "dialogs/settings/project_settings_pages.h"
#include "services/speech/speech_api.h"
#include "ui/mainwindow/commands/dispatchers.h"
#include "ui/mainwindow/run/run_outputs.h"
#include "ui/mainwindow/support/window_program_fixture.h"
#include "ui/mainwindow/windows/child_kinds.h"

namespace valdoran {
namespace {

class RunOutputsTest : public testing_support::ConnectedProgramTest {
  protected:
    void SetUp() override {
        ConnectedProgramTest::SetUp();
        RunOutputs() = TRunOutputs{};
        hadVoice = IsSprachausgabeReady();
    }
    void TearDown() override {
        RunOutputs() = TRunOutputs{};
        SettingsEnvironment() = TSettingsEnvironment{};
        ConnectedProgramTest::TearDown();
    }
    bool hadVoice = false;
};

TEST_F(RunOutputsTest, TheSystemInformationPreparesTheOutputsOnce) {
    SettingsEnvironment().openGlAvailable = true;
    ClearSapiVoice();
    TAW& main = *MainWindow();
    ExecMainWindowCommand(main, 427);
    EXPECT_TRUE(RunOutputs().prepared);
    EXPECT_EQ(RunOutputs().probes, 1);
    EXPECT_FALSE(SettingsEnvironment().openGlAvailable);
    EXPECT_EQ(IsSprachausgabeReady(), hadVoice);  // the voice back as the start made it
    EXPECT_EQ(WindowTable[cwExtraList]->viewType, 72);

    // Shown again: prepared already, no second probe.
    LeaveView(*WindowTable[cwExtraList]);
    ExecMainWindowCommand(main, 427);
    EXPECT_EQ(RunOutputs().probes, 1);
}

TEST_F(RunOutputsTest, TheSpeechInformationStartsAMissingVoiceAfterwards) {
    ClearSapiVoice();
    ExecMainWindowCommand(*MainWindow(), 459);
    EXPECT_EQ(WindowTable[cwExtraList]->viewType, 533);
    EXPECT_EQ(IsSprachausgabeReady(), hadVoice);
    EXPECT_FALSE(RunOutputs().prepared);  // no drawing probe for it
}

}  // namespace
}  // namespace valdoran
