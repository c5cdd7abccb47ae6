/*
 * Builds the Qt widgets of a dialog from a table of item records and shows them in a form of its
 * own or inside a given host. A metrics method turns the font into cell sizes; SetupWindow then
 * scales the records, creates and tags the controls, binds the buttons and exchanges the ids, and
 * ShowModal or ShowModeless hands the dialog to the current runner. The tag links records and
 * controls. modalResult_ carries the outcome: clicks, keys and the close box work through it, and
 * 0 means the dialog stays open. DialogState is shared between dialogs, so values left there reach
 * the next one.
 */
#include "ui/framework/dialogs/base_dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextEdit>
#include <algorithm>
#include <cmath>

#include "foundation/drawing/canvas.h"
#include "foundation/drawing/environment.h"
#include "foundation/drawing/palette.h"
#include "foundation/drawing/text_screen.h"
#include "foundation/messages/clipboard.h"
#include "foundation/messages/media.h"
#include "foundation/messages/messages.h"
#include "foundation/messages/trace.h"
#include "foundation/numbers/number_helpers.h"
#include "foundation/text/captions.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/text_hooks.h"
#include "platform/bitmap.h"
#include "platform/dialog_parent.h"
#include "platform/qt_canvas.h"
#include "platform/qt_convert.h"
#include "platform/window.h"
#include "ui/framework/boxes/message_boxes.h"
#include "ui/framework/controls/control_creators.h"
#include "ui/framework/dialogs/dialog_description.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/dialogs/dialog_memo.h"
#include "ui/framework/dialogs/dialog_settings.h"

namespace valdoran {

namespace {

constexpr const char* kTag = "tag";

// Halves go away from zero, so 16.5 becomes 17.
int Round(double v) {
    return int(std::lround(v));
}

// The pixel height of the form's own font, which the controls of a dialog
// without a dialog font are drawn in.
constexpr int kFormFontPixels = 11;
// The character cell of the message boxes without a dialog font.
constexpr int kFallbackCharHeight = 10;

// f: the dialog font's pixel height; without one, the form font's, so that
// an edit is always as high as the line of text it shows.
struct TBaseMetrics {
    int colWidth;
    int lineHeight;
};

// The sign of the font height is dropped and 0 counts as 1, so neither result can be 0;
// SetupWindow relies on this when it reads a colwidth of 0 as "not measured yet". Without a dialog
// font f is 11: the column is 7.7, rounded to 8, and with a factor of 1.5 the line is 16.5,
// rounded to 17.
TBaseMetrics BaseMetrics(double lineFactor) {
    const TFont* font = DialogSettings.dialogFont;
    const int f = font ? std::max(1, std::abs(font->height)) : kFormFontPixels;
    return {Round(0.7 * f), Round(lineFactor * f)};
}

// The comparison is strict: a call with level 1 writes only from trace level 2 on.
void Trace(int level, const std::string& text) {
    if (DialogSettings.traceLevel > level) WriteTraceLine(text);
}

// Colour 0 means "leave the widget as it is", so plain black cannot be asked for here. Base is set
// besides the widget's own role because input fields and lists paint their text area with Base.
void SetBackground(QWidget* w, TColorRef colour) {
    if (colour == 0) return;
    QPalette p = w->palette();
    p.setColor(w->backgroundRole(), ToQColor(colour));
    p.setColor(QPalette::Base, ToQColor(colour));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// The pointer leads into the bitmap and is valid only as long as the bitmap is. No picture, an
// empty one and another kind of IBitmap all give null, so callers need a single test.
const QImage* PictureImage(const IBitmap* picture) {
    const auto* bitmap = dynamic_cast<const TBitmap*>(picture);
    return bitmap && !bitmap->Empty() ? &bitmap->Image() : nullptr;
}

bool HasControl(int kind) {
    return kind != dkNone && kind != dkHintLine && kind <= dkRichText;
}

}  // namespace

// --- form ---------------------------------------------------------------------

TDialogForm::TDialogForm(Tvxdialog& dialog, QWidget* parent) : QDialog(parent), dialog_(dialog) {
    setObjectName("dlgform");
}

TDialogForm::~TDialogForm() {
    // A parent that goes first takes the form with it; the dialog forgets it.
    dialog_.FormGone(this);
}

// QDialog also comes here from its close event, so the close box and a call of close() on a
// visible form both end in CloseByFrame. That method has to hide the form, since QDialog ignores
// the close event while the form stays visible.
void TDialogForm::reject() {
    dialog_.CloseByFrame();
}

void TDialogForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier &&
        dialog_.shortcut(kKeyF1)) {
        event->accept();
        return;
    }
    // Escape and Return of whichever control has the focus (the controls
    // that give them a meaning of their own take them before the form).
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && event->key() == Qt::Key_Escape) {
        event->accept();
        dialog_.CancelByKey();
        return;
    }
    // Enter on the numeric keypad arrives with KeypadModifier set; plain masks that bit out, so
    // both Enter keys act alike, while Shift or Ctrl with them goes on to QDialog.
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        event->accept();
        dialog_.ConfirmByKey(focusWidget());
        return;
    }
    // Plain Escape and Return do not get this far, so QDialog's own reject and default-button
    // handling cannot act on them a second time.
    QDialog::keyPressEvent(event);
}

void TDialogForm::contextMenuEvent(QContextMenuEvent* event) {
    bool handled = false;
    dialog_.contextpopup(handled);
    if (handled) {
        event->accept();
    } else {
        QDialog::contextMenuEvent(event);
    }
}

// --- construction -----------------------------------------------------------------

