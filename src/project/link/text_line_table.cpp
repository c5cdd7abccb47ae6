/*
 * Keeps the lines packed from index 0 in a fixed heap array; a count marks how many are valid, so
 * clearing leaves the old strings in place until they are overwritten.
 */
#include "project/link/text_line_table.h"

#include <algorithm>
#include <exception>

#include "foundation/files/text_file.h"

namespace valdoran {

TTextLineTable::TTextLineTable() : lines_(std::make_unique<std::array<std::string, kCapacity>>()) {}

const std::string& TTextLineTable::Line(int n) const {
    static const std::string none;
    if (n < 1 || n > count_) return none;
    return (*lines_)[std::size_t(n - 1)];
}

bool TTextLineTable::Add(std::string_view text) {
    if (count_ >= kCapacity) {
        if (!scrolling) return false;
        // Shifts the oldest line to the last slot; the count then drops from 500 to 499, so the
        // new line overwrites it at index 499.
        std::rotate(lines_->begin(), lines_->begin() + 1, lines_->end());
        --count_;
    }
    (*lines_)[std::size_t(count_++)] = std::string(text.substr(0, kLineWidth));
    return true;
}

bool TTextLineTable::SaveAsText(std::string_view path) const {
    TTextFile file;
    if (!OpenTextWrite(file, path)) return false;
    try {
        for (int n = 1; n <= count_; ++n) file.WriteLine(Line(n));
        file.Close();
        return true;
    } catch (const std::exception&) {
        file.Discard();
        return false;
    }
}

TTextLineTable& TextLineTable() {
    static TTextLineTable table;
    return table;
}

}  // namespace valdoran
