// "Visualisierung" in the started program: the element list, new elements
// through the kind chooser and the element dialog, the element tree, and
// the element commands on the list.
#include <gtest/gtest.h>

#include <QListWidget>
#include <filesystem>

#include "dialogs/visu/element_dialog.h"
#include "dialogs/visu/kind_chooser.h"
#include "foundation/text/cp1252.h"
#include "lists/visu/visu_element_rows.h"
#include "project/names/element_kinds.h"
#include "project/visu/visu_props.h"
#include "project/visu/visu_hooks.h"
#include "foundation/messages/messages.h"
#include "ui/framework/controls/list_views.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/menu_builder.h"
#include "ui/framework/support/dialog_driver.h"
#include "ui/mainwindow/commands/dispatchers.h"
#include "ui/mainwindow/commands/visu_element_commands.h"
#include "ui/mainwindow/support/core_window_fixture.h"
#include "ui/mainwindow/support/visu_list_scripts.h"

namespace valdoran {
namespace {

using testing_support::TDialogDriver;

// Drives the element list of a running main window and checks a change in the stored element set,
// in the rows of the list and, for new elements, in the element tree. A test opens a view by
// command number, queues the answers for the coming dialogs, runs the command that uses them and
// reads the result back through Names or the set's records. The answers have to be queued first,
// because the command opens the dialogs before it returns.
class VisuElementListTest : public testing_support::CoreWindowProgramTest {
  protected:
    void SetUp() override {
        CoreWindowProgramTest::SetUp();
        main = &StartProgram(true);
    }
    // The kind chooser picks the kind's line, the element dialog gets the name.
    void ScriptNew(int kind, const std::string& name) { testing_support::ScriptNewVisuElement(dialogs, kind, name); }
    // Reads column 0 from the top row down, so the result follows the order of the list. Without
    // an element list it returns an empty vector, and the comparison fails instead of the test
    // crashing.
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        tvxlistview* list = VisuElementListOf(*main);
        for (int r = 0; list && r < list->control.RowCount(); ++r) names.push_back(GetListViewSubItem(list, r, 0));
        return names;
    }
    TAW* main = nullptr;
    // Hides the base fixture's member of the same name. This one scripts the element dialogs, the
    // base one holds the answers for the file choice, so a test that needs a file must qualify the
    // name.
    testing_support::TScriptedDialogs dialogs;
};

TEST_F(VisuElementListTest, NewElementsShowInTheListAndTheTree) {
    ExecMainWindowCommand(*main, 217);
    ASSERT_EQ(main->viewType, kViewVisuElementList);
    ASSERT_NE(VisuElementListOf(*main), nullptr);
    ScriptNew(17, "Balken");
    ExecMainWindowCommand(*main, 219);
    ScriptNew(7, "Text");
    ExecMainWindowCommand(*main, 219);
    ScriptNew(14, "Rohr");
    ExecMainWindowCommand(*main, 219);
    EXPECT_EQ(core->VisuSets().ElementCount(1), 3);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Balken", "Text", "Rohr"}));
    ExecMainWindowCommand(*main, 523);
    ASSERT_NE(ElementbaumTree(), nullptr);
    std::vector<std::string> titles;
    // Element titles start with a blank and a quote. Nodes with other text are passed over, so
    // three elements give three titles.
    for (auto node : ElementbaumTree()->control.AllNodes()) {
        const std::string text = ElementbaumTree()->control.Text(node);
        if (text.rfind(" \"", 0) == 0) titles.push_back(text);
    }
    ASSERT_EQ(titles.size(), 3u);
    // Nine characters cover the blank, two quotes and the six letters of Balken; the rest of the
    // title is left open.
    EXPECT_EQ(titles[0].substr(0, 9), " \"Balken\"");
    // To the back: the pipe goes before the text.
    VisuCurrentElement(*main) = 3;
    // Rows count from 1 here, like the element numbers, while Names reads them from 0. The command
    // then swaps entry 3 with entry 2.
    SelectListViewRow(VisuElementListOf(*main), 3);
    ExecMainWindowCommand(*main, 152);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Balken", "Rohr", "Text"}));
    // Cancelling the kind choice adds nothing.
    dialogs.ThenPress(kIdCancel);
    ExecMainWindowCommand(*main, 219);
    EXPECT_EQ(core->VisuSets().ElementCount(1), 3);
}

TEST_F(VisuElementListTest, TheControlPanelHasItsOwnList) {
    // The project needs a control panel set before its view opens. Elements made there count in
    // group 2 and leave group 1 at zero.
    core->Model().param.bedienfeldDatensaetze = 1;
    ExecMainWindowCommand(*main, 290);
    EXPECT_EQ(main->visuGroup, 2);
    ScriptNew(11, "Rahmen");
    ExecMainWindowCommand(*main, 219);
    EXPECT_EQ(core->VisuSets().ElementCount(2), 1);
    EXPECT_EQ(core->VisuSets().ElementCount(1), 0);
}

TEST_F(VisuElementListTest, TheDefinitionListMakesDefinitionsThatExport) {
    ExecMainWindowCommand(*main, 217);
    ExecMainWindowCommand(*main, 227);
    ASSERT_EQ(main->viewType, 48);
    std::string caption;
    std::vector<std::string> offered;
    const ChooseListEntryFn saved = ChooseListEntryHook;
    // The lambda holds references to caption and offered, so the saved hook must be back in place
    // before they go out of scope. Entries count from 1: the returned 2 picks the 3D line, which
    // becomes kind 39 in the record.
    ChooseListEntryHook = [&](TWindowRef, const std::string& c, const std::string&,
                              const std::vector<std::string>& entries, int preselected) {
        caption = c;
        offered = entries;
        EXPECT_EQ(preselected, 1);
        return 2;
    };
    dialogs.Then([](TDialogDriver& d) {
        d.SetText(kVisuDlgName, "Ventil");
        d.Press(kIdOk);
    });
    ExecMainWindowCommand(*main, 219);
    ChooseListEntryHook = saved;
    EXPECT_EQ(caption, "Objekttyp w\xe4hlen");
    EXPECT_EQ(offered, (std::vector<std::string>{"2D-Objektdef.", "3D-Objektdef"}));
    ASSERT_EQ(core->VisuSets().ElementCount(1), 1);
    ConstVisuRecordSpan made = VisuRecord(*core->VisuSets().Current(1), 1);
    EXPECT_EQ(made[0], 39);
    EXPECT_EQ(GetVisuParent(made), 0);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Ventil"}));

    // "Objekt exportieren" writes the definition into its object file.
    namespace fs = std::filesystem;
    // The process number keeps test runs side by side from sharing a file.
    const fs::path file = fs::temp_directory_path() / ("definition_" + std::to_string(::getpid()) + ".VOB");
    testing_support::CoreWindowProgramTest::dialogs.answers = {file.string()};
    ExecMainWindowCommand(*main, 510);
    ASSERT_TRUE(fs::exists(file));
    // A definition without components fills exactly one record.
    EXPECT_EQ(fs::file_size(file), kVisibobjektSize);
    fs::remove(file);
}

TEST_F(VisuElementListTest, CopyAndPasteInTheElementList) {
    ExecMainWindowCommand(*main, 217);
    ScriptNew(17, "Balken");
    ExecMainWindowCommand(*main, 219);
    ScriptNew(7, "Text");
    ExecMainWindowCommand(*main, 219);
    VisuCurrentElement(*main) = 2;
    SelectListViewRow(VisuElementListOf(*main), 2);
    ExecMainWindowCommand(*main, 534);
    // Drops earlier messages, so the last box below comes from the paste.
    HeadlessBoxes().Clear();
    ExecMainWindowCommand(*main, 115);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Balken", "Text", "Text"}));
    // The copy becomes record 3 and takes over the kind as well as the name.
    EXPECT_EQ(VisuRecord(*core->VisuSets().Current(1), 3)[0], 7);
    ASSERT_FALSE(HeadlessBoxes().shown.empty());
    EXPECT_EQ(HeadlessBoxes().shown.back().text, "Element eingef\xfcgt");
}

}  // namespace
}  // namespace valdoran
