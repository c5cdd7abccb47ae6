/*
 * Builds, sizes and runs the program's message boxes. The wrappers at the end fill a request and
 * decide whether a box appears at all or the text goes to the status line, a hook or the listener;
 * ShowTextBox and ShowTwoTextBox then measure the text and RunBox creates the dialog. The
 * constructor lays out items in dialog units, lets the base class create the controls, then refits
 * them in pixels and places the form. A modal box lives only for its call, whereas one modeless
 * box at a time is kept in ModelessOwned and tracked through BoxState.
 */
#include "ui/framework/boxes/message_boxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <vector>
#include <algorithm>
#include <cmath>
#include <memory>

#include "foundation/drawing/environment.h"
#include "foundation/drawing/text_screen.h"
#include "foundation/messages/messages.h"
#include "foundation/text/captions.h"
#include "foundation/text/short_string.h"
#include "platform/bitmap.h"
#include "platform/qt_convert.h"
#include "platform/window.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/dialogs/dialog_item_values.h"
#include "ui/framework/dialogs/dialog_settings.h"

namespace valdoran {

// Shared by every box: which modeless box exists, whether it still counts as open, and the pending
// flag. A modeless box closed by its user stays allocated with modelessOpen false until
// CloseModelessBox or the application's end frees it.
TBoxState BoxState;

namespace {

constexpr TColorRef kButtonFace = MakeColorRef(240, 240, 240);
constexpr TColorRef kInfoTip = MakeColorRef(255, 255, 225);

int Round(double v) {
    return int(std::lround(v));
}

// The listener is optional; without one the text is simply not reported.
void Listen(const std::string& text) {
    if (MessageListener) MessageListener(text);
}

TBoxButtons OneButton(std::string_view caption, int id) {
    TBoxButtons b;
    b.count = 1;
    b.captions[0] = caption;
    b.ids[0] = id;
    return b;
}

TBoxButtons YesNoButtons() {
    TBoxButtons b;
    b.count = 2;
    b.captions = {StandardCaptions.CaptionYes.str(), StandardCaptions.CaptionNo.str(), ""};
    b.ids = {kIdYes, kIdNo, 0};
    return b;
}

}  // namespace

// --- measuring ---------------------------------------------------------------------

namespace {

// Calls line(text) for each line of the text (cut at carriage returns, a
// line feed after one dropped).
template <class Line>
void ForEachLine(std::string_view text, Line line) {
    // Running the loop up to and including text.size() gives an empty text one empty line, and a
    // text ending in a carriage return a last empty one. "ab\r\ncd" yields "ab", then "\ncd" with
    // its line feed dropped. A line feed without a carriage return does not cut.
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\r', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view l = text.substr(start, end - start);
        if (!l.empty() && l.front() == '\n') l.remove_prefix(1);
        line(l);
        if (end == text.size()) break;
        start = end + 1;
    }
}

}  // namespace

// Estimates columns and rows from char counts alone, taking two chars per column; FitToText later
// corrects the size with real font metrics. The one-text box gets a spare row, the two-text box
// none.
TBoxSize MeasureBoxText(std::string_view text, int width, bool twoText) {
    const int wide = 2 * std::max(1, width);
    int longest = 0;
    int lines = 0;
    ForEachLine(text, [&](std::string_view line) {
        int len = int(line.size());
        ++lines;
        if (len > wide) {
            // With width 50 a row holds 100 chars, so a line of 250 counts as 1 + 250 / 100 = 3
            // rows.
            lines += len / wide;
            len = wide;
        }
        longest = std::max(longest, len);
    });
    TBoxSize size{width, twoText ? lines : lines + 1};
    // Short texts get a width of their own, which may also exceed the one asked for: at width 50,
    // a longest line of 30 gives 25, one of 98 gives 59.
    if (longest < wide) size.width = longest / 2 + 10;
    return size;
}

// --- the box ---------------------------------------------------------------------

namespace {

// Labels and memos take the text with its line ends converted by ToQStringLines; a memo is also
// made read-only, because it is used here just to scroll a long text.
void SetLinesText(QWidget* control, std::string_view text) {
    const QString lines = ToQStringLines(text);
    if (auto* label = qobject_cast<QLabel*>(control)) {
        label->setText(lines);
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) {
        memo->setPlainText(lines);
        memo->setReadOnly(true);
    } else {
        SetWindowStr(control, text);
    }
}

// Return and Escape of a box, whichever of its controls has the focus.
class TBoxKeys : public QObject {
  public:
    TBoxKeys(Tboxdlg& box, QObject* parent) : QObject(parent), box_(box) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        // Keypad Enter arrives with KeypadModifier set, so that one is masked out. With another
        // modifier held, the key goes on to the form's normal handling.
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
        switch (key->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                box_.PressReturn();
                // Reporting the key as handled keeps the form from acting on it a second time.
                return true;
            case Qt::Key_Escape:
                box_.PressEscape();
                return true;
            default:
                return false;
        }
    }