Tvxdialog::Tvxdialog(TWindowRef owner) : owner_(owner) {
    DialogState.dialogActive = true;
    hintLevel = DialogSettings.itemHintLevel;
    TWindow* window = TWindow::FromRef(owner);
    // The form is made even when the controls go into a foreign host: canclose reads its title and
    // the button connections use it as their context object.
    form_ = std::make_unique<TDialogForm>(*this, DialogParent(window, false));
    form_->setWindowTitle("Dialog");
    form_->setGeometry(1, 1, 435, 300);
    QFont font = QtCanvas::MakeQFont(TFont{"MS Sans Serif", kFormFontPixels});
    if (DialogSettings.dialogFont) font = QtCanvas::MakeQFont(*DialogSettings.dialogFont);
    form_->setFont(font);
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                            Qt::WindowStaysOnTopHint;
    form_->setWindowFlags(flags);
    form_->setSizeGripEnabled(DialogSettings.sizeableNext);
    // With a host set, the controls become children of that widget, which the dialog does not own.
    // hostAlive_ is kept beside host_ so that the destructor can tell whether the host still
    // exists.
    if (DialogState.hostForNext) {
        host_ = DialogState.hostForNext;
        hostAlive_ = host_;
        hosted = 1;
    } else {
        host_ = form_.get();
    }
    // A dialog starts with the single table. One that uses pairs fills par2 instead, and
    // SetupPairs then drops this table.
    par = std::make_unique<TDlgItemArray>();
    InitDlgItemTable(*par);
}

Tvxdialog::~Tvxdialog() {
    // Moving the form out leaves form_ empty, so the FormGone call from the form's destructor
    // finds no match and releases nothing. The local is destroyed at the end of this body, while
    // the members that call reads still exist.
    const std::unique_ptr<TDialogForm> form = std::move(form_);
    Trace(1, "tvxdialog.destroy comps: " + std::to_string(components_.size()));
    LeaveHintLine();
    DialogState.dialogActive = false;
    if (DialogSettings.documentationMode == 0) DialogState.helpContext = 0;
    if (hosted && hostAlive_) {
        for (QWidget* w : components_) delete w;
    }
}

// The id is cut to 16 bits. Setting any id, even 0, switches help on; with 0 the F1 key leads to
// the overview page instead of a page of the dialog.
void Tvxdialog::SetDialogId(int id) {
    dialogid = std::uint16_t(id);
    helpon = 1;
    DialogState.helpButtonRequested = true;
}

// --- metrics ---------------------------------------------------------------------

void Tvxdialog::GetDlgMetrics() {
    const TBaseMetrics m = BaseMetrics(1.5);
    colwidth = std::uint16_t(m.colWidth);
    lineheight = std::uint16_t(m.lineHeight + 4);
    rowunit = std::uint16_t(1 + lineheight / 2);
}

// The metrics SetupWindow falls back to when no other was chosen.
void Tvxdialog::GetDlgMetricsWide() {
    GetDlgMetricsWideBy(1);
}

// The row unit is taken from the finished line height, so the order of the assignments matters.
// Without a dialog font and with rowBase 1 the line is 17 + 6 = 23 and the row unit 1 + 11 = 12.
void Tvxdialog::GetDlgMetricsWideBy(int rowBase) {
    const TBaseMetrics m = BaseMetrics(1.5);
    colwidth = std::uint16_t(m.colWidth);
    lineheight = std::uint16_t(m.lineHeight + 6);
    rowunit = std::uint16_t(rowBase + lineheight / 2);
}

// No margin is added to the line here; without a dialog font the line is 17 and the row unit 2 + 8
// = 10.
void Tvxdialog::GetDlgLineMetrics() {
    const TBaseMetrics m = BaseMetrics(1.5);
    colwidth = std::uint16_t(m.colWidth);
    lineheight = std::uint16_t(m.lineHeight);
    rowunit = std::uint16_t(2 + lineheight / 2);
}

// The row unit is three quarters of the line: 17 gives 12.75, rounded to 13.
void Tvxdialog::GetDlgMetricsScaled() {
    const TBaseMetrics m = BaseMetrics(1.5);
    colwidth = std::uint16_t(m.colWidth);
    lineheight = std::uint16_t(m.lineHeight);
    rowunit = std::uint16_t(Round(0.75 * lineheight));
}

// Here the row unit is the bare line height and only lineheight gets the margin: 17 and 21 without
// a dialog font.
void Tvxdialog::GetDlgMetricsRowLine() {
    const TBaseMetrics m = BaseMetrics(1.5);
    colwidth = std::uint16_t(m.colWidth);
    rowunit = std::uint16_t(m.lineHeight);
    lineheight = std::uint16_t(m.lineHeight + 4);
}

// Measures the given font instead of the dialog font and leaves rowunit untouched, so a caller
// that needs rows must set it separately. Without a font the cell is 7 by 14.
void Tvxdialog::GetFontMetrics(const TFont* font) {
    const int h = font ? std::max(1, std::abs(font->height)) : kFallbackCharHeight;
    colwidth = std::uint16_t(Round(0.7 * h));
    lineheight = std::uint16_t(Round(1.4 * h));
}

// --- set-up -------------------------------------------------------------------------

void Tvxdialog::finishdlgparameter() {
    // The windows' text cells stay as they are: dialogs measure in their
    // own metrics.
    ScaleDlgItemTable(colwidth, lineheight, rowunit, *par, itemcount);
}

