// The voice dialogs of speech output: a standard voice takes its voice,
// speed and pitch only within 10..100; the settings page's voice buttons
// edit the male voice at 42 and the female at 53; a person keeps its
// record unless every range passes.

#include "dialogs/speech/voice_dialogs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "dialogs/dialog_show.h"
#include "dialogs/settings/program_settings_pages.h"
#include "foundation/support/temp_folder.h"
#include "foundation/text/cp1252.h"
#include "project/program/program_param.h"
#include "services/speech/speech_api.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/support/dialog_test_fixture.h"

namespace valdoran {
namespace {

using testing_support::TDialogDriver;

class VoiceDialogs : public testing_support::DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        data->param.speechOutputOn = 1;
        SetSpeechSettings(&data->param);
        ASSERT_TRUE(initsprachausgabe(0, false, data->param));
    }
    void TearDown() override {
        SetSpeechSettings(nullptr);
        DialogTest::TearDown();
    }
    std::unique_ptr<TProgramData> data = std::make_unique<TProgramData>();
};

TEST_F(VoiceDialogs, AStandardVoiceChangesOnlyWhenBothRangesPass) {
    TSprecherRec voice{0, 50, 60, {1, 2, 3, 4, 5, 6}};
    dialogs.Then([](TDialogDriver& d) {
        EXPECT_EQ(d.Caption(), "Standardstimme Frau");
        EXPECT_EQ(d.Text(kVoiceSpeed), "60");
        EXPECT_EQ(d.Entries(kVoiceList)[1].rfind("2 TTS_DE_German_F", 0), 0u);
        d.Select(kVoiceList, 1);
        d.SetText(kVoiceSpeed, "5");  // below 10: the dialog stays, no message
        EXPECT_EQ(d.Press(kIdOk), 0);
        d.SetText(kVoiceSpeed, "100");
        d.SetText(kVoicePitch, "10");
        EXPECT_EQ(d.Press(kIdOk), kIdOk);
    });
    ASSERT_TRUE(ShowVoiceDlg(nullptr, "Standardstimme Frau", voice));
    EXPECT_EQ(voice.voice, 1);
    EXPECT_EQ(voice.speed, 100);
    EXPECT_EQ(voice.pitch, 10);
    EXPECT_EQ(voice.further[5], 6);  // untouched
    dialogs.ThenPress(kIdCancel);
    TSprecherRec kept = voice;
    EXPECT_FALSE(ShowVoiceDlg(nullptr, "x", voice));
    EXPECT_EQ(std::memcmp(&kept, &voice, sizeof voice), 0);
}

TEST_F(VoiceDialogs, ThePageButtonsEditTheMaleAndTheFemaleVoice) {
    data->param.maleVoice = {0, 50, 50, {}};
    data->param.femaleVoice = {1, 50, 50, {}};
    std::string captions;
    dialogs.Then([&](TDialogDriver& page) {
        dialogs.Then([&](TDialogDriver& d) {
            captions += d.Caption() + ";";
            d.SetText(kVoiceSpeed, "70");
            d.Press(kIdOk);
        });
        page.Press(saMaennlich);
        dialogs.Then([&](TDialogDriver& d) {
            captions += d.Caption() + ";";
            d.SetText(kVoicePitch, "30");
            d.Press(kIdOk);
        });
        page.Press(saWeiblich);
        page.Press(kIdCancel);
    });
    ShowDialogAndRepaint<Tsprachausgabdlg>(nullptr, *data);
    EXPECT_EQ(captions, "Standardstimme Mann;Standardstimme Frau;");
    EXPECT_EQ(data->param.maleVoice.speed, 70);
    EXPECT_EQ(data->param.femaleVoice.pitch, 30);
    EXPECT_EQ(data->param.femaleVoice.speed, 50);
}

