#pragma once
// The counter that stops timer and idle work.

#include <cstdint>

namespace valdoran {

// While not 0 no timer and no idle work runs; 1 for good once the close
// question was answered yes.
extern std::uint8_t SuspendCounter;

}  // namespace valdoran
