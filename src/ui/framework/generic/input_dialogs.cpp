/*
 * Asks the user for single values: text, whole and real numbers, dates, points in time and time
 * ranges. Each dialog class builds its item array in the constructor and then calls its own
 * SetupWindow, which fills the controls from the caller's variable. On closing with OK, canclose
 * reads the controls, checks length or range, and writes the variable only when the input is
 * accepted. The public Ask functions create the fitting dialog through ShowForOk and return true
 * for OK. PendingInputHint and ShowInputRanges are global inputs that the dialogs pick up while
 * they are being constructed.
 */
#include "ui/framework/generic/input_dialogs.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "foundation/drawing/text_screen.h"
#include "foundation/messages/messages.h"
#include "foundation/messages/trace.h"
#include "foundation/numbers/number_helpers.h"
#include "foundation/numbers/number_text.h"
#include "foundation/numbers/real_text.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/short_string.h"
#include "foundation/text/strings.h"
#include "foundation/time/date_text.h"
#include "platform/qt_convert.h"
#include "ui/framework/boxes/message_boxes.h"
#include "ui/framework/dialogs/base_dialog.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/dialogs/dialog_item_values.h"
#include "ui/framework/dialogs/dialog_settings.h"

namespace valdoran {

// Used by the whole-number dialog alone, which then appends its limits to the caption.
bool ShowInputRanges = false;
// Waits for the next dialog built by OneLineLayout or WrappedPromptLayout, which are the text and
// real dialogs. The other dialogs here neither show nor clear it.
std::string PendingInputHint;

namespace {

// The dialogs with a single value use this id for the control and 200 for the label beside it.
constexpr int kValueId = 300;

std::string LengthText(int minLength, int maxLength) {
    return "Mindestens " + std::to_string(minLength) + " und höchstens "_cp +
           std::to_string(maxLength) + " Zeichen eingeben";
}

// The pending input hint, when one is set, on the label and the edit.
void TakePendingInputHint(Tvxdialog& d) {
    TDlgItemArray& p = *d.par;
    if (!PendingInputHint.empty()) {
        p[1].hint = PendingInputHint;
        p[2].hint = PendingInputHint;
        // Cleared once taken, so the hint belongs to one dialog and does not reappear in the next.
        PendingInputHint.clear();
        // Replaces the level 0 that the constructors set, which is why they must set it before
        // calling the layout.
        d.hintLevel = 2;
        // These two settings are global and this function does not turn them back, so they stay on
        // after the dialog closes.
        DialogSettings.hintLine = true;
        DialogSettings.hintDisplay = true;
    }
}

// The one-line value layout: label (width a), edit (width w), OK and cancel.
void OneLineLayout(Tvxdialog& d, int a, int w, int okId, std::string_view okCaption) {
    TDlgItemArray& p = *d.par;
    // The ten extra columns leave room around label and edit. With a = 13 and w = 20 the dialog is
    // 43 wide, the edit starts at column 15, OK at 43 / 3 = 14 and Cancel at 28.
    const int width = a + w + 10;
    AddDlgItem(3, 2, 200, dkLabel, a, 1, "", 0, p[1]);
    AddDlgItem(a + 2, 2, kValueId, dkEdit, w, 1, "", 0, p[2]);
    AddDlgStdButton(width / 3, 4, okId, okCaption, p[3]);
    AddDlgCancelButton(2 * (width / 3), 4, p[4]);
    SetDlgHeader(width, 12, "", p[0]);
    d.labelcount = 1;
    d.inputcount = 1;
    // The header in p[0] is not counted: label, edit and two buttons make 4.
    d.itemcount = 4;
    TakePendingInputHint(d);
}

// The text dialog's edit is never narrower than this beside its prompt
// (the width a 70-character prompt leaves); a longer prompt wraps above
// the edit instead.
constexpr int kNarrowestTextEdit = 7;
// WrappedPromptLayout adds 6 columns to this, which gives a dialog width of 80, the same limit the
// text dialog uses for its one-line layout.
constexpr int kWrappedPromptColumns = 74;

// A prompt too long for the line: the prompt wraps over the dialog's width
// (label at column 3 from row 2), the edit (width w) below it, then OK
// and cancel.
void WrappedPromptLayout(Tvxdialog& d, int promptLength, int w, int okId,
                         std::string_view okCaption) {
    TDlgItemArray& p = *d.par;
    const int c = kWrappedPromptColumns;
    // Room to spare on each row: the font's characters differ in width.
    const int rows = promptLength / (c - 10) + 1;
    const int width = c + 6;
    // One row stays free between prompt and edit. A prompt of 78 characters needs 78 / 64 + 1 = 2
    // rows, so the edit is in row 5 and the buttons are in row 7.
    const int editRow = 2 + rows + 1;
    AddDlgItem(3, 2, 200, dkLabel, c, rows, "", 0, p[1]);
    // The edit is as wide as the longest allowed text but never leaves the prompt's width: a limit
    // of 255 gives 74 columns, a limit of 0 gives 1.
    AddDlgItem(3, editRow, kValueId, dkEdit, std::clamp(w, 1, c), 1, "", 0, p[2]);
    AddDlgStdButton(width / 3, editRow + 2, okId, okCaption, p[3]);
    AddDlgCancelButton(2 * (width / 3), editRow + 2, p[4]);
    // In the one-line layout the edit is in row 2 and the height is 12; here the height grows by
    // the number of rows the edit has moved down, so row 5 gives 15.
    SetDlgHeader(width, 12 + editRow - 2, "", p[0]);
    d.labelcount = 1;
    d.inputcount = 1;
    d.itemcount = 4;
    TakePendingInputHint(d);
}

// A label "name:" at column 3, the value of the kind at column 13 and the
// standard buttons; width w, 10 rows.
void LabelAndValue(Tvxdialog& d, std::string_view label, int kind, int w) {
    TDlgItemArray& p = *d.par;
    AddDlgItem(3, 1, 200, dkLabel, 10, 1, label, 0, p[1]);
    AddDlgItem(13, 1, kValueId, kind, 20, 1, "", 0, p[2]);
    // Label and value occupy p[1] and p[2], so the buttons start at index 3. The item count is
    // taken from this variable after the call.
    int count = 4;
    AddDlgStdButtons(w, 4, 3, count, p);
    SetDlgHeader(w, 10, "", p[0]);
    d.labelcount = 1;
    d.inputcount = 1;
    d.itemcount = std::uint16_t(count);
}

// The layouts create label 200 with an empty text, and this fills it. It needs an existing form,
// so the dialogs call it after the base class's SetupWindow.
void SetCaptionAndPrompt(Tvxdialog& d, std::string_view caption, std::string_view prompt) {
    d.Form()->setWindowTitle(ToQString(TranslateUiText(caption)));
    SetDlgItemStrTranslated(d, 200, prompt);
}

// --- text -------------------------------------------------------------------------

class TTextinputdlg : public Tvxdialog {
  public:
    // The text is held by reference and must outlive the dialog. An empty prompt is replaced by
    // the caption, so the label is blank only if both are empty. Both length limits are forced
    // into 0 to 255.
    TTextinputdlg(TWindowRef owner, std::string_view caption, std::string_view prompt,
                  int minLength, int maxLength, std::string& text)
        : Tvxdialog(owner),
          caption_(ClipText(caption, 80)),
          prompt_(ClipText(prompt.empty() ? caption : prompt, 80)),
          text_(text),
          min_(std::clamp(minLength, 0, 255)),
          max_(std::clamp(maxLength, 0, 255)) {
        hintLevel = 0;
        const int a = int(prompt_.size()) + 3;
        // Label and edit share 80 columns, and the edit gets what the label leaves. A prompt of 20
        // characters gives a = 23: a maximum of 30 fits and w is 30, a maximum of 100 does not and
        // w is 80 - 23 = 57.
        const int w = a + max_ > 80 ? 80 - a : max_;
        // An edit narrower than 7 columns is accepted only if the text itself can't be longer than
        // it. With a prompt of 75 characters and a maximum of 255, w is 2 and the prompt wraps;
        // with a maximum of 1, w is 1 and one line is enough.
        if (w >= std::min(std::max(1, max_), kNarrowestTextEdit))
            OneLineLayout(*this, a, std::max(1, w), kIdOk, "OK");
        else
            WrappedPromptLayout(*this, int(prompt_.size()), max_, kIdOk, "OK");
        // Comes last because it reads the members and the finished item array; during construction
        // the call reaches this class's own version.
        SetupWindow();
    }
    void SetupWindow() override {
        Tvxdialog::SetupWindow();
        SetCaptionAndPrompt(*this, caption_, prompt_);
        // A preset longer than the maximum is cut before it is shown. The narrowing to a byte
        // loses nothing, as max_ is at most 255.
        SetDlgItemStrMax(*this, kValueId, ClipText(text_, std::size_t(max_)), std::uint8_t(max_));
    }
    bool canclose() override {
        const std::string t = ReadDlgItemStr(*this, kValueId, max_);
        // The variable is assigned after this test, so refused input leaves the caller's text as
        // it was.
        if (int(t.size()) < min_ || int(t.size()) > max_)
            return RefuseDlgInput(*this, kValueId, LengthText(min_, max_));
        text_ = t;
        return true;
    }

