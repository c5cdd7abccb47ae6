#pragma once
// The other computer's files of the exchange target and its seeds: the
// exchange file it wrote and its transfer file.

#include <array>
#include <string_view>

namespace valdoran::fuzz {

inline constexpr std::array<std::string_view, 2> kExchangeFiles = {".W1", ".TX4"};

}  // namespace valdoran::fuzz
