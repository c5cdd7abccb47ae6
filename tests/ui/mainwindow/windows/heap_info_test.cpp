// The heap information view.
#include "ui/mainwindow/windows/heap_info.h"

#include <gtest/gtest.h>

#include "ui/mainwindow/windows/address_sanitizer.h"
#include "platform/bitmap.h"

namespace valdoran {
namespace {

// True when some pixel of the rows y0..y1-1 is not white.
bool Inked(const TBitmap& bmp, int y0, int y1) {
    // Any shade but pure white counts, so a tinted background reads as ink too.
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < bmp.Width(); ++x)
            if (bmp.Pixel(x, y) != kColorRefWhite) return true;
    return false;
}

TEST(HeapInfoTest, StartUseIsTheHeapInUse) {
    if (kUnderAddressSanitizer) GTEST_SKIP() << "the sanitizer's allocator keeps no heap statistics";
    NoteStartHeapUse();
    EXPECT_GT(StartHeapUse, 0);
}

TEST(HeapInfoTest, ThreeRowsBelowAnEmptyFirstRow) {
    // Sets the global to a fixed 524288, so the drawing does not depend on the test above having
    // run.
    StartHeapUse = 512 * 1024;
    TBitmap bmp(300, 100);
    DrawHeapInfo(*bmp.Canvas(), 20, StartHeapUse + 4096);
    EXPECT_FALSE(Inked(bmp, 0, 20));
    EXPECT_TRUE(Inked(bmp, 20, 40));
    EXPECT_TRUE(Inked(bmp, 40, 60));
    EXPECT_TRUE(Inked(bmp, 60, 80));
    // The bitmap's last band, rows 80 to 99: ink here means a fourth line or text overrunning its
    // 20 pixels.
    EXPECT_FALSE(Inked(bmp, 80, 100));
}

}  // namespace
}  // namespace valdoran
