#pragma once
// Choosing a folder, a colour and a font through the platform's dialogs
// (IFileDialogs), with the system's conventions: a folder comes back with
// a trailing "\" and the working folder is the same afterwards; the colour
// dialog offers the preset as its custom colour; font sizes are held
// within the allowed range. Every choice returns true exactly on OK and
// leaves the caller's variables as they were otherwise.

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/drawing/colours.h"
#include "foundation/drawing/fonts.h"
#include "foundation/messages/ui_hooks.h"

namespace valdoran {

// The directory choice: the caller's directory variable, the caption and
// the start directory. The platform's folder chooser stands for the drive
// box and the directory list (its places and folder list); closing with
// OK puts the chosen directory into the variable.
class TdirwahlDlg1 {
  public:
    TdirwahlDlg1(TWindowRef owner, std::string& directory, std::string_view caption,
                 std::string_view startDirectory);
    // 1 on OK, 2 on cancel.
    int ShowModal();
    // The variable := the chosen directory (no trailing "\" added here).
    bool canclose();

  private:
    TWindowRef owner_;
    std::string& directory_;
    std::string caption_;
    std::string startDirectory_;
    std::string chosen_;
};

// The folder part of the given path (before its last "\") is where the
// choice starts, so a folder given with a trailing "\" starts in itself.
bool AskDirectory(TWindowRef owner, std::string_view caption, std::string& directory);

// The custom colour entry the colour dialog is given: "ColorA=" and the
// colour as eight hexadecimal digits.
std::string CustomColourEntry(TColorRef colour);
bool AskColour(TWindowRef owner, bool fullOpen, bool allowFullOpen, bool help, TColorRef& colour);

// The font dialog on the descriptor (sizes 1..100, in points); on OK the
// font object holds the chosen font and the descriptor is made from it.
bool AskFont(TWindowRef owner, std::string_view caption, TFontDesc& desc, TFontObject& font);
// The same with a passing font object, the size range and fixed pitch.
bool AskFontRec(TWindowRef owner, std::string_view caption, bool fixedPitch, int lowestSize,
                int highestSize, TFontDesc& desc);

}  // namespace valdoran
