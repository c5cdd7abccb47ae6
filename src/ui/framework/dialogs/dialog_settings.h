#pragma once
// Program-wide settings and state of the dialogs (dialogs are used one at a
// time, so one set serves). The settings come from the program settings;
// the state is what one dialog leaves for the next.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/drawing/geometry.h"
#include "foundation/text/short_string.h"

class QWidget;

namespace valdoran {

struct TFont;
class Tvxdialog;

struct TDialogSettings {
    int itemHintLevel = 1;               // 0 none, 1 range hints, 2 and more also item hints
    bool hintDisplay = true;             // controls show their hints
    bool hintLine = false;               // dialogs show a hint line
    bool colouredGroups = false;         // two-column dialogs colour their groups
    int traceLevel = 0;                  // dialog trace lines above 1
    const TFont* dialogFont = nullptr;   // none: the text screen's metrics
    std::uint8_t documentationMode = 0;  // 0 off, 1 description files, 2 clipboard
    bool helpButtons = false;            // switched on at start-up
    bool spinButtons = true;             // spin items get an up-down control
    bool sizeableNext = false;           // the next dialog gets a sizeable frame
    int buttonRowOffset = 0;             // columns added to the standard button row
    bool inputErrorBoxesOff = false;     // input errors are not shown in a box
};

inline constexpr int kHintLineRows = 6;
inline constexpr int kMinButtonWidth = 10;
inline constexpr int kMaxButtonWidth = 25;

struct TDialogState {
    bool dialogActive = false;
    // The dialogs that took the hint line, in the order they were set up:
    // the last one shows the program's hints. A dialog leaves the list when
    // it is destroyed, wherever it stands (the pages of a notebook go
    // before the notebook); use HintLineDialog() to read it.
    std::vector<Tvxdialog*> hintLineDialogs;
    TShortStr<80> pendingInputError;
    int helpContext = 0;
    QWidget* hostForNext = nullptr;  // none: the next dialog is top-level
    TRect lastDialogRect;
    bool helpButtonRequested = false;
    int groupColourIndex = 2;  // running index of the coloured groups
    // Raised while a dialog runs nested inside another one (a new variable
    // made from a code or element dialog).
    int nestingCount = 0;
};

// Hooks the main window installs.
struct TDialogHooks {
    // After a dialog with help and an id of 100 or more is set up.
    std::function<void(int dialogId)> dialogOpened;
    // The program's text window: width in columns, text, caption.
    std::function<void(int width, const std::string& text, const std::string& caption)> textWindow;
    // A memo command the memo does not handle itself (85: memo clicked).
    std::function<void(int command, QWidget* memo)> memoCommand;
    // The program's help file (F1 in a dialog opens its overview topic).
    std::function<std::string()> programHelpFile;
};

extern TDialogSettings DialogSettings;
extern TDialogState DialogState;
// The dialog whose hint line shows the program's hints; nullptr for none.
Tvxdialog* HintLineDialog();
TDialogHooks& DialogHooks();

// Settings, state and hooks back to their start values (tests, start-up).
void ResetDialogState();

}  // namespace valdoran