  private:
    Tboxdlg& box_;
};

// The pixel height the control needs for its whole text at the width.
int NeededTextHeight(QWidget* control, int width) {
    // Measuring a label also switches its word wrap on, which must come first so that the height
    // counts wrapped lines.
    if (auto* label = qobject_cast<QLabel*>(control)) {
        label->setWordWrap(true);
        return label->heightForWidth(width) + 2;
    }
    if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) {
        // The scroll bar and 12 pixels of border are taken off before wrapping; the rectangle is 1
        // << 20 high so that its height does not limit the result.
        const int inner = std::max(1, width - memo->verticalScrollBar()->sizeHint().width() - 12);
        const QRect r = QFontMetrics(memo->font())
                            .boundingRect(QRect(0, 0, inner, 1 << 20), Qt::TextWordWrap,
                                          memo->toPlainText());
        return r.height() + 16;
    }
    return control->height();
}

// Expects lines separated by line feeds, as ToQStringLines delivers them. The extra 40 or 12
// pixels leave room for a memo's scroll bar and borders or a label's margins.
int NaturalTextWidth(QWidget* control, const QString& lines) {
    const QFontMetrics fm(control->font());
    int widest = 0;
    for (const QString& line : lines.split(QLatin1Char('\n')))
        widest = std::max(widest, fm.horizontalAdvance(line));
    const bool memo = qobject_cast<QPlainTextEdit*>(control) != nullptr;
    return widest + (memo ? 40 : 12);
}

}  // namespace

// The order matters: font metrics feed maxrows and the item layout, the items must exist before
// SetupWindow creates controls from them, and FitToText needs those controls. Placement comes last
// because FitToText rewrites the header's width and height.
Tboxdlg::Tboxdlg(TWindowRef owner, const TBoxRequest& request)
    : Tvxdialog(owner), request_(request) {
    hintLevel = 0;
    modeless = request_.modal ? 0 : 1;
    // The clamped count is stored back, so later loops can index the three-element button arrays
    // with it directly.
    const int count = std::clamp(request_.buttons.count, 0, 3);
    request_.buttons.count = count;
    buttonid1 = count >= 1 ? request_.buttons.ids[0] : 0;
    buttonid2 = count >= 2 ? request_.buttons.ids[1] : 0;
    buttonid3 = count >= 3 ? request_.buttons.ids[2] : 0;
    onbutton1 = count >= 1 ? request_.buttons.clicks[0] : nullptr;
    onbutton2 = count >= 2 ? request_.buttons.clicks[1] : nullptr;
    onbutton3 = count >= 3 ? request_.buttons.clicks[2] : nullptr;
    if (request_.font) {
        GetFontMetrics(request_.font);
        // A box with its own font gets four more pixels per line, and rowunit follows from the
        // raised value: 20 becomes 24, and rowunit 3 + 24 / 2 = 15.
        lineheight = std::uint16_t(lineheight + 4);
        rowunit = std::uint16_t(3 + lineheight / 2);
        (*par)[1].font = request_.font;
    } else {
        GetDlgMetricsWide();
    }
    // Rows of text that fit on the screen, less six for the rest of the box: 1080 / 24 - 6 = 39.
    // BuildBoxItems turns longer texts into a scrolling memo.
    maxrows =
        std::uint16_t(std::max(1, Environment.ScreenHeight / std::max<int>(1, lineheight) - 6));
    int v = 0;
    if (request_.picture && !request_.picture->Empty()) {
        (*par)[0].picture = request_.picture;
        // Columns the text moves right to clear the picture: 32 pixels wide at a colwidth of 8
        // gives 37 / 8 + 1 = 5.
        v = (request_.picture->Width() + 5) / std::max<int>(1, colwidth) + 1;
    }
    BuildBoxItems(request_.rows, request_.width, v);
    SetupWindow();
    FitToText();
    // The filter is a child of the form and is deleted with it; it keeps a reference to this box,
    // so the form must not deliver keys after the box is gone.
    Form()->installEventFilter(new TBoxKeys(*this, Form()));
    const TDlgItemRec& header = (*par)[0];
    TWindow* ownerWindow = TWindow::FromRef(owner);
    // Coordinates 0, 0 mean "centre the box". Any other pair is an offset from the owner's client
    // area, or from the screen's corner without an owner window, kept from going left of or above
    // the screen's zero point.
    if (request_.x != 0 || request_.y != 0) {
        int ox = 0, oy = 0;
        if (ownerWindow && ownerWindow->ClientWidget()) {
            const QPoint origin = ownerWindow->ClientWidget()->mapToGlobal(QPoint(0, 0));
            ox = origin.x();
            oy = origin.y();
        }
        Form()->setGeometry(std::max(0, ox + request_.x), std::max(0, oy + request_.y),
                            header.width, header.height);
    } else {
        int w = Environment.ScreenWidth, h = Environment.ScreenHeight, ox = 0, oy = 0;
        // A hidden owner is passed over and the box is centred on the screen instead. A box larger
        // than the area starts at its top left corner, because the offsets are held at zero or
        // more.
        if (ownerWindow && ownerWindow->ClientWidget() && ownerWindow->Visible()) {
            const QPoint origin = ownerWindow->ClientWidget()->mapToGlobal(QPoint(0, 0));
            ox = origin.x();
            oy = origin.y();
            w = ownerWindow->ClientSize().x;
            h = ownerWindow->ClientSize().y;
        }
        Form()->setGeometry(ox + std::max(0, (w - header.width) / 2),
                            oy + std::max(0, (h - header.height) / 2), header.width, header.height);
    }
}

