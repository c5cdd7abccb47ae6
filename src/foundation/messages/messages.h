#pragma once
// The message service: every information, error, warning and question that
// the program shows its user goes through here, and so do the texts for the
// status bar.
//
// Routing, in the order in which it is tried:
//   1. silent mode (MessagesOn / ConfirmationsOn off): the text goes to the
//      status bar panel DefaultStatusPanel; questions are answered yes
//      (no inside a DestructiveQuestionScope);
//   2. in-window hooks (ShowError and AskYesNo only, while ActiveMessageWindow
//      is set): the hook shows the text inside that window; no listener;
//   3. MessageListener (information, error and warning paths named below)
//      gets the text before the box is shown;
//   4. the box: a message dialog of the platform (style flag on) or a
//      system box with caption, icon and button flags (style flag off).
//
// Boxes are shown by an IMessageBoxes service. Until the UI installs its
// own, boxes go to the headless sink (HeadlessBoxes()), which records them
// and answers questions from a script; without a scripted answer a question
// is answered No, as a box that cannot be shown is.
//
// Texts are Windows-1252 bytes, cut to 255 characters where they come in,
// except the texts of the three "z" operations (ShowNoteBoxCaption,
// PlainMessageBox, ShowErrorBoxCaption), which may be of any length.
// Callers translate and complete their texts before they call.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/messages/ui_hooks.h"

namespace valdoran {

// --- boxes ---------------------------------------------------------------

enum class TMessageDlgKind : std::uint8_t { Information, Error, Warning, Confirmation };

// Flags of a system box.
inline constexpr std::uint32_t MB_OK = 0x0000;
inline constexpr std::uint32_t MB_YESNO = 0x0004;
inline constexpr std::uint32_t MB_ICONHAND = 0x0010;
inline constexpr std::uint32_t MB_ICONQUESTION = 0x0020;
inline constexpr std::uint32_t MB_ICONEXCLAMATION = 0x0030;
inline constexpr std::uint32_t MB_SYSTEMMODAL = 0x1000;
inline constexpr std::uint32_t MB_TASKMODAL = 0x2000;

// Ids of the pressed button; 0 = the box could not be shown (counts as No).
inline constexpr int IDOK = 1;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

class IMessageBoxes {
  public:
    virtual ~IMessageBoxes() = default;
    // The platform's standard message dialog of the kind (its own caption and
    // buttons, help context 0): OK for information, error and warning; Yes and
    // No for a confirmation. True for OK and for Yes.
    virtual bool MessageDialog(TMessageDlgKind kind, const std::string& text) = 0;
    // A system box: caption, text, icon/button/modality flags. While it is
    // open the application's top-most windows are made non-top-most and
    // restored afterwards. Returns the button id, 0 when it cannot be shown.
    virtual int SystemBox(const std::string& caption, const std::string& text,
                          std::uint32_t flags) = 0;
};

// One box as the headless sink received it.
struct TShownBox {
    bool systemBox = false;                               // false: message dialog
    TMessageDlgKind kind = TMessageDlgKind::Information;  // message dialog only
    std::string caption;                                  // system box only
    std::string text;
    std::uint32_t flags = 0;  // system box only
};

class HeadlessMessageBoxes : public IMessageBoxes {
  public:
    // Keeps the last kMaxKept boxes.
    static constexpr std::size_t kMaxKept = 1000;

    std::deque<TShownBox> shown;
    // Answers for questions (confirmation dialogs and Yes/No boxes), taken
    // from the front; when empty the answer is No (a Yes/No box returns 0).
    std::deque<bool> answers;

    bool MessageDialog(TMessageDlgKind kind, const std::string& text) override;
    int SystemBox(const std::string& caption, const std::string& text,
                  std::uint32_t flags) override;
    void Clear();

