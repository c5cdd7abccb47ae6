#pragma once
// The run mode of this computer, set by the slave communication.

#include <cstdint>

namespace valdoran {

enum class TRunMode : std::uint8_t {
    Standalone = 0,
    Master = 1,  // this computer controls a slave that runs the project
    Slave = 2,
};

}  // namespace valdoran
