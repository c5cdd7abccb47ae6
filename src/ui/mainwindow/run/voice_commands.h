#pragma once
// Spoken commands on the check boxes and buttons of the visualisation
// (group 1) and the control panel (group 2). The command list of the
// recognition holds the answers "yes" (command number 0) and "no" (1) and
// one phrase per shown check box or button, its name, with the command
// number group << 16 | object number. A recognised object phrase becomes
// the pending command and asks for confirmation; "yes" presses or toggles
// the pending object once and ends the pending command, "no" cancels it.
//
// The recognition decodes on its own worker; the program's thread takes
// its results in PollVoiceRecognition (the idle timer of the program), so
// nothing here waits on the decoder.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/routines/target_services.h"
#include "project/visu/visu_record.h"

namespace valdoran {

class ValdoranProgram;
class PocketsphinxRecognizer;
class IVoiceRecognizer;
struct TSpeechState;

inline constexpr const char* kVoiceYesPhrase = "yes";
inline constexpr const char* kVoiceNoPhrase = "no";
inline constexpr std::size_t kVoiceNameMax = 40;

// The voice dialog: the pending command and the answer state.
struct TVoiceDialogState {
    std::uint16_t pendingGroup = 0;  // 0: none
    std::uint16_t pendingObject = 0;
    std::string pendingName;         // at most 40 characters
    bool waitingForAnswer = false;
    std::uint8_t answered = 0;       // 0 waiting, 1 answered, 2 other
    std::uint8_t result = 0;         // 0 none, 1 executed, 2 cancelled
    int lastRecognised = -1;
    int lastHandled = -1;
    std::string lastReply;
};
TVoiceDialogState& VoiceDialog();
// The engine's view of the dialog (SprachErkennStatus); null: none kept.
void SetVoiceSpeechState(TSpeechState* state);

// The action of a confirmed command on an object: a check box gets the
// opposite check state on its control, so that its click reaction runs
// once; a button gets a click; any other kind (or an object without a
// control) is left unchanged. True when something was done.
bool PerformVoiceObjectAction(VisuRecordSpan object);
// The object of the group's current data set (1 visualisation, 2 control
// panel) by its number.
bool ExecuteVisuObjectCommand(int group, int object);

// Handles the phrase at index (its command number from the list) with its
// recognised text and returns the reply (also in status panel 2, spoken
// when speech output is on).
std::string ExecuteVoiceCommand(int index, const std::string& text);
// Takes a finished result of the installed recognition and handles it
// once; nothing when there is none, when its index is negative or the
// index handled last.
void PollVoiceRecognition();
// The same, reading the two properties of the given recognition.
void PollVoiceRecognitionOf(PocketsphinxRecognizer& recognizer);

// The command list of the shown check boxes and buttons of both groups,
// with the two answers first, into the recognition (room for 200
// phrases); withExtraWord adds the placeholder phrase "dummy" as command
// 2 first. Names that occur twice are counted into duplicates.
inline constexpr std::uint16_t kVoiceCommandCapacity = 200;
void PrepareVoiceCommands(IVoiceRecognizer& recognizer, bool withExtraWord = false, int* duplicates = nullptr);

// The speech-command mode: on while the installed recognition listens.
bool SpeechCommandMode();
// The spoken instructions, in English or German.
std::string VoiceCommandHelpText(bool english);
// Speaks the instructions in the program language (speech output active).
void SpeakVoiceCommandHelp();
// Speech commands for a run: the mode on, the instructions spoken while
// speech output is active, the vocabulary built and listening started.
// False (and nothing changed) without an installed recognition.
bool StartVoiceCommands(bool withExtraWord = false);
// Listening stopped, the capture closed and the mode off.
void StopVoiceCommands();

// The engine's recognition target on the pocketsphinx recognition.
class VoiceCommandRecognition : public IVoiceRecognition {
  public:
    explicit VoiceCommandRecognition(std::unique_ptr<PocketsphinxRecognizer> recognizer);
    ~VoiceCommandRecognition() override;
    void StartVoiceRecognition() override;
    // The instructions spoken (speech output active), the vocabulary built
    // anew (duplicate names reported) and listening on; the statement
    // language's voice control starts it this way too.
    void StartCommands(bool withExtraWord);
    void StopVoiceRecognition() override;
    bool Listening() override;
    PocketsphinxRecognizer& Recognizer() { return *recognizer_; }
    // The capture device's failure text of the last start (empty: it runs).
    const std::string& CaptureError() const { return captureError_; }

  private:
    std::unique_ptr<PocketsphinxRecognizer> recognizer_;
    std::string captureError_;
};

// Puts the recognition into the program (the engine's target, the dialog
// state the routines read, the idle poll); without a model the target
// stays null and the routines answer as without recognition. Returns it.
VoiceCommandRecognition* InstallVoiceCommands(ValdoranProgram& program);
VoiceCommandRecognition* InstalledVoiceCommands();

}  // namespace valdoran
