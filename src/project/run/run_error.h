#pragma once
// The first run-time error of the current process selection and where it
// happened. Selecting a process clears it; the first error recorded after
// that stays until the next selection.

#include <cstdint>

#include "foundation/text/short_string.h"

namespace valdoran {

struct TRunErrorFields {
    std::uint16_t errorNr = 0;  // 0: no error recorded
    std::uint16_t prozess = 0;  // the current process when it was recorded
    std::uint16_t schritt = 0;
    std::uint16_t aktion = 0;     // 0 when the error lies in the step condition
    std::uint16_t bedingung = 0;  // the gate of the step condition
    // The variable that left its permitted range (stop code 4).
    std::uint16_t rangeClass = 0;
    std::uint16_t rangeNumber = 0;
    TShortStr<255> text;
};

}  // namespace valdoran