Tboxdlg::~Tboxdlg() {
    // The comparison keeps an older box's destruction from marking a newer modeless box as closed.
    // FreeModelessBox has already cleared the pointer, so on that path nothing is changed here.
    if (!request_.modal && BoxState.modelessBox == this) BoxState.modelessOpen = false;
}

// Only the open flag is cleared; the object stays in ModelessOwned, since it cannot be deleted
// from within its own close call.
void Tboxdlg::CloseByFrame() {
    Tvxdialog::CloseByFrame();
    if (!request_.modal) BoxState.modelessOpen = false;
}

// Item 0 is the header, item 1 the text, item 2 the second text if there is one, and the buttons
// follow. Positions are in dialog units here, not pixels. Control ids 200 and 201 mark the texts
// for SetupWindow and FitToText.
void Tboxdlg::BuildBoxItems(int rows, int width, int textStart) {
    TDlgItemArray& items = *par;
    int r = std::max(1, rows);
    const int w = std::max(1, width);
    const int n = std::clamp(request_.buttons.count, 0, 3);
    TDlgItemRec& text = items[1];
    // A text above maxrows becomes a memo that can scroll. Otherwise it is a label, centred below
    // three rows: one line of a one-text box measures as two rows and is centred, two lines
    // measure as three and are not.
    if (r > maxrows) {
        r = maxrows;
        AddDlgItem(textStart + 2, 1, 200, dkEdit, w, Round(1.9 * r) + 2, "",
                   kStyleVScroll | kStyleMultiLine, text);
    } else {
        AddDlgItem(textStart + 2, 1, 200, dkLabel, w, Round(1.9 * r) + 2, "",
                   r < 3 ? kStyleCentred : kStyleVScroll, text);
    }
    // Zero in colourB means "not set", so black cannot be chosen through it; colourA applies
    // instead.
    text.colour = request_.colourB != 0 ? request_.colourB : request_.colourA;
    text.bevelkind = std::uint8_t(request_.bevel);
    // Two units below the text's own height: 3 rows give Round(5.7) + 4 = 10, with a text 8 high.
    int y = Round(1.9 * r) + 4;
    int texts = 1;
    if (!request_.text2.empty()) {
        TDlgItemRec& second = items[2];
        AddDlgItem(textStart + 2, y, 201, dkLabel, w, 10, "", kStyleCentred, second);
        second.colour = text.colour;
        second.bevelkind = text.bevelkind;
        second.font = request_.font2;
        y += 11;
        texts = 2;
    }
    // Index of the first button among the items, counting the header as 0; ButtonAt depends on it.
    buttonFirst_ = texts + 1;
    // Dividing by one more than the number of buttons spaces their centres evenly: width 50 with
    // two buttons gives 56 / 3 = 18, so centres at 18 and 36.
    const int slot = (w + 6) / (n + 1);
    for (int j = 1; j <= n; ++j) {
        const std::string& caption = request_.buttons.captions[std::size_t(j - 1)];
        const int bw = GetTextColumns(caption, slot);
        const int id = j == 1 ? buttonid1 : j == 2 ? buttonid2 : buttonid3;
        AddDlgButtonCentred(std::max(1, j * slot), y, id, bw, 4, caption,
                            items[std::size_t(texts + j)]);
    }
    SetDlgHeader(w + 6, y + 6 + (n > 0 ? 4 : 0), "", items[0]);
    // The header is not counted as an item.
    itemcount = std::uint16_t(texts + n);
    labelcount = 0;
    inputcount = 1;
}

