// Calibration of scaled IO variables: the computation from two points, the
// history of five, the deletion of the newest entry, the two dialogs and
// the guided procedures against a scripted card.

#include "dialogs/io/calibration.h"

#include <gtest/gtest.h>

#include <cmath>

#include "foundation/text/cp1252.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/support/dialog_test_fixture.h"

namespace valdoran {
namespace {

using testing_support::DialogTest;
using testing_support::TDialogDriver;

// One variable on the usable card 1 plus replaced hooks, so the tests need no hardware. Helpers
// fill and read the calibration history and collect the error boxes.
class Calibration : public DialogTest {
  protected:
    Calibration() {
        var.name = "Temp";
        var.einheit = "C";
        var.ioType = 8;
        var.karte = 1;
        var.kanal = 1;
        var.skalierung[0].faktor = TReal6::From(1);
        // The hooks are one shared object reached through a function, so they are reset before
        // being set. The destructor resets them again because markChanged holds a pointer to this
        // fixture.
        CalibrationHooks() = TCalibrationHooks{};
        CalibrationHooks().markChanged = [this] { ++marked; };
        CalibrationHooks().cardUsable = [](int card) { return card == 1; };
    }
    ~Calibration() override { CalibrationHooks() = TCalibrationHooks{}; }

    // Entry e gets factor = e and offset = 10 e, as if stored before.
    void FillHistory(int count) {
        // Entries are counted from 1 while the array starts at 0, hence e - 1. The values are
        // written past StoreCalibration, so marked is not raised. For example, entry 2 gets factor
        // 2 and offset 20.
        for (int e = 1; e <= count; ++e) {
            var.skalierung[e - 1].faktor = TReal6::From(e);
            var.skalierung[e - 1].offset = TReal6::From(10 * e);
        }
        SetKalibCount(var, count);
    }
    // Takes the entry number counted from 1, where 1 is the newest calibration.
    double Factor(int e) const { return double(var.skalierung[e - 1].faktor.ToExtended()); }
    double Offset(int e) const { return double(var.skalierung[e - 1].offset.ToExtended()); }

    // The next value dialogs get these texts and OK.
    void Values(std::initializer_list<const char*> texts) {
        // One script for each text, because each value is asked for in a dialog of its own. The
        // texts must stand in the order the procedure asks.
        for (const char* t : texts)
            dialogs.Then([t](TDialogDriver& d) {
                d.SetText(kInputIdBase, t);
                d.Press(kIdOk);
            });
    }
    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        // Errors reach the user in two forms, as a message of kind Error or as a box captioned
        // "Fehler"; both are collected, in the order shown.
        for (const TShownBox& b : HeadlessBoxes().shown)
            if (b.kind == TMessageDlgKind::Error || b.caption == "Fehler") out.push_back(b.text);
        return out;
    }

