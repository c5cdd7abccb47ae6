// The list and tree creators' settings (row height, column alignments and
// limits, icons, check boxes, placement), the row and node helpers with
// pictures, and the width and alignment tables.
#include <gtest/gtest.h>

#include <QTreeWidget>
#include <array>
#include <string>
#include <vector>

#include "platform/window.h"
#include "ui/framework/controls/list_views.h"

namespace valdoran {
namespace {

// Column k is titled "Tk" and is 40 * k wide, so column 2 has width 80. Without alignments the
// table stays empty.
TListViewColumns Columns(int n, std::vector<std::uint8_t> alignments = {}) {
    TListViewColumns c;
    for (int k = 1; k <= n; ++k) {
        c.titles.push_back("T" + std::to_string(k));
        c.widths.push_back(40 * k);
    }
    c.alignments = std::move(alignments);
    return c;
}

// Icon k is k pixels wide, so a picture tells which icon it is.
std::vector<TBitmap> Icons(int count) {
    // Icon numbers count from 1, so icon k lies at index k - 1.
    std::vector<TBitmap> icons;
    for (int k = 1; k <= count; ++k) icons.emplace_back(k, 4);
    return icons;
}

// The window is declared first and so destroyed last, after the list and the tree that were
// created in it. Tests pass the same `list` or `tree` to several creators in turn, each of which
// refills it.
class ListCreatorsTest : public ::testing::Test {
  protected:
    TWindow window;
    TListViewPtr list;
    TTreeViewPtr tree;
};

// Without a font both kinds use 14. With a font of height -13 the editing list takes the plain 13,
// while the read-only list adds 3 and gets 16.
TEST_F(ListCreatorsTest, RowHeightFollowsTheFontAndTheKindOfCreator) {
    TFont font;
    font.height = -13;
    const struct {
        const char* name;
        const TFont* font;
        bool editing;
        int height;
    } cases[] = {
        {"read-only, no font", nullptr, false, 14},
        {"read-only with font", &font, false, 16},
        {"editing, no font", nullptr, true, 14},
        {"editing with font", &font, true, 13},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both branches fill the same `list`, so the check below reads the control created in this
        // round.
        if (c.editing)
            CreateEditListView(window, 2, false, false, c.font, Columns(2), nullptr, nullptr,
                               nullptr, nullptr, list);
        else
            CreateListViewCols(window, 2, false, c.font, Columns(2), nullptr, nullptr, nullptr,
                               list);
        EXPECT_EQ(list->control.rowHeight, c.height);
    }
}

// The same alignment table goes to each creator. `CreateListView` drops it and leaves 0 in each
// column, while the two Cols creators carry it over. Columns count from 1 here, so column 2 takes
// the table's second entry.
TEST_F(ListCreatorsTest, OnlyTheColsCreatorsKeepTheColumnAlignments) {
    const std::vector<std::uint8_t> align = {1, 2, 0};
    CreateListView(window, 2, false, nullptr, Columns(3, align), nullptr, nullptr, nullptr, list);
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(list->control.ColumnAlignment(k), 0) << k;
    CreateListViewCols(window, 2, false, nullptr, Columns(3, align), nullptr, nullptr, nullptr,
                       list);
    EXPECT_EQ(list->control.ColumnAlignment(1), 1);
    EXPECT_EQ(list->control.ColumnAlignment(2), 2);
    CreateEditListViewCols(window, 2, false, false, nullptr, Columns(3, align), nullptr, nullptr,
                           nullptr, nullptr, list);
    EXPECT_EQ(list->control.ColumnAlignment(2), 2);
    // Keeping the alignments must not cost the editable creator its editing.
    EXPECT_FALSE(list->control.readOnly);
}

// Column 2 starts at 80, which gives the limits 80 / 2 = 40 and 80 * 4 = 320.
TEST_F(ListCreatorsTest, AColumnIsSizedBetweenHalfAndFourTimesItsWidth) {
    CreateListView(window, 2, false, nullptr, Columns(2), nullptr, nullptr, nullptr, list);
    EXPECT_EQ(list->control.ColumnWidth(2), 80);
    EXPECT_EQ(list->control.ColumnMinWidth(2), 40);
    EXPECT_EQ(list->control.ColumnMaxWidth(2), 320);
    // The Qt widget counts columns from 0 and the control from 1, so index 1 here is column 2
    // below. Setting the width on the widget itself shows that the limits hold there too: 10 is
    // raised to 40 and 1000 is cut to 320.
    list->control.Widget()->setColumnWidth(1, 10);
    EXPECT_EQ(list->control.ColumnWidth(2), 40);
    list->control.Widget()->setColumnWidth(1, 1000);
    EXPECT_EQ(list->control.ColumnWidth(2), 320);
}

TEST_F(ListCreatorsTest, TitlesAreReplacedForTheGivenColumns) {
    CreateListView(window, 2, false, nullptr, Columns(3), nullptr, nullptr, nullptr, list);
    const std::vector<std::string> titles = {"Name", "Wert", "Zu viel"};
    // The count decides, not the length of the table: with 2 given, the third title is left out
    // and column 3 keeps "T3".
    SetListViewTitles(2, titles, list.get());
    EXPECT_EQ(list->control.ColumnCaption(1), "Name");
    EXPECT_EQ(list->control.ColumnCaption(2), "Wert");
    EXPECT_EQ(list->control.ColumnCaption(3), "T3");
    // A null list must be accepted without effect.
    SetListViewTitles(2, titles, nullptr);
}

TEST_F(ListCreatorsTest, AnIconListShowsTheStateIconsChecksAndHotTrackingAtItsBounds) {
    const std::vector<TBitmap> icons = Icons(10);
    TIconListOptions o;
    o.stateIcons = true;
    o.checkBoxes = true;
    o.hotTrack = true;
    // With alignment 0 the list stands at the given left, top, width and height; `kPlaceFill`
    // further down makes it fill the window instead.
    o.alignment = 0;
    o.left = 5;
    o.top = 6;
    o.width = 150;
    o.height = 90;
    // Three icons from number 4 on become pictures 0, 1 and 2, that is icons 4, 5 and 6.
    o.firstIcon = 4;
    o.iconCount = 3;
    o.icons = icons;
    CreateIconListView(window, 7, false, o, nullptr, Columns(2), nullptr, nullptr, nullptr, list);
    ASSERT_EQ(list->control.ImageCount(), 3);
    EXPECT_TRUE(list->control.CheckBoxes());
    EXPECT_TRUE(list->control.HotTrack());
    EXPECT_EQ(list->control.Widget()->geometry(), QRect(5, 6, 150, 90));

    // Starts at a value that neither outcome gives, so it shows that the call wrote the row: 0 for
    // the first row, -1 when there is no list.
    int row = -2;
    AddListViewItem(list.get(), "Zeile", 0x00050007, 1, row);
    EXPECT_EQ(row, 0);
    EXPECT_EQ(list->control.ImageIndex(0), 1);
    // Picture 1 is icon number 5.
    EXPECT_EQ(list->control.Widget()->topLevelItem(0)->icon(0).availableSizes().front().width(), 5);
    EXPECT_FALSE(list->control.Checked(0));
    // The row's data value has to come back whole, with both its high and its low word.
    EXPECT_EQ(list->control.Data(0), 0x00050007u);
    AddListViewItem(nullptr, "x", 1, 0, row);
    EXPECT_EQ(row, -1);

    o.alignment = kPlaceFill;
    CreateIconListView(window, 7, false, o, nullptr, Columns(2), nullptr, nullptr, nullptr, list);
    EXPECT_EQ(list->control.Placement(), kPlaceFill);
}

TEST_F(ListCreatorsTest, AnEditIconListEditsItsCaptionsAndFillsTheOwner) {
    const std::vector<TBitmap> icons = Icons(3);
    TIconListOptions o;
    o.checkBoxes = true;
    o.stateIcons = true;
    o.iconCount = 2;
    o.icons = icons;
    o.alignment = 0;  // not used by the editable creators
    std::string seen;
    // The handler gets the new caption by reference and may change it before it is kept.
    CreateEditIconListView(window, 3, false, false, nullptr, Columns(1), o, nullptr, nullptr,
                           nullptr,
                           [&](std::uint16_t, std::uint16_t, std::string& text) {
                               seen = text;
                               text += "!";
                           },
                           list);
    // The placement is fill although the options say 0, as the editable creators ignore that
    // field.
    EXPECT_EQ(list->control.Placement(), kPlaceFill);
    EXPECT_EQ(list->control.ImageCount(), 2);
    EXPECT_TRUE(list->control.CheckBoxes());
    EXPECT_FALSE(list->control.ReportView());  // one column: a plain list
    int row = 0;
    AddListViewItem(list.get(), "alt", 9, 0, row);
    list->control.Select(row);
    // Changing the item's text makes the widget report a change, just as an edit by the user does.
    // The handler sees "neu" and the list keeps "neu!". Writing that result back must not call the
    // handler again, or `seen` would be "neu!" and the caption would gain a second mark.
    list->control.Widget()->topLevelItem(row)->setText(0, "neu");
    EXPECT_EQ(seen, "neu");
    EXPECT_EQ(GetListViewCaption(list.get(), row), "neu!");
}

TEST_F(ListCreatorsTest, IndexedRowsCutTheirTextsTo80AndWideRowsTo120) {
    CreateListView(window, 2, false, nullptr, Columns(2), nullptr, nullptr, nullptr, list);
    // Both texts are longer than either limit, so the caption and the sub-item are cut in each of
    // the two rows.
    const std::vector<std::string> texts = {std::string(130, 'a'), std::string(130, 'b')};
    AddListViewRowIndexed(list.get(), 3, texts);
    AddListViewRowWide(list.get(), 3, texts);
    EXPECT_EQ(GetListViewCaption(list.get(), 0).size(), 80u);
    EXPECT_EQ(GetListViewSubItem(list.get(), 0, 0).size(), 80u);
    EXPECT_EQ(GetListViewCaption(list.get(), 1).size(), 120u);
    EXPECT_EQ(GetListViewSubItem(list.get(), 1, 0).size(), 120u);
    // The number 3 stays in the low word and the high word holds 1, which together make 65539.
    EXPECT_EQ(list->control.Data(1), 3u + 65536u);
}

TEST_F(ListCreatorsTest, TreeNodesShowTheirImageAndTheSelectedImageWhileSelected) {
    const std::vector<TBitmap> icons = Icons(12);
    // Picks icons by number and sets their order in the image list: picture 0 is icon 9, picture 1
    // is icon 11 and picture 2 is icon 2. As an icon's width equals its number, the widths checked
    // below tell them apart.
    const std::vector<std::uint8_t> numbers = {9, 11, 2};
    CreateTreeViewLeft(window, false, true, nullptr, numbers, icons, nullptr, nullptr, nullptr, 120,
                       tree);
    EXPECT_EQ(tree->control.Widget()->width(), 120);
    ASSERT_EQ(tree->control.ImageCount(), 3);

    TTreeControl::Node node = nullptr;
    // `node` is both input and output: the new node is placed relative to it and then stored in
    // it. The flag true adds a child of `node`, false a sibling; with a null `node` the first one
    // becomes the root.
    AddTreeNode(false, node, "Wurzel", 1, 0, 1, tree.get());
    // Kept apart because the next call overwrites `node`.
    TTreeControl::Node root = node;
    AddTreeNode(true, node, "Kind", 2, 2, -1, tree.get());
    EXPECT_EQ(node->parent(), root);
    // `node` is now "Kind", so its sibling also hangs below the root.
    AddTreeNode(false, node, "Geschwister", 3, 1, 2, tree.get());
    EXPECT_EQ(node->parent(), root);
    EXPECT_EQ(root->childCount(), 2);

    EXPECT_EQ(tree->control.ImageIndex(root), 0);
    EXPECT_EQ(tree->control.SelectedImageIndex(root), 1);
    EXPECT_EQ(tree->control.NodePicture(root).width(), 9);  // icon 9
    // The root has image 0 and selected image 1, so selecting it changes its picture from icon 9
    // to icon 11, while the unselected child keeps icon 2.
    tree->control.Select(root);
    EXPECT_EQ(tree->control.NodePicture(root).width(), 11);  // icon 11 while selected
    EXPECT_EQ(tree->control.NodePicture(root->child(0)).width(), 2);

    // Replaces the tree, so `root` and `node` from the former one are not used from here on. The
    // icon numbers are passed again, but with the flag off no image is loaded.
    CreateTreeView(window, false, false, nullptr, numbers, icons, nullptr, nullptr, nullptr, tree);
    EXPECT_EQ(tree->control.ImageCount(), 0);  // without the icons flag
    TTreeControl::Node none = nullptr;
    // Without a tree no node is made and the variable stays null.
    AddTreeNode(true, none, "x", 1, 0, 0, nullptr);
    EXPECT_EQ(none, nullptr);
}

// The helpers differ in which entries a count of 2 covers: 1 and 2 for the first and third, 0 and
// 1 for the second. Both column helpers multiply by 8, so 2 and 3 become 16 and 24, or 1 and 2
// become 8 and 16. Entries outside the count must stay as they were.
TEST(ColumnWidthTables, ScalingCountsTheEntriesItsHelperNames) {
    const struct {
        const char* name;
        void (*scale)(std::span<std::uint16_t>, int);
        std::array<std::uint16_t, 5> expected;
    } cases[] = {
        {"ScaleColumnWidths (1..n)",
         [](std::span<std::uint16_t> t, int n) { ScaleColumnWidths(t, n); },
         {1, 16, 24, 4, 5}},
        {"ScaleColumnWidthsFrom0 (0..n-1)",
         [](std::span<std::uint16_t> t, int n) { ScaleColumnWidthsFrom0(t, n); },
         {8, 16, 3, 4, 5}},
        {"ScaleWordArray factor 3 (1..n)",
         [](std::span<std::uint16_t> t, int n) { ScaleWordArray(t, n, 3); },
         {1, 6, 9, 4, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh table for each case, since scaling works in place.
        std::array<std::uint16_t, 5> table = {1, 2, 3, 4, 5};
        c.scale(table, 2);
        EXPECT_EQ(table, c.expected);
    }
    std::array<std::uint16_t, 3> small = {1, 2, 3};
    // Counting from entry 1, a count of 10 would run past the three entries; scaling stops at the
    // end, so 2 and 3 are doubled and entry 0 is left alone.
    ScaleWordArray(small, 10, 2);  // never beyond the table
    EXPECT_EQ(small, (std::array<std::uint16_t, 3>{1, 4, 6}));
}

// Horizontal codes 0 to 2 are kept and go with the frame values 5 and 3. The larger codes 3 and 7
// fall back to alignment 0 with the frame values 1 and 0, whereas -1 also gives 0 but keeps 5 and
// 3. A vertical code outside 0 to 2 gives 0 and does not affect the frame: 3/2 and 7/3 share one
// frame, 0/0 and 1/2 the other.
TEST(MapTextAlignmentTest, CodesGiveAlignmentLayoutAndFrame) {
    const struct {
        int horizontal, vertical;
        TTextAlignment expected;
    } cases[] = {
        {0, 0, {0, 0, 5, 3}},  {1, 0, {1, 0, 5, 3}}, {2, 1, {2, 1, 5, 3}},
        {3, 2, {0, 2, 1, 0}},  {7, 3, {0, 0, 1, 0}}, {1, 2, {1, 2, 5, 3}},
        {-1, -1, {0, 0, 5, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.horizontal) + "/" + std::to_string(c.vertical));
        EXPECT_EQ(MapTextAlignment(c.horizontal, c.vertical), c.expected);
    }
}

}  // namespace
}  // namespace valdoran
