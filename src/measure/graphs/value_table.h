#pragma once
// The values of a function set as a table: a number column, an X column and
// one column per visible curve, one row per shown index (or per tableStep
// indices). The text-cell form writes one page onto the text screen of the
// current output canvas; the list form gives the heading and row texts of
// a list control.

#include <cstdint>
#include <string>
#include <vector>

#include "measure/graphs/function_set.h"

namespace valdoran {

// The X column's display kind, heading and unit.
struct TXColumn {
    int kind = 0;
    std::string heading;
    std::string unit;
    int width = 0;  // ValueKindWidth(kind) + 1
};
TXColumn XColumnHeading(const TFunktionsgrafikRec& rec);

struct TValueTablePage {
    int column = 1, row = 1;
    bool withGrid = true;
    std::string title = "Messdaten";
    int markIndex = -1;  // the row whose group holds it is highlighted; below 0 none
    int fitColumns = 1;
    int screenRows = 25;
    int rowOffset = 0;
    int firstIndex = 0;
    int screenColumns = 80;
    bool fixedPoint = false;
    int valueWidth = 10;
    int decimals = 5;
    int columnSkip = 0;
    int screenMode = 1;  // 1 screen (row backgrounds painted), 2 printing
};

// The value columns shown: the first and last shown curve and their width.
struct TValueColumns {
    int firstShown = 0;
    int lastShown = -1;
    int valueWidth = 10;
};
TValueColumns FitValueColumns(const TFunktionsgrafikRec& rec, int firstShown, int xWidth,
                              const TValueTablePage& page);

// One page from page.firstIndex; the first index of the next page.
int DrawValueTable(const TValueTablePage& page, const TFunktionsgrafikRec& rec,
                   const TFunktionsreihen& series);

// Heading texts of a list control: the number column, the X column, the
// visible curves.
std::vector<std::string> ListHeadingNames(const TFunktionsgrafikRec& rec);
std::vector<std::string> ListHeadingUnits(const TFunktionsgrafikRec& rec);
// The texts of one row (series variant).
std::vector<std::string> ListRowTexts(int index, const TFunktionsgrafikRec& rec,
                                      const TFunktionsreihen& series, int decimals, int width);

}  // namespace valdoran
