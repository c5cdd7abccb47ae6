/*
 * Carries values between program variables and the Qt widgets of a dialog. A control is found by
 * its id through the dialog, or by its "tag" property below a given window; a few control-level
 * functions then choose the Qt call by widget class, and the id versions forward to them. The
 * validating reads take the field's text, check it, and report bad input by clearing ok and noting
 * an id through NoteInputError. They never set ok back to true, and the first noted id stays, so a
 * series of reads has to start with ok true and errorId 0. TDialogReads::Finish then moves the
 * focus to the noted field.
 */
#include "ui/framework/dialogs/dialog_item_values.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextEdit>
#include <QCoreApplication>
#include <QEvent>
#include <algorithm>
#include <cmath>

#include "foundation/drawing/colours.h"
#include "foundation/drawing/text_screen.h"
#include "foundation/files/path_map.h"
#include "foundation/messages/messages.h"
#include "foundation/numbers/number_text.h"
#include "foundation/numbers/real_text.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/program_language.h"
#include "foundation/text/short_string.h"
#include "foundation/text/strings.h"
#include "foundation/time/date_text.h"
#include "platform/qt_convert.h"
#include "ui/framework/dialogs/base_dialog.h"
#include "ui/framework/dialogs/dialog_settings.h"

namespace valdoran {

namespace {

QWidget* Item(Tvxdialog& d, int id) {
    return d.FindControl(id);
}

// The text is added behind the tool tip the control already has, which is why the hint texts below
// begin with a blank.
void AppendHint(QWidget* control, const std::string& hint) {
    if (!control || DialogSettings.itemHintLevel < 1) return;
    control->setToolTip(control->toolTip() + ToQString(hint));
}

// Rounds to the nearest whole number, halves away from zero: 2.5 becomes "3". It is used for the
// bounds shown in range messages.
std::string LongText(Extended v) {
    return std::to_string(static_cast<long long>(std::llround(v)));
}

}  // namespace

QWidget* DlgItemControl(Tvxdialog& d, int id) {
    return d.FindControl(id);
}

// Searches children at every depth, and the first match wins. A missing "tag" would read as 0, so
// isValid keeps untagged widgets from matching id 0.
QWidget* FindItemWindow(QWidget* itemwnd, int id) {
    if (!itemwnd) return nullptr;
    for (QWidget* w : itemwnd->findChildren<QWidget*>())
        if (w->property("tag").isValid() && w->property("tag").toInt() == id) return w;
    return nullptr;
}

// --- writing -------------------------------------------------------------------

void SetWindowStr(QWidget* control, std::string_view text) {
    // A null control passes through every cast as null and is caught by the last test, so callers
    // need not check it themselves.
    const QString t = ToQString(text);
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->setText(t);
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) {
        memo->setPlainText(t);
    } else if (auto* rich = qobject_cast<QTextEdit*>(control)) {
        rich->setPlainText(t);
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        if (combo->isEditable()) {
            combo->setEditText(t);
        } else {
            // A text that is not in the list gives index -1, which leaves the combo with nothing
            // selected.
            combo->setCurrentIndex(combo->findText(t, Qt::MatchExactly));
        }
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        label->setText(t);
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        button->setText(t);
    } else if (control) {
        control->setWindowTitle(t);
    }
}

void SetDlgItemStr(Tvxdialog& d, int id, std::string_view text) {
    SetWindowStr(Item(d, id), text);
}

void SetDlgItemStrTranslated(Tvxdialog& d, int id, std::string_view text) {
    SetDlgItemStr(d, id, TranslateUiText(text));
}

void SetWindowStrTranslated(QWidget* control, std::string_view text) {
    SetWindowStr(control, TranslateUiText(text));
}

void SetDlgItemTranslated(QWidget* itemwnd, int id, std::string_view text) {
    SetWindowStrTranslated(FindItemWindow(itemwnd, id), text);
}

// A null text empties the control, just as an empty one does.
void SetWindowPChar(QWidget* control, const char* text) {
    SetWindowStr(control, text ? std::string_view(text) : std::string_view());
}

void SetDlgItemPChar(Tvxdialog& d, int id, const char* text) {
    SetWindowPChar(Item(d, id), text);
}

