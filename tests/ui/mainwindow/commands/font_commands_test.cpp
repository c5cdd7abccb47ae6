// The program as main() starts it: "Visualisierungs-Standardschrift wählen"
// shows the font dialog on the project's standard font and keeps the choice.
#include "ui/mainwindow/commands/font_commands.h"

#include <gtest/gtest.h>

#include "foundation/drawing/fonts.h"
#include "foundation/files/records.h"
#include "foundation/messages/messages.h"
#include "lists/install_element_lists.h"
#include "project/program/program_data_files.h"
#include "ui/framework/controls/list_views.h"
#include "project/model/change_flags.h"
#include "ui/mainwindow/commands/dispatchers.h"
#include "ui/mainwindow/support/core_window_fixture.h"

namespace valdoran {
namespace {

class FontCommands : public testing_support::CoreWindowProgramTest {};

TEST_F(FontCommands, TheVisuStandardFontIsChosenOnTheStoredOneAndKept) {
    TAW& main = StartProgram();
    ProjectModel& m = core->Model();
    TFontDesc stored;
    MakeFontDesc("Times New Roman", 12, false, 0, stored);
    StoreFontDesc(stored, m.param.standardFont);
    m.changeFlags[cfProjekt] = 0;

    // Cancel: nothing changes.
    ExecMainWindowCommand(main, 772);
    ASSERT_EQ(dialogs.fontsAsked.size(), 1u);
    EXPECT_EQ(dialogs.fontsAsked[0].caption, "Visu-Standard-Font w\xC3\xA4hlen");
    EXPECT_EQ(dialogs.fontsAsked[0].font.name, "Times New Roman");
    EXPECT_EQ(dialogs.fontsAsked[0].font.height, FontHeightForSize(12));
    EXPECT_EQ(dialogs.fontsAsked[0].maxSize, 100);
    EXPECT_EQ(m.changeFlags[cfProjekt], 0);

    dialogs.fontAnswers = {TFont{"Courier New", FontHeightForSize(16), kFontBold, 0, 1}};
    ExecMainWindowCommand(main, 772);
    const TFontDesc chosen = LoadAt<TFontDesc>(m.param.standardFont, 0);
    EXPECT_EQ(chosen.name.str(), "Courier New");
    EXPECT_EQ(chosen.size, 16);
    EXPECT_EQ(chosen.weight, 4);
    ASSERT_TRUE(FontAssigned(ProjektFontObject()));
    EXPECT_EQ(ProjektFontObject()->name, "Courier New");
    EXPECT_EQ(m.changeFlags[cfProjekt], kChangedByEditor);
}

TEST_F(FontCommands, AProjectWithoutAStandardFontStartsFromTheProgramsDefault) {
    TAW& main = StartProgram();
    std::fill(std::begin(core->Model().param.standardFont),
              std::end(core->Model().param.standardFont), std::uint8_t(0));
    const TFontDesc program =
        LoadAt<TFontDesc>(core->Data().param.Font(kProgramDefaultFontSlot), 0);
    ExecMainWindowCommand(main, 772);
    ASSERT_EQ(dialogs.fontsAsked.size(), 1u);
    EXPECT_EQ(dialogs.fontsAsked[0].font.name, program.name.str());
}

// "Schriftarten..": the font list shows the nine font kinds (three in
// user-program mode); "Ändern.." on a row asks the kind's font under its
// name and keeps the choice in the program settings; "Standard" asks and
// clears it; a cancelled dialog changes nothing.
TEST_F(FontCommands, TheFontListEditsEachKindInTheProgramSettings) {
    TAW& main = StartProgram();
    TProgramData& d = core->Data();
    for (int k = 1; k <= kProgramFontSlots; ++k) {
        TFontDesc none{};
        StoreFontDesc(none, d.param.Font(k));
    }
    ExecMainWindowCommand(main, 190);
    EXPECT_EQ(main.viewType, 44);
    EXPECT_EQ(main.menuNumber, 153);
    TElementListWindow* list = ElementListWindows().fonts.get();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->List()->control.RowCount(), 9);