// The base call creates the controls, so texts, title and button actions can only be set after it.
// Texts are written again here because BuildBoxItems left them empty.
void Tboxdlg::SetupWindow() {
    Tvxdialog::SetupWindow();
    // Every line of the texts, whatever ends it.
    if (QWidget* text = FindControl(200)) SetLinesText(text, request_.text);
    if (!request_.text2.empty())
        if (QWidget* text = FindControl(201)) SetLinesText(text, request_.text2);
    Form()->setWindowTitle(ToQString(TranslateUiText(request_.caption)));
    const std::array<const TBoxClick*, 3> clicks = {&onbutton1, &onbutton2, &onbutton3};
    const std::array<int, 3> ids = {buttonid1, buttonid2, buttonid3};
    for (int j = 1; j <= request_.buttons.count; ++j) {
        const int id = ids[std::size_t(j - 1)];
        QAbstractButton* button = ButtonAt(j);
        if (!button) continue;
        // The handler keeps its own copy of the click function, and passes it the box.
        if (const TBoxClick& click = *clicks[std::size_t(j - 1)])
            SetButtonHandler(button, [this, click] { click(*this); });
        const bool modalBox = request_.modal;
        if (id == kIdOk || id == kIdYes) {
            if (modalBox) {
                // In a modal box OK and Yes both end with 1 whatever their id, which is why
                // callers compare the result with 1 as well as with kIdYes.
                SetButtonResult(button, 1);
            } else {
                // No ShowModal call is waiting in a modeless box, so the handler itself stores the
                // result, clears the open flag and closes the form.
                SetButtonHandler(button, [this] {
                    SetModalResult(1);
                    BoxState.modelessOpen = false;
                    Form()->close();
                });
            }
        } else if (id == kIdCancel || id == kIdNo) {
            if (id == kIdCancel && !modalBox) {
                SetButtonHandler(button, [this] {
                    // Cancelling a modeless box also withdraws the pending flag, which OK and Yes
                    // leave alone.
                    BoxState.boxPending = false;
                    SetModalResult(2);
                    BoxState.modelessOpen = false;
                    Form()->close();
                });
            } else {
                SetButtonResult(button, 2);
            }
        } else {
            // Any other id is returned as it is, so a caller can tell its own buttons apart.
            SetButtonResult(button, id);
        }
    }
}

// Takes j from 1. Components() does not contain the header, hence the first - 1: with one text
// buttonFirst_ is 2, and button 1 is found at index 1, right after the text at 0. Null when j is
// out of range or the control is no button.
QAbstractButton* Tboxdlg::ButtonAt(int j) const {
    if (j < 1 || j > request_.buttons.count) return nullptr;
    const std::size_t index = std::size_t(buttonFirst_ - 1 + j - 1);
    return index < Components().size() ? qobject_cast<QAbstractButton*>(Components()[index])
                                       : nullptr;
}

QAbstractButton* Tboxdlg::Button(int id) const {
    const std::array<int, 3> ids = {buttonid1, buttonid2, buttonid3};
    for (int j = 1; j <= request_.buttons.count; ++j)
        if (ids[std::size_t(j - 1)] == id) return ButtonAt(j);
    return nullptr;
}

// OK is preferred to Yes, and both to the first button; null for a box without buttons.
QAbstractButton* Tboxdlg::DefaultButton() const {
    for (int id : {kIdOk, kIdYes})
        if (QAbstractButton* b = Button(id)) return b;
    return ButtonAt(1);
}

// The order decides what Escape means: the caption search must come before the No button,
// otherwise Escape in a yes/no/cancel box would answer No. With several buttons and none of these,
// the result is null and Escape does nothing.
QAbstractButton* Tboxdlg::EscapeButton() const {
    if (QAbstractButton* b = Button(kIdCancel)) return b;
    // A cancel button by its caption (the message service's three-button box).
    const QString cancel = ToQString(StandardCaptions.CaptionCancel.view());
    for (int j = 1; j <= request_.buttons.count; ++j)
        if (QAbstractButton* b = ButtonAt(j); b && b->text() == cancel) return b;
    if (QAbstractButton* b = Button(kIdNo)) return b;
    return request_.buttons.count == 1 ? ButtonAt(1) : nullptr;
}

void Tboxdlg::PressReturn() {
    // The button that has the focus, else the default button.
    QAbstractButton* focused = nullptr;
    for (int j = 1; j <= request_.buttons.count; ++j)
        if (QAbstractButton* b = ButtonAt(j); b && b->hasFocus()) focused = b;
    if (QAbstractButton* b = focused ? focused : DefaultButton()) b->click();
}

void Tboxdlg::PressEscape() {
    if (QAbstractButton* b = EscapeButton()) {
        b->click();
    } else if (request_.buttons.count == 0) {
        CloseByFrame();
    }
}

