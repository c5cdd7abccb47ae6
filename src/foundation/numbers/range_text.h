#pragma once
// The text form of time-range values (the value is a 6-byte real, the text
// at most 80 characters).
//
//   kind 0  sub 0: a number in the default number format;
//           sub 1: minutes as "hh:mm"; other sub: hours as "hh:mm"
//   kind 1, 2  linear time in seconds: with date "date time", else the time
//   kind 3  hours as "hh:mm"
//
// Any other kind changes nothing.

#include <string>
#include <string_view>

#include "foundation/numbers/real6.h"

namespace valdoran {

void RangeValueToText(int kind, int sub, int withDate, const TReal6& value, std::string& text);

// True when the text was read; false (value unchanged) when it was not or
// the kind is unknown.
bool TextToRangeValue(int kind, int sub, int withDate, std::string_view text, TReal6& value);

}  // namespace valdoran
