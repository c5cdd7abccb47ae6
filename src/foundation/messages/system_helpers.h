#pragma once
// Small system helpers: timer objects, the empty callback, byte flags.
//
// Hook: a timer is an ITimer of the UI (its event loop drives it); the
// foundation only switches and frees it.

#include <cstdint>
#include <memory>

namespace valdoran {

class ITimer {
  public:
    virtual ~ITimer() = default;
    virtual void SetEnabled(bool enabled) = 0;
};

// Disables or enables a timer when it exists.
void StopTimer(ITimer* timer);
void EnableTimer(ITimer* timer);
// Frees a timer when it exists and clears the variable.
void FreeTimer(std::unique_ptr<ITimer>& timer);

// An empty procedure, used as a default callback.
void DoNothing();

inline bool ByteToBool(std::uint8_t b) {
    return b != 0;
}

}  // namespace valdoran
