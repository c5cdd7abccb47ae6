#pragma once
// The list views and tree views of every element list and tree, made with
// the program's fixed settings, and the operations that fill, select and
// read them. Rows and nodes carry a 32-bit data word used as two 16-bit
// halves (low: usually an element number, high: a kind or row number);
// every callback gets the two halves of the selected row or node. Rows are
// numbered from 1 where an operation takes a row number n.
//
// Operations that take a control do nothing when it is none.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/drawing/canvas.h"
#include "platform/bitmap.h"
#include "platform/list_controls.h"

namespace valdoran {

class TWindow;

// The program's icon list as the creators take it: icon number k (from 1)
// is icons[k - 1]; numbers outside the table give no picture.
using TIconTable = std::span<const TBitmap>;

using TDataCallback = std::function<void(std::uint16_t low, std::uint16_t high)>;
using TEditedCallback =
    std::function<void(std::uint16_t low, std::uint16_t high, std::string& text)>;
using TTreePopupCallback =
    std::function<void(std::uint16_t low, std::uint16_t high, bool& handled)>;

constexpr std::uint16_t DataLow(std::uint32_t data) {
    return std::uint16_t(data & 0xFFFF);
}
constexpr std::uint16_t DataHigh(std::uint32_t data) {
    return std::uint16_t(data >> 16);
}

class tvxlistview {
  public:
    tvxlistview(TWindow& owner, int tag, bool sorted, bool readOnly);
    ~tvxlistview();
    TListControl control;
    TDataCallback click, doubleClick, popup;
    TEditedCallback edited;
    // Columns 1..40 whose texts are translated when rows are added.
    std::array<std::uint8_t, 41> translateColumn{};
};

class tvxtreeview {
  public:
    explicit tvxtreeview(TWindow& owner, int width = 0);
    tvxtreeview(QWidget* parent, int left, int top, int width, int height);
    TTreeControl control;
    TDataCallback click, doubleClick;
    TTreePopupCallback popup;
    TTreeControl::Node expanded = nullptr;  // the last node SelectTreeNodeByData expanded
};

using TListViewPtr = std::unique_ptr<tvxlistview>;
using TTreeViewPtr = std::unique_ptr<tvxtreeview>;

// Column captions 1..n (texts of up to 80) and widths in pixels; the
// alignments 0 left, 1 right, 2 centred (empty: all left).
struct TListViewColumns {
    std::vector<std::string> titles;
    std::vector<int> widths;
    std::vector<std::uint8_t> alignments;
};

// The creators translate the titles (while translation is on), free the
// list held in the variable and make the new one: white, grid lines, rows
// selected whole, one at a time; sorted by caption (column clicks off) or
// unsorted. With more than one column the list shows them in report view
// with a header, each column sized by the user between half and four times
// its width; with one it stays a plain list. The row height is 14 without a
// font, the font's absolute height with one (plus 3 for the read-only
// creators), used to scroll rows into view.

// A read-only list filling the owner, every column left-aligned.
tvxlistview& CreateListView(TWindow& owner, int tag, bool sorted, const TFont* font,
                            const TListViewColumns& columns, TDataCallback click,
                            TDataCallback doubleClick, TDataCallback popup, TListViewPtr& list);
// The same with the columns' own alignments.
tvxlistview& CreateListViewCols(TWindow& owner, int tag, bool sorted, const TFont* font,
                                const TListViewColumns& columns, TDataCallback click,
                                TDataCallback doubleClick, TDataCallback popup,
                                TListViewPtr& list);

// The extra settings of the icon lists. Placement (CreateIconListView):
// 5 fills the owner, 3 and 4 keep to its left or right edge with the width,
// any other places the list by the bounds. State icons: the list's pictures
// are icon numbers firstIcon .. firstIcon + iconCount - 1, row image index 0
// showing firstIcon.
struct TIconListOptions {
    bool autoSize = false;
    bool stateIcons = false;
    bool checkBoxes = false;
    bool hotTrack = false;
    int alignment = kPlaceFill;
    int left = 2, top = 2, width = 400, height = 400;
    int firstIcon = 1;
    int iconCount = 0;
    TIconTable icons;
};
// A read-only list with state icons, placed by the bounds unless it fills
// the owner.
tvxlistview& CreateIconListView(TWindow& owner, int tag, bool sorted,
                                const TIconListOptions& options, const TFont* font,
                                const TListViewColumns& columns, TDataCallback click,
                                TDataCallback doubleClick, TDataCallback popup,
                                TListViewPtr& list);

// A list filling the owner whose captions the user edits (a double click
// starts it) unless readOnly; the edited callback may change the new text.
// Every column left-aligned.
tvxlistview& CreateEditListView(TWindow& owner, int tag, bool sorted, bool readOnly,
                                const TFont* font, const TListViewColumns& columns,
                                TDataCallback click, TDataCallback doubleClick,
                                TDataCallback popup, TEditedCallback edited, TListViewPtr& list);
// The same with the columns' own alignments.
tvxlistview& CreateEditListViewCols(TWindow& owner, int tag, bool sorted, bool readOnly,
                                    const TFont* font, const TListViewColumns& columns,
                                    TDataCallback click, TDataCallback doubleClick,
                                    TDataCallback popup, TEditedCallback edited,
                                    TListViewPtr& list);
// CreateEditListView with hot tracking, check boxes and state icons (the
// placement and bounds of the options are not used: the list fills the owner).
tvxlistview& CreateEditIconListView(TWindow& owner, int tag, bool sorted, bool readOnly,
                                    const TFont* font, const TListViewColumns& columns,
                                    const TIconListOptions& options, TDataCallback click,
                                    TDataCallback doubleClick, TDataCallback popup,
                                    TEditedCallback edited, TListViewPtr& list);
void FreeListView(TListViewPtr& list);

// Captions of columns 1..n: titles[k - 1] for column k.
void SetListViewTitles(int n, std::span<const std::string> titles, tvxlistview* list);
// A row: caption = texts[0], columns 2..n = texts[1..n-1].
void AddListViewRow(tvxlistview* list, std::uint32_t data, std::span<const std::string> texts);
// The same for at most 13 texts of up to 80 characters, data = base +
// (rows before) x 65536.
void AddListViewRowIndexed(tvxlistview* list, std::uint16_t base,
                           std::span<const std::string> texts);
// The same with texts of up to 120 characters.
void AddListViewRowWide(tvxlistview* list, std::uint16_t base,
                        std::span<const std::string> texts);
// A row with caption, data word and picture (index into the list's
// pictures); newRow gets its index (from 0), -1 without a list.
void AddListViewItem(tvxlistview* list, std::string_view caption, std::uint32_t data,
                     int imageIndex, int& newRow);
void AddListViewSubItem(tvxlistview* list, int row, int column, std::string_view text);

std::string GetListViewCaption(const tvxlistview* list, int row);  // row from 0
// "" when the row has fewer sub-items (sub 0 is column 2).
std::string GetListViewSubItem(const tvxlistview* list, int row, int sub);
void SetListViewSubItem(tvxlistview* list, int row, int sub, std::string_view text);
// The halves of the selected row; both 0 without a selection.
void GetListViewData(const tvxlistview* list, std::uint16_t& low, std::uint16_t& high);
// Selects row n (0 counts as 1); beyond the end clears the selection.
void SetListViewIndex(tvxlistview* list, int n);
// Row n selected and, beyond row 11, scrolled into view; the selected row
// again clears the selection.
void SelectListViewRow(tvxlistview* list, int n);
// Scrolls down by n rows.
void ScrollListViewToRow(tvxlistview* list, int n);

// A read-only tree filling the owner; with icons its pictures are
// icons[number - 1] for each number of iconNumbers (picture index k of the
// nodes shows iconNumbers[k]). The selection stays visible.
tvxtreeview& CreateTreeView(TWindow& owner, bool autoSize, bool withIcons, const TFont* font,
                            std::span<const std::uint8_t> iconNumbers, TIconTable icons,
                            TDataCallback click, TDataCallback doubleClick,
                            TTreePopupCallback popup, TTreeViewPtr& tree);
// The same at the owner's left edge with the width.
tvxtreeview& CreateTreeViewLeft(TWindow& owner, bool autoSize, bool withIcons, const TFont* font,
                                std::span<const std::uint8_t> iconNumbers, TIconTable icons,
                                TDataCallback click, TDataCallback doubleClick,
                                TTreePopupCallback popup, int width, TTreeViewPtr& tree);
void FreeTreeView(TTreeViewPtr& tree);
// Translates the node texts while on (callers set it around a tree build).
extern bool TranslateTreeTexts;
// Nodes show picture image, and selectedImage while selected (-1: none).
TTreeControl::Node AddTreeChild(tvxtreeview* tree, TTreeControl::Node parent, std::string_view text,
                                std::uint32_t data, int image = -1, int selectedImage = -1);
TTreeControl::Node AddTreeSibling(tvxtreeview* tree, TTreeControl::Node sibling,
                                  std::string_view text, std::uint32_t data, int image = -1,
                                  int selectedImage = -1);
// AddTreeChild under node (asChild) or AddTreeSibling beside it; node
// becomes the new node.
void AddTreeNode(bool asChild, TTreeControl::Node& node, std::string_view text,
                 std::uint32_t data, int image, int selectedImage, tvxtreeview* tree);
void ClearTreeView(tvxtreeview* tree);
// Data 0 or below deselects and gives false; else the first node with the
// data is selected (with expand: the node expanded by the previous call
// collapsed, this one expanded); false when no node has it.
bool SelectTreeNodeByData(tvxtreeview* tree, std::int32_t data, bool expand);
// The context menu of a tree: tag 70 expands all nodes, tag 71 collapses all.
void TreeExpandCollapseClick(tvxtreeview* tree, int menuTag);

// Column width tables (1-based: entries 1..n).
void FillWordArray(std::span<std::uint16_t> table, int n, std::uint16_t value);
// Entries 1..n times the factor.
void ScaleWordArray(std::span<std::uint16_t> table, int n, std::uint8_t factor);
// Characters to pixels: entries 1..n times 8.
void ScaleColumnWidths(std::span<std::uint16_t> table, int n);
// The same on entries 0..n - 1.
void ScaleColumnWidthsFrom0(std::span<std::uint16_t> table, int n);
int SumWordArray(std::span<const std::uint16_t> table, int n);

// The look of a static text: horizontal code 1 right, 2 centred, else left
// (alignment 1, 2, 0); vertical code 1 or 2 as the layout, else 0; the two
// frame values 5 and 3 for horizontal codes below 3, else 1 and 0.
struct TTextAlignment {
    int alignment = 0;
    int layout = 0;
    int frameOuter = 0;
    int frameInner = 0;
    friend bool operator==(const TTextAlignment&, const TTextAlignment&) = default;
};
TTextAlignment MapTextAlignment(int horizontal, int vertical);

}  // namespace valdoran
