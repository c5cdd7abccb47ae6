/*
 * Runs the choice of an OpenGL pixel format against a fake device, so that no window or driver is
 * needed. The fake keeps the descriptor it was asked for and returns results and error numbers set
 * by the test. The fixture gathers the diagnostic lines, which shows whether an error was logged
 * as well as what the caller got back. A last test fixes the text form of flags and descriptor.
 */
#include "foundation/drawing/pixel_format.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/text/text_hooks.h"

namespace valdoran {
namespace {

// Each device call overwrites the error, as with the last error of Windows. A caller must
// therefore read LastError before it makes another call.
class FakeDevice : public IPixelFormatDevice {
  public:
    int ChoosePixelFormat(const TPixelFormatDescriptor& w) override {
        // The request is kept because the flags are built inside the tested function and can only
        // be seen here.
        wanted = w;
        error = chooseError;
        return chosen;
    }
    bool SetPixelFormat(int, const TPixelFormatDescriptor&) override {
        error = 0;
        return setOk;
    }
    int GetPixelFormat() override {
        error = getError;
        return chosen;
    }
    bool DescribePixelFormat(int, TPixelFormatDescriptor& d) override {
        // Only the colour depth is filled in, so a 24 in the caller's descriptor proves that it
        // came from this call.
        d.cColorBits = 24;
        error = 0;
        return true;
    }
    std::uint32_t LastError() const override { return error; }

