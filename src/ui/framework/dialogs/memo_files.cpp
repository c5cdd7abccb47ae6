/*
 * Moves text between files and Qt text widgets and sets up floating tool windows. Memos arrive as
 * plain QWidget pointers, and the helpers at the top find out by cast which Qt class they are. The
 * memo loaders empty the widget first, then append the file line by line and report through ok;
 * saving goes the other way through MemoLines. Tool windows are made by CreateToolForm, given
 * frame and place by SetupToolForm and drawn through the callback that TToolForm keeps.
 */
#include "ui/framework/dialogs/memo_files.h"

#include <QPainter>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextEdit>
#include <cerrno>
#include <cstring>
#include <exception>
#include <vector>

#include "foundation/drawing/text_screen.h"
#include "foundation/files/file_dates.h"
#include "foundation/files/files.h"
#include "foundation/files/paths.h"
#include "foundation/files/text_file.h"
#include "foundation/messages/messages.h"
#include "foundation/messages/system_error.h"
#include "foundation/text/char_class.h"
#include "foundation/text/char_codes.h"
#include "foundation/text/short_string.h"
#include "foundation/time/date_text.h"
#include "platform/qt_canvas.h"
#include "platform/qt_convert.h"
#include "platform/window.h"
#include "ui/framework/dialogs/dialog_memo.h"
#include "foundation/files/path_map.h"

