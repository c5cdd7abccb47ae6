#pragma once
// The colour set of the flow chart: 15 colour indices (TColorIndex) at the
// start of the flow-chart layout block.

#include <array>
#include <cstdint>

namespace valdoran {

inline constexpr int kFarbsatzSize = 15;
using TFarbsatz = std::array<std::uint8_t, kFarbsatzSize>;

// Every entry the colour, then entries 0..4 = 0.
void FillFarbsatz(TFarbsatz& set, std::uint8_t colour);

// The flow chart's colour defaults: 0, 2, 12, 13, 4, 14, 15, 12, 13, 11, 9,
// 13, 9, 9, 10 for entries 0..14.
TFarbsatz DefaultFlowChartColours();

// The three flow-chart colour globals start as 12, 0 and 15.
struct FlowChartColourGlobals {
    std::uint8_t colour1 = 12;
    std::uint8_t colour2 = 0;
    std::uint8_t colour3 = 15;
};

}  // namespace valdoran
