#pragma once
// A window that shows a text (lines ended by CR LF) to read, such as the
// log of a command; one window per caption, shown again with a new text.

#include <string>
#include <string_view>

#include "platform/window.h"

namespace valdoran {

class TAW;

TWindow& ShowTextWindow(TAW& main, std::string_view caption, std::string_view text);
// The text a text window shows (Windows-1252); empty for another window.
std::string TextWindowText(TWindow& window);

}  // namespace valdoran
