/*
 * Routes texts to message boxes or to the status bar, depending on the global message switches and
 * the owner window. Each text is clipped first, so every route gets the same one.
 */
#include "project/model/message_shortcuts.h"

#include "foundation/messages/messages.h"
#include "foundation/messages/trace.h"
#include "foundation/text/captions.h"
#include "foundation/text/short_string.h"

namespace valdoran {

TWindowRef MessageOwner = nullptr;
TStatusLine StatusLine;

void ShowMeldung(std::string_view text) {
    const std::string t = ClipText(text, kMaxShortStr);
    // The switch is tested before the owner, so silent mode opens no box even when an owner window
    // is set.
    if (!MessagesOn) {
        ShowStatusText(t);
    } else if (MessageOwner) {
        ShowNoteBoxCaption(MessageOwner, "Hinweis", t);
    } else {
        ShowMessageText(t);
    }
}

void ShowFehlerMeldung(std::string_view text) {
    const std::string t = ClipText(text, kMaxShortStr);
    if (!MessagesOn) {
        ShowStatusText(t);
    } else if (MessageOwner) {
        ShowErrorBoxCaption(MessageOwner, StandardCaptions.CaptionErrorUpper.view(), t);
    } else {
        ShowErrorCaption(nullptr, StandardCaptions.CaptionErrorUpper.view(), t);
    }
}

bool AskFrage(std::string_view text) {
    const std::string t = ClipText(text, kMaxShortStr);
    // Questions have their own switch, apart from MessagesOn; while it is off, the caller gets
    // UnattendedAnswer() without waiting.
    if (!ConfirmationsOn) {
        ShowStatusText(t);
        return UnattendedAnswer();
    }
    return AskYesNoStyled(nullptr, StandardCaptions.CaptionQuestion.view(), t);
}

void ShowTraceMeldung(std::string_view text) {
    if (DebugMessagesOn) ShowMeldung(text);
}

void SetStatusLine(std::string_view text) {
    StatusLine.communication = ClipText(text, kMaxShortStr);
    // Cut from the full text on its own, so both fields start alike.
    StatusLine.line = ClipText(text, 80);
}

}  // namespace valdoran
