#pragma once
// The dialogs of speech output: a standard voice, a person's voice and
// look, the audio format, the speech information and the driver check.

#include <cstdint>
#include <string>

#include "foundation/messages/ui_hooks.h"
#include "project/program/program_param.h"
#include "project/records/cast_records.h"
#include "ui/framework/dialogs/base_dialog.h"

namespace valdoran {

inline constexpr int kVoiceList = 300;
inline constexpr int kVoiceSpeed = 301;
inline constexpr int kVoicePitch = 302;

// One standard voice: the voice, speed and pitch (10..100 each).
class Tstimmparamdlg1 : public Tvxdialog {
  public:
    Tstimmparamdlg1(TWindowRef owner, const std::string& caption, TSprecherRec& voice);
    void SetupWindow() override;
    bool canclose() override;

  private:
    TSprecherRec& voice_;
};

enum TPersonDlgItem : int {
    pdName = 300,
    pdBeschreibung = 301,
    pdStimme = 302,
    pdSpeed = 303,
    pdPitch = 304,
    pdGroesse = 305,
    pdDicke = 306,
    pdHautfarbe = 307,
    pdHaarfarbe = 308,
    pdSchuhfarbe = 309,
};
// A person of a scene: name, description, voice, speed, pitch, size,
// thickness and colours; taken only when every range passes.
class Tstimmparamdlg2 : public Tvxdialog {
  public:
    Tstimmparamdlg2(TWindowRef owner, TPersonRec& person);
    void SetupWindow() override;
    bool canclose() override;

  private:
    TPersonRec& person_;
};

// The voice list as the dialogs show it: "position name", and the entry
// whose voice number is `voice` (the last such, else 0).
void FillVoiceCombo(Tvxdialog& d, int id, int voice);
// The voice number of the chosen entry; -1 for none.
int ChosenVoice(Tvxdialog& d, int id);

bool ShowVoiceDlg(TWindowRef owner, const std::string& caption, TSprecherRec& voice);
bool ShowPersonDlg(TWindowRef owner, TPersonRec& person);
// Speaks the voice's name, " Speed " and its speed ("_" as blanks); false
// when nothing could be spoken.
bool SpeakVoiceTest(const TProgParamRec& settings, const TSprecherRec& voice);
// "Standardvoice male ..." or "Standardstimme männlich ..." and the name.
std::string StandardVoiceTestText(const TSprecherRec& voice, bool female);

// The seven audio formats offered; false when cancelled or without speech.
bool ChooseAudioFormat(TWindowRef owner, TProgParamRec& settings);
void ShowSapiInfo(TWindowRef owner);
// The box "Sprachsynthese": the engine the speech output runs on, its speech
// data, its voices.
void ShowSpeechEngineInfo(TWindowRef owner);
// The driver path check shown, the settings' path taken over when the key
// names another; the found flag.
bool CheckSapiDriverPath(TWindowRef owner, TProgParamRec& settings, bool& exists);
bool CheckSapiDriver(TWindowRef owner, TProgParamRec& settings);

}  // namespace valdoran
