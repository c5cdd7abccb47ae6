/*
 * Decides in each cycle which storage processes take a sample, and sets up their counters before a
 * run. A process becomes due by its cycle counter or by comparing the clock with its next sample
 * time; it then gets a time stamp and passes through the hooks. The run state lives in the record
 * itself, so it carries over from call to call. The reset must come first, since it derives the
 * cycles per sample used here.
 */
#include "project/recording/storage_sampling.h"

#include <cmath>

#include "foundation/time/ticks.h"
#include "project/records/storage_process.h"
#include "project/recording/storage_process_run.h"
#include "project/run/system_variables.h"

namespace valdoran {

namespace {

// NaN and values at or below the lower limit give 0; large values saturate. Halves go to the even
// number in the default rounding mode.
std::int32_t RoundInt32(Extended x) {
    if (!(x > -2147483648.0L)) return 0;
    if (x >= 2147483647.0L) return 2147483647;
    return static_cast<std::int32_t>(std::nearbyint(x));
}

// The next sample time is kept in whole seconds of the clock, so only an
// interval of whole seconds can be measured on it; any other interval is
// counted in cycles (cycles per sample, the interval divided by the cycle
// time), as close to it as the run clock comes.
bool ByWholeSeconds(Extended intervalMs) {
    // The upper bound keeps the interval in seconds within int32. 1500 ms leaves a remainder of
    // 500 and is counted in cycles.
    return intervalMs >= 1000 && intervalMs < 2147483647000.0L &&
           std::fmod(intervalMs, 1000.0L) == 0;
}

}  // namespace

void SampleSpeicherprozesse(ProjectModel& m, std::uint32_t TaktStartTicks,
                            const TStorageSamplingHooks& hooks) {
    const TReal6 now = m.sysvars[kSysVarDateTime].wert;
    const int count = static_cast<int>(m.speicherprozesse.Count());
    for (int n = 1; n <= count; ++n) {
        TSpeicherprozRec& rec = m.speicherprozesse[static_cast<std::size_t>(n)];
        SpeicherprozessRun run(rec);
        if (run.Kind() != kSpeichHistory && run.Kind() != kSpeichStoring) continue;
        // Adding as unsigned lets the counter wrap without signed overflow.
        run.SetCycleCounter(
            static_cast<std::int32_t>(static_cast<std::uint32_t>(run.CycleCounter()) + 1u));
        const Extended interval = rec.intervall.ToExtended();
        bool due;
        if (run.ByCycles() || !ByWholeSeconds(interval)) {
            due = run.CycleCounter() >= run.CyclesPerSample();
        } else {
            due = now.ToExtended() - run.NextSampleTime() > 0;
            if (due) {
                // Advancing from the planned time, not from now, prevents drift: with 2 s and a
                // planned 10, a sample at 10.1 sets 12.
                const std::int64_t next = static_cast<std::int64_t>(run.NextSampleTime()) +
                                          RoundInt32(interval / 1000);
                run.SetNextSampleTime(static_cast<std::int32_t>(static_cast<std::uint32_t>(next)));
            }
        }
        if (!due) continue;
        run.SetCycleCounter(0);
        // The stamp follows the time kind, not the way the sample became due: a linear process
        // counted in cycles still gets the clock time.
        const TReal6 time =
            run.ByCycles() ? TReal6::From(TickDiff(TaktStartTicks, run.StartTicks())) : now;
        if (hooks.fillRow) hooks.fillRow(n, rec, time);
        if (run.Kind() == kSpeichStoring && hooks.storeRecord) hooks.storeRecord(n, rec);
    }
}

void ResetSpeicherprozesse(ProjectModel& m) {
    const Extended cycle = m.param.basistaktMs.ToExtended();
    // The run fields are cleared first, so the values set below survive.
    for (TSpeicherprozRec& rec : m.speicherprozesse.Slots()) {
        ResetSpeicherprozessForRun(rec);
        SpeicherprozessRun run(rec);
        run.SetFileState(kSpeichFileClosedOverwrite);
        run.SetKind(kSpeichIdle);
        run.SetCycleCounter(0);
        // 250 ms at a 100 ms cycle gives 2.5, rounded to 2.
        const std::int32_t perSample =
            cycle > 0 ? RoundInt32(rec.intervall.ToExtended() / cycle) : 1;
        run.SetCyclesPerSample(perSample < 1 ? 1 : perSample);
    }
}

}  // namespace valdoran
