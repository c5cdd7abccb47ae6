#pragma once
// Moving values into and out of a dialog's controls, addressed by item id
// (the dialog and the id) or by the control itself. Texts are
// Windows-1252.
//
// The validating reads only ever clear the caller's ok flag (a read-back
// starts with it true, so a later good read never hides an earlier error);
// on failure, and only while the caller's error id is still 0, they store
// the item id there and their message as the pending input error
// (DialogState), so every item is read and the first failure wins. They show nothing themselves (ReadDlgDate
// shows its "Daterr" message at once).

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/dialogs/dialog_items.h"
#include "foundation/numbers/real6.h"
#include "foundation/time/dates.h"

class QWidget;

namespace valdoran {

class Tvxdialog;

// The item window forms address a control by the dialog's item window
// (Tvxdialog::itemwnd, the host of its controls) and the item id.
QWidget* FindItemWindow(QWidget* itemwnd, int id);
// The control of the dialog's item (nullptr for none).
QWidget* DlgItemControl(Tvxdialog& d, int id);

// --- writing -------------------------------------------------------------------
void SetWindowStr(QWidget* control, std::string_view text);
void SetDlgItemStr(Tvxdialog& d, int id, std::string_view text);
// Through the user-interface translation while it is active.
void SetDlgItemStrTranslated(Tvxdialog& d, int id, std::string_view text);
void SetWindowStrTranslated(QWidget* control, std::string_view text);
void SetDlgItemTranslated(QWidget* itemwnd, int id, std::string_view text);
// From a zero-terminated text (nullptr: empty).
void SetWindowPChar(QWidget* control, const char* text);
void SetDlgItemPChar(Tvxdialog& d, int id, const char* text);
void SetDlgItemPCharMax(Tvxdialog& d, int id, const char* text, std::uint8_t maxLength);
void SetControlTextMax(QWidget* control, std::string_view text, int maxLength);
void SetDlgItemStrMax(Tvxdialog& d, int id, std::string_view text, std::uint8_t maxLength);
void SetDlgItemLong(Tvxdialog& d, int id, std::int32_t value, int maxLength);
void SetDlgItemLongDefault(Tvxdialog& d, int id, std::int32_t value);
// The decimals kTimeFormat show a time: whole without decimals (TimeToStr).
inline constexpr int kTimeFormat = 0x4000;
void SetDlgItemRealFmt(Tvxdialog& d, int id, Extended value, int width, int decimals);
void SetDlgItemReal(Tvxdialog& d, int id, Extended value, int decimals);
// The text with its length limit; then, while item hints are on, the length hint.
void SetEditStrWithHint(Tvxdialog& d, int id, std::string_view text, int minLength, int maxLength);
// An integer item: the text, the limit, the up-down's position and range hint.
void SetDlgSpinValue(Tvxdialog& d, int id, std::int32_t value, int maxLength, std::int32_t lowest,
                     std::int32_t highest);
void SetEditLongValue(Tvxdialog& d, int id, std::int32_t value, int maxLength, std::int32_t lowest,
                      std::int32_t highest);
// format: 0x8000 = the default number format, kTimeFormat a time, else the decimals.
void SetEditRealValue(Tvxdialog& d, int id, Extended value, int format, int maxLength,
                      Extended lowest, Extended highest);
void SetEditRealValueDefault(Tvxdialog& d, int id, Extended value, int maxLength, Extended lowest,
                             Extended highest);
void SetDlgItemChecked(Tvxdialog& d, int id, bool checked);
// Through the record's control.
void SetItemControlChecked(const TDlgItemRec& rec, bool checked);
void SetWindowCheck(QWidget* control, int state);
// The non-client activation message (the flag: active) to the item.
void SendDlgItemNcActivate(Tvxdialog& d, int id, bool active);

// Lists and combo boxes (entries count from 0; -1 = none).
void InitComboControl(QWidget* control, int maxLength, int capacity);
void AddControlString(QWidget* control, std::string_view text);
void AddDlgComboString(Tvxdialog& d, int id, std::string_view text);
void AddDlgListString(Tvxdialog& d, int id, std::string_view text);
void SetControlItemIndex(QWidget* control, int index);
void SetDlgComboSel(Tvxdialog& d, int id, int index);
void SetDlgListSel(Tvxdialog& d, int id, int index);
// Entries lo..hi of the table, then entry sel - lo selected when lo <= sel <= hi.
template <class Table>
void FillControlFromTable(QWidget* control, const Table& table, int lo, int hi, int sel) {
    for (int i = lo; i <= hi; ++i) AddControlString(control, table[std::size_t(i)].view());
    if (lo <= sel && sel <= hi) SetControlItemIndex(control, sel - lo);
}
// The same for a combo box item and a table of 20-character texts.
template <class Table>
void FillDlgComboFromTable(Tvxdialog& d, int id, const Table& table, int lo, int hi, int sel);
// The colour names 0..last (with their index when asked), then the selection.
void FillDlgColourCombo(Tvxdialog& d, int id, int last, bool withIndex, int sel);
// The opened list of a combo box item at least `factor` times as wide as
// the box itself: a narrow box beside other items still shows its entries
// in full when it opens.
void WidenDlgComboList(Tvxdialog& d, int id, int factor);

// --- reading -------------------------------------------------------------------
// At most n characters (255 reads 254), blanks trimmed at both ends.
std::string ReadDlgItemStr(Tvxdialog& d, int id, int n);
// A path field shows this machine's path of a stored name and gives back the
// stored form of what the user typed, cut to the field (ShownPath and
// StoredPath, foundation/files/path_map.h).
void SetDlgItemPath(Tvxdialog& d, int id, std::string_view storedPath, std::uint8_t maxLength);
std::string ReadDlgItemPath(Tvxdialog& d, int id, int n);
std::string ReadDlgItemStrRaw(Tvxdialog& d, int id, int n);
std::string WindowStr(QWidget* control);
// The text into a buffer of the size (zero-terminated, cut to size - 1);
// the number of characters copied.
int GetDlgItemTextMax(Tvxdialog& d, int id, char* buffer, int size);
// 0 unchecked, 1 checked, 2 grey; 0 for no check box.
int ReadDlgCheck(Tvxdialog& d, int id);
int GetWindowCheck(QWidget* control);
int GetDlgCheck(QWidget* itemwnd, int id);
bool ReadDlgItemChecked(Tvxdialog& d, int id);
// Through the record's control.
bool GetDlgItemChecked(const TDlgItemRec& rec);
int ReadDlgComboSel(Tvxdialog& d, int id);
int GetDlgComboSel(QWidget* itemwnd, int id);
std::string ReadDlgComboEntry(Tvxdialog& d, int id, int k);
// The selected index and its text, or -1 and the typed text (80 characters).
int ReadComboTextSel(Tvxdialog& d, int id, std::string& text);
int ReadComboText(QWidget* itemwnd, int id, std::string& text);
int ReadControlItemIndex(QWidget* control);
int GetControlItemIndex(QWidget* control);
int ReadControlSelection(QWidget* control, std::string& text);
int FindComboStringExact(QWidget* control, std::string_view text);
// The index (0..count) of the record whose control is the control; index
// stays as it is when there is none.
void FindItemOfControl(const TDlgItemArray& items, int count, const QWidget* control, int& index);

// --- validating reads ------------------------------------------------------------
// The reads of one dialog or page: each read clears ok and keeps the first
// failing item; Finish puts the focus on that item and answers ok.
struct TDialogReads {
    explicit TDialogReads(Tvxdialog& d) : dialog(d) {}
    bool Finish();
    Tvxdialog& dialog;
    bool ok = true;
    int errorId = 0;
};
// The value is stored even when it is out of range.
void ReadDlgRealInRange(Tvxdialog& d, int id, TReal6& value, const TReal6& lowest,
                        const TReal6& highest, bool& ok, int& errorId);
void ReadDlgRealChecked(Tvxdialog& d, int id, const TReal6& lowest, const TReal6& highest,
                        TReal6& value, int& errorId, bool& ok);
void ReadDlgLong(Tvxdialog& d, int id, std::int32_t& value, bool& ok, int& errorId);
void ReadDlgLongInRange(Tvxdialog& d, int id, std::int32_t& value, Extended lowest,
                        Extended highest, bool& ok, int& errorId);
// The variable is written only when the read succeeded.
void ReadDlgIntInRange(Tvxdialog& d, int id, std::int16_t& value, std::int16_t lowest,
                       std::int16_t highest, bool& ok, int& errorId);
void ReadDlgWordInRange(Tvxdialog& d, int id, std::uint16_t& value, std::uint16_t lowest,
                        std::uint16_t highest, bool& ok, int& errorId);
void ReadDlgByteInRange(Tvxdialog& d, int id, std::uint8_t& value, std::uint8_t lowest,
                        std::uint8_t highest, bool& ok, int& errorId);
void ReadDlgDigits(Tvxdialog& d, int id, int length, bool required, std::string& text, bool& ok,
                   int& errorId);
void ReadDlgTime(Tvxdialog& d, int id, TDaySeconds& secs, bool& ok, int& errorId);
// Skipped when ok is already false; the empty text gives 0.
void ReadDlgDate(Tvxdialog& d, int id, TPackedDate& date, TPackedDate lowest, TPackedDate highest,
                 bool& ok, int& errorId);
void ReadDlgDateTime(Tvxdialog& d, int id, TPackedDate& date, TDaySeconds& secs, TPackedDate lowest,
                     TPackedDate highest, bool& ok, int& errorId);

// Records a failure: the id when none is recorded yet, and the message.
void NoteInputError(int id, std::string_view message, int& errorId);

// Reports the first error of a read-back of the dialog.
void FocusDlgItemError(Tvxdialog& d, int id, bool show);
// Refuses an entry and says why: the message as the pending input error,
// shown at the item; false, for canclose to return.
bool RefuseDlgInput(Tvxdialog& d, int id, std::string_view message);

// The hint texts the item operations append.
std::string LengthHintText(int minLength, int maxLength);
std::string RangeHintText(std::string_view lowest, std::string_view highest);

template <class Table>
void FillDlgComboFromTable(Tvxdialog& d, int id, const Table& table, int lo, int hi, int sel) {
    FillControlFromTable(DlgItemControl(d, id), table, lo, hi, sel);
}

}  // namespace valdoran
