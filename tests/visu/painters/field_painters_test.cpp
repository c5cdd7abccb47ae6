// Text, value and list fields and the bitmap element.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "foundation/drawing/picture_files.h"
#include "foundation/files/path_map.h"
#include "project/model/model.h"
#include "project/visu/visu_element_helpers.h"
#include "visu/painters/element_painters.h"
#include "visu/painters/field_painters.h"
#include "visu/painters/painter_support.h"
#include "visu/resources/element_resources.h"
#include "visu/support/visu_fixture.h"

namespace valdoran {
namespace {

// Paints one element at a time through the painters and reads the result back from three places:
// pixels of the test image, the drawn box kept in the element's record, and the text calls held by
// a recording canvas. A test fills a TestElement's entries and name, loads a picture where it
// needs one, paints, and then compares. Linked values are looked up through the global
// VisuProjekt, so tests with variables point it at a model of their own and set it back to null
// before that model goes. The picture hook, the output target and the project folder are shared in
// the same way.
class BitmapElementTest : public ImageTest {
  protected:
    // The process number in the name keeps test processes that run at the same time from
    // overwriting or deleting each other's picture.
    std::filesystem::path file;
    void SetUp() override {
        ImageTest::SetUp();
        // The hook is a global, so it is set for the length of one test and cleared again in
        // TearDown.
        NewBitmapHook = [](int w, int h) { return std::make_unique<TBitmap>(w, h); };
        file = std::filesystem::temp_directory_path() /
               ("visu_bitmap_" + std::to_string(::getpid()) + ".bmp");
        WriteTestPicture(file.string());
    }
    void TearDown() override {
        NewBitmapHook = nullptr;
        std::filesystem::remove(file);
        ImageTest::TearDown();
    }
};

// The picture is 10 wide and 5 high. At 200 % it covers 20 by 10, so the box runs from (20, 30) to
// (40, 40), whatever the 7 and 8 given to Box.
TEST_F(BitmapElementTest, ScaledBlitAndTheRecordKeepsItsSize) {
    TestElement e(22);
    e.Box(20, 30, 7, 8).Set(6, 200);  // zoom 200 %
    SetVisuFileName(e.Span(), 1, file.string());
    LoadVisuBitmapPair(e.Span());
    PaintVisuElement2D(1, 0, 1, 0, 0, 0, 0, 0, e.Span());
    EXPECT_EQ(GetVisuDrawnBox(e.CSpan()), (TVisuDrawnBox{20, 30, 40, 40}));
    EXPECT_EQ(At(21, 31), kPictureLeft);
    // The halves meet in the middle of the 20 columns: x 29 is the last left one and x 30 the
    // first right one.
    EXPECT_EQ(At(29, 39), kPictureLeft);
    EXPECT_EQ(At(30, 31), kPictureRight);
    EXPECT_EQ(At(39, 39), kPictureRight);
    // The right edge of the drawn box is exclusive: x 39 still belongs to the picture, x 40 is
    // background.
    EXPECT_EQ(At(40, 35), kColorRefWhite);
    // Entries 4 and 5 hold the 7 and 8 from Box. Painting reports its size through the drawn box
    // and must leave these two as stored.
    EXPECT_EQ(e.Get(4), 7);
    EXPECT_EQ(e.Get(5), 8);
    // Scaled to a width: entry 6 is the width in percent.
    e.Set(1, 1).Set(6, 30);
    PaintVisuElement2D(1, 0, 1, 0, 0, 0, 0, 0, e.Span());
    // 30 percent comes to 30 pixels here, and the height keeps the ratio of 10 to 5, so it is 15:
    // 20 + 30 = 50 and 30 + 15 = 45.
    EXPECT_EQ(GetVisuDrawnBox(e.CSpan()), (TVisuDrawnBox{20, 30, 50, 45}));
    // The record is plain bytes that refer to the picture, so the picture has to be freed by an
    // explicit call.
    FreeVisuElementBitmap(e.Span(), 1);
}

TEST_F(BitmapElementTest, MissingPictureGivesThePlaceholder) {
    TestElement e(22);
    e.Box(20, 30, 7, 8).Set(7, 1);  // picture 2, which has no file
    SetVisuFileName(e.Span(), 1, file.string());
    LoadVisuBitmapPair(e.Span());
    PaintVisuElement2D(1, 0, 1, 0, 0, 0, 0, 0, e.Span());
    // The placeholder measures 100 by 100 from the element's corner, independent of the zoom and
    // of the stored size.
    EXPECT_EQ(GetVisuDrawnBox(e.CSpan()), (TVisuDrawnBox{20, 30, 120, 130}));
    // Points on the left, top and right edge of the frame. The right one is at 119 because x2 =
    // 120 is exclusive.
    EXPECT_EQ(At(20, 80), Index(0));
    EXPECT_EQ(At(70, 30), Index(0));
    EXPECT_EQ(At(119, 80), Index(0));
    EXPECT_EQ(e.Get(4), 7);
    EXPECT_EQ(e.Get(5), 8);
    FreeVisuElementBitmap(e.Span(), 1);
}

TEST_F(RecordingTest, PlaceholderWritesTheNameInChunks) {
    TestElement e(22);
    e.Box(0, 0, 1, 1);
    // Fixed text measures make the chunk length a known number instead of one that depends on a
    // font.
    TextScreen.CharWidth = 10;
    TextScreen.CharHeight = 12;
    // 100 / 10 = 10, less 3: chunks of 7; 8 characters give a second line.
    SetVisuFileName(e.Span(), 1, "ABCDEFGH");
    PaintBitmapElement(1, e.Span(), 0, 0);
    std::vector<std::string> texts;
    for (const std::string& t : canvas.CallsOf("TextOut")) texts.push_back(t.substr(t.rfind(' ') + 1));
    // There is no such file: the title "Bitmap fehlt:" says so (the
    // recorded calls are cut at their last blank).
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], "fehlt:");
    EXPECT_EQ(texts[1], "ABCDEFG");
    EXPECT_EQ(texts[2], "H");
    FreeVisuElementBitmap(e.Span(), 1);
}

