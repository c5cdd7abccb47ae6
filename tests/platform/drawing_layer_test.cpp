// The foundation's drawing layer on the Qt canvas: pixel probes of images
// drawn offscreen without smoothing, picture files read back by readers
// that are not ours (Qt's for bitmap files, djpeg for JPEG).

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "foundation/text/cp1252.h"
#include "foundation/drawing/bmp_file.h"
#include "foundation/drawing/callouts.h"
#include "foundation/drawing/drawing_primitives.h"
#include "foundation/drawing/fonts.h"
#include "foundation/drawing/jpeg_file.h"
#include "foundation/drawing/palette.h"
#include "foundation/drawing/text_screen.h"
#include "foundation/files/path_map.h"
#include "foundation/support/temp_folder.h"
#include "platform/bitmap.h"
#include "platform/qt_canvas.h"

namespace valdoran {
namespace {

// A picture with a colour in every pixel.
MemoryBitmap Gradient(int w, int h) {
    // Red rises from 0 to 255 with x and green with y, while blue stays at 90, so no pixel is pure
    // black or white. The divisions need a width and height of at least 2. With w = 13, x = 6
    // gives 6 * 255 / 12 = 127.
    MemoryBitmap image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.SetPixel(
                x, y,
                MakeColorRef(std::uint8_t(x * 255 / (w - 1)), std::uint8_t(y * 255 / (h - 1)), 90));
    return image;
}

// Palette, text screen, drawing state and output target are shared by the whole program, so each
// test sets them up afresh and does not depend on the tests before it. The bitmap member is built
// before the constructor body runs, so its canvas exists when it becomes the target.
class DrawingLayerTest : public ::testing::Test {
  protected:
    DrawingLayerTest() {
        InitPalette();
        InitTextScreen();
        DrawState = TDrawingState{};
        SetOutputTarget(bitmap.Canvas());
    }
    // This body runs before the bitmap member is destroyed, so the target is taken away while its
    // canvas still exists.
    ~DrawingLayerTest() override { SetOutputTarget(nullptr); }
    TBitmap bitmap{100, 60};
};

TEST_F(DrawingLayerTest, AlternateRowsAreShadedToTheCanvasEdge) {
    TextScreen.LineHeight = 10;
    TextScreen.CharWidth = 7;
    ShadeAlternateRows(1, 6, 9);  // rows 2, 4, 6
    for (int row = 1; row <= 6; ++row) {
        // The middle of the row: with a line height of 10, row 2 covers y from 10 to 19 and is
        // probed at 15.
        const int y = (row - 1) * 10 + 5;
        const TColorRef expected = row % 2 == 0 ? GetIndexColor(9) : kColorRefWhite;
        EXPECT_EQ(bitmap.Pixel(0, y), expected) << row;
        EXPECT_EQ(bitmap.Pixel(99, y), expected) << row;  // cut at the edge
    }
}

TEST_F(DrawingLayerTest, ShapesWithoutOutlineAndCirclesCoverTheirPixels) {
    // The right and bottom edges are not part of the shape: from 10 to 20 it covers the pixels 10
    // to 19, so (19, 19) is filled and (20, 20) stays white.
    DrawRectStyled(10, 10, 20, 20, 12, 16, 1);
    EXPECT_EQ(bitmap.Pixel(10, 10), GetIndexColor(12));  // no outline at the corner
    EXPECT_EQ(bitmap.Pixel(19, 19), GetIndexColor(12));
    EXPECT_EQ(bitmap.Pixel(20, 20), kColorRefWhite);
    DrawRectStyled(30, 10, 40, 20, 14, 1, 1);
    EXPECT_EQ(bitmap.Pixel(30, 10), GetIndexColor(1));
    EXPECT_EQ(bitmap.Pixel(35, 15), GetIndexColor(14));
    DrawFilledCircle(70, 30, 10, 2, 0, 1);
    EXPECT_EQ(bitmap.Pixel(70, 30), GetIndexColor(2));
    EXPECT_EQ(bitmap.Pixel(70, 20), GetIndexColor(0));  // the outline at the top
    // The point is 8 pixels away in both directions, about 11.3 from the centre, and so beyond the
    // radius of 10 though still inside the enclosing square.
    EXPECT_EQ(bitmap.Pixel(62, 22), kColorRefWhite);    // outside, near the box corner
    TPolygonRec poly;
    QuadPolygon(50, 45, 90, 45, 90, 55, 50, 55, poly);
    FillPolygonStyled(poly, 4, 4, 1);
    EXPECT_EQ(bitmap.Pixel(70, 50), GetIndexColor(4));
}

TEST_F(DrawingLayerTest, WindowsTextsAreDrawnWithTheirOwnCharacters) {
    TFont font;
    font.name = "Arial";
    font.height = -20;
    TBitmap ours(120, 40), theirs(120, 40);
    ICanvas& canvas = *ours.Canvas();
    canvas.SetFont(font);
    canvas.SetBrush({kColorRefWhite, TBrushStyle::Clear, nullptr});
    canvas.TextOut(5, 5, "Größe 5 €"_cp);
    QImage reference = theirs.Image();
    {
        // The block ends the painter before the image is compared.
        QPainter p(&reference);
        p.setFont(QtCanvas::MakeQFont(font));
        p.setPen(Qt::black);
        // Qt places a text by its baseline and TextOut by its top, so the ascent is added to y.
        p.drawText(QPoint(5, 5 + QFontMetrics(p.font()).ascent()), QString::fromUtf8("Größe 5 €"));
    }
    EXPECT_EQ(ours.Image(), reference);
    // Two blank images would be equal as well, so the inked pixels are counted too.
    int ink = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 120; ++x) ink += ours.Pixel(x, y) != kColorRefWhite;
    EXPECT_GT(ink, 50);
}

// The pixels of the image that are neither white nor the colour.
int InkPixels(const TBitmap& image, const TRect& area, TColorRef except) {
    // The right and bottom edges of the area are not counted.
    int ink = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            const TColorRef c = image.Pixel(x, y);
            if (c != kColorRefWhite && c != except) ++ink;
        }
    return ink;
}

