#pragma once
// Every message of the program in the program's own boxes: the message
// service's boxes (information, errors, warnings, questions and system
// boxes), the main window's message, question and error operations as the
// service's box hooks, and dialogs run in the screen's modal loop.

namespace valdoran {

class TACW;
class TApplication;

// The main window's ShowWindowMessage, AskJaNein and ShowWindowError as
// the message service's note, question and error hooks (the main window
// becomes the window the service's in-window messages go to).
void InstallWindowBoxHooks(TACW& main);
void RemoveWindowBoxHooks();

// The program's boxes in place of the application's platform boxes, and
// the screen's dialog runner; boxes or a dialog runner that a test
// installed are kept. True when the boxes were installed.
bool InstallProgramBoxes(TApplication& app, TACW& main);
// Back to the application's boxes and the headless dialog runner.
void RemoveProgramBoxes(TApplication& app);

}  // namespace valdoran
