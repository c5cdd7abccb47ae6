#pragma once
// The services that the visualisation, control-panel, speech, sound and
// scene routines reach above the engine: the visualisation display with its
// mouse state, the 3D scene and its screenplay engine, speech output, the
// media player, voice recognition and the translation dictionaries.
//
// Each is an interface; a null pointer in RoutineTargets means the service
// is not present. A routine that needs an absent service fails and writes
// its routine error line ("<Name>: Visualisierung nicht vorhanden" and so
// on), unless the routine has its own answer for that case (SpeakStatus
// gives 2 without a speech engine; without the voice recognition control
// SetSprachSteu does nothing and SprachSteuAktiv gives 0). The program
// installs the speech output (services/speech); tests install recording
// fakes.

#include <cstdint>
#include <functional>
#include <string>

#include "foundation/numbers/real6.h"
#include "project/visu/visu_record.h"

namespace valdoran {

// The mouse state of the run view in pixels of the visualisation display,
// kept by its mouse handlers.
struct TVisuMouseState {
    bool clicked = false;   // the left button was clicked since the last Mouseclick
    bool released = false;  // the left button was released since the last Mouseup
    int leftClickX = 0, leftClickY = 0;
    int rightClickX = 0, rightClickY = 0;
    int releaseX = 0, releaseY = 0;
    int x = 0, y = 0;
    bool leftDown = false, rightDown = false;
};

// The camera's three angles in degrees.
struct TKameraWinkel {
    Extended dreh = 0;  // rotation
    Extended hub = 0;   // lift
    Extended kipp = 0;  // tilt
};

class IVisuRunService {
  public:
    virtual ~IVisuRunService() = default;
    virtual TVisuMouseState& Mouse() = 0;
    // The number of the first visible element of that kind of the current
    // visualisation whose area holds the pixel; 0 when none.
    virtual int VisuHitTest(int kind, int x, int y) = 0;
    // Percent of the visualisation area to pixels.
    virtual Extended PercentToPixelX(Extended percent) = 0;
    virtual Extended PercentToPixelY(Extended percent) = 0;
    virtual Extended PercentToPixelSize(Extended percent) = 0;
    // The end points of a line element (kind 13) in pixels.
    virtual void GetLineEndPoints(ConstVisuRecordSpan line, Extended& x1, Extended& y1,
                                  Extended& x2, Extended& y2) = 0;
    // Brightness in percent (at most 100): the scene light's current and
    // target brightness, a running dimming ramp stops.
    virtual void SetLichtHelligkeit(std::uint8_t percent) = 0;
    // Every person object (kind 37) of person p gets the rotation angle and
    // the movement kind.
    virtual void SetPersonObjectsMove(int person, Extended drehwinkel, std::uint8_t moveKind) = 0;
    virtual TKameraWinkel GetKameraWinkel() = 0;
    virtual void SetKameraWinkel(const TKameraWinkel& w) = 0;
    virtual void SetKameraZoom(Extended zoom) = 0;
    virtual void SetKameraPos(Extended x, Extended y, Extended z) = 0;
};

// The screenplay state of the scene engine.
struct TDrehbuchState {
    bool open = false;
    std::string fileName;
    std::uint8_t akt = 0;
    std::int32_t line = 0;
    std::int32_t lineCount = 0;
    std::uint8_t speaker = 0;
};

class ISceneService {
  public:
    virtual ~ISceneService() = default;
    // Person p (1..50); the angles in degrees, left upper part, lower part,
    // hand or foot, then the right ones.
    virtual void SetPersonArmpos(int p, const Extended (&angles)[6]) = 0;
    virtual void SetPersonArmSpreiz(int p, const Extended (&angles)[6]) = 0;
    virtual void SetPersonBeinSpreiz(int p, const Extended (&angles)[6]) = 0;
    virtual void SetPersonBeinpos(int p, Extended roll, const Extended (&angles)[6]) = 0;
    virtual void SetPersonBodyTarget(int p, Extended x, Extended y, Extended z, Extended oberk,
                                     Extended unterk, Extended kopf, Extended ms) = 0;
    // Codes aabbcc of the left leg, right leg, left arm, right arm.
    virtual void SetPersonExtremityTargets(const std::int32_t (&codes)[4], int p, Extended ms,
                                           Extended rollRad) = 0;
    virtual void SetPersonPoseTarget(std::uint16_t pose, int p, Extended ms,
                                     Extended headRad) = 0;
    // Every person object hidden (marked changed), every person not shown.
    virtual void HideAllPersons() = 0;
    // The shown object of person p, else the last one linked, else 0.
    virtual int FindPersonVisuObject(int p) = 0;
    virtual void ZoomKamera(std::uint16_t ms, Extended zoom) = 0;
    virtual void MoveKamera(Extended x, Extended y, Extended z, std::uint16_t ms) = 0;
    virtual std::uint16_t DurationToSteps(std::uint16_t ms) = 0;
    // The camera's angle ramp from the current angles to these in n steps.
    virtual void TurnKamera(std::uint16_t steps, const TKameraWinkel& target) = 0;
    // follow 0 ends the gaze following; otherwise the camera's gaze follows
    // the object.
    virtual void SetGazeFollow(std::uint8_t follow, int object) = 0;
    virtual void AimKameraAtVisuObject(int object) = 0;
    virtual void SetKameraAtPerson(std::uint16_t p, std::uint8_t follow, Extended x, Extended y,
                                   Extended z) = 0;