// Expects a record that is already scaled, creates its widget, enters it in the record and appends
// it to components_. A kind without a case gives null and leaves both unchanged. Only labels and
// radio buttons look for a group box as parent, and only when a group table is passed.
QWidget* Tvxdialog::CreateItemControl(TDlgItemRec& rec, const TDlgItemArray* groups) {
    QWidget* parent = host_;
    auto groupParent = [&]() -> QWidget* {
        // Index 0 is the header record, so a groupitem of 0 can stand for "no group". A group
        // whose box has not been created yet falls back to the host, which is why the set-up
        // creates group boxes first. Inside a group the record's x and y count from the corner of
        // the box.
        if (rec.groupitem != 0 && groups) {
            const TDlgItemRec& g = (*groups)[rec.groupitem];
            if (g.control) return static_cast<QWidget*>(g.control);
        }
        return host_;
    };
    const QString caption = ToQString(rec.caption.view());
    QWidget* w = nullptr;
    switch (rec.kind) {
        case dkLabel: {
            auto* label = new QLabel(caption, groupParent());
            // Without this QLabel guesses the format, and a caption that looks like markup would
            // be rendered instead of shown as written.
            label->setTextFormat(Qt::PlainText);
            label->setWordWrap(rec.height > 1 && rec.height > lineheight);
            if (rec.style & kStyleCentred) label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
            SetBackground(label, rec.colour);
            w = label;
            break;
        }
        case dkButton:
        case dkButton2: {
            auto* button = new tdlgbutton(caption, parent);
            // A button that is neither default nor auto-default lets Return pass to the form,
            // where ConfirmByKey alone decides which button it presses.
            button->setAutoDefault(false);
            button->setDefault(false);
            // For buttons the colour field is the colour of the text, not of the background.
            if (rec.colour != 0) {
                QPalette p = button->palette();
                p.setColor(QPalette::ButtonText, ToQColor(rec.colour));
                button->setPalette(p);
            }
            // The minimum of 20 pixels is written back to the record, so the geometry set below
            // and later readers of the record see the same height.
            rec.height = std::max<std::uint16_t>(rec.height, 20);
            w = button;
            break;
        }
        case dkListBox: {
            auto* list = new QListWidget(parent);
            list->setSortingEnabled(rec.style & kStyleSorted);
            if (rec.style & kStyleMultiSelect)
                list->setSelectionMode(QAbstractItemView::ExtendedSelection);
            SetBackground(list, rec.colour);
            w = list;
            break;
        }
        case dkComboBox: {
            auto* combo = new QComboBox(parent);
            combo->setEditable((rec.style & kStyleDropDownList) == 0);
            combo->setProperty("sorted", bool(rec.style & kStyleComboSorted));
            // The height field of a combo box gives the rows of its open list, not the height of
            // the box: 10 shows 8 entries, and 2 or less shows 1. The box itself is given
            // lineheight further down.
            combo->setMaxVisibleItems(std::max(1, int(rec.height) - 2));
            // Qt gives an editable combo box a completer by default, which would add to what the
            // user types.
            if (combo->isEditable()) combo->setCompleter(nullptr);
            SetBackground(combo, rec.colour);
            w = combo;
            break;
        }
        case dkEdit:
        case dkNumberEdit:
        case dkSpinEdit: {
            // The multi-line style counts only for dkEdit; number and spin edits stay single-line
            // whatever their style says.
            if (rec.kind == dkEdit && (rec.style & kStyleMultiLine)) {
                auto* memo = new tdlgmemo(parent);
                if (!rec.caption.empty()) memo->setPlainText(caption);
                SetBackground(memo, rec.colour);
                // Read again where the geometry is set: such a memo covers its parent and ignores
                // the position and size in its record.
                if (rec.align == 5) memo->setProperty("fillParent", true);
                w = memo;
                break;
            }
            auto* edit = new QLineEdit(caption, parent);
            // When cols and width hold the same number there is no separate length, and the edit
            // keeps QLineEdit's own limit. With cols 40 and width 320 the input ends at 40
            // characters, and a longer preset caption is cut to that.
            if (rec.cols != std::uint16_t(rec.width)) edit->setMaxLength(rec.cols);
            if (rec.style & kStylePassword) edit->setEchoMode(QLineEdit::Password);
            if (rec.style & kStyleDisabled) edit->setEnabled(false);
            SetBackground(edit, rec.colour);
            w = edit;
            break;
        }
        case dkCheckBox:
            w = new QCheckBox(caption, parent);
            SetBackground(w, rec.colour);
            break;
        case dkRadioButton:
            w = new QRadioButton(caption, groupParent());
            SetBackground(w, rec.colour);
            break;
        case dkRadioGroup:
        case dkGroupBox:
            w = new QGroupBox(caption, parent);
            SetBackground(w, rec.colour);
            break;
        case dkDatePicker: {
            QPointer<QDateTimeEdit> picker;
            w = CreateDatePicker(parent, rec.x, rec.y, rec.width, rec.height, picker);
            break;
        }
        case dkRichText: {
            auto* rich = new QTextEdit(parent);
            rich->setPlainText(caption);
            w = rich;
            break;
        }
        default:
            return nullptr;
    }
    // The tag is the key by which FindComponentByTag, and through it the buttons, the hint line
    // and the focus methods, find the control again.
    w->setProperty(kTag, rec.id);
    const bool hintless =
        rec.kind == dkRadioGroup || rec.kind == dkDatePicker || rec.kind == dkRichText;
    // Tool tips need hint level 2, whereas the hint line already appears from level 1. The three
    // kinds above get no tool tip from here at any level.
    if (!hintless && hintLevel >= 2 && !rec.hint.empty() && DialogSettings.hintDisplay)
        w->setToolTip(ToQString(rec.hint.view()));
    if (rec.font) w->setFont(QtCanvas::MakeQFont(*rec.font));
    const int height = rec.kind == dkComboBox ? lineheight : rec.height;
    if (w->property("fillParent").toBool()) {
        w->setGeometry(0, 0, w->parentWidget()->width(), w->parentWidget()->height());
    } else {
        w->setGeometry(rec.x, rec.y, rec.width, height);
    }
    // A label is first fitted to its text and then widened to the record's width, but not
    // narrowed: with width 100 a text of 60 pixels gives 100, and one of 130 stays 130 and is not
    // cut off. Centred labels need the wider box to centre in.
    if (rec.kind == dkLabel) w->adjustSize();
    if (rec.kind == dkLabel && rec.width > w->width()) w->resize(rec.width, w->height());
    rec.control = w;
    rec.handle = reinterpret_cast<std::uintptr_t>(w);
    // The order of creation is also the search order, so of two controls with the same id the
    // earlier one is found.
    components_.push_back(w);
    if (rec.kind == dkSpinEdit && DialogSettings.spinButtons) {
        auto* updown = new QSpinBox(parent);
        updown->setRange(RealToSmallIntCounted(rec.minvalue), RealToSmallIntCounted(rec.maxvalue));
        // A step that converts to 0 or less counts as 1, since the arrows would otherwise not move
        // the value.
        updown->setSingleStep(std::max<int>(1, RealToSmallIntCounted(rec.stepvalue)));
        updown->setWrapping(false);
        updown->setGroupSeparatorShown(false);
        updown->setGeometry(rec.x + rec.width, rec.y, 2 * colwidth, height);
        auto* edit = static_cast<QLineEdit*>(w);
        // The start value is set before the signal is connected, so setting it does not rewrite
        // the edit: a text such as "007", or a number outside the range, stays as it was until an
        // arrow is used. A text that is no whole number leaves the spin box at its own start
        // value.
        bool ok = false;
        const int start = edit->text().toInt(&ok);
        if (ok) updown->setValue(start);
        QObject::connect(updown, &QSpinBox::valueChanged, edit,
                         [edit](int v) { edit->setText(QString::number(v)); });
        rec.updown = updown;
    }
    w->show();
    return w;
}

