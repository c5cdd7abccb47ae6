/*
 * Runs the dialogs for a profile's definition, its function variables and one row of its values,
 * and the one for the graphic monitor. They edit a record handed over by the caller, so the tests
 * work on copies and look at the copy afterwards. Refused entries must leave it unchanged byte for
 * byte, and the last test checks by offset that an accepted OK touches nothing but the dialog's
 * own fields. Throughout, the first column of a profile is the selector and the functions follow
 * it.
 */
#include "dialogs/profiles/profile_dialogs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "foundation/files/records.h"
#include "foundation/text/cp1252.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/dialogs/dialog_item_values.h"
#include "ui/framework/support/dialog_test_fixture.h"

namespace valdoran {
namespace {

using testing_support::ChangedBytes;
using testing_support::DialogTest;
using testing_support::TDialogDriver;

// Holds a project with the variables "Spannung" (1, in V) and "Strom" (2, without a unit) and the
// profiles "Kennlinie" (1) and "Anlauf" (2). The member rec stays as set up here; tests change
// copies and compare them with it.
class ProfileDialogs : public DialogTest {
  protected:
    ProfileDialogs() {
        AVAR v{};
        v.name = "Spannung";
        v.einheit = "V";
        model->variablen.Append(v);
        v.name = "Strom";
        v.einheit = "";
        model->variablen.Append(v);
        // The tests compare whole records with memcmp, so every byte needs a defined value, those
        // between the fields included.
        std::memset(&rec, 0, sizeof rec);
        rec.name = "Kennlinie";
        // The count includes the selector: 3 columns are the selector and two functions.
        rec.spaltenzahl = 3;
        // Index 0 belongs to the selector and stays empty. The second value is the variable's
        // number, so the first function is "Spannung" and the second "Strom".
        rec.quellen[1] = {1, 1, 0};
        rec.quellen[2] = {1, 2, 0};
        StoreProfilparam(*model, 1, rec);
        TProfilparamRec other = rec;
        other.name = "Anlauf";
        StoreProfilparam(*model, 2, other);
        // The count has to match the two profiles stored above.
        model->param.profilZahl = 2;
    }
    void Script(std::function<void(TDialogDriver&)> entries, int button = kIdOk) {
        // The script runs later, when the test shows the dialog, so entries and button are
        // captured by value. Whatever the entries refer to must live until then.
        dialogs.Then([this, entries, button](TDialogDriver& d) {
            entries(d);
            result = d.Press(button);
            if (result == 0) d.Press(kIdCancel);
        });
    }
    // Looks for a part of the text in all boxes shown since the last Clear.
    bool Shown(const std::string& text) const {
        for (const auto& b : HeadlessBoxes().shown)
            if (b.text.find(text) != std::string::npos) return true;
        return false;
    }
    std::unique_ptr<ProjectModel> model = std::make_unique<ProjectModel>();
    TProfilparamRec rec{};
    int result = -1;
};

TEST_F(ProfileDialogs, TheDefinitionStoresFunctionsPlusTheSelectorAndWeiterIsOk) {
    Script(
        [](TDialogDriver& d) {
            // The dialog shows functions and the record counts columns: 3 is shown as 2, and a
            // typed 3 is stored as 4.
            EXPECT_EQ(d.Text(ppFunktionen), "2");
            d.SetText(ppFunktionen, "3");
            d.Select(ppInterpolation, 1);
        },
        kIdOkWeiter);
    TProfilparamRec edited = rec;
    ASSERT_TRUE(ShowProfilParamDlg(nullptr, *model, edited, 1));
    EXPECT_EQ(result, kIdOkWeiter);
    EXPECT_EQ(edited.spaltenzahl, 4);
    EXPECT_EQ(edited.interpolation, 1);
    // Opens the edited record again, so the stored 4 must come back as 3 functions.
    Script([](TDialogDriver& d) { EXPECT_EQ(d.Text(ppFunktionen), "3"); }, kIdCancel);
    EXPECT_FALSE(ShowProfilParamDlg(nullptr, *model, edited, 1));
}

TEST_F(ProfileDialogs, ANameOfAnotherProfileOrOutOfRangeCountIsRefused) {
    // A name must differ from those of the other profiles and of the variables: "Anlauf" is a
    // profile, "Spannung" a variable. The third row keeps the profile's own name, so it is the 8
    // that is refused. An empty message means that the text is not checked.
    const struct {
        const char* name;
        const char* functions;
        const char* message;
    } cases[] = {
        {"Anlauf", "2", "Anlauf :Name existiert bereits"},
        {"Spannung", "2", "Spannung :Name existiert bereits"},
        {"Kennlinie", "8", ""},
        {"1x", "2", "Unzulässiger Name"},
    };
    for (const auto& c : cases) {
        HeadlessBoxes().Clear();
        TProfilparamRec edited = rec;
        Script([&](TDialogDriver& d) {
            d.SetText(ppName, c.name);
            d.SetText(ppFunktionen, c.functions);
        }, kIdOkWeiter);
        EXPECT_FALSE(ShowProfilParamDlg(nullptr, *model, edited, 1)) << c.name;
        EXPECT_EQ(std::memcmp(&edited, &rec, sizeof rec), 0) << c.name;
        if (*c.message) EXPECT_TRUE(Shown(Cp1252(c.message))) << c.message;
    }
    // Its own unchanged name passes.
    TProfilparamRec edited = rec;
    // Profile 1 is already stored as "Kennlinie"; the number 1 passed to the dialog tells which
    // profile is being edited, so this is not a duplicate.
    Script([](TDialogDriver&) {}, kIdOkWeiter);
    EXPECT_TRUE(ShowProfilParamDlg(nullptr, *model, edited, 1));
}

TEST_F(ProfileDialogs, FunctionVariablesGiveTheColumnsNamesAndUnits) {
    TProfilparamRec edited = rec;
    // Both sources are emptied first, so the numbers found below come from the typed names.
    edited.quellen[1] = {};
    edited.quellen[2] = {};
    Script([](TDialogDriver& d) {
        // The first function has the field pfFunktion itself, so two functions end at pfFunktion +
        // 1.
        ASSERT_TRUE(d.Has(pfFunktion + 1));
        EXPECT_FALSE(d.Has(pfFunktion + 2));
        d.SetText(pfFunktion, "Strom");
        d.SetText(pfFunktion + 1, "Spannung");
    });
    ASSERT_TRUE(ShowProfilFktDlg(nullptr, *model, true, edited));
    EXPECT_EQ(edited.namen[0].str(), "Selektor");
    // The names were typed in the opposite order to the setup: "Strom" as first function gives
    // number 2, "Spannung" as second gives 1, and name and unit follow the variable.
    EXPECT_EQ(edited.quellen[1].number, 2);
    EXPECT_EQ(edited.quellen[2].number, 1);
    EXPECT_EQ(edited.namen[2].str(), "Spannung");
    EXPECT_EQ(edited.einheiten[2].str(), "V");

    const TProfilparamRec before = edited;
    // An unknown name is an error here, and the record with its second function must stay as it
    // was.
    Script([](TDialogDriver& d) { d.SetText(pfFunktion, "Unbekannt"); });
    EXPECT_FALSE(ShowProfilFktDlg(nullptr, *model, true, edited));
    EXPECT_EQ(std::memcmp(&edited, &before, sizeof rec), 0);
}

TEST_F(ProfileDialogs, TheRowDialogLabelsColumnsWithTheirUnitsAndKeepsTheRange) {
    // Columns count from 1 in this call, so column 2 is the first function. "Strom" has no unit
    // and gets no brackets.
    EXPECT_EQ(ProfilColumnLabel(*model, rec, 2), "Spannung [V]");
    EXPECT_EQ(ProfilColumnLabel(*model, rec, 3), "Strom");
    TProfilDatensatz row{};
    row[1] = TReal6::From(1);
    row[2] = TReal6::From(2.5L);
    Script([](TDialogDriver& d) {
        // pdWert is the selector's field and belongs to row[1], so pdWert + 1 shows row[2], here
        // 2.5 with four decimals.
        EXPECT_EQ(d.Text(pdWert + 1), "2.5000");
        EXPECT_EQ(d.Record(kLabelIdBase + 1)->caption.str(), "Spannung [V]");
        EXPECT_EQ(d.Record(kLabelIdBase + 1)->hint.str(), "Wert der Funktion1 eingeben");
        d.SetText(pdWert + 2, "-1000000");
        d.SetText(pdWert, "7");
    });
    ASSERT_TRUE(ShowProfildatensatzDlg(nullptr, *model, rec, row));
    EXPECT_EQ(row[1].ToExtended(), 7);
    EXPECT_EQ(row[3].ToExtended(), -1000000);
    const TProfilDatensatz before = row;
    // -1000000 was accepted above, while 1000001 is refused and leaves the whole row as it was.
    Script([](TDialogDriver& d) { d.SetText(pdWert + 1, "1000001"); });
    EXPECT_FALSE(ShowProfildatensatzDlg(nullptr, *model, rec, row));
    EXPECT_EQ(std::memcmp(&row, &before, sizeof row), 0);
}

TEST_F(ProfileDialogs, TheGraphicMonitorRangeIsStoredInMillisecondsWithItsFlag) {
    // The range is typed in seconds and stored in milliseconds, 2.5 as 2500, while the interval of
    // 50 is stored as typed. A range of 0 clears the flag.
    const struct {
        const char* seconds;
        Extended ms;
        int flag;
    } cases[] = {{"0", 0, 0}, {"2.5", 2500, 1}};
    for (const auto& c : cases) {
        TProjektParamRec param = model->param;
        // Starts with the opposite of the expected flag, so the check passes only if the dialog
        // writes it.
        param.grafikDauerGesetzt = std::uint8_t(1 - c.flag);
        Script([&](TDialogDriver& d) {
            d.SetText(gmAbstand, "50");
            d.SetText(gmBereich, c.seconds);
        });
        ASSERT_TRUE(ShowGrafikMonitorDlg(nullptr, param, false)) << c.seconds;
        EXPECT_EQ(param.grafikDauerMs.ToExtended(), c.ms);
        EXPECT_EQ(param.grafikIntervallMs.ToExtended(), 50);
        EXPECT_EQ(int(param.grafikDauerGesetzt), c.flag);
    }
    TProjektParamRec param = model->param;
    const TProjektParamRec before = param;
    Script([](TDialogDriver& d) { d.SetText(gmAbstand, "0.5"); });
    EXPECT_FALSE(ShowGrafikMonitorDlg(nullptr, param, false));
    EXPECT_EQ(std::memcmp(&param, &before, sizeof param), 0);
}


// Each dialog changes only the bytes it edits: the definition its name,
// column count and interpolation; the function variables the sources,
// names and units of the columns; the graphic monitor its interval, range
// and the range's flag.
TEST_F(ProfileDialogs, EachDialogChangesOnlyTheBytesItEdits) {
    TProfilparamRec filled = rec;
    // The fields that the dialogs do not edit get values other than zero, so clearing one of them
    // would show up as a changed byte.
    filled.letzterDs = 0x5A5A5A5A;
    filled.further87 = 0x5A;
    std::memset(filled.bewertung, 0x5A, sizeof filled.bewertung);
    std::memset(filled.further873, 0x5A, sizeof filled.further873);
    filled.selektorAbstand = TReal6::From(3.5L);
    filled.quellen[5] = {1, 2, 0};  // beyond the columns

    TProfilparamRec edited = filled;
    Script([](TDialogDriver& d) {
        d.SetText(ppName, "Kennlinie2");
        d.SetText(ppFunktionen, "4");
        d.Select(ppInterpolation, 1);
    }, kIdOkWeiter);
    ASSERT_TRUE(ShowProfilParamDlg(nullptr, *model, edited, 1));
    // Without a change the loop below would have nothing to check and would pass.
    ASSERT_FALSE(ChangedBytes(filled, edited).empty());
    // Name, column count and interpolation all lie at offsets up to 82. A byte changed beyond them
    // fails, and its offset is printed.
    for (std::size_t at : ChangedBytes(filled, edited)) EXPECT_TRUE(at <= 82) << at;

    edited = filled;
    Script([](TDialogDriver& d) {
        // The sources already point to these variables. What changes are the column names and
        // units, which are still empty in the copy.
        d.SetText(pfFunktion, "Spannung");
        d.SetText(pfFunktion + 1, "Strom");
    });
    ASSERT_TRUE(ShowProfilFktDlg(nullptr, *model, true, edited));
    // A source takes 6 bytes, a name 21 and a unit 11, so the ranges below are 88 to 105, 208 to
    // 270 and 628 to 660. The sixth source, filled above, starts at 88 + 5 * 6 = 118 and must not
    // change.
    ASSERT_FALSE(ChangedBytes(filled, edited).empty());
    // Three columns: sources 1..3, names 1..3, units 1..3.
    for (std::size_t at : ChangedBytes(filled, edited))
        EXPECT_TRUE((at >= 88 && at < 88 + 3 * 6) || (at >= 208 && at < 208 + 3 * 21) ||
                    (at >= 628 && at < 628 + 3 * 11))
            << at;

    TProjektParamRec param = model->param;
    std::memset(&param, 0x5A, sizeof param);
    TProjektParamRec before = param;
    Script([](TDialogDriver& d) {
        d.SetText(gmAbstand, "50");
        d.SetText(gmBereich, "2.5");
    });
    ASSERT_TRUE(ShowGrafikMonitorDlg(nullptr, param, false));
    ASSERT_FALSE(ChangedBytes(before, param).empty());
    // Interval and range fill the 12 bytes from 509 to 520 and the flag is byte 523. Bytes 521 and
    // 522 lie between them and must stay.
    for (std::size_t at : ChangedBytes(before, param))
        EXPECT_TRUE((at >= 509 && at < 521) || at == 523) << at;
}

}  // namespace
}  // namespace valdoran
