/*
 * Pins how dialog records laid out in columns and rows become pixel positions. A record starts
 * from fixed defaults, tables and pair arrays take over those defaults with record 0 as the
 * header, and scaling then rewrites the same fields in place. A second scaling multiplies again,
 * so the order is initialise, fill in, scale once.
 */
#include "foundation/dialogs/dialog_items.h"

#include <gtest/gtest.h>

namespace valdoran {
namespace {

TEST(DialogItems, AnInitialisedRecordHoldsTheGridDefaultsAndNothingElse) {
    TDlgItemRec rec;
    // Stale values go in first, so the checks show that InitDlgItem overwrites a used record and
    // does not lean on a fresh one.
    rec.caption = "old";
    rec.style = 0x1234;
    rec.align = 5;
    InitDlgItem(307, rec);
    EXPECT_EQ(rec.id, 307);
    EXPECT_EQ(rec.kind, 0);
    EXPECT_EQ(rec.x, 1);
    EXPECT_EQ(rec.y, 1);
    EXPECT_EQ(rec.width, 0);
    EXPECT_EQ(rec.height, 1);
    EXPECT_EQ(rec.cols, 10);
    EXPECT_EQ(rec.bevelkind, 0);
    EXPECT_EQ(rec.border, 1);
    EXPECT_EQ(rec.bevelinner, 0);
    EXPECT_EQ(rec.bevelouter, 0);
    EXPECT_TRUE(rec.caption.empty());
    EXPECT_EQ(rec.style, 0u);
    EXPECT_EQ(rec.align, 0);
    EXPECT_EQ(rec.control, nullptr);
}

TEST(DialogItems, TablesCopyTheFirstRecordAndGiveTheHeaderFiftyByForty) {
    TDlgItemArray items;
    items[77].caption = "left over";
    InitDlgItemTable(items);
    EXPECT_EQ(items[0].width, 50);
    EXPECT_EQ(items[0].cols, 50);
    EXPECT_EQ(items[0].height, 40);
    for (std::size_t i = 1; i < items.size(); ++i) {
        EXPECT_EQ(items[i].id, 0);
        EXPECT_EQ(items[i].cols, 10);
        EXPECT_EQ(items[i].height, 1);
        EXPECT_TRUE(items[i].caption.empty());
    }

    TDlgItemPairArray pairs;
    InitDlgItemPairs(pairs);
    EXPECT_EQ(PairFirst(pairs, 0).width, 50);
    EXPECT_EQ(PairFirst(pairs, 0).height, 40);
    // Only the first half of pair 0 is the header; its second half keeps the ordinary defaults.
    EXPECT_EQ(PairSecond(pairs, 0).cols, 10);
    EXPECT_EQ(PairSecond(pairs, 40).height, 1);
}

// One input for ScaleDlgItem and the pixels wanted. The index matters because 0 selects the header
// rule, whatever the other fields hold.
struct TScaleCase {
    const char* what;
    int index;
    std::uint16_t kind;
    std::int16_t width;
    std::uint16_t height;
    std::int16_t wantWidth;
    std::uint16_t wantHeight;
};

// Column width 8, line height 20, row unit 11.
const TScaleCase kScaleCases[] = {
    {"one-line edit: the line height", 3, dkEdit, 12, 1, 96, 20},
    {"three-line edit: three row units and one more", 3, dkEdit, 12, 3, 96, 44},
    {"three-line label: three row units", 3, dkLabel, 12, 3, 96, 33},
    {"combo box keeps its lines", 3, dkComboBox, 12, 10, 96, 10},
    {"width 0 takes the column count", 3, dkButton, 0, 1, 80, 20},
    {"header of 40 rows: 40 row units", 0, dkNone, 50, 40, 400, 440},
    {"header of one row: still row units", 0, dkNone, 50, 1, 400, 11},
};

TEST(DialogItems, ScalingTurnsColumnsAndRowsIntoPixels) {
    for (const TScaleCase& c : kScaleCases) {
        TDlgItemRec rec;
        InitDlgItem(300, rec);
        rec.kind = c.kind;
        rec.x = 3;
        rec.y = 4;
        rec.width = c.width;
        rec.height = c.height;
        // Traced for the three-line edit: x 3 * 8 = 24, y 4 * 11 = 44, width 12 * 8 = 96, height
        // (3 + 1) * 11 = 44. Width 0 falls back to the default 10 columns, 10 * 8 = 80.
        ScaleDlgItem(c.index, 8, 20, rec, 11);
        EXPECT_EQ(rec.x, 24) << c.what;
        EXPECT_EQ(rec.y, 44) << c.what;
        EXPECT_EQ(rec.width, c.wantWidth) << c.what;
        EXPECT_EQ(rec.height, c.wantHeight) << c.what;
    }
}

TEST(DialogItems, TheTableScalesUpToItsLastRecordAndScalingTwiceMultipliesTwice) {
    TDlgItemArray items;
    InitDlgItemTable(items);
    items[1].kind = dkLabel;
    items[2].kind = dkLabel;
    ScaleDlgItemTable(8, 20, 11, items, 1);
    EXPECT_EQ(items[1].x, 8);
    EXPECT_EQ(items[2].x, 1);  // beyond the last index
    // The second pass takes pixels for columns: 1 * 8 = 8, then 8 * 8 = 64.
    ScaleDlgItemTable(8, 20, 11, items, 1);
    EXPECT_EQ(items[1].x, 64);

    TDlgItemPairArray pairs;
    InitDlgItemPairs(pairs);
    ScaleDlgItemPairs(8, 20, 11, pairs, 2);
    EXPECT_EQ(PairSecond(pairs, 2).x, 8);
    EXPECT_EQ(PairFirst(pairs, 3).x, 1);
    EXPECT_EQ(PairFirst(pairs, 0).height, 440);  // pair 0 is the header
}

TEST(DialogItems, ProductsWrapInSixteenBits) {
    TDlgItemRec rec;
    InitDlgItem(1, rec);
    // 2000 * 20 = 40000 is above 32767, the signed 16-bit maximum, so it is kept as 40000 - 65536
    // = -25536.
    rec.x = 2000;
    ScaleDlgItem(1, 20, 20, rec, 10);
    EXPECT_EQ(rec.x, std::int16_t(std::uint16_t(40000)));
}

}  // namespace
}  // namespace valdoran