  private:
    std::string caption_, prompt_;
    std::string& text_;
    int min_, max_;
};

// --- multi-line text ------------------------------------------------------------------

class Tmultilinetextinputdlg : public Tvxdialog {
  public:
    // As in the one-line dialog the text is a reference that must outlive this object, but an
    // empty prompt stays empty here and is not replaced by the caption.
    Tmultilinetextinputdlg(TWindowRef owner, std::string_view caption, std::string_view prompt,
                           std::string& text, int width, int maxLength, int minLength)
        : Tvxdialog(owner),
          caption_(ClipText(caption, 80)),
          prompt_(ClipText(prompt, 255)),
          text_(text),
          max_(std::clamp(maxLength, 0, 255)),
          min_(std::max(0, minLength)) {
        hintLevel = 0;
        // At least one column, because the width divides both row counts below.
        const int c = std::max(1, width);
        // Rows for the prompt and for a text of 255 characters at this width. Width 40 and a
        // prompt of 100 characters give h = 3 and g = 7, so the edit starts at row 8, the buttons
        // at row 25, and the dialog is 33 rows high.
        const int h = int(prompt_.size()) / c + 1;
        const int g = 255 / c + 1;
        TDlgItemArray& p = *par;
        AddDlgItem(1, 1, 200, dkLabel, c, h, "", 0, p[1]);
        AddDlgItem(1, 2 * h + 2, kValueId, dkEdit, c, g, "", 0x40211084, p[2]);
        p[2].cols = 254;
        int count = 4;
        AddDlgStdButtons(c + 6, 2 * h + 2 * g + 5, 3, count, p);
        SetDlgHeader(c + 6, 2 * h + 2 * g + 13, "", p[0]);
        p[0].style |= kStyleThickFrame;
        labelcount = 1;
        inputcount = 1;
        itemcount = std::uint16_t(count);
        SetupWindow();
    }
    void SetupWindow() override {
        Tvxdialog::SetupWindow();
        SetCaptionAndPrompt(*this, caption_, prompt_);
        SetDlgItemStr(*this, kValueId, ClipText(text_, std::size_t(max_)));
    }
    bool canclose() override {
        if (!Tvxdialog::canclose()) return false;
        const std::string t = ReadDlgItemStr(*this, kValueId, max_);
        // Only the lower limit is tested here; the upper one is passed to the read above.
        if (int(t.size()) < min_) return RefuseDlgInput(*this, kValueId, LengthText(min_, max_));
        text_ = t;
        return true;
    }

