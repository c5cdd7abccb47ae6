#pragma once
// The engine tests' global operator new counts every allocation, so that a
// test can show a stretch of work allocates nothing.

#include <cstddef>

namespace valdoran::testing_support {

// Allocations through operator new since the program started.
std::size_t AllocationCount();

}  // namespace valdoran::testing_support
