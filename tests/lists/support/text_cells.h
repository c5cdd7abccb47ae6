#pragma once
// What a list drew, as lines of text cells: every text a recording canvas
// took is put back at its column and row of the text screen, so a list
// compares with its expected text line by line.

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/drawing/recording_canvas.h"
#include "foundation/drawing/text_screen.h"

namespace valdoran::testing_support {

// Row -> the row's text, each piece placed at its column (1-based).
inline std::map<int, std::string> TextRows(const RecordingCanvas& canvas) {
    std::map<int, std::string> rows;
    for (const std::string& call : canvas.CallsOf("TextOut")) {
        std::istringstream in(call.substr(8));
        int x = 0, y = 0;
        char comma = 0;
        in >> x >> comma >> y;
        const std::string text = call.substr(call.find(' ', 8) + 1);
        int col = 0, row = 0;
        PixelToTextCell(x, y, col, row);
        std::string& line = rows[row];
        if (int(line.size()) < col - 1) line.resize(std::size_t(col - 1), ' ');
        line.replace(std::size_t(col - 1), text.size(), text);
    }
    return rows;
}

}  // namespace valdoran::testing_support
