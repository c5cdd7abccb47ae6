/*
 * Decides whether a text becomes a box, an in-window message or a status bar text. The outer calls
 * check MessagesOn or ConfirmationsOn and pass the text to the styled calls, which pick Dialog or
 * SystemMessageBox by the UseDlg flags; those two count the box and hand it to the installed
 * service. The styled calls look at no silent flag and call no listener, so the choice of entry
 * point decides whether these apply. Flags, hooks and pointers are globals without a lock, read
 * anew at each call.
 */
#include "foundation/messages/messages.h"

#include <utility>

#include "foundation/messages/media.h"
#include "foundation/text/captions.h"
#include "foundation/text/short_string.h"

namespace valdoran {

namespace {

constexpr std::size_t kTextCap = 255;
constexpr std::size_t kSystemBoxCaptionCap = 80;
constexpr std::size_t kBeepTextCap = 80;

IMessageBoxes* installedBoxes = nullptr;
// Only ever goes up and wraps at 32 bits, so two counts should be compared for being different,
// not for which is larger.
std::uint32_t messagesSaid = 0;

std::string Cut(std::string_view text) {
    return ClipText(text, kTextCap);
}

std::uint32_t Modality(TWindowRef owner) {
    return owner ? MB_SYSTEMMODAL : MB_TASKMODAL;
}

void Listen(const std::string& text) {
    if (MessageListener) MessageListener(text);
}

// Box captions follow the caption language at the time of the call.
std::string CaptionQuestionText() {
    return StandardCaptions.CaptionQuestion.str();
}
std::string CaptionErrorUpperText() {
    return StandardCaptions.CaptionErrorUpper.str();
}
std::string CaptionMessageText() {
    return StandardCaptions.CaptionMessage.str();
}
std::string CaptionAttentionText() {
    return StandardCaptions.CaptionAttention.str();
}

// Counts before the box is shown, so a box that fails to appear counts too.
bool Dialog(TMessageDlgKind kind, const std::string& text) {
    ++messagesSaid;
    return MessageBoxes().MessageDialog(kind, text);
}

}  // namespace

// --- headless sink ---------------------------------------------------------

void HeadlessMessageBoxes::Keep(TShownBox box) {
    // The oldest box goes before the new one is added, so the record never exceeds kMaxKept.
    if (shown.size() >= kMaxKept) shown.pop_front();
    shown.push_back(std::move(box));
}

// Takes one scripted answer from the front; when none is left it returns false and leaves answer
// as it was.
bool HeadlessMessageBoxes::NextAnswer(bool& answer) {
    if (answers.empty()) return false;
    answer = answers.front();
    answers.pop_front();
    return true;
}

bool HeadlessMessageBoxes::MessageDialog(TMessageDlgKind kind, const std::string& text) {
    Keep({false, kind, {}, text, 0});
    // Only a confirmation uses up a scripted answer; the other kinds count as pressed OK.
    if (kind != TMessageDlgKind::Confirmation) return true;
    bool yes = false;
    return NextAnswer(yes) && yes;
}

int HeadlessMessageBoxes::SystemBox(const std::string& caption, const std::string& text,
                                    std::uint32_t flags) {
    Keep({true, TMessageDlgKind::Information, caption, text, flags});
    // The low four bits hold the buttons, the higher ones icon and modality. MB_ICONQUESTION |
    // MB_YESNO | MB_TASKMODAL is 0x2024, which leaves 0x04, a question; MB_ICONHAND | MB_OK leaves
    // 0 and gets IDOK.
    if ((flags & 0x0F) != MB_YESNO) return IDOK;
    bool yes = false;
    // 0 instead of IDNO keeps "no answer" apart from a scripted No; callers that compare with
    // IDYES treat both as No.
    if (!NextAnswer(yes)) return 0;
    return yes ? IDYES : IDNO;
}

void HeadlessMessageBoxes::Clear() {
    shown.clear();
    answers.clear();
}

HeadlessMessageBoxes& HeadlessBoxes() {
    static HeadlessMessageBoxes sink;
    return sink;
}

void InstallMessageBoxes(IMessageBoxes* boxes) {
    installedBoxes = boxes;
}

IMessageBoxes& MessageBoxes() {
    return installedBoxes ? *installedBoxes : HeadlessBoxes();
}

// --- state -----------------------------------------------------------------

std::uint8_t MessagesOn = 1;
std::uint8_t BeepingOn = 0;
std::uint8_t ConfirmationsOn = 1;
std::uint8_t UseDlgForErrors = 1;
std::uint8_t UseDlgForQuestions = 1;
std::uint8_t UseDlgForInfo = 1;
std::uint8_t DefaultStatusPanel = 3;
IStatusBar* CurrentStatusBar = nullptr;
TWindowRef ActiveMessageWindow = nullptr;
std::uint8_t ShowSystemErrors = 1;

std::function<void(TWindowRef, const std::string&)> InWindowErrorHook;
std::function<bool(TWindowRef, const std::string&)> InWindowQuestionHook;
std::function<void(const std::string&)> InWindowNoteHook;
std::function<void(const std::string&)> MessageListener;

std::uint8_t DestructiveQuestion = 0;

bool UnattendedAnswer() {
    // The value is a depth, not a flag: with nested scopes the answer stays No until the outermost
    // one ends.
    return DestructiveQuestion == 0;
}

bool AskYesNoDestructive(std::string_view text) {
    // Lives until AskYesNo has returned, so the answer is worked out while the depth is still
    // raised.
    const DestructiveQuestionScope destructive;
    return AskYesNo(text);
}

void ResetMessageService() {
    // Must not run inside a DestructiveQuestionScope: the scope's destructor would take the depth
    // from 0 to 255, and unattended questions would then be answered No.
    DestructiveQuestion = 0;
    MessagesOn = 1;
    ConfirmationsOn = 1;
    UseDlgForErrors = 1;
    UseDlgForQuestions = 1;
    UseDlgForInfo = 1;
    DefaultStatusPanel = 3;
    CurrentStatusBar = nullptr;
    ActiveMessageWindow = nullptr;
    ShowSystemErrors = 1;
    InWindowErrorHook = nullptr;
    InWindowQuestionHook = nullptr;
    InWindowNoteHook = nullptr;
    MessageListener = nullptr;
}

// --- style -----------------------------------------------------------------

void UseMessageDlgBoxes() {
    UseDlgForErrors = UseDlgForQuestions = UseDlgForInfo = 1;
}

void UseWindowsMessageBoxes() {
    UseDlgForErrors = UseDlgForQuestions = UseDlgForInfo = 0;
}

// The system boxes of this service all pass through here, which keeps the count and the modality
// in one place. The text is not cut, so callers that want the 255 limit cut it first.
int SystemMessageBox(TWindowRef owner, std::string_view caption, std::string_view text,
                     std::uint32_t flags) {
    ++messagesSaid;
    return MessageBoxes().SystemBox(ClipText(caption, kSystemBoxCaptionCap), std::string(text),
                                    flags | Modality(owner));
}

// --- information -----------------------------------------------------------

void ShowMessageText(std::string_view text) {
    ShowMessageOwner(nullptr, text);
}

void ShowMessageOwner(TWindowRef owner, std::string_view text) {
    const std::string t = Cut(text);
    if (!MessagesOn) {
        ShowStatusText(t);
        return;
    }
    // The listener is called here because InfoMessageBoxOwner does not call it; a direct call to
    // that one also shows its box in silent mode.
    Listen(t);
    InfoMessageBoxOwner(owner, t);
}

void InfoMessageBox(std::string_view text) {
    InfoMessageBoxOwner(nullptr, text);
}

void InfoMessageBoxOwner(TWindowRef owner, std::string_view text) {
    const std::string t = Cut(text);
    if (UseDlgForInfo) {
        Dialog(TMessageDlgKind::Information, t);
    } else {
        SystemMessageBox(owner, CaptionMessageText(), t, MB_ICONEXCLAMATION | MB_OK);
    }
}

void ShowInfoIf(bool flag, std::string_view text) {
    if (!flag) return;
    BusyScope busy;
    InfoMessageBox(text);
}

std::uint32_t MessagesSaidCount() {
    return messagesSaid;
}

// A signal without a text is a beep: an empty box would say nothing.
void BeepOrInfo(int /*kind*/, std::string_view text) {
    // The beep ignores MessagesOn but is still subject to the MediaFlags check in SystemBeep.
    if (text.empty() || BeepingOn != 0) {
        SystemBeep();
        return;
    }
    ShowMessageText(ClipText(text, kBeepTextCap));
}

// Uses a system box whatever UseDlgForInfo says and does not call the listener. The box gets the
// text in full, while in silent mode the status panel cuts it to 255 characters.
void ShowNoteBoxCaption(TWindowRef owner, std::string_view caption, std::string_view ztext) {
    if (MessagesOn) {
        SystemMessageBox(owner, Cut(caption), ztext, MB_ICONEXCLAMATION | MB_OK);
    } else {
        ShowStatusText(ztext);
    }
}

int PlainMessageBox(TWindowRef owner, std::string_view caption, std::string_view ztext) {
    return SystemMessageBox(owner, Cut(caption), ztext, MB_OK);
}

// --- errors ------------------------------------------------------------------

void ShowError(TWindowRef owner, std::string_view text) {
    const std::string t = Cut(text);
    if (!MessagesOn) {
        ShowStatusText(t);
    } else if (ActiveMessageWindow && InWindowErrorHook) {
        // The hook bypasses Dialog and SystemMessageBox, so this path has to count its message
        // itself.
        ++messagesSaid;
        InWindowErrorHook(ActiveMessageWindow, t);
    } else if (UseDlgForErrors) {
        Listen(t);
        Dialog(TMessageDlgKind::Error, t);
    } else {
        // No Listen here, as ShowErrorCaption calls it; a second call would report the text twice.
        ShowErrorCaption(owner, CaptionErrorUpperText(), t);
    }
}

void ShowErrorCaption(TWindowRef owner, std::string_view caption, std::string_view text) {
    const std::string t = Cut(text);
    if (!MessagesOn) {
        ShowStatusText(t);
        return;
    }
    Listen(t);
    ErrorBoxStyled(owner, caption, t);
}

// Shows its box in silent mode too; ErrorBoxOrStatus is the variant that gives way to the status
// bar.
void ErrorMessageBox(TWindowRef owner, std::string_view text) {
    ErrorBoxStyled(owner, CaptionErrorUpperText(), text);
}

void ErrorBoxStyled(TWindowRef owner, std::string_view caption, std::string_view text) {
    const std::string t = Cut(text);
    if (UseDlgForErrors) {
        Dialog(TMessageDlgKind::Error, t);
    } else {
        SystemMessageBox(owner, Cut(caption), t, MB_ICONHAND | MB_OK);
    }
}

void ErrorBoxOrStatus(TWindowRef owner, std::string_view caption, std::string_view text) {
    if (MessagesOn) {
        ErrorBoxStyled(owner, caption, text);
    } else {
        ShowStatusText(text);
    }
}

void ShowErrorBoxCaption(TWindowRef owner, std::string_view caption, std::string_view ztext) {
    if (MessagesOn) {
        SystemMessageBox(owner, Cut(caption), ztext, MB_ICONHAND | MB_OK);
    } else {
        ShowStatusText(ztext);
    }
}

// --- warnings and questions ----------------------------------------------------

bool ShowWarning(TWindowRef owner, std::string_view text) {
    const std::string t = Cut(text);
    Listen(t);  // also in silent mode
    if (!MessagesOn) {
        ShowStatusText(t);
        return true;
    }
    if (UseDlgForErrors) {
        // The dialog offers only OK, so its result is ignored and the warning counts as accepted.
        // Only the system box below lets the user say No.
        Dialog(TMessageDlgKind::Warning, t);
        return true;
    }
    return SystemMessageBox(owner, CaptionAttentionText(), t, MB_ICONHAND | MB_YESNO) == IDYES;
}

bool AskYesNo(std::string_view text) {
    const std::string t = Cut(text);
    if (!ConfirmationsOn) {
        ShowStatusText(t);
        return UnattendedAnswer();
    }
    // Reached only while confirmations are on. The hook's answer is final, and the question is not
    // added to the message count.
    if (ActiveMessageWindow && InWindowQuestionHook) {
        return InWindowQuestionHook(ActiveMessageWindow, t);
    }
    return AskYesNoStyled(nullptr, CaptionQuestionText(), t);
}

bool AskYesNoCaption(TWindowRef owner, std::string_view caption, std::string_view text) {
    const std::string t = Cut(text);
    if (!ConfirmationsOn) {
        ShowStatusText(t);
        return UnattendedAnswer();
    }
    return AskYesNoStyled(owner, caption, t);
}

bool AskQuestionOwner(TWindowRef owner, std::string_view text) {
    return AskYesNoCaption(owner, CaptionQuestionText(), text);
}

bool AskYesNoOwner(TWindowRef owner, std::string_view text) {
    // The empty caption shows only in system box style, since a message dialog is given no
    // caption.
    return AskYesNoCaption(owner, "", text);
}

// Asks even while ConfirmationsOn is 0; callers that must respect it check it first, as AskYesNo
// and AskYesNoCaption do.
bool AskYesNoStyled(TWindowRef owner, std::string_view caption, std::string_view text) {
    const std::string t = Cut(text);
    if (UseDlgForQuestions) return Dialog(TMessageDlgKind::Confirmation, t);
    // IDNO and 0, a box that could not be shown, both come out as No.
    return SystemMessageBox(owner, Cut(caption), t, MB_ICONQUESTION | MB_YESNO) == IDYES;
}

// --- status bar ----------------------------------------------------------------

void SetStatusPanelText(IStatusBar* bar, int mode, std::uint16_t panel, std::string_view text) {
    // Panels count from 0, so the default panel 3 needs a bar with at least four panels; on a
    // smaller bar the text is dropped.
    if (!bar || panel >= bar->PanelCount()) return;
    // The blank is added after the cut, so the panel can receive 256 characters.
    bar->SetPanelText(panel, " " + Cut(text));
    if (mode >= 1) bar->Repaint();
    // Comes after the repaint, so the new text is drawn before other handlers run.
    if (mode >= 2) ProcessPendingMessages();
}

void SetMainStatusText(int mode, std::uint16_t panel, std::string_view text) {
    SetStatusPanelText(CurrentStatusBar, mode, panel, text);
}

void ShowStatusText(std::string_view text) {
    // Mode 1 repaints without handling pending messages, so silent texts do not cause re-entry
    // here.
    SetMainStatusText(1, DefaultStatusPanel, text);
}

}  // namespace valdoran
