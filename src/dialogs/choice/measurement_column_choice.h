#pragma once
// The choice of a column of a measurement file: "Zeit" (when offered)
// followed by "(k) name" for each value column named in the file's header.

#include <span>
#include <string_view>

#include "foundation/messages/ui_hooks.h"
#include "foundation/text/short_string.h"

namespace valdoran {

// names: the header's column names, column k + 1 at k. column: in the
// pre-selected, out the chosen column, 1..names.size(), and 0 for "Zeit"
// when offerTime. False when cancelled (column unchanged) or when there is
// nothing to choose.
bool AskMeasurementColumn(TWindowRef owner, bool offerTime, std::span<const TShortStr<20>> names,
                          std::string_view title, std::string_view prompt, int& column);

}  // namespace valdoran
