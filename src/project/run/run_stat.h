#pragma once
// TRunStatRec: the timing and statistics of the current run, and the
// program-wide counters that the run statistics show with it. Times are
// milliseconds; ticks are values of GetTicks (foundation/time/ticks.h).
//
// The divisions by zero and the largest stack depth are counted by the
// interpreter in its own counters; the run clock reaches them through
// TRunCounterRefs, so that there is one copy of each.

#include <cstdint>

#include "foundation/numbers/real6.h"

namespace valdoran {

struct TRunStatRec {
    std::uint8_t endRequested = 0;
    TReal6 MaxTaktAbstand;  // largest distance between two cycle starts
    TReal6 TaktAbstand;     // distance between the starts of the last two cycles
    TReal6 rechendauer;     // work of the last cycle inside ProjektTakt
    TReal6 maxRechendauer;
    // Full-cycle figures kept by the main window's cycle (system variables
    // 16, 17, 18).
    TReal6 cycleDuration;
    TReal6 maxCycleSpacing;
    TReal6 fullCycleDuration;
    std::uint32_t startTicks = 0;          // the run's first measured cycle
    std::uint32_t TaktStartTicks = 0;      // start of the current cycle
    std::uint32_t PrevTaktStartTicks = 0;  // start of the previous cycle
    std::int32_t MaxTaktAbstandAt = 0;     // cycle numbers of the two maxima
    std::int32_t MaxRechendauerAt = 0;
    std::int32_t EndRequestedAt = 0;
    std::int32_t SpeicherdatenWritten = 0;    // records written by storage processes
    std::int32_t SpeicherdateienCreated = 0;  // measurement files created
    std::int32_t SpeicherdateienOpen = 0;     // open now; not cleared at preparation
    std::uint16_t ProfileLoaded = 0;
    std::uint16_t ProfileSaved = 0;
    std::uint16_t ProfilwerteChanged = 0;
    // Without an interpreter: the run clock's own divisions by zero and
    // stack depth (see TRunCounterRefs).
    std::uint16_t divByZeroCount = 0;
    std::uint16_t maxStackpointer = 0;
};

// Where the divisions by zero and the largest stack depth are counted: the
// interpreter's counters once the engine is installed, else the record's
// own fields.
struct TRunCounterRefs {
    std::uint16_t* divByZeroCount = nullptr;
    std::uint16_t* maxStackpointer = nullptr;
};

// Program-wide counters of the run statistics, all 0 at program start.
struct TRunStatCounters {
    std::uint16_t visuDatensatzChanges = 0;     // never cleared
    std::uint16_t bedfeldDatensatzChanges = 0;  // never cleared
    std::int32_t timerErrors = 0;               // cleared at the start of a run
    std::int32_t changeExceptions = 0;          // never cleared
    std::int32_t paintExceptions = 0;           // cleared at the start of a run
};

}  // namespace valdoran
