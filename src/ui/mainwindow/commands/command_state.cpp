/*
 * Holds the tutor state and the dispatch hooks as single objects made at first use, and works out
 * from the hooks how far a numbered range reaches at the moment.
 */
#include "ui/mainwindow/commands/command_state.h"

#include <algorithm>

namespace valdoran {

TTutorState& Tutor() {
    static TTutorState tutor;
    return tutor;
}

TDispatchHooks& DispatchHooks() {
    static TDispatchHooks hooks;
    return hooks;
}

void ResetCommandState() {
    Tutor() = TTutorState{};
    DispatchHooks() = TDispatchHooks{};
}

int RangeEnd(const TCommandRange& range) {
    const TDispatchHooks& hooks = DispatchHooks();
    int count = 0;
    switch (range.bound) {
        case TRangeBound::Fixed:
            return range.last;
        case TRangeBound::Prozesse:
            count = hooks.prozessCount ? hooks.prozessCount() : 1;
            break;
        case TRangeBound::History:
            count = hooks.historyCount ? hooks.historyCount() : 0;
            break;
    }
    const int limit = int(range.last) - int(range.first) + 1;
    // For 431..445 the limit is 15: a count of 3 gives 433, 20 gives 445, and 0 gives 430, an
    // empty range.
    return int(range.first) - 1 + std::min(count, limit);
}

}  // namespace valdoran
