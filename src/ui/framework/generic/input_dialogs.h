#pragma once
// The ready-made dialogs that ask for one value: a text, a multi-line
// text, an integer (also in hexadecimal, and narrowed to 16 and 8 bits), a
// real, a date, a date with a time of day and a time range. Each returns
// true exactly when the dialog closed with OK; on any other close the
// caller's variables keep their values. A bad entry keeps the dialog open
// and says why in a box captioned "Eingabefehler".

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/messages/ui_hooks.h"
#include "foundation/numbers/display_kinds.h"
#include "foundation/numbers/real6.h"
#include "foundation/time/dates.h"

namespace valdoran {

// On: the integer dialog shows its limits in its caption (the main
// window's set-up switches it on).
extern bool ShowInputRanges;
// Set by a system procedure before it asks for a text; the next text or
// real dialog shows it as the hint of its value (and consumes it).
extern std::string PendingInputHint;

bool AskTextInput(TWindowRef owner, std::string_view caption, std::string_view prompt,
                  int minLength, int maxLength, std::string& text);
bool AskMultilineText(TWindowRef owner, std::string_view caption, std::string_view prompt,
                      std::string& text, int width, int maxLength, int minLength);
bool AskLongint(TWindowRef owner, std::string_view caption, std::string_view prompt,
                std::int32_t lowest, std::int32_t highest, std::int32_t& value);
bool AskLongintHex(TWindowRef owner, std::string_view caption, std::string_view prompt,
                   std::int32_t lowest, std::int32_t highest, std::int32_t& value);
bool AskWordValue(TWindowRef owner, std::string_view caption, std::string_view prompt,
                  std::uint16_t& value, std::uint16_t lowest, std::uint16_t highest);
bool AskWordHex(TWindowRef owner, std::string_view caption, std::string_view prompt,
                std::uint16_t& value, std::uint16_t lowest, std::uint16_t highest);
bool AskByteValue(TWindowRef owner, std::string_view caption, std::string_view prompt,
                  std::uint8_t& value, std::uint8_t lowest, std::uint8_t highest);
// decimals >= 0: fixed notation; below 0: -decimals significant digits.
bool AskRealValue(TWindowRef owner, std::string_view caption, std::string_view prompt, int decimals,
                  const TReal6& lowest, const TReal6& highest, TReal6& value);
bool AskRealValueStd(TWindowRef owner, std::string_view caption, std::string_view prompt,
                     TReal6& value, const TReal6& lowest, const TReal6& highest);
// With log set, "alt:" and " neu:" with both dates follow in a box.
bool AskDate(bool log, TWindowRef owner, std::string_view caption, TPackedDate lowest,
             TPackedDate highest, TPackedDate& date);
bool AskDateTime(TWindowRef owner, std::string_view caption, TPackedDate lowest,
                 TPackedDate highest, TPackedDate& date, TDaySeconds& time);
bool AskTimeRange(TWindowRef owner, TValueDisplayKind kind, std::string_view unit,
                  std::int32_t first, std::int32_t last, std::int32_t& start, std::int32_t& end);

}  // namespace valdoran
