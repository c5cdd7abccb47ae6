// Date and time routines: the clock, and the conversions between packed
// dates, seconds of the day and linear time (seconds since 1 January 2000).
// Every argument is rounded to a whole number first; every result is one.

#include <cstdint>

#include "engine/routines/register_routines.h"
#include "engine/routines/routine_args.h"
#include "foundation/time/dates.h"
#include "foundation/numbers/number_helpers.h"
#include "foundation/time/system_clock.h"
#include "foundation/time/ticks.h"

namespace valdoran {

namespace {

// Table indices (fixed forever: compiled code stores them).
enum DateTimeFunction : int {
    fnZeitabstand = 9,
    fnTagzahl = 10,
    fnGetmstime = 22,
    fnLiDatum = 23,
    fnLiUhrzeit = 24,
    fnLiWochentag = 25,
    fnGetlitime = 26,
    fnLinzeit = 27,
    fnMikroSec = 35,
};

enum DateTimeProcedure : int {
    prDatumSplit = 72,
    prLinzeitSplit = 73,
};

std::int32_t WholeArg(const TSysParamBlock& block, int k) {
    return RealToLong(ArgValue(block, k));
}

// A function of one linear time that fails for a time before 2000.
template <class F>
SysFunctionImpl OfLinZeit(F of) {
    return GuardedFunction([of](TSysParamBlock& block, bool& ok) -> Extended {
        const TLinZeit lin = WholeArg(block, 1);
        if (lin < 0) {
            ok = false;
            return 0;
        }
        return static_cast<Extended>(of(lin));
    });
}

}  // namespace

void RegisterDateTimeRoutines(SysRoutineDispatcher& d, RoutineContext& c) {
    // Zeitabstand(Uhrzeit2, Uhrzeit1): seconds from Uhrzeit1 to Uhrzeit2, the
    // later time taken to lie on the next day when it is the smaller one.
    // Times outside a day fail the call, which still gives the difference.
    d.RegisterFunction(fnZeitabstand,
                       GuardedFunction([](TSysParamBlock& block, bool& ok) -> Extended {
                           const std::int64_t t2 = WholeArg(block, 1);
                           const std::int64_t t1 = WholeArg(block, 2);
                           ok = t2 >= 0 && t2 < kSecondsPerDay && t1 >= 0 && t1 < kSecondsPerDay;
                           std::int64_t diff = t2 - t1;
                           if (diff < 0) diff += kSecondsPerDay;
                           return static_cast<Extended>(diff);
                       }));

    // Tagzahl(Datum2, Datum1): the days from Datum2 to Datum1 (note the order).
    d.RegisterFunction(fnTagzahl, GuardedFunction([](TSysParamBlock& block, bool&) -> Extended {
                           return DaysBetween(WholeArg(block, 1), WholeArg(block, 2));
                       }));

    std::uint32_t& startTicks = c.startTicks;
    d.RegisterFunction(fnGetmstime, GuardedFunction([&startTicks](TSysParamBlock&, bool&) {
                           return static_cast<Extended>(TickDiff(GetTicks(), startTicks));
                       }));
    d.RegisterFunction(fnGetlitime, GuardedFunction([](TSysParamBlock&, bool&) {
                           return static_cast<Extended>(GetNowLinZeit());
                       }));

    d.RegisterFunction(fnLiDatum, OfLinZeit(LinZeitToDate));
    d.RegisterFunction(fnLiUhrzeit, OfLinZeit(LinZeitSecsOfDay));
    d.RegisterFunction(fnLiWochentag, OfLinZeit(LinZeitWeekday));

    // Linzeit(Dat, Zeit): the date is checked, the time may be any value
    // (negative, or beyond a day). Worked in 64 bits, so a large time gives
    // the true linear time rather than a wrapped one.
    d.RegisterFunction(fnLinzeit, GuardedFunction([](TSysParamBlock& block, bool& ok) -> Extended {
                           const TPackedDate date = WholeArg(block, 1);
                           ok = IsValidPackedDate(date);
                           if (!ok) return 0;
                           const std::int64_t lin =
                               std::int64_t{DateToDayNumber(date)} * kSecondsPerDay +
                               WholeArg(block, 2);
                           return static_cast<Extended>(lin);
                       }));

    // MikroSec(Mikro var): no finer clock than the milliseconds: 0, and
    // Mikro keeps its value.
    d.RegisterFunction(fnMikroSec, GuardedFunction([](TSysParamBlock&, bool&) { return 0.0L; }));

    // DatumSplit(Dat, Jahr var, Monat var, Tag var): the parts as stored,
    // without a validity test; a month or day of 0 is given as 1, a date of
    // 0 or below as three zeros.
    d.RegisterProcedure(prDatumSplit, GuardedProcedure([](TSysParamBlock& block, bool&) {
                            const TDateParts parts = UnpackDate(WholeArg(block, 1));
                            SetArgValue(block, 2, parts.year);
                            SetArgValue(block, 3, parts.month);
                            SetArgValue(block, 4, parts.day);
                        }));

    // LinzeitSplit(DatZeit, Dat var, Zeit var); a time before 2000 fails and
    // leaves both unchanged.
    d.RegisterProcedure(prLinzeitSplit, GuardedProcedure([](TSysParamBlock& block, bool& ok) {
                            const TLinZeit lin = WholeArg(block, 1);
                            if (lin < 0) {
                                ok = false;
                                return;
                            }
                            SetArgValue(block, 2, LinZeitToDate(lin));
                            SetArgValue(block, 3, LinZeitSecsOfDay(lin));
                        }));
}

}  // namespace valdoran
