#pragma once
// The text windows 1..5 in which statements show, edit and store text files
// (loadtextfile, storetextfile, closetextfile, showtextfile).
//
// Each window is a top-level window owned by the main window with one
// multi-line edit field on a white background. The window layer installs its
// windows (InstallTextWindows) at start-up; tests install fakes. Without
// windows loadtextfile fails with its routine error line and sets Fehler
// to 1; the other three find no window and do nothing.
//
// Lines are Windows-1252 texts without their line ends.

#include <array>
#include <string>
#include <vector>

namespace valdoran {

inline constexpr int kTextWindowCount = 5;

class ITextWindows {
  public:
    virtual ~ITextWindows() = default;
    virtual bool Exists(int nr) const = 0;
    // Creates window nr (not there yet), hidden, placed and sized from the
    // program's default window size.
    virtual void Create(int nr, const std::string& caption, bool readOnly) = 0;
    virtual void Destroy(int nr) = 0;
    virtual bool ReadOnly(int nr) const = 0;
    virtual std::vector<std::string> Lines(int nr) const = 0;
    virtual void SetLines(int nr, const std::vector<std::string>& lines) = 0;
    // Whether the operator changed the text since the last SetModified(false).
    virtual bool Modified(int nr) const = 0;
    virtual void SetModified(int nr, bool modified) = 0;
    virtual void SetCaption(int nr, const std::string& caption) = 0;
    virtual void Show(int nr, bool show) = 0;
};

// nullptr: no windows (the default). The service does not own the object.
void InstallTextWindows(ITextWindows* windows);
ITextWindows* TextWindows();

// The file name each window was last loaded with, as the statement named it
// (relative to the project folder, at most 80 characters), index
// nr - 1. Program-wide, as the windows are.
std::array<std::string, kTextWindowCount>& TextWindowFiles();

}  // namespace valdoran
