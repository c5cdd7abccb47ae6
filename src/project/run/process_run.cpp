#include "project/run/process_run.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>

#include "foundation/time/ticks.h"
#include "project/model/model.h"
#include "project/records/process.h"
#include "project/settings/process_timing.h"

namespace valdoran {

std::function<std::int32_t()> ProjectCycleCounterHook;

std::int32_t ProjectCycleCounter() {
    return ProjectCycleCounterHook ? ProjectCycleCounterHook() : 0;
}

namespace {

// The first value of the divider counter, wrapped to 32 bits as the counter
// itself would wrap.
std::int32_t FirstDividerCount(const Prozess& prozess, std::int32_t cycle) {
    const std::int64_t d = std::max<std::int32_t>(prozess.cycleDivider, 1);
    const std::int64_t e = static_cast<std::uint16_t>(prozess.deskewOffset);
    const std::int64_t count = d - (static_cast<std::int64_t>(cycle) % d) - e;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(count));
}

// Whether an error is recorded: any of the seven location words or the
// text's length byte is not 0. They are the record's first 15 bytes, read
// as two overlapping words of 8 bytes.
static_assert(offsetof(TRunErrorFields, text) == 14 && offsetof(TShortStr<255>, len) == 0);
bool RunErrorRecorded(const TRunErrorFields& e) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&e);
    std::uint64_t head = 0;
    std::uint64_t tail = 0;
    std::memcpy(&head, bytes, 8);
    std::memcpy(&tail, bytes + 7, 8);
    return (head | tail) != 0;
}

}  // namespace

void InitProzessRunState(int step, const Prozess& prozess, TProzessRunRec& run) {
    std::array<TReal6, kProzessVariablen> kept;
    std::copy(std::begin(run.pvars), std::end(run.pvars), kept.begin());
    run = TProzessRunRec{};
    std::copy(kept.begin(), kept.end(), std::begin(run.pvars));

    const std::uint32_t now = GetTicks();
    run.tickStamp = now;
    run.previousTickStamp = now;
    run.dividerCounter = FirstDividerCount(prozess, ProjectCycleCounter());
    run.schritt = static_cast<std::uint16_t>(step);
    run.active = 1;
}

void UpdateLogikblockTiming(Prozess& prozess, TProzessRunRec& run) {
    const Extended effective = prozess.effCycleTime.ToExtended();
    for (int s = 1; s <= prozess.UsedSteps(); ++s)
        if (CalcLogikblockWait(prozess.Logikblock(s), effective)) run.dwellCounts[s] = 0;
}

void TakeRunSnapshot(TProzessRunRec& run) {
    run.snapStep = run.schritt;
    run.snapPreviousStep = run.lastSchritt;
    run.snapActive = run.active;
    run.snapStopCode = run.stopCode;
    run.snapEnded = run.ended;
    run.snapWaiting = run.waiting;
    run.snapStepLimit = run.stepLimit;
}

void TakeRunSnapshots(ProjectModel& m, int count) {
    const int last = std::min(count, static_cast<int>(kMaxProzessRunStates));
    for (int p = 1; p <= last; ++p) TakeRunSnapshot(m.RunState(p));
}

bool SelectProzess(ProjectModel& m, int n) {
    if (n < 1 || n > static_cast<int>(kMaxProzessRunStates)) return false;
    m.prozesse.SelectCurrent(n);
    m.varAccessProzess = n;
    // A run selects a process many times a cycle, nearly always with no
    // error recorded: the text is cleared only where there is one.
    if (RunErrorRecorded(m.runError)) m.runError = TRunErrorFields{};
    m.currentRunState = static_cast<std::size_t>(n - 1);
    (*m.runStates)[m.currentRunState].stopCode = kStopNone;
    return true;
}

TProzessRunRec& CurrentRunState(ProjectModel& m) {
    return m.RunState(m.prozesse.CurrentNr());
}

const TProzessRunRec& CurrentRunState(const ProjectModel& m) {
    return m.RunState(m.prozesse.CurrentNr());
}

bool SelectAndStartProzess(ProjectModel& m, int n) {
    if (!SelectProzess(m, n)) return false;
    InitProzessRunState(1, m.prozesse[n], m.RunState(n));
    return true;
}

}  // namespace valdoran
