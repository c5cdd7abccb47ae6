/*
 * Writes texts as decimal character codes, reads them back, and takes the value out of a setting
 * line. ParseSettingValue chains the other steps: cut after "=", cut before ";" where no codes are
 * present, then decode. The routines work on copies clipped to 255 characters, so longer input
 * loses its end.
 */
#include "foundation/text/char_codes.h"

#include <cstdint>

#include "foundation/numbers/number_text.h"
#include "foundation/text/short_string.h"
#include "foundation/text/strings.h"

namespace valdoran {
namespace {

constexpr std::size_t kCap = kMaxShortStr;
// The character-code form stays below this length.
constexpr std::size_t kCodeFormLimit = 254;

std::string Work(std::string_view s) {
    return ClipText(s, kCap);
}

}  // namespace

std::string StrToCharCodes(std::string_view s) {
    std::string out;
    for (unsigned char c : Work(s)) {
        const std::string item = "#" + std::to_string(c);
        // Items go in whole or not at all: 63 three-digit codes make 252 characters, and a 64th
        // would pass the limit.
        if (out.size() + item.size() >= kCodeFormLimit) break;
        out += item;
    }
    return out;
}

TCharCodesText CharCodesToStrEx(std::string_view s) {
    std::string trimmed = Work(s);
    TrimStr(trimmed);
    // The untrimmed text goes back, so blanks around a plain value are kept.
    if (trimmed.empty() || trimmed.front() != '#') return {Work(s), 0};
    TCharCodesText r;
    std::uint8_t value = 0;  // the byte reader leaves it unchanged on a bad item
    std::size_t start = 1;   // after the first "#"
    // One item per turn, the last one ending with the text: "#65#x#66" gives "AAB" with bad = 1.
    while (true) {
        const std::size_t hash = trimmed.find('#', start);
        const std::size_t end = hash == std::string::npos ? trimmed.size() : hash;
        if (!StrToByteOk(std::string_view(trimmed).substr(start, end - start), value)) ++r.bad;
        r.text += static_cast<char>(value);
        if (hash == std::string::npos) break;
        start = hash + 1;
    }
    r.text = ClipText(r.text, kCap);
    return r;
}

std::string CharCodesToStr(std::string_view s) {
    return CharCodesToStrEx(s).text;
}

std::string ValueAfterEquals(std::string_view s) {
    const std::string w = Work(s);
    const std::size_t i = w.find('=');
    return i == std::string::npos ? w : w.substr(i + 1);
}

std::string ValueBeforeSemicolon(std::string_view s) {
    const std::string w = Work(s);
    // Without a ";" find returns npos, and substr then takes the whole text.
    return w.substr(0, w.find(';'));
}

TCharCodesText ParseSettingValue(std::string_view line) {
    std::string value = ValueAfterEquals(line);
    // "n=5;note" gives "5". A "#" anywhere in the value leaves the ";" in place.
    if (value.find('#') == std::string::npos) value = ValueBeforeSemicolon(value);
    return CharCodesToStrEx(value);
}

}  // namespace valdoran
