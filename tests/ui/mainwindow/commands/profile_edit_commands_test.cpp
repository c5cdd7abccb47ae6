// Editing profiles in the program that main() starts: the weighting
// factors, replacing a column's values, one row with a unique selector, and
// deleting a whole profile with its file.
#include "ui/mainwindow/commands/profile_edit_commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/program/program_startup.h"
#include "foundation/files/path_map.h"
#include "foundation/files/paths.h"
#include "foundation/numbers/number_text.h"
#include "foundation/numbers/real_text.h"
#include "foundation/text/cp1252.h"
#include "measure/profiles/profile_files.h"
#include "measure/profiles/profile_records.h"
#include "measure/profiles/profile_table.h"
#include "project/model/change_flags.h"
#include "ui/framework/controls/list_views.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/support/dialog_driver.h"
#include "ui/mainwindow/commands/dispatchers.h"
#include "ui/mainwindow/commands/profile_window_commands.h"
#include "ui/mainwindow/support/core_window_fixture.h"
#include "ui/mainwindow/windows/child_kinds.h"
#include "ui/mainwindow/windows/child_window.h"
#include "ui/mainwindow/windows/main_window.h"

namespace valdoran {
namespace {

using testing_support::TDialogDriver;

// A project with four profiles of three rows each; row r of profile n holds
// the selector 10 r and the value 100 n + r.
class ProfileEditTest : public testing_support::CoreWindowProgramTest {
  protected:
    TAW& Start() {
        TAW& main = StartProgram(true);
        dialogs.answers = {dir / "projekte/ALPHA.PRJ"};
        Choose(main, 130);
        ProjectModel& m = core->Model();
        AVAR v;
        v.name = "Druck";
        m.variablen.Append(v);
        for (int n = 1; n <= 4; ++n) {
            TProfilparamRec d;
            d.name = "Profil" + std::to_string(n);
            d.spaltenzahl = 2;
            d.letzterDs = 2;
            d.quellen[1] = {1, 1, 0};
            StoreProfilparam(m, n, d);
            TProfilDaten t{};
            for (int r = 0; r < 3; ++r) {
                SetProfilValue(r, 1, 2, t, 10 * r);
                SetProfilValue(r, 2, 2, t, 100 * n + r);
            }
            EXPECT_TRUE(SaveProfilDaten(m, File(n), d, t));
        }
        m.param.profilZahl = 4;
        HeadlessBoxes().Clear();
        return main;
    }
    std::string File(int n) const { return core->Session().base + ".P" + std::to_string(n); }
    bool Exists(int n) const { return std::filesystem::exists(MapPath(File(n))); }
    // Row 0's value of profile file k, read with definition d.
    Extended FirstValue(int k) {
        TProfilparamRec d = LoadProfilparam(core->Model(), 1);
        TProfilDaten t{};
        EXPECT_TRUE(LoadProfilDaten(File(k), k, d, t)) << k;
        return GetProfilValue(0, 2, 2, t);
    }
    // The data view of profile 1 in the extra window.
    TACW& DataView(TAW& main) {
        Choose(main, 250);
        ChosenProfil() = 1;
        TACW& extra = *WindowTable[cwExtraList];
        ExecChildWindowCommand(extra, 251);
        EXPECT_EQ(extra.viewType, 36);
        return extra;
    }
    Extended Table(int r, int c) { return GetProfilValue(r, c, 2, LoadSpeicherTabelle(core->Model(), 0)); }
    void TearDown() override {
        ProfilFileOps() = disk;
        CoreWindowProgramTest::TearDown();
    }
    const TProfilFileOps disk = ProfilFileOps();
    testing_support::TScriptedDialogs windows;
};

TEST_F(ProfileEditTest, DeletingProfileTwoOfFourRenamesTheLaterFiles) {
    TAW& main = Start();
    Choose(main, 250);
    ChosenProfil() = 2;
    // The file operations in their order: renames first, the one erase last.
    std::vector<std::string> ops;
    const TProfilFileOps files = ProfilFileOps();
    ProfilFileOps().rename = [&ops, files](const std::string& from, const std::string& to) {
        ops.push_back("rename " + GetFileName(from) + " " + GetFileName(to));
        return files.rename(from, to);
    };
    ProfilFileOps().erase = [&ops, files](const std::string& name) {
        ops.push_back("erase " + GetFileName(name));
        return files.erase(name);
    };
    HeadlessBoxes().answers = {true, true};
    ExecChildWindowCommand(*WindowTable[cwExtraList], 113);
    ASSERT_EQ(ops.size(), 4u);
    EXPECT_EQ(ops[0], "rename ALPHA.P2 ALPHA.P2.del") << "the deleted one put aside";
    EXPECT_EQ(ops[1], "rename ALPHA.P3 ALPHA.P2");
    EXPECT_EQ(ops[2], "rename ALPHA.P4 ALPHA.P3");
    EXPECT_EQ(ops[3], "erase ALPHA.P2.del");
    EXPECT_EQ(core->Model().param.profilZahl, 3);
    EXPECT_EQ(LoadProfilparam(core->Model(), 2).name.str(), "Profil3");
    EXPECT_EQ(LoadProfilparam(core->Model(), 3).name.str(), "Profil4");
    EXPECT_EQ(FirstValue(1), 100);
    EXPECT_EQ(FirstValue(2), 300);
    EXPECT_EQ(FirstValue(3), 400);
    EXPECT_FALSE(Exists(4));
    EXPECT_FALSE(std::filesystem::exists(MapPath(File(2) + ".del")));
}

TEST_F(ProfileEditTest, AFailedRenameLeavesEveryFileAndTheTableInPlace) {
    TAW& main = Start();
    Choose(main, 250);
    ChosenProfil() = 2;
    const auto disk = ProfilFileOps().rename;
    ProfilFileOps().rename = [disk, this](const std::string& from, const std::string& to) {
        return from != File(4) && disk(from, to);
    };
    HeadlessBoxes().answers = {true, true};
    ExecChildWindowCommand(*WindowTable[cwExtraList], 113);
    EXPECT_EQ(LastBox(), "Datendatei konnte nicht umbenannt werden:" + File(4));
    EXPECT_EQ(core->Model().param.profilZahl, 4);
    EXPECT_EQ(LoadProfilparam(core->Model(), 2).name.str(), "Profil2");
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(FirstValue(n), 100 * n) << n;
    EXPECT_FALSE(std::filesystem::exists(MapPath(File(2) + ".del")));

    // Deleting the last profile renames nothing; a refused question deletes nothing.
    ProfilFileOps().rename = [](const std::string&, const std::string&) { return false; };
    ChosenProfil() = 4;
    HeadlessBoxes().answers = {true, false};
    ExecChildWindowCommand(*WindowTable[cwExtraList], 113);
    EXPECT_EQ(core->Model().param.profilZahl, 4);
}

TEST_F(ProfileEditTest, ARowKeepsItsSelectorUniqueAndMovesToItsPlace) {
    TAW& main = Start();
    TACW& view = DataView(main);
    const struct {
        const char* selector;
        Extended row0, row1, row2;
        bool refused;
    } cases[] = {
        {"20", 0, 10, 20, true},   // row 1 to the selector of row 2
        {"25", 0, 20, 25, false},  // row 1 moves behind row 2
    };
    for (const auto& c : cases) {
        HeadlessBoxes().Clear();
        SelectedProfilRow() = 1;
        windows.Then([&](TDialogDriver& d) {
            d.SetText(300, c.selector);
            d.Press(kIdOk);
        });
        ExecChildWindowCommand(view, 112);
        EXPECT_EQ(BoxShown("Datensatz mit identischem Selektorfeld bereits vorhanden"), c.refused);
        EXPECT_EQ(Table(0, 1), c.row0);
        EXPECT_EQ(Table(1, 1), c.row1);
        EXPECT_EQ(Table(2, 1), c.row2);
    }
    EXPECT_EQ(Table(2, 2), 101);  // the moved row keeps its value
    EXPECT_TRUE(ProfilTableChanged());
}

TEST_F(ProfileEditTest, NeuAndNeuKopieAddARowAtItsSelector) {
    TAW& main = Start();
    TACW& view = DataView(main);
    // Profile 1 starts with the selectors 0, 10, 20 and the values 100, 101, 102.
    const char* const taken = "Datensatz mit identischem Selektorfeld bereits vorhanden";
    const struct {
        TCommandCode code;
        int selected;          // the row "NeuKopie" copies
        Extended start;        // the selector the dialog starts with
        const char* selector;  // typed into the row dialog; nullptr: cancelled
        const char* value;     // nullptr: as the dialog shows it
        std::vector<Extended> selectors, values;
        int newRow;            // the selected row afterwards
        const char* box;       // the message shown, or nullptr
    } cases[] = {
        {111, 1, 0, "15", "7", {0, 10, 15, 20}, {100, 101, 7, 102}, 2, nullptr},
        {117, 0, 0, "5", nullptr, {0, 5, 10, 15, 20}, {100, 100, 101, 7, 102}, 1, nullptr},
        {111, 2, 0, "-5", nullptr, {-5, 0, 5, 10, 15, 20}, {0, 100, 100, 101, 7, 102}, 0, nullptr},
        {117, 4, 15, "10", nullptr, {-5, 0, 5, 10, 15, 20}, {0, 100, 100, 101, 7, 102}, 4, taken},
        {111, 3, 0, nullptr, nullptr, {-5, 0, 5, 10, 15, 20}, {0, 100, 100, 101, 7, 102}, 3, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code == 111 ? "Neu " : "NeuKopie ") + (c.selector ? c.selector : "-"));
        HeadlessBoxes().Clear();
        SelectedProfilRow() = c.selected;
        std::string shownSelector;
        windows.Then([&](TDialogDriver& d) {
            shownSelector = d.Text(300);
            if (!c.selector) {
                d.Press(kIdCancel);
                return;
            }
            d.SetText(300, c.selector);
            if (c.value) d.SetText(301, c.value);
            d.Press(kIdOk);
        });
        Choose(view, c.code);
        // "Neu" starts from an empty row, "NeuKopie" from the selected one.
        Extended start = 0;
        ASSERT_EQ(StrToReal(shownSelector, start), 0) << shownSelector;
        EXPECT_EQ(start, c.start);
        const TProfilparamRec d = LoadProfilparam(core->Model(), 1);
        ASSERT_EQ(d.letzterDs + 1, int(c.selectors.size()));
        for (std::size_t r = 0; r < c.selectors.size(); ++r) {
            EXPECT_EQ(Table(int(r), 1), c.selectors[r]) << r;
            EXPECT_EQ(Table(int(r), 2), c.values[r]) << r;
        }
        if (c.box) EXPECT_TRUE(BoxShown(c.box));
        else EXPECT_EQ(LastBox(), "");
        EXPECT_EQ(SelectedProfilRow(), c.newRow);
        // The data view lists the rows as they now are, below titles and units.
        tvxlistview* list = ProfilWindowList(view);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(GetListViewCaption(list, 2 + c.newRow),
                  RealToStrDefault(TReal6::From(c.selectors[std::size_t(c.newRow)]).ToExtended()));
    }
    EXPECT_TRUE(ProfilTableChanged());

