#pragma once
// Helpers around multi-line text controls: a word-wrapping memo that fills
// a window, loading text files into memos (whole, numbered, or the section
// between two labels), saving a memo, the word under the caret, a rich-text
// view of a file and the program's floating tool windows. Names are in the
// Windows form; texts are Windows-1252.

#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>
#include <string_view>

#include "foundation/drawing/colours.h"

class QPainter;
class QTextEdit;

namespace valdoran {

struct TFont;
class tdlgmemo;

inline constexpr int kAlignClient = 5;

// Frees the memo the reference holds and makes a new word-wrapping one on
// the owner (alignment 5 fills it); the tag when above 0, the colour when
// not 0, the font when given, a vertical scroll bar by the flag.
void CreateMemo(QWidget* owner, int alignment, int tag, tdlgmemo*& memo, bool show,
                bool readOnly, bool scrollBar, const TFont* font, TColorRef colour);
void CreateClientMemo(QWidget* form, TColorRef colour, const TFont* font, tdlgmemo*& memo,
                      bool show, bool readOnly, bool scrollBar);

// Every line of the memo (each cut to 255 characters) into a new file that
// replaces the old one only once it is complete. A failure is reported as
// the file name, ":" and the system's reason, and the old file is kept.
void SaveMemoToFile(std::string_view fileName, QWidget* memo, bool& ok);
// With header the first line is "Datei: " + name + "  " + date + " " + time
// of the last change; character codes or "(" n ") " before each line by
// the flags. ok = the file could be opened.
void LoadTextFileIntoMemo(std::string_view fileName, bool header, bool charCodes, bool& ok,
                          QWidget* memo, bool numbering);
// The whole file; ok = it exists.
void LoadMemoFromFile(std::string_view fileName, QWidget* memo, bool& ok);
// The lines from the first one holding the start label up to the line
// before the next one holding the end label; without the start label the
// message "Label " + label + " nicht gefunden:" + the file's name and the
// whole file; a missing file shows "Datei " + name + " nicht gefunden".
void LoadMemoSection(std::string_view fileName, std::string_view startLabel,
                     std::string_view endLabel, bool& ok, QWidget* memo);
// The 1-based line and column of the caret and the word around it.
void MemoWordAtCaret(QWidget* memo, int& line, int& column, std::string& word);
// The word of letters, digits and "_" around the 1-based column of a line.
std::string WordAtColumn(std::string_view line, int column);

void CreateRichEdit(int tag, int x, int y, int width, int height, QWidget* owner,
                    const TFont* font, QTextEdit*& rich);
void LoadRichEditFromFile(std::string_view fileName, QTextEdit* rich);

// A floating tool window: sizeable tool frame, button-face colour, the
// caption translated; stays on top by the flag; bounds set when they differ.
void SetupToolForm(std::string_view caption, bool stayOnTop, QWidget* form, int x, int y,
                   int width, int height);

// What a tool form draws when it is painted.
using TToolFormPaint = std::function<void(QWidget& form, QPainter& painter)>;
// The empty form of a tool window: its paint event draws through the
// callback.
class TToolForm : public QWidget {
  public:
    TToolForm(QWidget* owner, TToolFormPaint paint);
    void SetPaint(TToolFormPaint paint) { paint_ = std::move(paint); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    TToolFormPaint paint_;
};

// Frees the form the reference holds and makes a new empty one owned by
// the owner: SetupToolForm staying on top, the paint event installed,
// hidden.
void CreateToolForm(QWidget* owner, std::string_view caption, int x, QPointer<TToolForm>& form,
                    TToolFormPaint paint, int y, int width, int height);

}  // namespace valdoran
