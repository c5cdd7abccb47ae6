// The list and tree helpers on real Qt item views: data words, selection,
// scrolling and the callbacks' halves.
#include "ui/framework/controls/list_views.h"

#include <gtest/gtest.h>

#include <QTreeWidget>
#include <string>
#include <vector>

#include "platform/window.h"

namespace valdoran {
namespace {

// Each test creates its own list, since column counts and callbacks differ. window is declared
// before list, so it outlives the list at teardown.
class ListViewsTest : public ::testing::Test {
  protected:
    TListViewColumns Columns(int n) {
        TListViewColumns c;
        for (int k = 1; k <= n; ++k) {
            c.titles.push_back("C" + std::to_string(k));
            c.widths.push_back(40);
        }
        return c;
    }
    // The texts restart at row0 on each call and base goes unchanged into every row, so a row's
    // number in its data can only come from the list itself.
    void AddRows(int n, std::uint16_t base = 0) {
        for (int r = 0; r < n; ++r) {
            const std::vector<std::string> texts = {"row" + std::to_string(r), "a", "b"};
            AddListViewRowIndexed(list.get(), base, texts);
        }
    }
    TWindow window;
    TListViewPtr list;
};

TEST_F(ListViewsTest, IndexedRowsCarryBaseAndRowNumberAndTheCallbacksGetTheHalves) {
    std::vector<std::pair<int, int>> clicks;
    CreateListView(
        window, 13, false, nullptr, Columns(3),
        [&](std::uint16_t low, std::uint16_t high) {
            clicks.push_back({low, high});
        },
        nullptr, nullptr, list);
    // Two calls, so the sixth row is row0 by its text but index 5 in the list. Its data holds the
    // base in the low half and the index in the high half: 7 + 5 x 65536 = 327687.
    AddRows(5, 7);
    AddRows(1, 7);
    EXPECT_EQ(list->control.Data(5), 7u + 5u * 65536u);
    // The index counts from 1 here, so 6 selects the row with index 5, the one the click reports.
    SetListViewIndex(list.get(), 6);
    list->control.onClick();
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0], std::make_pair(7, 5));
    // Starting from 1 shows that both halves are written as 0 when nothing is selected, not left
    // alone.
    std::uint16_t low = 1, high = 1;
    list->control.ClearSelection();
    GetListViewData(list.get(), low, high);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 0);
}

TEST_F(ListViewsTest, AnIndexedRowTakesAtMostThirteenTexts) {
    CreateListView(window, 2, false, nullptr, Columns(13), nullptr, nullptr, nullptr, list);
    std::vector<std::string> texts;
    // Of t0 to t19 the first becomes the caption and t1 to t12 the twelve subitems; t13 to t19 are
    // dropped. Subitems count from 0, so number 11 holds t12.
    for (int k = 0; k < 20; ++k) texts.push_back("t" + std::to_string(k));
    AddListViewRowIndexed(list.get(), 0, texts);
    EXPECT_EQ(GetListViewCaption(list.get(), 0), "t0");
    EXPECT_EQ(list->control.SubItemCount(0), 12);
    EXPECT_EQ(GetListViewSubItem(list.get(), 0, 11), "t12");
    EXPECT_EQ(GetListViewSubItem(list.get(), 0, 12), "");  // a column the row lacks
}

TEST_F(ListViewsTest, SelectingRows) {
    CreateListView(window, 2, false, nullptr, Columns(3), nullptr, nullptr, nullptr, list);
    AddRows(14);
    SetListViewIndex(list.get(), 0);
    EXPECT_EQ(list->control.Selected(), 0);
    SetListViewIndex(list.get(), 15);
    EXPECT_EQ(list->control.Selected(), -1);

    SelectListViewRow(list.get(), 3);
    EXPECT_EQ(list->control.Selected(), 2);
    SelectListViewRow(list.get(), 3);  // the selected row again: cleared
    EXPECT_EQ(list->control.Selected(), -1);
    SelectListViewRow(list.get(), 99);
    EXPECT_EQ(list->control.Selected(), -1);
}

TEST_F(ListViewsTest, OneColumnStaysAPlainListAndMoreGetAHeader) {
    CreateListView(window, 2, false, nullptr, Columns(1), nullptr, nullptr, nullptr, list);
    EXPECT_FALSE(list->control.ReportView());
    CreateListView(window, 2, false, nullptr, Columns(4), nullptr, nullptr, nullptr, list);
    EXPECT_TRUE(list->control.ReportView());
    EXPECT_EQ(list->control.ColumnCaption(4), "C4");
    EXPECT_EQ(list->control.Widget()->objectName().toStdString(), "_2");
}

TEST_F(ListViewsTest, OperationsOnNoListDoNothing) {
    // Both start above zero and neither can be negative, so a sum of 0 proves both were cleared.
    std::uint16_t low = 3, high = 4;
    GetListViewData(nullptr, low, high);
    EXPECT_EQ(low + high, 0);
    SelectListViewRow(nullptr, 1);
    SetListViewIndex(nullptr, 1);
    EXPECT_EQ(GetListViewCaption(nullptr, 0), "");
    FreeListView(list);
    EXPECT_FALSE(list);
}

TEST_F(ListViewsTest, TreeNodesAreFoundByDataAndTheLastExpandedOneCollapses) {
    TTreeViewPtr tree;
    CreateTreeView(window, false, false, nullptr, {}, {}, nullptr, nullptr, nullptr, tree);
    auto a = AddTreeChild(tree.get(), nullptr, "A", 1);
    AddTreeChild(tree.get(), a, "A1", 11);
    auto b = AddTreeSibling(tree.get(), a, "B", 2);
    AddTreeChild(tree.get(), b, "B1", 21);

    EXPECT_FALSE(SelectTreeNodeByData(tree.get(), 0, true));
    EXPECT_EQ(tree->control.Selected(), nullptr);
    EXPECT_FALSE(SelectTreeNodeByData(tree.get(), 5, true));
    ASSERT_TRUE(SelectTreeNodeByData(tree.get(), 1, true));
    EXPECT_TRUE(tree->control.Expanded(a));
    // Selecting B closes A, because the tree remembers in expanded the node it opened last.
    ASSERT_TRUE(SelectTreeNodeByData(tree.get(), 2, true));
    EXPECT_FALSE(tree->control.Expanded(a));
    EXPECT_TRUE(tree->control.Expanded(b));
    EXPECT_EQ(tree->control.Text(tree->control.Selected()), "B");

    TreeExpandCollapseClick(tree.get(), 70);
    EXPECT_TRUE(tree->control.Expanded(a));
    TreeExpandCollapseClick(tree.get(), 71);
    EXPECT_FALSE(tree->control.Expanded(b));
    ClearTreeView(tree.get());
    EXPECT_TRUE(tree->control.AllNodes().empty());
    // A pointer left here would name a node that ClearTreeView has removed.
    EXPECT_EQ(tree->expanded, nullptr);
}

TEST_F(ListViewsTest, ColumnWidthTables) {
    std::array<std::uint16_t, 6> widths{};
    // Entries count from 1: 1 to 4 become 3, then 1 to 3 are scaled by 8 to 24. Entry 4 stays 3,
    // entry 5 stays 0, and the sum over 1 to 4 is 75.
    FillWordArray(widths, 4, 3);
    ScaleColumnWidths(widths, 3);
    EXPECT_EQ(widths[1], 24);
    EXPECT_EQ(widths[4], 3);
    EXPECT_EQ(widths[5], 0);
    EXPECT_EQ(SumWordArray(widths, 4), 24 * 3 + 3);
}

}  // namespace
}  // namespace valdoran
