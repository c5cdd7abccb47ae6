/*
 * Asks the user to pick one entry from a combo box, a list or radio buttons, or to set a row of
 * colours, in modal dialogs. Each dialog class fills the item table in its constructor, sets the
 * counts and calls SetupWindow, which puts texts and the present choice into the controls;
 * canclose reads the choice back. The choice dialogs write into a local copy made by the Ask
 * functions, which hand it to the caller only after OK. The colour dialog writes straight to the
 * caller's values, but only once its whole input is valid. The last functions use these dialogs
 * for file types and search kinds.
 */
#include "ui/framework/generic/choice_dialogs.h"

#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <algorithm>

#include "foundation/drawing/text_screen.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/strings.h"
#include "platform/qt_convert.h"
#include "platform/window.h"
#include "ui/framework/dialogs/base_dialog.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/dialogs/dialog_item_values.h"
#include "ui/framework/dialogs/dialog_settings.h"

namespace valdoran {

// Gives the description of a list entry, counted from 1. It is shared by the dialogs filled
// through callbacks and must be set before such a dialog is built, because the list is connected
// to it only then.
std::function<std::string(int entry)> ListChoiceDescriber;

namespace {

// Radio buttons are numbered from 300 too, so this id means the combo or list box only in dialogs
// that have one.
constexpr int kControlId = 300;
constexpr int kMemoId = 301;

enum class TChoiceKind { Combo, List, Radio };

void SetControlHint(QWidget* control, std::string_view hint) {
    if (control && !hint.empty()) control->setToolTip(ToQString(hint));
}

// Label 200 (caption, replaced by the prompt when there is one) and the
// control of the kind; the counts of the layout.
class tauswahlboxdlg : public Tvxdialog {
  public:
    // index is kept as a reference and must outlive the dialog, while texts and hints are copied.
    // The bounds are cut to 0..80, and a last below first gives no entries instead of a negative
    // count.
    tauswahlboxdlg(TWindowRef owner, TChoiceKind kind, int a, int c, std::string_view caption,
                   std::string_view prompt, int first, int last, const TChoiceTextArray& texts,
                   const TChoiceTextArray& hints, std::int16_t& index, int radioColumn = 2,
                   const TChoicePictures* pictures = nullptr)
        : Tvxdialog(owner),
          index_(index),
          texts_(texts),
          hints_(hints),
          first_(std::clamp(first, 0, 80)),
          last_(std::clamp(last, 0, 80)),
          kind_(kind) {
        GetDlgMetrics();
        // Pictures beside the buttons need taller rows.
        if (pictures && !pictures->numbers.empty() && pictures->numbers.front() != 0)
            rowunit = std::uint16_t(4 + lineheight / 2);
        TDlgItemArray& p = *par;
        const int n = std::max(0, last_ - first_ + 1);
        // Two rows for each entry, up to 20: 4 entries give 8, 11 entries give 20.
        const int h = n > 10 ? 20 : 2 * n;
        const std::string label = ClipText(prompt.empty() ? caption : prompt, 80);
        int count = 0;
        switch (kind) {
            case TChoiceKind::Combo:
                AddDlgItem(1, 1, 200, dkLabel, a, 1, label, 0, p[1]);
                AddDlgItem(a + 2, 1, kControlId, dkComboBox, c, lineheight * h, "",
                           kStyleDropDownList, p[2]);
                count = 4;
                AddDlgStdButtons(a + c + 6, 4, 3, count, p);
                SetDlgHeader(a + c + 6, 12, caption, p[0]);
                labelcount = 1;
                inputcount = 1;
                break;
            case TChoiceKind::List: {
                // The list also has to fit the screen: 20 wanted rows on a screen of 25 text rows
                // become 19.
                const int g = std::min(h, int(TextScreen.TextRowCount) - 6);
                AddDlgItem(1, 1, 200, dkLabel, a, 1, label, 0, p[1]);
                // The item table runs labels, inputs, buttons. With two labels counted, the inputs
                // start at p[3]; p[2] is not filled here.
                AddDlgItem(a + 2, 1, kControlId, dkListBox, c, g + 1, "", 0, p[3]);
                AddDlgMemo(a + 2, g + 4, 1, c, 8, "", p[4]);
                count = 6;
                AddDlgStdButtons(a + c + 6, g + 14, 5, count, p);
                SetDlgHeaderAt(0, 0, a + c + 6, g + 20, caption, p[0]);
                labelcount = 2;
                inputcount = 2;
                break;
            }
            case TChoiceKind::Radio: {
                // Button d has id 299 + d, sits in p[1 + d] and shows text first_ + d - 1. With
                // first 1 and last 3, ids 300 to 302 show texts 1 to 3. SetupWindow and canclose
                // count on the same numbering.
                AddDlgItem(2, 1, 200, dkLabel, a, 1, label, 0, p[1]);
                for (int d = 1; d <= n; ++d)
                    AddDlgItem(radioColumn, 2 * d + 1, 299 + d, dkRadioButton, c, 1,
                               texts_[std::size_t(first_ + d - 1)].view(), 0,
                               p[std::size_t(1 + d)]);
                // Button i gets the picture of number i (1-based) until a 0.
                for (std::size_t i = 0; pictures && i < pictures->numbers.size() &&
                                        pictures->numbers[i] != 0 && int(i) < n;
                     ++i) {
                    // Picture numbers count from 1 and the images from 0. A number beyond the
                    // images leaves its button without a picture, and the loop goes on with the
                    // next one. p[2 + i] is the slot of button i + 1.
                    const std::size_t k = std::size_t(pictures->numbers[i] - 1);
                    if (k < pictures->images.size()) p[2 + i].picture = pictures->images[k];
                }
                // The dialog is at least four buttons wide, however narrow the radio column is.
                const int w = std::max(radioColumn + c + 4, 4 * kMinButtonWidth);
                count = n + 3;
                AddDlgStdButtons(w, 2 * n + 4, n + 2, count, p);
                SetDlgHeader(w, 2 * n + 14, caption, p[0]);
                labelcount = 1;
                inputcount = std::uint16_t(n);
                break;
            }
        }
        itemcount = std::uint16_t(count);
        // The counts and the item table must be complete by now. A virtual call in a constructor
        // does not reach a class derived further, so this runs the version below.
        SetupWindow();
    }

