#pragma once
// The item records that describe a dialog: record 0 the dialog itself, the
// others its labels, inputs and buttons on a grid of columns and rows. A
// dialog builder fills them; the dialog's set-up scales each table once to
// pixels and creates one control per record.
//
// The records live in memory only (never in a file); the control fields are
// opaque references that the window layer fills.

#include <array>
#include <cstdint>

#include "foundation/drawing/colours.h"
#include "foundation/numbers/real6.h"
#include "foundation/text/short_string.h"

namespace valdoran {

struct TFont;
class IBitmap;

// Item kinds.
enum TDlgItemKind : std::uint16_t {
    dkNone = 0,
    dkLabel = 1,
    dkButton = 2,
    dkListBox = 3,
    dkComboBox = 4,
    dkEdit = 5,
    dkCheckBox = 6,
    dkRadioButton = 7,
    dkButton2 = 8,
    dkNumberEdit = 9,
    dkSpinEdit = 10,
    dkRadioGroup = 11,
    dkGroupBox = 12,
    dkHintLine = 13,  // the id of the hint line; no control of its own
    dkDatePicker = 14,
    dkRichText = 15,
};

// Style bits the control creators read.
inline constexpr std::uint32_t kStyleCentred = 0x1;         // label
inline constexpr std::uint32_t kStyleSorted = 0x2;          // list box
inline constexpr std::uint32_t kStyleDropDownList = 0x3;    // combo box: bits 0..1
inline constexpr std::uint32_t kStyleMultiLine = 0x4;       // edit (ES_MULTILINE)
inline constexpr std::uint32_t kStylePassword = 0x20;       // edit
inline constexpr std::uint32_t kStyleComboSorted = 0x100;   // combo box
inline constexpr std::uint32_t kStyleWantReturn = 0x1000;   // memo (ES_WANTRETURN)
inline constexpr std::uint32_t kStyleDisabled = 0x1000;     // single-line edit
inline constexpr std::uint32_t kStyleMultiSelect = 0x1000;  // list box
inline constexpr std::uint32_t kStyleThickFrame = 0x40000;  // memo: selection kept visible
inline constexpr std::uint32_t kStyleVScroll = 0x200000;
inline constexpr std::uint32_t kStyleChildTab = 0x40010000;  // WS_CHILD | WS_TABSTOP
inline constexpr std::uint32_t kStyleChildVScrollTab = 0x40210000;
inline constexpr std::uint32_t kStyleAutoCheckBox = 0x40010003;

struct TDlgItemRec {
    void* updown = nullptr;   // the up-down control of a spin item
    void* control = nullptr;  // the control made for the item
    std::uintptr_t handle = 0;
    std::int32_t altid = 0;  // after set-up: the logical id
    std::int32_t id = 0;     // the given id; after set-up the control's window id
    TColorRef colour = 0;    // background (text colour for buttons); 0 = default
    std::uint32_t style = 0;
    std::uint16_t kind = 0;
    std::int16_t x = 0;        // columns, pixels after scaling
    std::int16_t y = 0;        // row units, pixels after scaling
    std::int16_t width = 0;    // 0 = take cols
    std::uint16_t height = 0;  // rows / lines; combo boxes: drop-down lines
    std::uint16_t cols = 0;    // default width; edits: maximum input length
    TShortStr<80> caption;
    TReal6 minvalue;
    TReal6 maxvalue;
    TReal6 stepvalue;
    std::uint8_t popupmenu = 0;
    std::uint8_t groupitem = 0;  // index of the group box that is the parent
    std::uint8_t bevelkind = 0;  // the four style bytes: defaults 0, 1, 0, 0
    std::uint8_t border = 0;
    std::uint8_t bevelinner = 0;
    std::uint8_t bevelouter = 0;
    std::uint8_t align = 0;  // 5 = fill the parent
    TShortStr<255> hint;
    const TFont* font = nullptr;
    const IBitmap* picture = nullptr;
};

inline constexpr std::size_t kDlgItemCount = 141;
inline constexpr std::size_t kDlgPairRecords = 82;  // 41 pairs
inline constexpr std::size_t kDlgPairCount = 41;

using TDlgItemArray = std::array<TDlgItemRec, kDlgItemCount>;
using TDlgItemPairArray = std::array<TDlgItemRec, kDlgPairRecords>;

// The two records of pair i (0 holds the header in its first record).
inline TDlgItemRec& PairFirst(TDlgItemPairArray& a, std::size_t i) {
    return a[2 * i];
}
inline TDlgItemRec& PairSecond(TDlgItemPairArray& a, std::size_t i) {
    return a[2 * i + 1];
}

// The dialog style defaults of the four style bytes.
inline constexpr std::array<std::uint8_t, 4> kDlgStyleDefaults = {0, 1, 0, 0};

// Every field 0, then id, x = y = height = 1, cols = 10 and the style bytes.
void InitDlgItem(std::int32_t id, TDlgItemRec& rec);
// Record 0 initialised with id 0 and copied into the others; the header
// then 50 columns wide (width and cols) and 40 rows high.
void InitDlgItemTable(TDlgItemArray& items);
void InitDlgItemPairs(TDlgItemPairArray& pairs);

// Grid to pixels in 16-bit arithmetic: y by the row unit, x by the column
// width, the width (cols when 0) by the column width; the height by the row
// unit for the header and for heights above 1, else by the line height;
// combo boxes keep their height in lines; a multi-line edit gets one row
// unit more.
void ScaleDlgItem(int index, int colWidth, int lineHeight, TDlgItemRec& rec, int rowUnit);
void ScaleDlgItemTable(int colWidth, int lineHeight, int rowUnit, TDlgItemArray& items, int last);
void ScaleDlgItemPairs(int colWidth, int lineHeight, int rowUnit, TDlgItemPairArray& pairs,
                       int lastPair);

}  // namespace valdoran
