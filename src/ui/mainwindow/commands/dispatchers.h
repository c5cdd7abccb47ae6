#pragma once
// The two command dispatchers. The child-window dispatcher checks the
// window's open-dialog mark and the tutor, then routes the numbered ranges
// and the command table; the main window's dispatcher does the same for its
// own codes and passes every other code on to the child-window dispatcher.

#include <string>

#include "ui/mainwindow/commands/command_codes.h"

namespace valdoran {

class TACW;

// The dispatcher of the child windows (and of the main window's passed-on
// codes).
void ExecChildWindowCommand(TACW& window, TCommandCode code);
// The main window's dispatcher; window is the main window.
void ExecMainWindowCommand(TACW& window, TCommandCode code);

// The open-dialog mark of a window (0 the main window): set while a dialog
// that belongs to it is open.
bool DialogOpenIn(const TACW& window);
void SetDialogOpen(const TACW& window, bool open);
// True when the open-dialog mark of any of the 18 child windows is set; then
// "Zuerst Dialog beenden" is shown as an information. The guard of
// "Ausführen" and its master and slave variants (210, 211, 212).
bool AnyDialogOpen();

// The texts of the refusals.
inline constexpr const char* kNotImplemented = "nicht implementiert:";
inline constexpr const char* kFirstEndDialog = "Zuerst Dialog beenden";
// "<command>: noch nicht verfügbar" (Windows-1252).
std::string NotAvailableText(TCommandCode code, const char* handlerName);

}  // namespace valdoran
