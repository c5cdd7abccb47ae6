/*
 * Cuts a text to the block size named by the caller and hands it to the installed clipboard, or to
 * an in-memory one while none is installed. The short-text call goes through the CF_TEXT call to
 * CopyToClipboard, which makes the SetText call. The installed pointer is shared, not locked and
 * not owned, so its object must be uninstalled before it is destroyed.
 */
#include "foundation/messages/clipboard.h"

#include "foundation/text/short_string.h"

namespace valdoran {
namespace {

IClipboard* installed = nullptr;

// The block holds the text and its terminator: room for every character of
// a 255-character text.
constexpr std::size_t kShortTextBlock = kMaxShortStr + 1;

}  // namespace

bool HeadlessClipboard::SetText(TWindowRef, std::uint32_t format, const std::string& text) {
    // A new text drops the texts of all formats, so one entry remains.
    texts.clear();
    texts[format] = text;
    return true;
}

std::optional<std::string> HeadlessClipboard::GetText(std::uint32_t format) {
    const auto it = texts.find(format);
    if (it == texts.end()) return std::nullopt;
    return it->second;
}

void InstallClipboard(IClipboard* clipboard) {
    installed = clipboard;
}

HeadlessClipboard& HeadlessClipboardInstance() {
    static HeadlessClipboard headless;
    return headless;
}

IClipboard& Clipboard() {
    return installed ? *installed : HeadlessClipboardInstance();
}

bool CopyToClipboard(TWindowRef window, std::uint32_t format, std::size_t maxBytes,
                     std::string_view text) {
    // For 0 the length maxBytes - 1 would wrap around and cut nothing.
    if (maxBytes == 0) return false;
    // Without a zero byte find gives npos and the whole text is kept. With maxBytes 5, "abcdef" is
    // then cut to "abcd", leaving one byte for the terminator.
    const std::string_view content = text.substr(0, text.find('\0'));
    return Clipboard().SetText(window, format, std::string(content.substr(0, maxBytes - 1)));
}

bool CopyTextToClipboard(TWindowRef window, std::size_t maxBytes, std::string_view text) {
    return CopyToClipboard(window, CF_TEXT, maxBytes, text);
}

bool CopyStrToClipboard(TWindowRef window, std::string_view text) {
    return CopyTextToClipboard(window, kShortTextBlock, ClipText(text, kMaxShortStr));
}

}  // namespace valdoran