// Fresh settings (and settings read from a file that never held voices)
// name a male and a female voice of the engine at the middle speed and
// pitch: the dialog takes each as it stands, without a message.
TEST_F(VoiceDialogs, TheDefaultVoicesAreTakenAsTheyStand) {
    struct Case {
        const char* how;
        bool fromFile;
    };
    for (const Case c : {Case{"InitProgParam", false}, Case{"an empty settings file", true}}) {
        SCOPED_TRACE(c.how);
        TProgParamRec fresh;
        if (c.fromFile) {
            testing_support::TempFolder folder;
            const std::string name = folder / "LEER.PAR";
            ASSERT_TRUE(WriteProgramParam(name, TProgParamRec{}));
            bool ok = false;
            ReadProgramParam(name, fresh, ok);
            ASSERT_TRUE(ok);
        } else {
            InitProgParam(fresh);
        }
        for (int kind = 1; kind <= 2; ++kind) {
            TSprecherRec voice = StandardVoice(fresh, kind);
            EXPECT_EQ(GetVoiceName(voice.voice), kind == 2 ? "TTS_DE_German_F" : "TTS_DE_German_M");
            HeadlessBoxes().Clear();
            dialogs.Then([](TDialogDriver& d) {
                EXPECT_EQ(d.Text(kVoiceSpeed), "50");
                EXPECT_EQ(d.Text(kVoicePitch), "50");
                EXPECT_EQ(d.Press(kIdOk), kIdOk);
            });
            EXPECT_TRUE(ShowVoiceDlg(nullptr, "Standardstimme", voice)) << kind;
            EXPECT_TRUE(HeadlessBoxes().shown.empty()) << HeadlessBoxes().shown.front().text;
        }
    }
}

TEST_F(VoiceDialogs, APersonTakesItsValuesOnlyWhenEveryRangePasses) {
    TPersonRec person{};
    person.name = "Anna";
    person.speed = 50;
    person.pitch = 50;
    person.size = TReal6::From(6.0);
    person.thickness = TReal6::From(1.0);
    dialogs.Then([](TDialogDriver& d) {
        EXPECT_EQ(d.Caption(), "Personendaten");
        d.SetText(pdName, "Berta");
        d.SetText(pdGroesse, "10.5");  // above 10
        EXPECT_EQ(d.Press(kIdOk), 0);
        d.SetText(pdGroesse, "10");
        d.SetText(pdSpeed, "5");  // the label names 0, the range is 10..100
        EXPECT_EQ(d.Press(kIdOk), 0);
        d.SetText(pdSpeed, "80");
        d.Select(pdHaarfarbe, 4);
        EXPECT_EQ(d.Press(kIdOk), kIdOk);
    });
    ASSERT_TRUE(ShowPersonDlg(nullptr, person));
    EXPECT_EQ(person.name.str(), "Berta");
    EXPECT_EQ(person.size.ToExtended(), 10);
    EXPECT_EQ(person.speed, 80);
    EXPECT_EQ(person.hairColour, 4);
}

TEST_F(VoiceDialogs, TheTestTextsNameTheVoice) {
    const TSprecherRec german{0, 50, 50, {}};
    EXPECT_EQ(StandardVoiceTestText(german, false), "Standardstimme männlich  TTS DE German M"_cp);
    const TSprecherRec english{3, 50, 50, {}};
    EXPECT_EQ(StandardVoiceTestText(english, true), "Standardvoice female  TTS EN English (Great Britain) F");
    // The voice idle (an hour later): the test is spoken, then a second one
    // while the first lasts is not.
    SpVoice& v = *SpeechOutput().voice;
    const auto later = SpVoice::Clock::now() + std::chrono::hours(1);
    v.now = [later] { return later; };
    EXPECT_TRUE(SpeakVoiceTest(data->param, german));
    EXPECT_FALSE(SpeakVoiceTest(data->param, german));
    v.now = [] { return SpVoice::Clock::now(); };
}

}  // namespace
}  // namespace valdoran
