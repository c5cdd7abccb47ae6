#pragma once
// The x-y plot of a measurement file over the run view (ZEIGSPDAT2D): two
// columns of the file against each other, centred on the middle of their
// ranges and scaled to three quarters of the output area. A column whose
// values are all alike has no range: the other column alone gives the
// scale, and with both alike one unit is 0.75 pixels.

#include <cstdint>
#include <functional>
#include <string>

#include "foundation/numbers/real6.h"

namespace valdoran {

struct TMessdateiPlot {
    bool on = false;
    std::string file;
    int columnX = 0, columnY = 0;
    Extended centreX = 0, centreY = 0;
    Extended scale = 0;  // pixels per unit
};

// The plot of the program (off until a statement switches it on).
TMessdateiPlot& MessdateiPlot();
// Half the width and height of the run view's output area in pixels; the
// run view installs it (empty: no output area, 0 and 0).
extern std::function<void(int& halfWidth, int& halfHeight)> MessdateiPlotArea;

// Switches the plot of columns c1 and c2 of the file on, or off when the
// file cannot be read or a column lies beyond its column count; halfWidth
// and halfHeight are half the output area in pixels.
void SetMessdateiPlot(const std::string& file, int c1, int c2, int halfWidth, int halfHeight);

inline constexpr std::uint8_t kMessdateiPlotPenColour = 0;  // colour index
inline constexpr std::uint8_t kMessdateiPlotPenWidth = 2;
// The plot painter: while the plot is on, the file's rows as a line over the
// output area whose centre point is (areaX, areaY) (DrawMessdatei2D). The
// run view calls it after each frame of the visualisation.
void PaintMessdateiPlot(int areaX, int areaY);

}  // namespace valdoran
