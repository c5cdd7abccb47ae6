/*
 * Asks an OpenGL surface for a pixel format, reads back the one in force, and turns descriptors
 * and their flags into text. Requests and readings both go through IPixelFormatDevice and use the
 * same descriptor record, which DescribePixelFormatText can then print. LastError tells of the
 * last call only, so it is read straight after the device call it belongs to. Its errors go to the
 * diagnostic log as text, not to the caller.
 */
#include "foundation/drawing/pixel_format.h"

#include "foundation/messages/system_error.h"
#include "foundation/numbers/bits.h"
#include "foundation/text/text_buffer.h"
#include "foundation/text/text_hooks.h"

namespace valdoran {

namespace {

std::string N(int v) {
    return std::to_string(v);
}

}  // namespace

// Descriptor fields not assigned here keep the caller's values and go to the device with the rest.
// flags and formatNumber change only once a format has been chosen, while the descriptor is
// altered even when the choice fails.
void SetupPixelFormat(IPixelFormatDevice& device, bool generic, bool toBitmap, bool doubleBuffer,
                      int colorBits, int depthBits, bool rgba, std::uint32_t& flags,
                      TPixelFormatDescriptor& descriptor, int& formatNumber, bool& ok) {
    std::uint32_t wanted = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL;
    if (toBitmap) wanted |= PFD_DRAW_TO_BITMAP;
    if (generic) wanted |= PFD_GENERIC_FORMAT;
    // Without double buffering the request leaves the buffering open and adds GDI drawing: with
    // generic and toBitmap off the flags are 0x40000034, against 0x25 with it.
    if (doubleBuffer)
        wanted |= PFD_DOUBLEBUFFER;
    else
        wanted |= PFD_DOUBLEBUFFER_DONTCARE | PFD_SUPPORT_GDI;
    descriptor.nSize = sizeof(TPixelFormatDescriptor);
    descriptor.nVersion = 1;
    descriptor.dwFlags = wanted;
    descriptor.iPixelType = rgba ? PFD_TYPE_RGBA : PFD_TYPE_COLORINDEX;
    descriptor.cColorBits = std::uint8_t(colorBits);
    descriptor.cDepthBits = std::uint8_t(depthBits);
    descriptor.iLayerType = PFD_MAIN_PLANE;

    const int chosen = device.ChoosePixelFormat(descriptor);
    if (const std::uint32_t error = device.LastError())
        WriteDiagnosticLine("ChoosePixelFormat:" + SystemErrorText(int(error)));
    ok = chosen > 0;
    if (!ok) return;
    formatNumber = chosen;
    flags = wanted;
    ok = device.SetPixelFormat(chosen, descriptor);
}

// formatNumber is overwritten before the error check, so after a failure it holds whatever the
// device returned.
void GetCurrentPixelFormat(std::uint8_t label, bool diagnostics, IPixelFormatDevice& device,
                           int& formatNumber, TPixelFormatDescriptor& descriptor, bool& ok) {
    formatNumber = device.GetPixelFormat();
    if (const std::uint32_t error = device.LastError()) {
        if (diagnostics)
            WriteDiagnosticLine(N(label) + " GetPixelFormat:" + SystemErrorText(int(error)));
        return;
    }
    // Clearing first keeps values of an earlier format out of fields the device does not fill.
    descriptor = TPixelFormatDescriptor{};
    descriptor.nSize = sizeof(TPixelFormatDescriptor);
    ok = device.DescribePixelFormat(formatNumber, descriptor);
    if (const std::uint32_t error = device.LastError(); error && diagnostics)
        WriteDiagnosticLine(N(label) + " DescribePixel:" + SystemErrorText(int(error)));
}

std::string PixelFormatFlagNames(std::uint32_t flags) {
    struct Name {
        std::uint32_t bit;
        const char* text;
    };
    // Names come out in table order, not bit order: 0x25 gives SUPPORT_OPENGL, DRAW_TO_WINDOW,
    // DOUBLEBUFFER. A bit without an entry adds nothing.
    static const Name names[] = {
        {PFD_SUPPORT_OPENGL, "SUPPORT_OPENGL,"},    {PFD_GENERIC_FORMAT, "GENERIC_FORMAT,"},
        {PFD_SUPPORT_GDI, "SUPPORT_GDI,"},          {PFD_DRAW_TO_WINDOW, "DRAW_TO_WINDOW,"},
        {PFD_DRAW_TO_BITMAP, "DRAW_TO_BITMAP,"},    {PFD_DOUBLEBUFFER, "DOUBLEBUFFER,"},
        {PFD_DOUBLEBUFFER_DONTCARE, "BUFFER_DONTCARE,"}, {PFD_SWAP_COPY, "SWAP_COPY,"},
        {PFD_NEED_PALETTE, "NEED PALETTE"},         {PFD_NEED_SYSTEM_PALETTE, "NEED SYSTEMPALETTE"},
    };
    std::string text = " ";
    for (const Name& n : names)
        if (flags & n.bit) text += n.text;
    return text.substr(0, 255);
}

// Adds to what the buffer already holds. The flags appear both as hex and as names, so bits that
// have no name can still be read.
void DescribePixelFormatText(const TPixelFormatDescriptor& d, std::string& buffer) {
    const std::uint32_t flags = d.dwFlags;
    AppendLineToPChar(buffer, "Flags:" + LongToHexStr(std::int32_t(flags)) +
                                  PixelFormatFlagNames(flags));
    AppendLineToPChar(buffer, "Version:" + N(d.nVersion));
    AppendLineToPChar(buffer, "PixelType:" + N(d.iPixelType));
    AppendLineToPChar(buffer, "ColorBits:" + N(d.cColorBits));
    AppendLineToPChar(buffer, "RedBits:" + N(d.cRedBits) + " RedShift:" + N(d.cRedShift));
    AppendLineToPChar(buffer, "GreenBits:" + N(d.cGreenBits) + " GreenShift:" + N(d.cGreenShift));
    AppendLineToPChar(buffer, "BlueBits:" + N(d.cBlueBits) + " BlueShift:" + N(d.cBlueShift));
    AppendLineToPChar(buffer, "AlphaBits:" + N(d.cAlphaBits) + " AlphaShift:" + N(d.cAlphaShift));
    AppendLineToPChar(buffer, "AccumBits:" + N(d.cAccumBits) + " AccumRed:" + N(d.cAccumRedBits) +
                                  " AccumGreen:" + N(d.cAccumGreenBits) +
                                  " AccumBlue:" + N(d.cAccumBlueBits) +
                                  " AccumAlpha:" + N(d.cAccumAlphaBits));
    AppendLineToPChar(buffer, "DepthBits:" + N(d.cDepthBits) + " StencilBits:" + N(d.cStencilBits));
    AppendLineToPChar(buffer, "AuxBuffers:" + N(d.cAuxBuffers) + " LayerType:" + N(d.iLayerType));
    // The masks are signed 32-bit fields, so one with its top bit set prints as a negative number.
    AppendLineToPChar(buffer, "LayerMask:" + N(d.dwLayerMask) + ";VisibleMask:" +
                                  N(d.dwVisibleMask) + ";DamageMask:" + N(d.dwDamageMask));
}

}  // namespace valdoran