    void SetupWindow() override {
        Tvxdialog::SetupWindow();
        if (kind_ == TChoiceKind::Radio) {
            const int n = last_ - first_ + 1;
            // An index outside the entries checks the first button, so a radio dialog with entries
            // always opens with a choice: with 3 buttons, index 5 becomes 0.
            const int checked = index_ > n - 1 || index_ < 0 ? 0 : index_;
            for (int d = 1; d <= n; ++d) {
                QWidget* button = FindControl(299 + d);
                SetWindowStr(button, texts_[std::size_t(first_ + d - 1)].view());
                SetControlHint(button, hints_[std::size_t(first_ + d - 1)].view());
                if (d - 1 == checked) SetWindowCheck(button, 1);
            }
            return;
        }
        QWidget* control = FindControl(kControlId);
        // The single control takes its hint from entry 1, whatever first_ is.
        SetControlHint(control, hints_[1].view());
        for (int i = first_; i <= last_; ++i)
            AddControlString(control, texts_[std::size_t(i)].view());
        // The index is a position within the shown entries and not a table number: with first 1,
        // index 0 selects texts[1]. It can be set only once the entries are in.
        SetControlItemIndex(control, index_);
    }

    // The base class is asked first, and its refusal leaves the index as it was.
    bool canclose() override {
        if (!Tvxdialog::canclose()) return false;
        if (kind_ != TChoiceKind::Radio) {
            index_ = std::int16_t(ReadControlItemIndex(FindControl(kControlId)));
            return true;
        }
        // The position stays 0 when no button is checked, so the radio kind always yields a usable
        // index if there are entries.
        std::int16_t position = 0;
        for (int d = 1; d <= last_ - first_ + 1; ++d)
            if (GetWindowCheck(FindControl(299 + d)) == 1) position = std::int16_t(d - 1);
        index_ = position;
        return true;
    }

