/*
 * Translates between pixel format descriptors and QSurfaceFormat for a single surface.
 * SetPixelFormat stores the format made from a descriptor together with the descriptor's flags,
 * and DescribePixelFormat builds a descriptor from that pair, so it fails until a format was set.
 * What it describes is the stored request, not values read from a live surface.
 */
#include "platform/surface_pixel_format.h"

#include <algorithm>

namespace valdoran {

namespace {

QSurfaceFormat FormatOf(const TPixelFormatDescriptor& d) {
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    // 24 colour bits give 8 for each channel and 16 give 5, with the remainder dropped; 0 still
    // asks for 1.
    const int perChannel = std::max(d.cColorBits / 3, 1);
    format.setRedBufferSize(perChannel);
    format.setGreenBufferSize(perChannel);
    format.setBlueBufferSize(perChannel);
    format.setDepthBufferSize(d.cDepthBits);
    format.setSwapBehavior((d.dwFlags & PFD_DOUBLEBUFFER) ? QSurfaceFormat::DoubleBuffer
                                                          : QSurfaceFormat::SingleBuffer);
    return format;
}

std::uint8_t Bits(int n) {
    // QSurfaceFormat reports -1 for a size that was never set; it becomes 0 here, where a plain
    // cast would make it 255.
    return std::uint8_t(std::max(n, 0));
}

}  // namespace

TPixelFormatDescriptor DescriptorOfSurfaceFormat(const QSurfaceFormat& format,
                                                 std::uint32_t requestedFlags) {
    PIXELFORMATDESCRIPTOR d;
    d.nSize = sizeof(PIXELFORMATDESCRIPTOR);
    d.nVersion = 1;
    // Both double buffer flags are dropped first, because the format decides that point and not
    // the request.
    std::uint32_t flags = requestedFlags & ~(PFD_DOUBLEBUFFER | PFD_DOUBLEBUFFER_DONTCARE);
    flags |= PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL;
    if (format.swapBehavior() == QSurfaceFormat::DoubleBuffer) flags |= PFD_DOUBLEBUFFER;
    d.dwFlags = flags;
    d.iPixelType = PFD_TYPE_RGBA;
    d.cRedBits = Bits(format.redBufferSize());
    d.cGreenBits = Bits(format.greenBufferSize());
    d.cBlueBits = Bits(format.blueBufferSize());
    d.cAlphaBits = Bits(format.alphaBufferSize());
    d.cColorBits = std::uint8_t(d.cRedBits + d.cGreenBits + d.cBlueBits);
    // Channels packed blue lowest, as the descriptors of the window systems count them.
    d.cBlueShift = 0;
    // With 8 bits a channel, green starts at 8, red at 16 and alpha at 24.
    d.cGreenShift = d.cBlueBits;
    d.cRedShift = std::uint8_t(d.cBlueBits + d.cGreenBits);
    d.cAlphaShift = d.cAlphaBits ? d.cColorBits : 0;
    d.cDepthBits = Bits(format.depthBufferSize());
    d.cStencilBits = Bits(format.stencilBufferSize());
    return d;
}

int TSurfaceFormatDevice::ChoosePixelFormat(const TPixelFormatDescriptor& wanted) {
    // 1 is the only format number there is; 0 means no match.
    return wanted.iPixelType == PFD_TYPE_RGBA ? 1 : 0;  // OpenGL surfaces of Qt are RGBA only
}

bool TSurfaceFormatDevice::SetPixelFormat(int number, const TPixelFormatDescriptor& descriptor) {
    if (number != 1) return false;
    format_ = FormatOf(descriptor);
    flags_ = descriptor.dwFlags;
    number_ = number;
    return true;
}

bool TSurfaceFormatDevice::DescribePixelFormat(int number, TPixelFormatDescriptor& descriptor) {
    if (number != 1 || number_ != 1) return false;
    descriptor = DescriptorOfSurfaceFormat(format_, flags_);
    return true;
}

}  // namespace valdoran
