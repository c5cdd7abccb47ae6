#pragma once
// What the font layer knows of a font: the face asked for and the installed
// face that draws it, its size in points and pixels, and its metrics in
// pixels as the screen measures them.

#include <string>
#include <vector>

#include "foundation/drawing/canvas.h"

namespace valdoran {

struct TFontInfo {
    std::string requestedName;  // Windows-1252
    std::string drawnFamily;    // the installed face that draws it
    int points = 0;
    int pixels = 0;  // the height of the characters alone
    int ascent = 0, descent = 0, leading = 0, lineSpacing = 0;
    int averageWidth = 0, maxWidth = 0;
    int widthOfM = 0;
    bool fixedPitch = false;
    bool bold = false, italic = false, underline = false;
    int charset = 1;
};

TFontInfo GetFontInfo(const TFont& font);
// The info as the lines a text window shows ("Name: ...", ...).
std::vector<std::string> FontInfoLines(const TFontInfo& info);

}  // namespace valdoran