void SetDlgItemPCharMax(Tvxdialog& d, int id, const char* text, std::uint8_t maxLength) {
    SetDlgItemStrMax(d, id, text ? std::string_view(text) : std::string_view(), maxLength);
}

void SetControlTextMax(QWidget* control, std::string_view text, int maxLength) {
    // The limit is set before the text, because a QLineEdit cuts new text to the limit in force.
    // With an old limit of 5, a text of 8 characters would lose 3 even if maxLength is now 10.
    // Controls without a line edit ignore the limit.
    if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->setMaxLength(maxLength);
    if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->lineEdit())
        combo->lineEdit()->setMaxLength(maxLength);
    SetWindowStr(control, text);
}

// The length is one byte, so this way of setting a text allows at most 255 characters.
void SetDlgItemStrMax(Tvxdialog& d, int id, std::string_view text, std::uint8_t maxLength) {
    SetControlTextMax(Item(d, id), text, maxLength);
}

void SetDlgItemLong(Tvxdialog& d, int id, std::int32_t value, int maxLength) {
    SetControlTextMax(Item(d, id), std::to_string(value), maxLength);
}

void SetDlgItemLongDefault(Tvxdialog& d, int id, std::int32_t value) {
    // 15 leaves room for the longest value, "-2147483648", which has 11 characters.
    SetDlgItemLong(d, id, value, 15);
}

void SetDlgItemRealFmt(Tvxdialog& d, int id, Extended value, int width, int decimals) {
    std::string text = decimals == kTimeFormat ? TimeToStr(value) : RealToStrFmt(value, width, decimals);
    // Trimmed before the limit of 20 is applied, so that padding from the formatting takes no room
    // in the field.
    TrimStr(text);
    SetControlTextMax(Item(d, id), text, 20);
}

void SetDlgItemReal(Tvxdialog& d, int id, Extended value, int decimals) {
    SetDlgItemRealFmt(d, id, value, 1, decimals);
}

// A minimum of 0 or less is left out of the sentence, since any text meets it.
std::string LengthHintText(int minLength, int maxLength) {
    if (minLength > 0)
        return " Einen String mit mindestens " + std::to_string(minLength) + " und maximal " +
               std::to_string(maxLength) + " Zeichen eingeben.";
    return " Einen String mit maximal " + std::to_string(maxLength) + " Zeichen eingeben.";
}

// Bounds arrive as text so that whole numbers and reals share the sentence: "1" and "99" give "
// Einen Wert >=1 und <=99 eingeben."
std::string RangeHintText(std::string_view lowest, std::string_view highest) {
    return " Einen Wert >=" + std::string(lowest) + " und <=" + std::string(highest) + " eingeben.";
}

// The maximum becomes a real limit of the field; the minimum appears in the hint alone, so the
// reading side has to check it.
void SetEditStrWithHint(Tvxdialog& d, int id, std::string_view text, int minLength, int maxLength) {
    QWidget* control = Item(d, id);
    SetControlTextMax(control, text, maxLength);
    AppendHint(control, LengthHintText(minLength, maxLength));
}

// The bounds are used for the hint text and do not change the range of the spin box, which limits
// setValue by its own range.
void SetDlgSpinValue(Tvxdialog& d, int id, std::int32_t value, int maxLength, std::int32_t lowest,
                     std::int32_t highest) {
    QWidget* control = Item(d, id);
    SetControlTextMax(control, std::to_string(value), maxLength);
    if (TDlgItemRec* rec = d.RecordOf(id); rec && rec->updown) {
        auto* updown = static_cast<QSpinBox*>(rec->updown);
        // Without the blocker, setValue would emit valueChanged, and whatever is connected to it
        // would react to a change the user did not make.
        const QSignalBlocker block(updown);
        updown->setValue(value);
    }
    AppendHint(control, RangeHintText(std::to_string(lowest), std::to_string(highest)));
}

void SetEditLongValue(Tvxdialog& d, int id, std::int32_t value, int maxLength, std::int32_t lowest,
                      std::int32_t highest) {
    QWidget* control = Item(d, id);
    SetControlTextMax(control, std::to_string(value), maxLength);
    AppendHint(control, RangeHintText(std::to_string(lowest), std::to_string(highest)));
}

