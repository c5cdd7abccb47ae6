/*
 * Runs the ready-made choice dialogs from call to result: combos, radio buttons, lists, colours
 * and file types. Each test first queues a script with dialogs.Then, which acts as the user once
 * the dialog is shown, and then calls the function, which returns after the script has closed the
 * dialog. What a script sees is copied into locals, because the controls cannot be examined after
 * the call. Indexes go in as the preselection and come back as the choice.
 */
#include "ui/framework/generic/choice_dialogs.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>

#include "platform/bitmap.h"

#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/support/dialog_test_fixture.h"

namespace valdoran {
namespace {

using testing_support::DialogTest;
using testing_support::TDialogDriver;

class ChoiceDialogs : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        // Fills the entries 0 to 80, so that a text shows which entry it came from.
        for (int i = 0; i <= 80; ++i) {
            texts[std::size_t(i)] = "Eintrag " + std::to_string(i);
            hints[std::size_t(i)] = "Hinweis " + std::to_string(i);
        }
    }
    TChoiceTextArray texts, hints;
};

TEST_F(ChoiceDialogs, ComboIndexesCountFromTheFirstShownEntry) {
    std::int16_t index = 0;
    std::string preselected;
    int dropDown = 0;
    dialogs.Then([&](TDialogDriver& d) {
        preselected = d.Text(300);
        dropDown = d.Record(300)->height;
        // Position 2 is entry 3 in the shown range 1 to 3; the caller gets the position, 2. The
        // index 0 passed in likewise preselects entry 1.
        d.Select(300, 2);
        d.Press(kIdOk);
    });
    EXPECT_TRUE(AskChoiceCombo(nullptr, 10, 20, "Wahl", "", 1, 3, texts, hints, index));
    EXPECT_EQ(preselected, "Eintrag 1");
    EXPECT_EQ(index, 2);  // the third shown entry, not entry 3
    EXPECT_EQ(dialogs.shown.back().caption, "Wahl");

    dialogs.Then([&](TDialogDriver& d) {
        // Dividing by the line height turns the record's height into rows.
        dropDown = d.Record(300)->height / d.dialog.lineheight;
        d.Select(300, 5);
        d.Press(kIdCancel);
    });
    EXPECT_FALSE(AskChoiceCombo(nullptr, 10, 20, "Wahl", "", 0, 10, texts, hints, index));
    EXPECT_EQ(dropDown, 20);  // eleven entries: 20 rows
    EXPECT_EQ(index, 2);      // Cancel keeps the index
}

TEST_F(ChoiceDialogs, PictureRadiosShowTheNumberedPictureLeftOfEachButton) {
    const TBitmap red(16, 12), blue(20, 14);
    // The numbers belong to the entries in order and count the pictures from 1: entry 0 gets blue,
    // entry 1 gets red. The 1 after the ending 0 is not used, so entries 2 and 3 have none.
    TChoicePictures pictures{{2, 1, 0, 1}, {&red, &blue}};  // the 0 ends the list
    std::int16_t index = 0;
    std::vector<const IBitmap*> shown;
    std::vector<QSize> labels;
    int rowUnit = 0, lineHeight = 0;
    dialogs.Then([&](TDialogDriver& d) {
        for (int id = 300; id <= 303; ++id) shown.push_back(d.Record(id)->picture);
        rowUnit = d.dialog.rowunit;
        lineHeight = d.dialog.lineheight;
        const QWidget* button = d.Control(300);
        // The picture labels have no id to look for, so they are found by their place: a label
        // with a picture whose right edge is 5 pixels left of the first button. The radio buttons
        // share that left edge.
        for (const QLabel* l : d.dialog.Host()->findChildren<QLabel*>())
            if (!l->pixmap().isNull() && l->x() + l->width() + 5 == button->x())
                labels.push_back(l->size());
        // An entry without a picture can be chosen like the others.
        d.SetChecked(303, true);
        d.Press(kIdOk);
    });
    ASSERT_TRUE(AskChoiceRadioPictures(nullptr, 8, 10, 20, "Bild", "Art", 0, 3, pictures, texts,
                                       hints, index));
    EXPECT_EQ(index, 3);
    EXPECT_EQ(shown, (std::vector<const IBitmap*>{&blue, &red, nullptr, nullptr}));
    EXPECT_EQ(labels.size(), 2u);
    EXPECT_EQ(rowUnit, 4 + lineHeight / 2);  // taller rows for the pictures
}

TEST_F(ChoiceDialogs, RadioButtonsCheckThePositionOrTheFirst) {
    // Entries 4 to 6 give the positions 0 to 2, so 5 fits none of them and the first button is
    // checked instead.
    std::int16_t index = 5;
    bool firstChecked = false;
    dialogs.Then([&](TDialogDriver& d) {
        firstChecked = GetWindowCheck(d.Control(300)) == 1;
        d.SetChecked(302, true);
        d.Press(kIdOk);
    });
    EXPECT_TRUE(AskChoiceRadio(nullptr, 10, 20, "Wahl", "Welche?", 4, 6, texts, hints, index));
    EXPECT_TRUE(firstChecked);
    EXPECT_EQ(index, 2);

    // OK without a choice returns what was preselected, so the 1 shows that the value passed in
    // was honoured.
    dialogs.Then([](TDialogDriver& d) { d.Press(kIdOk); });
    std::int16_t kind = 1;
    EXPECT_TRUE(AskFileSearchKind(nullptr, kind));
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(dialogs.shown.back().caption, "Datei-Suchart w\xE4hlen");
}