// The order matters: records are scaled and translated before the controls copy them, and the
// header is placed last, because the hint line may still add to its height.
void Tvxdialog::SetupSingle() {
    TDlgItemArray& items = *par;
    if (const QImage* image = PictureImage(items[0].picture)) {
        headerimage = new QLabel(host_);
        headerimage->setPixmap(QPixmap::fromImage(*image));
        headerimage->setGeometry(imageleft, imagetop, image->width(), image->height());
    }
    finishdlgparameter();
    // itemcount can be larger than the table; the loops below run only to its last record.
    const int last = std::min<int>(itemcount, kDlgItemCount - 1);
    if (TranslationActive) {
        for (int i = 0; i <= last; ++i) {
            // Must come before the controls are created, as each takes its text from the record at
            // that moment.
            items[i].caption = TranslateUiText(items[i].caption.view());
            if (hintLevel >= 1) items[i].hint = TranslateUiText(items[i].hint.view());
        }
    }
    // Group boxes come first, so that the labels and radio buttons created next find their parent
    // through the control field of its record.
    for (int i = 1; i <= last; ++i)
        if (items[i].kind == dkGroupBox) CreateItemControl(items[i], &items);
    for (int i = 1; i <= last; ++i)
        if (items[i].kind != dkGroupBox && HasControl(items[i].kind))
            CreateItemControl(items[i], &items);
    // The input items follow the labels in the table, and at most 20 of them get a picture. With 5
    // labels, 30 inputs and 40 items these are the records 6 to 25.
    const int firstInput = labelcount + 1;
    const int lastInput = std::min(labelcount + std::min<int>(inputcount, 20), last);
    for (int i = firstInput; i <= lastInput; ++i) {
        if (const QImage* image = PictureImage(items[i].picture)) {
            auto* label = new QLabel(host_);
            label->setPixmap(QPixmap::fromImage(*image));
            // The picture ends 5 pixels left of its item: an item at x 120 with a picture 32 wide
            // puts it at 83.
            label->setGeometry(items[i].x - image->width() - 5, items[i].y, image->width(),
                               image->height());
        }
    }
    TDlgItemRec& header = items[0];
    if (!hosted) form_->setWindowTitle(ToQString(header.caption.view()));
    SetBackground(host_, header.colour);
    int height = header.height;
    if (!hosted && hintLevel >= 1 && DialogSettings.hintLine) {
        // The line takes up space in the form, so it is added only if at least one item has a hint
        // to show.
        bool anyHint = false;
        for (int i = 1; i <= last; ++i) anyHint = anyHint || !items[i].hint.empty();
        if (anyHint) AddHintLine(header.width, height, false);
    }
    header.height = std::uint16_t(height);
    if (!hosted) {
        PlaceTopLevel(header);
    } else {
        // A host keeps its position and only takes the size; where it sits is left to whoever
        // supplied it.
        host_->resize(header.width, header.height);
    }
}

void Tvxdialog::ColourGroups() {
    TDlgItemPairArray& pairs = *par2;
    // The remainder is 0 to 13; 0 and 1 become 2, and 8 becomes 9, so the header gets an index
    // from 2 to 13 other than 8.
    const int r = std::rand() % 14;
    PairFirst(pairs, 0).colour = GetIndexColor(r < 2 ? 2 : r == 8 ? 9 : r);
    for (int i = 1; i <= std::min<int>(itemcount, kDlgPairCount - 1); ++i) {
        TDlgItemRec& rec = PairFirst(pairs, std::size_t(i));
        if (rec.kind != dkGroupBox) continue;
        rec.colour = GetIndexColor(DialogState.groupColourIndex);
        // Works on the shared index, so the next dialog goes on with the colours where this one
        // stopped. The step leaves out 8 and starts again at 2 after 15: 7 is followed by 9, and
        // 15 by 2.
        int& k = DialogState.groupColourIndex;
        k = k + 1 == 8 ? 9 : k + 1;
        if (k > 15) k = 2;
    }
}

