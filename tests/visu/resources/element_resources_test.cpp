// Loading and freeing the pictures and fonts of elements.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "foundation/drawing/fonts.h"
#include "project/visu/visu_element_helpers.h"
#include "visu/resources/element_resources.h"
#include "visu/support/visu_fixture.h"

namespace valdoran {
namespace {

// Checks that element records gain their pictures and fonts once and give them up completely.
// Records are plain bytes that refer to objects held elsewhere, so the tests compare object
// pointers and global counts before loading, after a repeated call and after freeing. The picture
// tests work in a folder of their own with a bitmap hook in place; the last test covers the
// clearing of list state by element kind.
class PictureFiles : public ::testing::Test {
  protected:
    std::filesystem::path dir;
    void SetUp() override {
        ResetPainting();
        NewBitmapHook = [](int w, int h) { return std::make_unique<TBitmap>(w, h); };
        // File names of elements hold at most 80 characters.
        dir = std::filesystem::temp_directory_path() / ("vp" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        WriteTestPicture((dir / "pic.bmp").string());
    }
    void TearDown() override {
        NewBitmapHook = nullptr;
        std::filesystem::remove_all(dir);
    }
    std::string File(const char* name) const { return (dir / name).string(); }
};

TEST_F(PictureFiles, LowerCaseBmpLoadsBothOtherExtensionsGiveAnEmptyFirst) {
    TestElement e(22);
    SetVisuFileName(e.Span(), 1, File("pic.bmp"));
    SetVisuFileName(e.Span(), 2, File("pic.bmp"));
    LoadVisuBitmapPairIfKind22(e.Span());
    ASSERT_NE(VisuElementBitmap(e.CSpan(), 1), nullptr);
    EXPECT_EQ(VisuElementBitmap(e.CSpan(), 1)->Width(), 10);
    ASSERT_NE(VisuElementBitmap(e.CSpan(), 2), nullptr);
    // Held for comparison: changing the first name and loading again must not replace the second
    // picture.
    IBitmap* second = VisuElementBitmap(e.CSpan(), 2);
    SetVisuFileName(e.Span(), 1, File("pic.dbm"));
    LoadVisuBitmapPair(e.Span());
    ASSERT_NE(VisuElementBitmap(e.CSpan(), 1), nullptr);
    // The name has another ending, so the first slot gets an object without contents rather than a
    // null pointer.
    EXPECT_TRUE(VisuElementBitmap(e.CSpan(), 1)->Empty());
    EXPECT_EQ(VisuElementBitmap(e.CSpan(), 2), second);
    VisuDatensatzSlot set{};
    // Copying the bytes copies the references too, so freeing through the set releases the
    // pictures that were loaded through e.
    std::copy(e.bytes.begin(), e.bytes.end(), VisuRecord(set, 1).begin());
    FreeVisuElementBitmaps(1, set);
    EXPECT_EQ(VisuElementBitmap(VisuRecord(set, 1), 1), nullptr);
    EXPECT_EQ(VisuElementBitmap(VisuRecord(set, 1), 2), nullptr);
}

TEST_F(PictureFiles, PicturesOf3DPicturesAreFreed) {
    const std::size_t before = VisuResourceCount();
    VisuDatensatzSlot set{};
    auto e = VisuRecord(set, 1);
    e[0] = 54;
    SetVisuFileName(e, 1, File("pic.BMP"));
    LoadVisuElementBitmaps(1, set);
    // Only one file name is set, so the count rises by one.
    EXPECT_EQ(VisuResourceCount(), before + 1);
    // A name of another kind keeps an existing picture object.
    SetVisuFileName(e, 1, File("pic.jpg"));
    IBitmap* held = VisuElementBitmap(e, 1);
    LoadVisuBitmapElement(e);
    EXPECT_EQ(VisuElementBitmap(e, 1), held);
    FreeVisuElementBitmaps(1, set);
    EXPECT_EQ(VisuResourceCount(), before);
}

TEST(ElementFontsTest, MadeOnceAndFreed) {
    const int fonts = FontCount;
    VisuDatensatzSlot set{};
    auto e = VisuRecord(set, 1);
    e[0] = 7;
    TFontDesc desc;
    MakeFontDesc("Arial", 12, false, 0, desc);
    SetVisuObjectFont(e, desc);
    MakeVisuElementFonts(1, set);
    const TFont* font = VisuElementFontObject(e);
    ASSERT_NE(font, nullptr);
    // A second call finds the font already there and keeps it; the count of one extra font below
    // confirms it.
    MakeVisuElementFonts(1, set);
    EXPECT_EQ(VisuElementFontObject(e), font);
    EXPECT_EQ(FontCount, fonts + 1);
    FreeVisuElementFonts(1, set);
    EXPECT_EQ(VisuElementFontObject(e), nullptr);
    EXPECT_EQ(FontCount, fonts);
}

TEST(ListStateTest, ClearedByKind) {
    VisuDatensatzSlot set{};
    VisuRecord(set, 1)[0] = 43;
    VisuRecord(set, 2)[0] = 41;
    VisuRecord(set, 1)[100] = 7;
    VisuRecord(set, 2)[100] = 7;
    // Both calls visit records 1 and 2 but touch only their own kind: 43 here, 41 in the second
    // call.
    ClearListenfeldState(2, set);
    EXPECT_EQ(VisuRecord(set, 1)[100], 0);
    EXPECT_EQ(VisuRecord(set, 2)[100], 7);
    ClearAuswahlfeldState(2, set);
    EXPECT_EQ(VisuRecord(set, 2)[100], 0);
}

}  // namespace
}  // namespace valdoran
