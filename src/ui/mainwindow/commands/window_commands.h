#pragma once
// The handlers of the window layer itself: the end of the program, showing
// the child and graph windows, leaving and minimising views, the Autoplay
// list view and its start, the line commands of the main window and the
// window picture.

#include <functional>

namespace valdoran {

class TCommandRegistry;

// The help window shown with every menu (the option's check mark follows).
extern bool HelpWindowWithEveryMenu;
// Run before the system information (427) and after the speech
// information (459) is shown; installed by the run outputs, empty: nothing.
extern std::function<void()> PrepareSystemInfoOutputs;
extern std::function<void()> AfterSpeechInfo;

void RegisterWindowCommands(TCommandRegistry& registry);

// The child window that an element window's command shows; 0 for others.
int ChildWindowOfCommand(int code);

}  // namespace valdoran