void Tvxdialog::SetupPairs() {
    // The methods that serve both tables look at par first, so it has to go before par2 can count
    // as the table of this dialog.
    par.reset();
    TDlgItemPairArray& pairs = *par2;
    const int last = std::min<int>(itemcount, kDlgPairCount - 1);
    ScaleDlgItemPairs(colwidth, lineheight, rowunit, pairs, last);
    // Has to run before the controls are created, because they take their colour from the record
    // then.
    if (DialogSettings.colouredGroups) ColourGroups();
    // Group boxes are parents: a TDlgItemArray view of the first column
    // lets labels find them by index.
    for (int i = 1; i <= last; ++i)
        if (PairFirst(pairs, i).kind == dkGroupBox) CreateItemControl(PairFirst(pairs, i), nullptr);
    // No group table is passed, so labels and radio buttons of pairs are children of the host as
    // well and their positions count from its corner. Being created after the first-column group
    // boxes, these controls lie above them.
    for (int i = 1; i <= last; ++i) {
        TDlgItemRec& first = PairFirst(pairs, i);
        if (first.kind != dkGroupBox && HasControl(first.kind)) CreateItemControl(first, nullptr);
        TDlgItemRec& second = PairSecond(pairs, i);
        if (HasControl(second.kind)) CreateItemControl(second, nullptr);
    }
    TDlgItemRec& header = PairFirst(pairs, 0);
    if (!hosted) form_->setWindowTitle(ToQString(header.caption.view()));
    SetBackground(host_, header.colour);
    int height = header.height;
    if (!hosted && hintLevel >= 1 && DialogSettings.hintLine) {
        bool anyHint = false;
        for (int i = 1; i <= last; ++i)
            anyHint =
                anyHint || !PairFirst(pairs, i).hint.empty() || !PairSecond(pairs, i).hint.empty();
        if (anyHint) AddHintLine(header.width, height, true);
    }
    header.height = std::uint16_t(height);
    if (DialogSettings.documentationMode != 0) {
        header.x = 1;
        header.y = 1;
    }
    // Unlike SetupSingle, this sets the position from the header for a host too and does not
    // consult placement.
    QWidget* target = hosted ? host_ : form_.get();
    target->setGeometry(header.x, header.y, header.width, header.height);
}

// Puts the line near the bottom edge and raises headerHeight to make room. With a row unit of 12
// and a height of 300 the line starts at 288, and the height grows by 24 plus the height of the
// line, which leaves 36 pixels beneath it.
void Tvxdialog::AddHintLine(int headerWidth, int& headerHeight, bool /*longestHint*/) {
    hintLine_ = new QLabel(host_);
    hintLine_->setProperty(kTag, kIdHintLine);
    hintLine_->setWordWrap(true);
    hintLine_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    hintLine_->setMargin(2);
    hintLine_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    QPalette p = hintLine_->palette();
    p.setColor(QPalette::Window, QColor(255, 255, 225));
    hintLine_->setPalette(p);
    hintLine_->setAutoFillBackground(true);
    const int h = kHintLineRows * rowunit;
    hintLine_->setGeometry(2 * rowunit, headerHeight - rowunit, headerWidth - 4 * rowunit, h);
    hintLine_->show();
    headerHeight += 2 * rowunit + h;
}

// Does nothing in a dialog that has no hint line, so callers need not test for one.
void Tvxdialog::SetHintLineText(const std::string& hint) {
    if (hintLine_) hintLine_->setText(ToQString(hint));
}

std::string Tvxdialog::HintLineText() const {
    return hintLine_ ? FromQString(hintLine_->text()) : std::string();
}

void Tvxdialog::TakeHintLine() {
    LeaveHintLine();  // a second set-up moves the dialog to the end
    DialogState.hintLineDialogs.push_back(this);
}

// Removes every entry of this dialog. The destructor calls it as well, so that the shared list
// keeps no pointer to a dialog that is gone.
void Tvxdialog::LeaveHintLine() {
    std::erase(DialogState.hintLineDialogs, this);
}

void Tvxdialog::FollowFocusInHintLine() {
    // The item that gets the keyboard focus shows its hint in the line (the
    // inner edit of a combo box counts as the combo box).
    QObject::connect(qApp, &QApplication::focusChanged, hintLine_.data(), [this](QWidget*, QWidget* now) {
        // Walks up from the focused widget to the first one that is a control of this dialog. In
        // an editable combo box with id 30 the inner edit has no tag and reads as 0, and its
        // parent then matches. Comparing with FindControl rejects widgets of other dialogs that
        // happen to carry the same tag.
        for (QWidget* w = now; w; w = w->parentWidget()) {
            if (w == host_) return;
            const int tag = w->property(kTag).toInt();
            if (tag == 0 || FindControl(tag) != w) continue;
            if (const TDlgItemRec* rec = RecordOf(tag); rec && !rec->hint.empty())
                SetHintLineText(rec->hint.str());
            // The search ends at the first control found even if it has no hint; the line then
            // keeps the previous text.
            return;
        }
    });
}

// In documentation mode the form goes to 1, 1. Otherwise placement 0 keeps the header's position,
// 2 centres by the client size of the owner's window if there is one, and other values centre by
// the screen. A header 600 wide on a screen of 1920 gets x 660; one larger than the area gets 0
// and not a negative position.
void Tvxdialog::PlaceTopLevel(TDlgItemRec& header) {
    if (DialogSettings.documentationMode != 0) {
        header.x = 1;
        header.y = 1;
    } else if (placement != 0) {
        int w = Environment.ScreenWidth;
        int h = Environment.ScreenHeight;
        TWindow* parent = TWindow::FromRef(owner_);
        if (placement == 2 && parent) {
            w = parent->ClientSize().x;
            h = parent->ClientSize().y;
        }
        header.x = std::int16_t(std::max(0, (w - header.width) / 2));
        header.y = std::int16_t(std::max(0, (h - header.height) / 2));
    }
    form_->setGeometry(header.x, header.y, header.width, header.height);
}