void SetEditRealValue(Tvxdialog& d, int id, Extended value, int format, int maxLength,
                      Extended lowest, Extended highest) {
    // The bit 0x8000 is tested first and wins over the rest; then comes the time format. Otherwise
    // the low byte is the number of decimals, so format 2 shows two.
    std::string text = (format & 0x8000)        ? RealToStrDefault(value)
                       : format == kTimeFormat ? TimeToStr(value)
                                               : RealToStrFmt(value, 1, format & 0xFF);
    TrimStr(text);
    QWidget* control = Item(d, id);
    SetControlTextMax(control, text, maxLength);
    // The bounds use the default number format whatever the format of the value, so a time field
    // shows its bounds as numbers.
    std::string lo = RealToStrDefault(lowest), hi = RealToStrDefault(highest);
    TrimStr(lo);
    TrimStr(hi);
    AppendHint(control, RangeHintText(lo, hi));
}

void SetEditRealValueDefault(Tvxdialog& d, int id, Extended value, int maxLength, Extended lowest,
                             Extended highest) {
    SetEditRealValue(d, id, value, 0x8000, maxLength, lowest, highest);
}

void SetWindowCheck(QWidget* control, int state) {
    // QCheckBox has to be tested before its base class QAbstractButton, or the third state would
    // be lost. State 2 is partially checked, and any other value except 0 is checked.
    if (auto* box = qobject_cast<QCheckBox*>(control)) {
        box->setCheckState(state == 2 ? Qt::PartiallyChecked : state ? Qt::Checked : Qt::Unchecked);
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        button->setChecked(state != 0);
    }
}

void SetDlgItemChecked(Tvxdialog& d, int id, bool checked) {
    SetWindowCheck(Item(d, id), checked ? 1 : 0);
}

// Works from the control pointer in the record, without a search by id. A null pointer does
// nothing, because both casts then fail.
void SetItemControlChecked(const TDlgItemRec& rec, bool checked) {
    SetWindowCheck(static_cast<QWidget*>(rec.control), checked ? 1 : 0);
}

void SendDlgItemNcActivate(Tvxdialog& d, int id, bool active) {
    if (QWidget* control = Item(d, id)) {
        QEvent event(active ? QEvent::WindowActivate : QEvent::WindowDeactivate);
        // sendEvent delivers the event before it returns, so the event can live on the stack.
        QCoreApplication::sendEvent(control, &event);
    }
}

// For a list, only the clearing applies; maxLength and capacity have no effect on it.
void InitComboControl(QWidget* control, int maxLength, int capacity) {
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        combo->clear();
        if (combo->lineEdit()) combo->lineEdit()->setMaxLength(maxLength);
        // Entries beyond the maximum count are not taken in by Qt. A capacity of 0 or less still
        // leaves room for one.
        combo->setMaxCount(std::max(1, capacity));
    } else if (auto* list = qobject_cast<QListWidget*>(control)) {
        list->clear();
    }
}

void AddControlString(QWidget* control, std::string_view text) {
    const QString t = ToQString(text);
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        // A new entry selects nothing: the first one added does in Qt.
        const bool none = combo->currentIndex() < 0;
        // Kept because the first entry added becomes the current one and overwrites what the user
        // typed in an editable combo.
        const QString typed = combo->currentText();
        // A sorted combo gets the entry before the first one that is not smaller, so a duplicate
        // lands in front of its equal. The comparison goes by character code, which puts "Z"
        // before "a".
        if (combo->property("sorted").toBool()) {
            int at = 0;
            while (at < combo->count() && combo->itemText(at) < t) ++at;
            combo->insertItem(at, t);
        } else {
            combo->addItem(t);
        }
        // Undoes the selection only if this insertion caused it; an entry selected before the call
        // stays selected.
        if (none && combo->currentIndex() >= 0) {
            combo->setCurrentIndex(-1);
            if (combo->isEditable()) combo->setEditText(typed);
        }
    } else if (auto* list = qobject_cast<QListWidget*>(control)) {
        list->addItem(t);
    }
}

void AddDlgComboString(Tvxdialog& d, int id, std::string_view text) {
    AddControlString(Item(d, id), text);
}

void AddDlgListString(Tvxdialog& d, int id, std::string_view text) {
    AddControlString(Item(d, id), text);
}