  private:
    // Written by canclose; AskTable points it at a local variable, not at its caller's.
    std::int16_t& index_;
    TChoiceTextArray texts_;
    TChoiceTextArray hints_;
    int first_, last_;
    TChoiceKind kind_;
};

bool AskTable(TChoiceKind kind, TWindowRef owner, int a, int c, std::string_view caption,
              std::string_view prompt, int first, int last, const TChoiceTextArray& texts,
              const TChoiceTextArray& hints, std::int16_t& index, int radioColumn = 2,
              const TChoicePictures* pictures = nullptr) {
    // The dialog works on this copy, so the caller's index stays unchanged unless the dialog ends
    // with OK. The copy is declared before the dialog and therefore outlives the reference held in
    // it.
    std::int16_t chosen = index;
    tauswahlboxdlg dialog(owner, kind, a, c, caption, prompt, first, last, texts, hints, chosen,
                          radioColumn, pictures);
    if (dialog.ShowModal() != kIdOk) return false;
    index = chosen;
    return true;
}

// A combo or list whose entries come from the caller (the common part of
// the two dialogs below).
class TFilledChoiceDlg : public Tvxdialog {
  public:
    TFilledChoiceDlg(TWindowRef owner, bool list, int x, int y, int a, int c, bool describe,
                     std::string_view caption, std::string_view prompt, int first, int last,
                     const TChoiceEntry& entry, const TChoiceFill& fill, std::int16_t& index)
        : Tvxdialog(owner),
          index_(index),
          entry_(entry),
          fill_(fill),
          first_(first),
          last_(last),
          list_(list),
          describe_(describe) {
        GetDlgMetrics();
        TDlgItemArray& p = *par;
        const std::string label = ClipText(prompt.empty() ? caption : prompt, 80);
        AddDlgItem(1, 1, 200, dkLabel, a, 1, label, 0, p[1]);
        int count = 0;
        if (!list) {
            // The height of the opened box follows last and not the number of entries: last 5
            // gives 10 lines, and from 15 on it stays at 30.
            AddDlgItem(a + 2, 1, kControlId, dkComboBox, c,
                       std::min(2 * std::max(0, last), 30) * lineheight, "", kStyleDropDownList,
                       p[2]);
            count = 4;
            AddDlgStdButtons(a + c + 6, 4, 3, count, p);
            SetDlgHeader(a + c + 6, 12, caption, p[0]);
            labelcount = 1;
            inputcount = 1;
        } else {
            const int g = std::min(2 * std::max(0, last), int(TextScreen.TextRowCount) - 6);
            // The description memo needs the second label slot and a second input, so the list box
            // moves from p[2] to p[3] and the dialog grows by 10 rows.
            if (describe) {
                AddDlgItem(a + 2, 1, kControlId, dkListBox, c, g + 1, "", 0, p[3]);
                AddDlgMemo(a + 2, g + 4, 1, c, 8, "", p[4]);
                count = 6;
                AddDlgStdButtons(a + c + 6, g + 14, 5, count, p);
                SetDlgHeader(a + c + 6, g + 20, caption, p[0]);
                labelcount = 2;
                inputcount = 2;
            } else {
                AddDlgItem(a + 2, 1, kControlId, dkListBox, c, g + 1, "", 0, p[2]);
                count = 4;
                AddDlgStdButtons(a + c + 6, g + 4, 3, count, p);
                SetDlgHeader(a + c + 6, g + 10, caption, p[0]);
                labelcount = 1;
                inputcount = 1;
            }
            // 0, 0 keeps the usual placement. Other positions are turned into whole units of
            // lineheight, so 100 at a lineheight of 16 becomes 6. This has to follow SetDlgHeader,
            // which fills p[0] as well.
            if (x != 0 || y != 0) {
                placement = 0;
                p[0].x = std::int16_t(x / std::max<int>(1, lineheight));
                p[0].y = std::int16_t(y / std::max<int>(1, lineheight));
            }
        }
        itemcount = std::uint16_t(count);
        SetupWindow();
    }