// Replaces the estimated layout by measured pixels: first the width, then the text height that
// follows from it, then everything below moved down by the growth. Controls are only enlarged,
// except that a text is held to the screen and scrolls. The header receives the final size for the
// constructor to use.
void Tboxdlg::FitToText() {
    TDlgItemRec& header = (*par)[0];
    QWidget* text = FindControl(200);
    if (!text) return;
    QWidget* text2 = request_.text2.empty() ? nullptr : FindControl(201);
    const int screenW = std::max(320, int(Environment.ScreenWidth));
    const int screenH = std::max(240, int(Environment.ScreenHeight));
    const QRect old = text->geometry();
    // The right margin is at least as wide as the left one, so the text does not look shifted.
    const int rightMargin = std::max(old.x(), int(header.width) - (old.x() + old.width()));
    // Every line as wide as it is, up to the screen's width, then wrapped.
    const int maxWidth = std::max(80, screenW - old.x() - rightMargin - 16);
    int width = std::max(old.width(), NaturalTextWidth(text, ToQStringLines(request_.text)));
    if (text2) width = std::max(width, NaturalTextWidth(text2, ToQStringLines(request_.text2)));
    width = std::min(width, maxWidth);
    // The buttons as wide as their captions, the row as wide as they are.
    std::vector<QAbstractButton*> buttons;
    int rowWidth = 0;
    int oldRowBottom = 0;
    for (int j = 1; j <= request_.buttons.count; ++j) {
        QAbstractButton* b = ButtonAt(j);
        if (!b) continue;
        // Taken before the button is resized, so that the difference at the end includes any
        // growth of the buttons themselves.
        oldRowBottom = std::max(oldRowBottom, b->y() + b->height());
        const QSize hint = b->sizeHint();
        b->resize(std::max(b->width(), hint.width()), std::max(b->height(), hint.height()));
        // Eight pixels go between neighbours but not before the first: two buttons of 120 make a
        // row of 248.
        rowWidth += b->width() + (buttons.empty() ? 0 : 8);
        buttons.push_back(b);
    }
    // The caption whole in the title bar (with room for the frame's buttons).
    const int titleWidth =
        QFontMetrics(QApplication::font()).horizontalAdvance(Form()->windowTitle()) + 120;
    // The widest of text, button row, title and original header wins; a long title can widen the
    // box only up to 16 pixels less than the screen.
    int boxWidth = std::max({old.x() + width + rightMargin, rowWidth + 2 * old.x(),
                             std::min(titleWidth, screenW - 16), int(header.width)});
    // When title or buttons made the box wider, the text gets that extra width too, which may save
    // wrapped lines.
    width = std::min(maxWidth, boxWidth - old.x() - rightMargin);
    boxWidth = std::max(boxWidth, old.x() + width + rightMargin);
    // Every line shown; beyond the screen's height the text scrolls.
    const int others = int(header.height) - old.height();
    // What the screen leaves after the other parts of the box and 60 pixels of reserve: 1080 - 90
    // - 60 = 930. The lower bound keeps some text visible on a very small screen.
    const int maxHeight = std::max(3 * old.y() + 20, screenH - others - 60);
    const int needed = NeededTextHeight(text, width);
    int height = std::max(old.height(), needed);
    if (height > maxHeight) {
        height = maxHeight;
        // A label cannot scroll by itself, so it moves into a scroll area that takes its place and
        // its ownership; a memo only needs the limited height.
        if (auto* label = qobject_cast<QLabel*>(text)) {
            auto* area = new QScrollArea(label->parentWidget());
            area->setFrameShape(QFrame::NoFrame);
            area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            area->setGeometry(old.x(), old.y(), width, height);
            area->setWidget(label);
            // The vertical scroll bar takes some of the width, so the label is wrapped again at
            // the narrower one and its height measured anew.
            const int inner = width - area->verticalScrollBar()->sizeHint().width() - 2;
            label->resize(inner, NeededTextHeight(label, inner));
            // A widget added to a parent that is already visible stays hidden until it is shown.
            area->show();
        } else {
            text->setGeometry(old.x(), old.y(), width, height);
        }
    } else {
        text->setGeometry(old.x(), old.y(), width, height);
    }
    // From here on dy is the distance the following controls move down; a second text adds its own
    // growth for the buttons below it.
    int dy = height - old.height();
    if (text2) {
        const QRect g = text2->geometry();
        const int h2 = std::max(g.height(), NeededTextHeight(text2, width));
        text2->setGeometry(g.x(), g.y() + dy, width, h2);
        dy += h2 - g.height();
    }
    // The buttons in the row's slots, centred; packed when a slot is too narrow.
    if (!buttons.empty()) {
        const int n = int(buttons.size());
        const int slot = boxWidth / (n + 1);
        bool fits = true;
        for (int j = 0; j < n; ++j) {
            const int half = buttons[std::size_t(j)]->width() / 2;
            if ((j + 1) * slot - half < 4 || (j + 1) * slot + half > boxWidth - 4) fits = false;
            // Neighbouring centres must be half of both widths plus 8 apart. In a box of 300, two
            // buttons of 120 have slots of 100, less than 128, so they are packed: the row of 248
            // starts at 26 and the second button at 154.
            if (j > 0 && slot < (buttons[std::size_t(j - 1)]->width() + 2 * half) / 2 + 8)
                fits = false;
        }
        int x = (boxWidth - rowWidth) / 2;
        int rowBottom = 0;
        for (int j = 0; j < n; ++j) {
            QAbstractButton* b = buttons[std::size_t(j)];
            const int left = fits ? (j + 1) * slot - b->width() / 2 : x;
            b->move(left, b->y() + dy);
            x += b->width() + 8;
            rowBottom = std::max(rowBottom, b->y() + b->height());
        }
        // Now the growth of the whole box, measured at the bottom edge of the button row.
        dy = rowBottom - oldRowBottom;
        if (auto* def = qobject_cast<QPushButton*>(DefaultButton())) {
            def->setDefault(true);
            // Focus goes to the default button so that Return, which prefers the focused button,
            // picks it at first.
            def->setFocus(Qt::OtherFocusReason);
        }
    }
    header.width = std::uint16_t(std::min(boxWidth, screenW));
    // The box does not shrink below its planned height, and neither side exceeds the screen.
    header.height = std::uint16_t(std::min(int(header.height) + std::max(0, dy), screenH));
    Form()->resize(header.width, header.height);
}

