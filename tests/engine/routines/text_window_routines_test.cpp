// The text window routines from statement text on recording windows: what
// each window shows, when its text is written back to its file, and the
// numbers and names that are refused.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/routines/text_windows.h"
#include "engine/support/routine_statement_fixture.h"

namespace valdoran {
namespace {

class FakeTextWindows : public ITextWindows {
  public:
    struct Window {
        std::string caption;
        bool readOnly = false;
        bool shown = false;
        bool modified = false;
        std::vector<std::string> lines;
    };
    std::map<int, Window> windows;
    int created = 0;

    bool Exists(int nr) const override { return windows.count(nr) > 0; }
    void Create(int nr, const std::string& caption, bool readOnly) override {
        ++created;
        windows[nr] = Window{caption, readOnly, false, false, {}};
    }
    void Destroy(int nr) override { windows.erase(nr); }
    bool ReadOnly(int nr) const override { return windows.at(nr).readOnly; }
    std::vector<std::string> Lines(int nr) const override { return windows.at(nr).lines; }
    void SetLines(int nr, const std::vector<std::string>& lines) override {
        windows.at(nr).lines = lines;
    }
    bool Modified(int nr) const override { return windows.at(nr).modified; }
    void SetModified(int nr, bool modified) override { windows.at(nr).modified = modified; }
    void SetCaption(int nr, const std::string& caption) override { windows.at(nr).caption = caption; }
    void Show(int nr, bool show) override { windows.at(nr).shown = show; }

    // What the operator does: types new lines.
    void Edit(int nr, std::vector<std::string> lines) {
        windows.at(nr).lines = std::move(lines);
        windows.at(nr).modified = true;
    }
};

class TextWindowRoutinesTest : public testing_support::RoutineStatementFixture {
  protected:
    TextWindowRoutinesTest() {
        AddTextVar("ordner", "texte\\");
        AddTextVar("datei", "notiz.txt");
        fehler = AddVar("fehler", 7);
        folder.Write("texte/notiz.txt", "erste\r\nzweite\r\n");
        folder.Write("texte/b.log", "b1\r\n");
        folder.Write("texte/a.log", "a1\r\na2\r\n");
        InstallTextWindows(&windows);
    }
    ~TextWindowRoutinesTest() override {
        InstallTextWindows(nullptr);
        TextWindowFiles() = {};
    }