// Gives the buttons with known ids their standard handlers. An id the dialog does not use is
// skipped, as is a control with such an id that is no button.
void Tvxdialog::BindButtons() {
    struct TBinding {
        int id;
        void (Tvxdialog::*handler)();
        const char* trace;
    };
    static const TBinding kBindings[] = {
        {kIdOkWeiter, &Tvxdialog::okweiterbutton, "okweiter="},
        {1, &Tvxdialog::okbutton, "okbutton="},
        {2, &Tvxdialog::cancelbutton, "cbutton="},
        {11, &Tvxdialog::zusatzbutton, "zbutton="},
        {6, &Tvxdialog::yesbutton, "yes="},
        {7, &Tvxdialog::nobutton, "no="},
        {12, &Tvxdialog::helpbutton, "helpbutton="},
    };
    for (const TBinding& b : kBindings) {
        const int index = FindComponentByTag(b.id);
        Trace(1, b.trace + std::to_string(index));
        if (index < 0) continue;
        auto* button = qobject_cast<QAbstractButton*>(components_[std::size_t(index)]);
        if (!button) continue;
        auto handler = b.handler;
        SetButtonHandler(button, [this, handler] { (this->*handler)(); });
    }
}

// Replaces the handler but connects the signal only once per button; a second connection would run
// ButtonClicked twice for one click. A later call can therefore override a handler set by
// BindButtons.
void Tvxdialog::SetButtonHandler(QAbstractButton* button, std::function<void()> handler) {
    TButtonBinding& binding = buttons_[button];
    binding.handler = std::move(handler);
    if (binding.connected) return;
    binding.connected = true;
    QObject::connect(button, &QAbstractButton::clicked, form_.get(),
                     [this, button] { ButtonClicked(button); });
}

// Keeps a handler that is already set. A button not yet connected gets an empty one, so that its
// clicks reach ButtonClicked at all.
void Tvxdialog::SetButtonResult(QAbstractButton* button, int result) {
    buttons_[button].result = result;
    if (!buttons_[button].connected) SetButtonHandler(button, nullptr);
}

void Tvxdialog::ButtonClicked(QAbstractButton* button) {
    // A copy, because the handler may itself change buttons_, which could otherwise replace the
    // function while it runs.
    const TButtonBinding binding = buttons_[button];
    // The fixed result is set before the handler runs, so the handler has the last word: if its
    // check fails and ConfirmClose sets 0, the form stays open.
    if (binding.result != 0) modalResult_ = binding.result;
    if (binding.handler) binding.handler();
    if (modalResult_ != 0 && !modeless && form_->isModal()) form_->done(modalResult_);
}

// Afterwards id holds the tag of the item's control, or 0 if there is none, and altid holds the
// former id. A record with id 17 ends as 17 and 17 when it has a control, and as 0 and 17 when it
// has not. RecordOf therefore no longer finds items without a control by their old id.
void Tvxdialog::ExchangeIds() {
    auto exchange = [this](TDlgItemRec& rec) {
        if (rec.kind == dkNone) return;
        const int index = FindComponentByTag(rec.id);
        rec.altid = index < 0 ? 0 : components_[std::size_t(index)]->property(kTag).toInt();
        std::swap(rec.id, rec.altid);
    };
    const int last = std::min<int>(itemcount, par ? kDlgItemCount - 1 : kDlgPairCount - 1);
    for (int i = 1; i <= last; ++i) {
        if (par) {
            exchange((*par)[std::size_t(i)]);
        } else {
            exchange(PairFirst(*par2, std::size_t(i)));
            exchange(PairSecond(*par2, std::size_t(i)));
        }
    }
}

void Tvxdialog::SetupWindow() {
    const auto& opened = DialogHooks().dialogOpened;
    // Ids below 100, and dialogs without help, are not reported to the hook.
    if (opened && helpon && dialogid >= 100) opened(dialogid);
    DialogState.dialogActive = true;
    Trace(1, "tvxdialog.setup 1");
    // Metrics chosen beforehand are kept; 0 can only mean that none were measured.
    if (colwidth == 0) GetDlgMetricsWide();
    itemwnd = host_;
    if (par2) {
        SetupPairs();
    } else {
        SetupSingle();
    }
    Trace(1, "compo=" + std::to_string(components_.size()));
    if (!components_.empty()) BindButtons();
    if (par2) {
        if (const QImage* image = PictureImage(PairFirst(*par2, 0).picture)) {
            headerimage = new QLabel(host_);
            headerimage->setPixmap(QPixmap::fromImage(*image));
            headerimage->setGeometry(5, 5, image->width(), image->height());
        }
    }
    ExchangeIds();
    if (hintLine_) FollowFocusInHintLine();
    // Depends on the setting alone, so a dialog without any hints joins the list too.
    if (DialogSettings.hintLine) TakeHintLine();
    if (DialogSettings.documentationMode != 0 && dialogid == 0) ShowMessageText("dialogid=0");
    if (!hosted) {
        DialogState.helpContext = dialogid;
        const QRect g = form_->geometry();
        // Right and bottom are computed from the size because QRect::right() and bottom() are one
        // pixel short of the edge: left 10 and width 100 give 110 here, not 109.
        DialogState.lastDialogRect = {g.left(), g.top(), g.left() + g.width(),
                                      g.top() + g.height()};
    }
    if (dialogid != 0 && DialogSettings.documentationMode == 1)
        WriteDocumentation(DescriptionFileName(dialogid));
    if (dialogid != 0 && DialogSettings.documentationMode == 2) CopyDescription();
    Trace(1, "tvxdialog.setupende");
}