namespace valdoran {

namespace {

// qobject_cast gives null for a null pointer as well as for another class, so one test in the
// callers covers both.
auto* PlainOf(QWidget* memo) {
    return qobject_cast<QPlainTextEdit*>(memo);
}

// QPlainTextEdit and QTextEdit are unrelated classes in Qt, so at most one of the two branches
// runs.
void Clear(QWidget* memo) {
    if (auto* plain = PlainOf(memo)) plain->clear();
    if (auto* rich = qobject_cast<QTextEdit*>(memo)) rich->clear();
}

void Append(QWidget* memo, std::string_view line) {
    if (auto* plain = PlainOf(memo)) plain->appendPlainText(ToQString(line));
}

std::vector<std::string> MemoLines(QWidget* memo) {
    std::vector<std::string> lines;
    auto* plain = PlainOf(memo);
    // An empty document still holds one empty block; without this test an empty memo would come
    // out as one blank line.
    if (!plain || plain->document()->isEmpty()) return lines;
    // A block is a whole paragraph, so a line that is only wrapped on the screen stays one string.
    for (QTextBlock b = plain->document()->begin(); b.isValid(); b = b.next())
        lines.push_back(FromQString(b.text()));
    return lines;
}

bool WordChar(char c) {
    return IsLetterOrDigit(c) || c == '_';
}

}  // namespace

void CreateMemo(QWidget* owner, int alignment, int tag, tdlgmemo*& memo, bool show,
                bool readOnly, bool scrollBar, const TFont* font, TColorRef colour) {
    // The reference must be null or hold a live memo when it comes in; an uninitialised pointer
    // would be freed here.
    delete memo;
    memo = new tdlgmemo(owner);
    if (tag > 0) memo->setProperty("tag", tag);
    // The size is taken once from the owner's present rectangle, so the owner needs its size
    // before the call.
    if (alignment == kAlignClient && owner) memo->setGeometry(owner->rect());
    if (colour != 0) {
        QPalette p = memo->palette();
        p.setColor(QPalette::Base, ToQColor(colour));
        memo->setPalette(p);
    }
    if (font) memo->setFont(QtCanvas::MakeQFont(*font));
    memo->setVerticalScrollBarPolicy(scrollBar ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo->setReadOnly(readOnly);
    memo->setVisible(show);
}

void CreateClientMemo(QWidget* form, TColorRef colour, const TFont* font, tdlgmemo*& memo,
                      bool show, bool readOnly, bool scrollBar) {
    CreateMemo(form, kAlignClient, 0, memo, show, readOnly, scrollBar, font, colour);
}

// ok turns true only after the last step, so each way out before that reports failure.
void SaveMemoToFile(std::string_view fileName, QWidget* memo, bool& ok) {
    ok = false;
    TTextFile file;
    if (!OpenTextWrite(file, fileName)) {
        ShowMessageText(std::string(fileName) + ":" + SystemErrorText(errno));
        return;
    }
    try {
        for (const std::string& line : MemoLines(memo)) file.WriteLine(ClipText(line, 255));
        // Closing belongs inside the try and before ok: an error that shows up only on closing
        // must also lead to Discard and the message.
        file.Close();
        ok = true;
    } catch (const std::exception& e) {
        file.Discard();
        ShowMessageText(std::string(fileName) + ":" + e.what());
    }
}

void LoadTextFileIntoMemo(std::string_view fileName, bool header, bool charCodes, bool& ok,
                          QWidget* memo, bool numbering) {
    Clear(memo);
    // The header goes in before the file is opened, so it stays in the memo even when ok comes
    // back false.
    if (header) {
        TPackedDate date = 0;
        TDaySeconds secs = 0;
        GetFileDateTime(fileName, date, secs, true);
        Append(memo, "Datei: " + std::string(fileName) + "  " + DateSecsToStr(date, secs));
    }
    TTextFile file;
    ok = OpenTextRead(file, fileName);
    if (!ok) return;
    std::string line;
    int n = 0;
    while (file.ReadLine(line)) {
        ++n;
        std::string shown = charCodes ? StrToCharCodes(line) : line;
        if (numbering) shown = "(" + std::to_string(n) + ") " + shown;
        Append(memo, shown);
    }
}

void LoadMemoFromFile(std::string_view fileName, QWidget* memo, bool& ok) {
    Clear(memo);
    ok = FileExists(fileName);
    if (!ok) return;
    TTextFile file;
    if (!OpenTextRead(file, fileName)) {
        ok = false;
        return;
    }
    std::string line;
    while (file.ReadLine(line)) Append(memo, line);
}

void LoadMemoSection(std::string_view fileName, std::string_view startLabel,
                     std::string_view endLabel, bool& ok, QWidget* memo) {
    Clear(memo);
    TTextFile file;
    ok = OpenTextRead(file, fileName);
    if (!ok) {
        Append(memo, "Datei " + ShownPath(fileName) + " nicht gefunden");
        return;
    }
    bool inside = false;
    int appended = 0;
    std::string line;
    while (file.ReadLine(line)) {
        if (!inside) {
            // The line with the start label is itself part of the section and is not searched for
            // the end label, because that test runs only on later lines. An empty start label is
            // found in the first line.
            inside = line.find(startLabel) != std::string::npos;
        } else if (!endLabel.empty() && line.find(endLabel) != std::string::npos) {
            break;
        }
        if (inside) {
            Append(memo, line);
            ++appended;
        }
    }
    // The label line is always appended, so a count of 0 means that the start label was not found.
    if (appended > 0) return;
    ShowMessageText("Label " + std::string(startLabel) + " nicht gefunden:" +
                    GetFileName(fileName));
    // This call clears the memo again and sets ok anew, so ok can be true although the label is
    // missing.
    LoadMemoFromFile(fileName, memo, ok);
}

std::string WordAtColumn(std::string_view line, int column) {
    if (column < 1 || line.empty()) return {};
    // A column behind the end counts as the last character: in "foo bar" column 9 becomes index 6
    // and gives "bar".
    std::size_t at = std::min<std::size_t>(std::size_t(column - 1), line.size() - 1);
    // A caret just behind a word still means that word: column 4 of "foo bar" is the space at
    // index 3, so the search starts at index 2 and gives "foo".
    if (!WordChar(line[at]) && at > 0 && WordChar(line[at - 1])) --at;
    if (!WordChar(line[at])) return {};
    std::size_t from = at;
    while (from > 0 && WordChar(line[from - 1])) --from;
    std::size_t to = at;
    while (to + 1 < line.size() && WordChar(line[to + 1])) ++to;
    return std::string(line.substr(from, to - from + 1));
}

// Line and column stay 0 and the word empty when the widget is not a plain text edit; Qt counts
// both from 0, hence the + 1.
void MemoWordAtCaret(QWidget* memo, int& line, int& column, std::string& word) {
    line = 0;
    column = 0;
    word.clear();
    auto* plain = PlainOf(memo);
    if (!plain) return;
    const QTextCursor c = plain->textCursor();
    line = c.blockNumber() + 1;
    column = c.positionInBlock() + 1;
    if (column > 0) word = WordAtColumn(FromQString(c.block().text()), column);
}

void CreateRichEdit(int tag, int x, int y, int width, int height, QWidget* owner,
                    const TFont* font, QTextEdit*& rich) {
    // The reference is only written, so its old value does not matter.
    rich = new QTextEdit(owner);
    rich->setProperty("tag", tag);
    rich->setGeometry(x, y, width, height);
    rich->clear();
    QPalette p = rich->palette();
    p.setColor(QPalette::Base, p.color(QPalette::ToolTipBase));
    rich->setPalette(p);
    if (font) rich->setFont(QtCanvas::MakeQFont(*font));
}

void LoadRichEditFromFile(std::string_view fileName, QTextEdit* rich) {
    if (!rich) return;
    rich->clear();
    // The lines are collected and set in one go as plain text, so markup in the file is shown and
    // not interpreted. A file that cannot be opened leaves the view empty.
    TTextFile file;
    if (!OpenTextRead(file, fileName)) return;
    std::string text;
    std::string line;
    while (file.ReadLine(line)) text += line + "\n";
    rich->setPlainText(ToQString(text));
}

void SetupToolForm(std::string_view caption, bool stayOnTop, QWidget* form, int x, int y,
                   int width, int height) {
    if (!form) return;
    Qt::WindowFlags flags = Qt::Tool | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                            Qt::WindowCloseButtonHint;
    if (stayOnTop) flags |= Qt::WindowStaysOnTopHint;
    // Qt hides a visible window when its flags change, so the caller has to show the form
    // afterwards.
    form->setWindowFlags(flags);
    form->setBackgroundRole(QPalette::Button);
    form->setWindowTitle(ToQString(TranslateUiText(ClipText(caption, 80))));
    // x, y are the frame's corner, as the desktop draws it: the client part
    // starts inside the frame's margins (placed at x, y itself, the title
    // bar would lie above y, over the main window's menu bar).
    const QMargins frame = DesktopFrameMargins();
    // Qt's geometry leaves out the frame: with margins of 8 left and 31 above, x 100 and y 50 give
    // a client corner at 108, 81.
    const QRect wanted(x + frame.left(), y + frame.top(), width, height);
    if (form->geometry() != wanted) form->setGeometry(wanted);
}

TToolForm::TToolForm(QWidget* owner, TToolFormPaint paint)
    : QWidget(owner, Qt::Tool), paint_(std::move(paint)) {
    // Qt fills the background before the paint event, so the callback draws on a fresh surface and
    // a form without a callback is still filled.
    setAutoFillBackground(true);
}

void TToolForm::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (!paint_) return;
    QPainter painter(this);
    paint_(*this, painter);
}

void CreateToolForm(QWidget* owner, std::string_view caption, int x, QPointer<TToolForm>& form,
                    TToolFormPaint paint, int y, int width, int height) {
    // The QPointer turns null when the owner has already destroyed the form, so nothing is freed
    // twice.
    delete form.data();
    form = new TToolForm(owner, std::move(paint));
    SetupToolForm(caption, true, form, x, y, width, height);
    form->hide();
}

}  // namespace valdoran