    void SetupWindow() override {
        Tvxdialog::SetupWindow();
        QWidget* control = FindControl(kControlId);
        // A combo box with a higher last entry opens with 30 rows at most and scrolls through the
        // others.
        if (auto* combo = qobject_cast<QComboBox*>(control); combo && last_ > 30)
            combo->setMaxVisibleItems(30);
        if (auto* listBox = qobject_cast<QListWidget*>(control); listBox && ListChoiceDescriber) {
            // Connected before the list is filled and the index set, so the first selection
            // already brings up its description. The describer is tested again inside, because it
            // may have been emptied since. Rows count from 0 in Qt, so row 0 asks for entry 1 and
            // no current row asks for 0.
            QObject::connect(listBox, &QListWidget::currentRowChanged, listBox, [this](int row) {
                const std::string text = ListChoiceDescriber ? ListChoiceDescriber(row + 1) : "";
                if (describe_) SetDlgItemStr(*this, kMemoId, text);
            });
        }
        if (fill_) fill_(control);
        // A list takes its entries from fill alone if there is one. A combo box uses both
        // callbacks: those of fill come first, and the numbered entries are added behind them.
        if (entry_ && !(list_ && fill_)) {
            for (int i = first_; i <= last_; ++i) {
                std::string text;
                entry_(i, text);
                AddControlString(control, text);
            }
        }
        // This comes last, since a position means nothing before the entries are in.
        SetControlItemIndex(control, index_);
    }

    // Gives the right answer before the dialog is shown, because the constructor has already
    // filled the control through SetupWindow. A control that is neither combo nor list counts as
    // empty.
    bool Empty() const {
        QWidget* control = FindControl(kControlId);
        if (auto* combo = qobject_cast<QComboBox*>(control)) return combo->count() == 0;
        if (auto* listBox = qobject_cast<QListWidget*>(control)) return listBox->count() == 0;
        return true;
    }

    bool canclose() override {
        if (!Tvxdialog::canclose()) return false;
        // The result is a position from 0 in the control, even when the entries were numbered from
        // first_.
        index_ = std::int16_t(ReadControlItemIndex(FindControl(kControlId)));
        return true;
    }

