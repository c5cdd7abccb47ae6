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

#include "platform/list_controls.h"

namespace valdoran {

class TWindow;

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

// Frees the list held in the variable and creates a read-only list filling
// the owner; with more than one column in report view with its header.
tvxlistview& CreateListView(TWindow& owner, int tag, bool sorted, const TListViewColumns& columns,
                            TDataCallback click, TDataCallback doubleClick, TDataCallback popup,
                            TListViewPtr& list);
// The same with captions the user may edit unless readOnly.
tvxlistview& CreateEditListView(TWindow& owner, int tag, bool sorted, bool readOnly,
                                const TListViewColumns& columns, TDataCallback click,
                                TDataCallback doubleClick, TDataCallback popup,
                                TEditedCallback edited, TListViewPtr& list);
void FreeListView(TListViewPtr& list);

// A row: caption = texts[0], columns 2..n = texts[1..n-1].
void AddListViewRow(tvxlistview* list, std::uint32_t data, std::span<const std::string> texts);
// The same for at most 13 texts, data = base + (rows before) x 65536.
void AddListViewRowIndexed(tvxlistview* list, std::uint16_t base,
                           std::span<const std::string> texts);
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

// A read-only tree filling the owner, or at its left edge with the width.
tvxtreeview& CreateTreeView(TWindow& owner, TDataCallback click, TDataCallback doubleClick,
                            TTreePopupCallback popup, TTreeViewPtr& tree, int leftWidth = 0);
void FreeTreeView(TTreeViewPtr& tree);
// Translates the node texts while on (callers set it around a tree build).
extern bool TranslateTreeTexts;
TTreeControl::Node AddTreeChild(tvxtreeview* tree, TTreeControl::Node parent, std::string_view text,
                                std::uint32_t data);
TTreeControl::Node AddTreeSibling(tvxtreeview* tree, TTreeControl::Node sibling,
                                  std::string_view text, std::uint32_t data);
void ClearTreeView(tvxtreeview* tree);
// Data 0 or below deselects and gives false; else the first node with the
// data is selected (with expand: the node expanded by the previous call
// collapsed, this one expanded); false when no node has it.
bool SelectTreeNodeByData(tvxtreeview* tree, std::int32_t data, bool expand);
// The context menu of a tree: tag 70 expands all nodes, tag 71 collapses all.
void TreeExpandCollapseClick(tvxtreeview* tree, int menuTag);

// Column width tables (1-based: entries 1..n).
void FillWordArray(std::span<std::uint16_t> table, int n, std::uint16_t value);
// Characters to pixels: entries 1..n times 8.
void ScaleColumnWidths(std::span<std::uint16_t> table, int n);
int SumWordArray(std::span<const std::uint16_t> table, int n);

}  // namespace valdoran
