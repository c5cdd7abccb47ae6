#pragma once
// Filling a dialog's item records: the header, one item of any kind, the
// helpers for labels, inputs and buttons, and the standard button rows.
// Sizes are in columns and rows; texts longer than a field are cut.
//
// Ids: labels and group boxes added by the helpers get 200 + n, inputs and
// buttons 300 + n; the standard buttons have fixed ids (kIdOk ...).

#include <cstdint>
#include <string_view>

#include "foundation/dialogs/dialog_items.h"

namespace valdoran {

inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;
inline constexpr int kIdYes = 6;
inline constexpr int kIdNo = 7;
inline constexpr int kIdExtra = 11;
inline constexpr int kIdHelp = 12;
inline constexpr int kIdHintLine = 13;
inline constexpr int kIdOkWeiter = 116;
inline constexpr int kLabelIdBase = 200;
inline constexpr int kInputIdBase = 300;

void SetDlgHeader(int width, int height, std::string_view caption, TDlgItemRec& header);
void SetDlgHeaderAt(int x, int y, int width, int height, std::string_view caption,
                    TDlgItemRec& header);

// kind, x, y, id, cols and height each only when not 0; width := cols
// always; the caption only when not empty; the style by the kind.
void AddDlgItem(int x, int y, int id, int kind, int width, int height, std::string_view caption,
                std::uint32_t style, TDlgItemRec& rec);
void SetDlgItemCaptionHint(TDlgItemRec& rec, std::string_view caption, std::string_view hint);

void AddDlgLabel(int x, int y, int n, int width, std::string_view caption, TDlgItemRec& rec);
void AddDlgGroupBox(int x, int y, int n, int width, int height, std::string_view caption,
                    TDlgItemRec& rec);
void AddDlgEdit(int x, int y, int n, int width, std::string_view text, TDlgItemRec& rec);
void AddDlgEmptyEdit(int x, int y, int n, int width, TDlgItemRec& rec);
void AddDlgMemo(int x, int y, int n, int width, int lines, std::string_view text, TDlgItemRec& rec);
void AddDlgNumberEdit(int x, int y, int n, int width, std::string_view text, TDlgItemRec& rec);
void AddDlgSpinEdit(int x, int y, int n, int width, std::int32_t lowest, std::int32_t highest,
                    std::string_view caption, TDlgItemRec& rec);
void AddDlgCheckBox(int x, int y, int n, int width, std::string_view caption, TDlgItemRec& rec);
void AddDlgRadioButton(int x, int y, int n, int width, std::string_view caption, TDlgItemRec& rec);
void AddDlgComboBox(int x, int y, int n, int width, int lines, std::uint32_t style,
                    TDlgItemRec& rec);
void AddDlgDropDownList(int x, int y, int n, int width, int lines, TDlgItemRec& rec);
void AddDlgListBox(int x, int y, int n, int width, int lines, std::uint32_t style,
                   TDlgItemRec& rec);
// Centred: x is the centre (left = x - width / 2).
void AddDlgButton(bool centred, int x, int y, int n, int width, std::string_view caption,
                  TDlgItemRec& rec);
void AddDlgButtonAt(int x, int y, int id, int width, int height, std::string_view caption,
                    TDlgItemRec& rec);
void AddDlgButtonCentred(int x, int y, int id, int width, int height, std::string_view caption,
                         TDlgItemRec& rec);
// Height 2, centred on x; width the caption's (translated) length within
// 10..25 columns, 10 without translation.
void AddDlgStdButton(int x, int y, int id, std::string_view caption, TDlgItemRec& rec);
void AddDlgOkButton(int x, int y, TDlgItemRec& rec);
void AddDlgCancelButton(int x, int y, TDlgItemRec& rec);
void AddDlgHelpButton(int x, int y, TDlgItemRec& rec);
void AddDlgWeiterButton(int x, int y, TDlgItemRec& rec);

// "OK" and cancel at 1/3 and 2/3 of the width w; when the help buttons are
// on and the dialog asked for help, "OK", cancel and help at 1/4, 2/4, 3/4
// and count grows by one (the caller counted two). The help request is
// consumed.
void AddDlgStdButtons(int w, int y, int first, int& count, TDlgItemArray& items);
// The same into the second records of pairs first .. first + 2.
void AddPairedDlgStdButtons(int w, int y, int first, int& count, TDlgItemPairArray& pairs);
void AddDlgButtonRow3(int w, int y, int first, std::string_view c1, std::string_view c2,
                      std::string_view c3, int id1, int id2, int id3, TDlgItemArray& items);
void AddDlgButtonRow4(int w, int y, int first, std::string_view c1, std::string_view c2,
                      std::string_view c3, std::string_view c4, int id1, int id2, int id3, int id4,
                      TDlgItemArray& items);

// Columns of a caption (translated length within 10..25) and of a text
// (translated length, 2 more below 5 characters, at most max).
int GetCaptionColumns(std::string_view caption);
int GetTextColumns(std::string_view text, int max);

}  // namespace valdoran