  private:
    std::string caption_, prompt_;
    std::string& text_;
    int max_, min_;
};

// --- integer -----------------------------------------------------------------------------

std::string HexText(std::int32_t value) {
    char buffer[16];
    // The cast shows the bit pattern, so -1 appears as "$FFFFFFFF" and 255 as "$000000FF". Nine
    // characters and the terminator fit the buffer.
    std::snprintf(buffer, sizeof buffer, "$%08X", static_cast<unsigned>(value));
    return buffer;
}

// "$" and hexadecimal digits, or a decimal number.
bool ReadHexOrDecimal(const std::string& text, std::int32_t& value) {
    if (!text.empty() && text[0] == '$') {
        std::int32_t v = 0;
        // Both converters report success as 0. The hexadecimal result goes through a local
        // variable, so a failed conversion leaves value untouched.
        if (HexStrToLong(text, v) != 0) return false;
        value = v;
        return true;
    }
    return StrToLong(text, value) == 0;
}

class Tlongintinputdlg : public Tvxdialog {
  public:
    // One class serves decimal and hexadecimal input: hex decides how the preset is shown and
    // whether a leading "$" is accepted. The value is a reference and must outlive the dialog.
    Tlongintinputdlg(TWindowRef owner, std::string_view caption, std::string_view prompt,
                     std::int32_t lowest, std::int32_t highest, std::int32_t& value, bool hex)
        : Tvxdialog(owner),
          caption_(ClipText(caption, 80)),
          prompt_(ClipText(prompt.empty() ? caption : prompt, 80)),
          low_(lowest),
          high_(highest),
          value_(value),
          hex_(hex) {
        hintLevel = 0;
        // Done before SetupWindow, which sets the window title from caption_. A caption "Wert"
        // with the limits 1 and 10 becomes "Wert (1 - 10)"; an overlong result is cut at 80
        // characters.
        if (ShowInputRanges)
            caption_ = ClipText(
                caption_ + " (" + std::to_string(lowest) + " - " + std::to_string(highest) + ")",
                80);
        TDlgItemArray& p = *par;
        AddDlgItem(3, 1, 200, dkLabel, 20, 1, "", 0, p[1]);
        AddDlgItem(22, 1, kValueId, dkEdit, 12, 1, "", 0, p[2]);
        AddDlgOkButton(42 / 3, 4, p[3]);
        AddDlgCancelButton(2 * (42 / 3), 4, p[4]);
        SetDlgHeader(42, 10, "", p[0]);
        labelcount = 1;
        inputcount = 1;
        itemcount = 4;
        SetupWindow();
    }
    void SetupWindow() override {
        Tvxdialog::SetupWindow();
        SetCaptionAndPrompt(*this, caption_, prompt_);
        SetDlgItemStrMax(*this, kValueId, hex_ ? HexText(value_) : std::to_string(value_), 20);
    }
    bool canclose() override {
        const std::string text = ReadDlgItemStr(*this, kValueId, 20);
        std::int32_t read = 0;
        // Text starting with "$" is converted and checked here. Anything else takes the common
        // decimal path below, so a decimal number can be typed in the hexadecimal dialog too.
        if (hex_ && !text.empty() && text[0] == '$') {
            if (!ReadHexOrDecimal(text, read) || read < low_ || read > high_)
                return RefuseDlgInput(*this, kValueId, RangeMessage(text));
            value_ = read;
            return true;
        }
        int errorId = 0;
        bool ok = true;
        // The range check works on a local copy, and the caller's variable is assigned only when
        // ok is still true.
        read = value_;
        ReadDlgLongInRange(*this, kValueId, read, low_, high_, ok, errorId);
        // The reason for the refusal comes from the shared dialog state, so it has to be used
        // before another check can replace it.
        if (!ok) return RefuseDlgInput(*this, kValueId, DialogState.pendingInputError.view());
        value_ = read;
        return true;
    }

