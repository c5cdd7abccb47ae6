/*
 * Offers the columns of a measurement file in a generic list dialog and converts between column
 * numbers and list positions, which differ by one when the time entry is not offered.
 */
#include "dialogs/choice/measurement_column_choice.h"

#include <algorithm>
#include <string>

#include "foundation/text/short_string.h"
#include "ui/framework/generic/choice_dialogs.h"

namespace valdoran {

namespace {

constexpr int kLabelWidth = 19;
constexpr int kListWidth = 40;

}  // namespace

bool AskMeasurementColumn(TWindowRef owner, bool offerTime, std::span<const TShortStr<20>> names,
                          std::string_view title, std::string_view prompt, int& column) {
    // Entry 0 is "Zeit", entry k column k; the table holds 80 columns.
    const int count = std::min<int>(int(names.size()), 80);
    TChoiceTextArray texts{};
    TChoiceTextArray hints{};
    texts[0] = "Zeit";
    for (int k = 1; k <= count; ++k)
        texts[std::size_t(k)] =
            ClipText("(" + std::to_string(k) + ") " + names[std::size_t(k - 1)].str(), 80);
    const int first = offerTime ? 0 : 1;
    // Nothing to offer: no names and no time entry. The clamp below also relies on this test,
    // since it needs first <= count.
    if (count < first) return false;
    // The dialog counts positions from its first entry.
    std::int16_t position = std::int16_t(std::clamp(column, first, count) - first);
    if (!AskChoiceList(owner, kLabelWidth, kListWidth, ClipText(title, 80), ClipText(prompt, 80),
                       first, count, texts, hints, position))
        return false;
    // The column is written only after the position has passed this test.
    if (position < 0 || position > count - first) return false;
    column = first + position;
    return true;
}

}  // namespace valdoran
