/*
 * Turns a caller's array of label and input records into a laid-out dialog and carries the entered
 * values back. The constructor completes the layout in *par, while values_ keeps the records as
 * given. SetupWindow fills the controls from values_, and canclose reads them into a copy that
 * replaces values_ only if no number is rejected. ShowStandardDlg then copies the results from
 * values_ into the caller's array after OK.
 */
#include "ui/framework/generic/standard_dialog.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "foundation/numbers/number_helpers.h"
#include "foundation/numbers/real_text.h"
#include "foundation/text/short_string.h"
#include "platform/qt_convert.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/dialogs/dialog_item_values.h"
#include "ui/framework/dialogs/dialog_settings.h"

namespace valdoran {

namespace {

constexpr std::uint32_t kListStyle = 0x40210000;
constexpr std::uint32_t kDropDownStyle = 0x40210003;
constexpr int kNumberLimit = 20;

// Spin edits work on 32-bit integers while the records store reals, so their value and both limits
// pass through here.
std::int32_t Rounded(const TReal6& v) {
    return RealToLong(Extended(v));
}

// Input numbers start at 1: input 1 gets kInputIdBase itself, input 3 gets kInputIdBase + 2.
// Layout, filling and reading all use this mapping, so they must keep the same numbering.
int InputId(int i) {
    return kInputIdBase - 1 + i;
}

}  // namespace

// Clamping n to 69 bounds the record indices: the last input is then record 138 and the button row
// starts at 139.
Tstandarddlg::Tstandarddlg(TWindowRef owner, int dialogId, bool help, int n, TDlgItemArray& items)
    : Tvxdialog(owner), values_(items), n_(std::clamp(n, 0, 69)) {
    dialogid = std::uint16_t(dialogId);
    helpon = help ? 1 : 0;
    DialogState.helpButtonRequested = help;
    TDlgItemArray& p = *par;
    p = items;
    int labelWidth = 0;
    int inputWidth = 0;
    for (int i = 1; i <= n_; ++i) {
        TDlgItemRec& label = p[std::size_t(i)];
        TDlgItemRec& input = p[std::size_t(n_ + i)];
        const int labelCols = label.cols;
        if (input.kind != dkButton && input.kind != dkCheckBox) {
            // The caption is copied because AddDlgLabel receives the same record as its target,
            // and the text must not depend on a record being rewritten.
            const std::string caption(label.caption.view());
            AddDlgLabel(1, 2 * i - 1, i - 1, labelCols, caption, label);
            labelWidth = std::max(labelWidth, labelCols);
        } else {
            label.kind = dkNone;  // the input carries its own caption
        }
        // An input starts two columns after its own label, so inputs line up only when the label
        // widths are equal. Pair 3 with a 12-column label lands at x 14, y 5.
        input.x = std::int16_t(labelCols + 2);
        input.y = std::int16_t(2 * i - 1);
        input.id = InputId(i);
        input.height = 1;
        switch (input.kind) {
            case dkButton:
                input.x = 2;
                input.cols = 40;
                break;
            case dkListBox:
                input.style = kListStyle;
                input.cols = 40;
                input.height = 10;
                break;
            case dkComboBox:
                input.style = kDropDownStyle;
                input.cols = 40;
                input.height = 10;
                break;
            case dkCheckBox:
                input.x = 2;
                input.cols = 40;
                break;
            case dkNumberEdit:
                input.caption = RealToStrDefault(Extended(input.stepvalue));
                break;
            case dkSpinEdit:
                input.caption = std::to_string(Rounded(input.stepvalue));
                break;
            default:
                break;
        }
        input.width = std::int16_t(input.cols);
        inputWidth = std::max<int>(inputWidth, input.cols);
    }
    // The widest label and the widest input count separately, even if they belong to different
    // pairs: 20 and 40 columns give a width of 75. With three pairs the buttons start at record 7
    // on row 9, and the height is 17.
    const int width = labelWidth + inputWidth + 15;
    int count = 2 * n_ + 2;
    AddDlgStdButtons(width, 2 * n_ + 3, 2 * n_ + 1, count, p);
    labelcount = std::uint16_t(n_);
    inputcount = std::uint16_t(n_);
    itemcount = std::uint16_t(count);
    const std::string caption(p[0].caption.view());
    SetDlgHeader(width, 2 * n_ + 11, caption, p[0]);
    DialogSettings.spinButtons = false;
    // This must follow the complete layout, since it creates the window from the finished records.
    // Called from a constructor, it runs this class's version even if a derived class overrides
    // it.
    SetupWindow();
    DialogSettings.spinButtons = true;
}

void Tstandarddlg::SetupWindow() {
    Tvxdialog::SetupWindow();
    Form()->setWindowTitle(ToQString(values_[0].caption.view()));
    for (int i = 1; i <= n_; ++i) {
        const TDlgItemRec& input = (*par)[std::size_t(n_ + i)];
        const TDlgItemRec& given = values_[std::size_t(n_ + i)];
        const int id = InputId(i);
        switch (input.kind) {
            case dkEdit:
                // The column count also limits the text length; it is capped at 255 because the
                // limit is passed as a byte.
                SetDlgItemStrMax(*this, id, ClipText(given.caption.view(), given.cols),
                                 std::uint8_t(std::min<int>(given.cols, 255)));
                break;
            case dkCheckBox:
            case dkRadioButton:
                // Any nonzero stepvalue shows as checked, but canclose stores only 1 or 0, so a
                // given 5 comes back as 1.
                SetDlgItemChecked(*this, id, Extended(given.stepvalue) != 0);
                break;
            case dkNumberEdit:
                SetDlgItemStrMax(*this, id, RealToStrDefault(Extended(given.stepvalue)),
                                 kNumberLimit);
                break;
            case dkSpinEdit:
                SetDlgItemStrMax(*this, id, std::to_string(Rounded(given.stepvalue)),
                                 kNumberLimit);
                break;
            default:
                break;
        }
    }
}

bool Tstandarddlg::canclose() {
    if (!Tvxdialog::canclose()) return false;
    // Reading into a copy keeps values_ unchanged when a number is rejected, even if earlier
    // inputs were already read.
    TDlgItemArray read = values_;
    bool ok = true;
    int errorId = 0;
    for (int i = 1; i <= n_; ++i) {
        TDlgItemRec& rec = read[std::size_t(n_ + i)];
        const int id = InputId(i);
        switch (rec.kind) {
            case dkEdit:
                rec.caption = ReadDlgItemStr(*this, id, rec.cols);
                break;
            case dkCheckBox:
            case dkRadioButton:
                rec.stepvalue = TReal6::From(ReadDlgItemChecked(*this, id) ? 1 : 0);
                break;
            case dkNumberEdit: {
                TReal6 value = rec.stepvalue;
                ReadDlgRealInRange(*this, id, value, rec.minvalue, rec.maxvalue, ok, errorId);
                rec.stepvalue = value;
                break;
            }
            case dkSpinEdit: {
                std::int32_t value = Rounded(rec.stepvalue);
                ReadDlgLongInRange(*this, id, value, Extended(Rounded(rec.minvalue)),
                                   Extended(Rounded(rec.maxvalue)), ok, errorId);
                rec.stepvalue = TReal6::From(Extended(value));
                break;
            }
            default:
                break;
        }
    }
    // The decision rests on errorId alone: zero accepts all values, while any other id moves the
    // focus to that field and keeps the dialog open.
    if (errorId != 0) {
        FocusDlgItemError(*this, errorId, true);
        return false;
    }
    values_ = read;
    return true;
}

bool ShowStandardDlg(TWindowRef owner, int dialogId, bool help, int n, TDlgItemArray& items) {
    auto dialog = std::make_unique<Tstandarddlg>(owner, dialogId, help, n, items);
    if (dialog->ShowModal() != kIdOk) return false;
    const int inputs = dialog->InputCount();
    // Only caption and stepvalue go back, and only for the inputs: with three pairs these are
    // records 4 to 6.
    for (int i = inputs + 1; i <= 2 * inputs; ++i) {
        const TDlgItemRec& read = dialog->Values()[std::size_t(i)];
        items[std::size_t(i)].caption = read.caption;
        items[std::size_t(i)].stepvalue = read.stepvalue;
    }
    return true;
}

}  // namespace valdoran
