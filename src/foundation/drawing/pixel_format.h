#pragma once
// The pixel format of an OpenGL drawing surface: requesting one before the
// 3D view makes its rendering context, reading back the one in force, and
// describing it as text for the diagnostic view.
//
// The descriptor is the 40-byte record the window systems of stored
// projects exchanged (version 1); IPixelFormatDevice is the surface that
// chooses, sets and describes formats (the window layer's OpenGL surface).

#include <cstdint>
#include <string>

#include "foundation/files/records.h"

namespace valdoran {

inline constexpr std::uint32_t PFD_DOUBLEBUFFER = 0x01;
inline constexpr std::uint32_t PFD_DRAW_TO_WINDOW = 0x04;
inline constexpr std::uint32_t PFD_DRAW_TO_BITMAP = 0x08;
inline constexpr std::uint32_t PFD_SUPPORT_GDI = 0x10;
inline constexpr std::uint32_t PFD_SUPPORT_OPENGL = 0x20;
inline constexpr std::uint32_t PFD_GENERIC_FORMAT = 0x40;
inline constexpr std::uint32_t PFD_NEED_PALETTE = 0x80;
inline constexpr std::uint32_t PFD_NEED_SYSTEM_PALETTE = 0x100;
inline constexpr std::uint32_t PFD_SWAP_COPY = 0x400;
inline constexpr std::uint32_t PFD_DOUBLEBUFFER_DONTCARE = 0x40000000;
// Pixel types and the layer of a format.
inline constexpr std::uint8_t PFD_TYPE_RGBA = 0;
inline constexpr std::uint8_t PFD_TYPE_COLORINDEX = 1;
inline constexpr std::uint8_t PFD_MAIN_PLANE = 0;

VALDORAN_PACKED_BEGIN
struct VALDORAN_PACKED TPixelFormatDescriptor {
    std::uint16_t nSize = 0;
    std::uint16_t nVersion = 0;
    std::uint32_t dwFlags = 0;
    std::uint8_t iPixelType = 0;  // PFD_TYPE_RGBA or PFD_TYPE_COLORINDEX
    std::uint8_t cColorBits = 0;
    std::uint8_t cRedBits = 0;
    std::uint8_t cRedShift = 0;
    std::uint8_t cGreenBits = 0;
    std::uint8_t cGreenShift = 0;
    std::uint8_t cBlueBits = 0;
    std::uint8_t cBlueShift = 0;
    std::uint8_t cAlphaBits = 0;
    std::uint8_t cAlphaShift = 0;
    std::uint8_t cAccumBits = 0;
    std::uint8_t cAccumRedBits = 0;
    std::uint8_t cAccumGreenBits = 0;
    std::uint8_t cAccumBlueBits = 0;
    std::uint8_t cAccumAlphaBits = 0;
    std::uint8_t cDepthBits = 0;
    std::uint8_t cStencilBits = 0;
    std::uint8_t cAuxBuffers = 0;
    std::uint8_t iLayerType = 0;  // PFD_MAIN_PLANE
    std::uint8_t bReserved = 0;
    std::int32_t dwLayerMask = 0;
    std::int32_t dwVisibleMask = 0;
    std::int32_t dwDamageMask = 0;
};
VALDORAN_PACKED_END
static_assert(sizeof(TPixelFormatDescriptor) == 40);
// The record under the name the window systems gave it.
using PIXELFORMATDESCRIPTOR = TPixelFormatDescriptor;
static_assert(offsetof(TPixelFormatDescriptor, dwFlags) == 4);
static_assert(offsetof(TPixelFormatDescriptor, iLayerType) == 26);
static_assert(offsetof(TPixelFormatDescriptor, dwLayerMask) == 28);

class IPixelFormatDevice {
  public:
    virtual ~IPixelFormatDevice() = default;
    // The number of the closest format (0: none).
    virtual int ChoosePixelFormat(const TPixelFormatDescriptor& wanted) = 0;
    virtual bool SetPixelFormat(int number, const TPixelFormatDescriptor& descriptor) = 0;
    // The number of the format in force (0: none).
    virtual int GetPixelFormat() = 0;
    virtual bool DescribePixelFormat(int number, TPixelFormatDescriptor& descriptor) = 0;
    // The error code of the last call (0: none).
    virtual std::uint32_t LastError() const = 0;
};

// Fills the request, lets the device choose and sets the chosen format;
// a reported error goes to the diagnostic log.
void SetupPixelFormat(IPixelFormatDevice& device, bool generic, bool toBitmap, bool doubleBuffer,
                      int colorBits, int depthBits, bool rgba, std::uint32_t& flags,
                      TPixelFormatDescriptor& descriptor, int& formatNumber, bool& ok);
// The format in force and its description; with an error after reading
// the number, ok and the descriptor stay as they were.
void GetCurrentPixelFormat(std::uint8_t label, bool diagnostics, IPixelFormatDevice& device,
                           int& formatNumber, TPixelFormatDescriptor& descriptor, bool& ok);
// A blank, then the names of the set flags, each with its comma.
std::string PixelFormatFlagNames(std::uint32_t flags);
// The twelve lines of the descriptor, each ended by CR LF, appended.
void DescribePixelFormatText(const TPixelFormatDescriptor& descriptor, std::string& buffer);

}  // namespace valdoran