  private:
    // With the limits 0 and 100, the input "$FF" gives "Ganzzahl-Wert $FF muß >=0 und <=100 sein".
    // The text is shown as typed, not as the converted number.
    std::string RangeMessage(const std::string& text) const {
        return ClipText("Ganzzahl-Wert " + text + " muß >="_cp + std::to_string(low_) +
                            " und <=" + std::to_string(high_) + " sein",
                        80);
    }
    std::string caption_, prompt_;
    std::int32_t low_, high_;
    std::int32_t& value_;
    bool hex_;
};

// --- real ---------------------------------------------------------------------------------

class Trealinputdlg0 : public Tvxdialog {
  public:
    // The sign of decimals selects the form of the preset: zero or more is a count of decimal
    // places, a negative number is a count of digits. The value is a reference that must outlive
    // the dialog.
    Trealinputdlg0(TWindowRef owner, std::string_view caption, std::string_view prompt,
                   int decimals, const TReal6& lowest, const TReal6& highest, TReal6& value)
        : Tvxdialog(owner),
          caption_(ClipText(caption, 80)),
          prompt_(ClipText(prompt.empty() ? caption : prompt, 80)),
          low_(lowest),
          high_(highest),
          value_(value),
          decimals_(decimals) {
        hintLevel = 0;
        // The layout becomes a + 10 + 10 columns wide, so a long caption widens the dialog even
        // when the prompt is short. A prompt of 12 and a caption of 30 characters give a = 20 + 3
        // = 23 and a width of 43.
        const int a = std::max(int(prompt_.size()), int(caption_.size()) - 10) + 3;
        OneLineLayout(*this, a, 10, kIdOk, "Ok");
        SetupWindow();
    }
    void SetupWindow() override {
        Tvxdialog::SetupWindow();
        SetCaptionAndPrompt(*this, caption_, prompt_);
        // With decimals = 2 the number is written with two places and a width of 3; with decimals
        // = -8 it is written with 8 digits in the default number format.
        std::string text = decimals_ >= 0
                               ? RealToStrFixed(value_, decimals_ + 1, decimals_)
                               : RealToStrDigits(value_, -decimals_, DefaultNumberFormat.compact,
                                                 DefaultNumberFormat.minExponent);
        TrimStr(text);
        SetDlgItemStrMax(*this, kValueId, ClipText(text, 20), 20);
    }
    bool canclose() override {
        int errorId = 0;
        bool ok = true;
        // Starts from the present value and is copied back only after the range check has passed.
        TReal6 read = value_;
        ReadDlgRealInRange(*this, kValueId, read, low_, high_, ok, errorId);
        if (!ok) return RefuseDlgInput(*this, kValueId, DialogState.pendingInputError.view());
        value_ = read;
        return true;
    }