    FakeTextWindows windows;
    int fehler = 0;
};

TEST_F(TextWindowRoutinesTest, LoadShowsTheFileAndStoreWritesTheChangedText) {
    ASSERT_TRUE(Run("loadtextfile(1, 2, 3, 0, 0, 1, fehler);"));
    EXPECT_EQ(Var(fehler), 0);
    const FakeTextWindows::Window& w = windows.windows.at(3);
    EXPECT_EQ(w.lines, (std::vector<std::string>{"erste", "zweite"}));
    EXPECT_EQ(w.caption, "texte/notiz.txt");  // the caption names the file as this machine does
    EXPECT_TRUE(w.shown);
    EXPECT_FALSE(w.modified);

    // Unchanged: nothing is written.
    folder.Write("texte/notiz.txt", "von aussen\r\n");
    ASSERT_TRUE(Run("storetextfile(3);"));
    EXPECT_EQ(FileBytes("texte/notiz.txt"), "von aussen\r\n");

    windows.Edit(3, {"neu", "zeilen"});
    ASSERT_TRUE(Run("storetextfile(3);"));
    EXPECT_EQ(FileBytes("texte/notiz.txt"), "neu\r\nzeilen\r\n");
    EXPECT_FALSE(windows.windows.at(3).modified);

    // A single changed line is kept by store and written by close.
    windows.Edit(3, {"eine"});
    ASSERT_TRUE(Run("storetextfile(3);"));
    EXPECT_EQ(FileBytes("texte/notiz.txt"), "neu\r\nzeilen\r\n");
    ASSERT_TRUE(Run("showtextfile(3, 0);"));
    EXPECT_FALSE(windows.windows.at(3).shown);
    ASSERT_TRUE(Run("closetextfile(3);"));
    EXPECT_EQ(FileBytes("texte/notiz.txt"), "eine\r\n");
    EXPECT_FALSE(windows.Exists(3));
}

// The window keeps the name it was loaded with, so a project folder whose
// path is longer than the remembered name still gets the edits; a save that
// fails keeps the window, its text and its changed mark.
TEST_F(TextWindowRoutinesTest, EditsGoToTheLoadedFileAndAFailedSaveKeepsTheWindow) {
    const std::string deep = "ein/sehr/langer/projektordner/der/mehr/als/achtzig/zeichen/hat/damit/der/pfad/lang/ist";
    folder.Write(deep + "/texte/notiz.txt", "alt\r\n");
    fileNames[pfFolder] = WindowsPathOf(folder.path() + "/" + deep) + "\\";
    ASSERT_GT(fileNames[pfFolder].size(), 80u);

    ASSERT_TRUE(Run("loadtextfile(1, 2, 1, 0, 0, 1, fehler);"));
    EXPECT_EQ(windows.windows.at(1).lines, (std::vector<std::string>{"alt"}));
    EXPECT_EQ(TextWindowFiles()[0], "texte\\notiz.txt");
    windows.Edit(1, {"neu", "zeilen"});
    ASSERT_TRUE(Run("storetextfile(1);"));
    EXPECT_EQ(FileBytes(deep + "/texte/notiz.txt"), "neu\r\nzeilen\r\n");

    // The folder is gone: nothing can be written, nothing is lost.
    std::filesystem::remove_all(folder.path() + "/" + deep + "/texte");
    windows.Edit(1, {"mehr", "zeilen"});
    ASSERT_TRUE(Run("storetextfile(1);"));
    EXPECT_TRUE(windows.windows.at(1).modified);
    ASSERT_TRUE(Run("closetextfile(1);"));
    ASSERT_TRUE(windows.Exists(1));
    EXPECT_TRUE(windows.windows.at(1).modified);
    EXPECT_EQ(windows.windows.at(1).lines, (std::vector<std::string>{"mehr", "zeilen"}));

    // Once the folder is back, closing writes the edits and closes.
    std::filesystem::create_directories(folder.path() + "/" + deep + "/texte");
    ASSERT_TRUE(Run("closetextfile(1);"));
    EXPECT_FALSE(windows.Exists(1));
    EXPECT_EQ(FileBytes(deep + "/texte/notiz.txt"), "mehr\r\nzeilen\r\n");
}

TEST_F(TextWindowRoutinesTest, AReadOnlyWindowIsNeverStoredAndReloadingStoresFirst) {
    ASSERT_TRUE(Run("loadtextfile(1, 2, 1, 0, 1, 0, fehler);"));
    EXPECT_FALSE(windows.windows.at(1).shown);
    windows.Edit(1, {"x", "y"});
    ASSERT_TRUE(Run("storetextfile(1);"));
    EXPECT_EQ(FileBytes("texte/notiz.txt"), "erste\r\nzweite\r\n");

    ASSERT_TRUE(Run("loadtextfile(1, 2, 2, 0, 0, 0, fehler);"));
    windows.Edit(2, {"p", "q"});
    ASSERT_TRUE(Run("loadtextfile(1, 2, 2, 0, 0, 0, fehler);"));
    EXPECT_EQ(FileBytes("texte/notiz.txt"), "p\r\nq\r\n");
    EXPECT_EQ(windows.windows.at(2).lines, (std::vector<std::string>{"p", "q"}));
    EXPECT_EQ(windows.created, 2);
}

TEST_F(TextWindowRoutinesTest, APatternCollectsTheMatchingFiles) {
    m.textvars[2].text = "*.log";
    ASSERT_TRUE(Run("loadtextfile(1, 2, 4, 2, 0, 1, fehler);"));
    EXPECT_EQ(windows.windows.at(4).lines, (std::vector<std::string>{"a1", "a2", "b1"}));
    EXPECT_EQ(FileBytes("texte/.log"), "a1\r\na2\r\nb1\r\n");

    // A file that cannot be loaded shows the last menu line.
    context.lastMenuLine = "MENU 3 \"Start\":";
    m.textvars[2].text = "fehlt.txt";
    ASSERT_TRUE(Run("loadtextfile(1, 2, 5, 0, 0, 1, fehler);"));
    EXPECT_EQ(windows.windows.at(5).lines, (std::vector<std::string>{"MENU 3 \"Start\":"}));
}

TEST_F(TextWindowRoutinesTest, BadNumbersAndNamesOpenNothing) {
    ASSERT_TRUE(Run("loadtextfile(1, 2, 6, 0, 0, 1, fehler);"));
    EXPECT_EQ(Var(fehler), 1);
    ASSERT_TRUE(Run("fehler = 0; loadtextfile(1, 9, 1, 0, 0, 1, fehler);"));
    EXPECT_EQ(Var(fehler), 1);
    ASSERT_TRUE(Run("closetextfile(6); showtextfile(0, 1); storetextfile(2);"));
    m.textvars[1].text = "..\\";
    EXPECT_FALSE(Run("loadtextfile(1, 2, 1, 0, 0, 1, fehler);"));
    EXPECT_TRUE(HasLine("Dateiname nicht erlaubt:..\\notiz.txt"));
    EXPECT_TRUE(windows.windows.empty());

    InstallTextWindows(nullptr);
    m.textvars[1].text = "texte\\";
    EXPECT_FALSE(Run("loadtextfile(1, 2, 1, 0, 0, 1, fehler);"));
    EXPECT_TRUE(HasLine("kein Textfenster vorhanden"));
}

}  // namespace
}  // namespace valdoran
