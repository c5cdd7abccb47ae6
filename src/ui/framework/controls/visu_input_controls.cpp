/*
 * Puts the input controls of a visualisation on a window as Qt widgets: edit, memo, check box,
 * button, slider, combo box and list box. A constructor creates its widget on the window's host,
 * applies the parameter record through SetUpCommon and connects the Qt signals. User actions then
 * travel from the signal or event filter to an On... handler or ReportClick, and from there to the
 * program-wide callbacks VisuClickProc, VisuScrollProc and VisuPopupProc. Those callbacks are
 * shared by the controls and receive the control concerned as an argument, so they should be
 * assigned before controls are created.
 */
#include "ui/framework/controls/visu_input_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>

#include "foundation/messages/messages.h"
#include "platform/qt_canvas.h"
#include "platform/qt_convert.h"
#include "platform/window.h"

namespace valdoran {

int VisuScrollMaximum = 1000;
std::function<void(TVisuControl&)> VisuClickProc;
std::function<void(tvxpscrollbar&, int, int)> VisuScrollProc;
std::function<void(TVisuControl&, bool&)> VisuPopupProc;
std::int32_t VisuControlCount = 0;
std::string StatusLineText;
std::function<void(std::string_view)> ShowStatusLineTextHook;

// The upper end for a new slider. Zero or a negative setting falls back to 2, so the range
// 0..maximum is not empty: 1000 gives 1000, 0 gives 2.
int VisuScrollRangeMaximum() {
    return VisuScrollMaximum > 0 ? VisuScrollMaximum : 2;
}

void SetStatusLineText(std::string_view text) {
    // Stored before the hook runs, so the text is kept even while no hook is set, and a hook
    // reading StatusLineText finds the new value.
    StatusLineText = std::string(text);
    if (ShowStatusLineTextHook) ShowStatusLineTextHook(text);
}

namespace {

QWidget* HostOf(TWindow& parent) {
    // Controls belong in the client area; a window without one takes them directly.
    return parent.ClientWidget() ? parent.ClientWidget() : parent.Widget();
}

// The key and focus events of an edit or memo, handed to the control's
// own handlers before the widget takes them.
template <class Control>
class TTypingFilter : public QObject {
  public:
    // Keeps a reference to the control, which owns the filter in turn. The filter must therefore
    // come off the widget before the control goes.
    explicit TTypingFilter(Control& control) : control_(control) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                control_.OnKeyPress('\r');
                return true;  // no line break, no default button
            }
            const QString text = key->text();
            // Key text can be empty or a control character, as with arrows or Ctrl combinations;
            // those do not count as typing here. A printable character is passed on as the first
            // byte of its converted text, or '?' if the conversion yields nothing.
            if (!text.isEmpty() && text.at(0).isPrint()) {
                const std::string c = FromQString(text.left(1));
                control_.OnKeyPress(c.empty() ? '?' : c[0]);
            } else if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete) {
                control_.OnKeyPress('\b');
            }
        } else if (event->type() == QEvent::FocusOut) {
            control_.OnExit();
        }
        // The widget still handles the event itself. For a key press this means the handler above
        // ran before the character reached the text.
        return false;
    }

  private:
    Control& control_;
};

void ReportClick(TVisuControl& control) {
    if (VisuClickProc) VisuClickProc(control);
}

void MissingClickProc(const char* text) {
    if (!VisuClickProc) InfoMessageBox(text);
}

// What edits and memos share: the typing flag, Enter, leaving the field.
template <class Control>
void TypingKey(Control& c, char key) {
    // Enter accepts the entry. Both flags are cleared before the callback runs: if the callback
    // opens a dialog, the field loses focus, and TypingExit would otherwise put the old text back
    // over the accepted one.
    if (key == '\r') {
        c.Params().modified = 0;
        c.SetModified(false);
        ReportClick(c);
        return;
    }
    c.Params().modified = 1;
    SetStatusLineText("Wert ge\xe4ndert");
}

