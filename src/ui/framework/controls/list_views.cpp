/*
 * Creates the program's list and tree views, connects their events and wraps access to their rows
 * and nodes. A creator frees the view its pointer holds, builds a new one and moves the callbacks
 * into it; an event then reads the 32-bit data of the selected entry and passes its two halves to
 * the callback. Callers thus recognise entries by the data stored with them rather than by
 * position. Without a view the access functions do nothing or return an empty result. The
 * functions at the end fill, scale and sum tables of 16-bit words, such as column widths.
 */
#include "ui/framework/controls/list_views.h"

#include <QPixmap>
#include <algorithm>
#include <cstdlib>

#include "foundation/messages/trace.h"
#include "foundation/text/short_string.h"
#include "foundation/text/text_hooks.h"
#include "platform/qt_canvas.h"
#include "ui/framework/window_switches.h"

namespace valdoran {

// A second switch for trees: node texts are translated only when both this and TranslationActive
// are set.
bool TranslateTreeTexts = false;

namespace {

std::string UiText(std::string_view text) {
    return TranslationActive ? ApplyTranslateHook(text) : std::string(text);
}

// The callback is a copy: it may free the list it came from.
void Report(const tvxlistview* list, TDataCallback callback) {
    // Without a selected row the callback is not called, so a click on empty space reports nothing
    // when no row is selected.
    if (!list || !callback) return;
    const int row = list->control.Selected();
    if (row < 0) return;
    const std::uint32_t data = list->control.Data(row);
    callback(DataLow(data), DataHigh(data));
}

// The handlers keep a plain pointer to the list. That holds because the list owns the control that
// stores them and sits behind a unique_ptr, so its address does not change. The callbacks are
// looked up at the event, so one assigned later takes effect.
void Bind(tvxlistview& list) {
    tvxlistview* raw = &list;
    list.control.onClick = [raw] { Report(raw, raw->click); };
    list.control.onDoubleClick = [raw] { Report(raw, raw->doubleClick); };
    list.control.onPopup = [raw] { Report(raw, raw->popup); };
    // text is passed on by reference, so the callback can change what was typed. The callback is
    // copied first because it may free the list that holds it.
    list.control.onEdited = [raw](std::string& text) {
        const int row = raw->control.Selected();
        if (!raw->edited || row < 0) return;
        const std::uint32_t data = raw->control.Data(row);
        const TEditedCallback edited = raw->edited;
        edited(DataLow(data), DataHigh(data), text);
    };
}

void SetUpColumns(tvxlistview& list, const TListViewColumns& columns, bool ownAlignments) {
    std::vector<TListColumn> cols;
    for (std::size_t k = 0; k < columns.titles.size(); ++k) {
        TListColumn c;
        c.caption = UiText(columns.titles[k]);
        // The title list decides the number of columns; widths and alignments may be shorter. A
        // column without a width gets 80, one without an alignment of its own gets 0.
        c.width = k < columns.widths.size() ? columns.widths[k] : 80;
        c.alignment =
            ownAlignments && k < columns.alignments.size() ? columns.alignments[k] : 0;
        cols.push_back(c);
    }
    list.control.SetColumns(cols);
}

// Icon numbers count from 1, positions in the result from 0. With a table of 5 icons, first 3 and
// count 4 give icons 3, 4 and 5 and one empty picture; the empty one keeps the positions of any
// that follow.
std::vector<QPixmap> Pictures(TIconTable icons, int first, int count) {
    std::vector<QPixmap> pictures;
    for (int number = first; number < first + count; ++number)
        pictures.push_back(number >= 1 && number <= int(icons.size())
                               ? QPixmap::fromImage(icons[std::size_t(number - 1)].Image())
                               : QPixmap());
    return pictures;
}

// What the creators share; editing: one of the creators that allow editing.
struct TCreation {
    // The creators fill these fields by position, as in {readOnly, true, false, font}. Changing
    // the order of the three flags would still compile and silently swap their meaning.
    bool readOnly = true;
    bool editing = false;
    bool ownAlignments = false;
    const TFont* font = nullptr;
};

tvxlistview& Create(TWindow& owner, int tag, bool sorted, const TCreation& how,
                    const TListViewColumns& columns, TDataCallback click,
                    TDataCallback doubleClick, TDataCallback popup, TEditedCallback edited,
                    TListViewPtr& list) {
    // Freed before the new list is made: the assignment alone would build the new control while
    // the old one still exists in the owner.
    FreeListView(list);
    list = std::make_unique<tvxlistview>(owner, tag, sorted, how.readOnly);
    list->click = std::move(click);
    list->doubleClick = std::move(doubleClick);
    list->popup = std::move(popup);
    list->edited = std::move(edited);
    Bind(*list);
    list->control.SetHotTrack(false);
    if (how.font) {
        list->control.SetFont(QtCanvas::MakeQFont(*how.font));
        // The height may be negative, hence abs. A font height of -16 gives rows of 19 pixels, or
        // 16 in a list from the editing creators. SelectListViewRow and ScrollListViewToRow
        // compute their distances from this value.
        list->control.rowHeight = std::abs(how.font->height) + (how.editing ? 0 : 3);
    } else {
        list->control.rowHeight = 14;
    }
    SetUpColumns(*list, columns, how.ownAlignments);
    return *list;
}

void ApplyIconOptions(tvxlistview& list, const TIconListOptions& o) {
    // Replaces the hot tracking that Create switched off. Pictures are set only with stateIcons;
    // otherwise the icon table is not read.
    list.control.SetHotTrack(o.hotTrack);
    list.control.SetCheckBoxes(o.checkBoxes);
    if (o.stateIcons) list.control.SetImages(Pictures(o.icons, o.firstIcon, o.iconCount));
    list.control.autoSize = o.autoSize;
}

void ApplyTreeIcons(tvxtreeview& tree, bool withIcons, const TFont* font,
                    std::span<const std::uint8_t> numbers, TIconTable icons) {
    // The font applies with or without icons, so it comes before the early return.
    if (font) tree.control.SetFont(QtCanvas::MakeQFont(*font));
    if (!withIcons) return;
    std::vector<QPixmap> pictures;
    // The numbers choose and order the pictures: {4, 0, 2} gives icon 4, an empty picture and icon
    // 2. Numbers outside the table keep their position as empty pictures.
    for (std::uint8_t number : numbers)
        pictures.push_back(number >= 1 && number <= icons.size()
                               ? QPixmap::fromImage(icons[std::size_t(number - 1)].Image())
                               : QPixmap());
    tree.control.SetImages(std::move(pictures));
}

std::uint32_t NodeData(const tvxtreeview* tree, TTreeControl::Node node) {
    return tree->control.Data(node);
}

}  // namespace

tvxlistview::tvxlistview(TWindow& owner, int tag, bool sorted, bool readOnly)
    : control(owner, tag, sorted, readOnly) {}

tvxlistview::~tvxlistview() {
    TraceIf(WindowTraceSwitch, "tvxlistview destroy");
}

tvxtreeview::tvxtreeview(TWindow& owner, int width) : control(owner, width) {}
tvxtreeview::tvxtreeview(QWidget* parent, int left, int top, int width, int height)
    : control(parent, left, top, width, height) {}

tvxlistview& CreateListView(TWindow& owner, int tag, bool sorted, const TFont* font,
                            const TListViewColumns& columns, TDataCallback click,
                            TDataCallback doubleClick, TDataCallback popup, TListViewPtr& list) {
    return Create(owner, tag, sorted, {true, false, false, font}, columns, std::move(click),
                  std::move(doubleClick), std::move(popup), nullptr, list);
}

tvxlistview& CreateListViewCols(TWindow& owner, int tag, bool sorted, const TFont* font,
                                const TListViewColumns& columns, TDataCallback click,
                                TDataCallback doubleClick, TDataCallback popup,
                                TListViewPtr& list) {
    // Differs from CreateListView in the third flag alone, which makes the columns use their own
    // alignments.
    return Create(owner, tag, sorted, {true, false, true, font}, columns, std::move(click),
                  std::move(doubleClick), std::move(popup), nullptr, list);
}

tvxlistview& CreateIconListView(TWindow& owner, int tag, bool sorted,
                                const TIconListOptions& options, const TFont* font,
                                const TListViewColumns& columns, TDataCallback click,
                                TDataCallback doubleClick, TDataCallback popup,
                                TListViewPtr& list) {
    tvxlistview& made = Create(owner, tag, sorted, {true, false, false, font}, columns,
                               std::move(click), std::move(doubleClick), std::move(popup),
                               nullptr, list);
    ApplyIconOptions(made, options);
    // A filling list keeps the place it got when it was made. Left and right are passed on, and
    // any other alignment means placing by the bounds.
    if (options.alignment != kPlaceFill)
        made.control.Place(options.alignment == kPlaceLeft || options.alignment == kPlaceRight
                               ? options.alignment
                               : kPlaceByBounds,
                           options.left, options.top, options.width, options.height);
    return made;
}

tvxlistview& CreateEditListView(TWindow& owner, int tag, bool sorted, bool readOnly,
                                const TFont* font, const TListViewColumns& columns,
                                TDataCallback click, TDataCallback doubleClick,
                                TDataCallback popup, TEditedCallback edited, TListViewPtr& list) {
    return Create(owner, tag, sorted, {readOnly, true, false, font}, columns, std::move(click),
                  std::move(doubleClick), std::move(popup), std::move(edited), list);
}

tvxlistview& CreateEditListViewCols(TWindow& owner, int tag, bool sorted, bool readOnly,
                                    const TFont* font, const TListViewColumns& columns,
                                    TDataCallback click, TDataCallback doubleClick,
                                    TDataCallback popup, TEditedCallback edited,
                                    TListViewPtr& list) {
    return Create(owner, tag, sorted, {readOnly, true, true, font}, columns, std::move(click),
                  std::move(doubleClick), std::move(popup), std::move(edited), list);
}

tvxlistview& CreateEditIconListView(TWindow& owner, int tag, bool sorted, bool readOnly,
                                    const TFont* font, const TListViewColumns& columns,
                                    const TIconListOptions& options, TDataCallback click,
                                    TDataCallback doubleClick, TDataCallback popup,
                                    TEditedCallback edited, TListViewPtr& list) {
    tvxlistview& made = Create(owner, tag, sorted, {readOnly, true, false, font}, columns,
                               std::move(click), std::move(doubleClick), std::move(popup),
                               std::move(edited), list);
    // Takes tracking, check boxes, pictures and automatic size from the options; their alignment
    // and bounds are read only by CreateIconListView.
    ApplyIconOptions(made, options);
    return made;
}

void FreeListView(TListViewPtr& list) {
    // reset empties the pointer before it deletes the list, so code running during the destruction
    // already finds no list there.
    list.reset();
}

void SetListViewTitles(int n, std::span<const std::string> titles, tvxlistview* list) {
    if (!list) return;
    // Columns count from 1, titles from 0; the shorter of n and the titles ends the loop. The
    // captions go in as given, while those set at creation pass through the translation.
    for (int k = 1; k <= n && k <= int(titles.size()); ++k)
        list->control.SetColumnCaption(k, titles[std::size_t(k - 1)]);
}

void AddListViewRow(tvxlistview* list, std::uint32_t data, std::span<const std::string> texts) {
    if (!list || texts.empty()) return;
    // The first text is column 1 and goes in untranslated. texts[1] becomes column 2, and so on,
    // which is the number that AddListViewSubItem checks for translation. Without texts no row is
    // added.
    const int row = list->control.AddRow(texts[0], data);
    for (std::size_t k = 1; k < texts.size(); ++k)
        AddListViewSubItem(list, row, int(k) + 1, texts[k]);
}

namespace {

void AddIndexedRow(tvxlistview* list, std::uint16_t base, std::span<const std::string> texts,
                   std::size_t capacity) {
    if (!list) return;
    // Base in the low half, the number of rows before the addition in the high half: base 7 with
    // two rows present gives 2 * 65536 + 7 = 131079. The base cannot carry into the high half;
    // from 65536 rows on the row number starts again at 0.
    const std::uint32_t data =
        std::uint32_t(base) + std::uint32_t(list->control.RowCount()) * 65536u;
    std::vector<std::string> clipped;
    // At most 13 texts are taken, each clipped to capacity. The min is needed because first() must
    // not ask for more than the span holds.
    for (const std::string& text : texts.first(std::min<std::size_t>(texts.size(), 13)))
        clipped.push_back(ClipText(text, capacity));
    AddListViewRow(list, data, clipped);
}

}  // namespace

void AddListViewRowIndexed(tvxlistview* list, std::uint16_t base,
                           std::span<const std::string> texts) {
    AddIndexedRow(list, base, texts, 80);
}

void AddListViewRowWide(tvxlistview* list, std::uint16_t base,
                        std::span<const std::string> texts) {
    AddIndexedRow(list, base, texts, 120);
}

void AddListViewItem(tvxlistview* list, std::string_view caption, std::uint32_t data,
                     int imageIndex, int& newRow) {
    // Without a list newRow becomes -1, so the caller's variable never keeps an older row number.
    newRow = list ? list->control.AddRow(caption, data, imageIndex) : -1;
}

void AddListViewSubItem(tvxlistview* list, int row, int column, std::string_view text) {
    if (!list) return;
    // The column selects only the translation flag and is not passed to AddSubItem, so the
    // sub-items of a row must be added in column order. Columns outside 1..40 are never
    // translated.
    const bool translate =
        column >= 1 && column <= 40 && list->translateColumn[std::size_t(column)];
    list->control.AddSubItem(row, translate ? UiText(text) : std::string(text));
}

std::string GetListViewCaption(const tvxlistview* list, int row) {
    return list ? list->control.Caption(row) : std::string();
}

std::string GetListViewSubItem(const tvxlistview* list, int row, int sub) {
    return list ? list->control.SubItem(row, sub) : std::string();
}

void SetListViewSubItem(tvxlistview* list, int row, int sub, std::string_view text) {
    if (list) list->control.SetSubItem(row, sub, text);
}

void GetListViewData(const tvxlistview* list, std::uint16_t& low, std::uint16_t& high) {
    // Both stay 0 when nothing is selected, which looks the same as a selected row whose data is
    // 0.
    low = high = 0;
    if (!list) return;
    const int row = list->control.Selected();
    if (row < 0) return;
    const std::uint32_t data = list->control.Data(row);
    low = DataLow(data);
    high = DataHigh(data);
}

void SetListViewIndex(tvxlistview* list, int n) {
    if (!list) return;
    // n counts from 1: 3 selects row 2, while 1, 0 and negative numbers all select row 0. Unlike
    // SelectListViewRow, it does not compare n with the row count.
    list->control.Select(std::max(n, 1) - 1);
}

void SelectListViewRow(tvxlistview* list, int n) {
    if (!list) return;
    const int p = std::max(n, 1) - 1;
    TListControl& c = list->control;
    if (c.RowCount() == 0 || p >= c.RowCount()) {
        c.ClearSelection();
        return;
    }
    // Choosing the selected row again clears the selection, so repeating a call with the same n
    // switches it on and off. An n past the last row clears it too.
    if (c.Selected() == p) {
        c.ClearSelection();
        return;
    }
    c.Select(p);
    // The first eleven rows are selected without scrolling. For n = 13, p is 12, and rows of 14
    // pixels give a distance of 168.
    if (p > 10) c.ScrollBy(p * c.rowHeight);
}

void ScrollListViewToRow(tvxlistview* list, int n) {
    if (list) list->control.ScrollBy(n * list->control.rowHeight);
}

namespace {

tvxtreeview& MakeTree(TWindow& owner, int leftWidth, TDataCallback click,
                      TDataCallback doubleClick, TTreePopupCallback popup, TTreeViewPtr& tree) {
    FreeTreeView(tree);
    tree = std::make_unique<tvxtreeview>(owner, leftWidth);
    tvxtreeview* raw = tree.get();
    raw->click = std::move(click);
    raw->doubleClick = std::move(doubleClick);
    raw->popup = std::move(popup);
    // The callbacks are copies: they may free the tree they came from.
    auto halves = [raw](TDataCallback callback) {
        // The selection is read when the event arrives, and nothing of the tree is used after the
        // callback, which may have freed it.
        if (!callback) return;
        const std::uint32_t data = NodeData(raw, raw->control.Selected());
        callback(DataLow(data), DataHigh(data));
    };
    // A handler is installed only for a callback given at creation. One of these can be exchanged
    // later, as it is looked up at each event, but a callback added where there was none is not
    // reached.
    if (raw->click) raw->control.onClick = [raw, halves] { halves(raw->click); };
    if (raw->doubleClick) raw->control.onDoubleClick = [raw, halves] { halves(raw->doubleClick); };
    if (raw->popup)
        raw->control.onPopup = [raw](bool& handled) {
            const std::uint32_t data = NodeData(raw, raw->control.Selected());
            const TTreePopupCallback callback = raw->popup;
            // handled goes through by reference, so the callback's answer gets back to the
            // control.
            callback(DataLow(data), DataHigh(data), handled);
        };
    return *raw;
}

}  // namespace

tvxtreeview& CreateTreeView(TWindow& owner, bool autoSize, bool withIcons, const TFont* font,
                            std::span<const std::uint8_t> iconNumbers, TIconTable icons,
                            TDataCallback click, TDataCallback doubleClick,
                            TTreePopupCallback popup, TTreeViewPtr& tree) {
    tvxtreeview& made =
        MakeTree(owner, 0, std::move(click), std::move(doubleClick), std::move(popup), tree);
    ApplyTreeIcons(made, withIcons, font, iconNumbers, icons);
    made.control.autoSize = autoSize;
    return made;
}

tvxtreeview& CreateTreeViewLeft(TWindow& owner, bool autoSize, bool withIcons, const TFont* font,
                                std::span<const std::uint8_t> iconNumbers, TIconTable icons,
                                TDataCallback click, TDataCallback doubleClick,
                                TTreePopupCallback popup, int width, TTreeViewPtr& tree) {
    // At least 1, because 0 is the width with which CreateTreeView asks for a tree that is not
    // docked left.
    tvxtreeview& made = MakeTree(owner, std::max(width, 1), std::move(click),
                                 std::move(doubleClick), std::move(popup), tree);
    ApplyTreeIcons(made, withIcons, font, iconNumbers, icons);
    made.control.autoSize = autoSize;
    return made;
}

void FreeTreeView(TTreeViewPtr& tree) {
    tree.reset();
}

TTreeControl::Node AddTreeChild(tvxtreeview* tree, TTreeControl::Node parent, std::string_view text,
                                std::uint32_t data, int image, int selectedImage) {
    if (!tree) return nullptr;
    return tree->control.AddChild(parent, TranslateTreeTexts ? UiText(text) : std::string(text),
                                  data, image, selectedImage);
}

TTreeControl::Node AddTreeSibling(tvxtreeview* tree, TTreeControl::Node sibling,
                                  std::string_view text, std::uint32_t data, int image,
                                  int selectedImage) {
    if (!tree) return nullptr;
    return tree->control.AddSibling(sibling, TranslateTreeTexts ? UiText(text) : std::string(text),
                                    data, image, selectedImage);
}

void AddTreeNode(bool asChild, TTreeControl::Node& node, std::string_view text,
                 std::uint32_t data, int image, int selectedImage, tvxtreeview* tree) {
    if (!tree) return;
    // node is input and output: it becomes the new node, so a following call with asChild nests
    // below it and one without puts the next node beside it. Without a tree it keeps its value.
    node = asChild ? AddTreeChild(tree, node, text, data, image, selectedImage)
                   : AddTreeSibling(tree, node, text, data, image, selectedImage);
}

void ClearTreeView(tvxtreeview* tree) {
    if (!tree) return;
    tree->control.Clear();
    // The remembered node is gone after Clear; keeping it would make the next SelectTreeNodeByData
    // collapse a node that no longer exists.
    tree->expanded = nullptr;
}

bool SelectTreeNodeByData(tvxtreeview* tree, std::int32_t data, bool expand) {
    if (!tree) return false;
    // 0 and negative values mean "select nothing", so a node whose data is 0 cannot be found this
    // way. If several nodes carry the same data, the first in the order of AllNodes is taken.
    if (data <= 0) {
        tree->control.ClearSelection();
        return false;
    }
    for (TTreeControl::Node node : tree->control.AllNodes()) {
        if (tree->control.Data(node) != std::uint32_t(data)) continue;
        tree->control.Select(node);
        if (expand) {
            // Collapsing comes before expanding: when the remembered node is the one found, it
            // ends up open. Only the node opened last from here is collapsed, not others the user
            // opened.
            if (tree->expanded) tree->control.Expand(tree->expanded, false);
            tree->control.Expand(node, true);
            tree->expanded = node;
        }
        return true;
    }
    return false;
}

void TreeExpandCollapseClick(tvxtreeview* tree, int menuTag) {
    if (!tree) return;
    // Tag 70 opens all nodes, 71 closes them; other tags do nothing.
    if (menuTag == 70) tree->control.ExpandAll(true);
    if (menuTag == 71) tree->control.ExpandAll(false);
}

void FillWordArray(std::span<std::uint16_t> table, int n, std::uint16_t value) {
    // Counts from 1 and leaves element 0 alone, as do the other table functions except
    // ScaleColumnWidthsFrom0. An n past the end stops at the table's last element.
    for (int k = 1; k <= n && k < int(table.size()); ++k) table[std::size_t(k)] = value;
}

// Results are cut to 16 bits: 8191 still gives 65528, but 8192 * 8 = 65536 becomes 0.
void ScaleColumnWidths(std::span<std::uint16_t> table, int n) {
    for (int k = 1; k <= n && k < int(table.size()); ++k)
        table[std::size_t(k)] = std::uint16_t(table[std::size_t(k)] * 8);
}

// The product is formed as int and then cut to 16 bits, so 300 * 255 = 76500 is stored as 10964.
void ScaleWordArray(std::span<std::uint16_t> table, int n, std::uint8_t factor) {
    for (int k = 1; k <= n && k < int(table.size()); ++k)
        table[std::size_t(k)] = std::uint16_t(table[std::size_t(k)] * factor);
}

// Works on elements 0 to n - 1, for tables whose first column is element 0.
void ScaleColumnWidthsFrom0(std::span<std::uint16_t> table, int n) {
    for (int k = 0; k < n && k < int(table.size()); ++k)
        table[std::size_t(k)] = std::uint16_t(table[std::size_t(k)] * 8);
}

// Horizontal codes from 3 up give alignment 0 with the narrow frame: 4 with vertical 2 yields
// alignment 0, layout 2 and frames 1 and 0, while horizontal 0 gives the same alignment with
// frames 5 and 3.
TTextAlignment MapTextAlignment(int horizontal, int vertical) {
    TTextAlignment a;
    a.alignment = horizontal == 1 ? 1 : horizontal == 2 ? 2 : 0;
    a.layout = vertical == 1 || vertical == 2 ? vertical : 0;
    const bool framed = horizontal < 3;
    a.frameOuter = framed ? 5 : 1;
    a.frameInner = framed ? 3 : 0;
    return a;
}

int SumWordArray(std::span<const std::uint16_t> table, int n) {
    // Summed as int, so the total may exceed a word: two widths of 40000 give 80000.
    int sum = 0;
    for (int k = 1; k <= n && k < int(table.size()); ++k) sum += table[std::size_t(k)];
    return sum;
}

}  // namespace valdoran