// --- closing -------------------------------------------------------------------------

bool Tvxdialog::canclose() {
    DialogState.pendingInputError.clear();
    // FocusInputError compares with this count to learn whether a message has been shown since the
    // check began.
    messagesAtCheck_ = MessagesSaidCount();
    Trace(1, "tvxdialog.canclose:" + FromQString(form_->windowTitle()));
    return true;
}

void Tvxdialog::SetModalResult(int result) {
    modalResult_ = result;
}

// A failed check gives 0, which ButtonClicked takes as the sign to leave the form open.
void Tvxdialog::ConfirmClose(int result) {
    modalResult_ = canclose() ? result : 0;
}

void Tvxdialog::okbutton() {
    ConfirmClose(kIdOk);
    if (modeless && modalResult_ != 0) form_->close();
}

void Tvxdialog::okweiterbutton() {
    ConfirmClose(kIdOkWeiter);
}

void Tvxdialog::yesbutton() {
    ConfirmClose(6);
}

// Answering no runs the same check as yes; only the cancel paths go without canclose.
void Tvxdialog::nobutton() {
    ConfirmClose(7);
}

void Tvxdialog::cancelbutton() {
    modalResult_ = 2;
    if (modeless) form_->close();
}

// Ends without asking canclose. It must not call reject() or close() on the form, because both
// lead back here; done() ends a modal run directly, and a form that is not modal is only hidden.
void Tvxdialog::CloseByFrame() {
    modalResult_ = 2;
    if (form_->isModal()) {
        form_->done(2);
    } else {
        form_->hide();
    }
}

bool Tvxdialog::onhelp() {
    // A trace of the help event for whoever follows the dialogs; a user
    // asking for help gets the page without a box before it.
    if (DialogSettings.traceLevel > 0) ShowMessageText("tvxdialog.onhelp");
    return true;
}

void Tvxdialog::helpbutton() {
    if (!helpon) return;
    // The box of the help event is a dialog too: its end clears the
    // current help context, so the context is taken first.
    const int context = DialogState.helpContext;
    if (onhelp()) ShowHelpContext(context);
}

// Reports the request as taken even when help is off, so the form's own context-menu handling is
// not reached.
void Tvxdialog::contextpopup(bool& handled) {
    handled = true;
    helpbutton();
}

// F1 counts as used whatever help was found, and unlike the help button it does not depend on
// helpon.
bool Tvxdialog::shortcut(int key) {
    if (key != kKeyF1) return false;
    if (onhelp()) {
        // The page of the dialog's id (a notebook's: that of its sheet); a
        // dialog without an id, or an id without a page, the overview of the
        // program's help file.
        if (dialogid != 0 && HelpContextHook && HelpContextHook(dialogid)) return true;
        const auto& file = DialogHooks().programHelpFile;
        ShowHelpKeyword(reinterpret_cast<std::uintptr_t>(form_.get()), file ? file() : "",
                        "Übersicht"_cp);
    }
    return true;
}

void Tvxdialog::dialoghelp() {
    const auto& window = DialogHooks().textWindow;
    const std::string text = DescriptionText();
    if (!window || text.empty()) return;
    window(80, text, StandardCaptions.CaptionDialogHelp.str());
}

void Tvxdialog::menuitemproc(int /*command*/) {
    ShowMessageText("Tvxdialog.menuitemproc");
}

std::string Tvxdialog::DescriptionText() const {
    if (par) return DescribeItems(*par, itemcount);
    if (par2) return DescribePairs(*par2, itemcount);
    return {};
}

// Texts of 10 characters or fewer are not copied, so the clipboard keeps its content then.
void Tvxdialog::CopyDescription() {
    const std::string text = DescriptionText();
    if (text.size() > 10) CopyTextToClipboard(owner_, kDescriptionCapacity + 1, text);
}

void Tvxdialog::WriteDocumentation(const std::string& fileName) {
    const std::string text =
        par ? DocumentationText(*par, itemcount)
            : par2 ? DocumentationTextPairs(*par2, itemcount) : std::string();
    // For a dialog with its own form SetupWindow has just set this context to the dialog's id; a
    // hosted one passes on the context that was already there.
    WriteDocumentationFile(fileName, DialogState.helpContext, text);
}

// Moves the focus to the faulty item and signals the error once. If a box has appeared since
// canclose, the count differs and only the beep follows; with a pending text to show, the beep is
// followed by its box; with neither, the bare word is given. An id without a control gives no
// signal, but the pending text is dropped all the same.
void Tvxdialog::FocusInputError(int id, bool show) {
    if (QWidget* control = FindControl(id)) {
        control->setFocus();
        // The bare "Fehler" stands for a message only where no other says
        // what is wrong: after the check's own box, or with the pending text
        // about to be shown, the signal is the beep.
        const bool pending =
            !DialogSettings.inputErrorBoxesOff && show && !DialogState.pendingInputError.empty();
        if (pending || MessagesSaidCount() != messagesAtCheck_) SystemBeep();
        else BeepOrInfo(0, "Fehler");
        if (pending) ShowInputErrorBox(owner_, DialogState.pendingInputError.str());
    }
    DialogState.pendingInputError.clear();
}

// --- showing ---------------------------------------------------------------------------

int Tvxdialog::ShowModal() {
    // Clears the outcome of an earlier showing, which would otherwise still be there if the form
    // were shown again.
    modalResult_ = 0;
    OpenAboveOwner(true);
    return DialogRunner().RunModal(*this);
}

