/*
 * Edits one row of text through grid codes and keys. Open must come first, as it sets text, cursor
 * and page; Type and Press then change a copy of the text and assign it back. The cursor counts
 * bytes, so its steps go through CharLength to stay on character starts.
 */
#include "ui/mainwindow/windows/soft_keyboard.h"

namespace valdoran {

void TSoftKeyboard::Open(std::string_view rowText, bool doubleByteSwitch, int listRow) {
    text.assign(rowText);
    const std::size_t eq = text.view().find('=');
    // find counts from 0, the cursor from 1: for "AB=C" the sign is at 2 and the cursor starts at
    // 4, on the "C".
    cursor = eq == std::string_view::npos ? 1 : int(eq) + 2;
    insert = true;
    page = text.empty() ? 1 : std::uint8_t(text.view()[0]);
    doubleByte = doubleByteSwitch;
    row = listRow;
    lastCursor = 0;
}

int TSoftKeyboard::CharLength(int pos) const {
    const int n = int(text.size());
    if (pos < 1 || pos > n) return 0;
    // A lead byte at the very end has no partner and counts as one byte.
    if (doubleByte && std::uint8_t(text.view()[std::size_t(pos - 1)]) > 128 && pos < n) return 2;
    return 1;
}

// Walks from the start, because a byte seen from behind does not tell whether it is a second half.
int TSoftKeyboard::PreviousCharStart() const {
    int start = 1;
    for (int pos = 1; pos < cursor;) {
        start = pos;
        const int len = CharLength(pos);
        if (len == 0) break;
        pos += len;
    }
    return start;
}

bool TSoftKeyboard::Type(std::uint8_t code) {
    std::string add;
    if (doubleByte && page > 128) add.push_back(char(page));
    add.push_back(char(code));
    std::string s(text.view());
    const int n = int(s.size());
    if (cursor > n) {
        s += add;
    } else if (insert) {
        s.insert(std::size_t(cursor - 1), add);
    } else if (doubleByte) {
        s.replace(std::size_t(cursor - 1), std::size_t(CharLength(cursor)), add);
    } else {
        s.replace(std::size_t(cursor - 1), 1, add);
    }
    // Tested before anything is stored, so a refused character leaves text and cursor unchanged.
    if (s.size() > kSoftKeyboardCapacity) return false;
    text.assign(s);
    // A cursor far behind the end counts as n + 1, where the text was appended: n = 3, cursor 9
    // and one byte give 5.
    cursor = std::min<int>(cursor, n + 1) + int(add.size());
    return true;
}

void TSoftKeyboard::Press(TSoftKey key) {
    const int n = int(text.size());
    switch (key) {
        case TSoftKey::Right:
            if (cursor <= n) cursor += CharLength(cursor);
            break;
        case TSoftKey::Left:
            if (cursor > 1) cursor = PreviousCharStart();
            break;
        case TSoftKey::Del:
            if (cursor <= n) {
                std::string s(text.view());
                s.erase(std::size_t(cursor - 1), std::size_t(CharLength(cursor)));
                text.assign(s);
            }
            break;
        case TSoftKey::Ins:
            insert = !insert;
            break;
        case TSoftKey::NextPage:
            if (page < 255) ++page;
            break;
        case TSoftKey::PrevPage:
            if (page > 128) --page;
            break;
        case TSoftKey::Enter:
        case TSoftKey::Esc:
            break;
    }
}

int TSoftKeyboard::GridCode(int column, int gridRow) const {
    if (gridRow < 2 || column < 0 || perRow <= 0 || column >= perRow) return -1;
    // With 16 characters per row, column 1 of grid row 3 is 32 + 1 + 16 = 49.
    const int code = 32 + column + (gridRow - 2) * perRow;
    return code > 255 ? -1 : code;
}

}  // namespace valdoran
