#pragma once
// Copying text to the clipboard.
//
// Hook: the clipboard is an IClipboard service. Until the UI installs the
// desktop's clipboard (InstallClipboard), texts go to the headless
// clipboard, which keeps the last text of each format in memory. Texts are
// Windows-1252 bytes; the service converts them where it hands them on.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/messages/ui_hooks.h"

namespace valdoran {

// The clipboard format of plain text.
inline constexpr std::uint32_t CF_TEXT = 1;

class IClipboard {
  public:
    virtual ~IClipboard() = default;
    // Empties the clipboard and puts the text on it in the format, for the
    // owner window; false when any step fails (the clipboard is then closed
    // again and nothing of the text is kept).
    virtual bool SetText(TWindowRef owner, std::uint32_t format, const std::string& text) = 0;
    // The text of the format on the clipboard; none when there is none.
    virtual std::optional<std::string> GetText(std::uint32_t format) = 0;
};

class HeadlessClipboard : public IClipboard {
  public:
    std::map<std::uint32_t, std::string> texts;
    bool SetText(TWindowRef owner, std::uint32_t format, const std::string& text) override;
    std::optional<std::string> GetText(std::uint32_t format) override;
};

// Installs the UI's clipboard; nullptr goes back to the headless one. The
// clipboard is not owned.
void InstallClipboard(IClipboard* clipboard);
IClipboard& Clipboard();
HeadlessClipboard& HeadlessClipboardInstance();

// Puts the text up to its first zero byte, at most maxBytes - 1 characters,
// on the clipboard in the format (a block of maxBytes with the terminator).
// False when maxBytes is 0 or the clipboard refuses.
bool CopyToClipboard(TWindowRef window, std::uint32_t format, std::size_t maxBytes,
                     std::string_view text);
bool CopyTextToClipboard(TWindowRef window, std::size_t maxBytes, std::string_view text);
// A short text (at most 255 characters), whole.
bool CopyStrToClipboard(TWindowRef window, std::string_view text);

}  // namespace valdoran