  private:
    std::string caption_, prompt_;
    TReal6 low_, high_;
    TReal6& value_;
    int decimals_;
};

// Adds nothing to its base class; AskRealValue creates the dialog under this type.
class TRealinputdlg1 : public Trealinputdlg0 {
    using Trealinputdlg0::Trealinputdlg0;
};

// --- date ------------------------------------------------------------------------------------

QDate ToQDate(TPackedDate date) {
    // Packed dates hold the year in a form of their own, so it must be converted here and
    // converted back in FromQDate; a plain copy would give the picker a wrong year.
    const TDateParts p = UnpackDate(date);
    return QDate(PackedYearToYear(p.year), p.month, p.day);
}

TPackedDate FromQDate(const QDate& date) {
    return PackDate(std::uint16_t(date.day()), std::uint16_t(date.month()),
                    std::uint16_t(YearToPacked(date.year())));
}

// Edits a working copy of the date. SetupWindow may move that copy into the allowed range, but the
// caller's date changes only in canclose, so Cancel leaves even an out-of-range date as it was.
class tdatumdlg2 : public Tvxdialog {
  public:
    tdatumdlg2(TWindowRef owner, std::string_view caption, TPackedDate lowest, TPackedDate highest,
               TPackedDate& date)
        : Tvxdialog(owner),
          caption_(ClipText(caption, 80)),
          low_(lowest),
          high_(highest),
          work_(date),
          date_(date) {
        hintLevel = 0;
        LabelAndValue(*this, "Datum:", dkDatePicker, 60);
        SetupWindow();
    }
    void SetupWindow() override {
        Tvxdialog::SetupWindow();
        Form()->setWindowTitle(ToQString(TranslateUiText(caption_)));
        SetDlgItemStrTranslated(*this, 200, "Datum:");
        auto* picker = qobject_cast<QDateTimeEdit*>(FindControl(kValueId));
        // Without a picker the working copy stays as it is, and canclose returns it unchanged.
        if (!picker) return;
        // Limits are applied only when they are in order; a highest date before the lowest leaves
        // the picker unrestricted. The test also meets the precondition of std::clamp.
        if (high_ >= low_) {
            work_ = std::clamp(work_, low_, high_);
            picker->setDateRange(ToQDate(low_), ToQDate(high_));
        }
        // An invalid date is not passed on, so the picker keeps a date of its own, and OK then
        // returns that one.
        if (IsValidPackedDate(work_)) picker->setDate(ToQDate(work_));
    }
    bool canclose() override {
        if (!Tvxdialog::canclose()) return false;
        if (auto* picker = qobject_cast<QDateTimeEdit*>(FindControl(kValueId)))
            work_ = FromQDate(picker->date());
        date_ = work_;
        return true;
    }