// Index -1 removes the selection in both kinds of control.
void SetControlItemIndex(QWidget* control, int index) {
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        combo->setCurrentIndex(index);
    } else if (auto* list = qobject_cast<QListWidget*>(control)) {
        list->setCurrentRow(index);
    }
}

void SetDlgComboSel(Tvxdialog& d, int id, int index) {
    SetControlItemIndex(Item(d, id), index);
}

void SetDlgListSel(Tvxdialog& d, int id, int index) {
    SetControlItemIndex(Item(d, id), index);
}

// The last index is included, so 15 adds 16 entries. Nothing is cleared first: entry and colour
// index agree only if the combo starts empty and is not sorted. A sel outside 0..last leaves the
// selection alone.
void FillDlgColourCombo(Tvxdialog& d, int id, int last, bool withIndex, int sel) {
    QWidget* control = Item(d, id);
    for (int i = 0; i <= last; ++i)
        AddControlString(control, ColorIndexNameLang(TColorIndex(i), ProgramLanguage, withIndex));
    if (0 <= sel && sel <= last) SetControlItemIndex(control, sel);
}

void WidenDlgComboList(Tvxdialog& d, int id, int factor) {
    auto* combo = qobject_cast<QComboBox*>(Item(d, id));
    if (!combo || !combo->view()) return;
    // Works with the combo's width at the time of the call: 120 pixels and factor 2 give a list of
    // at least 240. Factors below 1 count as 1.
    combo->view()->setMinimumWidth(combo->width() * std::max(factor, 1));
}

// --- reading -------------------------------------------------------------------

std::string WindowStr(QWidget* control) {
    // Stays empty for a null control and for other widget classes; the window title that
    // SetWindowStr may set is not read back.
    QString t;
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        t = edit->text();
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) {
        t = memo->toPlainText();
    } else if (auto* rich = qobject_cast<QTextEdit*>(control)) {
        t = rich->toPlainText();
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        t = combo->currentText();
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        t = label->text();
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        t = button->text();
    }
    return FromQString(t);
}

int GetDlgItemTextMax(Tvxdialog& d, int id, char* buffer, int size) {
    // The size includes the closing zero, so a buffer of 10 takes 9 characters. With no buffer or
    // no room, nothing is written, not even the zero.
    if (!buffer || size <= 0) return 0;
    const std::string text = WindowStr(Item(d, id));
    const std::size_t n = std::min(text.size(), std::size_t(size - 1));
    text.copy(buffer, n);
    buffer[n] = '\0';
    return int(n);
}

std::string ReadDlgItemStrRaw(Tvxdialog& d, int id, int n) {
    // A length of 255 or more is lowered to 254, and a negative one counts as 0 and gives an empty
    // text.
    const std::size_t cap = std::size_t(n >= 255 ? 254 : std::max(0, n));
    return ClipText(WindowStr(Item(d, id)), cap);
}

std::string ReadDlgItemStr(Tvxdialog& d, int id, int n) {
    // The clipping comes before the trimming, so blanks in front of the input count towards n.
    std::string s = ReadDlgItemStrRaw(d, id, n);
    TrimStr(s);
    return s;
}

void SetDlgItemPath(Tvxdialog& d, int id, std::string_view storedPath, std::uint8_t maxLength) {
    SetDlgItemStrMax(d, id, ShownPath(storedPath), maxLength);
}

std::string ReadDlgItemPath(Tvxdialog& d, int id, int n) {
    // Clipped a second time because the conversion can change the length after the first clip; the
    // result stays within n.
    return ClipText(StoredPath(ReadDlgItemStr(d, id, n)), std::size_t(std::max(n, 0)));
}

// Returns the same numbers that SetWindowCheck takes, so a state of 2 survives being read and
// written back.
int GetWindowCheck(QWidget* control) {
    if (auto* box = qobject_cast<QCheckBox*>(control)) {
        const Qt::CheckState s = box->checkState();
        return s == Qt::Checked ? 1 : s == Qt::PartiallyChecked ? 2 : 0;
    }
    if (auto* button = qobject_cast<QAbstractButton*>(control)) return button->isChecked() ? 1 : 0;
    return 0;
}