TEST_F(DrawingLayerTest, AnOpaqueBackgroundFillsTextCellsUntilTheNextBrush) {
    ICanvas& c = *bitmap.Canvas();
    SetBrushSolidColor(GetIndexColor(12));
    SetBrushClear();
    DrawTextAt(2, 2, "M");
    EXPECT_EQ(c.Pixel(3, 3), kColorRefWhite);  // transparent: the surface shows

    SetBrushSolidColor(GetIndexColor(9));
    SetBrushClear();
    // This has to come after the brush calls, since a change of brush switches the opaque
    // background off again.
    SetOpaqueBackground();
    EXPECT_TRUE(c.BackgroundOpaque());
    DrawTextAt(40, 2, "M");
    EXPECT_EQ(c.Pixel(41, 3), GetIndexColor(9));  // the cell in the brush colour

    SetBrushSolidColor(GetIndexColor(12));
    SetBrushClear();  // a brush change ends the opaque background
    EXPECT_FALSE(c.BackgroundOpaque());
    DrawTextAt(70, 2, "M");
    EXPECT_EQ(c.Pixel(71, 3), kColorRefWhite);
}

TEST_F(DrawingLayerTest, ACalloutIsFilledAroundItsTextAndReachesItsPoint) {
    TBitmap page(300, 120);
    // The callout points at y = 110, below the fixture's bitmap of 60 rows, so a larger page
    // becomes the target.
    SetOutputTarget(page.Canvas());
    TFont font;
    font.name = "DejaVu Sans";
    font.height = -12;
    DrawCallout(40, 110, &font, 14, 0, "Hallo Welt", 2);
    const int line = page.Canvas()->TextExtent("Xg").y;
    // Counted up from the point: two lines for the pointer, then the bubble of one line with half
    // a line of margin above and below. A line of 15 gives 110 - 30 - (15 + 14) = 51; the halves
    // are rounded down.
    const int top = 110 - 2 * line - (line + 2 * (line / 2));
    // Inside the bubble, left of the text: the fill colour.
    EXPECT_EQ(page.Pixel(40 + 2 * (line / 2) + 2, top + line), GetIndexColor(14));
    // The text is drawn inside, the pointer runs down to the point.
    EXPECT_GT(InkPixels(page, TRect{40, top, 300, 110 - 2 * line}, GetIndexColor(14)), 30);
    // With white as the excepted colour, both fill and outline of the pointer count.
    EXPECT_GT(InkPixels(page, TRect{40, 104, 52, 110}, kColorRefWhite), 0);
    EXPECT_EQ(page.Pixel(5, 5), kColorRefWhite);
}

TEST_F(DrawingLayerTest, DefaultFacesMapToInstalledOnesOfTheSameMetrics) {
    struct Case {
        const char* name;
        const char* family;
    };
    const Case cases[] = {{"Ariel", "DejaVu Sans"},
                          {"Arial", "DejaVu Sans"},
                          {"Courier", "DejaVu Sans Mono"},
                          {"Times New Roman", "DejaVu Serif"}};
    for (const Case& c : cases) {
        TFont font;
        font.name = c.name;
        // QFontInfo tells the family really used and not the one asked for, so a font that is not
        // installed shows up here.
        EXPECT_EQ(QFontInfo(QtCanvas::MakeQFont(font)).family(), QString::fromLatin1(c.family))
            << c.name << ": run scripts/setup (fonts-dejavu-core)";
    }
    // Fixed pitch: every character the same width.
    TFontObject fixed;
    MakeDefaultFont(true, fixed);
    bitmap.Canvas()->SetFont(*fixed);
    EXPECT_EQ(bitmap.Canvas()->TextExtent("iiii").x, bitmap.Canvas()->TextExtent("WWWW").x);
    FreeFont(fixed);
}

