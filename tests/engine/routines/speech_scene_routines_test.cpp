// Statements that call the speech, sound, screenplay, person, camera, light
// and stage routines, with recording fakes of the speech output, the media
// player and the scene; and the routines' answers without those services.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/routines/kamera_ramps.h"
#include "engine/routines/person_speech.h"
#include "engine/routines/visu_person_objects.h"
#include "engine/support/target_routine_fixture.h"
#include "foundation/files/path_map.h"
#include "foundation/messages/media.h"
#include "foundation/messages/message_pump.h"
#include "foundation/messages/ui_hooks.h"
#include "foundation/numbers/display_kinds.h"
#include "project/variables/text_var_refs.h"
#include "project/variables/value_texts.h"

namespace valdoran {
namespace {

using testing_support::TargetRoutineFixture;

class SpeechRoutineTest : public TargetRoutineFixture {
  protected:
    // Both switches must be on for Speak to reach the speech output; the tests turn
    // verbaleSteuerung off to see what remains.
    SpeechRoutineTest() {
        context.targets.speechOutputOn = 1;
        m.param.verbaleSteuerung = 1;
    }
};

TEST_F(SpeechRoutineTest, SpeakUsesThePersonsVoiceSetBySetvoice) {
    cast.Person(3)->voice = 4;
    // The pitch 101 is out of range, so the second Setvoice is dropped whole without failing the
    // statement: pitch stays 70, and speed stays 40 rather than 50.
    ASSERT_TRUE(Run("Setvoice(3, 1, 70, 40); Setvoice(3, 1, 101, 50); Speak(3, 1);"));
    ASSERT_EQ(speech.spoken.size(), 1u);
    EXPECT_EQ(speech.spoken[0].voice, 4);
    EXPECT_EQ(speech.spoken[0].pitch, 70);
    EXPECT_EQ(speech.spoken[0].speed, 40);
    EXPECT_EQ(speech.spoken[0].text, "Hallo");
    EXPECT_EQ(cast.Person(3)->speechText.str(), "Hallo");
    // Person 51 and text variable 3 are refused with an error. The next test makes text 3 valid by
    // raising the count to 3.
    EXPECT_FALSE(Run("Speak(51, 1);"));
    EXPECT_FALSE(Run("Speak(3, 3);"));
    // With verbal control off, Speak still succeeds and stores the person's text, but hands
    // nothing to the speech output, so the count stays at 1.
    m.param.verbaleSteuerung = 0;
    ASSERT_TRUE(Run("Speak(2, 2); x = SpeakStatus();"));
    EXPECT_EQ(speech.spoken.size(), 1u);
    EXPECT_EQ(cast.Person(2)->speechText.str(), "Szene");
}

// A text variable speaks with the current values of the variables it
// embeds ("#x" in its text).
TEST_F(SpeechRoutineTest, SpeakResolvesTheTextVariablesEmbeddedVariables) {
    m.textvars.SetCount(3);
    m.textvars[3].name = "t3";
    // The parse stores "#x" as a reference to the variable, not as its value, so the later run
    // with x = 7 speaks a new text without parsing again.
    ASSERT_TRUE(ParseTextRefs(m, "Spannung #x Volt", true, m.textvars[3]));
    ASSERT_TRUE(Run("x = 12.5; Speak(3, 3);"));
    ASSERT_EQ(speech.spoken.size(), 1u);
    // The number is formatted by the program's own function, so the test does not depend on how
    // 12.5 is written out.
    const std::string expected = "Spannung " + ValueToStrDefault(kKindValue, 12.5L) + " Volt";
    EXPECT_EQ(speech.spoken[0].text, expected);
    EXPECT_EQ(GetTextVarText(m, 3), expected);
    ASSERT_TRUE(Run("x = 7; Speak(3, 3);"));
    ASSERT_EQ(speech.spoken.size(), 2u);
    EXPECT_EQ(speech.spoken[1].text, "Spannung " + ValueToStrDefault(kKindValue, 7.0L) + " Volt");
}

// Speaklang answers the engine choice byte, whatever the speech service's
// language is.
TEST_F(SpeechRoutineTest, SpeaklangGivesTheEngineChoiceByte) {
    // Set to a value other than the expected answer 1, so an answer taken from the service would
    // be noticed.
    speech.language = 0;
    ASSERT_TRUE(Run("SetSpeechPar(1); x = Speaklang(); y = GetSpeechPar();"));
    EXPECT_EQ(context.targets.speechEngine, 1);
    EXPECT_EQ(V(1), 1);
    EXPECT_EQ(V(2), 1);
    // Choice 2 is kept as byte 0, which is why Speaklang answers 0 here while GetSpeechPar below
    // still gives 2.
    ASSERT_TRUE(Run("SetSpeechPar(2); x = Speaklang();"));
    EXPECT_EQ(V(1), 0);
    // The 7 leaves choice 2 standing. The 0 switches verbal control off, after which the final 1
    // changes neither the engine byte nor the switch.
    ASSERT_TRUE(Run("SetSpeechPar(7); y = GetSpeechPar(); SetSpeechPar(0); SetSpeechPar(1);"));
    EXPECT_EQ(V(2), 2);
    EXPECT_EQ(context.targets.speechEngine, 0);
    EXPECT_EQ(m.param.verbaleSteuerung, 0);
}

// The first argument picks the entry in standard, and speakerKind becomes that number plus 1.
// Unlike Setvoice, a pitch out of range does not discard the call: 150 leaves the pitch at 50
// while the speed 40 is taken. The call with 2 has no entry to go to and leaves speakerKind at 2.
TEST_F(SpeechRoutineTest, SetLeseParamChangesTheStandardVoiceOfTheGivenSex) {
    TSpeechState& s = context.targets.speechState;
    ASSERT_TRUE(Run("SetLeseParam(0, 70, 40);"));
    EXPECT_EQ(s.speakerKind, 1);
    EXPECT_EQ(s.standard[0].pitch, 70);
    ASSERT_TRUE(Run("SetLeseParam(1, 150, 40); SetLeseParam(2, 10, 10);"));
    EXPECT_EQ(s.speakerKind, 2);
    EXPECT_EQ(s.standard[1].pitch, 50);
    EXPECT_EQ(s.standard[1].speed, 40);
}

TEST_F(SpeechRoutineTest, PlaymidiLooksInTheProjectFolderAndClearsItsStatusAtTheEnd) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "valdoran-h7-wav";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "klang.wav") << "RIFF";
    // Maps drive Q to the temporary folder, so the project folder can be given as a drive path on
    // any platform.
    SetDriveRoot('Q', dir.string());
    fileNames[pfFolder] = "Q:\\";
    m.textvars[1].text = "klang.wav";
    ASSERT_TRUE(Run("playmidi(1, x, 10, 20, y);"));
    EXPECT_EQ(V(1), 1);
    ASSERT_EQ(media.files.size(), 1u);
    EXPECT_EQ(media.files[0], "Q:\\klang.wav");
    EXPECT_EQ(media.lines.back(), "PlayMediaFileNotify 10 20");
    // The end of playback comes after the statement has finished, so the routine must remember
    // which variable holds the status in order to reset x from 1 to 0.
    media.ended();
    EXPECT_EQ(V(1), 0);
    // playmidiwait takes the name as it stands: not in the current folder.
    EXPECT_FALSE(Run("playmidiwait(1, 0, 0);"));
    EXPECT_EQ(scene.logLines.back(), "Fehler playmidi2 klang.wav");
    // With this flag set, playmidi succeeds without starting a file, so the list still holds one
    // entry. The flag and the drive mapping are global and are reset for the tests that follow.
    MediaFlags = 1;
    EXPECT_TRUE(Run("playmidi(1, x, 0, 0, y);"));
    MediaFlags = 0;
    EXPECT_EQ(media.files.size(), 1u);
    ResetPathMapping();
    std::filesystem::remove_all(dir);
}