int ReadDlgCheck(Tvxdialog& d, int id) {
    return GetWindowCheck(Item(d, id));
}

int GetDlgCheck(QWidget* itemwnd, int id) {
    return GetWindowCheck(FindItemWindow(itemwnd, id));
}

bool ReadDlgItemChecked(Tvxdialog& d, int id) {
    // A partially checked box reads as 2 and therefore counts as not checked.
    return ReadDlgCheck(d, id) == 1;
}

bool GetDlgItemChecked(const TDlgItemRec& rec) {
    return GetWindowCheck(static_cast<QWidget*>(rec.control)) == 1;
}

// The result -1 stands for no selection as well as for a control that is neither combo nor list,
// including null.
int ReadControlItemIndex(QWidget* control) {
    if (auto* combo = qobject_cast<QComboBox*>(control)) return combo->currentIndex();
    if (auto* list = qobject_cast<QListWidget*>(control)) return list->currentRow();
    return -1;
}

int GetControlItemIndex(QWidget* control) {
    return ReadControlItemIndex(control);
}

int ReadDlgComboSel(Tvxdialog& d, int id) {
    return ReadControlItemIndex(Item(d, id));
}

int GetDlgComboSel(QWidget* itemwnd, int id) {
    return ReadControlItemIndex(FindItemWindow(itemwnd, id));
}

// An index outside the list gives an empty text, the same as an empty entry. The text is cut to
// 250 characters.
std::string ReadDlgComboEntry(Tvxdialog& d, int id, int k) {
    auto* combo = qobject_cast<QComboBox*>(Item(d, id));
    if (!combo || k < 0 || k >= combo->count()) return {};
    return ClipText(FromQString(combo->itemText(k)), 250);
}

// Returns the index and fills in the matching text; for a control that is neither combo nor list,
// the text is left as it was.
int ReadControlSelection(QWidget* control, std::string& text) {
    const int index = ReadControlItemIndex(control);
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        // In an editable combo the typed text can differ from the entry still marked as current.
        // If "Red" is selected and the user makes it "Redd", the result is -1 with "Redd", not the
        // index of "Red".
        const bool typed =
            combo->isEditable() && (index < 0 || combo->currentText() != combo->itemText(index));
        if (typed) {
            text = FromQString(combo->currentText());
            return -1;
        }
        text = index < 0 ? std::string() : FromQString(combo->itemText(index));
        return index;
    }
    if (auto* list = qobject_cast<QListWidget*>(control)) {
        text = index < 0 ? std::string() : FromQString(list->item(index)->text());
    }
    return index;
}

namespace {

int ComboTextOf(QWidget* control, std::string& text) {
    const int index = ReadControlSelection(control, text);
    // Cut after the index is known, so a long entry is still recognised by its full text.
    text = ClipText(text, 80);
    return index;
}

}  // namespace

int ReadComboTextSel(Tvxdialog& d, int id, std::string& text) {
    return ComboTextOf(Item(d, id), text);
}

int ReadComboText(QWidget* itemwnd, int id, std::string& text) {
    return ComboTextOf(FindItemWindow(itemwnd, id), text);
}

// Returns -1 both when no entry matches and when the control is not a combo.
int FindComboStringExact(QWidget* control, std::string_view text) {
    if (auto* combo = qobject_cast<QComboBox*>(control))
        return combo->findText(ToQString(text), Qt::MatchExactly | Qt::MatchCaseSensitive);
    return -1;
}

// The index is left unchanged when nothing matches, so the caller has to preset it. Record 0 and
// record count are both searched, within the size of the array.
void FindItemOfControl(const TDlgItemArray& items, int count, const QWidget* control, int& index) {
    if (!control) return;
    const int last = std::min<int>(count, int(items.size()) - 1);
    for (int i = 0; i <= last; ++i) {
        if (items[std::size_t(i)].control == static_cast<const void*>(control)) {
            index = i;
            return;
        }
    }
}

// --- validating reads ------------------------------------------------------------

void NoteInputError(int id, std::string_view message, int& errorId) {
    // Keeps the first error of a series, so that the focus goes to the first bad field. An id of 0
    // cannot be noted, because 0 means that there is no error.
    if (errorId != 0) return;
    errorId = id;
    // An empty message notes the field but keeps the pending text, for callers that show a message
    // of their own.
    if (!message.empty()) DialogState.pendingInputError = message;
}

