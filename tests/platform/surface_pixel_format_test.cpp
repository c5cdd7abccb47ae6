/*
 * Checks the translation between Qt surface formats and Windows pixel format descriptors, in both
 * directions. One test fills a QSurfaceFormat, converts it and reads the descriptor's text; the
 * other sends a request through SetupPixelFormat into a device and reads it back with
 * GetCurrentPixelFormat, using the number that the setup returned.
 */
#include "platform/surface_pixel_format.h"

#include <gtest/gtest.h>

namespace valdoran {
namespace {

TEST(SurfacePixelFormatTest, ASurfaceFormatIsDescribedWithoutAContext) {
    QSurfaceFormat format;
    format.setRedBufferSize(8);
    format.setGreenBufferSize(8);
    format.setBlueBufferSize(8);
    format.setAlphaBufferSize(8);
    format.setDepthBufferSize(24);
    format.setStencilBufferSize(8);
    format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
    const TPixelFormatDescriptor d = DescriptorOfSurfaceFormat(format, PFD_GENERIC_FORMAT);
    std::string text;
    DescribePixelFormatText(d, text);
    // Just the first line is compared. The flags add up to 0x20 + 0x40 + 0x04 + 0x01 = 0x65, in
    // the order of the names.
    EXPECT_EQ(text.substr(0, text.find("\r\n")),
              "Flags:00000065 SUPPORT_OPENGL,GENERIC_FORMAT,DRAW_TO_WINDOW,DOUBLEBUFFER,");
    // Colour bits are 8 + 8 + 8 = 24; alpha is not counted in.
    EXPECT_NE(text.find("ColorBits:24\r\n"), std::string::npos);
    EXPECT_NE(text.find("RedBits:8 RedShift:16\r\n"), std::string::npos);
    EXPECT_NE(text.find("BlueBits:8 BlueShift:0\r\n"), std::string::npos);
    EXPECT_NE(text.find("AlphaBits:8 AlphaShift:24\r\n"), std::string::npos);
    EXPECT_NE(text.find("DepthBits:24 StencilBits:8\r\n"), std::string::npos);
}

TEST(SurfacePixelFormatTest, TheRequestBecomesTheSurfacesFormat) {
    TSurfaceFormatDevice device;
    TPixelFormatDescriptor d;
    std::uint32_t flags = 0;
    int number = 0;
    bool ok = false;
    SetupPixelFormat(device, true, false, false, 24, 16, true, flags, d, number, ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(device.Format().depthBufferSize(), 16);
    EXPECT_EQ(device.Format().swapBehavior(), QSurfaceFormat::SingleBuffer);
    TPixelFormatDescriptor current;
    GetCurrentPixelFormat(1, true, device, number, current, ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(current.cColorBits, 24);
    // The single buffer asked for must show again in the descriptor as a missing double buffer
    // flag.
    EXPECT_EQ(current.dwFlags & PFD_DOUBLEBUFFER, 0u);
    EXPECT_NE(current.dwFlags & PFD_GENERIC_FORMAT, 0u);

    SetupPixelFormat(device, true, false, true, 24, 16, false, flags, d, number, ok);
    EXPECT_FALSE(ok);  // colour-index formats do not exist here
}

}  // namespace
}  // namespace valdoran