    // Cancel on kind 4: nothing changes.
    d.files.MarkChanged(pdParam, false);
    main.currentLine = 4;
    ExecMainWindowCommand(main, 112);
    ASSERT_EQ(dialogs.fontsAsked.size(), 1u);
    EXPECT_EQ(dialogs.fontsAsked[0].caption, "Ablaufplan-Schriftart w\xC3\xA4hlen");
    EXPECT_TRUE(LoadAt<TFontDesc>(d.param.Font(4), 0).name.empty());
    EXPECT_FALSE(d.ParamChanged());

    dialogs.fontAnswers = {TFont{"Courier New", FontHeightForSize(14), 0, 0, 1}};
    ExecMainWindowCommand(main, 112);
    EXPECT_EQ(LoadAt<TFontDesc>(d.param.Font(4), 0).name.str(), "Courier New");
    EXPECT_EQ(LoadAt<TFontDesc>(d.param.Font(4), 0).size, 14);
    EXPECT_TRUE(d.ParamChanged());
    ASSERT_TRUE(FontAssigned(ProgramFontObject(4)));
    EXPECT_EQ(ProgramFontObject(4)->name, "Courier New");
    for (int k : {3, 5})
        EXPECT_TRUE(LoadAt<TFontDesc>(d.param.Font(k), 0).name.empty()) << k;

    // "Standard": "no" keeps the font, "yes" clears it and marks the project.
    HeadlessBoxes().answers = {false};
    ExecMainWindowCommand(main, 356);
    EXPECT_EQ(LoadAt<TFontDesc>(d.param.Font(4), 0).name.str(), "Courier New");
    core->Model().changeFlags[cfProjekt] = 0;
    HeadlessBoxes().answers = {true};
    ExecMainWindowCommand(main, 356);
    EXPECT_TRUE(BoxShown("Defaultfont benutzen?"));
    EXPECT_TRUE(LoadAt<TFontDesc>(d.param.Font(4), 0).name.empty());
    EXPECT_EQ(core->Model().changeFlags[cfProjekt], kChangedByEditor);

    // Leaving the view frees the list.
    ExecMainWindowCommand(main, 100);
    EXPECT_EQ(ElementListWindows().fonts, nullptr);
}

// A double click on a row asks that kind's font; the row shows the choice
// while the list control the click came from stays the same.
TEST_F(FontCommands, ADoubleClickOnARowChangesItsFontInPlace) {
    TAW& main = StartProgram();
    TProgramData& d = core->Data();
    TFontDesc none{};
    StoreFontDesc(none, d.param.Font(3));
    ExecMainWindowCommand(main, 190);
    TElementListWindow* list = ElementListWindows().fonts.get();
    ASSERT_NE(list, nullptr);
    TListControl* control = &list->List()->control;
    EXPECT_EQ(control->SubItem(2, 0), "Systemschrift");
    EXPECT_EQ(control->SubItemCount(2), 1);
    control->Select(2);
    dialogs.fontAnswers = {TFont{"Courier New", FontHeightForSize(12), 0, 0, 1}};
    ASSERT_TRUE(control->onDoubleClick);
    control->onDoubleClick();
    ASSERT_EQ(dialogs.fontsAsked.size(), 1u);
    EXPECT_EQ(dialogs.fontsAsked[0].caption, "Listen-Schriftart w\xC3\xA4hlen");
    ASSERT_EQ(ElementListWindows().fonts.get(), list);
    EXPECT_EQ(&list->List()->control, control);
    EXPECT_EQ(control->SubItem(2, 0), "Courier New");
    EXPECT_EQ(control->SubItem(2, 1), "12");
    EXPECT_EQ(main.currentLine, 3);
}

TEST_F(FontCommands, InUserProgramModeTheFontListShowsThreeKinds) {
    TAW& main = StartProgram();
    core->Data().param.anwendermodus = 1;
    ExecMainWindowCommand(main, 190);
    ASSERT_NE(ElementListWindows().fonts, nullptr);
    EXPECT_EQ(ElementListWindows().fonts->List()->control.RowCount(), 3);
    main.currentLine = 4;
    ExecMainWindowCommand(main, 112);
    EXPECT_TRUE(dialogs.fontsAsked.empty());
    core->Data().param.anwendermodus = 0;
}

}  // namespace
}  // namespace valdoran