TEST_F(SpeechRoutineTest, SetPlaySpeedTakesOnlySpeedsAboveTenUpToAHundredPercent) {
    ASSERT_TRUE(Run("SetPlaySpeed(10); SetPlaySpeed(10.5); SetPlaySpeed(100); SetPlaySpeed(101);"));
    ASSERT_EQ(scene.lines.size(), 2u);
    EXPECT_EQ(scene.lines[0], "SetDrehbuchSpeed 0.105");
    EXPECT_EQ(scene.lines[1], "SetDrehbuchSpeed 1");
}

TEST_F(SpeechRoutineTest, StartSpeakTextOnAMissingFileLeavesOkZero) {
    m.textvars[2].text = "fehlt3.txt";
    // The missing file does not fail the statement. The caller learns of it only from x, which
    // starts at 5 so that the 0 is known to be written.
    ASSERT_TRUE(Run("x = 5; StartSpeakText(2, 0, x);"));
    EXPECT_EQ(V(1), 0);
    EXPECT_TRUE(HasLine("fehlt3.txt gelesen:"));
    EXPECT_TRUE(scene.startedFile.empty());
}

class SceneRoutineTest : public TargetRoutineFixture {};

// Person numbers run from 1 to 50. A number outside fails before anything reaches the scene, which
// is why its log is still empty after the first two calls.
TEST_F(SceneRoutineTest, PersonRoutinesCheckThePersonNumber) {
    EXPECT_FALSE(Run("SetArmpos(0, 1, 2, 3, 4, 5, 6);"));
    EXPECT_FALSE(Run("SetArmpos(51, 1, 2, 3, 4, 5, 6);"));
    EXPECT_TRUE(scene.lines.empty());
    ASSERT_TRUE(Run("SetArmpos(50, 1, 2, 3, 4, 5, 6);"));
    EXPECT_EQ(scene.lines.back(), "SetPersonArmpos 50 1 2 3 4 5 6");
    ASSERT_TRUE(Run("x = 7; SetBodypos(2, 180, 4, 500, x);"));
    EXPECT_EQ(V(1), 0);
    EXPECT_EQ(cast.Person(2)->linkNumber, 1);
    // Colour 15 is accepted. The 16 does not fail the statement, and the second call leaves the
    // shoes at 1.
    ASSERT_TRUE(Run("SetMenschCol(2, 15, 3, 16); SetMenschCol(2, 15, 3, 1);"));
    EXPECT_EQ(cast.Person(2)->skinColour, 15);
    EXPECT_EQ(cast.Person(2)->shoeColour, 1);
}

