#pragma once
// What every target of the program's files does around one input: the
// message service as the program starts with it, and no box of this input
// kept for the next one.

#include "foundation/messages/messages.h"

namespace valdoran::fuzz {

struct TInputScope {
    TInputScope() {
        ResetMessageService();
        HeadlessBoxes().Clear();
    }
    ~TInputScope() { HeadlessBoxes().Clear(); }
    TInputScope(const TInputScope&) = delete;
    TInputScope& operator=(const TInputScope&) = delete;
};

}  // namespace valdoran::fuzz
