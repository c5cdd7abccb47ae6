/*
 * Checks that EditElementDescription writes a description into the right field of the right
 * element, and what happens to texts that are too long. The caller names the element by a view
 * number and a number within that view, and Stored reads the matching field back from the model.
 * Dialog scripts are queued before each call that should open the editor; calls for elements that
 * do not exist get no script and must not open one.
 */
#include "dialogs/descriptions/element_description.h"

#include <gtest/gtest.h>

#include <memory>

#include "project/names/element_names.h"
#include "project/run/system_variables.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/support/dialog_test_fixture.h"

namespace valdoran {
namespace {

using testing_support::DialogTest;
using testing_support::TDialogDriver;

// Supplies one element for each kind of description under test, so that element number 1 exists in
// the variable, IO variable, procedure and function tables.
class ElementDescription : public DialogTest {
  protected:
    ElementDescription() {
        InitSysVarTable(model->sysvars);
        AVAR v{};
        v.name = "Zaehlwert";
        model->variablen.Append(v);
        IOVAR io{};
        io.name = "Schalter";
        model->iovars.Append(io);
        // Procedures and functions share one table type, so the same steps prepare both. The
        // record is cleared before it gets its name, and count makes place 1 an existing entry.
        for (TProcFuncTable* t : {model->uprocs.get(), model->ufuncs.get()}) {
            ClearProcFuncRec(*t->Find(1));
            t->Find(1)->head.name = "R";
            t->count = 1;
        }
    }
    // Reads the field the edit should have reached. View 62 is a section of the system variables:
    // its number 2 lies at kFirstPVarSysVar + 1, so number 1 is kFirstPVarSysVar itself. The
    // default branch serves view 17, the functions.
    std::string Stored(int view) const {
        switch (view) {
            case 12: return model->sysvars[1].beschreibung.str();
            case 62: return model->sysvars[kFirstPVarSysVar + 1].beschreibung.str();
            case 13: return model->variablen[1].beschreibung.str();
            case 14: return model->iovars[1].beschreibung.str();
            case 16: return model->uprocs->Find(1)->head.helpText.str();
            default: return model->ufuncs->Find(1)->head.helpText.str();
        }
    }
    std::unique_ptr<ProjectModel> model = std::make_unique<ProjectModel>();
};

// The editor takes 80 characters for variables and 255 otherwise; what the
// field cannot hold is cut at its capacity and the user is told.
TEST_F(ElementDescription, ALongTextIsCutAtTheFieldsCapacityWithAMessage) {
    // Each row gives the view and number to edit, how many of 300 typed characters must remain,
    // and which part of the project must be marked as changed.
    const struct {
        int view;
        int number;
        std::size_t kept;
        TProjektPart part;
    } cases[] = {
        {12, 1, 254, cfSysVars}, {62, 2, 254, cfSysVars}, {13, 1, 80, cfVariablen},
        {14, 1, 80, cfIOVars},   {16, 1, 249, cfUprocs},  {17, 1, 249, cfUfuncs},
    };
    for (const auto& c : cases) {
        // Boxes and change flag are reset for each row; otherwise a message or mark left by the
        // row before would satisfy the checks.
        HeadlessBoxes().Clear();
        model->changeFlags[c.part] = 0;
        const std::string text(300, 'x');
        dialogs.Then([&](TDialogDriver& d) {
            // This 300 is the id of the edit control; that the text is also 300 characters long is
            // a coincidence.
            d.SetText(300, text);
            d.Press(kIdOk);
        });
        ASSERT_TRUE(EditElementDescription(nullptr, *model, c.view, c.number)) << c.view;
        EXPECT_EQ(Stored(c.view), std::string(c.kept, 'x')) << c.view;
        EXPECT_EQ(model->changeFlags[c.part], kChangedByEditor) << c.view;
        // The editor reads 80 characters for variables and 254 of 255 otherwise.
        const bool cut = c.kept == 249;
        bool told = false;
        // Looks for a box beginning with the kept length, for example "Beschreibung auf 249".
        for (const auto& b : HeadlessBoxes().shown)
            if (b.text.rfind("Beschreibung auf " + std::to_string(c.kept), 0) == 0) told = true;
        EXPECT_EQ(told, cut) << c.view;
    }
}

TEST_F(ElementDescription, AShortTextIsKeptAndCancelOrAMissingElementChangesNothing) {
    dialogs.Then([](TDialogDriver& d) {
        d.SetText(300, "zaehlt die Teile");
        d.Press(kIdOk);
    });
    ASSERT_TRUE(EditElementDescription(nullptr, *model, 13, 1));
    EXPECT_EQ(Stored(13), "zaehlt die Teile");
    EXPECT_TRUE(HeadlessBoxes().shown.empty());

    dialogs.Then([](TDialogDriver& d) {
        d.SetText(300, "anders");
        d.Press(kIdCancel);
    });
    EXPECT_FALSE(EditElementDescription(nullptr, *model, 13, 1));
    EXPECT_EQ(Stored(13), "zaehlt die Teile");
    // Three ways to miss an element: variable 2 where one exists, number 151 in view 62, and view
    // 5, which has no description to edit.
    EXPECT_FALSE(EditElementDescription(nullptr, *model, 13, 2));
    EXPECT_FALSE(EditElementDescription(nullptr, *model, 62, 151));
    EXPECT_FALSE(EditElementDescription(nullptr, *model, 5, 1));
    // Two dialogs were scripted and two were shown, so the three refused calls returned before
    // opening the editor.
    EXPECT_EQ(dialogs.shown.size(), 2u);
}

}  // namespace
}  // namespace valdoran