    IOVAR var{};
    // Counts the calls of markChanged, that is, how often the project was reported as changed.
    int marked = 0;
};

// The factor is the physical difference over the system difference, and the offset is the system
// value at physical 0. For the points (2, 0) and (4, 10) this gives 10 / 2 = 5 and an offset of 2.
TEST_F(Calibration, TwoPointsGiveFactorAndOffset) {
    const struct {
        double s1, p1, s2, p2;
        bool ok;
        double factor, offset;
    } cases[] = {
        {0, 0, 10, 100, true, 10, 0},
        {2, 0, 4, 10, true, 5, 2},  // the first point lies on the offset
        {1, 5, 3, 5, false, 0, 0},  // equal physical values: nothing is divided
    };
    for (const auto& c : cases) {
        Extended factor = -1, offset = -1;
        // Starts as the opposite of the expected result, so a call that leaves ok untouched fails
        // the test.
        bool ok = !c.ok;
        CalcCalibration(c.s1, c.p1, c.s2, c.p2, factor, offset, ok);
        EXPECT_EQ(ok, c.ok) << c.s1 << " " << c.p1 << " " << c.s2 << " " << c.p2;
        if (!c.ok) continue;
        EXPECT_NEAR(double(factor), c.factor, 1e-9);
        EXPECT_NEAR(double(offset), c.offset, 1e-9);
    }
}

TEST_F(Calibration, TheHistoryKeepsFiveNewestFirst) {
    // Once with room left and once full: 3 entries become 4, while 5 stay 5.
    for (const int before : {3, 5}) {
        FillHistory(before);
        StoreCalibration(var, 1, 2, 7, 70);
        EXPECT_EQ(KalibCount(var), std::min(before + 1, 5));
        EXPECT_EQ(Factor(1), 7);
        EXPECT_EQ(Offset(1), 70);
        EXPECT_EQ(double(KalibSystemValue(var, 1, 1)), 1);
        EXPECT_EQ(double(KalibSystemValue(var, 1, 2)), 2);
        EXPECT_GT(KalibDate(var, 1), 0);
        // The old entries have moved back by one, so entry e now carries the factor e - 1 that
        // FillHistory gave its predecessor.
        for (int e = 2; e <= std::min(before + 1, 5); ++e) EXPECT_EQ(Factor(e), e - 1) << e;
    }
    // One report for each of the two StoreCalibration calls in the loop; FillHistory adds none.
    EXPECT_EQ(marked, 2);
    // The sixth calibration drops the oldest.
    FillHistory(5);
    StoreCalibration(var, 0, 0, 6, 60);
    // Entry 5 now holds what was entry 4; the former factor 5 is gone.
    EXPECT_EQ(Factor(5), 4);
}

TEST_F(Calibration, DeletingTheNewestRestoresTheOneBefore) {
    FillHistory(1);
    // The last remaining calibration cannot be deleted, as there is none before it to return to.
    EXPECT_FALSE(DeleteNewestCalibration(nullptr, var));
    EXPECT_EQ(LastInfo(), "nicht möglich"_cp);
    EXPECT_EQ(KalibCount(var), 1);

    FillHistory(3);
    HeadlessBoxes().answers = {true};
    EXPECT_TRUE(DeleteNewestCalibration(nullptr, var));
    EXPECT_EQ(KalibCount(var), 2);
    // Factors 1, 2, 3 become 2, 3: the later entries move up, and the offset 20 moves along with
    // factor 2.
    EXPECT_EQ(Factor(1), 2);
    EXPECT_EQ(Factor(2), 3);
    EXPECT_EQ(Offset(1), 20);
    EXPECT_EQ(marked, 1);

    // Answering no to the question leaves the two entries in place.
    HeadlessBoxes().answers = {false};
    EXPECT_FALSE(DeleteNewestCalibration(nullptr, var));
    EXPECT_EQ(KalibCount(var), 2);
}

TEST_F(Calibration, TheTwoPointDialogRefusesEqualPhysicalValuesAndStoresOnYes) {
    FillHistory(1);
    // Equal physical values: refused before any computation, then cancel.
    dialogs.Then([](TDialogDriver& d) {
        d.SetText(kd2System1, "1");
        d.SetText(kd2System2, "2");
        d.SetText(kd2Phys1, "5");
        d.SetText(kd2Phys2, "5");
        EXPECT_EQ(d.Press(kIdOk), 0);
        d.Press(kIdCancel);
    });
    // Set to true first, so that the false below must come from the dialog.
    bool ok = true;
    ShowKalib2Dlg(nullptr, var, ok);
    EXPECT_FALSE(ok);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0].rfind("Die phys. Werte sind identisch!", 0), 0u) << Errors()[0];
    EXPECT_EQ(KalibCount(var), 1);

    HeadlessBoxes().Clear();
    HeadlessBoxes().answers = {true};
    dialogs.Then([](TDialogDriver& d) {
        d.SetText(kd2System1, "2");
        d.SetText(kd2System2, "4");
        d.SetText(kd2Phys1, "0");
        d.SetText(kd2Phys2, "10");
        d.Press(kIdOk);
    });
    ShowKalib2Dlg(nullptr, var, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(KalibCount(var), 2);
    // (10 - 0) / (4 - 2) = 5, and the physical value 0 was given at system value 2, which is the
    // offset.
    EXPECT_NEAR(Factor(1), 5, 1e-9);
    EXPECT_NEAR(Offset(1), 2, 1e-9);
}

