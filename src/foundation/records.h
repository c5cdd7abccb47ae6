#pragma once
// Conventions for records that are file formats.
//
// Such records are declared between VALDORAN_PACKED_BEGIN and
// VALDORAN_PACKED_END with fixed-width fields only (std::int16_t,
// std::int32_t, std::uint8_t, TReal6, TShortStr<N>), and their size and key
// offsets are static_asserted next to the declaration. They are written to
// and read from files exactly as held in memory, little-endian.

#include <bit>
#include <cstddef>

static_assert(std::endian::native == std::endian::little,
              "records are stored as held in memory, little-endian");

#define VALDORAN_PACKED_BEGIN _Pragma("pack(push, 1)")
#define VALDORAN_PACKED_END _Pragma("pack(pop)")