template <class Control>
void TypingExit(Control& c) {
    // Leaving without Enter discards the typing. With "12" in the record and "123" typed, the flag
    // is 1 and the field returns to "12"; after Enter the flag is 0 and "123" stays.
    if (c.Params().modified == 0) return;
    c.Params().modified = 0;
    c.SetText(c.Params().text);
}

// An element font: the record keeps its colour, the control writes black.
void BlackTextKeepingFontColour(TVisuCtlParamRec& p, QWidget* w) {
    // Without an element font, both the record's colour and the widget's palette stay as they are.
    if (!p.font) return;
    p.fontColour = p.font->color;
    QPalette pal = w->palette();
    pal.setColor(QPalette::Text, Qt::black);
    w->setPalette(pal);
}

}  // namespace

// --- common -------------------------------------------------------------------

TVisuControl::~TVisuControl() = default;

// Takes the widget as an argument because it runs inside the derived constructors, once the widget
// exists. The record's bounds, font and enabled state are applied here.
void TVisuControl::SetUpCommon(QWidget* widget, bool withPopup) {
    const TVisuCtlParamRec& p = params_;
    widget->setGeometry(p.left, p.top, p.width, p.height);
    if (p.font) {
        QFont f = QtCanvas::MakeQFont(*p.font);
        widget->setFont(f);
    }
    widget->setEnabled(p.enabled != 0);
    // Decided once, at creation: a popup callback assigned later does not reach this control. The
    // custom policy also replaces Qt's own context menu, such as the cut and paste menu of an
    // edit.
    if (withPopup && VisuPopupProc) {
        widget->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(widget, &QWidget::customContextMenuRequested, widget,
                         [this](const QPoint&) { OnContextPopup(); });
    }
}

void TVisuControl::OnContextPopup() {
    bool handled = false;
    // Tested again because the callback may have been cleared since the signal was connected. The
    // handled result is not used further.
    if (VisuPopupProc) VisuPopupProc(*this, handled);
}

void TVisuControl::SetVisible(bool visible) {
    if (QWidget* w = Widget()) {
        w->setVisible(visible);
        // A control shown again comes to the front of its siblings, so overlapping controls stack
        // in the order they were last shown.
        if (visible) w->raise();
    }
}

bool TVisuControl::Visible() const {
    QWidget* w = Widget();
    // Asks for the widget's own hidden state, not whether it is on screen: a shown control still
    // counts as visible while its window is hidden.
    return w && !w->isHidden();
}

void TVisuControl::SetEnabled(bool enabled) {
    if (QWidget* w = Widget()) w->setEnabled(enabled);
}

bool TVisuControl::Enabled() const {
    QWidget* w = Widget();
    // Qt also reports false here when a parent widget is disabled, even if this control was
    // enabled itself.
    return w && w->isEnabled();
}

