#include "ui/framework/controls/list_views.h"

#include <algorithm>

#include "foundation/messages/trace.h"
#include "foundation/text/text_hooks.h"
#include "ui/framework/window_switches.h"

namespace valdoran {

bool TranslateTreeTexts = false;

namespace {

std::string UiText(std::string_view text) {
    return TranslationActive ? ApplyTranslateHook(text) : std::string(text);
}

void Report(const tvxlistview* list, const TDataCallback& callback) {
    if (!list || !callback) return;
    const int row = list->control.Selected();
    if (row < 0) return;
    const std::uint32_t data = list->control.Data(row);
    callback(DataLow(data), DataHigh(data));
}

void Bind(tvxlistview& list) {
    tvxlistview* raw = &list;
    list.control.onClick = [raw] { Report(raw, raw->click); };
    list.control.onDoubleClick = [raw] { Report(raw, raw->doubleClick); };
    list.control.onPopup = [raw] { Report(raw, raw->popup); };
    list.control.onEdited = [raw](std::string& text) {
        const int row = raw->control.Selected();
        if (!raw->edited || row < 0) return;
        const std::uint32_t data = raw->control.Data(row);
        raw->edited(DataLow(data), DataHigh(data), text);
    };
}

void SetUpColumns(tvxlistview& list, const TListViewColumns& columns) {
    std::vector<TListColumn> cols;
    for (std::size_t k = 0; k < columns.titles.size(); ++k) {
        TListColumn c;
        c.caption = UiText(columns.titles[k]);
        c.width = k < columns.widths.size() ? columns.widths[k] : 80;
        c.alignment = k < columns.alignments.size() ? columns.alignments[k] : 0;
        cols.push_back(c);
    }
    list.control.SetColumns(cols);
}

std::uint32_t NodeData(const tvxtreeview* tree, TTreeControl::Node node) {
    return tree->control.Data(node);
}

}  // namespace

tvxlistview::tvxlistview(TWindow& owner, int tag, bool sorted, bool readOnly)
    : control(owner, tag, sorted, readOnly) {}

tvxtreeview::tvxtreeview(TWindow& owner, int width) : control(owner, width) {}
tvxtreeview::tvxtreeview(QWidget* parent, int left, int top, int width, int height)
    : control(parent, left, top, width, height) {}

tvxlistview& CreateEditListView(TWindow& owner, int tag, bool sorted, bool readOnly,
                                const TListViewColumns& columns, TDataCallback click,
                                TDataCallback doubleClick, TDataCallback popup,
                                TEditedCallback edited, TListViewPtr& list) {
    FreeListView(list);
    list = std::make_unique<tvxlistview>(owner, tag, sorted, readOnly);
    list->click = std::move(click);
    list->doubleClick = std::move(doubleClick);
    list->popup = std::move(popup);
    list->edited = std::move(edited);
    Bind(*list);
    SetUpColumns(*list, columns);
    return *list;
}

tvxlistview& CreateListView(TWindow& owner, int tag, bool sorted, const TListViewColumns& columns,
                            TDataCallback click, TDataCallback doubleClick, TDataCallback popup,
                            TListViewPtr& list) {
    return CreateEditListView(owner, tag, sorted, true, columns, std::move(click),
                              std::move(doubleClick), std::move(popup), nullptr, list);
}

void FreeListView(TListViewPtr& list) {
    if (list) TraceIf(WindowTraceSwitch, "tvxlistview destroy");
    list.reset();
}

void AddListViewRow(tvxlistview* list, std::uint32_t data, std::span<const std::string> texts) {
    if (!list || texts.empty()) return;
    const int row = list->control.AddRow(texts[0], data);
    for (std::size_t k = 1; k < texts.size(); ++k)
        AddListViewSubItem(list, row, int(k) + 1, texts[k]);
}

void AddListViewRowIndexed(tvxlistview* list, std::uint16_t base,
                           std::span<const std::string> texts) {
    if (!list) return;
    const std::uint32_t data =
        std::uint32_t(base) + std::uint32_t(list->control.RowCount()) * 65536u;
    AddListViewRow(list, data, texts.first(std::min<std::size_t>(texts.size(), 13)));
}

void AddListViewSubItem(tvxlistview* list, int row, int column, std::string_view text) {
    if (!list) return;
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
    if (c.Selected() == p) {
        c.ClearSelection();
        return;
    }
    c.Select(p);
    if (p > 10) c.ScrollBy(p * c.rowHeight);
}

void ScrollListViewToRow(tvxlistview* list, int n) {
    if (list) list->control.ScrollBy(n * list->control.rowHeight);
}

tvxtreeview& CreateTreeView(TWindow& owner, TDataCallback click, TDataCallback doubleClick,
                            TTreePopupCallback popup, TTreeViewPtr& tree, int leftWidth) {
    FreeTreeView(tree);
    tree = std::make_unique<tvxtreeview>(owner, leftWidth);
    tvxtreeview* raw = tree.get();
    raw->click = std::move(click);
    raw->doubleClick = std::move(doubleClick);
    raw->popup = std::move(popup);
    auto halves = [raw](const TDataCallback& callback) {
        if (!callback) return;
        const std::uint32_t data = NodeData(raw, raw->control.Selected());
        callback(DataLow(data), DataHigh(data));
    };
    if (raw->click) raw->control.onClick = [raw, halves] { halves(raw->click); };
    if (raw->doubleClick) raw->control.onDoubleClick = [raw, halves] { halves(raw->doubleClick); };
    if (raw->popup)
        raw->control.onPopup = [raw](bool& handled) {
            const std::uint32_t data = NodeData(raw, raw->control.Selected());
            raw->popup(DataLow(data), DataHigh(data), handled);
        };
    return *raw;
}

void FreeTreeView(TTreeViewPtr& tree) {
    tree.reset();
}

TTreeControl::Node AddTreeChild(tvxtreeview* tree, TTreeControl::Node parent, std::string_view text,
                                std::uint32_t data) {
    if (!tree) return nullptr;
    return tree->control.AddChild(parent, TranslateTreeTexts ? UiText(text) : std::string(text),
                                  data);
}

TTreeControl::Node AddTreeSibling(tvxtreeview* tree, TTreeControl::Node sibling,
                                  std::string_view text, std::uint32_t data) {
    if (!tree) return nullptr;
    return tree->control.AddSibling(sibling, TranslateTreeTexts ? UiText(text) : std::string(text),
                                    data);
}

void ClearTreeView(tvxtreeview* tree) {
    if (!tree) return;
    tree->control.Clear();
    tree->expanded = nullptr;
}

bool SelectTreeNodeByData(tvxtreeview* tree, std::int32_t data, bool expand) {
    if (!tree) return false;
    if (data <= 0) {
        tree->control.ClearSelection();
        return false;
    }
    for (TTreeControl::Node node : tree->control.AllNodes()) {
        if (tree->control.Data(node) != std::uint32_t(data)) continue;
        tree->control.Select(node);
        if (expand) {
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
    if (menuTag == 70) tree->control.ExpandAll(true);
    if (menuTag == 71) tree->control.ExpandAll(false);
}

void FillWordArray(std::span<std::uint16_t> table, int n, std::uint16_t value) {
    for (int k = 1; k <= n && k < int(table.size()); ++k) table[std::size_t(k)] = value;
}

void ScaleColumnWidths(std::span<std::uint16_t> table, int n) {
    for (int k = 1; k <= n && k < int(table.size()); ++k)
        table[std::size_t(k)] = std::uint16_t(table[std::size_t(k)] * 8);
}

int SumWordArray(std::span<const std::uint16_t> table, int n) {
    int sum = 0;
    for (int k = 1; k <= n && k < int(table.size()); ++k) sum += table[std::size_t(k)];
    return sum;
}

}  // namespace valdoran
