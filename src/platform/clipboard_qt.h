#pragma once
// The desktop's clipboard for the foundation's clipboard service. Plain text
// goes on it as text; any other format under a type of its own
// ("application/x-valdoran-format-" and the number), as its bytes.

#include "foundation/messages/clipboard.h"

namespace valdoran {

class TQtClipboard : public IClipboard {
  public:
    bool SetText(TWindowRef owner, std::uint32_t format, const std::string& text) override;
    std::optional<std::string> GetText(std::uint32_t format) override;
};

}  // namespace valdoran
