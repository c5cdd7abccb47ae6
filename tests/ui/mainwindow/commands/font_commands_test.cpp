// The program as main() starts it: "Visualisierungs-Standardschrift wählen"
// shows the font dialog on the project's standard font and keeps the choice.
#include "ui/mainwindow/commands/font_commands.h"

#include <gtest/gtest.h>

#include "foundation/drawing/fonts.h"
#include "foundation/files/records.h"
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

}  // namespace
}  // namespace valdoran
