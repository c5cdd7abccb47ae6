// The parts of the start that need no main window: names, captions, the
// menu icons and the single-instance check.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "foundation/text/cp1252.h"
#include "foundation/files/path_map.h"
#include "foundation/support/temp_folder.h"
#include "ui/mainwindow/windows/child_kinds.h"
#include "ui/mainwindow/windows/child_window.h"
#include "ui/mainwindow/program/instance_check.h"
#include "ui/mainwindow/program/main_hooks.h"
#include "ui/mainwindow/menus/menu_icons.h"
#include "ui/mainwindow/program/start_state.h"

namespace valdoran {
namespace {

using testing_support::TempFolder;

// The folder comes back without its closing backslash, and the name without the ".exe".
TEST(ProgramNamesTest, ExecutablePathSplitsIntoFolderAndBareName) {
    const TExecutableParts parts = SplitExecutablePath("C:\\opt\\werkzeug\\Anders.exe");
    EXPECT_EQ(parts.folder, "C:\\opt\\werkzeug");
    EXPECT_EQ(parts.name, "Anders");
}

// CaptionBase takes the first source that yields something: the project name with its outer blanks
// removed, then the last component of the project folder, then the program name alone. A name of
// blanks only counts as empty, so "  " with "C:\daten\anlage" gives "[anlage]". A closing
// backslash on the folder makes no difference, and a bare root such as "C:\" has no component to
// show. The program kind only adds its suffix.
TEST(MainCaptionTest, ProjectNameElseItsFolderElseTheProgramNameAlone) {
    struct Case {
        const char* name;
        const char* folder;
        std::uint8_t kind;
        const char* caption;
    };
    const Case cases[] = {
        {" PROJEKT1 ", "C:\\daten\\", kProgramStandalone, "Valdoran [PROJEKT1]"},
        {"", "C:\\daten\\anlage\\", kProgramStandalone, "Valdoran [anlage]"},
        {"  ", "C:\\daten\\anlage", kProgramMaster, "Valdoran [anlage] Master"},
        {"", "C:\\", kProgramStandalone, "Valdoran"},
        {"", "", kProgramStandalone, "Valdoran"},
        {"", "", kProgramSlave, "Valdoran Slave"},
    };
    for (const Case& c : cases) {
        // The hooks are global and the lambdas below refer to this pass's case, so each case
        // starts from cleared hooks.
        ResetMainWindowHooks();
        MainWindowHooks().projectName = [&] { return std::string(c.name); };
        MainWindowHooks().projectFolder = [&] { return std::string(c.folder); };
        MainWindowHooks().programKind = [&] { return c.kind; };
        EXPECT_EQ(CaptionBase(), c.caption) << c.name << "|" << c.folder;
    }
    // Without this reset the hooks would outlive the cases they refer to and reach later tests.
    ResetMainWindowHooks();
    EXPECT_EQ(MainMenuCaption(), "Valdoran Hauptmenue");
}

TEST(ChildCaptionTest, CaptionsByKindAndMode) {
    struct Case {
        int n;
        std::uint8_t kind;
        const char* caption;
    };
    const Case cases[] = {
        {1, kProgramStandalone, "Variable"},      {1, kProgramMaster, "Variable(M)"},
        {11, kProgramSlave, "Ablaufplan(S)"},     {10, kProgramStandalone, "??"},
        {18, kProgramStandalone, "Textvariable"}, {19, kProgramStandalone, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(MakeChildCaption(c.n, c.kind), c.caption) << c.n;
    EXPECT_EQ(GraphWindowCaption(3), "Grafikfenster 3");
}

// Icon numbers count from 1 but the list counts from 0: icon 19 is icons[18], and as
// IconImageOf(19) is 4 it must show Image4.
TEST(MenuIconsTest, CopyOrderAndPictures) {
    EXPECT_EQ(IconImageOf(1), 21);
    EXPECT_EQ(IconImageOf(19), 4);
    EXPECT_EQ(IconImageOf(20), 34);
    EXPECT_EQ(IconImageOf(47), 1);
    EXPECT_EQ(IconImageOf(61), 17);
    EXPECT_EQ(IconImageOf(84), 83);
    EXPECT_EQ(IconImageOf(85), 85);
    EXPECT_EQ(IconImageOf(11), IconImageOf(60));
    // Numbers outside the icons, here 0 and 93, give 0 instead of a picture.
    EXPECT_EQ(IconImageOf(0), 0);
    EXPECT_EQ(IconImageOf(93), 0);

    // This flag is global and may be left set by an earlier form; cleared here, it proves below
    // that the constructor sets it.
    MenuIconsLoaded = false;
    TMenuIconList icons(static_cast<std::size_t>(kMenuIconCount));
    EXPECT_FALSE(MenuIconsComplete(icons));
    TForm1 form(nullptr, icons);
    EXPECT_TRUE(MenuIconsLoaded);
    EXPECT_TRUE(MenuIconsComplete(icons));
    EXPECT_EQ(form.Caption(), "Menüicons"_cp);
    EXPECT_TRUE(icons[10].Image() == icons[59].Image());  // icons 11 and 60
    EXPECT_FALSE(icons[0].Image() == icons[1].Image());
    EXPECT_EQ(icons[0].Width(), kMenuIconSize);
    // Each icon is the picture of its named image control.
    EXPECT_TRUE(icons[0].Image() == form.Image21.Image());
    EXPECT_TRUE(icons[18].Image() == form.Image4.Image());
    EXPECT_TRUE(icons[46].Image() == form.Image1.Image());
    EXPECT_TRUE(icons[83].Image() == form.Image83.Image());
    EXPECT_TRUE(icons[84].Image() == form.Image85.Image());
    EXPECT_TRUE(icons[91].Image() == form.Image92.Image());
    // Icon 84 takes picture 83 and icon 85 takes picture 85, so picture 84 must turn up in no
    // icon.
    for (const TBitmap& icon : icons) EXPECT_FALSE(icon.Image() == form.Image84.Image());
    EXPECT_TRUE(form.Image(16).Image() == form.Image16.Image());
    // A picture number without an image control yields an empty bitmap.
    EXPECT_EQ(form.Image(94).Width(), 0);

    TBitmap background;
    CopyBackgroundBitmap(form, background);
    EXPECT_EQ(background.Width(), kBackgroundWidth);
    EXPECT_EQ(background.Height(), kBackgroundHeight);
}

// Two guards on one path stand for two program instances. The mark lives in the file, not in the
// guard, so the second sees what the first wrote or cleared, even after it has already asked once.
TEST(InstanceCheckTest, MarkFoundClearedAndDamagedFiles) {
    TempFolder dir;
    const std::string file = WindowsPathOf(dir / "Valdoran.mcf");
    TStatusFileInstanceGuard first(file);
    EXPECT_FALSE(first.OtherInstanceMarked());  // no file
    first.MarkActive();
    TStatusFileInstanceGuard second(file);
    EXPECT_TRUE(second.OtherInstanceMarked());
    first.ClearMark();
    EXPECT_FALSE(second.OtherInstanceMarked());
    // Clearing the mark keeps the file at its full size; it is not deleted.
    EXPECT_EQ(std::filesystem::file_size(dir / "Valdoran.mcf"), 20u);

    // One byte short of the 20 and filled with nonzero bytes, so that only the size can rule out a
    // mark. The temporary stream closes at the end of the statement, before the guard reads the
    // file.
    std::ofstream(dir / "Valdoran.mcf", std::ios::binary | std::ios::trunc)
        << std::string(19, '\1');
    EXPECT_FALSE(second.OtherInstanceMarked());  // wrong size: no mark
    second.MarkActive();                         // a damaged file is replaced
    EXPECT_TRUE(first.OtherInstanceMarked());
}

}  // namespace
}  // namespace valdoran