TEST_F(SceneRoutineTest, Stage2physkoordUsesTheStageLimits) {
    ASSERT_TRUE(Run("stage2physkoord(50, 50, x, y);"));
    EXPECT_EQ(V(1), 500);
    EXPECT_EQ(V(2), 500);
    ASSERT_TRUE(Run("setstagelimits(-40000, 0, 40000, 1000);"));
    // Limits are clipped to the symmetric range of -32767 to 32767, so -40000 does not become
    // -32768.
    EXPECT_EQ(context.targets.stage.x1, -32767);
    EXPECT_EQ(context.targets.stage.x2, 32767);
    // Input 0 lands on neither edge of the stage from -3 to 0, but at its middle, -1.5 cut toward
    // zero to -1.
    ASSERT_TRUE(Run("setstagelimits(-3, 0, 0, 1000); stage2physkoord(0, 0, x, y);"));
    EXPECT_EQ(V(1), -1);
    EXPECT_EQ(GetStageMaxY(context.targets.stage), 1000);
}

TEST_F(SceneRoutineTest, CameraAndLight) {
    // Only 100 reaches the visualisation; 101 and 300 are ignored without an error.
    ASSERT_TRUE(Run("SetLicht(100); SetLicht(101); SetLicht(300);"));
    EXPECT_EQ(visu.lines, (std::vector<std::string>{"SetLichtHelligkeit 100"}));
    visu.winkel = {10, 20, 30};
    // A turn with time 100 starts no ramp, while 300 does. One step of 3 then carries the angle
    // from 10 all the way to the target 40.
    ASSERT_TRUE(Run("KameraDreh(40, 20, 30, 100);"));
    EXPECT_FALSE(context.targets.kamera.winkel.running);
    ASSERT_TRUE(Run("KameraDreh(40, 20, 30, 300);"));
    EXPECT_TRUE(context.targets.kamera.winkel.running);
    StepKameraWinkel(context.targets.kamera, visu, 3);
    EXPECT_EQ(visu.winkel.dreh, 40);
    // The fake scene answers 7 as the person's object, and the camera is aimed at that object
    // number, not at person 4.
    scene.personObject = 7;
    ASSERT_TRUE(Run("KameraLookat(4, 1);"));
    EXPECT_EQ(scene.lines.back(), "AimKameraAtVisuObject 7");
}

