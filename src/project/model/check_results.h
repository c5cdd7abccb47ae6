#pragma once
// The result list of the project check: up to 400 lines of at most 80
// characters, each with the kind and number of the element it is about
// (0 and 0 for headlines and plain lines).
//
// The list keeps its own lines, so that a check never overwrites the text
// lines that the entries of the run protocol point at.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace valdoran {

struct TCheckResultLine {
    std::string text;
    std::uint8_t elementKind = 0;
    std::uint16_t elementNumber = 0;
};

class CheckResultList {
  public:
    static constexpr std::uint16_t kCapacity = 400;
    static constexpr std::size_t kLineWidth = 80;

    CheckResultList();

    void Clear() { count_ = 0; }
    std::uint16_t Count() const { return count_; }
    // Line n, 1..Count().
    const TCheckResultLine& Line(std::uint16_t n) const { return lines_->at(n - 1u); }

    // Appends the text (cut to 80) with the element's kind and number while
    // fewer than 400 lines are held; a full list takes nothing more.
    void AddCheckResult(std::uint8_t kind, std::uint16_t number, std::string_view text);
    // AddCheckResult, and the text as an error message when show is set.
    void AddCheckResultLine(bool show, std::uint8_t kind, std::uint16_t number,
                            std::string_view text);
    // A line without element and without message.
    void AddCheckHeadline(std::string_view text);
    void AddPlainResultLine(std::string_view text);
    // Removes line n (1..Count()); the later lines move up.
    void RemoveLine(std::uint16_t n);

  private:
    std::unique_ptr<std::array<TCheckResultLine, kCapacity>> lines_;
    std::uint16_t count_ = 0;
};

}  // namespace valdoran
