/*
 * Lets a test run a routine without a real display, voice or player and check afterwards what it
 * asked for. A fixture puts pointers to these fakes into the routine context's targets, routines
 * call them through the service interfaces, and the test reads the public fields. Numeric
 * arguments pass through the shared CallLog base into text lines, while file names and spoken
 * texts go to separate fields. Answers come from fields set before the run or from state left by
 * earlier calls. Each log belongs to one object, so call order is known within a fake but not
 * between two.
 */
#pragma once
// Recording fakes of the services behind the visualisation, panel, speech,
// sound and scene routines: each call is kept as a line ("ZoomKamera 500 2")
// and the queries answer what the test set.

#include <cstdint>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/routines/routine_targets.h"
#include "engine/routines/target_services.h"
#include "project/visu/visu_props.h"

namespace valdoran::testing_support {

class CallLog {
  public:
    // Arguments must convert to double, so a string cannot be logged here and has to be kept
    // elsewhere. The cast also makes a std::uint8_t of 50 print as "50" rather than as the
    // character "2". Default stream precision applies: 1234567 appears as 1.23457e+06.
    template <class... T>
    void Add(const char* name, const T&... args) {
        std::ostringstream s;
        s << name;
        ((s << ' ' << static_cast<double>(args)), ...);
        lines.push_back(s.str());
    }
    std::vector<std::string> lines;
};

class RecordingVisu : public IVisuRunService, public CallLog {
  public:
    // Hands out a reference, so what a routine changes in the mouse state is visible to the test
    // in the field, without a log line.
    TVisuMouseState& Mouse() override { return mouse; }
    int VisuHitTest(int kind, int x, int y) override {
        Add("VisuHitTest", kind, x, y);
        // The same answer for any kind and position; the coordinates only reach the log.
        return hit;
    }
    // 1 % = 10 pixels.
    Extended PercentToPixelX(Extended p) override { return p * 10; }
    Extended PercentToPixelY(Extended p) override { return p * 10; }
    Extended PercentToPixelSize(Extended p) override { return p * 10; }
    void GetLineEndPoints(ConstVisuRecordSpan line, Extended& x1, Extended& y1, Extended& x2,
                          Extended& y2) override {
        // The test's lines keep their end points in pixels in entries 2..5.
        x1 = GetPropValue(line, 2);
        y1 = GetPropValue(line, 3);
        x2 = GetPropValue(line, 4);
        y2 = GetPropValue(line, 5);
    }
    void SetLichtHelligkeit(std::uint8_t percent) override { Add("SetLichtHelligkeit", percent); }
    void SetPersonObjectsMove(int person, Extended angle, std::uint8_t kind) override {
        Add("SetPersonObjectsMove", person, angle, kind);
    }
    TKameraWinkel GetKameraWinkel() override { return winkel; }
    void SetKameraWinkel(const TKameraWinkel& w) override {
        // Kept as well as logged, so a routine that reads the angles, changes one and writes them
        // back builds on its own last result. Zoom and position are only logged.
        winkel = w;
        Add("SetKameraWinkel", w.dreh, w.hub, w.kipp);
    }
    void SetKameraZoom(Extended zoom) override { Add("SetKameraZoom", zoom); }
    void SetKameraPos(Extended x, Extended y, Extended z) override {
        Add("SetKameraPos", x, y, z);
    }

