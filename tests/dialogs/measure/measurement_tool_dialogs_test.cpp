/*
 * These tests type values at and just past the limits of the measurement dialogs and check what
 * reaches the caller's variables. Enter queues the typing together with the closing OK, and the
 * Show call after it runs that script. The rule tested throughout is all or nothing: a refused
 * entry sets ok to false and leaves the caller's values as they were.
 */
#include "dialogs/measure/measurement_tool_dialogs.h"

#include <gtest/gtest.h>

#include <cstring>

#include "foundation/numbers/number_helpers.h"
#include "measure/graphs/function_set.h"
#include "measure/recording/storage_aggregates.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/support/dialog_test_fixture.h"

namespace valdoran {
namespace {

using testing_support::DialogTest;
using testing_support::TDialogDriver;

class MeasurementToolDialogs : public DialogTest {
  protected:
    // entries is captured by value because the script runs only later, when a dialog is shown. The
    // lambdas passed in often refer to local variables, so the Show call has to follow in the same
    // scope. If OK is refused, the press gives 0 and the dialog is cancelled, or it would stay
    // open.
    void Enter(std::function<void(TDialogDriver&)> entries) {
        dialogs.Then([this, entries](TDialogDriver& d) {
            entries(d);
            result = d.Press(kIdOk);
            if (result == 0) d.Press(kIdCancel);
        });
    }
    int result = -1;
};

TEST_F(MeasurementToolDialogs, TheColumnDisplayPacksItsFormat) {
    const struct {
        const char* digits;
        bool accepted;
    } cases[] = {{"0", true}, {"10", true}, {"11", false}};
    for (const auto& c : cases) {
        // The starting format 0x83 has the daImpuls box checked, which the script confirms before
        // clearing it. With 11 digits refused, these values must still be there afterwards.
        std::uint8_t visible = 0, format = 0x83, aggregate = 2;
        bool ok = false;
        Enter([&](TDialogDriver& d) {
            EXPECT_TRUE(ReadDlgItemChecked(d.dialog, daImpuls));
            d.SetText(daStellen, c.digits);
            d.SetChecked(daFestkomma, true);
            d.SetChecked(daImpuls, false);
            d.SetChecked(daSichtbar, true);
            d.Select(daAuswertung, caMinMax);
        });
        ShowDarstellartDlg(nullptr, visible, format, ok, aggregate);
        EXPECT_EQ(ok, c.accepted) << c.digits;
        if (!c.accepted) {
            EXPECT_EQ(format, 0x83);
            EXPECT_EQ(aggregate, 2);
            continue;
        }
        // The expected byte is packed from what was typed: fixed point on, impulse off, and the
        // digits.
        EXPECT_EQ(format, PackColumnFormat(true, false, std::atoi(c.digits)));
        EXPECT_EQ(visible, 1);
        EXPECT_EQ(aggregate, caMinMax);
    }
    // 9 lies just past "Letzter-Erster" and reads as no aggregate.
    EXPECT_EQ(GetColumnAggregateName(9), "Ohne");
    EXPECT_EQ(GetColumnAggregateName(8), "Letzter-Erster");
}

TEST_F(MeasurementToolDialogs, CopyRangeAndSoundCutKeepTheirGap) {
    // Both ends count: 96 to 100 is five records and passes, 97 to 100 is four and does not.
    const struct {
        std::int32_t highest;
        const char* first;
        const char* last;
        bool accepted;
    } ranges[] = {
        {100, "96", "100", true},
        {100, "97", "100", false},
        {100, "10", "13", false},
        // Fewer than five records: the whole file is a range.
        {2, "0", "2", true},
        {0, "0", "0", true},
    };
    for (const auto& c : ranges) {
        std::int32_t first = 0, last = c.highest;
        bool ok = false;
        Enter([&](TDialogDriver& d) {
            d.SetText(crAb, c.first);
            d.SetText(crBis, c.last);
        });
        ShowCopyRangeDlg(nullptr, first, last, ok);
        EXPECT_EQ(ok, c.accepted) << c.highest << " " << c.first;
        // Of the refused rows only 10 to 13 can reveal a changed last, because the other one types
        // the highest number anyway.
        if (c.accepted) EXPECT_EQ(first, std::atoi(c.first));
        else EXPECT_EQ(last, c.highest);
    }
    // The end must lie at least 4 above the start: 1000 to 1003 fails, 1000 to 1004 passes. 65536
    // is refused however wide the gap.
    const struct {
        const char* start;
        const char* end;
        bool accepted;
    } cuts[] = {{"1000", "1003", false}, {"1000", "1004", true}, {"0", "65536", false}};
    for (const auto& c : cuts) {
        std::int32_t start = 5, end = 50;
        bool ok = false;
        Enter([&](TDialogDriver& d) {
            d.SetText(wcStart, c.start);
            d.SetText(wcEnd, c.end);
        });
        ShowWavCutDlg(nullptr, start, end, ok);
        EXPECT_EQ(ok, c.accepted) << c.end;
        EXPECT_EQ(end, c.accepted ? std::atoi(c.end) : 50);
    }
}

TEST_F(MeasurementToolDialogs, TheFunctionEditorKeepsTheBlockWholeOnAFailingValue) {
    TFunktionsgrafikRec graph;
    graph.lastCurve = 2;
    graph.curveName[1] = "Druck";
    graph.curveName[2] = "Hub";
    TFunktionEditBlock block{};
    // exists[2] stays 0, and accordingly the script finds no field at feEingabe + 1.
    block.exists[0] = block.exists[1] = block.exists[3] = 1;
    block.caption = "Skalieren";
    block.preselected = 2;
    block.labels[0] = "Faktor";
    block.labels[2] = "Name";
    block.text1 = "alt";
    const TFunktionEditBlock before = block;
    bool ok = true;
    Enter([](TDialogDriver& d) {
        EXPECT_EQ(ReadDlgComboEntry(d.dialog, feListe, 2), "2(Hub)");
        EXPECT_FALSE(d.Has(feEingabe + 1));
        // The text is valid and only the number fails. Neither may reach the block, which the byte
        // comparison afterwards checks across all its fields.
        d.SetText(feEingabe + 2, "neu");
        d.SetText(feEingabe, "2000000");
    });
    ShowFunctionEditDlg(nullptr, graph, block, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(std::memcmp(&block, &before, sizeof block), 0);
    // The same block is used again, so this run also shows that the refusal did not spoil it.
    // Curve 1 is chosen against the preselected 2.
    Enter([](TDialogDriver& d) {
        d.Select(feListe, 1);
        d.SetText(feEingabe, "2.5");
        d.SetText(feEingabe + 2, "neu");
    });
    ShowFunctionEditDlg(nullptr, graph, block, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(block.chosen, 1);
    // 2.5 has an exact binary form, so comparing for equality is sound here.
    EXPECT_EQ(block.value1.ToExtended(), 2.5L);
    EXPECT_EQ(block.text1.str(), "neu");
}

}  // namespace
}  // namespace valdoran
