/*
 * Checks the builders that fill dialog item records, without creating a window: positions, ids,
 * styles, button widths and the spacing of button rows. The builders write into records the caller
 * owns, and they also read shared settings, a pending help request and the translation hook. That
 * shared state is reset around each test.
 */
#include "ui/framework/dialogs/dialog_item_builders.h"

#include <gtest/gtest.h>

#include "foundation/text/cp1252.h"
#include "foundation/text/text_hooks.h"
#include "ui/framework/dialogs/dialog_settings.h"

namespace valdoran {
namespace {

class ItemBuilders : public ::testing::Test {
  protected:
    // The records start from their initialised state, which matters because a builder may keep
    // what a field already holds. The global state is reset here and in TearDown, so a setting
    // changed by one test does not reach the next.
    void SetUp() override {
        ResetDialogState();
        ResetTextHooks();
        InitDlgItemTable(items);
    }
    void TearDown() override {
        ResetDialogState();
        ResetTextHooks();
    }
    TDlgItemArray items;
};

TEST_F(ItemBuilders, ZeroArgumentsKeepThePreviousFieldsButTheWidthFollowsTheColumns) {
    TDlgItemRec& rec = items[1];
    AddDlgItem(4, 5, 310, dkEdit, 12, 1, "Text", 0, rec);
    // Zero or an empty text means "keep", so a second call can leave a record's fields as they
    // are; a real zero cannot be passed this way.
    AddDlgItem(0, 0, 0, 0, 0, 0, "", 0, rec);
    EXPECT_EQ(rec.x, 4);
    EXPECT_EQ(rec.y, 5);
    EXPECT_EQ(rec.id, 310);
    EXPECT_EQ(rec.kind, dkEdit);
    EXPECT_EQ(rec.cols, 12);
    EXPECT_EQ(rec.caption.str(), "Text");
    // The width is not kept: it is set again from the columns, so 99 gives way to the 12 still
    // held in cols.
    rec.width = 99;
    AddDlgItem(0, 0, 0, 0, 0, 0, "", 0, rec);
    EXPECT_EQ(rec.width, 12);
}

TEST_F(ItemBuilders, TheStyleFollowsTheKind) {
    // For most kinds the given bits are combined with fixed ones: an edit given 0x20 ends up with
    // 0x40010020. A label takes the given value alone, and a check box gets its low 3 without
    // being given it.
    const struct {
        int kind;
        std::uint32_t given;
        std::uint32_t want;
    } cases[] = {
        {dkLabel, 1, 1},
        {dkButton, 0, 0x40010000},
        {dkRadioButton, 0, 0x40010000},
        {dkListBox, 2, 0x40210002},
        {dkComboBox, 3, 0x40210003},
        {dkEdit, 0x20, 0x40010020},
        {dkSpinEdit, 0, 0x40010000},
        {dkCheckBox, 0, 0x40010003},
        {dkGroupBox, 0xFF, 0x77},  // left as it was
    };
    for (const auto& c : cases) {
        TDlgItemRec rec;
        InitDlgItem(0, rec);
        // A recognisable start value tells "left alone" from "set": the group box must show
        // neither 0xFF nor a fixed style.
        rec.style = 0x77;
        AddDlgItem(1, 1, 300, c.kind, 5, 1, "", c.given, rec);
        EXPECT_EQ(rec.style, c.want) << "kind " << c.kind;
    }
}

TEST_F(ItemBuilders, HelpersGiveLabelsTwoHundredAndInputsThreeHundredIds) {
    AddDlgLabel(1, 1, 3, 10, "Name", items[1]);
    AddDlgSpinEdit(12, 1, 4, 6, 0, 100000, "7", items[2]);
    // With true as first argument the column is the button's centre: 20 less half of the width 8
    // gives 16.
    AddDlgButton(true, 20, 5, 9, 8, "Los", items[3]);
    EXPECT_EQ(items[1].id, 203);
    EXPECT_EQ(items[1].kind, dkLabel);
    EXPECT_EQ(items[2].id, 304);
    EXPECT_EQ(Extended(items[2].maxvalue), 100000.0L);
    EXPECT_EQ(Extended(items[2].stepvalue), 1.0L);
    EXPECT_EQ(items[3].id, 309);
    EXPECT_EQ(items[3].x, 16);  // centred on 20
}

TEST_F(ItemBuilders, StandardButtonRowsHaveTwoOrThreeButtons) {
    DialogSettings.helpButtons = true;
    int count = 2;
    // The buttons' centres divide the width evenly: two in 60 columns stand at 20 and 40, three at
    // 15, 30 and 45. The third argument is the record the row starts with.
    AddDlgStdButtons(60, 10, 1, count, items);
    EXPECT_EQ(count, 2);  // no help asked for
    EXPECT_EQ(items[1].id, kIdOk);
    EXPECT_EQ(items[1].x + items[1].cols / 2, 20);
    EXPECT_EQ(items[2].id, kIdCancel);
    EXPECT_EQ(items[2].x + items[2].cols / 2, 40);
    EXPECT_EQ(items[2].caption.str(), "Abbruch");
    EXPECT_EQ(items[1].height, 2);

    // A help button needs both the setting and this request. The request is used up by the row
    // that honours it, and the count comes back as 3.
    DialogState.helpButtonRequested = true;
    count = 2;
    AddDlgStdButtons(60, 10, 4, count, items);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(items[4].x + items[4].cols / 2, 15);
    EXPECT_EQ(items[5].x + items[5].cols / 2, 30);
    EXPECT_EQ(items[6].id, kIdHelp);
    EXPECT_EQ(items[6].x + items[6].cols / 2, 45);
    EXPECT_FALSE(DialogState.helpButtonRequested);  // one dialog only

    // Now the request stands but the setting is off, so the row stays at two buttons.
    DialogState.helpButtonRequested = true;
    DialogSettings.helpButtons = false;
    count = 2;
    AddDlgStdButtons(60, 10, 7, count, items);
    EXPECT_EQ(count, 2);
}

TEST_F(ItemBuilders, PairedButtonsGoIntoTheSecondColumn) {
    TDlgItemPairArray pairs;
    InitDlgItemPairs(pairs);
    DialogSettings.helpButtons = true;
    DialogState.helpButtonRequested = true;
    int count = 2;
    AddPairedDlgStdButtons(40, 20, 5, count, pairs);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(PairSecond(pairs, 5).id, kIdOk);
    EXPECT_EQ(PairSecond(pairs, 6).id, kIdCancel);
    EXPECT_EQ(PairSecond(pairs, 7).id, kIdHelp);
    EXPECT_EQ(PairSecond(pairs, 7).caption.str(), "Hilfe");
    // The first half of the pair must stay untouched.
    EXPECT_EQ(PairFirst(pairs, 5).kind, dkNone);
}

TEST_F(ItemBuilders, ButtonWidthsFollowTheTranslatedCaptionWithinTenToTwentyFive) {
    AddDlgStdButton(20, 1, 1, "Ein sehr langer Knopftext hier", items[1]);
    EXPECT_EQ(items[1].cols, kMinButtonWidth);  // no translation: the minimum
    // The hook returns the text unchanged, so the width now differs only because translation is
    // active: the caption's 30 characters are cut to the limit of 25.
    TranslationActive = true;
    TranslateHook = [](std::string_view t) { return std::string(t); };
    AddDlgStdButton(20, 1, 1, "Ein sehr langer Knopftext hier", items[2]);
    EXPECT_EQ(items[2].cols, 25);
    // The literal is converted to cp1252, where the umlaut is one byte, so the caption counts as
    // 11 and lies between the limits.
    AddDlgStdButton(20, 1, 1, "Zwölf Zeich"_cp, items[3]);
    EXPECT_EQ(items[3].cols, 11);
    EXPECT_EQ(GetTextColumns("JA", 30), 4);
    // The second argument is an upper limit: seven characters yield 5.
    EXPECT_EQ(GetTextColumns("Abbruch", 5), 5);
}

TEST_F(ItemBuilders, ButtonRowsOfThreeAndFourAreSpacedEvenly) {
    AddDlgButtonRow3(40, 30, 1, "OK", "Übernehmen", "Abbruch", 1, 11, 2, items);
    EXPECT_EQ(items[1].x + items[1].cols / 2, 10);
    EXPECT_EQ(items[2].id, 11);
    EXPECT_EQ(items[3].x + items[3].cols / 2, 30);
    // Four buttons in 50 columns stand 10 apart, so the last is centred on 40. The row starts at
    // record 4, which puts that button in record 7.
    AddDlgButtonRow4(50, 30, 4, "OK", "B", "C", "Hilfe", 1, 11, 2, 12, items);
    EXPECT_EQ(items[7].x + items[7].cols / 2, 40);
    EXPECT_EQ(items[7].id, 12);
}

}  // namespace
}  // namespace valdoran