void ReadDlgRealInRange(Tvxdialog& d, int id, TReal6& value, const TReal6& lowest,
                        const TReal6& highest, bool& ok, int& errorId) {
    const std::string text = ReadDlgItemStr(d, id, 20);
    TReal6 read = value;
    const bool parsed = StrToRealOk(text, read);
    // The value is taken over even if it is out of range: with bounds 0 and 10, the input 12
    // clears ok and still stores 12. The whole-number reads keep the old value in that case.
    if (parsed) value = read;
    if (parsed && Extended(lowest) <= Extended(read) && Extended(read) <= Extended(highest)) return;
    ok = false;
    // A parsed number is shown in the default format, while text that could not be read is quoted
    // as it was typed.
    std::string shown = parsed ? RealToStrDefault(read) : text;
    std::string lo = RealToStrDefault(lowest), hi = RealToStrDefault(highest);
    TrimStr(shown);
    TrimStr(lo);
    TrimStr(hi);
    NoteInputError(id, "Realwert " + shown + " muß >="_cp + lo + " und <=" + hi + " sein", errorId);
}

// Differs from ReadDlgRealInRange in the order of its parameters alone.
void ReadDlgRealChecked(Tvxdialog& d, int id, const TReal6& lowest, const TReal6& highest,
                        TReal6& value, int& errorId, bool& ok) {
    ReadDlgRealInRange(d, id, value, lowest, highest, ok, errorId);
}

void ReadDlgLong(Tvxdialog& d, int id, std::int32_t& value, bool& ok, int& errorId) {
    const std::string text = ReadDlgItemStr(d, id, 20);
    std::int32_t read = 0;
    // StrToLong reports success as 0. The caller's variable is written after that test, so bad
    // input leaves it alone.
    if (StrToLong(text, read) == 0) {
        value = read;
        return;
    }
    ok = false;
    NoteInputError(id, ClipText("Keine Ganzzahl: " + text, 80), errorId);
}

// To be called after the last read of the series; the result is the ok that the reads have left.
bool TDialogReads::Finish() {
    if (errorId != 0) dialog.FocusInputError(errorId, true);
    return ok;
}

void ReadDlgLongInRange(Tvxdialog& d, int id, std::int32_t& value, Extended lowest,
                        Extended highest, bool& ok, int& errorId) {
    const std::string text = ReadDlgItemStr(d, id, 20);
    std::int32_t read = 0;
    const bool parsed = StrToLong(text, read) == 0;
    // The bounds are Extended, so one function can serve several integer types. Both bounds belong
    // to the range.
    if (parsed && lowest <= read && read <= highest) {
        value = read;
        return;
    }
    ok = false;
    const std::string shown = parsed ? std::to_string(read) : text;
    NoteInputError(id,
                   "Ganzzahl-Wert " + shown + " muß >="_cp + LongText(lowest) +
                       " und <=" + LongText(highest) + " sein",
                   errorId);
}

namespace {

// Reads as 32 bits and narrows after the range check: 300 in a byte field with highest 255 is
// refused and does not wrap to 44.
template <class T>
void ReadNarrowInRange(Tvxdialog& d, int id, T& value, T lowest, T highest, bool& ok,
                       int& errorId) {
    std::int32_t read = value;
    // A separate flag is needed because ok may already be false from an earlier field; testing ok
    // here would throw away a good value.
    bool good = true;
    ReadDlgLongInRange(d, id, read, lowest, highest, good, errorId);
    if (good) {
        value = static_cast<T>(read);
    } else {
        ok = false;
    }
}

}  // namespace

void ReadDlgIntInRange(Tvxdialog& d, int id, std::int16_t& value, std::int16_t lowest,
                       std::int16_t highest, bool& ok, int& errorId) {
    ReadNarrowInRange(d, id, value, lowest, highest, ok, errorId);
}

void ReadDlgWordInRange(Tvxdialog& d, int id, std::uint16_t& value, std::uint16_t lowest,
                        std::uint16_t highest, bool& ok, int& errorId) {
    ReadNarrowInRange(d, id, value, lowest, highest, ok, errorId);
}

