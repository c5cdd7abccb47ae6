// The description of a visualisation element in the program main() starts
// (851): "Beschreibung eingeben" shows the stored text of the window's
// chosen element of the current data set; OK stores it at its field, a
// text longer than the field's 80 characters cut with a note, and marks
// the visualisations changed and their lists for a refresh; Cancel and an
// element beyond the set change nothing.
#include <gtest/gtest.h>

#include <string>

#include "dialogs/descriptions/element_description.h"
#include "engine/program/program_startup.h"
#include "foundation/files/records.h"
#include "foundation/messages/messages.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/short_string.h"
#include "project/model/change_flags.h"
#include "project/visu/visu_datasets.h"
#include "project/visu/visu_record.h"
#include "lists/tools/visu_element_tools.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/support/dialog_driver.h"
#include "ui/mainwindow/commands/dispatchers.h"
#include "ui/mainwindow/support/core_window_fixture.h"
#include "ui/mainwindow/windows/child_kinds.h"

namespace valdoran {
namespace {

using testing_support::TDialogDriver;

class VisuDescriptionTest : public testing_support::CoreWindowProgramTest {
  protected:
    // Data set 1 of the visualisations with two elements, current.
    VisuDatensatzSlot& MakeSet() {
        VisuDatasets& sets = core->VisuSets();
        bool ok = true;
        if (sets.GetVisuDatensatzCount(1) < 1) sets.AddDatensatz(1, ok);
        EXPECT_TRUE(ok);
        VisuDatensatzSlot& slot = (*core->Model().visu.sets)[0];
        SetVisuHeadCount(VisuRecord(slot, 0), 2);
        sets.SelectDatensatz(1, 1);
        return slot;
    }
    std::string Description(const VisuDatensatzSlot& slot, int n) {
        return LoadAt<TShortStr<80>>(slot.data(), std::size_t(n) * kVisibobjektSize + 307).str();
    }
    testing_support::TScriptedDialogs dialogs;
};

TEST_F(VisuDescriptionTest, TheChosenElementsDescriptionIsEditedAtItsField) {
    StartProgram();
    VisuDatensatzSlot& slot = MakeSet();
    StoreAt(slot.data(), 2 * kVisibobjektSize + 307, TShortStr<80>("Pumpe 1"));
    TACW& w = *WindowTable[cwExtraList];
    w.visuGroup = 1;
    w.currentLine = 2;
    ProjectModel& m = core->Model();
    m.changeFlags[cfVisu] = 0;
    m.listChanged[lkVisuElemente] = 0;

    std::string shown;
    dialogs.Then([&shown](TDialogDriver& d) {
        shown = d.Text(300);
        d.SetText(300, "Zulaufpumpe");
        d.Press(kIdCancel);
    });
    ExecChildWindowCommand(w, 851);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].caption, "Beschreibung eingeben");
    EXPECT_EQ(shown, "Pumpe 1");
    EXPECT_EQ(Description(slot, 2), "Pumpe 1");
    EXPECT_EQ(m.changeFlags[cfVisu], 0);

    const std::string longText(140, 'x');
    dialogs.Then([&longText](TDialogDriver& d) {
        d.SetText(300, longText);
        d.Press(kIdOk);
    });
    ExecChildWindowCommand(w, 851);
    EXPECT_EQ(Description(slot, 2), std::string(80, 'x'));
    EXPECT_TRUE(BoxShown("Beschreibung auf 80 Zeichen gek\xFCrzt"));
    EXPECT_EQ(Description(slot, 1), "");
    EXPECT_EQ(m.changeFlags[cfVisu], kChangedByEditor);
    EXPECT_EQ(m.listChanged[lkVisuElemente], 1);
    // The bytes behind the field stay as they were.
    EXPECT_EQ(slot[2 * kVisibobjektSize + 388], 0);

    // An element beyond the set asks nothing.
    w.currentLine = 3;
    ExecChildWindowCommand(w, 851);
    EXPECT_EQ(dialogs.shown.size(), 2u);
}

// "Typ des Elements ändern" (827) on the chosen element of the current set:
// until the visualisation's kind choice and properties dialogs are
// installed the tool says so and the element keeps its kind.
TEST_F(VisuDescriptionTest, TheKindChangeSaysItsDialogIsMissingAndChangesNothing) {
    StartProgram();
    VisuDatensatzSlot& slot = MakeSet();
    slot[2 * kVisibobjektSize] = 5;
    const VisuDatensatzSlot before = slot;
    TACW& w = *WindowTable[cwExtraList];
    w.visuGroup = 1;
    w.currentLine = 2;
    core->Model().changeFlags[cfVisu] = 0;
    HeadlessBoxes().Clear();
    HeadlessBoxes().answers = {true};  // change the kind, whatever may come of it
    ExecChildWindowCommand(w, 827);
    EXPECT_TRUE(BoxShown(Cp1252(kVisuDialogMissing))) << LastBox();
    EXPECT_TRUE(slot == before);
    EXPECT_EQ(core->Model().changeFlags[cfVisu], 0);
}

}  // namespace
}  // namespace valdoran