    // Without a chosen profile there is nowhere to add a row.
    ChosenProfil() = 0;
    HeadlessBoxes().Clear();
    const std::size_t dialogs = windows.shown.size();
    Choose(view, 111);
    EXPECT_EQ(LastBox(), "kein Profil gewahlt");
    EXPECT_EQ(windows.shown.size(), dialogs);
}

TEST_F(ProfileEditTest, WeightsRateTheSelectorsAndAColumnIsReplaced) {
    TAW& main = Start();
    TACW& view = DataView(main);
    // A sum of 0 is refused and asked again; then multiplier 2, weight 100.
    windows.Then([](TDialogDriver& d) {
        EXPECT_EQ(d.Record(kLabelIdBase + 1)->caption.str(), "Druck f(%):");
        d.SetText(301, "0");
        d.Press(kIdOk);
    });
    windows.Then([](TDialogDriver& d) {
        d.SetText(300, "2");
        d.SetText(301, "100");
        d.Press(kIdOk);
    });
    ExecChildWindowCommand(view, 253);
    EXPECT_TRUE(BoxShown("Die Bewertungssumme muss > 0 sein !!"));
    // s(r) = s(r-1) + 2 · |100 · (v(r) - v(r-1))|: 0, 200, 400.
    EXPECT_EQ(Table(1, 1), 200);
    EXPECT_EQ(Table(2, 1), 400);
    EXPECT_EQ(LoadProfilparam(core->Model(), 1).bewertung[0], 100);

    // Every 102 of column 1 becomes 7, after a yes for the row.
    windows.Then([](TDialogDriver& d) {
        d.SetText(300, "1");
        d.SetText(301, "102");
        d.SetText(302, "7");
        d.Press(kIdOk);
    });
    HeadlessBoxes().answers = {true};
    ExecChildWindowCommand(view, 248);
    EXPECT_EQ(Table(2, 2), 7);
    EXPECT_EQ(Table(1, 2), 101);
}

}  // namespace
}  // namespace valdoran
