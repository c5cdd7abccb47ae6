// The target fonts and pictures on rendered images: a font file made from
// an installed font draws its characters where their cells say; target
// pictures drawn by their extension; a text rendered into a picture; the
// fonts of a visualisation against the project's DOS font assignment, an
// eleventh font reported.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <filesystem>
#include <fstream>
#include <memory>

#include "export/resources/dos_pictures.h"
#include "export/resources/target_fonts.h"
#include "foundation/drawing/colours.h"
#include "foundation/drawing/palette.h"
#include "foundation/drawing/picture_files.h"
#include "foundation/files/path_map.h"
#include "foundation/support/temp_folder.h"
#include "platform/bitmap.h"
#include "project/model/model.h"
#include "project/visu/visu_element_helpers.h"
#include "project/visu/visu_record.h"
#include "ui/mainwindow/commands/target_font_commands.h"

namespace valdoran {
namespace {

namespace fs = std::filesystem;

TFont TestFont() {
    TFont f;
    f.name = "Arial";
    f.height = -16;
    f.color = kColorRefBlack;
    return f;
}

int BlackPixels(const IBitmap& b) {
    int n = 0;
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x) n += b.Pixel(x, y) == kColorRefBlack ? 1 : 0;
    return n;
}

TEST(TargetFontRendered, CellsDrawWhereTheFileSays) {
    TBitmap work(240, 240);
    ASSERT_NE(work.Canvas(), nullptr);
    work.Canvas()->SetFont(TestFont());
    TTargetFontHeader header;
    header.width = WidestCharWidth(*work.Canvas(), 1) - 1;
    header.height = work.Canvas()->TextExtent("A").y;
    header.ascent = 12;
    header.lineHeight = header.height;
    header.name = "Arial";
    header.size = 12;
    ASSERT_GT(header.width, 4);
    testing_support::TempFolder dir;
    const std::string path = WindowsPathOf(dir / "AR1N12.FNT");
    const TFontWrite r = WriteTargetFont(path, header, 90, CanvasCharRaster(work, header.width, header.height));
    ASSERT_EQ(r.result, TFontWriteResult::Ok);
    EXPECT_EQ(r.failedChars, 0);
    EXPECT_GE(r.emptyChars, 1);  // the blank at least
    std::ifstream in(dir / "AR1N12.FNT", std::ios::binary);
    const std::vector<std::uint8_t> file((std::istreambuf_iterator<char>(in)), {});
    std::vector<std::uint8_t> cell;
    int advance = 0;
    ASSERT_TRUE(ReadTargetFontCell(file, 'A', header.width, header.height, cell, advance));
    EXPECT_GT(advance, 4);
    int set = 0;
    for (std::uint8_t b : cell) set += b;
    EXPECT_GT(set, 10);
    EXPECT_FALSE(ReadTargetFontCell(file, 29, header.width, header.height, cell, advance));

    // Drawn with the file: the set cells of "A" black, nothing else.
    TBitmap page(100, 60);
    ASSERT_TRUE(DrawTargetFontText(*page.Canvas(), 10, 30, "A", path));
    EXPECT_EQ(BlackPixels(page), set);
    for (int i = 0; i < header.height; ++i)
        for (int j = 1; j < header.width; ++j)
            EXPECT_EQ(page.Pixel(10 + j, 30 - header.ascent + i) == kColorRefBlack,
                      cell[std::size_t(i * header.width + j)] != 0) << i << "," << j;
    // A code the file does not hold: "zeigerr=1"; a missing file: "openerr".
    TBitmap other(200, 100);
    EXPECT_FALSE(DrawTargetFontText(*other.Canvas(), 10, 20, "A\xC4", path));
    EXPECT_GT(BlackPixels(other), set);
    TBitmap none(100, 40);
    EXPECT_FALSE(DrawTargetFontText(*none.Canvas(), 2, 2, "A", WindowsPathOf(dir / "none.FNT")));
    EXPECT_GT(BlackPixels(none), 0);
}

TEST(DosPicturesRendered, DrawnByTheirExtension) {
    InitPalette();
    testing_support::TempFolder dir;
    MemoryBitmap source(8, 4);
    for (int x = 0; x < 8; ++x) source.SetPixel(x, 1, kColorRefBlack);
    const std::string dbm = WindowsPathOf(dir / "a.DBM"), cbm = WindowsPathOf(dir / "a.CBM");
    ASSERT_TRUE(WriteMonoPicture(dbm, true, 74, source));  // bright pixels set: drawn white
    ASSERT_TRUE(WriteColorPicture(cbm, source));
    TBitmap page(40, 20);
    page.Canvas()->SetBrush(TBrush{MakeColorRef(0, 128, 0)});
    page.Canvas()->FillRect(TRect{0, 0, 40, 20});
    ASSERT_TRUE(DrawDosBitmap(5, 6, dbm, *page.Canvas()));
    EXPECT_EQ(page.Pixel(5, 6), kColorRefWhite);
    EXPECT_EQ(page.Pixel(5, 7), kColorRefBlack);
    EXPECT_EQ(page.Pixel(4, 6), MakeColorRef(0, 128, 0));
    ASSERT_TRUE(DrawDosBitmap(20, 6, cbm, *page.Canvas()));
    EXPECT_EQ(page.Pixel(20, 7), GetIndexColor(0));
    EXPECT_EQ(page.Pixel(27, 6), GetIndexColor(15));
    std::ofstream(dir / "a.XYZ") << "1234";
    EXPECT_FALSE(DrawDosBitmap(0, 0, WindowsPathOf(dir / "a.XYZ"), *page.Canvas()));
    EXPECT_FALSE(DrawDosBitmap(0, 0, WindowsPathOf(dir / "none.DBM"), *page.Canvas()));
}

// Black text on white: the background's bits set, the strokes' clear.
TEST(DosPicturesRendered, TextRenderedIntoAPicture) {
    testing_support::TempFolder dir;
    TBitmap bitmap(1, 1);
    bitmap.Canvas()->SetFont(TestFont());
    const std::string path = WindowsPathOf(dir / "B1-3.DBM");
    TRenderErrors errors{};
    ASSERT_TRUE(RenderTextToDbm("Hallo", bitmap, path, errors));
    EXPECT_GT(bitmap.Width(), 20);
    TBitmapObject back;
    bool ok = false;
    LoadMonoPicture(path, back, ok, 1);
    ASSERT_TRUE(ok && back);
    EXPECT_EQ(back->Width(), bitmap.Width());
    // Unlit pixels are the ones darker than brightness 128.
    int unlit = 0, dark = 0;
    for (int y = 0; y < back->Height(); ++y)
        for (int x = 0; x < back->Width(); ++x) {
            unlit += back->Pixel(x, y) != kColorRefWhite ? 1 : 0;
            dark += ColorBrightness(bitmap.Pixel(x, y)) < 128 ? 1 : 0;
        }
    EXPECT_GT(unlit, 10);
    EXPECT_LT(unlit, back->Width() * back->Height() / 2);
    EXPECT_EQ(unlit, dark);
    EXPECT_GE(dark, BlackPixels(bitmap));
}

TEST(ElementFonts, AnEleventhFontIsReportedAndNotAdded) {
    ProjectModel m;
    auto owned = std::make_unique<VisuDatensatzSlot>();
    VisuDatensatzSlot& set = *owned;
    std::vector<int> elements;
    for (int n = 1; n <= 12; ++n) {
        VisuRecordSpan e = VisuRecord(set, std::size_t(n));
        InitVisuObjectRec(e);
        e[kVisuKindAt] = n == 12 ? 3 : 7;  // a button is no font element
        TFontDesc font;
        MakeFontDesc("Arial", 8 + n, false, 0, font);
        SetVisuObjectFont(e, font);
        elements.push_back(n);
    }
    std::string text;
    const TFontAnalysis a = AnalyseElementFonts(m, set, elements, text);
    EXPECT_EQ(a.fontElements, 11);
    EXPECT_EQ(a.tally.fonts.size(), 10u);
    EXPECT_EQ(a.tally.overflow, 1);
    EXPECT_EQ(a.added, 10);
    EXPECT_EQ(m.param.codeExportFeld, 10);
    EXPECT_NE(text.find("Elemente:12 FontElemente:11"), std::string::npos) << text;
    EXPECT_NE(text.find("10 ValdoranFonts"), std::string::npos);
    EXPECT_NE(text.find("Mehr als 10 Schriften: 1"), std::string::npos);
    // Again: all are assigned already, nothing added.
    text.clear();
    EXPECT_EQ(AnalyseElementFonts(m, set, elements, text).added, 0);
}

}  // namespace
}  // namespace valdoran