// CloseModelessBox asks this before closing an open box; true lets it go on, false would keep the
// box and make RunBox return 0.
bool Tboxdlg::clearboxpending() {
    BoxState.boxPending = false;
    return true;
}

int Tboxdlg::HeadlessResult() {
    // Without a screen the box goes to the message service's headless
    // record, and a question takes its answer from the script there.
    const TBoxButtons& b = request_.buttons;
    bool yes = false, no = false;
    for (int j = 0; j < b.count; ++j) {
        yes = yes || b.ids[std::size_t(j)] == kIdYes || b.ids[std::size_t(j)] == kIdOk;
        no = no || b.ids[std::size_t(j)] == kIdNo || b.ids[std::size_t(j)] == kIdCancel;
    }
    // Only a box with both a yes-like and a no-like button is a question; a lone OK is just
    // recorded.
    const bool question = yes && no;
    const std::string text =
        request_.text2.empty() ? request_.text : request_.text + "\r\n" + request_.text2;
    const int answer =
        HeadlessBoxes().SystemBox(request_.caption, text, question ? MB_YESNO : MB_OK);
    if (b.count == 0) return 0;
    auto has = [&](int id) {
        // The search stops at count, so ids in unused slots cannot match.
        return std::find(b.ids.begin(), b.ids.begin() + b.count, id) != b.ids.begin() + b.count;
    };
    // A plain OK or Yes box reports 1, as a click would; a question reports the button's id
    // instead. An OK/Cancel box answered with yes therefore gives kIdOk.
    if (!question) return b.ids[0] == kIdOk || b.ids[0] == kIdYes ? 1 : b.ids[0];
    if (answer == IDYES) return has(kIdYes) ? kIdYes : kIdOk;
    return has(kIdNo) ? kIdNo : kIdCancel;
}

// --- showing ---------------------------------------------------------------------

namespace {

std::unique_ptr<Tboxdlg>& ModelessOwned() {
    static std::unique_ptr<Tboxdlg> box;
    return box;
}

// The open modeless box goes before the application does.
void FreeModelessBox() {
    // The state is cleared before the object is deleted, so BoxState does not point to a box being
    // destroyed.
    BoxState.modelessBox = nullptr;
    BoxState.modelessOpen = false;
    ModelessOwned().reset();
}

// A measured box: modal, shown and freed; modeless, shown in place of the
// previous one (nothing when that one refuses to close).
int RunBox(TWindowRef owner, const TBoxRequest& request) {
    if (request.modal) {
        Tboxdlg box(owner, request);
        return box.ShowModal();
    }
    CloseModelessBox();
    // Still open means the previous box refused, and replacing it would delete it against that
    // refusal.
    if (BoxState.modelessOpen) return 0;
    // The static initialiser registers the routine once, at the first modeless box. Without it the
    // box would be destroyed with the other statics, possibly after the application its widgets
    // need.
    static const bool registered = [] {
        qAddPostRoutine(FreeModelessBox);
        return true;
    }();
    (void)registered;
    ModelessOwned() = std::make_unique<Tboxdlg>(owner, request);
    Tboxdlg* box = ModelessOwned().get();
    BoxState.modelessBox = box;
    BoxState.modelessOpen = true;
    box->ShowModeless();
    return 0;
}

}  // namespace

// The request is a copy, so measuring replaces width and rows without touching the caller's.
int ShowTextBox(TWindowRef owner, TBoxRequest request) {
    const TBoxSize size = MeasureBoxText(request.text, request.width, false);
    request.width = size.width;
    request.rows = size.rows;
    return RunBox(owner, request);
}