void ReadDlgByteInRange(Tvxdialog& d, int id, std::uint8_t& value, std::uint8_t lowest,
                        std::uint8_t highest, bool& ok, int& errorId) {
    ReadNarrowInRange(d, id, value, lowest, highest, ok, errorId);
}

void ReadDlgDigits(Tvxdialog& d, int id, int length, bool required, std::string& text, bool& ok,
                   int& errorId) {
    // The text goes to the caller before it is checked, so it holds the input even when ok is
    // cleared.
    text = ReadDlgItemStr(d, id, length);
    // An empty text is judged on its own, since all_of is true for an empty range and would accept
    // it in a required field.
    const bool good = (text.empty() && !required) ||
                      (!text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
                          return c >= '0' && c <= '9';
                      }));
    if (good) return;
    ok = false;
    NoteInputError(id, ClipText("Nur Ziffern erlaubt in " + text, 80), errorId);
}

void ReadDlgTime(Tvxdialog& d, int id, TDaySeconds& secs, bool& ok, int& errorId) {
    const std::string text = ReadDlgItemStr(d, id, 12);
    // Parsed into a copy, so that a failed parse cannot change the caller's time.
    TDaySeconds read = secs;
    if (TimeStrToSeconds(text, read)) {
        secs = read;
        return;
    }
    ok = false;
    NoteInputError(id, ClipText("Keine Uhrzeit (h:m:s): " + text, 80), errorId);
}

void ReadDlgDate(Tvxdialog& d, int id, TPackedDate& date, TPackedDate lowest, TPackedDate highest,
                 bool& ok, int& errorId) {
    // Does nothing after an earlier failure, unlike the other reads: it shows its message at once,
    // and a second one for the same series is avoided. The date then keeps its old value.
    if (!ok) return;
    const std::string text = ReadDlgItemStr(d, id, 12);
    // An empty field is accepted as 0, even if 0 lies below the lowest date.
    if (text.empty()) {
        date = 0;
        return;
    }
    TPackedDate read = 0;
    // The packed values are compared as plain numbers, with both bounds included.
    if (StrToPackedDate(text, read) && lowest <= read && read <= highest) {
        date = read;
        return;
    }
    ok = false;
    // The empty message marks the field for the focus without a pending text, because the next
    // statement shows the message itself.
    NoteInputError(id, "", errorId);
    ShowMessageText("Daterr " + std::to_string(read) + " Min:" + std::to_string(lowest) +
                    " Max:" + std::to_string(highest));
}

void ReadDlgDateTime(Tvxdialog& d, int id, TPackedDate& date, TDaySeconds& secs, TPackedDate lowest,
                     TPackedDate highest, bool& ok, int& errorId) {
    const std::string text = ReadDlgItemStr(d, id, 40);
    const std::size_t blank = text.find(' ');
    TPackedDate readDate = 0;
    TDaySeconds readSecs = 0;
    // The blank is tested first, as the two halves are cut at its position. Date and time are
    // stored together or not at all, and an empty field is refused here, unlike in ReadDlgDate.
    if (blank != std::string::npos && StrToPackedDate(text.substr(0, blank), readDate) &&
        lowest <= readDate && readDate <= highest &&
        TimeStrToSeconds(text.substr(blank + 1), readSecs)) {
        date = readDate;
        secs = readSecs;
        return;
    }
    ok = false;
    NoteInputError(id, ClipText("Kein Datum mit Uhrzeit (d.m.y h:m:s): " + text, 80), errorId);
}

// An id without a control cannot take the focus, so the user gets a message with the number
// instead.
void FocusDlgItemError(Tvxdialog& d, int id, bool show) {
    if (!d.FindControl(id)) {
        ShowMessageText(ClipText("Fehler, ERRID:" + std::to_string(id), 54));
        return;
    }
    d.FocusInputError(id, show);
}

bool RefuseDlgInput(Tvxdialog& d, int id, std::string_view message) {
    // Set before the focus call so that the text is in place when the dialog handles the error. It
    // replaces any pending message, where NoteInputError would keep the first error.
    DialogState.pendingInputError = message;
    d.FocusInputError(id, true);
    // The constant result lets a check refuse the input and return false in one statement.
    return false;
}

}  // namespace valdoran
