#pragma once
// The character-code form of texts in setting files: "#" and the decimal
// code of each character ("AB" is "#65#66"), so that any byte survives a
// line-oriented file.

#include <cstddef>
#include <string>
#include <string_view>

namespace valdoran {

// The text in character-code form. The form stays below 254 characters:
// it ends before the first character whose code no longer fits.
std::string StrToCharCodes(std::string_view s);

struct TCharCodesText {
    std::string text;
    std::size_t bad = 0;  // items that are not numbers 0..255
};
// The inverse of StrToCharCodes. A text that does not begin with "#"
// (leading blanks aside) comes back exactly as given. Each item between
// two "#" (and after the last) is read as a byte; an item that is not a
// number 0..255 is counted as bad and repeats the value of the item before
// it (0 for the first).
TCharCodesText CharCodesToStrEx(std::string_view s);
std::string CharCodesToStr(std::string_view s);

// The text after the first "=" (the whole text when there is none).
std::string ValueAfterEquals(std::string_view s);
// The text before the first ";" (the whole text when there is none).
std::string ValueBeforeSemicolon(std::string_view s);
// The value of a setting line "name=value;comment": ValueAfterEquals, then
// ValueBeforeSemicolon unless the value is in character-code form, then
// decoded by CharCodesToStrEx.
TCharCodesText ParseSettingValue(std::string_view line);

}  // namespace valdoran