TEST(FieldTextsTest, MultiLineRowsAndBmpNames) {
    EXPECT_EQ(CountMultiLineRows("A\r\nB"), 2);
    // A text without any line break can still need a second row once it is long enough; 121
    // characters are.
    EXPECT_EQ(CountMultiLineRows(std::string(121, 'x')), 2);
    // An empty text still takes one row, so a height computed from the count does not become zero.
    EXPECT_EQ(CountMultiLineRows(""), 1);
    EXPECT_TRUE(IsBmpFileName("a\\b.bmp"));
    // The ending decides: a ".bmp" further inside the name is not enough.
    EXPECT_FALSE(IsBmpFileName("a.bmp.dbm"));
}

TEST(FieldTextsTest, UnlinkedValueTexts) {
    ResetPainting();
    TestElement e(8);
    e.Set(7, 12.5).Set(6, 1);  // fixed, one decimal
    EXPECT_EQ(FormatValueOutputText(e.CSpan()).text, "12.5");
    // A class and number that name no variable add no mark.
    e.Link(7, 1, 40000);
    SetPropValue(e.Span(), 7, 3);
    // The two bytes at offset 12 of an entry hold the number of the linked variable. Clearing them
    // directly leaves the class in place, a state that differs from an entry that was never
    // linked.
    std::uint8_t* p = e.bytes.data() + PropEntryAt(7) + 12;
    p[0] = p[1] = 0;  // unlinked, class 1 kept
    // A mark would be the last character. The value 3 with one decimal ends in the digit 0, so
    // nothing was appended.
    EXPECT_EQ(FormatValueOutputText(e.CSpan()).text.back(), '0');
}

TEST_F(RecordingTest, ListFieldCountIsHeldToTheListState) {
    TestElement e(43);
    e.Box(10, 10, 50, 5);
    StoreAt<std::int16_t>(e.bytes.data(), kVisuListCountAt, 30000);
    const auto before = e.bytes;
    PaintVisuElement2D(1, 0, 1, 0, 0, 0, 0, 0, e.Span());
    const TVisuDrawnBox b = GetVisuDrawnBox(e.CSpan());
    // The stored count of 30000 is cut to kVisuListMaxEntries before the height is worked out; the
    // field is one row higher than its entries.
    EXPECT_EQ(b.y2 - b.y1, GetVisuFontHeight(VisuProjekt, e.CSpan()) * (kVisuListMaxEntries + 1));
    // The limit applies while painting and is not written back to the properties. 724 is the end
    // of the 18-byte entry that starts at 706.
    EXPECT_TRUE(std::equal(before.begin(), before.begin() + 724, e.bytes.begin()));
}

