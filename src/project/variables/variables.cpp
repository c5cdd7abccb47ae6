/*
 * Converts between raw channel readings and values through scaling entry 0 alone: with offset 2
 * and factor 0.5, raw 10 becomes 4, and 4 becomes 10 again.
 */
#include "project/variables/variables.h"

#include <cmath>

namespace valdoran {

Extended ScaleIOValue(const IOVAR& var, Extended raw) {
    const TIOSkalierung& s = var.skalierung[0];
    return (raw - s.offset.ToExtended()) * s.faktor.ToExtended();
}

Extended UnscaleIOValue(const IOVAR& var, Extended value) {
    const TIOSkalierung& s = var.skalierung[0];
    const Extended factor = s.faktor.ToExtended();
    if (std::fabs(factor) <= 1e-8L) return 0;
    return value / factor + s.offset.ToExtended();
}

}  // namespace valdoran