  private:
    std::int16_t& index_;
    TChoiceEntry entry_;
    TChoiceFill fill_;
    int first_, last_;
    bool list_, describe_;
};

// The combo box whose entries come from the callbacks.
class tcomboauswahlboxdlg2 : public TFilledChoiceDlg {
  public:
    // A combo dialog takes neither a position nor a description, hence the fixed 0, 0 and false.
    tcomboauswahlboxdlg2(TWindowRef owner, int a, int c, std::string_view caption,
                         std::string_view prompt, int first, int last, const TChoiceEntry& entry,
                         const TChoiceFill& fill, std::int16_t& index)
        : TFilledChoiceDlg(owner, false, 0, 0, a, c, false, caption, prompt, first, last, entry,
                           fill, index) {}
};

// The list box whose entries come from the callbacks, with the description
// memo by the flag.
class tlistauswahlboxdlg2 : public TFilledChoiceDlg {
  public:
    tlistauswahlboxdlg2(TWindowRef owner, int x, int y, int a, int c, bool describe,
                        std::string_view caption, std::string_view prompt, int first, int last,
                        const TChoiceEntry& entry, const TChoiceFill& fill, std::int16_t& index)
        : TFilledChoiceDlg(owner, true, x, y, a, c, describe, caption, prompt, first, last, entry,
                           fill, index) {}
};

// chosen must be the same variable that the dialog was built with, since canclose writes the
// result there; index changes only on OK.
bool AskFilled(TFilledChoiceDlg& dialog, std::int16_t& chosen, std::int16_t& index) {
    if (dialog.Empty()) return false;  // nothing to choose: cancelled before it shows
    if (dialog.ShowModal() != kIdOk) return false;
    index = chosen;
    return true;
}

// A drop-down list over a table of names.
class Tlistauswahldlg : public Tvxdialog {
  public:
    // Unlike the dialogs above, index holds the number of the entry itself, from lowest to
    // highest. Caption and prompt are left blank in the item table and set translated in
    // SetupWindow.
    Tlistauswahldlg(TWindowRef owner, std::string_view caption, std::string_view prompt,
                    const std::function<std::string(int)>& text, std::uint8_t lowest,
                    std::uint8_t highest, std::int16_t& index)
        : Tvxdialog(owner),
          caption_(ClipText(caption, 80)),
          prompt_(ClipText(prompt, 80)),
          text_(text),
          low_(lowest),
          high_(highest),
          index_(index) {
        TDlgItemArray& p = *par;
        AddDlgItem(1, 1, 200, dkLabel, 15, 1, "", 0, p[1]);
        AddDlgItem(20, 1, kControlId, dkComboBox, 15, 20, "", kStyleDropDownList, p[2]);
        AddDlgStdButton(45, 1, kIdOk, "OK", p[3]);
        AddDlgCancelButton(45, 6, p[4]);
        SetDlgHeader(60, 11, "", p[0]);
        labelcount = 1;
        inputcount = 1;
        itemcount = 4;
        SetupWindow();
    }
    void SetupWindow() override {
        Tvxdialog::SetupWindow();
        Form()->setWindowTitle(ToQString(TranslateUiText(caption_)));
        SetDlgItemStrTranslated(*this, 200, prompt_);
        QWidget* control = FindControl(kControlId);
        // The bounds are kept as int: with highest 255 an 8-bit counter would wrap to 0 and the
        // loop would not end.
        for (int i = low_; i <= high_; ++i) AddControlString(control, text_(i));
        // With entries 3 to 7, index 5 selects position 2. An index outside, such as 9, gives -1
        // and so no valid preselection.
        const int position = low_ <= index_ && index_ <= high_ ? index_ - low_ : -1;
        SetControlItemIndex(control, position);
    }
    bool canclose() override {
        const int position = ReadControlItemIndex(FindControl(kControlId));
        // With entries 3 to 7 the positions 0 to 4 are accepted. Anything else keeps the old index
        // and asks for a choice.
        if (position < 0 || position > high_ - low_)
            return RefuseDlgInput(*this, kControlId, "Bitte einen Eintrag auswählen"_cp);
        index_ = std::int16_t(low_ + position);
        return true;
    }