    TPixelFormatDescriptor wanted;
    int chosen = 3;
    bool setOk = true;
    std::uint32_t chooseError = 0;
    std::uint32_t getError = 0;
    std::uint32_t error = 0;
};

class PixelFormatTest : public ::testing::Test {
  protected:
    PixelFormatTest() {
        // The hook is global and captures this, so the destructor has to remove it. Otherwise a
        // later log line would write into a destroyed vector.
        DiagnosticLineHook = [this](std::string_view line) { log.emplace_back(line); };
    }
    ~PixelFormatTest() override { DiagnosticLineHook = nullptr; }
    std::vector<std::string> log;
    FakeDevice device;
};

TEST_F(PixelFormatTest, TheRequestCarriesTheFlagsOfItsSwitches) {
    struct Case {
        bool generic, toBitmap, doubleBuffer;
        std::uint32_t flags;
    };
    // 0x24 is PFD_SUPPORT_OPENGL, 0x20, plus PFD_DRAW_TO_WINDOW, 4. GDI support is asked for only
    // where no double buffer is wanted, and the buffer is then marked as don't care.
    const Case cases[] = {
        {true, false, true, 0x24 | PFD_GENERIC_FORMAT | PFD_DOUBLEBUFFER},
        {true, false, false, 0x24 | PFD_GENERIC_FORMAT | PFD_SUPPORT_GDI | PFD_DOUBLEBUFFER_DONTCARE},
        {false, true, false, 0x24 | PFD_DRAW_TO_BITMAP | PFD_SUPPORT_GDI | PFD_DOUBLEBUFFER_DONTCARE},
    };
    for (const Case& c : cases) {
        TPixelFormatDescriptor d;
        d.cStencilBits = 8;  // not named: left as the caller had it
        std::uint32_t flags = 0;
        int number = 0;
        bool ok = false;
        SetupPixelFormat(device, c.generic, c.toBitmap, c.doubleBuffer, 24, 16, true, flags, d,
                         number, ok);
        EXPECT_TRUE(ok);
        EXPECT_EQ(flags, c.flags);
        EXPECT_EQ(device.wanted.dwFlags, c.flags);
        EXPECT_EQ(number, 3);
        EXPECT_EQ(d.nSize, 40);
        EXPECT_EQ(d.cDepthBits, 16);
        EXPECT_EQ(d.cStencilBits, 8);
    }
    EXPECT_TRUE(log.empty());
}

TEST_F(PixelFormatTest, ErrorsGoToTheDiagnosticLogAndNoChoiceFails) {
    TPixelFormatDescriptor d;
    std::uint32_t flags = 0;
    int number = 0;
    bool ok = true;
    // The device reports an error and still returns format 3. The format number decides about
    // success, the error only about the log.
    device.chooseError = 2;
    SetupPixelFormat(device, true, false, true, 24, 16, false, flags, d, number, ok);
    EXPECT_TRUE(ok);  // logged even though a format was chosen
    // The switch after the depth is false here, which asks for type 1, colour index, instead of 0,
    // RGBA.
    EXPECT_EQ(d.iPixelType, 1);
    ASSERT_EQ(log.size(), 1u);
    // rfind with position 0 tests for a prefix. The rest of the line, with the error text, is left
    // open.
    EXPECT_EQ(log[0].rfind("ChoosePixelFormat:", 0), 0u);
    // Format 0 means that none was found. The call fails, and number keeps the 3 of the call
    // before.
    device.chosen = 0;
    SetupPixelFormat(device, true, false, true, 24, 16, true, flags, d, number, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(number, 3);

    // The format in force: an error leaves ok and the descriptor alone.
    device.getError = 5;
    TPixelFormatDescriptor current;
    // The fake never supplies 99, so finding it afterwards shows that the failed query did not
    // write to the descriptor.
    current.cColorBits = 99;
    ok = true;
    GetCurrentPixelFormat(7, true, device, number, current, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(current.cColorBits, 99);
    // The first argument, 7, is put in front of the message and tells the reader of the log where
    // it came from.
    EXPECT_EQ(log.back().rfind("7 GetPixelFormat:", 0), 0u);
    device.getError = 0;
    ok = false;
    GetCurrentPixelFormat(7, true, device, number, current, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(current.cColorBits, 24);
    EXPECT_EQ(current.nSize, 40);
}

TEST_F(PixelFormatTest, TheDescriptionNamesFlagsAndEveryField) {
    // 0x25 is 0x20 + 4 + 1. The names follow a fixed order of their own, not the order of the
    // bits.
    EXPECT_EQ(PixelFormatFlagNames(0x25), " SUPPORT_OPENGL,DRAW_TO_WINDOW,DOUBLEBUFFER,");
    EXPECT_EQ(PixelFormatFlagNames(0x40000580),
              " BUFFER_DONTCARE,SWAP_COPY,NEED PALETTENEED SYSTEMPALETTE");
    // Bit 2 has no name in the list, so only the leading blank remains.
    EXPECT_EQ(PixelFormatFlagNames(0x2), " ");
    TPixelFormatDescriptor d;
    d.dwFlags = 0x25;
    d.nVersion = 1;
    d.cColorBits = 24;
    d.cRedBits = 8;
    d.cRedShift = 16;
    d.cDepthBits = 24;
    d.cStencilBits = 8;
    d.dwDamageMask = -1;
    // The text already holds a line, because the description is appended and must not replace it.
    std::string text = "vorher\r\n";
    DescribePixelFormatText(d, text);
    EXPECT_EQ(text,
              "vorher\r\n"
              "Flags:00000025 SUPPORT_OPENGL,DRAW_TO_WINDOW,DOUBLEBUFFER,\r\n"
              "Version:1\r\n"
              "PixelType:0\r\n"
              "ColorBits:24\r\n"
              "RedBits:8 RedShift:16\r\n"
              "GreenBits:0 GreenShift:0\r\n"
              "BlueBits:0 BlueShift:0\r\n"
              "AlphaBits:0 AlphaShift:0\r\n"
              "AccumBits:0 AccumRed:0 AccumGreen:0 AccumBlue:0 AccumAlpha:0\r\n"
              "DepthBits:24 StencilBits:8\r\n"
              "AuxBuffers:0 LayerType:0\r\n"
              "LayerMask:0;VisibleMask:0;DamageMask:-1\r\n");
}

}  // namespace
}  // namespace valdoran
