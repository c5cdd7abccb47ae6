/*
 * Keeps one shared reading of the system clock, from which the date, seconds, linear time and text
 * are all derived.
 */
#include "project/program/program_clock.h"

#include "foundation/time/date_text.h"
#include "foundation/text/short_string.h"
#include "foundation/time/system_clock.h"

namespace valdoran {

TProgramClock ProgramClock;

void RefreshProgramClock() {
    // One reading of the system clock, so that date and time belong together.
    const TDateTimeValue now = ReadSystemClock();
    TProgramClock& c = ProgramClock;
    c.date = PackDate(static_cast<std::uint16_t>(now.day), static_cast<std::uint16_t>(now.month),
                      static_cast<std::uint16_t>(YearToPacked(now.year)));
    // 13:05:09 gives 46800 + 300 + 9 = 47109.
    c.secs = now.hour * 3600 + now.minute * 60 + now.second;
    c.linZeit = DateSecsToLinZeit(c.date, c.secs);
    c.dateTimeText = ClipText(DateToStr(c.date) + " " + SecondsToTimeStr(c.secs), 40);
    c.valid = true;
}

TLinZeit GetLinZeitNow() {
    // Only the first call reads the clock; later ones return the time of the last refresh, which
    // may lie behind.
    if (!ProgramClock.valid) RefreshProgramClock();
    return ProgramClock.linZeit;
}

std::string GetDateTimeText() {
    // This also moves the shared clock forward for its other users.
    RefreshProgramClock();
    return ClipText(ProgramClock.dateTimeText, 80);
}

}  // namespace valdoran
