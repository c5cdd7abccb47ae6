#pragma once
// The choice of a file name for opening or saving: a plain file dialog of
// the platform behind a small interface, so that tests answer it by script.
// Names are Linux paths here; the callers map the stored Windows form.

#include <optional>
#include <string>

namespace valdoran {

class TWindow;

struct TFileDialogRequest {
    bool open = true;       // an open dialog, else a save dialog
    std::string caption;    // the dialog's title (UTF-8)
    std::string startName;  // the preset file or folder (Linux path)
    std::string filter;     // e.g. "Projektdatei (*.PRJ *.prj)"
    std::string defaultExt; // appended to a saved name without one, e.g. "PRJ"
};

class IFileDialogs {
  public:
    virtual ~IFileDialogs() = default;
    // The chosen name (Linux path); empty when cancelled.
    virtual std::optional<std::string> Choose(TWindow* owner, const TFileDialogRequest& request) = 0;
};

// The installed dialogs; the platform's own unless a test installed others.
IFileDialogs& FileDialogs();
// nullptr goes back to the platform's own; the caller keeps ownership.
void InstallFileDialogs(IFileDialogs* dialogs);

}  // namespace valdoran
