#pragma once
// The text-line table: up to 500 lines of at most 120 characters, filled by
// the communication log and the search list of the registry search, shown
// by the text-line views. A line added to a full table is dropped, or,
// while scrolling is on, the oldest line goes.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace valdoran {

class TTextLineTable {
  public:
    static constexpr int kCapacity = 500;
    static constexpr std::size_t kLineWidth = 120;

    TTextLineTable();

    int Count() const { return count_; }
    // Line n, 1..Count(); an empty text outside.
    const std::string& Line(int n) const;
    // The text cut to 120 characters; false when a full table dropped it.
    bool Add(std::string_view text);
    void Clear() { count_ = 0; }
    // The lines into a new file that replaces the old one once complete;
    // false when it cannot be written (the old file stays).
    bool SaveAsText(std::string_view path) const;

    // While on, a line added to a full table pushes the oldest one out.
    bool scrolling = false;

  private:
    std::unique_ptr<std::array<std::string, kCapacity>> lines_;
    int count_ = 0;
};

// The program's table.
TTextLineTable& TextLineTable();

}  // namespace valdoran
