/*
 * Checks reading, writing and placing pictures by building small files byte by byte and looking at
 * the pixels or canvas calls that result. The target formats share a four-byte header of width and
 * height, followed by one bit, one byte or three packed bits for each pixel. Missing data in them
 * is tolerated, while damaged BMP and JPEG files are refused. Loaders report through output
 * arguments, so tests often preset these to the wrong answer. Files live in the fixture's
 * temporary folder and are handed over as Windows paths.
 */
#include "foundation/drawing/picture_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "foundation/drawing/drawing_fixture.h"
#include "foundation/text/cp1252.h"
#include "foundation/drawing/bmp_file.h"
#include "foundation/drawing/jpeg_file.h"
#include "foundation/files/path_map.h"
#include "foundation/support/temp_folder.h"

namespace valdoran {
namespace {

using Lines = std::vector<std::string>;

class PictureFilesTest : public testing_support::DrawingTest {
  protected:
    testing_support::TempFolder folder;
    // The folder gives a path of the host system, but the loaders take Windows paths, so it is
    // converted before it is returned.
    std::string Write(const std::string& name, const std::string& bytes) {
        return WindowsPathOf(folder.Write(name, bytes));
    }
};

std::string Header(int w, int h) {
    // Width comes first, then height, each with the low byte first: 4096 is 0x1000 and becomes 00
    // 10. Both must lie in 0..65535, since two bytes hold no more.
    return {char(w & 0xFF), char(w >> 8), char(h & 0xFF), char(h >> 8)};
}

// A picture with a colour in every pixel.
MemoryBitmap Gradient(int w, int h) {
    // Red rises from 0 to 255 across and green from 0 to 255 down, with blue fixed at 128. The
    // std::max keeps the divisor at 1 when the picture is a single pixel wide or high.
    MemoryBitmap image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.SetPixel(x, y,
                           MakeColorRef(std::uint8_t(x * 255 / std::max(w - 1, 1)),
                                        std::uint8_t(y * 255 / std::max(h - 1, 1)), 128));
    return image;
}

TEST_F(PictureFilesTest, MonochromeRowsHoldWidthDivEightPlusOneBytes) {
    // Only two pixels are made dark, one at each end of the bit order. The rest keep the colour of
    // a new bitmap and must be written as clear bits.
    MemoryBitmap image(16, 2);
    image.SetPixel(0, 0, kColorRefBlack);
    image.SetPixel(15, 1, kColorRefBlack);
    const std::string file = WindowsPathOf(folder / "mono.bin");
    ASSERT_TRUE(ExportMonoPicture(file, image));
    // The block closes the stream before the file is loaded again below.
    std::string bytes;
    {
        std::ifstream in(MapPath(file), std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // A row takes 16 / 8 + 1 = 3 bytes although 16 bits fit into 2, so two rows after the header
    // make 10 bytes.
    ASSERT_EQ(bytes.size(), 4u + 2 * 3);
    EXPECT_EQ(bytes.substr(0, 4), Header(16, 2));
    EXPECT_EQ(bytes[4], 1);                   // dark pixel 0 of row 0
    // Row 1 starts at 4 + 3 = 7. Pixel 15 is in byte 15 / 8 = 1 of the row at bit 7, and bits
    // count from the lowest, hence 0x80.
    EXPECT_EQ(bytes[4 + 3 + 1], char(0x80));  // dark pixel 15 of row 1
    TBitmapObject back;
    bool ok = false;
    LoadMonoPicture(file, back, ok, 1);
    ASSERT_TRUE(ok);
    // Set bits are white: the dark pixels came back white, the others black.
    EXPECT_EQ(back->Pixel(0, 0), kColorRefWhite);
    EXPECT_EQ(back->Pixel(15, 1), kColorRefWhite);  // the last data byte is drawn
    EXPECT_EQ(back->Pixel(1, 0), kColorRefBlack);
}

TEST_F(PictureFilesTest, ScaledMonochromeAndFramedDrawing) {
    // The length is given explicitly because the data holds zero bytes, at which a plain literal
    // would end. A row of 4 pixels takes 4 / 8 + 1 = 1 byte.
    const std::string file = Write("m.bin", Header(4, 2) + std::string("\x0F\x00\x01\x00", 4));
    TBitmapObject small;
    bool ok = false;
    LoadMonoPicture(file, small, ok, 0.5L);
    // The factor 0.5 applies to both sides: 4 x 2 becomes 2 x 1.
    EXPECT_EQ(small->Width(), 2);
    EXPECT_EQ(small->Height(), 1);
    DrawMonoPictureFramed(file, 10, 20, canvas);
    // Each of the 4 * 2 pixels is set, light or dark. The frame lies one pixel outside: 10 - 1, 20
    // - 1, 10 + 4 + 1 and 20 + 2 + 1.
    EXPECT_EQ(canvas.CallsOf("SetPixel").size(), 8u);
    EXPECT_EQ(canvas.CallsOf("Rectangle"), (Lines{"Rectangle 9,19,15,23"}));
}

TEST_F(PictureFilesTest, ColourCodesMapToThePalette) {
    const std::string codes("\x00\x01\x02\x03\x04\x05\x06\x07\x09", 9);
    const std::string file = Write("c.bin", Header(9, 1) + codes);
    TBitmapObject bitmap;
    bool ok = false;
    LoadColorPicture(file, bitmap, ok);
    ASSERT_TRUE(ok);
    // The codes are not palette indexes: 3 gives 5, 5 gives 3, 6 gives 14 and 7 gives 15.
    const int expected[] = {0, 1, 2, 5, 4, 3, 14, 15, 15};  // 9 is no code: the previous colour
    for (int x = 0; x < 9; ++x) EXPECT_EQ(bitmap->Pixel(x, 0), GetIndexColor(expected[x])) << x;

    // Packed: 8 pixels of 3 bits in 3 bytes, pixel 0 in the lowest bits.
    std::uint32_t value = 0;
    // Codes 0 to 7 fill 24 bits and become the bytes 88 C6 FA. Pixels 2 and 5 straddle a byte
    // boundary, so a reader that treats each byte alone gets them wrong.
    for (int k = 0; k < 8; ++k) value |= std::uint32_t(k) << (3 * k);
    const std::string packed{char(value & 0xFF), char(value >> 8 & 0xFF), char(value >> 16)};
    LoadPackedPicture(Write("p.bin", Header(8, 1) + packed), bitmap, ok);
    // The packed codes are the first eight of the byte-wide picture, so the same expected colours
    // apply.
    for (int x = 0; x < 8; ++x) EXPECT_EQ(bitmap->Pixel(x, 0), GetIndexColor(expected[x])) << x;
}

TEST_F(PictureFilesTest, TruncatedTargetPicturesLeaveTheMissingPixelsUnset) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {{"empty", ""},
                          {"half header", std::string("\x08", 1)},
                          {"header only", Header(8, 4)},
                          {"one row", Header(8, 4) + std::string(8, '\x04')}};
    // The file exists in each case, so the colour loader reports success even without a whole
    // header. For the other loaders it is enough that they come to an end on the short data.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TBitmapObject bitmap;
        bool ok = false;
        const std::string file = Write("t.bin", c.bytes);
        LoadColorPicture(file, bitmap, ok);
        EXPECT_TRUE(ok);
        LoadMonoPicture(file, bitmap, ok, 1);
        LoadPackedPicture(file, bitmap, ok);
        int w = -1, h = -1;
        DrawColorPicture(file, 0, 0, canvas, ok, w, h);
    }
    TBitmapObject bitmap;
    bool ok = false;
    LoadColorPicture(Write("row.bin", Header(8, 4) + std::string(8, '\x04')), bitmap, ok);
    EXPECT_EQ(bitmap->Pixel(7, 0), GetIndexColor(4));
    // The 8 bytes fill row 0 only. Reading stops there, and the later rows keep the white of a new
    // bitmap.
    EXPECT_EQ(bitmap->Pixel(0, 1), kColorRefWhite);  // not in the file: unset
    LoadColorPicture(WindowsPathOf(folder / "missing.bin"), bitmap, ok);
    // Success depends on the file being there: a missing one clears ok, while a truncated one does
    // not.
    EXPECT_FALSE(ok);
}

// A header that announces a picture far beyond any screen (a file of
// another kind read as a target picture) is refused before a bitmap of
// that size is made; the largest picture allowed still loads.
TEST_F(PictureFilesTest, TargetPicturesBeyondTheLimitAreRefusedWithoutABitmap) {
    struct Case {
        const char* name;
        int w, h;
        bool refused;
    };
    // Read as low byte first, the JPEG start FF D8 FF E0 is a width of 0xD8FF and a height of
    // 0xE0FF, far over the limit.
    const Case cases[] = {{"65535 x 65535", 65535, 65535, true},
                          {"a JPEG file's first bytes", 0xD8FF, 0xE0FF, true},
                          {"one pixel beyond", 4096, 4097, true},
                          {"the largest", 4096, 4096, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Sixteen data bytes are enough even for 4096 x 4096, because pixels the file does not
        // hold are left unset.
        const std::string file = Write("big.bin", Header(c.w, c.h) + std::string(16, '\x05'));
        TBitmapObject bitmap;
        // The flag starts as the opposite of the expected answer, so the loader has to write it.
        bool ok = !c.refused;
        LoadColorPicture(file, bitmap, ok);
        EXPECT_EQ(ok, !c.refused);
        // A refusal leaves a bitmap of width 0, not one of the announced size.
        EXPECT_EQ(bitmap->Width(), c.refused ? 0 : c.w);
        ok = !c.refused;
        LoadMonoPicture(file, bitmap, ok, 1);
        EXPECT_EQ(ok, !c.refused);
        EXPECT_EQ(bitmap->Height(), c.refused ? 0 : c.h);
        LoadMonoPicture(file, bitmap, ok, 0.5L);
        // The accepted picture shrinks to 2048 here and is 4096 wide again after the packed load,
        // so a load replaces the size the bitmap had before.
        EXPECT_EQ(bitmap->Width(), c.refused ? 0 : c.w / 2);
        LoadPackedPicture(file, bitmap, ok);
        EXPECT_EQ(ok, !c.refused);
        EXPECT_EQ(bitmap->Width(), c.refused ? 0 : c.w);
        // A size of -1 cannot come from a file. The drawing call must overwrite it, with 0 x 0 on
        // a refusal.
        int w = -1, h = -1;
        DrawColorPicture(file, 0, 0, canvas, ok, w, h);
        EXPECT_EQ(ok, !c.refused);
        EXPECT_EQ(w, c.refused ? 0 : c.w);
        EXPECT_EQ(h, c.refused ? 0 : c.h);
    }
}

TEST_F(PictureFilesTest, ContainersOfAThousandBytesOrFewerAreRefused) {
    // The first 171 bytes are the fixed part. Byte 0 is checked before drawing, bytes 1 and 2 hold
    // a number with the low byte first, and bytes 5 and 86 are the lengths of the texts that
    // follow them. The picture header sits at 167 and its rows start at 171.
    std::string container(171, '\0');
    container[0] = 1;
    container[1] = 0x34;
    container[2] = 0x12;
    container[3] = 7;
    container[5] = 3;
    container.replace(6, 3, "abc");
    container[86] = 2;
    container.replace(87, 2, "xy");
    container.replace(167, 4, Header(8, 1));
    const std::string rows(1000, '\x01');
    TContainerHeader header;
    bool ok = false;
    DrawContainerPicture(Write("k1.bin", container + std::string(829, '\0')), canvas, false, ok,
                         header);
    EXPECT_FALSE(ok);  // exactly 1000 bytes
    // With 1000 bytes of rows the file has 1171 bytes and passes the size check.
    const std::string file = Write("k2.bin", container + rows);
    DrawContainerPicture(file, canvas, false, ok, header);
    ASSERT_TRUE(ok);
    EXPECT_EQ(header.value, 0x1234);
    EXPECT_EQ(header.byte3, 7);
    EXPECT_EQ(header.text1, "abc");
    EXPECT_EQ(header.text2, "xy");
    // The row byte 0x01 has its lowest bit set, and a set bit is drawn white, so pixel 0,0 is
    // FFFFFF.
    EXPECT_EQ(canvas.CallsOf("SetPixel").front(), "SetPixel 0,0 FFFFFF");
    // A zero in byte 0 refuses the container while the third argument is false. With true the same
    // bytes are drawn.
    container[0] = 0;
    DrawContainerPicture(Write("k3.bin", container + rows), canvas, false, ok, header);
    EXPECT_FALSE(ok);
    DrawContainerPicture(Write("k3.bin", container + rows), canvas, true, ok, header);
    EXPECT_TRUE(ok);
}

TEST_F(PictureFilesTest, PixelFormatNamesAndInfo) {
    EXPECT_EQ(PixelFormatName(6), "24bit");
    EXPECT_EQ(PixelFormatName(0x81), "1bit");
    // A number without a name gives question marks and no error.
    EXPECT_EQ(PixelFormatName(9), "???????");
    EXPECT_EQ(PixelFormatText(3), "3:8bit;");
    MemoryBitmap image(5, 4);
    // The byte F6 is the o with two dots in code page 1252. The escape ends before the h because h
    // is no hexadecimal digit.
    EXPECT_EQ(BitmapInfoText("B", image), "B\r H\xF6he=4 Breite=5 PixelFormat=6:24bit;");
}

TEST_F(PictureFilesTest, BitmapFilesOfEveryDepthReadBack) {
    // 13 * 7 = 91 colours fit into a palette of 256, so 8 bits lose nothing. A width of 13 also
    // makes rows of 39, 13 and 2 bytes, which all need padding to a multiple of 4.
    const MemoryBitmap image = Gradient(13, 7);
    for (int bits : {24, 8, 1}) {
        SCOPED_TRACE(bits);
        const std::string bytes = WriteBmp(image, bits);
        MemoryBitmap back(0, 0);
        std::string error;
        ASSERT_TRUE(ReadBmp(bytes, back, error)) << error;
        ASSERT_EQ(back.Width(), 13);
        ASSERT_EQ(back.Height(), 7);
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 13; ++x) {
                const TColorRef c = back.Pixel(x, y);
                // One bit cannot keep the gradient, so only the two possible colours are checked,
                // not which pixel gets which.
                if (bits == 1)
                    EXPECT_TRUE(c == kColorRefBlack || c == kColorRefWhite);
                else
                    EXPECT_EQ(c, image.Pixel(x, y));
            }
    }
    // More than 256 colours: an evenly spread palette, each component near.
    const MemoryBitmap many = Gradient(40, 40);
    MemoryBitmap back(0, 0);
    std::string error;
    ASSERT_TRUE(ReadBmp(WriteBmp(many, 8), back, error));
    EXPECT_NEAR(ColorRefRed(back.Pixel(39, 0)), 255, 20);
}

// The bytes of a valid 2 x 2 bitmap file changed by a damage.
std::string Damaged(void (*damage)(std::string&)) {
    // The source is small and always the same, so the fixed byte offsets in the cases hit the same
    // header fields. The damages are lambdas without captures, which convert to the plain function
    // pointer.
    std::string bytes = WriteBmp(Gradient(2, 2), 24);
    damage(bytes);
    return bytes;
}

TEST_F(PictureFilesTest, DamagedBitmapFilesAreRefusedWithAMessage) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string_view message;
    };
    const Case cases[] = {
        {"empty", "", kPictureDamaged},
        {"file header cut", "BM\x10", kPictureDamaged},
        {"info header cut", Damaged([](std::string& b) { b.resize(30); }), kPictureDamaged},
        {"rows cut", Damaged([](std::string& b) { b.resize(b.size() - 3); }), kPictureDamaged},
        {"data beyond the end", Damaged([](std::string& b) { b[10] = char(0xF0); }),
         kPictureDamaged},
        {"zero width", Damaged([](std::string& b) { b[18] = 0; }), kPictureDamaged},
        {"huge", Damaged([](std::string& b) {
             // These are the top bytes of width and height, so both become 0x7F000002, over two
             // thousand million. The size must be refused before memory for it is requested.
             b[21] = 0x7F;
             b[25] = 0x7F;
         }),
         kPictureDamaged},
        {"header size 20", Damaged([](std::string& b) { b[14] = 20; }), kPictureDamaged},
        {"run-length", Damaged([](std::string& b) { b[30] = 1; }), kPictureUnsupported},
        {"16 bits", Damaged([](std::string& b) { b[28] = 16; }), kPictureUnsupported},
        {"palette cut", Damaged([](std::string& b) {
             // Byte 28 is the number of bits a pixel. With 8 a colour table of four-byte entries
             // follows the 54 header bytes, and a length of 60 leaves room for one entry and a
             // half.
             b[28] = 8;
             b.resize(60);
         }),
         kPictureDamaged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The picture starts as 3 x 3, a size no case contains, so a width of 3 afterwards shows
        // that a failed read left it alone.
        MemoryBitmap image(3, 3);
        std::string error;
        EXPECT_FALSE(ReadBmp(c.bytes, image, error));
        EXPECT_EQ(error, Cp1252(c.message));
        EXPECT_EQ(image.Width(), 3);  // unchanged

        // The file loader folds damaged and unsupported into the same code 1 and hands back an
        // empty bitmap.
        int code = 0;
        TBitmapObject bitmap;
        LoadBitmapFile(Write("d.bmp", c.bytes), -1, bitmap, code);
        EXPECT_EQ(code, 1);
        EXPECT_TRUE(BitmapIsEmpty(bitmap.get()));
    }
}

TEST_F(PictureFilesTest, JpegPicturesReadBackWithinTheirTolerance) {
    // Smooth colours keep the loss of quality 95 small enough for a tolerance of 12 on each
    // component.
    const MemoryBitmap image = Gradient(32, 24);
    for (bool progressive : {false, true}) {
        const std::optional<std::string> jpeg = WriteJpeg(image, 95, progressive);
        ASSERT_TRUE(jpeg);
        TBitmapObject bitmap;
        int code = 1;
        LoadBitmapFile(Write("g.jpg", *jpeg), -1, bitmap, code);
        ASSERT_EQ(code, 0);
        ASSERT_EQ(bitmap->Width(), 32);
        ASSERT_EQ(bitmap->Height(), 24);
        // Every fifth pixel in both directions is a sufficient sample, as the gradient changes
        // evenly.
        for (int y = 0; y < 24; y += 5)
            for (int x = 0; x < 32; x += 5) {
                const TColorRef a = image.Pixel(x, y), b = bitmap->Pixel(x, y);
                EXPECT_NEAR(ColorRefRed(a), ColorRefRed(b), 12);
                EXPECT_NEAR(ColorRefGreen(a), ColorRefGreen(b), 12);
                EXPECT_NEAR(ColorRefBlue(a), ColorRefBlue(b), 12);
            }
    }
    // An empty picture has no JPEG form, so the result holds no value.
    EXPECT_FALSE(WriteJpeg(MemoryBitmap(0, 0), 90, false));
}

TEST_F(PictureFilesTest, DamagedJpegFilesAreRefusedWithoutACrash) {
    const std::string good = *WriteJpeg(Gradient(32, 24), 90, false);
    std::string flipped = good;
    // Every seventh byte from 200 on is inverted. The last two bytes, the end marker, stay whole,
    // so the damage lies inside the file and not at its end.
    for (std::size_t i = 200; i < flipped.size() - 2; i += 7) flipped[i] = char(~flipped[i]);
    const std::string cases[] = {
        good.substr(0, 3),
        good.substr(0, 100),
        good.substr(0, good.size() / 2),
        std::string("\xFF\xD8\xFF\xE0", 4) + std::string(50, '\0'),
        flipped,
    };
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(bytes.size());
        MemoryBitmap image(3, 3);
        std::string error;
        // A half file must be refused too, not completed with grey, and the picture passed in
        // keeps its size.
        EXPECT_FALSE(ReadJpeg(bytes, image, error));
        EXPECT_EQ(error, Cp1252(kPictureDamaged));
        EXPECT_EQ(image.Width(), 3);
    }
}

