// Memos and text files: loading whole, numbered and by section, the word
// under the caret, saving (a failure says why and keeps the old file), and
// the memo's own name replacement.
#include "ui/framework/dialogs/memo_files.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTextBlock>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "foundation/files/path_map.h"
#include "foundation/text/char_codes.h"
#include "foundation/support/temp_folder.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/dialogs/dialog_memo.h"
#include "ui/framework/support/dialog_test_fixture.h"

namespace valdoran {
namespace {

namespace fs = std::filesystem;
using testing_support::DialogTest;
using testing_support::TDialogDriver;
using testing_support::TempFolder;

class MemoFilesTest : public DialogTest {
  protected:
    // Writes a file into the test's folder and returns its name in the Windows form that the memo
    // functions are given.
    std::string File(const std::string& name, const std::string& content) {
        return WindowsPathOf(dir.Write(name, content));
    }
    std::string Text() const { return FromQString(memo.toPlainText()); }
    // Binary mode keeps the line ends as they are on disk, so the tests can compare \r\n exactly.
    // A file that cannot be opened reads as empty.
    std::string Bytes(const std::string& name) const {
        std::ifstream in(dir / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    TempFolder dir;
    tdlgmemo memo{nullptr};
    bool ok = false;
};

TEST_F(MemoFilesTest, LoadsWholeNumberedAsCodesAndWithAHeader) {
    const std::string name = File("t.txt", "eins\r\nzwei\r\ndrei\r\n");
    // The line end after the last line adds no empty line to the memo.
    LoadMemoFromFile(name, &memo, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(Text(), "eins\nzwei\ndrei");
    // The last argument turns on the numbers, which count from 1, while Qt's block numbers count
    // from 0: block 2 is the line numbered 3.
    LoadTextFileIntoMemo(name, false, false, ok, &memo, true);
    EXPECT_EQ(memo.document()->findBlockByNumber(2).text(), "(3) drei");
    // The header takes block 0 and moves the file's first line to block 1, where it stands as
    // character codes.
    LoadTextFileIntoMemo(name, true, true, ok, &memo, false);
    EXPECT_EQ(memo.document()->findBlockByNumber(0).text().left(7), "Datei: ");
    EXPECT_EQ(FromQString(memo.document()->findBlockByNumber(1).text()), StrToCharCodes("eins"));
    // A missing file also empties the memo, so the earlier text does not stay behind.
    LoadMemoFromFile(WindowsPathOf(dir / "fehlt.txt"), &memo, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(Text(), "");
}

TEST_F(MemoFilesTest, ASectionRunsFromTheFirstStartLabelToTheNextEndLabel) {
    const std::string name =
        File("s.txt", "kopf\n[A] erster\na1\n[A] zweiter\na2\n[ENDE]\nrest\n");
    // The line with the start label belongs to the section, the one with the end label does not.
    // The second [A] neither restarts nor ends it.
    LoadMemoSection(name, "[A]", "[ENDE]", ok, &memo);
    EXPECT_TRUE(ok);
    EXPECT_EQ(Text(), "[A] erster\na1\n[A] zweiter\na2");
    EXPECT_TRUE(InfoTexts().empty());

    // Without the start label the user is told and the whole file is loaded instead. The message
    // names the file without its folder.
    LoadMemoSection(name, "[B]", "[ENDE]", ok, &memo);
    EXPECT_EQ(LastInfo(), "Label [B] nicht gefunden:s.txt");
    EXPECT_EQ(Text(), "kopf\n[A] erster\na1\n[A] zweiter\na2\n[ENDE]\nrest");

    // For a missing file the explanation goes into the memo itself, and ok is false.
    LoadMemoSection(WindowsPathOf(dir / "weg.txt"), "[A]", "", ok, &memo);
    EXPECT_FALSE(ok);
    EXPECT_EQ(Text(), "Datei " + (dir / "weg.txt") + " nicht gefunden");
}

TEST_F(MemoFilesTest, TheWordAtTheCaretStopsAtBlanks) {
    // Columns count from 1: in "wert zaehler" column 5 is the blank, which still belongs to the
    // word before it, and column 6 is the z. Column 0 finds nothing. An underscore is part of a
    // word, a plus ends it.
    const struct {
        const char* line;
        int column;
        const char* word;
    } cases[] = {{"wert zaehler", 2, "wert"}, {"wert zaehler", 5, "wert"},
                 {"wert zaehler", 6, "zaehler"}, {"a_b+c", 2, "a_b"},
                 {"  ", 1, ""}, {"x", 0, ""}};
    for (const auto& c : cases) EXPECT_EQ(WordAtColumn(c.line, c.column), c.word) << c.line;
    memo.setPlainText("erste Zeile\nzweite wert zaehler");
    QTextCursor cursor = memo.textCursor();
    cursor.setPosition(12 + 8);
    memo.setTextCursor(cursor);
    int line = 0, column = 0;
    std::string word;
    MemoWordAtCaret(&memo, line, column, word);
    EXPECT_EQ(line, 2);
    EXPECT_EQ(column, 9);
    EXPECT_EQ(word, "wert");
}

TEST_F(MemoFilesTest, SavingWritesEveryLineAndAFailureSaysWhyAndKeepsTheOldFile) {
    // The second line is longer than a saved line may be: of its 300 characters 255 reach the
    // file. Each line gets \r\n, the last one too.
    memo.setPlainText("a\n" + QString(300, 'x'));
    const std::string name = WindowsPathOf(dir / "out.txt");
    SaveMemoToFile(name, &memo, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(Bytes("out.txt"), "a\r\n" + std::string(255, 'x') + "\r\n");
    // An empty memo leaves a file of no bytes, not a single line end, and the former content is
    // gone.
    memo.clear();
    SaveMemoToFile(name, &memo, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(Bytes("out.txt"), "");

    dir.Write("fest/alt.txt", "bleibt");
    // The folder loses its write permission, not the file. On POSIX systems this stops files from
    // being created, renamed or deleted in it, while an existing file could still be opened for
    // writing.
    fs::permissions(dir / "fest", fs::perms::owner_write, fs::perm_options::remove);
    memo.setPlainText("neu");
    const std::string locked = WindowsPathOf(dir / "fest/alt.txt");
    SaveMemoToFile(locked, &memo, ok);
    // Given back before the checks, so that the folder does not stay locked whatever they find.
    fs::permissions(dir / "fest", fs::perms::owner_write, fs::perm_options::add);
    if (!ok) {  // (as root the folder stays writable)
        // Finding the name at position 0 means the message starts with it and a colon. The next
        // two checks want a reason after the colon, and one other than "NEIN".
        EXPECT_EQ(LastInfo().rfind(locked + ":", 0), 0u) << LastInfo();
        EXPECT_GT(LastInfo().size(), locked.size() + 1);
        EXPECT_NE(LastInfo(), locked + ":NEIN");
        EXPECT_EQ(Bytes("fest/alt.txt"), "bleibt");
    }
    // A missing folder fails for root as well, so this case is checked without a condition.
    SaveMemoToFile(WindowsPathOf(dir / "kein/ordner.txt"), &memo, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(LastInfo().rfind(WindowsPathOf(dir / "kein/ordner.txt") + ":", 0), 0u);
    EXPECT_NE(LastInfo(), WindowsPathOf(dir / "kein/ordner.txt") + ":NEIN");
}

TEST_F(MemoFilesTest, TheMemosReplaceCommandReplacesTheWholeWord) {
    memo.setPlainText("wert = wert + 1; wertneu = Wert;");
    QTextCursor c = memo.textCursor();
    // Selects the first four characters, the word the dialog is to offer in edit 300.
    c.setPosition(0);
    c.setPosition(4, QTextCursor::KeepAnchor);
    memo.setTextCursor(c);
    // The answer is queued before the command runs, because the dialog opens and closes inside
    // that call.
    dialogs.Then([](TDialogDriver& d) {
        EXPECT_EQ(d.Text(300), "wert");
        d.SetText(301, "zahl");
        d.Press(kIdOk);
    });
    memo.Command(kMemoReplaceName);
    EXPECT_EQ(Text(), "zahl = zahl + 1; wertneu = zahl;");  // in any case, not inside words
}

TEST_F(MemoFilesTest, AToolFormReplacesTheOldOneStaysOnTopHiddenAndPaintsThroughItsEvent) {
    QWidget owner;
    QPointer<TToolForm> form;
    int painted = 0;
    // The counter is captured by reference, so both forms paint into the same count.
    const auto paint = [&painted](QWidget&, QPainter&) { ++painted; };
    CreateToolForm(&owner, "Werkzeug", 20, form, paint, 30, 200, 100);
    ASSERT_TRUE(form);
    // A QPointer becomes null when its object is deleted, so this copy shows the fate of the first
    // form while form moves on to the second.
    const QPointer<TToolForm> first = form;
    CreateToolForm(&owner, "Werkzeug", 25, form, paint, 35, 210, 110);
    EXPECT_TRUE(first.isNull());  // the old form is freed
    ASSERT_TRUE(form);
    EXPECT_EQ(form->parentWidget(), &owner);
    EXPECT_TRUE(form->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(form->windowFlags() & Qt::Tool);
    EXPECT_FALSE(form->isVisible());
    // Shows the order of the arguments: left stands before the form variable, top, width and
    // height after the paint function.
    EXPECT_EQ(form->geometry(), QRect(25, 35, 210, 110));
    EXPECT_EQ(form->windowTitle().toStdString(), "Werkzeug");
    // grab() renders the widget while it stays hidden. How often Qt paints for this is not fixed,
    // hence at least once.
    form->grab();  // paints it
    EXPECT_GE(painted, 1);
}

}  // namespace
}  // namespace valdoran
