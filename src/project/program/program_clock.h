#pragma once
// The program clock: today's packed date, the seconds of the day and the
// linear time, read from the system clock once per run cycle (and whenever
// a routine asks for the current date and time), with the date and time
// text of that moment.

#include <string>

#include "foundation/time/dates.h"

namespace valdoran {

struct TProgramClock {
    TPackedDate date = 0;
    TDaySeconds secs = 0;
    TLinZeit linZeit = 0;
    bool valid = false;
    std::string dateTimeText;  // date, a blank, time with seconds; at most 40
};

// Program-wide.
extern TProgramClock ProgramClock;

// Reads today's date and the seconds of the day into the program clock and
// refreshes its linear time and text.
void RefreshProgramClock();
// The clock's linear time; the clock is refreshed first when it has not
// been read yet.
TLinZeit GetLinZeitNow();
// Refreshes the clock; its date and time text (at most 80 characters).
std::string GetDateTimeText();

}  // namespace valdoran