TEST_F(RecordingTest, TextOutputFieldIsSkippedForOpenGlFrames) {
    TestElement e(7);
    e.Box(10, 10, 50, 10).Set(8, 3).Name("Hallo");
    VisuFrameDisplayMode = 1;
    PaintVisuElement2D(1, 0, 1, 0, 0, 0, 0, 0, e.Span());
    EXPECT_TRUE(canvas.calls.empty());
    VisuFrameDisplayMode = 0;
    // The same element does draw text in mode 0, which shows that the empty canvas above came from
    // the mode and not from the element.
    PaintVisuElement2D(1, 0, 1, 0, 0, 0, 0, 0, e.Span());
    EXPECT_FALSE(canvas.CallsOf("TextOut").empty());
}

}  // namespace
}  // namespace valdoran

namespace valdoran {
namespace {

TEST(ValueOutputTest, EndValueAsStartMarkOnlyForAVariableOfTheProject) {
    ResetPainting();
    ProjectModel m;
    AVAR v{};
    v.wertZuStartwert = 1;
    ASSERT_EQ(m.variablen.Append(v), 1u);
    // Set after the ASSERT above, so an early return cannot leave the global pointing at the local
    // model. It is cleared at the end for the same reason.
    VisuProjekt = &m;
    TestElement e(8);
    e.Set(7, 12.5).Set(6, 1).Set(14, 3).Link(7, 1, 1);
    TValueOutputText t = FormatValueOutputText(e.CSpan());
    EXPECT_EQ(t.text.back(), '*');
    EXPECT_EQ(t.cursor, 3);
    // Class and number come from the record: one that names no variable
    // gives no mark and reads nothing.
    e.Link(7, 1, 5000);
    t = FormatValueOutputText(e.CSpan());
    EXPECT_NE(t.text.back(), '*');
    e.Link(7, -7, 65535);
    EXPECT_NO_THROW(FormatValueOutputText(e.CSpan()));
    VisuProjekt = nullptr;
}

}  // namespace
}  // namespace valdoran

