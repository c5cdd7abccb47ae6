/*
 * Holds the one x-y plot of the program and works out its centre and scale. SetMessdateiPlot reads
 * the column ranges once and stores the result in the shared plot; PaintMessdateiPlot only uses
 * these stored values, so rows added later do not move the centre or the scale until the plot is
 * set again.
 */
#include "measure/recording/file_plot.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "measure/files/measurement_file_ranges.h"
#include "measure/graphs/measurement_graph.h"

namespace valdoran {

std::function<void(int& halfWidth, int& halfHeight)> MessdateiPlotArea;

TMessdateiPlot& MessdateiPlot() {
    static TMessdateiPlot plot;
    return plot;
}

void SetMessdateiPlot(const std::string& file, int c1, int c2, int halfWidth, int halfHeight) {
    TMessdateiPlot& plot = MessdateiPlot();
    // Reset before the file is read, so that each early return below leaves the plot off.
    plot = TMessdateiPlot{};
    plot.file = file;
    std::vector<Extended> minimum, maximum;
    int n = 0;
    bool read = false;
    ReadMessdateiRange(file, n, minimum, maximum, read);
    if (!read) return;
    // Column n is valid too, because column 0 is counted in addition to the n value columns.
    if (c1 < 0 || c2 < 0 || c1 > n || c2 > n) return;
    const std::size_t x = static_cast<std::size_t>(c1), y = static_cast<std::size_t>(c2);
    plot.on = true;
    plot.columnX = c1;
    plot.columnY = c2;
    plot.centreX = (maximum[x] + minimum[x]) / 2;
    plot.centreY = (maximum[y] + minimum[y]) / 2;
    // A column without range sets no limit of its own.
    const Extended none = std::numeric_limits<Extended>::infinity();
    const Extended rangeX = (maximum[x] - minimum[x]) / 2;
    const Extended rangeY = (maximum[y] - minimum[y]) / 2;
    const Extended sx = rangeX > 0 ? halfWidth / rangeX : none;
    const Extended sy = rangeY > 0 ? halfHeight / rangeY : none;
    // The smaller scale lets both columns fit: ranges 0..10 and 0..100 on half sizes 400 and 300
    // give 80 and 6, so the plot uses 0.75 × 6 = 4.5 pixels per unit.
    const Extended s = std::min(sx, sy);
    plot.scale = 0.75L * (s == none ? 1 : s);
}

void PaintMessdateiPlot(int areaX, int areaY) {
    const TMessdateiPlot& plot = MessdateiPlot();
    if (!plot.on) return;
    bool ok = false;
    DrawMessdatei2D(plot.file, plot.columnX, plot.columnY, plot.centreX, plot.centreY, plot.scale,
                    plot.scale, kMessdateiPlotPenColour, kMessdateiPlotPenWidth, areaX, areaY, ok);
}

}  // namespace valdoran