  private:
    void Keep(TShownBox box);
    bool NextAnswer(bool& answer);
};

// Installs the UI's boxes; nullptr goes back to the headless sink. The
// service does not own the object.
void InstallMessageBoxes(IMessageBoxes* boxes);
IMessageBoxes& MessageBoxes();
HeadlessMessageBoxes& HeadlessBoxes();

// --- global state (flags: 0 off, 1 on) -------------------------------------

extern std::uint8_t MessagesOn;          // 0: silent mode for information, errors, warnings
extern std::uint8_t BeepingOn;           // 1: BeepOrInfo beeps instead of showing its text
extern std::uint8_t ConfirmationsOn;     // 0: questions go to the status bar, answered yes
extern std::uint8_t UseDlgForErrors;     // style of error and warning boxes: 1 dialog, 0 system box
extern std::uint8_t UseDlgForQuestions;  // style of questions
extern std::uint8_t UseDlgForInfo;       // style of information boxes
extern std::uint8_t DefaultStatusPanel;  // panel (from 0) of silent texts and ShowStatusText
extern IStatusBar* CurrentStatusBar;     // nullptr: status texts are dropped
extern TWindowRef ActiveMessageWindow;   // the window in-window messages are drawn into
extern std::uint8_t ShowSystemErrors;    // CheckSystemError shows its box only while on

extern std::function<void(TWindowRef, const std::string&)> InWindowErrorHook;
extern std::function<bool(TWindowRef, const std::string&)> InWindowQuestionHook;  // true: yes
// Installed by the main window with the other two; used by the note boxes of
// the dialog framework, not by this service.
extern std::function<void(const std::string&)> InWindowNoteHook;
// Gets the text of information, error and warning messages before they are shown.
extern std::function<void(const std::string&)> MessageListener;

// Every flag and hook back to its value at program start (for tests and start-up).
void ResetMessageService();

// Questions whose yes destroys data (deleting, clearing state data,
// removing links) are asked inside a DestructiveQuestionScope: when nobody
// can answer (questions off: silent mode, macros, the slave) they are
// answered No instead of Yes.
extern std::uint8_t DestructiveQuestion;
class DestructiveQuestionScope {
  public:
    DestructiveQuestionScope() { ++DestructiveQuestion; }
    ~DestructiveQuestionScope() { --DestructiveQuestion; }
    DestructiveQuestionScope(const DestructiveQuestionScope&) = delete;
    DestructiveQuestionScope& operator=(const DestructiveQuestionScope&) = delete;
};
// The answer of a question nobody is asked: yes, no inside the scope.
bool UnattendedAnswer();
// AskYesNo inside a DestructiveQuestionScope.
bool AskYesNoDestructive(std::string_view text);

// --- style ---------------------------------------------------------------

void UseMessageDlgBoxes();      // the three style flags on
void UseWindowsMessageBoxes();  // the three style flags off

// A system box: caption cut to 80 characters, modality by whether an owner
// is given (MB_SYSTEMMODAL with, MB_TASKMODAL without). Returns the button id.
int SystemMessageBox(TWindowRef owner, std::string_view caption, std::string_view text,
                     std::uint32_t flags);

// --- information ---------------------------------------------------------

void ShowMessageText(std::string_view text);
void ShowMessageOwner(TWindowRef owner, std::string_view text);
void InfoMessageBox(std::string_view text);
void InfoMessageBoxOwner(TWindowRef owner, std::string_view text);
void ShowInfoIf(bool flag, std::string_view text);
// A beep when beeping is on (the program setting "Eingabefehler akustisch
// melden"), else the text (its first 80 characters) as an information; an
// empty text always beeps.
void BeepOrInfo(int kind, std::string_view text);
// How many messages have been put before the user so far (boxes and error
// texts in a window): a caller compares two counts to learn whether a
// check in between has said something.
std::uint32_t MessagesSaidCount();
void ShowNoteBoxCaption(TWindowRef owner, std::string_view caption, std::string_view ztext);
int PlainMessageBox(TWindowRef owner, std::string_view caption, std::string_view ztext);

// --- errors ----------------------------------------------------------------

void ShowError(TWindowRef owner, std::string_view text);
void ShowErrorCaption(TWindowRef owner, std::string_view caption, std::string_view text);
void ErrorMessageBox(TWindowRef owner, std::string_view text);
void ErrorBoxStyled(TWindowRef owner, std::string_view caption, std::string_view text);
void ErrorBoxOrStatus(TWindowRef owner, std::string_view caption, std::string_view text);
void ShowErrorBoxCaption(TWindowRef owner, std::string_view caption, std::string_view ztext);

// --- warnings and questions (true for yes) ---------------------------------

bool ShowWarning(TWindowRef owner, std::string_view text);
bool AskYesNo(std::string_view text);
bool AskYesNoCaption(TWindowRef owner, std::string_view caption, std::string_view text);
bool AskQuestionOwner(TWindowRef owner, std::string_view text);
bool AskYesNoOwner(TWindowRef owner, std::string_view text);
bool AskYesNoStyled(TWindowRef owner, std::string_view caption, std::string_view text);

// --- status bar ----------------------------------------------------------

// Nothing for no bar or a panel the bar lacks; else the panel shows a blank
// and the text; mode 1 and above repaints at once, 2 and above also handles
// pending messages (the caller must be ready for re-entry).
void SetStatusPanelText(IStatusBar* bar, int mode, std::uint16_t panel, std::string_view text);
void SetMainStatusText(int mode, std::uint16_t panel, std::string_view text);
void ShowStatusText(std::string_view text);

}  // namespace valdoran
