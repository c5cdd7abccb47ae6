#pragma once
// Line ends between the stored form of a text (lines ended by CR LF) and
// the form edit fields hold (lines ended by LF alone).

#include <string>
#include <string_view>

namespace valdoran {

// The text with every CR left out.
std::string WithoutCr(std::string_view text);
// Every LF preceded by a CR.
std::string WithCrLf(std::string_view text);

}  // namespace valdoran