TEST_F(ChoiceDialogs, AListWithoutEntriesCancelsBeforeItShows) {
    std::int16_t index = 3;
    // The range 1 to 0 is empty. Both functions then return false without showing a dialog, leave
    // the index alone and accept a null fill function.
    EXPECT_FALSE(AskChoiceComboFilled(nullptr, 10, 20, "Leer", "", 1, 0, nullptr, nullptr, index));
    EXPECT_FALSE(AskListChoiceFilled(nullptr, 0, 0, 10, 20, false, "Leer", "", 1, 0, nullptr,
                                     nullptr, index));
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(index, 3);

    int visible = 0;
    dialogs.Then([&](TDialogDriver& d) {
        // The list has 40 entries but drops down to 30 at most; the others are reached by
        // scrolling. Position 39 is the last entry.
        visible = qobject_cast<QComboBox*>(d.Control(300))->maxVisibleItems();
        d.Select(300, 39);
        d.Press(kIdOk);
    });
    // Receives the entry's number, here 1 to 40, and writes its text.
    auto entry = [](int i, std::string& text) { text = "Nr " + std::to_string(i); };
    EXPECT_TRUE(AskChoiceComboFilled(nullptr, 10, 20, "Viele", "", 1, 40, entry, nullptr, index));
    EXPECT_EQ(visible, 30);
    EXPECT_EQ(index, 39);
}

TEST_F(ChoiceDialogs, TheTableListNeedsASelection) {
    // The entries shown are 2 to 5, so 7 matches none and the list opens without a selection.
    std::int16_t index = 7;
    int selected = 0;
    dialogs.Then([&](TDialogDriver& d) {
        selected = ReadControlItemIndex(d.Control(300));
        // The refused OK also brings up the error box counted at the end. The dialog stays open,
        // so the same script can go on.
        EXPECT_EQ(d.Press(kIdOk), 0);  // nothing chosen: stays open
        d.Select(300, 1);
        d.Press(kIdOk);
    });
    EXPECT_TRUE(AskListChoice(nullptr, "Liste", "Name", texts, 2, 5, index));
    EXPECT_EQ(selected, -1);
    // Unlike the combo, this list returns the entry's number in the table: position 1 in a list
    // that starts with 2 gives 3.
    EXPECT_EQ(index, 3);
    EXPECT_EQ(BoxTexts("Eingabefehler").size(), 1u);
}

TEST_F(ChoiceDialogs, FunctionColoursRefuseTheLastColourForALine) {
    std::array<std::uint8_t, 17> colours{};
    colours[0] = 7;
    colours[1] = 8;
    std::uint8_t width = 2;
    dialogs.Then([](TDialogDriver& d) {
        // Colour 15 is refused for a line, so the first OK leaves the dialog open and the script
        // chooses again.
        d.Select(302, 15);  // the first function line
        EXPECT_EQ(d.Press(kIdOk), 0);
        d.Select(302, 4);
        d.SetText(304, "3");
        d.Press(kIdOk);
    });
    EXPECT_TRUE(AskFunctionColours(nullptr, "Farben", 0, 1, 2, colours, width, nullptr));
    EXPECT_EQ(colours[0], 7);  // mode 0 keeps background and labelling
    EXPECT_EQ(colours[1], 8);
    // Control 302 belongs to colours[2], the first place after background and labelling.
    EXPECT_EQ(colours[2], 4);
    EXPECT_EQ(width, 3);
}

TEST_F(ChoiceDialogs, MediaSuffixes) {
    EXPECT_TRUE(IsMediaFileName("C:\\BILDER\\foto.bmp"));
    // Upper and lower case make no difference, but the suffix must match as a whole: .bmpx is
    // refused although it begins with .bmp.
    EXPECT_TRUE(IsMediaFileName("lied.Wav"));
    EXPECT_FALSE(IsMediaFileName("foto.bmpx"));
    EXPECT_FALSE(IsMediaFileName("ohne"));
    EXPECT_EQ(GetMediaSuffix(2), ".AVI");
    // The suffix goes in as the preselection and is replaced by the chosen one on OK.
    std::string suffix = ".WAV";
    std::string preselected;
    dialogs.Then([&](TDialogDriver& d) {
        preselected = d.Text(300);
        d.Select(300, 3);
        d.Press(kIdOk);
    });
    EXPECT_TRUE(AskFileType(nullptr, suffix));
    EXPECT_EQ(preselected, ".WAV");
    EXPECT_EQ(suffix, ".EXE");
}

}  // namespace
}  // namespace valdoran