  private:
    std::string caption_;
    TPackedDate low_, high_, work_;
    TPackedDate& date_;
};

// --- date and time ----------------------------------------------------------------------------

class tzeitpktdlg : public Tvxdialog {
  public:
    // Date and time are two references behind one edit field; both variables must outlive the
    // dialog.
    tzeitpktdlg(TWindowRef owner, std::string_view caption, TPackedDate lowest, TPackedDate highest,
                TPackedDate& date, TDaySeconds& time)
        : Tvxdialog(owner),
          caption_(ClipText(caption, 80)),
          low_(lowest),
          high_(highest),
          date_(date),
          time_(time) {
        hintLevel = 0;
        GetDlgMetrics();
        LabelAndValue(*this, "Zeitpunkt:", dkEdit, 40);
        SetupWindow();
    }
    void SetupWindow() override {
        Tvxdialog::SetupWindow();
        Form()->setWindowTitle(ToQString(TranslateUiText(caption_)));
        SetDlgItemStrTranslated(*this, 200, "Zeitpunkt:");
        // Both parts are shown in one line, separated by a blank, and canclose reads them back
        // together from the same field.
        SetDlgItemStrMax(*this, kValueId, DateToStr(date_) + " " + TimeSpanToStr(time_), 40);
    }
    bool canclose() override {
        if (!Tvxdialog::canclose()) return false;
        int errorId = 0;
        bool ok = true;
        // Both parts are read into copies, so refused input changes neither variable, and an
        // accepted one changes both.
        TPackedDate d = date_;
        TDaySeconds t = time_;
        ReadDlgDateTime(*this, kValueId, d, t, low_, high_, ok, errorId);
        if (!ok) return RefuseDlgInput(*this, kValueId, DialogState.pendingInputError.view());
        date_ = d;
        time_ = t;
        return true;
    }

