/*
 * Turns recognised phrases into clicks on check boxes and buttons, with a question and an answer
 * in between. InstallVoiceCommands creates the recogniser, hooks it into the program's targets and
 * starts a 100 ms timer. StartCommands then builds the phrase list through PrepareVoiceCommands
 * and begins to listen. Each timer tick passes a finished result through PollVoiceRecognitionOf to
 * ExecuteVoiceCommand, which either stores a pending object or answers the one stored before. The
 * shared TVoiceDialogState carries that pending object between two phrases, and PublishDialog
 * copies its outcome into the speech state.
 */
#include "ui/mainwindow/run/voice_commands.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QTimer>
#include <set>

#include "engine/program/program_startup.h"
#include "engine/routines/routine_targets.h"
#include "engine/routines/target_routine_support.h"
#include "foundation/messages/messages.h"
#include "foundation/text/captions.h"
#include "services/speech/speech_api.h"
#include "services/speech/voice_recognizer.h"
#include "ui/framework/controls/visu_input_controls.h"
#include "ui/mainwindow/visucontrols/visu_controls.h"
#include "ui/mainwindow/windows/child_window.h"

namespace valdoran {

namespace {
// The speech state and the context belong to the program and are only borrowed here.
// InstallVoiceCommands sets both, and until then the code that uses them tests for null and does
// without.
TSpeechState* gSpeechState = nullptr;
RoutineContext* gContext = nullptr;
// Owns the installed recognition. The program's targets hold a plain pointer to the same object,
// so that pointer has to be cleared before this one is reset.
std::unique_ptr<VoiceCommandRecognition> gInstalled;

// The caption table switched to English selects the English replies.
bool EnglishReplies() { return StandardCaptions.CaptionYes.str() == "Yes"; }

std::string Quoted(const char* phrase) { return std::string("\"") + phrase + "\""; }

// The routines read the dialog through the speech state.
void PublishDialog(const TVoiceDialogState& d) {
    // Without a speech state the dialog still works, and only the routines see nothing of it.
    if (gSpeechState == nullptr) return;
    gSpeechState->recognitionStatus = d.answered;
    gSpeechState->recognitionAction = d.result;
    gSpeechState->lastCommand = d.pendingName;
}
}  // namespace

// A single state for the whole program, made at the first call. Callers take it by reference, so
// an assignment to it replaces the dialog for all of them.
TVoiceDialogState& VoiceDialog() {
    static TVoiceDialogState state;
    return state;
}

void SetVoiceSpeechState(TSpeechState* state) { gSpeechState = state; }

// The first value of the record tells the kind of object. The cast then checks that the control
// found really is of that kind, and a mismatch or a missing Qt widget gives false instead of a
// click.
bool PerformVoiceObjectAction(VisuRecordSpan object) {
    TVisuControl* control = ControlOfElement(object);
    if (control == nullptr) return false;
    if (object[0] == kVisuCheck) {
        auto* box = dynamic_cast<tvxcheckbox*>(control);
        if (box == nullptr || box->Box() == nullptr) return false;
        // A click flips the check state and runs the click reaction once,
        // as the user's click does.
        box->Box()->click();
        return true;
    }
    if (object[0] == kVisuButton) {
        auto* button = dynamic_cast<tvxparbutton*>(control);
        if (button == nullptr || button->Button() == nullptr) return false;
        button->Button()->click();
        return true;
    }
    return false;
}

bool ExecuteVisuObjectCommand(int group, int object) {
    VisuDatensatzSlot* set = VisuGroupSet(group);
    // Object numbers start at 1. The range is checked before the record is fetched, so 0 or a
    // number beyond the group's count never reaches VisuRecord.
    if (set == nullptr || object < 1 || object > VisuGroupCount(group)) return false;
    return PerformVoiceObjectAction(VisuRecord(*set, std::size_t(object)));
}

// Splits the command number into the kind in the upper 16 bits and the value in the lower 16.
// Number 1 gives kind 0, value 1, which is the answer "no"; 0x10005 gives kind 1, value 5, which
// is object 5 of group 1. A negative number gets kind 0xFFFF, matches neither branch and so
// returns the error reply with the pending command unchanged.
std::string ExecuteVoiceCommand(int index, const std::string& text) {
    TVoiceDialogState& d = VoiceDialog();
    const bool english = EnglishReplies();
    std::string reply = "Fehler!";
    const std::int32_t code = VoiceCommandAt(index);
    const int kind = code < 0 ? 0xFFFF : int(std::uint32_t(code) >> 16);
    const int value = code < 0 ? 0 : int(code & 0xFFFF);
    if (kind == 0) {
        d.answered = 1;
        d.waitingForAnswer = false;
        // Noted before the pending group is cleared below, because the reply still depends on it.
        const bool pending = d.pendingGroup != 0;
        // Only value 0 together with a pending command presses the object. Any other answer number
        // cancels, and so does a "yes" with nothing pending.
        if (value != 0 || !pending) {
            d.result = 2;
        } else {
            ExecuteVisuObjectCommand(d.pendingGroup, d.pendingObject);
            d.result = 1;
        }
        if (pending) {
            if (english)
                reply = "command " + d.pendingName + (value == 0 ? " executed!" : " canceled!");
            else
                reply = "Befehl " + d.pendingName + (value == 0 ? " ausgef\xfchrt!" : " abgebrochen!");
        } else {
            reply = english ? "no command!" : "Kein Befehl!";
        }
        // An answer ends the pending command: a further "yes" finds none
        // and presses nothing again.
        d.pendingGroup = 0;
        // The name stays in pendingName, so the routines can still read which command was answered
        // last.
        d.pendingObject = 0;
    } else if (kind == 1 || kind == 2) {
        // A further object phrase simply takes the place of a command that still waits for its
        // answer.
        d.waitingForAnswer = true;
        d.pendingGroup = std::uint16_t(kind);
        d.pendingObject = std::uint16_t(value);
        d.pendingName = text.substr(0, kVoiceNameMax);
        if (english)
            reply = "execute " + d.pendingName + "? Answer " + Quoted(kVoiceYesPhrase) + " or " +
                    Quoted(kVoiceNoPhrase);
        else
            reply = "Befehl " + d.pendingName + " ausf\xfchren? Antworte " + Quoted(kVoiceYesPhrase) +
                    " oder " + Quoted(kVoiceNoPhrase);
        // Together with result 0 this marks a question that is still open. The next answer sets
        // answered to 1 and result to 1 or 2.
        d.answered = 2;
        d.result = 0;
    }
    d.lastReply = reply;
    PublishDialog(d);
    if (gContext != nullptr && IsSpeechOutputActive(*gContext)) SpeakBoxTextPausingRecognition(reply);
    SetStatusPanel(2, reply);
    return reply;
}

void PollVoiceRecognitionOf(PocketsphinxRecognizer& recognizer) {
    // Taking the result consumes it, so a phrase that is dropped below does not come back at the
    // next tick.
    if (!recognizer.TakeResult()) return;
    TVoiceDialogState& d = VoiceDialog();
    const int index = recognizer.LastPhraseIndex();
    d.lastRecognised = index;
    // The same phrase twice in a row counts once: of the indices 3, 3, 0 the second 3 is dropped
    // and the 0 is handled. lastRecognised is set before this test and so also shows dropped
    // results.
    if (index < 0 || index == d.lastHandled) return;
    d.lastHandled = index;
    const std::string text = recognizer.LastPhraseText().substr(0, kVoiceNameMax);
    SetStatusPanel(2, text + " " + std::to_string(index));
    ExecuteVoiceCommand(index, text);
}

void PollVoiceRecognition() {
    if (gInstalled && gInstalled->Listening()) PollVoiceRecognitionOf(gInstalled->Recognizer());
}

// Fills the recogniser's list, with the answers ahead of the object names, and then resets the
// dialog. The command numbers given here are the ones ExecuteVoiceCommand takes apart again.
void PrepareVoiceCommands(IVoiceRecognizer& recognizer, bool withExtraWord, int* duplicates) {
    InitVoiceCommands(recognizer, kVoiceCommandCapacity);
    int refused = 0;
    if (withExtraWord) AddVoiceCommand(recognizer, "dummy", 2, refused);
    AddVoiceCommand(recognizer, kVoiceYesPhrase, 0, refused);
    AddVoiceCommand(recognizer, kVoiceNoPhrase, 1, refused);
    std::set<std::string> names;
    int twice = 0;
    // AddVisuVoiceCommands hands over its names through this global hook, so it is redirected for
    // the two calls below. The lambda refers to local variables and must not stay installed after
    // this function returns.
    const auto before = AddVoiceCommandHook;
    AddVoiceCommandHook = [&recognizer, &refused, &names, &twice](const std::string& name, std::int32_t command) {
        // Counts repetitions, not distinct names: a name that occurs three times adds 2. The
        // repeated phrase is still passed on to the list.
        if (!names.insert(name).second) ++twice;
        AddVoiceCommand(recognizer, name, command, refused);
    };
    for (int group = 1; group <= 2; ++group) {
        if (VisuDatensatzSlot* set = VisuGroupSet(group))
            AddVisuVoiceCommands(VisuGroupCount(group), group, *set);
    }
    AddVoiceCommandHook = before;
    recognizer.ActivateCommands();
    if (duplicates != nullptr) *duplicates = twice;
    TVoiceDialogState& d = VoiceDialog();
    // Indices of the former list mean nothing in the new one, so the last handled index goes back
    // to -1 and a command that was still pending is dropped.
    d = TVoiceDialogState{};
    PublishDialog(d);
}

bool SpeechCommandMode() { return gInstalled && gInstalled->Listening(); }

std::string VoiceCommandHelpText(bool english) {
    if (english)
        return "To active a button  or checkbox by voice speak the keyword \"select\"- and then the name of the "
               "button or checkbox.";
    return "Um einen Button oder eine Scheckbox zu aktivieren  Sprechen Sie das Schl\xfcsselwort \"selekt\" und "
           "dann den Namen des Buttons oder der Scheckbox.";
}

void SpeakVoiceCommandHelp() {
    if (gContext == nullptr || !IsSpeechOutputActive(*gContext)) return;
    SpeakBoxTextPausingRecognition(VoiceCommandHelpText(EnglishReplies()));
}

bool StartVoiceCommands(bool withExtraWord) {
    if (!gInstalled) return false;
    gInstalled->StartCommands(withExtraWord);
    return true;
}

void StopVoiceCommands() {
    if (gInstalled) gInstalled->StopVoiceRecognition();
}

// --- the engine's target -------------------------------------------------------

VoiceCommandRecognition::VoiceCommandRecognition(std::unique_ptr<PocketsphinxRecognizer> r)
    : recognizer_(std::move(r)) {}

// Defined here, where PocketsphinxRecognizer is a complete type; the header only declares it, and
// the unique_ptr could not delete it there.
VoiceCommandRecognition::~VoiceCommandRecognition() = default;

void VoiceCommandRecognition::StartVoiceRecognition() { StartCommands(false); }

// The order matters: the old phrases go first, the list is built next, and only then does
// listening start on it.
void VoiceCommandRecognition::StartCommands(bool withExtraWord) {
    SpeakVoiceCommandHelp();
    recognizer_->ClearPhrases();
    int duplicates = 0;
    PrepareVoiceCommands(*recognizer_, withExtraWord, &duplicates);
    if (duplicates > 0)
        ShowMessageText(std::to_string(duplicates) + " Buttons oder Scheckboxes mit identischen Namen");
    // The qualified name is needed, because the member function of the same name hides the free
    // one.
    valdoran::StartVoiceRecognition(*recognizer_);
    captureError_.clear();
    // The error text is cleared before the attempt, so a text from an earlier start does not
    // outlast a successful one.
    if (!recognizer_->OpenCapture(captureError_)) SetStatusPanel(2, captureError_);
}

void VoiceCommandRecognition::StopVoiceRecognition() {
    valdoran::StopVoiceRecognition(*recognizer_);
    recognizer_->CloseCapture();
}

bool VoiceCommandRecognition::Listening() { return recognizer_->Listening(); }

VoiceCommandRecognition* InstallVoiceCommands(ValdoranProgram& program) {
    RoutineTargets& t = program.Context().targets;
    // The target is cleared before the object it points to is destroyed, so the engine is not left
    // with a dangling pointer. Ready stays 0 until a new recogniser exists.
    t.recognition = nullptr;
    gInstalled.reset();
    gContext = &program.Context();
    SetVoiceSpeechState(&t.speechState);
    t.speechState.recognitionReady = 0;
    std::string error;
    std::unique_ptr<PocketsphinxRecognizer> r = PocketsphinxRecognizer::Create(error);
    if (!r) return nullptr;
    gInstalled = std::make_unique<VoiceCommandRecognition>(std::move(r));
    t.recognition = gInstalled.get();
    t.speechState.recognitionReady = 1;
    // The results of the worker are taken on the program's thread.
    static QTimer* poll = nullptr;
    // The timer is made once and then kept for later installations. Its callback captures nothing
    // and looks up gInstalled at each tick, so it follows a replaced recognition. The application
    // object owns it.
    if (poll == nullptr && QCoreApplication::instance() != nullptr) {
        poll = new QTimer(QCoreApplication::instance());
        poll->setInterval(100);
        QObject::connect(poll, &QTimer::timeout, [] { PollVoiceRecognition(); });
        poll->start();
    }
    return gInstalled.get();
}

VoiceCommandRecognition* InstalledVoiceCommands() { return gInstalled.get(); }

}  // namespace valdoran