TEST_F(DrawingLayerTest, OurBitmapFilesReadBackInQt) {
    // Rows of a bitmap file are padded to a multiple of four bytes. The odd width makes this
    // matter: 13 pixels of three bytes take 39 and need one more.
    const TBitmap picture = TBitmap::FromPixels(Gradient(13, 9));
    for (int format : {6, 3, 1}) {
        SCOPED_TRACE(format);
        const auto bytes = picture.BmpFileBytes(format);
        ASSERT_TRUE(bytes);
        const QImage read =
            QImage::fromData(QByteArray(bytes->data(), qsizetype(bytes->size())), "BMP");
        ASSERT_EQ(read.size(), QSize(13, 9));
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 13; ++x) {
                const TColorRef c = TBitmap(read).Pixel(x, y);
                // Format 1 keeps only black and white, so the test asks for one of the two without
                // fixing which; the other formats must give back the exact colour.
                if (format == 1)
                    EXPECT_TRUE(c == kColorRefWhite || c == kColorRefBlack);
                else
                    EXPECT_EQ(c, picture.Pixel(x, y)) << x << "," << y;
            }
    }
}

TEST_F(DrawingLayerTest, BitmapFilesOfQtAndJpegPicturesLoad) {
    testing_support::TempFolder folder;
    QImage image(7, 5, QImage::Format_RGB32);
    image.fill(QColor(10, 200, 30));
    // One red pixel in the last column of the last row shows whether rows or columns were swapped
    // in loading.
    image.setPixel(6, 4, qRgb(255, 0, 0));
    ASSERT_TRUE(image.save(QString::fromStdString(folder / "qt.bmp"), "BMP"));
    TBitmap loaded;
    ASSERT_TRUE(loaded.LoadFromFile(WindowsPathOf(folder / "qt.bmp")));
    EXPECT_EQ(loaded.Width(), 7);
    EXPECT_EQ(loaded.Pixel(6, 4), MakeColorRef(255, 0, 0));
    EXPECT_EQ(loaded.Pixel(0, 0), MakeColorRef(10, 200, 30));

    const auto jpeg = WriteJpeg(Gradient(16, 16), 90, false);
    folder.Write("g.jpg", *jpeg);
    ASSERT_TRUE(loaded.LoadFromFile(WindowsPathOf(folder / "g.jpg")));
    // Only the size is checked, since JPEG does not keep colours exactly.
    EXPECT_EQ(loaded.Width(), 16);

    // Pictures of other kinds are not read; the bitmap stays as it was.
    ASSERT_TRUE(image.save(QString::fromStdString(folder / "p.png"), "PNG"));
    EXPECT_FALSE(loaded.LoadFromFile(WindowsPathOf(folder / "p.png")));
    EXPECT_EQ(loaded.Width(), 16);
}

// The pixels of a binary PPM (P6, maxval 255).
bool ReadPpm(const std::string& bytes, int& w, int& h, std::string& pixels) {
    int maxval = 0, consumed = 0;
    // The count from %n is not part of sscanf's result, so three numbers read means 3. It gives
    // the offset just behind maxval, and one whitespace byte follows before the pixels: in "P6\n40
    // 30\n255\n" it is 12 and the pixels start at 13.
    if (std::sscanf(bytes.c_str(), "P6 %d %d %d%n", &w, &h, &maxval, &consumed) != 3) return false;
    pixels = bytes.substr(std::size_t(consumed) + 1);
    return maxval == 255 && pixels.size() == std::size_t(w) * std::size_t(h) * 3;
}

TEST_F(DrawingLayerTest, OurJpegFilesReadBackInDjpeg) {
    testing_support::TempFolder folder;
    const MemoryBitmap image = Gradient(40, 30);
    for (bool progressive : {false, true}) {
        SCOPED_TRACE(progressive);
        folder.Write("ours.jpg", *WriteJpeg(image, 92, progressive));
        const std::string command =
            "djpeg -ppm '" + (folder / "ours.jpg") + "' > '" + (folder / "ours.ppm") + "'";
        ASSERT_EQ(std::system(command.c_str()), 0)
            << "djpeg failed: run scripts/setup (libjpeg-turbo-progs)";
        std::ifstream in(folder / "ours.ppm", std::ios::binary);
        const std::string ppm{std::istreambuf_iterator<char>(in), {}};
        int w = 0, h = 0;
        std::string pixels;
        ASSERT_TRUE(ReadPpm(ppm, w, h, pixels));
        ASSERT_EQ(w, 40);
        ASSERT_EQ(h, 30);
        int worst = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const TColorRef c = image.Pixel(x, y);
                // Three bytes for each pixel, row after row without padding. They are read as
                // unsigned, because a plain char may turn values above 127 negative.
                const auto* p = reinterpret_cast<const unsigned char*>(pixels.data()) +
                                (std::size_t(y) * std::size_t(w) + x) * 3;
                worst =
                    std::max({worst, std::abs(p[0] - ColorRefRed(c)),
                              std::abs(p[1] - ColorRefGreen(c)), std::abs(p[2] - ColorRefBlue(c))});
            }
        // JPEG is lossy, so the largest difference in any one channel is limited instead of asking
        // for equal colours.
        EXPECT_LE(worst, 16);
    }
}

}  // namespace
}  // namespace valdoran