// The person objects of a visualisation, recorded.
class RecordingPersonObjects : public IVisuPersonObjects, public testing_support::CallLog {
  public:
    // Uses find, so a person without an entry gives an empty list and the map stays unchanged.
    std::vector<int> PersonVisuObjects(int person) override {
        const auto it = objects.find(person);
        return it == objects.end() ? std::vector<int>{} : it->second;
    }
    void SetVisuObjectAngle(int object, Extended angle) override {
        Add("SetVisuObjectAngle", object, angle);
    }
    void SetVisuObjectMoveKind(int object, std::uint8_t kind) override {
        Add("SetVisuObjectMoveKind", object, kind);
    }
    std::map<int, std::vector<int>> objects;  // person: its objects
};

// Every object of the person, in index order, takes the angle as given and
// the kind rounded to a byte; another person's objects stay as they are.
TEST_F(SceneRoutineTest, SetmoveartSetsAngleAndMovementKindOfEachObjectOfThePerson) {
    RecordingPersonObjects persons;
    persons.objects = {{2, {3, 7}}, {4, {5}}};
    InstallVisuPersonObjects(&persons);
    ASSERT_TRUE(Run("Setmoveart(2, 1.6, 30.5);"));
    // Person 9 has no objects; the call succeeds and adds nothing to the log.
    ASSERT_TRUE(Run("Setmoveart(9, 1, 0);"));
    // The installed pointer is global while persons is local, so it must be taken out before the
    // test returns.
    InstallVisuPersonObjects(nullptr);
    EXPECT_EQ(persons.lines, (std::vector<std::string>{"SetVisuObjectAngle 3 30.5",
                                                       "SetVisuObjectMoveKind 3 2",
                                                       "SetVisuObjectAngle 7 30.5",
                                                       "SetVisuObjectMoveKind 7 2"}));
}

// A changed engine choice lets the application's messages run once, in the
// order HandleMessage, ProcessMessages, HandleMessage; an unchanged one not.
TEST_F(SpeechRoutineTest, SetSpeechParRunsTheMessagePumpOnceWhenTheChoiceChanges) {
    // The hooks hold this local string by reference and are cleared at the end, before it goes out
    // of scope.
    std::string pumped;
    HandleMessageHook = [&pumped] { pumped += "H"; };
    ProcessPendingMessagesHook = [&pumped] { pumped += "P"; };
    ASSERT_TRUE(Run("SetSpeechPar(2);"));
    EXPECT_EQ(pumped, "HPH");
    // The change also asks for the speech output to be set up again.
    EXPECT_TRUE(context.targets.speechState.reinitRequest);
    pumped.clear();
    ASSERT_TRUE(Run("SetSpeechPar(2);"));
    EXPECT_EQ(pumped, "");
    HandleMessageHook = nullptr;
    ProcessPendingMessagesHook = nullptr;
}

// Speak marks the scene's speech flag with whether speech output is on.
TEST_F(SpeechRoutineTest, SpeakSetsTheScenesSpeechFlag) {
    ASSERT_TRUE(Run("Speak(3, 1);"));
    EXPECT_TRUE(SceneSpeechFlag);
    m.param.verbaleSteuerung = 0;
    ASSERT_TRUE(Run("Speak(3, 1);"));
    EXPECT_FALSE(SceneSpeechFlag);
}

