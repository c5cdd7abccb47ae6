#pragma once
// The platform's choice dialogs behind one small interface, so that tests
// answer them by script: a file name for opening or saving, a folder, a
// colour and a font. Names are Linux paths here; the callers map the stored
// Windows form.

#include <optional>
#include <string>
#include <vector>

#include "foundation/drawing/canvas.h"
#include "foundation/drawing/colours.h"

namespace valdoran {

class TWindow;

struct TFileDialogRequest {
    bool open = true;       // an open dialog, else a save dialog
    std::string caption;    // the dialog's title (UTF-8)
    std::string startName;  // the preset file or folder (Linux path)
    std::string filter;     // e.g. "Projektdatei (*.PRJ *.prj)"
    std::string defaultExt; // appended to a saved name without one, e.g. "PRJ"
    bool mustExist = false;       // only an existing file may be chosen
    bool createPrompt = false;    // a file that does not exist is asked about first
    bool overwritePrompt = true;  // saving over an existing file asks first
};

struct TFolderDialogRequest {
    std::string caption;      // UTF-8
    std::string startFolder;  // Linux path
};

struct TColourDialogRequest {
    TColorRef colour = 0;             // the preset (0x00BBGGRR)
    std::vector<TColorRef> custom;    // the custom colours offered
    bool fullOpen = false;            // open with the custom colour part shown
    bool preventFullOpen = false;     // the custom colour part may not be opened
    bool help = false;                // show a help button
};

struct TFontDialogRequest {
    std::string caption;  // UTF-8
    TFont font;           // the preset
    int minSize = 1;      // points
    int maxSize = 100;
    bool fixedPitchOnly = false;
};

class IFileDialogs {
  public:
    virtual ~IFileDialogs() = default;
    // The chosen name (Linux path); empty when cancelled.
    virtual std::optional<std::string> Choose(TWindow* owner, const TFileDialogRequest& request) = 0;
    // The chosen folder (Linux path); none when cancelled.
    virtual std::optional<std::string> ChooseFolder(TWindow* owner,
                                                    const TFolderDialogRequest& request) = 0;
    virtual std::optional<TColorRef> ChooseColour(TWindow* owner,
                                                  const TColourDialogRequest& request) = 0;
    // The chosen font: name, height (negative pixels), style; the colour is the preset's.
    virtual std::optional<TFont> ChooseFont(TWindow* owner, const TFontDialogRequest& request) = 0;
};

// The installed dialogs; the platform's own unless a test installed others.
IFileDialogs& FileDialogs();
// nullptr goes back to the platform's own; the caller keeps ownership.
void InstallFileDialogs(IFileDialogs* dialogs);

}  // namespace valdoran