  private:
    std::string caption_;
    TPackedDate low_, high_;
    TPackedDate& date_;
    TDaySeconds& time_;
};

// --- time range -------------------------------------------------------------------------------

std::string RightAligned(std::int32_t v) {
    std::string s = std::to_string(v);
    // Pads to 12 characters: 42 gets ten blanks in front. The longest 32-bit value, "-2147483648",
    // has 11 characters, so numbers written one after another stay separated.
    return std::string(s.size() < 12 ? 12 - s.size() : 0, ' ') + s;
}

// Asks for the start and end of a range inside first and last. The display kind governs both
// directions, turning the numbers into text for the fields and the typed text back into numbers,
// so the same kind must fit all four values.
class Tzeitbereichdlg : public Tvxdialog {
  public:
    Tzeitbereichdlg(TWindowRef owner, TValueDisplayKind kind, std::string_view unit,
                    std::int32_t first, std::int32_t last, std::int32_t& start, std::int32_t& end)
        : Tvxdialog(owner),
          kind_(kind),
          unit_(ClipText(unit, 20)),
          first_(first),
          last_(last),
          start_(start),
          end_(end) {
        hintLevel = 0;
        GetDlgMetrics();
        TDlgItemArray& p = *par;
        AddDlgItem(1, 1, 200, dkLabel, 10, 1, "von", 0, p[1]);
        AddDlgItem(1, 3, 201, dkLabel, 10, 1, "bis", 0, p[2]);
        // Created empty, because the text with the available range is put together in SetupWindow.
        AddDlgItem(1, 5, 202, dkLabel, 60, 1, "", 0, p[3]);
        AddDlgItem(16, 1, 300, dkEdit, 20, 1, "", 0, p[4]);
        AddDlgItem(16, 3, 301, dkEdit, 20, 1, "", 0, p[5]);
        int count = 7;
        AddDlgStdButtons(70, 8, 6, count, p);
        SetDlgHeader(70, 16, "", p[0]);
        labelcount = 3;
        inputcount = 2;
        itemcount = std::uint16_t(count);
        SetupWindow();
    }
    void SetupWindow() override {
        Tvxdialog::SetupWindow();
        Form()->setWindowTitle(ToQString(TranslateUiText("Zeitbereich wählen"_cp)));
        SetDlgItemStrTranslated(*this, 200, "von");
        SetDlgItemStrTranslated(*this, 201, "bis");
        std::string firstText = ValueToStrTrim(kind_, first_);
        std::string lastText = ValueToStrTrim(kind_, last_);
        // The unit appears only in the line with the available range; the two edit fields hold
        // bare values, which canclose can convert back.
        if (!unit_.empty()) {
            firstText += " " + unit_;
            lastText += " " + unit_;
        }
        SetDlgItemStr(*this, 202,
                      TranslateUiText("Werte verfügbar von "_cp) + firstText +
                          TranslateUiText(" bis ") + lastText);
        SetDlgItemStrMax(*this, 300, ValueToStrTrim(kind_, start_), 40);
        SetDlgItemStrMax(*this, 301, ValueToStrTrim(kind_, end_), 40);
    }
    bool canclose() override {
        if (!Tvxdialog::canclose()) return false;
        bool ok = true;
        const std::string startText = ReadDlgItemStr(*this, 300, 80);
        // The start is converted before the end, and a failure returns at once, so ok is still
        // true when the second conversion begins.
        const TReal6 s = StrToValueByKind(kind_, startText, ok);
        if (!ok) return Fail("Anfangszeit falsch " + startText);
        const std::string endText = ReadDlgItemStr(*this, 301, 80);
        const TReal6 e = StrToValueByKind(kind_, endText, ok);
        if (!ok) return Fail("Endzeit falsch " + endText);
        std::int32_t si = RealToLong(s), ei = RealToLong(e);
        // An input exactly one step outside the range is pulled to the limit: with 100 and 200
        // available, 99 becomes 100 and 201 becomes 200, while 98 is refused below.
        if (si == first_ - 1) si = first_;
        if (ei == last_ + 1) ei = last_;
        DebugMessageOwner(Owner(), RightAligned(first_) + RightAligned(last_) + RightAligned(si) +
                                       RightAligned(ei));
        // The end must lie after the start, so 150 to 150 is refused. Both variables are written
        // after this test, never one alone.
        if (!(si >= first_ && ei <= last_ && ei > si)) return Fail("Zeitraum falsch");
        start_ = si;
        end_ = ei;
        DebugMessageOwner(Owner(), "Zeitraum ok");
        return true;
    }