    // The screenplay engine.
    virtual TDrehbuchState& Drehbuch() = 0;
    // Closes an open screenplay, opens the file at the start line.
    virtual bool StartDrehbuch(const std::string& fileName, int startLine) = 0;
    virtual void StopDrehbuch() = 0;
    // One step; false when it failed.
    virtual bool TickDrehbuch(bool& lineRead) = 0;
    virtual void SetDrehbuchSpeed(Extended factor) = 0;
    virtual void ResetSceneState() = 0;
    virtual void ClearSceneFlags() = 0;
    virtual void WriteSceneLogLine(const std::string& text) = 0;
};

class ISpeechOutput {
  public:
    virtual ~ISpeechOutput() = default;
    // Speaks the text with the voice, pitch and speed (percent) now, or
    // queues it (at most 10 waiting) while another text is spoken.
    virtual void SpeakOrQueue(std::uint8_t voice, std::uint16_t pitch, std::uint16_t speed,
                              const std::string& text) = 0;
    // 0 idle, 1 speaking.
    virtual int GetSpeechStatus() = 0;
    // The language it speaks: 0 German, 1 English.
    virtual int Language() = 0;
    // Drops the texts waiting to be spoken (a run's start).
    virtual void ClearWaiting() {}
};

class IMediaPlayer {
  public:
    virtual ~IMediaPlayer() = default;
    // Starts playing and returns; onEnd runs when playing ends.
    virtual bool PlayMediaFileNotify(const std::string& fileName, std::int32_t from,
                                     std::int32_t to, std::function<void()> onEnd) = 0;
    // Plays and returns when playing has ended.
    virtual bool PlayMediaFile(const std::string& fileName, std::int32_t from,
                               std::int32_t to) = 0;
    virtual bool RecordMediaFileNotify(const std::string& fileName, std::uint32_t ms,
                                       std::function<void()> onEnd) = 0;
    // The first word of the phrase names the folder (after the prefix),
    // every further word a wave file word + ".WAV" in it, played in turn.
    virtual void PlayWavPhrase(const std::string& prefix, const std::string& phrase) = 0;
    // A player was opened.
    virtual bool PlayerExists() = 0;
    virtual void StopMediaPlayer(bool close) = 0;
};

class IVoiceRecognition {
  public:
    virtual ~IVoiceRecognition() = default;
    virtual void StartVoiceRecognition() = 0;
    virtual void StopVoiceRecognition() = 0;
    virtual bool Listening() = 0;
};

class IDictionaries {
  public:
    virtual ~IDictionaries() = default;
    virtual void SwitchTranslationOff() = 0;
    // Makes the dictionaries of language 1..5 current; false when that
    // language is not available.
    virtual bool SelectDictionary(int language) = 0;
    // The language of the open dictionaries, 0 when none.
    virtual int OpenLanguage() = 0;
};

}  // namespace valdoran