TRect TVisuControl::Bounds() const {
    QWidget* w = Widget();
    if (!w) return {};
    const QRect r = w->geometry();
    // Right and bottom lie just past the control. They are computed from the size because
    // QRect::right() is one less: left 10 and width 100 give 110, not 109.
    return TRect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

void TVisuControl::SetBounds(int left, int top, int width, int height) {
    if (QWidget* w = Widget()) w->setGeometry(left, top, width, height);
}

void TVisuControl::SetHint(std::string_view hint) {
    // An empty hint switches the flag off and clears the tool tip as well.
    showHint_ = !hint.empty();
    if (QWidget* w = Widget()) w->setToolTip(ToQString(hint));
}

std::string TVisuControl::Hint() const {
    QWidget* w = Widget();
    return w ? FromQString(w->toolTip()) : std::string();
}

// --- edit ---------------------------------------------------------------------

tvxedit2::tvxedit2(TWindow& parent, const TVisuCtlParamRec& params) : TVisuControl(params) {
    edit_ = new QLineEdit(HostOf(parent));
    SetUpCommon(edit_, true);
    // Set before the text, so that a longer text from the record is cut to the limit.
    edit_->setMaxLength(MaxLength);
    if (Params().password != 0) edit_->setEchoMode(QLineEdit::Password);
    Params().modified = 0;
    edit_->setText(ToQString(Params().text));
    edit_->setModified(false);
    BlackTextKeepingFontColour(Params(), edit_);
    filter_ = std::make_unique<TTypingFilter<tvxedit2>>(*this);
    // Installed last, when the text and flags are in their starting state.
    edit_->installEventFilter(filter_.get());
    MissingClickProc("Edit clickproc=0");
}

tvxedit2::~tvxedit2() {
    if (edit_) {
        // Deleting a focused widget can still send events. Removing the filter first keeps them
        // from reaching a control that is half destroyed. The widget may already be gone, since
        // its Qt parent deletes its children too.
        edit_->removeEventFilter(filter_.get());
        delete edit_.data();
    }
}

QWidget* tvxedit2::Widget() const { return edit_; }
std::string tvxedit2::Text() const { return edit_ ? FromQString(edit_->text()) : std::string(); }
void tvxedit2::SetText(std::string_view text) {
    if (!edit_) return;
    edit_->setText(ToQString(text));
    edit_->setModified(false);
}
bool tvxedit2::Modified() const { return edit_ && edit_->isModified(); }
void tvxedit2::SetModified(bool modified) {
    if (edit_) edit_->setModified(modified);
}

void tvxedit2::OnKeyPress(char key) { TypingKey(*this, key); }
void tvxedit2::OnExit() { TypingExit(*this); }

// --- memo ---------------------------------------------------------------------

tvxmemo::tvxmemo(TWindow& parent, const TVisuCtlParamRec& params) : TVisuControl(params) {
    memo_ = new QPlainTextEdit(HostOf(parent));
    SetUpCommon(memo_, true);
    Params().modified = 0;
    memo_->setPlainText(ToQString(Params().text));
    // The memo's modified flag lives in its document, so the reading and setting of it go there
    // rather than to the widget.
    memo_->document()->setModified(false);
    BlackTextKeepingFontColour(Params(), memo_);
    filter_ = std::make_unique<TTypingFilter<tvxmemo>>(*this);
    memo_->installEventFilter(filter_.get());
    MissingClickProc("Memo clickproc=0");
}

tvxmemo::~tvxmemo() {
    if (memo_) {
        // The same order as for the edit: filter off first, then the widget.
        memo_->removeEventFilter(filter_.get());
        delete memo_.data();
    }
}

QWidget* tvxmemo::Widget() const { return memo_; }
std::string tvxmemo::Text() const {
    return memo_ ? FromQString(memo_->toPlainText()) : std::string();
}
void tvxmemo::SetText(std::string_view text) {
    if (!memo_) return;
    memo_->setPlainText(ToQString(text));
    memo_->document()->setModified(false);
}
bool tvxmemo::Modified() const { return memo_ && memo_->document()->isModified(); }
void tvxmemo::SetModified(bool modified) {
    if (memo_) memo_->document()->setModified(modified);
}

void tvxmemo::OnKeyPress(char key) { TypingKey(*this, key); }
void tvxmemo::OnExit() { TypingExit(*this); }

// --- check box ------------------------------------------------------------------

namespace {

bool ValueChecks(const TReal6& v) {
    // The value is rounded to a whole number and anything but 0 checks the box: 0.4 gives
    // unchecked, 0.5 rounds to 1 and checks it, and a negative value leaves it unchecked. The cap
    // at 65535 limits large values without changing the answer.
    const Extended x = v.ToExtended();
    if (x < 0) return false;
    return std::min<Extended>(std::round(x), 65535) != 0;
}

}  // namespace

tvxcheckbox::tvxcheckbox(TWindow& parent, const TVisuCtlParamRec& params) : TVisuControl(params) {
    box_ = new QCheckBox(HostOf(parent));
    // Needed for the face colour set below to be painted; otherwise the parent's background would
    // show behind the box.
    box_->setAutoFillBackground(true);
    QPalette pal = box_->palette();
    pal.setColor(QPalette::Window, ToQColor(clBtnFace));
    box_->setPalette(pal);
    SetUpCommon(box_, true);
    box_->setText(ToQString(Params().caption));
    box_->setChecked(ValueChecks(Params().value));
    // Connected at creation or not at all: a click callback assigned later does not reach this
    // box. Edits and memos differ, as they look for the callback at each Enter.
    if (VisuClickProc)
        QObject::connect(box_, &QCheckBox::clicked, box_, [this](bool) { ReportClick(*this); });
    else
        InfoMessageBox("Checkbox clickproc=0");
}

tvxcheckbox::~tvxcheckbox() { delete box_.data(); }
QWidget* tvxcheckbox::Widget() const { return box_; }
std::string tvxcheckbox::Text() const { return box_ ? FromQString(box_->text()) : std::string(); }
void tvxcheckbox::SetText(std::string_view text) {
    if (box_) box_->setText(ToQString(text));
}
bool tvxcheckbox::Checked() const { return box_ && box_->isChecked(); }
void tvxcheckbox::SetChecked(bool checked) {
    if (!box_) return;
    // Setting the state from the program must not look like a change by the user to anything
    // listening to the box.
    const QSignalBlocker quiet(box_);
    box_->setChecked(checked);
}

// --- button ---------------------------------------------------------------------

tvxparbutton::tvxparbutton(TWindow& parent, const TVisuCtlParamRec& params)
    : TVisuControl(params) {
    button_ = new QPushButton(HostOf(parent));
    SetUpCommon(button_, true);
    button_->setText(ToQString(Params().caption));
    // The button takes the focus on a mouse press, so an edit being typed in is left first. Its
    // unconfirmed text is already restored when the click callback runs.
    button_->setFocusPolicy(Qt::StrongFocus);
    if (VisuClickProc)
        QObject::connect(button_, &QPushButton::clicked, button_, [this](bool) { ReportClick(*this); });
    else
        InfoMessageBox("Button clickproc=0");
    // Qt keeps a child added to an already visible window hidden until it is shown.
    button_->show();
}

tvxparbutton::~tvxparbutton() { delete button_.data(); }
QWidget* tvxparbutton::Widget() const { return button_; }
std::string tvxparbutton::Text() const {
    return button_ ? FromQString(button_->text()) : std::string();
}
void tvxparbutton::SetText(std::string_view text) {
    if (button_) button_->setText(ToQString(text));
}

// --- slider ---------------------------------------------------------------------

namespace {

// Translates Qt's slider actions into the scroll codes VisuScrollProc receives. Code 4 also covers
// a position change with no known action, and the constructor adds code 5 for dragging.
int ScrollCodeOfAction(int action) {
    switch (action) {
        case QAbstractSlider::SliderSingleStepSub: return 0;
        case QAbstractSlider::SliderSingleStepAdd: return 1;
        case QAbstractSlider::SliderPageStepSub: return 2;
        case QAbstractSlider::SliderPageStepAdd: return 3;
        case QAbstractSlider::SliderToMinimum: return 6;
        case QAbstractSlider::SliderToMaximum: return 7;
        default: return 4;
    }
}

}  // namespace

tvxpscrollbar::tvxpscrollbar(TWindow& parent, const TVisuCtlParamRec& params, bool horizontal)
    : tvxscrollbar(&parent, nullptr, horizontal), TVisuControl(params) {
    // Made without a parent, the bar keeps to no edge; it goes on the
    // window where its bounds put it, of any thickness.
    TScrollBar* bar = tvxscrollbar::Widget();
    bar->setParent(HostOf(parent));
    // The size limits are lifted before SetUpCommon sets the geometry, because Qt would clamp the
    // record's width and height to them.
    bar->setMinimumSize(0, 0);
    bar->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    SetUpCommon(bar, false);
    text_ = Params().caption;
    // Read once: a later change of VisuScrollMaximum leaves this bar's range alone.
    const int maximum = VisuScrollRangeMaximum();
    {
        const QSignalBlocker quiet(bar);
        SetRange(0, maximum);
        SetPosition(0);
    }
    SetLargeChange(LargeChange);
    // A small step is kept from exceeding the large one.
    SetSmallChange(std::min(SmallChange, LargeChange));
    // Qt sends the action before the value changes, so it is remembered for the next handler. A
    // page step forward stores SliderPageStepAdd, and the value change that follows is reported
    // with code 3.
    QObject::connect(bar, &QAbstractSlider::actionTriggered, bar,
                     [this](int action) { lastAction_ = action; });
    QObject::connect(bar, &QAbstractSlider::valueChanged, bar, [this, bar](int position) {
        if (quiet_) return;
        OnScroll(bar->isSliderDown() ? 5 : ScrollCodeOfAction(lastAction_), position);
        // Back to no action, so a later change made by the program is not reported with the code
        // of an old step.
        lastAction_ = 0;
    });
    // The end of a drag is reported with code 4 and the final position, even if that position was
    // already sent with code 5.
    QObject::connect(bar, &QAbstractSlider::sliderReleased, bar,
                     [this, bar] { OnScroll(4, bar->value()); });
    // Changing the parent with setParent hides a widget, so it has to be shown again.
    bar->show();
}

tvxpscrollbar::~tvxpscrollbar() = default;

QWidget* tvxpscrollbar::Widget() const {
    // The qualified name picks the base class's method; a plain call would come back to this one.
    return const_cast<tvxpscrollbar*>(this)->tvxscrollbar::Widget();
}

void tvxpscrollbar::SetPositionQuiet(int position) {
    // The valueChanged handler runs inside SetPosition and returns at once while the flag is set,
    // so VisuScrollProc does not hear of this move.
    quiet_ = true;
    SetPosition(position);
    quiet_ = false;
}

void tvxpscrollbar::OnScroll(int code, int position) {
    if (VisuScrollProc) VisuScrollProc(*this, code, position);
}

// --- combo box -------------------------------------------------------------------

tvxcombobox::tvxcombobox(TWindow& parent, const TVisuCtlParamRec& params) : TVisuControl(params) {
    combo_ = new QComboBox(HostOf(parent));
    combo_->setEditable(false);
    SetUpCommon(combo_, true);
    // Sent when the user picks an entry, even the one already selected, and not when SetItemIndex
    // changes the selection.
    QObject::connect(combo_, &QComboBox::activated, combo_, [this](int) { OnSelect(); });
}

tvxcombobox::~tvxcombobox() { delete combo_.data(); }
QWidget* tvxcombobox::Widget() const { return combo_; }
std::string tvxcombobox::Text() const {
    return combo_ ? FromQString(combo_->currentText()) : std::string();
}
// Does nothing: the box is not editable, and its text is that of the selected entry.
void tvxcombobox::SetText(std::string_view) {}
void tvxcombobox::Clear() {
    if (!combo_) return;
    const QSignalBlocker quiet(combo_);
    combo_->clear();
}
void tvxcombobox::Add(std::string_view entry) {
    if (!combo_) return;
    // Qt selects the first entry added to an empty box; blocking the signals keeps that silent.
    const QSignalBlocker quiet(combo_);
    combo_->addItem(ToQString(entry));
}
int tvxcombobox::Count() const { return combo_ ? combo_->count() : 0; }
std::string tvxcombobox::Item(int index) const {
    return combo_ ? FromQString(combo_->itemText(index)) : std::string();
}
int tvxcombobox::ItemIndex() const { return combo_ ? combo_->currentIndex() : -1; }
void tvxcombobox::SetItemIndex(int index) {
    if (!combo_) return;
    const QSignalBlocker quiet(combo_);
    // An index of -1 clears the selection.
    combo_->setCurrentIndex(index);
}
void tvxcombobox::SetDropDownCount(int n) {
    // The requested number is kept as given, while the widget gets at least 1: a request of 0 is
    // stored as 0 and shows one line.
    dropDownCount_ = n;
    if (combo_) combo_->setMaxVisibleItems(std::max(1, n));
}
void tvxcombobox::OnSelect() {
    ReportClick(*this);
}

// --- list box ----------------------------------------------------------------------

tvxlistbox::tvxlistbox(TWindow& parent, const TVisuCtlParamRec& params) : TVisuControl(params) {
    list_ = new QListWidget(HostOf(parent));
    // Entries keep the order in which they were added, so their indexes stay valid for the caller.
    list_->setSortingEnabled(false);
    SetUpCommon(list_, false);
    // Held apart from the entries; the record's text is not added to the list.
    text_ = Params().text;
    // Reports mouse clicks on an entry; moving the selection with the keys does not call OnClick.
    QObject::connect(list_, &QListWidget::itemClicked, list_, [this](QListWidgetItem*) { OnClick(); });
}

tvxlistbox::~tvxlistbox() { delete list_.data(); }
QWidget* tvxlistbox::Widget() const { return list_; }
void tvxlistbox::Clear() {
    if (!list_) return;
    const QSignalBlocker quiet(list_);
    list_->clear();
}
void tvxlistbox::Add(std::string_view entry) {
    if (list_) list_->addItem(ToQString(entry));
}
int tvxlistbox::Count() const { return list_ ? list_->count() : 0; }
std::string tvxlistbox::Item(int index) const {
    // Qt returns a null item outside the list, so the index is checked before the item is used.
    if (!list_ || index < 0 || index >= list_->count()) return {};
    return FromQString(list_->item(index)->text());
}
int tvxlistbox::ItemIndex() const { return list_ ? list_->currentRow() : -1; }
void tvxlistbox::SetItemIndex(int index) {
    if (!list_) return;
    const QSignalBlocker quiet(list_);
    list_->setCurrentRow(index);
}
void tvxlistbox::OnClick() {
    ReportClick(*this);
}

// --- factories -------------------------------------------------------------------

std::unique_ptr<tvxedit2> CreateVisuEdit(TWindow& parent, const TVisuCtlParamRec& params) {
    // The caller owns the control. It lives on the heap because the filter and the signal handlers
    // hold its address, which must not change.
    return std::make_unique<tvxedit2>(parent, params);
}
std::unique_ptr<tvxmemo> CreateVisuMemo(TWindow& parent, const TVisuCtlParamRec& params) {
    return std::make_unique<tvxmemo>(parent, params);
}
std::unique_ptr<tvxcheckbox> CreateVisuCheckBox(TWindow& parent, const TVisuCtlParamRec& params) {
    return std::make_unique<tvxcheckbox>(parent, params);
}
std::unique_ptr<tvxparbutton> CreateVisuButton(TWindow& parent, const TVisuCtlParamRec& params) {
    return std::make_unique<tvxparbutton>(parent, params);
}
std::unique_ptr<tvxpscrollbar> CreateVisuScrollBar(TWindow& parent, const TVisuCtlParamRec& params,
                                                   int horizontal) {
    // The value 1 makes a horizontal bar, any other a vertical one.
    return std::make_unique<tvxpscrollbar>(parent, params, horizontal == 1);
}
std::unique_ptr<tvxcombobox> CreateVisuComboBox(TWindow& parent, const TVisuCtlParamRec& params) {
    return std::make_unique<tvxcombobox>(parent, params);
}
std::unique_ptr<tvxlistbox> CreateVisuListBox(TWindow& parent, const TVisuCtlParamRec& params) {
    return std::make_unique<tvxlistbox>(parent, params);
}

}  // namespace valdoran
