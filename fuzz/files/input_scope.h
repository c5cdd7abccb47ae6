#pragma once
// What every target of the program's files does around one input: the
// message service as the program starts with it, a clock that stands still
// (dates and times written into texts and records are the same on every
// run), and no box of this input kept for the next one.

#include "foundation/messages/messages.h"
#include "foundation/time/system_clock.h"

namespace valdoran::fuzz {

struct TInputScope {
    TInputScope() {
        ResetMessageService();
        HeadlessBoxes().Clear();
        SetNowHook([] { return TDateTimeValue{2026, 1, 2, 10, 0, 0, 0}; });
    }
    ~TInputScope() {
        HeadlessBoxes().Clear();
        SetNowHook({});
    }
    TInputScope(const TInputScope&) = delete;
    TInputScope& operator=(const TInputScope&) = delete;
};

}  // namespace valdoran::fuzz
