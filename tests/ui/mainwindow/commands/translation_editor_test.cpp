// The translation-file editor in the program that main() starts: a source
// file and a shorter translation in character-code form side by side with
// their comments, a row edited, the template "new.txt" never overwritten,
// the header line stored plain, and the refusals of a font whose character
// set does not fit and of commands without a selected row.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "foundation/files/path_map.h"
#include "foundation/text/char_codes.h"
#include "ui/framework/controls/list_views.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/support/dialog_driver.h"
#include "ui/framework/support/scripted_file_dialogs.h"
#include "ui/mainwindow/commands/dispatchers.h"
#include "ui/mainwindow/commands/translation_editor.h"
#include "platform/font_info.h"
#include "ui/mainwindow/support/window_program_fixture.h"

namespace valdoran {
namespace {

using testing_support::TDialogDriver;

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class TranslationEditorTest : public testing_support::ConnectedProgramTest {
  protected:
    void SetUp() override {
        ConnectedProgramTest::SetUp();
        InstallFileDialogs(&files);
        Write("quelle.txt", "Deutsch 0 1\r\nHallo\r\nWelt\r\n");
        Write("new.txt", "English 0 1\r\n" + StrToCharCodes("Hello") + "\r\n");
        // The comment file lies below the current folder.
        comments = std::filesystem::current_path() / "DOSULVAR" / "lang" / "langcom.txt";
        ASSERT_EQ(comments.string().rfind(dir.path(), 0), 0u) << comments;
        std::filesystem::create_directories(comments.parent_path());
        std::ofstream(comments, std::ios::binary) << "Kopf\r\nGruss\r\n";
    }
    void TearDown() override {
        InstallFileDialogs(nullptr);
        ConnectedProgramTest::TearDown();
    }
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name, std::ios::binary) << text;
    }
    TACW& Main() { return *WindowTable[0]; }
    // 939 with the source and the translation picked and a fitting font.
    void OpenEditor() {
        files.answers = {dir / "quelle.txt", dir / "new.txt"};
        files.fontAnswers = {TFont{}};
        ExecMainWindowCommand(Main(), 939);
    }
    std::string Cell(int row, int column) {
        tvxlistview* list = TranslationEditorList();
        return column == 0 ? GetListViewCaption(list, row) : GetListViewSubItem(list, row, column - 1);
    }

    testing_support::ScriptedFileDialogs files;
    std::filesystem::path comments;
};

TEST_F(TranslationEditorTest, HeaderWordsAndFontCharsets) {
    const TLanguageHeader h = ParseLanguageHeader("Japanese  128 3");
    EXPECT_EQ(h.name, "Japanese");
    EXPECT_EQ(h.charset, 128);
    EXPECT_EQ(h.verbalization, 3);
    EXPECT_EQ(ParseLanguageHeader("English").charset, 0);
    const struct {
        int language, font;
        bool fits;
    } cases[] = {{0, 0, true}, {0, 1, true}, {0, 204, false}, {204, 1, false}, {204, 204, true},
                 {128, 128, true}, {128, 134, false}};
    for (const auto& c : cases)
        EXPECT_EQ(FontFitsLanguage(c.language, c.font), c.fits) << c.language << " " << c.font;
    EXPECT_TRUE(IsDoubleByteCharset(136));
    EXPECT_FALSE(IsDoubleByteCharset(204));
}

TEST_F(TranslationEditorTest, RowsEditedAndStoredNeverOverTheTemplate) {
    OpenEditor();
    ASSERT_EQ(Main().viewType, kViewTranslationEditor);
    ASSERT_NE(TranslationEditorList(), nullptr);
    ASSERT_EQ(files.asked.size(), 2u);
    EXPECT_EQ(files.asked[0].caption, "Choose Source File");
    EXPECT_EQ(files.asked[1].caption, "Choose Translation File");
    ASSERT_EQ(files.fontsAsked.size(), 1u);
    // Three rows; the translation decoded, the missing third line empty.
    EXPECT_EQ(TranslationEditorList()->control.RowCount(), 3);
    EXPECT_EQ(Cell(1, 0), "Hallo");
    EXPECT_EQ(Cell(1, 1), "Hello");
    EXPECT_EQ(Cell(1, 2), "Gruss");
    EXPECT_EQ(Cell(2, 1), "");
    EXPECT_TRUE(TranslationEditor().codeForm);
    EXPECT_NE(TranslationEditorList()->control.ColumnCaption(3).find(" (Comment)"), std::string::npos);

    // Nothing selected: the commands refuse.
    HeadlessBoxes().Clear();
    ExecMainWindowCommand(Main(), 951);
    EXPECT_TRUE(BoxShown("No Entry selected")) << LastBox();
    // Nothing changed: "No Changes".
    ExecMainWindowCommand(Main(), 959);
    EXPECT_TRUE(BoxShown("No Changes"));

    testing_support::TScriptedDialogs dialogs;
    std::string caption;
    dialogs.Then([&caption](TDialogDriver& d) {
        caption = d.Caption();
        d.SetText(300, StrToCharCodes("World"));  // edited in its code form
        d.Press(kIdOk);
    });
    SetListViewIndex(TranslationEditorList(), 3);
    ExecMainWindowCommand(Main(), 112);
    EXPECT_EQ(caption, "Input Translation for Welt");
    EXPECT_EQ(Cell(2, 1), "World");
    EXPECT_TRUE(TranslationEditor().translationsChanged);

    // Storing a template asks for another name and leaves it as it was.
    const std::string before = ReadAll(dir / "new.txt");
    files.answers = {dir / "english.txt"};
    HeadlessBoxes().Clear();
    ExecMainWindowCommand(Main(), 959);
    EXPECT_TRUE(BoxShown("Translation stored")) << LastBox();
    EXPECT_EQ(ReadAll(dir / "new.txt"), before);
    EXPECT_EQ(ReadAll(dir / "english.txt"), "English 0 1\r\n" + StrToCharCodes("Hello") + "\r\n" +
                                                StrToCharCodes("World") + "\r\n");
    EXPECT_FALSE(TranslationEditor().translationsChanged);
}

