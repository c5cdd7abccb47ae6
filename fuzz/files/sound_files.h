#pragma once
// The sound files of the sound target and its seeds: a recording, a play
// list, a language text of the spoken phrases and its record file.

#include <array>
#include <string_view>

namespace valdoran::fuzz {

inline constexpr std::array<std::string_view, 4> kSoundFiles = {".WAV", ".PLL", ".txt", ".LNG"};

}  // namespace valdoran::fuzz
