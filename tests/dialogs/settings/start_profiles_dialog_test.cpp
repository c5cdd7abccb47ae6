/*
 * Drives the dialog that gives memories their start profile and checks what it writes to
 * param.further1980. Each test first queues a script with dialogs.Then and then calls
 * ShowStartProfilesDlg, which runs the script against the open dialog before it returns. Results
 * seen inside the script come out through captured locals such as okResult.
 */
#include "dialogs/settings/start_profiles_dialog.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <memory>

#include "foundation/text/cp1252.h"
#include "measure/profiles/profile_records.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/support/dialog_test_fixture.h"

namespace valdoran {
namespace {

using testing_support::TDialogDriver;

class StartProfilesDialog : public testing_support::DialogTest {
  protected:
    StartProfilesDialog() {
        // Two profiles give a list three entries: "Kein Profil" at 0, Rampe at 1, Kurve at 2. An
        // entry's index is therefore its profile number.
        for (int p = 1; p <= 2; ++p) {
            TProfilparamRec d;
            d.name = p == 1 ? "Rampe" : "Kurve";
            StoreProfilparam(*model, p, d);
        }
        model->param.profilZahl = 2;
    }
    QComboBox* List(TDialogDriver& d, int m) {
        // Memories count from 1, so memory 3 has the id kStartProfilListId + 2. A control that is
        // not a combo box gives null.
        return qobject_cast<QComboBox*>(d.Control(kStartProfilListId + m - 1));
    }
    std::unique_ptr<ProjectModel> model = std::make_unique<ProjectModel>();
};

TEST_F(StartProfilesDialog, EachMemoryChoosesNoProfileOrADefinedOne) {
    model->param.further1980[3] = 2;
    int okResult = -1;
    dialogs.Then([&](TDialogDriver& d) {
        QComboBox* first = List(d, 1);
        ASSERT_NE(first, nullptr);
        ASSERT_EQ(first->count(), 3);
        EXPECT_EQ(first->itemText(0).toStdString(), "Kein Profil");
        EXPECT_EQ(first->itemText(2).toStdString(), "Kurve");
        EXPECT_EQ(List(d, 3)->currentIndex(), 2);
        ASSERT_NE(List(d, 15), nullptr);
        d.Select(kStartProfilListId, 1);   // memory 1: Rampe
        d.Select(kStartProfilListId + 2, 0);  // memory 3: none
        okResult = d.Press(kIdOk);
    });
    EXPECT_TRUE(ShowStartProfilesDlg(nullptr, *model, model->param));
    EXPECT_EQ(okResult, kIdOk);
    EXPECT_EQ(model->param.further1980[1], 1);
    EXPECT_EQ(model->param.further1980[3], 0);
    EXPECT_EQ(dialogs.shown.back().caption, "Anfangs-Profile");
}

TEST_F(StartProfilesDialog, AListWithoutAChoiceKeepsTheDialogOpenNamesItsMemoryAndWritesNothing) {
    model->param.further1980[2] = 1;
    int okResult = -1;
    dialogs.Then([&](TDialogDriver& d) {
        d.Select(kStartProfilListId, 2);
        d.Select(kStartProfilListId + 4, -1);  // memory 5: nothing chosen
        okResult = d.Press(kIdOk);
        // The refused OK leaves the dialog open, so the script has to close it.
        d.Press(kIdCancel);
    });
    EXPECT_FALSE(ShowStartProfilesDlg(nullptr, *model, model->param));
    EXPECT_EQ(okResult, 0);
    // Memory 1 had a valid new choice, 2, yet stays 0: one list without a choice holds back the
    // others too.
    EXPECT_EQ(model->param.further1980[1], 0);
    EXPECT_EQ(model->param.further1980[2], 1);
    const auto errors = BoxTexts("Eingabefehler");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Speicher 5: kein gültiges Profil gewählt"_cp);
}

}  // namespace
}  // namespace valdoran