int ShowTwoTextBox(TWindowRef owner, TBoxRequest request) {
    if (request.font) {
        const int h = std::max(1, std::abs(request.font->height));
        // Large fonts allow fewer columns on the screen: height 40 at a width of 1920 gives 1920 /
        // 56 - 7 = 27. The height is made positive first because font heights can be negative.
        request.width = std::min(request.width, Environment.ScreenWidth / Round(1.4 * h) - 7);
    }
    const TBoxSize size = MeasureBoxText(request.text, request.width, true);
    request.width = size.width;
    request.rows = size.rows;
    return RunBox(owner, request);
}

int ShowBoxText(TWindowRef owner, TBoxRequest request) {
    // Clipped again after translation, since the translated text may be longer than the source.
    request.text = ClipText(TranslateUiText(ClipText(request.text, 255)), 255);
    // The listener hears the text even when messages are off and it only reaches the status line.
    Listen(request.text);
    if (!MessagesOn) {
        ShowStatusText(request.text);
        return 0;
    }
    return ShowTextBox(owner, request);
}

int ShowBox(TWindowRef owner, TBoxRequest request) {
    request.modal = true;
    return ShowBoxText(owner, request);
}

// --- wrappers ---------------------------------------------------------------------

namespace {

int LongestLine(std::string_view text) {
    int longest = 0;
    ForEachLine(text,
                [&](std::string_view line) { longest = std::max(longest, int(line.size())); });
    return longest;
}

}  // namespace

void ShowNoteBox(TWindowRef owner, std::string_view text) {
    TBoxRequest r;
    r.text = text;
    r.caption = "Hinweis";
    r.buttons = OneButton("OK", kIdOk);
    r.colourA = kButtonFace;
    // At this width no line is counted as wrapped, because MeasureBoxText allows two chars per
    // column.
    r.width = std::max(40, LongestLine(text) + 4);
    r.maxLength = 255;
    ShowBox(owner, r);
}

// An installed hook takes the note over completely, and no box is shown.
void ShowNote(TWindowRef owner, std::string_view text) {
    if (InWindowNoteHook) {
        InWindowNoteHook(std::string(text));
        return;
    }
    ShowNoteBox(owner, text);
}

bool AskYesNoBox(TWindowRef owner, int x, int y, std::string_view text) {
    // With confirmations off nobody is asked: the question goes to the status line and
    // UnattendedAnswer decides.
    if (!ConfirmationsOn) {
        ShowStatusText(text);
        return UnattendedAnswer();
    }
    TBoxRequest r;
    r.text = ClipText(text, 255);
    r.caption = StandardCaptions.CaptionQuestion.str();
    r.buttons = YesNoButtons();
    r.width = 50;
    r.x = x;
    r.y = y;
    const int result = ShowTextBox(owner, r);
    return result == 1 || result == kIdYes;
}

bool AskYesNoWithOwner(TWindowRef owner, std::string_view text) {
    return owner ? AskYesNoBox(owner, 0, 0, text) : AskYesNoOwner(nullptr, text);
}

// The hook is consulted only when there is an owner; without one the question goes to AskYesNo.
bool AskQuestion(TWindowRef owner, std::string_view text) {
    if (owner && InWindowQuestionHook) return InWindowQuestionHook(owner, std::string(text));
    return owner ? AskYesNoBox(owner, 0, 0, text) : AskYesNo(text);
}

bool AskYesNoBoxEx(TWindowRef owner, int width, int maxLength, std::string_view text,
                   std::string_view caption, TColorRef colourA, TColorRef colourB,
                   const TFont* font) {
    // Without an owner nothing is shown and the answer is yes, decided before ConfirmationsOn is
    // looked at.
    if (!owner) return true;
    if (!ConfirmationsOn) {
        ShowStatusText(text);
        return UnattendedAnswer();
    }
    TBoxRequest r;
    r.text = text;
    r.caption = caption;
    r.buttons = YesNoButtons();
    r.colourA = colourA;
    r.colourB = colourB;
    r.width = width;
    r.maxLength = maxLength;
    r.font = font;
    const int result = ShowTextBox(owner, r);
    return result == 1 || result == kIdYes;
}

bool AskYesNoBoxSized(TWindowRef owner, int width, int maxLength, std::string_view text,
                      std::string_view caption, TColorRef colourA, TColorRef colourB) {
    return AskYesNoBoxEx(owner, width, maxLength, text, caption, colourA, colourB,
                         DialogSettings.dialogFont);
}

// Note that y comes before x in the parameters. The box has no buttons, so Escape closes it by its
// frame. Without an owner or with messages off the text is dropped, not sent to the status line.
void ShowPlainTextBox(TWindowRef owner, TColorRef colourA, TColorRef colourB, std::string_view text,
                      std::string_view caption, int y, int x, int maxLength, int width,
                      bool modal) {
    if (!owner || !MessagesOn) return;
    TBoxRequest r;
    r.text = text;
    r.caption = caption;
    r.colourA = colourA;
    r.colourB = colourB;
    r.x = x;
    r.y = y;
    r.maxLength = maxLength;
    r.width = width;
    r.modal = modal;
    r.font = DialogSettings.dialogFont;
    ShowTextBox(owner, r);
}