  private:
    std::string caption_, prompt_;
    std::function<std::string(int)> text_;
    int low_, high_;
    std::int16_t& index_;
};

// --- function colours ----------------------------------------------------------------

class tfktfarbwahldlg : public Tvxdialog {
  public:
    // Each row is a label and a control: background, labelling, one row for each function and last
    // the line width. names is indexed by the function number itself, so it must reach up to the
    // last function shown.
    tfktfarbwahldlg(TWindowRef owner, std::string_view caption, int mode, int first, int last,
                    std::array<std::uint8_t, 17>& colours, std::uint8_t& lineWidth,
                    const TShortStr<40>* names)
        : Tvxdialog(owner),
          mode_(mode),
          first_(first),
          last_(std::max(first, last)),
          work_(colours),
          colours_(colours),
          lineWidth_(lineWidth),
          caption_(ClipText(caption, 80)) {
        // At most 15 functions fit: after the two fixed colours they take up slots 2 to 16 of the
        // 17. A last below first was raised to first, so there is at least one.
        const int k = std::min(last_ - first_, 14);
        TDlgItemArray& p = *par;
        std::vector<std::string> labels = {"Hintergrund", "Beschriftung"};
        for (int f = first_; f <= first_ + k; ++f)
            labels.push_back(names ? names[f].str() : "Funktion " + std::to_string(f));
        labels.push_back("Linienstärke"_cp);
        // Two fixed rows, k + 1 functions and the line width make k + 4. Functions 1 to 3 give k =
        // 2 and 6 rows: labels in p[1] to p[6], controls in p[7] to p[12], buttons in p[13] and
        // p[14].
        const int rows = k + 4;
        for (int i = 1; i <= rows; ++i)
            AddDlgItem(1, 2 * i - 1, 200 + i - 1, dkLabel, 15, 1, labels[std::size_t(i - 1)], 0,
                       p[std::size_t(i)]);
        for (int i = 1; i <= rows; ++i) {
            TDlgItemRec& rec = p[std::size_t(rows + i)];
            if (i < rows) {
                AddDlgItem(20, 2 * i - 1, 300 + i - 1, dkComboBox, 15, 20, "", kStyleDropDownList,
                           rec);
            } else {
                AddDlgItem(20, 2 * i - 1, 300 + i - 1, dkEdit, 15, 1, "", 0, rec);
            }
        }
        AddDlgStdButton(45, 1, kIdOk, "OK", p[std::size_t(2 * rows + 1)]);
        AddDlgCancelButton(45, 6, p[std::size_t(2 * rows + 2)]);
        SetDlgHeader(60, 2 * rows + 10, "", p[0]);
        labelcount = std::uint16_t(rows);
        inputcount = std::uint16_t(rows);
        itemcount = std::uint16_t(2 * rows + 2);
        // Must be set before SetupWindow, which loops over the rows; its starting value of 0 would
        // leave the colours unfilled.
        rows_ = rows;
        SetupWindow();
    }
    void SetupWindow() override {
        Tvxdialog::SetupWindow();
        Form()->setWindowTitle(ToQString(TranslateUiText(caption_)));
        for (int i = 0; i < rows_ - 1; ++i) {
            FillDlgColourCombo(*this, 300 + i, 15, false, work_[std::size_t(ColourSlot(i))]);
            // Mode 0 locks background and labelling, mode 1 only the background, and other modes
            // lock nothing. A locked box still shows its colour. canclose repeats this condition,
            // so the two must be changed together.
            if ((mode_ == 0 && i < 2) || (mode_ == 1 && i == 0))
                FindControl(300 + i)->setEnabled(false);
        }
        SetDlgItemStrMax(*this, 300 + rows_ - 1, std::to_string(lineWidth_), 10);
    }
    bool canclose() override {
        if (!Tvxdialog::canclose()) return false;
        int errorId = 0;
        // Input is gathered in copies, so one wrong row leaves both the colours and the line width
        // of the caller as they were.
        std::array<std::uint8_t, 17> read = work_;
        for (int i = 0; i < rows_ - 1; ++i) {
            // Locked rows keep the colour they came with.
            if ((mode_ == 0 && i < 2) || (mode_ == 1 && i == 0)) continue;
            const int chosen = ReadControlItemIndex(FindControl(300 + i));
            // Background and labelling may be any of the colours 0 to 15, a function only 0 to 14.
            const int highest = i < 2 ? 15 : 14;
            if (chosen < 0 || chosen > highest) {
                NoteInputError(300 + i, "Farbe 0 bis " + std::to_string(highest) + " wählen"_cp,
                               errorId);
                // The loop goes on after a wrong row, so later rows are checked as well.
                continue;
            }
            // Colours are stored by row and not by function number: the first function is always
            // in slot 2, whether it is function 1 or 4.
            read[std::size_t(ColourSlot(i))] = std::uint8_t(chosen);
        }
        std::uint8_t width = lineWidth_;
        bool ok = true;
        ReadDlgByteInRange(*this, 300 + rows_ - 1, width, 0, 10, ok, errorId);
        // Colour rows and line width share errorId, so this one test covers them all before
        // anything is handed over.
        if (errorId != 0) {
            FocusDlgItemError(*this, errorId, true);
            return false;
        }
        colours_ = read;
        lineWidth_ = width;
        return true;
    }

