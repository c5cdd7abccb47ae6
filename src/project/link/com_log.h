#pragma once
// The communication log: the lines the slave exchange writes while the
// program setting that keeps the log is on, shown in view 39, saved as a
// text file and cleared by the main window's commands.

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace valdoran {

class TComLog {
  public:
    static constexpr std::size_t kMaxLines = 5000;  // the oldest lines go first

    void Add(std::string_view line);
    void Clear() { lines_.clear(); }
    std::size_t Count() const { return lines_.size(); }
    const std::string& Line(std::size_t i) const { return lines_.at(i); }  // from 0
    // The lines into a new file that replaces the old one once complete;
    // false when it cannot be written (the old file stays).
    bool SaveAsText(std::string_view path) const;

  private:
    std::deque<std::string> lines_;
};

TComLog& ComLog();

}  // namespace valdoran