void ShowTextBoxModal(TWindowRef owner, TColorRef colour, int width, std::string_view text,
                      std::string_view caption) {
    ShowPlainTextBox(owner, colour, colour, text, caption, 0, 0, int(text.size()), width, true);
}

void ShowTextBoxModeless(TWindowRef owner, TColorRef colour, int width, std::string_view text,
                         std::string_view caption) {
    ShowPlainTextBox(owner, colour, colour, text, caption, 0, 0, int(text.size()), width, false);
}

// Unlike ShowPlainTextBox, this checks neither the owner nor MessagesOn, so the box is shown in
// either case.
void ShowInfoBox(TWindowRef owner, int width, int maxLength, std::string_view text,
                 std::string_view caption, const IBitmap* picture, const TFont* font) {
    TBoxRequest r;
    r.text = text;
    r.caption = TranslateUiText(caption);
    r.colourA = kInfoTip;
    r.width = width;
    r.maxLength = maxLength;
    r.picture = picture;
    r.font = font;
    ShowTextBox(owner, r);
}

void ShowTextWindow(TWindowRef owner, int width, const TFont* font, std::string_view text,
                    std::string_view caption, const IBitmap* picture) {
    ShowInfoBox(owner, width, 1000, text, caption, picture, font);
}

void ErrorBoxPChar(TWindowRef owner, int maxLength, std::string_view caption,
                   std::string_view text) {
    // The beep comes before the owner check, so a call without an owner is still heard, though no
    // box appears.
    QApplication::beep();
    if (!owner) return;
    TBoxRequest r;
    r.text = text;
    r.caption = caption;
    r.buttons = OneButton("OK", kIdOk);
    r.width = 50;
    r.maxLength = maxLength;
    ShowTextBox(owner, r);
}

void ErrorBoxStr(TWindowRef owner, int maxLength, std::string_view caption, std::string_view text) {
    ErrorBoxPChar(owner, maxLength, caption, text);
}

void ShowErrorBoxWithCaption(TWindowRef owner, std::string_view caption, std::string_view text) {
    if (MessagesOn) ErrorBoxPChar(owner, 255, caption, text);
}

// The translation is made once and used for listener, box and status line alike; only the last two
// depend on MessagesOn.
void ErrorBoxTranslated(TWindowRef owner, int maxLength, std::string_view caption,
                        std::string_view text) {
    const std::string t = TranslateUiText(text);
    Listen(t);
    if (MessagesOn) {
        ErrorBoxStr(owner, maxLength, caption, t);
    } else {
        ShowStatusText(t);
    }
}

void ShowErrorBox(TWindowRef owner, std::string_view text) {
    // The text is translated and heard once; the box shows it as it is.
    const std::string t = ClipText(TranslateUiText(text), 255);
    Listen(t);
    if (!MessagesOn) {
        ShowStatusText(t);
    } else if (owner) {
        ErrorBoxStr(owner, 255, StandardCaptions.CaptionError.view(), t);
    } else {
        // ErrorBoxStr would only beep without an owner, so the ownerless case takes another box.
        ErrorBoxStyled(nullptr, StandardCaptions.CaptionErrorUpper.view(), t);
    }
}

// Returns true whether the warning was shown or written to the status line; the owner is not used.
bool ShowWarningMsg(TWindowRef /*owner*/, std::string_view text) {
    if (MessagesOn) {
        ShowErrorCaption(nullptr, "", text);
    } else {
        ShowStatusText(text);
    }
    return true;
}

void ShowErrorBoxCaptioned(TWindowRef owner, std::string_view caption, std::string_view text) {
    const std::string t = ClipText(text, 255);
    // With messages off the listener is not told here, unlike in ShowErrorBox, and the text is
    // shown untranslated by this function.
    if (!MessagesOn) {
        ShowStatusText(t);
        return;
    }
    Listen(t);
    TBoxRequest r;
    r.text = t;
    r.caption = caption;
    r.buttons = OneButton("OK", kIdOk);
    r.width = 50;
    ShowTextBox(owner, r);
}

void ShowInputErrorBox(TWindowRef owner, std::string_view text) {
    ShowErrorBoxCaptioned(owner, StandardCaptions.CaptionInputError.view(), text);
}

void CloseModelessBox() {
    Tboxdlg* box = BoxState.modelessBox;
    if (!box) return;
    // A box its user has already closed is not asked; it only remains to be freed.
    if (BoxState.modelessOpen && !box->clearboxpending()) return;
    // The form is closed while the box still exists, and the box deleted after that.
    if (box->Form()) box->Form()->close();
    FreeModelessBox();
}

}  // namespace valdoran
