/*
 * Builds the flow chart's colour index sets: one colour with five leading zeros, or the fixed
 * defaults.
 */
#include "project/settings/flowchart_colours.h"

namespace valdoran {

void FillFarbsatz(TFarbsatz& set, std::uint8_t colour) {
    set.fill(colour);
    for (int i = 0; i < 5; ++i) set[i] = 0;
}

TFarbsatz DefaultFlowChartColours() {
    return TFarbsatz{0, 2, 12, 13, 4, 14, 15, 12, 13, 11, 9, 13, 9, 9, 10};
}

}  // namespace valdoran
