#pragma once
// Element records and the two canvases the painters are checked on: a
// rendered image (Qt, no smoothing, the palette's colours) and the
// recording canvas. The reference width is set to 100 pixels, so that one
// percent is one pixel.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <string>

#include "foundation/drawing/drawing_primitives.h"
#include "foundation/drawing/palette.h"
#include "foundation/drawing/recording_canvas.h"
#include "foundation/drawing/text_screen.h"
#include "platform/bitmap.h"
#include "project/visu/visu_props.h"
#include "visu/geometry/visu_geometry.h"

namespace valdoran {

struct TestElement {
    std::array<std::uint8_t, kVisibobjektSize> bytes{};

    explicit TestElement(int kind = 9) {
        bytes[0] = std::uint8_t(kind);
        Set(0, 1);   // visible
        Set(12, 16); // no outline
    }
    VisuRecordSpan Span() { return VisuRecordSpan(bytes); }
    ConstVisuRecordSpan CSpan() const { return ConstVisuRecordSpan(bytes); }
    TestElement& Set(int entry, Extended v) {
        SetPropValue(Span(), entry, v);
        return *this;
    }
    Extended Get(int entry) const { return GetPropValue(CSpan(), entry); }
    TestElement& Link(int entry, int cls, int number) {
        std::uint8_t* p = bytes.data() + PropEntryAt(entry);
        const std::int16_t active = 1, c = std::int16_t(cls);
        const std::uint16_t n = std::uint16_t(number);
        std::memcpy(p + 12, &active, 2);
        std::memcpy(p + 14, &c, 2);
        std::memcpy(p + 16, &n, 2);
        return *this;
    }
    TestElement& Name(const std::string& name) {
        bytes[32] = std::uint8_t(name.size());
        std::memcpy(bytes.data() + 33, name.data(), name.size());
        return *this;
    }
    TestElement& Box(Extended x, Extended y, Extended w, Extended h) {
        return Set(2, x).Set(3, y).Set(4, w).Set(5, h);
    }
};

// A picture file of 10 x 5 pixels, the left half red, the right half blue.
inline constexpr TColorRef kPictureLeft = MakeColorRef(255, 0, 0);
inline constexpr TColorRef kPictureRight = MakeColorRef(0, 0, 255);
inline void WriteTestPicture(const std::string& path) {
    TBitmap b(10, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 10; ++x) b.SetPixel(x, y, x < 5 ? kPictureLeft : kPictureRight);
    std::ofstream(path, std::ios::binary) << *b.BmpFileBytes();
}

// The display globals at their start and a reference width of 100 pixels.
inline void ResetPainting() {
    InitPalette();
    ResetVisuDisplay();
    VisuProjekt = nullptr;
    VisuFitActive = 1;
    PaintAreaWidth = 100;
    PaintAreaHeight = 100;
}

class ImageTest : public ::testing::Test {
  protected:
    TBitmap image{200, 200};
    void SetUp() override {
        ResetPainting();
        SetOutputTarget(image.Canvas());
    }
    void TearDown() override { SetOutputTarget(nullptr); }
    TColorRef At(int x, int y) const { return image.Pixel(x, y); }
    static TColorRef Index(int i) { return GetIndexColor(i); }
};

class RecordingTest : public ::testing::Test {
  protected:
    RecordingCanvas canvas{200, 200};
    void SetUp() override {
        ResetPainting();
        SetOutputTarget(&canvas);
    }
    void TearDown() override { SetOutputTarget(nullptr); }
};

}  // namespace valdoran