// ---- Through the program as main() starts it ------------------------------------

#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/support/dialog_driver.h"
#include "ui/mainwindow/commands/dispatchers.h"
#include "ui/mainwindow/commands/dos_bitmap_commands.h"
#include "ui/mainwindow/support/core_window_fixture.h"

namespace valdoran {
namespace {

class TargetResourceCommandsTest : public testing_support::CoreWindowProgramTest {
  protected:
    // The bitmap test view keeps its picture for the program's life: the
    // next test's program starts without one.
    void TearDown() override {
        DosBitmapView() = TDosBitmapView{};
        CoreWindowProgramTest::TearDown();
    }
};

// "Generate Dos-Font" writes the font file the dialogs name; "Show
// Dos-Bitmap" enters the test view; the HTML export writes the page and
// its picture folder.
TEST_F(TargetResourceCommandsTest, FontPictureAndPageCommands) {
    TAW& main = StartProgram(true);
    TFont font = TestFont();
    dialogs.fontAnswers = {font};
    const std::string fnt = dir / "Ar0N12.FNT";
    dialogs.answers = {fnt};
    testing_support::TScriptedDialogs scripted;
    scripted.Then([](testing_support::TDialogDriver& d) { d.Press(kIdOk); });  // up to code 255
    ExecMainWindowCommand(main, 912);
    ASSERT_TRUE(fs::exists(fnt)) << LastBox();
    TTargetFontHeader header;
    std::size_t size = 0;
    ASSERT_TRUE(ReadTargetFontHeader(WindowsPathOf(fnt), header, size));
    EXPECT_EQ(size, TargetFontCellOffset(header.width, header.height, 256));

    MemoryBitmap source(16, 8);
    const std::string dbm = dir / "b.DBM";
    ASSERT_TRUE(WriteMonoPicture(WindowsPathOf(dbm), true, 74, source));
    dialogs.answers = {dbm};
    ExecChildWindowCommand(main, 943);
    EXPECT_EQ(main.viewType, 532);
    EXPECT_EQ(DosBitmapView().dosPath, WindowsPathOf(dbm));

    // Back as a bitmap: only the converted picture is shown.
    const std::string bmp = dir / "b.BMP";
    dialogs.answers = {dbm, bmp};
    ExecMainWindowCommand(main, 937);
    EXPECT_TRUE(fs::exists(bmp));
    EXPECT_TRUE(DosBitmapView().dosPath.empty());
    ASSERT_TRUE(DosBitmapView().bitmap);
    EXPECT_EQ(DosBitmapView().bitmap->Width(), 16);

    // The project as an R-Edozev project: within the limits, asked, written.
    const std::string prj = dir / "ce.prj";
    dialogs.answers = {prj};
    HeadlessBoxes().answers = {true};
    ExecMainWindowCommand(main, 895);
    EXPECT_TRUE(fs::exists(dir / "ce.AN2")) << LastBox();

    bool ok = false;
    core->VisuSets().AddDatensatz(1, ok);
    ASSERT_TRUE(ok);
    core->VisuSets().SelectDatensatz(1, 1);
    {  // three circles
        VisuDatensatzSlot& vs = *core->VisuSets().Current(1);
        for (int n = 1; n <= 3; ++n) {
            VisuRecordSpan e = VisuRecord(vs, std::size_t(n));
            InitVisuObjectRec(e);
            e[kVisuKindAt] = 9;
            SetPropValueScaled(false, 1, e, 20 + 25 * n);
            SetPropValueScaled(false, 2, e, 20 + 10 * n);
            SetPropValueScaled(false, 3, e, 30);
            SetPropValueScaled(false, 4, e, 20);
            SetPropValueScaled(false, 8, e, n + 1);
        }
        core->VisuSets().SetElementCount(1, 3);
    }
    const std::string page = dir / "seite.htm";
    dialogs.answers = {page};
    HeadlessBoxes().answers = {true};
    ExecChildWindowCommand(main, 890);
    ASSERT_TRUE(fs::exists(page)) << LastBox();
    EXPECT_TRUE(fs::exists(dir / "seite-Dateien/visu.png"));
    std::ifstream in(page);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(text.find("<img src=\"seite-Dateien/visu.png\""), std::string::npos) << text;
    // The picture shows the drawn elements.
    const QImage picture(QString::fromStdString(dir / "seite-Dateien/visu.png"));
    ASSERT_FALSE(picture.isNull());
    int coloured = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) coloured += picture.pixelColor(x, y) != QColor(Qt::white) ? 1 : 0;
    EXPECT_GT(coloured, 1000);
}

// One font replaced: the first element's font edited, then every other
// element that shows text with the same font of its own asked; a button
// and an element of another font are not asked.
TEST_F(TargetResourceCommandsTest, OneFontReplacedAcrossElements) {
    TAW& main = StartProgram(true);
    bool ok = false;
    core->VisuSets().AddDatensatz(1, ok);
    ASSERT_TRUE(ok);
    core->VisuSets().SelectDatensatz(1, 1);
    VisuDatensatzSlot& set = *core->VisuSets().Current(1);
    TFontDesc a, b;
    MakeFontDesc("Arial", 10, false, 0, a);
    MakeFontDesc("Courier", 10, false, 0, b);
    const int kinds[] = {7, 7, 8, 3, 7};
    for (int n = 1; n <= 5; ++n) {
        VisuRecordSpan e = VisuRecord(set, std::size_t(n));
        InitVisuObjectRec(e);
        e[kVisuKindAt] = std::uint8_t(kinds[n - 1]);
        SetVisuObjectFont(e, n == 5 ? b : a);
    }
    TFont chosen = TestFont();
    chosen.name = "Verdana";
    dialogs.fontAnswers = {chosen};
    HeadlessBoxes().shown.clear();
    HeadlessBoxes().answers = {true, true, false};  // start, element 2 yes, element 3 no
    EXPECT_EQ(ReplaceElementFonts(main.Ref(), core->Model(), set, 1, {1, 2, 3, 4, 5}), 2);
    const auto fontOf = [&](int n) { return GetVisuObjectFont(core->Model(), VisuRecord(set, std::size_t(n))).name.str(); };
    EXPECT_EQ(fontOf(1), "Verdana");
    EXPECT_EQ(fontOf(2), "Verdana");
    EXPECT_EQ(fontOf(3), "Arial");
    EXPECT_EQ(fontOf(4), "Arial");
    EXPECT_EQ(fontOf(5), "Courier");
    EXPECT_EQ(HeadlessBoxes().shown.size(), 3u);
}

// The source converter on the project's variables, and the assembler tool
// followed by the folder conversion of the target pictures.
TEST_F(TargetResourceCommandsTest, SourceToolsThroughTheProgram) {
    TAW& main = StartProgram(true);
    ProjectModel& m = core->Model();
    m.variablen.SetCount(1);
    m.variablen[1].name = "Temp";
    const std::string source = dir.Write("ext.src", "begin\r\n#Temp := #Temp + 1;\r\nend;\r\n");
    testing_support::TScriptedDialogs scripted;
    scripted.Then([&source](testing_support::TDialogDriver& d) {
        d.SetText(300, WindowsPathOf(source));
        d.Press(kIdOk);
    });
    ExecMainWindowCommand(main, 186);
    EXPECT_TRUE(BoxShown("Quellcode umgewandelt.")) << LastBox();
    std::ifstream in(MapPath(core->Session().base + ".PAS"));
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(text.find("Put(ptr1,1,1, Get(ptr1,1,1) + 1);"), std::string::npos) << text;

    const std::string asmFile = dir.Write("p.asm", ".include \"m103def.inc\"\r\nintvekt1_:\r\nRESET:\r\n");
    dir.Write("intvekt1.txt", "; 1\r\n");
    dir.Write("intvekt2.txt", "; 2\r\n");
    fs::create_directories(dir / "pics");
    MemoryBitmap source16(16, 8);
    ASSERT_TRUE(WriteMonoPicture(WindowsPathOf(dir / "pics/A.DBM"), true, 74, source16));
    dialogs.answers = {asmFile};
    dialogs.folderAnswers = {dir / "pics", dir / "bmp"};
    scripted.Then([](testing_support::TDialogDriver& d) { d.Press(kIdOk); });  // factor 1
    ExecMainWindowCommand(main, 838);
    std::ifstream adapted(asmFile);
    const std::string asmText((std::istreambuf_iterator<char>(adapted)), {});
    EXPECT_NE(asmText.find("m128defn.inc"), std::string::npos);
    EXPECT_TRUE(fs::exists(dir / "bmp/A.BMP")) << LastBox();
}

// Target font 4 renders only line 167 of the text file, whatever string
// number was entered; the closing note counts the lines read.
TEST_F(TargetResourceCommandsTest, FontNumberFourRendersLine167) {
    TAW& main = StartProgram(true);
    std::string lines;
    for (int i = 0; i < 170; ++i) lines += "Zeile" + std::to_string(i) + "\r\n";
    const std::string text = dir.Write("dict.txt", lines);
    fs::create_directories(dir / "fonts");
    testing_support::TScriptedDialogs scripted;
    scripted.Then([](testing_support::TDialogDriver& d) {
        d.SetText(300, "4");
        d.Press(kIdOk);
    });
    scripted.Then([](testing_support::TDialogDriver& d) {
        d.SetText(300, "12");
        d.Press(kIdOk);
    });
    dialogs.fontAnswers = {TestFont()};
    dialogs.folderAnswers = {dir / "fonts"};
    dialogs.answers = {text};
    HeadlessBoxes().answers = {true};
    ExecMainWindowCommand(main, 941);
    std::vector<std::string> made;
    for (const auto& e : fs::directory_iterator(dir / "fonts")) made.push_back(e.path().filename().string());
    EXPECT_EQ(made, (std::vector<std::string>{"B4-167.DBM"}));
    EXPECT_TRUE(BoxShown("errors:0  bitmaps:170")) << LastBox();
}

}  // namespace
}  // namespace valdoran
