#pragma once
// The soft keyboard's edited text and its keys: an 80-character buffer that
// is never written beyond (a character that would not fit is refused), a
// 1-based cursor, insert or overwrite mode and, in double-byte mode, the
// page (lead byte) of the two-byte characters the grid offers.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/text/short_string.h"

namespace valdoran {

inline constexpr std::size_t kSoftKeyboardCapacity = 80;

enum class TSoftKey : std::uint8_t { Right, Left, Del, Ins, Enter, Esc, NextPage, PrevPage };

struct TSoftKeyboard {
    TShortStr<kSoftKeyboardCapacity> text;
    bool doubleByte = false;
    std::uint8_t page = 1;
    int lastCursor = 0;
    int cursor = 1;  // 1-based; size() + 1 stands behind the last character
    bool insert = true;
    std::array<int, 8> keyLeft{};  // the x bounds of the key zones
    std::array<int, 8> keyRight{};
    int row = 0;            // the edited list row
    int codeAtCursor = 0;
    int cellHeight = 1;
    int cellWidth = 1;
    int perRow = 0;         // characters per grid row
    int gridEnd = 0;

    // A row's text (cut to 80): the cursor after its first "=", insert on,
    // the page its first byte.
    void Open(std::string_view rowText, bool doubleByteSwitch, int listRow);

    // The length in bytes of the character at a 1-based position.
    int CharLength(int pos) const;
    // The start of the character before the cursor (1 at the start).
    int PreviousCharStart() const;

    // Writes a grid character at the cursor; false when it does not fit.
    bool Type(std::uint8_t code);
    // The keys; Enter and Esc only report themselves (the window acts).
    void Press(TSoftKey key);

    // The grid's code for a cell (row counted from the window's top, the
    // grid from row 2); -1 outside the grid or above 255.
    int GridCode(int column, int gridRow) const;
};

}  // namespace valdoran
