// Speech into a WAV file, as a user sets it: the button "Ausgabe in
// WAV-Datei.." of the speech settings page takes the file, and what the
// program speaks from then on lands in it instead of the sound output.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "dialogs/dialog_show.h"
#include "dialogs/settings/program_settings_pages.h"
#include "services/settings/settings_store.h"
#include "services/speech/speech_sound.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/support/dialog_driver.h"
#include "ui/mainwindow/support/window_program_fixture.h"

namespace valdoran {
namespace {

using testing_support::TDialogDriver;

class SpeechWavTest : public testing_support::ConnectedProgramTest {
  protected:
    void TearDown() override {
        StoreSpeechWavFile(TSettingsStore::Program(), "");
        SpeechSound().SetWavFile("");
        ConnectedProgramTest::TearDown();
    }
    // The speech page, its WAV button answered with `file`, then closed.
    void ChooseOnThePage(const std::string& file) {
        testing_support::TScriptedDialogs scripted;
        scripted.Then([&](TDialogDriver& page) {
            scripted.Then([&](TDialogDriver& input) {
                input.SetText(kInputIdBase, file);
                input.Press(kIdOk);
            });
            page.Press(saWavDatei);
            page.Press(kIdCancel);
        });
        ShowDialogAndRepaint<Tsprachausgabdlg>(nullptr, core->Data());
    }
};

TEST_F(SpeechWavTest, TheSpeechPageSendsWhatIsSpokenIntoTheWavFile) {
    ISpeechOutput* speech = core->Context().targets.speech;
    ASSERT_NE(speech, nullptr) << "speech output installed by the program";
    const std::string file = (std::filesystem::path(dir.path()) / "gesprochen.wav").string();
    ChooseOnThePage(file);
    EXPECT_EQ(SpeechWavFile(TSettingsStore::Program()), file);  // kept for the next start
    HeadlessBoxes().Clear();
    speech->SpeakOrQueue(1, 50, 50, "Guten Tag");
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_GT(bytes.size(), 44u + 22050u);  // more than half a second at 22050 Hz
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    EXPECT_TRUE(HeadlessBoxes().shown.empty());  // no word of a missing sound output

    // An empty answer: the sound output again.
    ChooseOnThePage("");
    EXPECT_EQ(SpeechWavFile(TSettingsStore::Program()), "");
    EXPECT_EQ(SpeechSound().WavFile(), "");
}

}  // namespace
}  // namespace valdoran
