/*
 * Collects the lines of a project check in a block allocated once and filled from the front. The
 * adding methods all end in AddCheckResult, which holds the capacity and width limits; count_
 * alone tells which lines are valid.
 */
#include "project/model/check_results.h"

#include <algorithm>

#include "foundation/text/short_string.h"
#include "project/model/message_shortcuts.h"

namespace valdoran {

CheckResultList::CheckResultList()
    : lines_(std::make_unique<std::array<TCheckResultLine, kCapacity>>()) {}

void CheckResultList::AddCheckResult(std::uint8_t kind, std::uint16_t number,
                                     std::string_view text) {
    if (count_ >= kCapacity) return;
    (*lines_)[count_] = {ClipText(text, kLineWidth), kind, number};
    ++count_;
}

void CheckResultList::AddCheckResultLine(bool show, std::uint8_t kind, std::uint16_t number,
                                         std::string_view text) {
    AddCheckResult(kind, number, text);
    // The message gets the uncut text and appears even when the full list took no line.
    if (show) ShowFehlerMeldung(text);
}

void CheckResultList::AddCheckHeadline(std::string_view text) {
    AddCheckResultLine(false, 0, 0, text);
}

void CheckResultList::RemoveLine(std::uint16_t n) {
    if (n < 1 || n > count_) return;
    // With n = 2 and four lines, indices 2 and 3 move to 1 and 2, keeping their order.
    std::move(lines_->begin() + n, lines_->begin() + count_, lines_->begin() + (n - 1));
    --count_;
}

void CheckResultList::AddPlainResultLine(std::string_view text) {
    AddCheckResult(0, 0, text);
}

}  // namespace valdoran
