/*
 * Carries the project's display settings into the shared DefaultNumberFormat, correcting the
 * minimal exponent in the caller's record first so that both hold the same value.
 */
#include "project/settings/project_display_format.h"

#include "foundation/numbers/real_text.h"

namespace valdoran {

std::int16_t ApplyProjektDisplayFormat(TProjektParamRec& rec) {
    if (rec.minimalExponent >= -2) rec.minimalExponent = -3;
    DefaultNumberFormat.fixedPoint = rec.realFestkomma != 0;
    DefaultNumberFormat.width = rec.gueltigeStellen;
    DefaultNumberFormat.decimals = rec.festNachkommastellen;
    DefaultNumberFormat.minExponent = rec.minimalExponent;
    return rec.minimalExponent;
}

}  // namespace valdoran