  private:
    // Control i: 0 background, 1 labelling, then the functions' lines.
    int ColourSlot(int i) const { return i < 2 ? i : 2 + (first_ + i - 2) - first_; }
    int mode_, first_, last_, rows_ = 0;
    std::array<std::uint8_t, 17> work_;
    // These two refer to the caller's own values, with no copy in between; only the end of
    // canclose writes to them.
    std::array<std::uint8_t, 17>& colours_;
    std::uint8_t& lineWidth_;
    std::string caption_;
};

// The position is the index used by GetMediaSuffix and AskFileType. Both have the count of 4
// written out, so a longer table needs changes there too. The entries must stay in capitals,
// because IsMediaFileName compares them with a capitalised suffix.
const char* const kMediaSuffixes[] = {".BMP", ".WAV", ".AVI", ".EXE"};

}  // namespace

// first and last choose a stretch of the tables, and index counts from 0 within it.
bool AskChoiceCombo(TWindowRef owner, int labelWidth, int controlWidth, std::string_view caption,
                    std::string_view prompt, int first, int last, const TChoiceTextArray& texts,
                    const TChoiceTextArray& hints, std::int16_t& index) {
    return AskTable(TChoiceKind::Combo, owner, labelWidth, controlWidth, caption, prompt, first,
                    last, texts, hints, index);
}

bool AskChoiceList(TWindowRef owner, int labelWidth, int controlWidth, std::string_view caption,
                   std::string_view prompt, int first, int last, const TChoiceTextArray& texts,
                   const TChoiceTextArray& hints, std::int16_t& index) {
    return AskTable(TChoiceKind::List, owner, labelWidth, controlWidth, caption, prompt, first,
                    last, texts, hints, index);
}

bool AskChoiceRadio(TWindowRef owner, int labelWidth, int controlWidth, std::string_view caption,
                    std::string_view prompt, int first, int last, const TChoiceTextArray& texts,
                    const TChoiceTextArray& hints, std::int16_t& index) {
    return AskTable(TChoiceKind::Radio, owner, labelWidth, controlWidth, caption, prompt, first,
                    last, texts, hints, index);
}

// radioColumn sets where the buttons start, which is column 2 in the dialogs without pictures. If
// the first picture number is 0, no button gets a picture and the rows keep their height.
bool AskChoiceRadioPictures(TWindowRef owner, int radioColumn, int labelWidth, int controlWidth,
                            std::string_view caption, std::string_view prompt, int first,
                            int last, const TChoicePictures& pictures,
                            const TChoiceTextArray& texts, const TChoiceTextArray& hints,
                            std::int16_t& index) {
    return AskTable(TChoiceKind::Radio, owner, labelWidth, controlWidth, caption, prompt, first,
                    last, texts, hints, index, radioColumn, &pictures);
}

bool AskChoiceOfTwo(TWindowRef owner, int labelWidth, int controlWidth, std::string_view caption,
                    std::string_view prompt, std::string_view text0, std::string_view text1,
                    std::int16_t& index) {
    // The texts serve as hints too, so each button shows its own text as a tooltip. index is 0 for
    // text0 and 1 for text1.
    TChoiceTextArray texts;
    texts[0] = text0;
    texts[1] = text1;
    return AskChoiceRadio(owner, labelWidth, controlWidth, caption, prompt, 0, 1, texts, texts,
                          index);
}

bool AskChoiceComboFilled(TWindowRef owner, int labelWidth, int controlWidth,
                          std::string_view caption, std::string_view prompt, int first, int last,
                          const TChoiceEntry& entry, const TChoiceFill& fill, std::int16_t& index) {
    std::int16_t chosen = index;
    // An empty list of entries comes back as false without a dialog, just like a cancel.
    tcomboauswahlboxdlg2 dialog(owner, labelWidth, controlWidth, caption, prompt, first, last,
                                entry, fill, chosen);
    return AskFilled(dialog, chosen, index);
}

bool AskListChoiceFilled(TWindowRef owner, int x, int y, int labelWidth, int controlWidth,
                         bool describe, std::string_view caption, std::string_view prompt,
                         int first, int last, const TChoiceEntry& entry, const TChoiceFill& fill,
                         std::int16_t& index) {
    std::int16_t chosen = index;
    tlistauswahlboxdlg2 dialog(owner, x, y, labelWidth, controlWidth, describe, caption, prompt,
                               first, last, entry, fill, chosen);
    return AskFilled(dialog, chosen, index);
}

bool AskListChoiceTexts(TWindowRef owner, std::string_view caption, std::string_view prompt,
                        const std::function<std::string(int)>& text, std::uint8_t lowest,
                        std::uint8_t highest, std::int16_t& index) {
    std::int16_t chosen = index;
    Tlistauswahldlg dialog(owner, caption, prompt, text, lowest, highest, chosen);
    if (dialog.ShowModal() != kIdOk) return false;
    index = chosen;
    return true;
}

bool AskFunctionColours(TWindowRef owner, std::string_view caption, int mode, int first, int last,
                        std::array<std::uint8_t, 17>& colours, std::uint8_t& lineWidth,
                        const TShortStr<40>* names) {
    tfktfarbwahldlg dialog(owner, caption, mode, first, last, colours, lineWidth, names);
    const bool ok = dialog.ShowModal() == kIdOk;
    // The owner is redrawn after a cancel too; a reference that leads to no window is passed over.
    if (TWindow* window = TWindow::FromRef(owner)) window->Invalidate();
    return ok;
}

// An index outside 0 to 3 gives an empty string.
std::string GetMediaSuffix(int index) {
    return index >= 0 && index < 4 ? kMediaSuffixes[index] : "";
}

bool IsMediaFileName(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) return false;
    // Only the part behind the last dot counts, in either case: "film.avi" gives ".AVI" and
    // matches, while "film.avi.txt" does not.
    const std::string suffix = "." + UpperCaseStr(name.substr(dot + 1));
    return std::any_of(std::begin(kMediaSuffixes), std::end(kMediaSuffixes),
                       [&](const char* s) { return suffix == s; });
}