class AbsentServicesTest : public TargetRoutineFixture {
  protected:
    // Passing false builds the fixture without the fake services, so the routines run with none
    // installed.
    AbsentServicesTest() : TargetRoutineFixture(false) {}
};

struct AbsentCase {
    const char* source;
    const char* line;  // the routine error line's end
};

TEST_F(AbsentServicesTest, RoutinesWithoutTheirServiceFailWithTheirRoutineError) {
    // The log is compared in Windows-1252, where the umlaut is the single byte F6. The escape ends
    // correctly because the r after it is no hex digit; a letter from a to f would be read as part
    // of it.
    const AbsentCase cases[] = {
        {"playmidifiles(1, 0);", "playmidifiles: Medienwiedergabe nicht vorhanden"},
        {"ChangeLanguage(1);", "ChangeLanguage: W\xF6rterbuch nicht vorhanden"},
    };
    for (const AbsentCase& c : cases) {
        EXPECT_FALSE(Run(c.source)) << c.source;
        EXPECT_TRUE(HasLine(c.line)) << c.line;
    }
}

TEST_F(AbsentServicesTest, RoutinesWithTheirOwnAnswerForAMissingServiceKeepIt) {
    context.targets.speechOutputOn = 1;
    m.param.verbaleSteuerung = 1;
    // Without a speech service SpeakStatus answers 2, and SprachSteuAktiv stays 0 even after it
    // was switched on.
    ASSERT_TRUE(Run("x = SpeakStatus(); SetSprachSteu(1); y = SprachSteuAktiv();"));
    EXPECT_EQ(V(1), 2);
    EXPECT_EQ(V(2), 0);
    // Camera, light and hiding the persons never fail; without the scene
    // and the visualisation they do nothing.
    for (const char* call : {"SetLicht(50);", "HideAllPersons();", "Kamerazoom(2, 100);",
                             "KameraMove(1, 1, 1, 100);", "KameraDreh(1, 2, 3, 100);",
                             "KameraLookat(1, 1);", "KameraPos(1, 0, 0, 0, 1);",
                             "Setmoveart(1, 1, 1);"})
        EXPECT_TRUE(Run(call)) << call;
    // The person number is checked before the service is looked for, so 0 fails even here.
    EXPECT_FALSE(Run("Setmoveart(0, 1, 1);"));
    // The person routines fail only on the person number; the screenplay
    // routines and StopMidi never.
    for (const char* call : {"SetArmpos(3, 0, 0, 0, 0, 0, 0);", "SetPlaySpeed(50);", "StopMidi(x);",
                             "EndSpeakText();"})
        EXPECT_TRUE(Run(call)) << call;
    EXPECT_FALSE(Run("SetArmpos(51, 0, 0, 0, 0, 0, 0);"));
    // The mouse and element queries answer 0 without a visualisation.
    ASSERT_TRUE(Run("x = 7; y = 7; x = Mouseclick() + Mouseup(); y = VEConnect(1, 1, 2, 2, 1) + "
                    "VElementAt(13, 5, 5);"));
    EXPECT_EQ(V(1), 0);
    EXPECT_EQ(V(2), 0);
    // Both variables start at 7, so a 0 afterwards shows that the routine wrote it and did not
    // just return.
    ASSERT_TRUE(Run("x = 7; y = 7; AMouseLclickPos(x, y);"));
    EXPECT_EQ(V(1), 0);
    ASSERT_TRUE(Run("AMouseRclickPos(x, y); AMouseupPos(x, y); MousePos(x, y, x, y);"));
    ASSERT_TRUE(Run("stage2physkoord(50, 50, x, y); SetMonVar(1, x, 0);"));
    // The stage conversion needs only the limits in the context, so it gives 500 without a scene,
    // too.
    EXPECT_EQ(V(1), 500);
}

}  // namespace
}  // namespace valdoran