namespace valdoran {
namespace {

// Recorded calls read "TextOut x,y text". Cutting after the second blank keeps blanks inside the
// text and at its start: "TextOut 10,20  3 K" gives " 3 K". The label test depends on that leading
// blank.
std::vector<std::string> TextsOf(const RecordingCanvas& c) {
    std::vector<std::string> texts;
    for (const std::string& t : c.CallsOf("TextOut")) {
        const std::size_t a = t.find(' '), b = t.find(' ', a + 1);
        texts.push_back(t.substr(b + 1));
    }
    return texts;
}

bool AnyContains(const std::vector<std::string>& texts, const std::string& part) {
    for (const std::string& t : texts)
        if (t.find(part) != std::string::npos) return true;
    return false;
}

// Gives each test a project with one variable, "Temp" in "K". Append numbers from 1, so Link(7, 1,
// 1) refers to it.
class ProjectFieldTest : public RecordingTest {
  protected:
    ProjectModel m;
    void SetUp() override {
        RecordingTest::SetUp();
        AVAR v{};
        v.name = "Temp";
        v.einheit = "K";
        ASSERT_EQ(m.variablen.Append(v), 1u);
        VisuProjekt = &m;
    }
    void TearDown() override {
        VisuProjekt = nullptr;
        RecordingTest::TearDown();
    }
};

// One leading underscore puts the variable's name before the value, two suppress the label, and a
// plain name is shown as it is. The unit comes from the variable, so an unlinked field has none.
TEST_F(ProjectFieldTest, ValueFieldLabels) {
    struct Case {
        const char* name;
        bool linked;
        const char* label;  // empty: no label before the value
    } cases[] = {{"_x", true, "Temp"}, {"__x", true, ""}, {"Druck", false, "Druck"}};
    for (const Case& c : cases) {
        canvas.calls.clear();
        TestElement e(8);
        e.Box(10, 10, 60, 8).Set(7, 3).Set(8, 15).Name(c.name);
        if (c.linked) e.Link(7, 1, 1);
        PaintVisuElement2D(1, 0, 1, 0, 0, 0, 0, 0, e.Span());
        const auto texts = TextsOf(canvas);
        ASSERT_EQ(texts.size(), 1u) << c.name;
        if (*c.label)
            EXPECT_EQ(texts[0].rfind(c.label, 0), 0u) << texts[0];
        else
            EXPECT_EQ(texts[0].rfind(" ", 0), 0u) << texts[0];
        EXPECT_EQ(AnyContains(texts, " K"), c.linked) << c.name;
    }
}

TEST_F(ProjectFieldTest, EditCursorUnderlinesItsPosition) {
    TestElement e(8);
    e.Box(10, 10, 60, 8).Set(7, 12.5).Set(6, 1).Set(1, 1).Set(9, 20).Set(14, 3).Link(7, 1, 1);
    PaintVisuElement2D(1, 0, 1, 0, 0, 0, 0, 0, e.Span());
    const auto texts = TextsOf(canvas);
    ASSERT_GE(texts.size(), 3u);
    const std::string value = texts[1];
    ASSERT_GE(value.size(), 2u);
    // Position 3 counts from 1: two characters come first, then the underline. A value text
    // starting with "12.5" gives "12_".
    EXPECT_EQ(texts[2], value.substr(0, 2) + "_");
}

TEST_F(ProjectFieldTest, TwoLineTextsShowBoth) {
    TestElement e(7);
    e.Box(10, 10, 60, 20).Set(8, 15).Name("A\r\nB");
    PaintVisuElement2D(1, 0, 1, 0, 0, 0, 0, 0, e.Span());
    const auto all = canvas.CallsOf("TextOut");
    ASSERT_EQ(all.size(), 2u);
    int y1 = 0, y2 = 0, x = 0;
    ASSERT_EQ(std::sscanf(all[0].c_str(), "TextOut %d,%d", &x, &y1), 2);
    ASSERT_EQ(std::sscanf(all[1].c_str(), "TextOut %d,%d", &x, &y2), 2);
    EXPECT_EQ(TextsOf(canvas)[0], "A");
    EXPECT_EQ(TextsOf(canvas)[1], "B");
    EXPECT_GT(y2, y1);
}

TEST_F(ProjectFieldTest, ListFieldWithoutTextVariablesShowsItsVariables) {
    TestElement e(43);
    e.Box(10, 10, 60, 5);
    StoreAt<std::int16_t>(e.bytes.data(), kVisuListCountAt, 2);
    for (int j = 0; j < 2; ++j) {
        // A list entry takes 6 bytes and starts with the class and the number, two bytes each.
        // Both entries name variable 1, so its name is expected twice.
        StoreAt<std::int16_t>(e.bytes.data(), kVisuListEntriesAt + 6 * j, 1);
        StoreAt<std::uint16_t>(e.bytes.data(), kVisuListEntriesAt + 6 * j + 2, 1);
    }
    PaintVisuElement2D(1, 0, 1, 0, 0, 0, 0, 0, e.Span());
    const TVisuDrawnBox b = GetVisuDrawnBox(e.CSpan());
    // Two entries and one further row, the same rule as for the full list.
    EXPECT_EQ(b.y2 - b.y1, GetVisuFontHeight(VisuProjekt, e.CSpan()) * 3);
    const auto texts = TextsOf(canvas);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Temp"), 2);
}

TEST_F(ProjectFieldTest, BarCaptionOnlyWhenLinkedAndNamed) {
    struct Case {
        const char* name;
        bool linked, caption;
    } cases[] = {{"Druck", true, true}, {"__", true, false}, {"Druck", false, false}};
    for (const Case& c : cases) {
        canvas.calls.clear();
        TestElement e(17);
        e.Box(50, 50, 60, 10).Set(9, 0).Set(10, 100).Set(7, 40).Name(c.name);
        if (c.linked) e.Link(7, 1, 1);
        PaintVisuElement2D(1, 0, 1, 0, 0, 0, 0, 0, e.Span());
        EXPECT_EQ(AnyContains(TextsOf(canvas), ": "), c.caption) << c.name;
    }
}

TEST_F(RecordingTest, AutorangeRaisesTheUpperEnd) {
    TestElement e(21);
    // Entry 1 turns the fitting on, entry 6 is the upper end and entry 7 the value. 137 lies above
    // 100, so the scale ends at 200.
    e.Box(100, 100, 160, 120).Set(6, 100).Set(7, 137).Set(1, 1);
    PaintVisuElement2D(1, 0, 1, 0, 0, 0, 0, 0, e.Span());
    const auto texts = TextsOf(canvas);
    EXPECT_TRUE(std::count(texts.begin(), texts.end(), "200"));
    EXPECT_TRUE(std::count(texts.begin(), texts.end(), "150"));  // 16 divisions of 12.5
}

TEST_F(BitmapElementTest, MonochromePictureSnapsToItsNaturalSize) {
    const std::string dbm = (std::filesystem::temp_directory_path() /
                             ("vb" + std::to_string(::getpid()) + ".dbm")).string();
    TBitmap picture(16, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) picture.SetPixel(x, y, kColorRefBlack);
    ASSERT_TRUE(WriteMonoPicture(dbm, false, 128, picture));
    TestElement e(22);
    e.Box(20, 30, 7, 8).Set(6, 105);
    SetVisuFileName(e.Span(), 1, dbm);
    LoadVisuBitmapPair(e.Span());
    RecordingCanvas rec(200, 200);
    SetOutputTarget(&rec);
    PaintVisuElement2D(1, 0, 1, 0, 0, 0, 0, 0, e.Span());
    const TVisuDrawnBox b = GetVisuDrawnBox(e.CSpan());
    // Compared with the width of the loaded bitmap: at 105 % the picture is not stretched. The
    // next check rules out that both are 0.
    EXPECT_EQ(b.x2 - b.x1, VisuElementBitmap(e.CSpan(), 1)->Width());
    EXPECT_GT(b.x2 - b.x1, 0);
    EXPECT_TRUE(AnyContains(TextsOf(rec), "BM Scaling Factor:1"));
    FreeVisuElementBitmap(e.Span(), 1);
    std::filesystem::remove(dbm);
}

TEST_F(BitmapElementTest, ThePictureIsReadWhenFirstDrawnBelowTheProjectFolder) {
    // Stored names: one relative to the project folder, one rooted in the
    // Windows form, one of a file that is not there.
    const std::string folder = WindowsPathOf(file.parent_path().string());
    ASSERT_FALSE(folder.empty());
    struct Case {
        std::string stored;
        bool drawn;
    };
    for (const Case& c : {Case{file.filename().string(), true}, Case{WindowsPathOf(file.string()), true},
                          Case{"fehlt_" + file.filename().string(), false}}) {
        SetVisuFilesFolder(folder);
        TestElement e(22);
        e.Box(20, 30, 7, 8).Set(6, 200);
        SetVisuFileName(e.Span(), 1, c.stored);
        RecordingCanvas rec(200, 200);
        SetOutputTarget(&rec);
        // No load call comes before this one, so painting itself has to read the file.
        PaintVisuElement2D(1, 0, 1, 0, 0, 0, 0, 0, e.Span());
        const IBitmap* picture = VisuElementBitmap(e.CSpan(), 1);
        // A missing file also leaves a picture object in the record, but an empty one; the
        // emptiness selects the placeholder.
        ASSERT_NE(picture, nullptr) << c.stored;
        EXPECT_EQ(!picture->Empty(), c.drawn) << c.stored;
        EXPECT_EQ(GetVisuDrawnBox(e.CSpan()),
                  c.drawn ? (TVisuDrawnBox{20, 30, 40, 40}) : (TVisuDrawnBox{20, 30, 120, 130}))
            << c.stored;
        // Only a missing file says so, with its name.
        EXPECT_EQ(AnyContains(TextsOf(rec), std::string(kBitmapMissingTitle)), !c.drawn) << c.stored;
        EXPECT_EQ(AnyContains(TextsOf(rec), "fehlt_"), !c.drawn) << c.stored;
        FreeVisuElementBitmap(e.Span(), 1);
        SetVisuFilesFolder("");
    }
}

}  // namespace
}  // namespace valdoran
