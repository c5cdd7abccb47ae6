#pragma once
// The four message shortcuts every part of the program uses, and the status
// line text. Each routes its text to a box owned by the program's message
// owner window, to the plain message service, or, in silent mode, to the
// status bar. Texts are Windows-1252, at most 255 characters.

#include <string>
#include <string_view>

#include "foundation/messages/ui_hooks.h"

namespace valdoran {

// The window that owns message boxes, or none: the main window sets itself
// at its set-up, the graph window while it is active.
extern TWindowRef MessageOwner;

void ShowMeldung(std::string_view text);
void ShowFehlerMeldung(std::string_view text);
// A yes/no question; true for yes. In silent mode the text goes to the status
// bar and the answer is yes.
bool AskFrage(std::string_view text);
// ShowMeldung, only while debug messages are on.
void ShowTraceMeldung(std::string_view text);

// The communication status text (up to 255 characters) and the status-line
// text (its first 80), which the main window shows in its status bar.
struct TStatusLine {
    std::string communication;
    std::string line;
};
extern TStatusLine StatusLine;
void SetStatusLine(std::string_view text);

}  // namespace valdoran
