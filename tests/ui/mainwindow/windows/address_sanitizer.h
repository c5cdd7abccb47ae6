#pragma once
// Whether the tests run under AddressSanitizer. Its allocator replaces the C
// library's, so heap statistics (mallinfo2) read 0 there; tests that read
// them skip themselves.

#if defined(__SANITIZE_ADDRESS__)
#define VALDORAN_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VALDORAN_ADDRESS_SANITIZER 1
#endif
#endif

namespace valdoran {

#ifdef VALDORAN_ADDRESS_SANITIZER
inline constexpr bool kUnderAddressSanitizer = true;
#else
inline constexpr bool kUnderAddressSanitizer = false;
#endif

}  // namespace valdoran