TEST_F(PictureFilesTest, PlacementByPercentagesFitAndCentre) {
    const TRect area{0, 0, 400, 200};
    TPicturePlacement p;
    p.scaleMode = 0;
    p.zoom = 50;
    p.scaleY = 200;
    p.positionMode = 0;
    p.left = 25;
    p.top = -10;
    // Percentages refer to the area: 25 % of 400 is 100 and -10 % of 200 is -20, so a picture may
    // start outside. In this mode zoom is the horizontal factor and scaleY the vertical one.
    TPlacedPicture r = ComputePicturePlacement(area, p, 100, 100);
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.top, -20);
    EXPECT_EQ(r.scaleX, 0.5L);
    EXPECT_EQ(r.scaleY, 2);

    p.scaleMode = 1;  // fit inside: the smaller factor
    p.zoom = 100;
    p.positionMode = 1;
    // The sides allow 400 / 100 = 4 and 200 / 100 = 2, and 2 is taken. The picture is then 200 x
    // 200, which leaves (400 - 200) / 2 = 100 on the left and nothing above.
    r = ComputePicturePlacement(area, p, 100, 100);
    EXPECT_EQ(r.scaleX, 2);
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.top, 0);
    p.scaleMode = 2;  // fill: the larger
    // Factor 4 makes the picture 400 x 400, so it covers the full width and overhangs the height
    // of 200.
    r = ComputePicturePlacement(area, p, 100, 100);
    EXPECT_EQ(r.scaleY, 4);
    EXPECT_EQ(r.left, 0);  // negative room counts as 0

    MemoryBitmap picture(10, 20);
    // With 2 as the last argument the point 50,50 is the centre: a 10 x 20 picture reaches from
    // 45,40 to 55,60.
    EXPECT_EQ(DrawPicture(canvas, &picture, 50, 50, 1, 1, 2), (TRect{45, 40, 55, 60}));
    // Doubled in width it is 20 x 20. With 4 the point is the middle of the top edge.
    EXPECT_EQ(DrawPicture(canvas, &picture, 50, 50, 2, 1, 4), (TRect{40, 50, 60, 70}));
    // Without a picture the rectangle is 20 x 20 from the given point. Nothing is drawn for it, as
    // the call lists below have no entry for it.
    EXPECT_EQ(DrawPicture(canvas, nullptr, 5, 6, 1, 1, 0), (TRect{5, 6, 25, 26}));
    EXPECT_EQ(canvas.CallsOf("Draw"), (Lines{"Draw 45,40 10x20"}));
    // Scale 1 in both directions goes through Draw, and a differing scale through StretchDraw.
    EXPECT_EQ(canvas.CallsOf("StretchDraw"), (Lines{"StretchDraw 40,50,60,70 10x20"}));
}

}  // namespace
}  // namespace valdoran
