#pragma once
// A call into outside code that may never return (a driver's init entry):
// it runs on a worker thread while the calling thread keeps handling its
// pending messages, and the caller waits no longer than its limit. A call
// that did not finish in time is left running on its detached thread; it
// must touch only state that it owns (captured by shared pointer), never
// the caller's stack.

#include <functional>

namespace valdoran {

// True when fn finished within timeoutMs (0 or less: no limit is given, the
// call is waited for however long it takes).
bool RunBounded(std::function<void()> fn, int timeoutMs);

}  // namespace valdoran
