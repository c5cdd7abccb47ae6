#pragma once
// Conventions for records that are file formats.
//
// Such records are declared between VALDORAN_PACKED_BEGIN and
// VALDORAN_PACKED_END as `struct VALDORAN_PACKED TName { ... };` with
// fixed-width fields only (std::int16_t, std::int32_t, std::uint8_t, TReal6,
// TShortStr<N>), and their size and key offsets are static_asserted next to
// the declaration. They are written to and read from files exactly as held
// in memory, little-endian.
//
// The attribute makes the compiler know that a field may sit at any
// address: it refuses to bind a non-const reference to a field wider than a
// byte and binds a const reference to a copy. Code therefore copies such a
// field to a local (or memcpy's it) instead of handing out a reference or a
// pointer into the record.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

static_assert(std::endian::native == std::endian::little,
              "records are stored as held in memory, little-endian");

#define VALDORAN_PACKED __attribute__((packed))
#define VALDORAN_PACKED_BEGIN _Pragma("pack(push, 1)")
#define VALDORAN_PACKED_END _Pragma("pack(pop)")

namespace valdoran {

// A value at a byte offset of a record's bytes, for fields that no member
// names (run-time and spare areas): copied, never referenced in place.
template <class T>
T LoadAt(const std::uint8_t* bytes, std::size_t at) {
    T v;
    std::memcpy(&v, bytes + at, sizeof v);
    return v;
}
template <class T>
void StoreAt(std::uint8_t* bytes, std::size_t at, T v) {
    std::memcpy(bytes + at, &v, sizeof v);
}

}  // namespace valdoran
