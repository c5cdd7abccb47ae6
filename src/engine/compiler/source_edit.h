#pragma once
// Services that editors use on source texts: case-insensitive search and
// whole-word replacement of a name (renaming an element in every text).
//
// Source texts hold at most 1000 characters.

#include <string>
#include <string_view>

namespace valdoran {

struct TTextHit {
    bool found = false;
    int position = 0;  // 0-based
};

// The first place from `from` on where the text, upper-cased, holds the
// pattern; the pattern is compared as given (callers pass it in upper case).
TTextHit FindTextInSource(std::string_view pattern, std::string_view source, int from = 0);

// Replaces every whole-word occurrence of oldName (letter case ignored) by
// newName; an occurrence is a whole word when the characters around it (as
// far as there are any) are delimiters or line feeds. Returns the number of
// replacements; the text is kept within 1000 characters.
//
// In confirmation mode every search step, every skipped occurrence and, when
// anything was found, a summary are shown as questions; the answer "no"
// switches the mode off.
int ReplaceTextInSource(std::string_view oldName, std::string_view newName, std::string& source);

// The program-wide confirmation mode of ReplaceTextInSource (off at start).
bool& ReplaceConfirmationMode();

}  // namespace valdoran
