/*
 * Drives the choice of a folder, a colour and a font through scripted dialogs. A test queues
 * answers in choices, calls an Ask function and compares both the changed variable and the request
 * that was recorded, which shows the presets the user would have seen. An empty queue means
 * cancel, and the variable must then keep its value. Folders are asked for in this machine's form
 * and returned in Windows form.
 */
#include "ui/framework/generic/folder_colour_font_choice.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/files/path_map.h"
#include "foundation/support/temp_folder.h"
#include "ui/framework/support/dialog_test_fixture.h"
#include "ui/framework/support/scripted_file_dialogs.h"

namespace valdoran {
namespace {

using testing_support::DialogTest;
using testing_support::InstalledFileDialogs;
using testing_support::TempFolder;

class FolderColourFontChoice : public DialogTest {
  protected:
    TempFolder dir;
    InstalledFileDialogs choices;
};

TEST_F(FolderColourFontChoice, AFolderStartsWhereThePathSaysAndComesBackWithABackslash) {
    std::filesystem::create_directories(dir.path() + "/daten/neu");
    const std::string daten = WindowsPathOf(dir.path() + "/daten");
    const auto working = std::filesystem::current_path();
    struct TCase {
        std::string given;
        std::string start;  // Linux form
    };
    // Everything after the last backslash is taken as a file name and dropped. That is why daten
    // without a backslash at its end starts in the parent, even though it is an existing folder.
    const TCase cases[] = {
        {daten + "\\", dir.path() + "/daten"},       // a trailing "\": the folder itself
        {daten + "\\bild.bmp", dir.path() + "/daten"},  // a file: its folder
        {daten, dir.path()},                           // no trailing "\": its parent
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.given);
        std::string folder = c.given;
        // Each call uses up its answer, so the queue is filled again for every row.
        choices.folderAnswers = {dir.path() + "/daten/neu"};
        ASSERT_TRUE(AskDirectory(nullptr, "Verzeichnis wählen", folder));
        EXPECT_EQ(folder, WindowsPathOf(dir.path() + "/daten/neu") + "\\");
        // Both sides are made canonical, so that two spellings of the same folder compare as
        // equal.
        EXPECT_EQ(std::filesystem::weakly_canonical(choices.foldersAsked.back().startFolder),
                  std::filesystem::weakly_canonical(c.start));
        EXPECT_EQ(std::filesystem::current_path(), working);
    }
    // Cancel: the variable as it was.
    std::string folder = daten;
    EXPECT_FALSE(AskDirectory(nullptr, "Verzeichnis", folder));
    EXPECT_EQ(folder, daten);

    // The dialog itself: OK closes into the variable as chosen, cancel
    // leaves it.
    std::string chosen = "alt";
    // Unlike AskDirectory, the dialog object writes the folder without a backslash at its end.
    // ShowModal gives 1 for OK and 2 for cancel; the second call finds no answer and so leaves the
    // variable.
    TdirwahlDlg1 dialog(nullptr, chosen, "Ordner", daten);
    choices.folderAnswers = {dir.path() + "/daten"};
    EXPECT_EQ(dialog.ShowModal(), 1);
    EXPECT_EQ(chosen, WindowsPathOf(dir.path() + "/daten"));
    EXPECT_EQ(choices.foldersAsked.back().caption, "Ordner");
    EXPECT_EQ(dialog.ShowModal(), 2);
    EXPECT_EQ(chosen, WindowsPathOf(dir.path() + "/daten"));
}

TEST_F(FolderColourFontChoice, TheColourDialogIsPresetAndCancelKeepsTheColour) {
    EXPECT_EQ(CustomColourEntry(0x00FF8000), "ColorA=00FF8000");
    TColorRef colour = 0x00123456;
    choices.colourAnswers = {0x000000FF};
    ASSERT_TRUE(AskColour(nullptr, true, false, false, colour));
    EXPECT_EQ(colour, 0x000000FFu);
    const TColourDialogRequest& asked = choices.coloursAsked.back();
    EXPECT_EQ(asked.colour, 0x00123456u);
    // The colour passed in is offered twice, as the current colour and as the only custom colour,
    // so the user can return to it.
    EXPECT_EQ(asked.custom, std::vector<TColorRef>{0x00123456});
    EXPECT_TRUE(asked.fullOpen);
    EXPECT_TRUE(asked.preventFullOpen);
    // With the first two flags exchanged, preventFullOpen is off. No answer is left, so the colour
    // stays at the one chosen before.
    EXPECT_FALSE(AskColour(nullptr, false, true, false, colour));
    EXPECT_EQ(colour, 0x000000FFu);
    EXPECT_FALSE(choices.coloursAsked.back().preventFullOpen);
}

TEST_F(FolderColourFontChoice, TheChosenFontBecomesTheDescriptorWithinTheSizeRange) {
    TFontDesc desc;
    MakeFontDesc("Arial", 10, false, 0, desc);
    TFont bold{"Courier New", FontHeightForSize(14), kFontBold | kFontItalic, 0, 1};
    TFont huge{"Courier New", FontHeightForSize(72), 0, 0, 1};
    // The answers are used in this order: AskFont takes the 14 point font, the first AskFontRec
    // the one of 72 points, and the last call finds none and is cancelled.
    choices.fontAnswers = {bold, huge};
    TFontObject font;
    ASSERT_TRUE(AskFont(nullptr, "Schriftart", desc, font));
    EXPECT_EQ(choices.fontsAsked[0].font.name, "Arial");
    EXPECT_EQ(choices.fontsAsked[0].font.height, FontHeightForSize(10));
    EXPECT_EQ(choices.fontsAsked[0].maxSize, 100);
    ASSERT_TRUE(FontAssigned(font));
    EXPECT_EQ(font->name, "Courier New");
    EXPECT_EQ(desc.name.str(), "Courier New");
    EXPECT_EQ(desc.size, 14);
    // The style bits of the chosen font become separate fields: weight 4 for bold and italic 1.
    EXPECT_EQ(desc.weight, 4);  // bold
    EXPECT_EQ(desc.italic, 1);

    // A size above the range is held at its end; fixed pitch is asked for.
    ASSERT_TRUE(AskFontRec(nullptr, "Schrift", true, 6, 20, desc));
    EXPECT_TRUE(choices.fontsAsked[1].fixedPitchOnly);
    // The range passed in is 6 to 20, so 72 becomes 20 instead of being refused.
    EXPECT_EQ(desc.size, 20);
    // Cancel leaves the descriptor.
    EXPECT_FALSE(AskFontRec(nullptr, "Schrift", false, 6, 20, desc));
    EXPECT_EQ(desc.size, 20);
}

}  // namespace
}  // namespace valdoran