TEST_F(Calibration, TheOnePointDialogShiftsTheHistory) {
    FillHistory(2);
    dialogs.Then([](TDialogDriver& d) {
        // The dialog opens with the newest entry, whose offset FillHistory set to 10.
        EXPECT_EQ(d.Text(kdOffset), "10.000");
        d.SetText(kdOffset, "3");
        d.SetText(kdFaktor, "0.5");
        d.Press(kIdOk);
    });
    bool ok = false;
    ShowKalibDlg(nullptr, var, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(KalibCount(var), 3);
    EXPECT_EQ(Offset(1), 3);
    EXPECT_EQ(Factor(1), 0.5);
    // The former newest entry, factor 1, has moved to place 2.
    EXPECT_EQ(Factor(2), 1);
}

TEST_F(Calibration, MeasuringReadsTenTimesPerPointAndAFailedReadAborts) {
    // Point 1 reads 2, point 2 reads 4; physical 0 and 10.
    int reads = 0;
    CalibrationHooks().readRaw = [&](IOVAR&, TReal6& raw) {
        // The counter is compared before it is raised: reads 0 to 9 return 2 for the first point,
        // reads 10 to 19 return 4 for the second.
        raw = TReal6::From(reads++ < 10 ? 2 : 4);
        return true;
    };
    Values({"0", "10"});
    HeadlessBoxes().answers = {true};
    bool ok = false;
    CalibrateByMeasuring(nullptr, false, var, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(reads, 20);
    // The averages are 2 and 4, the physical values 0 and 10, so the factor is 10 / 2 = 5 and the
    // offset 2.
    EXPECT_NEAR(Factor(1), 5, 1e-9);
    EXPECT_NEAR(Offset(1), 2, 1e-9);
    EXPECT_EQ(KalibCount(var), 1);

    // A read that fails ends the procedure: nothing is stored.
    HeadlessBoxes().Clear();
    CalibrationHooks().readRaw = [](IOVAR&, TReal6&) { return false; };
    // One value is enough, since the procedure ends at the first point and does not ask for a
    // second.
    Values({"0"});
    CalibrateByMeasuring(nullptr, false, var, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(KalibCount(var), 1);
    ASSERT_FALSE(Errors().empty());

    // A locked card or locked IO actions: refused at once.
    HeadlessBoxes().Clear();
    // The second argument reports the lock. No value is queued because the refusal comes before
    // the first question.
    CalibrateByMeasuring(nullptr, true, var, ok);
    EXPECT_FALSE(ok);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0], "IO-Karte oder IO-Aktionen  gesperrt.");
}

TEST_F(Calibration, OutputWritesTwoValuesAndRefusesEqualMeasuredOnes) {
    var.ioType = 9;
    std::vector<double> written;
    CalibrationHooks().writeRaw = [&](IOVAR&, const TReal6& raw) {
        written.push_back(double(raw.ToExtended()));
        return true;
    };
    // The order is output, measured, output, measured: 0 gives 0 and 10 gives 100, hence a factor
    // of 100 / 10 = 10. The list written holds just the two output values.
    Values({"0", "0", "10", "100"});
    HeadlessBoxes().answers = {true};
    bool ok = false;
    CalibrateByOutput(nullptr, false, var, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(written, (std::vector<double>{0, 10}));
    EXPECT_NEAR(Factor(1), 10, 1e-9);
    EXPECT_NEAR(Offset(1), 0, 1e-9);

    // Equal measured values never reach the division.
    HeadlessBoxes().Clear();
    Values({"0", "7", "10", "7"});
    CalibrateByOutput(nullptr, false, var, ok);
    EXPECT_FALSE(ok);
    // Still the one entry stored by the successful run above.
    EXPECT_EQ(KalibCount(var), 1);
    ASSERT_FALSE(Errors().empty());
    EXPECT_EQ(Errors()[0].rfind("Die phys. Werte sind identisch!", 0), 0u);

    // A failed output ends it with its message.
    HeadlessBoxes().Clear();
    CalibrationHooks().writeRaw = [](IOVAR&, const TReal6&) { return false; };
    // A single value again: the output fails before a measured value is asked for.
    Values({"1"});
    CalibrateByOutput(nullptr, false, var, ok);
    EXPECT_FALSE(ok);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0], "Fehler bei der Ausgabe des 1. Analogwerts!");
}

}  // namespace
}  // namespace valdoran
