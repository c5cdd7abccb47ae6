#pragma once
// Speech bubbles: a framed text whose pointer ends at the point that
// speaks, drawn on the output target with the drawing primitives.

#include <string>
#include <string_view>

#include "foundation/drawing/canvas.h"

namespace valdoran {

// Characters of a bubble line; longer texts are broken into lines.
inline constexpr int kCalloutLineWidth = 30;
// Style bit: the bubble lies to the left of the point (else to the right).
inline constexpr int kCalloutLeft = 1;

// The text with word number wordNumber (from 1, words separated by blanks)
// enclosed in "#"; the text itself for 0 or a word that is not there.
std::string MarkCalloutWord(std::string_view text, int wordNumber);

// The text in a bubble of colour index fillIndex above the point (x, y),
// its pointer ending there; outline and text in colour index 0. The font,
// when given, is used for the text and the canvas font is set back
// afterwards. A part between two "#" is drawn underlined; with a word
// number, that word is underlined (MarkCalloutWord). Nothing for an empty
// text or without a target.
void DrawCallout(int x, int y, const TFont* font, int fillIndex, int style, std::string_view text,
                 int wordNumber = 0);

}  // namespace valdoran