bool AskFileType(TWindowRef owner, std::string& suffix) {
    TChoiceTextArray texts;
    std::int16_t index = 0;
    for (int i = 0; i < 4; ++i) {
        texts[std::size_t(i)] = kMediaSuffixes[i];
        // An unknown suffix, or one in small letters, leaves the index at 0, so the box opens on
        // the first entry.
        if (suffix == kMediaSuffixes[i]) index = std::int16_t(i);
    }
    if (!AskChoiceCombo(owner, 19, 40, "Dateityp wählen"_cp, "Suffix", 0, 3, texts, texts, index))
        return false;
    // OK can come back without a valid selection, and the index is used on the table next; suffix
    // then keeps its value.
    if (index < 0 || index > 3) return false;
    suffix = ClipText(kMediaSuffixes[index], 20);
    return true;
}

bool AskFileSearchKind(TWindowRef owner, std::int16_t& kind) {
    // The texts start at entry 1, but kind still counts from 0: 0 is typing the name, 1 the
    // classic dialog, 2 the search through subfolders. Another value coming in opens with the
    // first button checked.
    TChoiceTextArray texts;
    texts[1] = "Dateiname eingeben";
    texts[2] = "Klassischer Dateiauswahldialog";
    texts[3] = "Suche in Unterverzeichnissen";
    return AskChoiceRadio(owner, 20, 50, "Datei-Suchart wählen"_cp, "Suchart", 1, 3, texts, texts,
                          kind);
}

}  // namespace valdoran