    TVisuMouseState mouse;
    int hit = 0;
    TKameraWinkel winkel;
};

class RecordingScene : public ISceneService, public CallLog {
  public:
    void SetPersonArmpos(int p, const Extended (&a)[6]) override { AddSix("SetPersonArmpos", p, a); }
    void SetPersonArmSpreiz(int p, const Extended (&a)[6]) override {
        AddSix("SetPersonArmSpreiz", p, a);
    }
    void SetPersonBeinSpreiz(int p, const Extended (&a)[6]) override {
        AddSix("SetPersonBeinSpreiz", p, a);
    }
    // The roll is logged between the person and the six values, so an expected line has eight
    // numbers.
    void SetPersonBeinpos(int p, Extended roll, const Extended (&a)[6]) override {
        Add("SetPersonBeinpos", p, roll, a[0], a[1], a[2], a[3], a[4], a[5]);
    }
    void SetPersonBodyTarget(int p, Extended x, Extended y, Extended z, Extended o, Extended u,
                             Extended k, Extended ms) override {
        Add("SetPersonBodyTarget", p, x, y, z, o, u, k, ms);
    }
    // The log follows the parameter order: the four targets come first and the person is the fifth
    // number.
    void SetPersonExtremityTargets(const std::int32_t (&c)[4], int p, Extended ms,
                                   Extended roll) override {
        Add("SetPersonExtremityTargets", c[0], c[1], c[2], c[3], p, ms, roll);
    }
    void SetPersonPoseTarget(std::uint16_t pose, int p, Extended ms, Extended head) override {
        Add("SetPersonPoseTarget", pose, p, ms, head);
    }
    void HideAllPersons() override { Add("HideAllPersons"); }
    int FindPersonVisuObject(int p) override {
        Add("FindPersonVisuObject", p);
        return personObject;
    }
    void ZoomKamera(std::uint16_t ms, Extended zoom) override { Add("ZoomKamera", ms, zoom); }
    void MoveKamera(Extended x, Extended y, Extended z, std::uint16_t ms) override {
        Add("MoveKamera", x, y, z, ms);
    }
    std::uint16_t DurationToSteps(std::uint16_t ms) override {
        // Whole steps of 100 ms, rounded down: 250 gives 2 and 99 gives 0. The call leaves no log
        // line.
        return static_cast<std::uint16_t>(ms / 100);
    }
    void TurnKamera(std::uint16_t n, const TKameraWinkel& w) override {
        Add("TurnKamera", n, w.dreh, w.hub, w.kipp);
    }
    void SetGazeFollow(std::uint8_t follow, int object) override {
        Add("SetGazeFollow", follow, object);
    }
    void AimKameraAtVisuObject(int object) override { Add("AimKameraAtVisuObject", object); }
    void SetKameraAtPerson(std::uint16_t p, std::uint8_t f, Extended x, Extended y,
                           Extended z) override {
        Add("SetKameraAtPerson", p, f, x, y, z);
    }
    TDrehbuchState& Drehbuch() override { return drehbuch; }
    bool StartDrehbuch(const std::string& name, int start) override {
        Add("StartDrehbuch", start);
        // The name is kept even when the start is refused, and a refused start also sets the open
        // flag to false.
        startedFile = name;
        drehbuch.open = opens;
        return opens;
    }
    void StopDrehbuch() override {
        Add("StopDrehbuch");
        drehbuch.open = false;
    }
    // Reports a line read and success on each call, whatever the open flag says, so the script
    // never ends by itself; a test has to end it through StopDrehbuch or the state.
    bool TickDrehbuch(bool& lineRead) override {
        Add("TickDrehbuch");
        lineRead = true;
        ++drehbuch.line;
        return true;
    }
    void SetDrehbuchSpeed(Extended f) override { Add("SetDrehbuchSpeed", f); }
    void ResetSceneState() override { Add("ResetSceneState"); }
    void ClearSceneFlags() override { Add("ClearSceneFlags"); }
    void WriteSceneLogLine(const std::string& text) override { logLines.push_back(text); }

    TDrehbuchState drehbuch;
    bool opens = true;
    int personObject = 0;
    std::string startedFile;
    std::vector<std::string> logLines;

  private:
    // Taking the array by reference fixes its length at six at compile time.
    void AddSix(const char* name, int p, const Extended (&a)[6]) {
        Add(name, p, a[0], a[1], a[2], a[3], a[4], a[5]);
    }
};

class RecordingSpeech : public ISpeechOutput {
  public:
    struct Spoken {
        // Plain int takes the narrower voice, pitch and speed without a narrowing conversion in
        // the braced push_back.
        int voice, pitch, speed;
        std::string text;
    };
    void SpeakOrQueue(std::uint8_t voice, std::uint16_t pitch, std::uint16_t speed,
                      const std::string& text) override {
        spoken.push_back({voice, pitch, speed, text});
    }
    // Speaking does not change the status; a test that needs a busy voice sets the field itself.
    int GetSpeechStatus() override { return status; }
    int Language() override { return language; }
    std::vector<Spoken> spoken;
    int status = 0;
    int language = 0;
};

// Play and record calls add one entry to both files and lines, but StopMediaPlayer adds only a
// line, so the two indexes no longer match after a stop.
class RecordingMedia : public IMediaPlayer, public CallLog {
  public:
    bool PlayMediaFileNotify(const std::string& name, std::int32_t from, std::int32_t to,
                             std::function<void()> onEnd) override {
        files.push_back(name);
        Add("PlayMediaFileNotify", from, to);
        // Stored, not called: the test invokes it to play the end of the file. A later notifying
        // call replaces it, while PlayMediaFile leaves it in place.
        ended = std::move(onEnd);
        return true;
    }
    bool PlayMediaFile(const std::string& name, std::int32_t from, std::int32_t to) override {
        files.push_back(name);
        Add("PlayMediaFile", from, to);
        return true;
    }
    bool RecordMediaFileNotify(const std::string& name, std::uint32_t ms,
                               std::function<void()> onEnd) override {
        files.push_back(name);
        Add("RecordMediaFileNotify", ms);
        ended = std::move(onEnd);
        return true;
    }
    void PlayWavPhrase(const std::string& prefix, const std::string& phrase) override {
        files.push_back(prefix + "|" + phrase);
        Add("PlayWavPhrase");
    }
    // True from the first file or phrase on; StopMediaPlayer does not reset it.
    bool PlayerExists() override { return !files.empty(); }
    void StopMediaPlayer(bool close) override { Add("StopMediaPlayer", close); }

    std::vector<std::string> files;
    std::function<void()> ended;
};

class FakeDictionaries : public IDictionaries {
  public:
    void SwitchTranslationOff() override { ++offCalls; }
    bool SelectDictionary(int language) override {
        // Noted before the check, so refused languages are listed too. With available at 2,
        // selecting 3 returns false and leaves the open language as it was.
        selected.push_back(language);
        if (language > available) return false;
        open = language;
        return true;
    }
    int OpenLanguage() override { return open; }
    int offCalls = 0;
    int open = 0;
    int available = 2;
    std::vector<int> selected;
};

}  // namespace valdoran::testing_support
