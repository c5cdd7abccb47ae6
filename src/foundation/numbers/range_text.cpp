/*
 * Converts time-range values between their stored real and the text shown or typed for them. Both
 * directions choose the form by the same kind, sub and withDate, so a text must be read back with
 * the arguments it was written with. Times pass through whole minutes or seconds, and finer parts
 * are lost in the text.
 */
#include "foundation/numbers/range_text.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "foundation/time/date_text.h"
#include "foundation/numbers/number_text.h"
#include "foundation/numbers/real_text.h"
#include "foundation/text/short_string.h"

namespace valdoran {
namespace {

constexpr std::size_t kRangeTextCapacity = 80;

std::int32_t RoundToLong(Extended x) {
    constexpr Extended lo = std::numeric_limits<std::int32_t>::min();
    constexpr Extended hi = std::numeric_limits<std::int32_t>::max();
    // Written as a negation so that not-a-number, which fails every comparison, also ends here and
    // gives the lowest value.
    if (!(x >= lo)) return std::numeric_limits<std::int32_t>::min();
    if (x > hi) return std::numeric_limits<std::int32_t>::max();
    // Halves go away from zero: 2.5 gives 3. The limits are tested first because the cast could
    // not hold larger results.
    return static_cast<std::int32_t>(std::llround(x));
}

std::string HoursText(Extended hours) {
    // Rounding matters: 20 minutes are stored as a rounded third of an hour, which times 60 may
    // miss 20 slightly.
    return MinutesToTimeStr(RoundToLong(hours * 60));
}

bool HoursFromText(std::string_view text, TReal6& value) {
    std::int32_t minutes = 0;
    if (!HourMinStrToMinutes(text, minutes)) return false;
    // The cast forces real division: 90 minutes give 1.5, not 1.
    value = TReal6::From(static_cast<Extended>(minutes) / 60);
    return true;
}

}  // namespace

void RangeValueToText(int kind, int sub, int withDate, const TReal6& value, std::string& text) {
    const Extended x = value.ToExtended();
    switch (kind) {
        case 0:
            if (sub == 0) {
                text = RealToStrDigits(x, DefaultNumberFormat.width, DefaultNumberFormat.compact,
                                       DefaultNumberFormat.minExponent);
            } else if (sub == 1) {
                text = MinutesToTimeStr(RoundToLong(x));
            } else {
                text = HoursText(x);
            }
            break;
        case 1:
        case 2: {
            const TLinZeit lin = RoundToLong(x);
            text = withDate == 1 ? LinZeitToDateStr(lin) + " " + LinZeitToTimeStr(lin)
                                 : LinZeitToTimeStr(lin);
            break;
        }
        case 3:
            text = HoursText(x);
            break;
        default:
            // Returns at once, so the old text is not even clipped.
            return;
    }
    text = ClipText(text, kRangeTextCapacity);
}

bool TextToRangeValue(int kind, int sub, int withDate, std::string_view text, TReal6& value) {
    switch (kind) {
        case 0:
            if (sub == 0) {
                TReal6 v;
                if (StrToReal(text, v) != 0) return false;
                value = v;
                return true;
            }
            if (sub == 1) {
                std::int32_t minutes = 0;
                if (!HourMinStrToMinutes(text, minutes)) return false;
                // Cannot overflow: a 32-bit integer fits exactly into the 40-bit significand.
                value = TReal6::From(static_cast<Extended>(minutes));
                return true;
            }
            return HoursFromText(text, value);
        case 1:
        case 2: {
            std::int32_t seconds = 0;
            const bool ok =
                withDate == 1 ? StrToLinZeit(text, seconds) : TimeStrToSeconds(text, seconds);
            if (ok) value = TReal6::From(static_cast<Extended>(seconds));
            return ok;
        }
        case 3:
            return HoursFromText(text, value);
        default:
            return false;
    }
}

}  // namespace valdoran