TEST_F(TranslationEditorTest, CommentsStoredWhenTheViewIsLeft) {
    OpenEditor();
    ASSERT_EQ(Main().viewType, kViewTranslationEditor);
    testing_support::TScriptedDialogs dialogs;
    dialogs.Then([](TDialogDriver& d) {
        d.SetText(300, "Gruss am Ende");
        d.Press(kIdOk);
    });
    SetListViewIndex(TranslationEditorList(), 3);
    ExecMainWindowCommand(Main(), 951);
    EXPECT_EQ(Cell(2, 2), "Gruss am Ende");
    HeadlessBoxes().answers = {true};  // "Comments changed. Store to Comments ...?"
    LeaveView(Main());
    EXPECT_EQ(ReadAll(comments.string()), "Kopf\r\nGruss\r\nGruss am Ende\r\n");
    EXPECT_EQ(TranslationEditorList(), nullptr);
}

TEST_F(TranslationEditorTest, AFontOfAnotherCharsetIsAskedAgain) {
    Write("new.txt", "Russian 204 1\r\nPrivet\r\n");
    TFont latin;
    latin.name = "NoSuchFamily";
    TFont cyrillic = latin;
    cyrillic.charset = 204;
    files.answers = {dir / "quelle.txt", dir / "new.txt"};
    files.fontAnswers = {latin, cyrillic};
    ExecMainWindowCommand(Main(), 939);
    EXPECT_TRUE(BoxShown("Charset of Font does not match Charset of Language Russian! Language:204 Font:1"))
        << LastBox();
    EXPECT_EQ(files.fontsAsked.size(), 2u);
    EXPECT_EQ(Main().viewType, kViewTranslationEditor);

    // A cancelled font choice ends the command without a view.
    LeaveView(Main());
    files.answers = {dir / "quelle.txt", dir / "new.txt"};
    files.fontAnswers = {latin};
    ExecMainWindowCommand(Main(), 939);
    EXPECT_NE(Main().viewType, kViewTranslationEditor);
}

TEST_F(TranslationEditorTest, AMissingSourceIsReported) {
    files.answers = {dir / "fehlt.txt"};
    ExecMainWindowCommand(Main(), 939);
    EXPECT_NE(Main().viewType, kViewTranslationEditor);
    EXPECT_TRUE(files.fontsAsked.empty());
}

}  // namespace
}  // namespace valdoran

namespace valdoran {
namespace {

// "Get Font Info.." shows what the font layer knows of the editor's font:
// the name asked for and the face that draws it, its size and its metrics.
TEST_F(TranslationEditorTest, FontInfoShowsTheEditorsFontWithItsMetrics) {
    const TFont before = TranslationEditor().font;
    TranslationEditor().font.name = "Courier New";
    TranslationEditor().font.height = -16;
    TACW& w = *WindowTable[1];
    HeadlessBoxes().Clear();
    ExecChildWindowCommand(w, 955);
    const std::string box = LastBox();
    const std::vector<std::string> parts = {"Name: Courier New\n", "12 pt, 16 Pixel", "Feste Zeichenbreite: ja",
                                            "Oberl\xE4nge: ", "Zeilenabstand: "};
    for (const std::string& part : parts)
        EXPECT_NE(box.find(part), std::string::npos) << part << " in " << box;
    const TFontInfo info = GetFontInfo(TranslationEditor().font);
    EXPECT_GT(info.ascent, 0);
    EXPECT_GT(info.descent, 0);
    EXPECT_GE(info.lineSpacing, info.ascent + info.descent);
    EXPECT_EQ(info.widthOfM, info.averageWidth);  // fixed pitch: every character alike
    TranslationEditor().font = before;
}

}  // namespace
}  // namespace valdoran