  private:
    // Returns false so that canclose can report a problem and refuse to close in a single return
    // statement.
    bool Fail(const std::string& message) {
        InfoMessageBoxOwner(Owner(), message);
        QApplication::beep();
        return false;
    }
    TValueDisplayKind kind_;
    std::string unit_;
    std::int32_t first_, last_;
    std::int32_t& start_;
    std::int32_t& end_;
};

// Arguments are forwarded as references, so a dialog that keeps a reference writes straight into
// the caller's variable. The dialog lives only for this call, which is shorter than the life of
// that variable.
template <class Dialog, class... Args>
bool ShowForOk(Args&&... args) {
    Dialog dialog(std::forward<Args>(args)...);
    return dialog.ShowModal() == kIdOk;
}

template <class T>
bool AskNarrowed(TWindowRef owner, std::string_view caption, std::string_view prompt, T& value,
                 T lowest, T highest, bool hex) {
    // The whole-number dialog binds to a 32-bit variable, so smaller types go through this copy.
    // Accepted values lie between lowest and highest, which are of type T themselves, so the cast
    // back loses nothing.
    std::int32_t copy = value;
    const bool ok = ShowForOk<Tlongintinputdlg>(owner, caption, prompt, std::int32_t(lowest),
                                                std::int32_t(highest), copy, hex);
    if (ok) value = static_cast<T>(copy);  // Cancel leaves the variable as it was
    return ok;
}

}  // namespace

bool AskTextInput(TWindowRef owner, std::string_view caption, std::string_view prompt,
                  int minLength, int maxLength, std::string& text) {
    return ShowForOk<TTextinputdlg>(owner, caption, prompt, minLength, maxLength, text);
}

// The maximum length comes before the minimum here, the reverse of AskTextInput. Both are int, so
// the compiler won't notice a swap.
bool AskMultilineText(TWindowRef owner, std::string_view caption, std::string_view prompt,
                      std::string& text, int width, int maxLength, int minLength) {
    return ShowForOk<Tmultilinetextinputdlg>(owner, caption, prompt, text, width, maxLength,
                                             minLength);
}

bool AskLongint(TWindowRef owner, std::string_view caption, std::string_view prompt,
                std::int32_t lowest, std::int32_t highest, std::int32_t& value) {
    return ShowForOk<Tlongintinputdlg>(owner, caption, prompt, lowest, highest, value, false);
}

bool AskLongintHex(TWindowRef owner, std::string_view caption, std::string_view prompt,
                   std::int32_t lowest, std::int32_t highest, std::int32_t& value) {
    return ShowForOk<Tlongintinputdlg>(owner, caption, prompt, lowest, highest, value, true);
}

// The value stands before its limits, unlike in AskLongint, where it comes last.
bool AskWordValue(TWindowRef owner, std::string_view caption, std::string_view prompt,
                  std::uint16_t& value, std::uint16_t lowest, std::uint16_t highest) {
    return AskNarrowed(owner, caption, prompt, value, lowest, highest, false);
}

bool AskWordHex(TWindowRef owner, std::string_view caption, std::string_view prompt,
                std::uint16_t& value, std::uint16_t lowest, std::uint16_t highest) {
    return AskNarrowed(owner, caption, prompt, value, lowest, highest, true);
}

bool AskByteValue(TWindowRef owner, std::string_view caption, std::string_view prompt,
                  std::uint8_t& value, std::uint8_t lowest, std::uint8_t highest) {
    return AskNarrowed(owner, caption, prompt, value, lowest, highest, false);
}

bool AskRealValue(TWindowRef owner, std::string_view caption, std::string_view prompt, int decimals,
                  const TReal6& lowest, const TReal6& highest, TReal6& value) {
    return ShowForOk<TRealinputdlg1>(owner, caption, prompt, decimals, lowest, highest, value);
}

bool AskRealValueStd(TWindowRef owner, std::string_view caption, std::string_view prompt,
                     TReal6& value, const TReal6& lowest, const TReal6& highest) {
    const TNumberFormat& f = DefaultNumberFormat;
    // Encodes the default format in one number for the real dialog: fixed point with 3 decimals
    // gives 3, otherwise a width of 10 gives -10, which is read as 10 digits.
    const int decimals = f.fixedPoint ? f.decimals : -int(f.width);
    return AskRealValue(owner, caption, prompt, decimals, lowest, highest, value);
}

bool AskDate(bool log, TWindowRef owner, std::string_view caption, TPackedDate lowest,
             TPackedDate highest, TPackedDate& date) {
    // Saved first because the dialog writes into date directly. The log message also appears after
    // Cancel and then shows the same date twice.
    const TPackedDate old = date;
    const bool ok = ShowForOk<tdatumdlg2>(owner, caption, lowest, highest, date);
    if (log) InfoMessageBox("alt:" + DateToStr(old) + " neu:" + DateToStr(date));
    return ok;
}

bool AskDateTime(TWindowRef owner, std::string_view caption, TPackedDate lowest,
                 TPackedDate highest, TPackedDate& date, TDaySeconds& time) {
    return ShowForOk<tzeitpktdlg>(owner, caption, lowest, highest, date, time);
}

// The limits first and last are passed by value and only displayed and checked; start and end are
// preset from the caller and written together on OK.
bool AskTimeRange(TWindowRef owner, TValueDisplayKind kind, std::string_view unit,
                  std::int32_t first, std::int32_t last, std::int32_t& start, std::int32_t& end) {
    return ShowForOk<Tzeitbereichdlg>(owner, kind, unit, first, last, start, end);
}

}  // namespace valdoran