void Tvxdialog::ShowModeless() {
    modalResult_ = 0;
    OpenAboveOwner(false);
    DialogRunner().ShowModeless(*this);
}

void Tvxdialog::OpenAboveOwner(bool modal) {
    // The owner's window, or the modal dialog open now that the owner lies
    // under (a box raised by the dialog's checks goes above the dialog).
    if (hosted || !form_ || form_->isVisible()) return;
    QWidget* parent = DialogParent(TWindow::FromRef(owner_), modal);
    // The window flags are passed along because setParent() without them turns the form into a
    // child widget inside its parent. The test against form_ keeps the form from becoming its own
    // parent.
    if (parent && parent != form_->parentWidget() && parent != form_.get())
        form_->setParent(parent, form_->windowFlags());
}

void Tvxdialog::FormGone(TDialogForm* form) {
    // Gives up the pointer without deleting: the form is already being destroyed by its Qt parent,
    // and form_ would otherwise delete it a second time.
    if (form_.get() == form) (void)form_.release();
}

// Unlike FindControl, this passes over controls with the same id that are no buttons.
QAbstractButton* Tvxdialog::FindButton(int id) const {
    for (QWidget* w : components_) {
        auto* button = qobject_cast<QAbstractButton*>(w);
        if (button && button->property(kTag).toInt() == id) return button;
    }
    return nullptr;
}

void Tvxdialog::CancelByKey() {
    // The cancel button as a click presses it (its handler may ask first);
    // a dialog without one ends as by its close box. A disabled or hidden
    // cancel button cannot be pressed by a key either.
    if (QAbstractButton* cancel = FindButton(kIdCancel)) {
        // isHidden() tells whether the button itself was hidden; isVisible() would also be false
        // while the form is not on the screen.
        if (cancel->isEnabled() && !cancel->isHidden()) cancel->click();
        return;
    }
    CloseByFrame();
}

void Tvxdialog::ConfirmByKey(QWidget* focus) {
    // Return in a multi-line text is a line break or nothing, never OK.
    if (qobject_cast<QPlainTextEdit*>(focus) || qobject_cast<QTextEdit*>(focus)) return;
    auto usable = [](QAbstractButton* b) { return b && b->isEnabled() && !b->isHidden(); };
    // A push button of the dialog with the focus is the one Return presses.
    auto* focused = qobject_cast<QPushButton*>(focus);
    if (focused && usable(focused) &&
        std::find(components_.begin(), components_.end(), focused) != components_.end()) {
        focused->click();
        return;
    }
    // If the OK button exists but cannot be used, Return does nothing at all; moving on to the
    // next control is only for dialogs without one.
    if (QAbstractButton* ok = FindButton(kIdOk)) {
        if (usable(ok)) ok->click();
        return;
    }
    // Without an OK button, Return in an edit goes on to the next control.
    if (qobject_cast<QLineEdit*>(focus))
        if (QWidget* next = focus->nextInFocusChain()) next->setFocus(Qt::TabFocusReason);
}

QWidget* Tvxdialog::FindControl(int id) const {
    const int index = FindComponentByTag(id);
    return index < 0 ? nullptr : components_[std::size_t(index)];
}

int Tvxdialog::FindComponentByTag(int tag) const {
    for (std::size_t i = 0; i < components_.size(); ++i)
        if (components_[i]->property(kTag).toInt() == tag) return int(i);
    return -1;
}

// Skips the header: one entry in the single table, two in the pair table, which is searched entry
// by entry through both columns. The pointer leads into the table and is valid only as long as the
// table is.
TDlgItemRec* Tvxdialog::RecordOf(int id) {
    auto match = [id](TDlgItemRec& r) { return r.kind != dkNone && r.id == id; };
    if (par) {
        for (std::size_t i = 1; i < par->size(); ++i)
            if (match((*par)[i])) return &(*par)[i];
    } else if (par2) {
        for (std::size_t i = 2; i < par2->size(); ++i)
            if (match((*par2)[i])) return &(*par2)[i];
    }
    return nullptr;
}

// --- runners -----------------------------------------------------------------------------

int TScreenDialogRunner::RunModal(Tvxdialog& dialog) {
    TDialogForm* form = dialog.Form();
    // Has to be set before the form is shown. ButtonClicked and CloseByFrame also ask isModal() to
    // decide whether done() is the way to end it.
    form->setModal(true);
    ExecAboveOwner(*form);
    // The outcome is taken from the dialog, where the handlers put it, not from the call that ran
    // the form.
    return dialog.ModalResult();
}

void TScreenDialogRunner::ShowModeless(Tvxdialog& dialog) {
    dialog.Form()->setModal(false);
    dialog.Form()->show();
    BringToFront(*dialog.Form());
}

namespace {

// The static lives in a function so that it is ready on first use, even if a runner is installed
// while other globals are still being initialised.
IDialogRunner*& InstalledRunner() {
    static IDialogRunner* runner = nullptr;
    return runner;
}

}  // namespace

// Until a runner is installed, dialogs go to the headless one.
IDialogRunner& DialogRunner() {
    static THeadlessDialogRunner headless;
    return InstalledRunner() ? *InstalledRunner() : headless;
}

// The runner is not owned, so it must live as long as it is installed; null brings the headless
// one back.
void InstallDialogRunner(IDialogRunner* runner) {
    InstalledRunner() = runner;
}

bool DialogRunnerInstalled() {
    return InstalledRunner() != nullptr;
}

// Only hands out the object; it takes effect once it is passed to InstallDialogRunner.
TScreenDialogRunner& ScreenDialogRunner() {
    static TScreenDialogRunner runner;
    return runner;
}

}  // namespace valdoran
