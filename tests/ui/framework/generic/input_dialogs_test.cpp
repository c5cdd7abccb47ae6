/*
 * Drives the input dialogs for integers, reals, texts, dates and time ranges with scripted
 * entries. A script is queued first and runs when the Ask call opens its dialog, where 200 is the
 * prompt and 300 the entry field; the time range has a second field at 301. A refused entry keeps
 * the dialog open and makes Press return 0, so the script has to go on with another entry or
 * cancel. After a cancel the caller's variable must hold its old value.
 */
#include "ui/framework/generic/input_dialogs.h"

#include <gtest/gtest.h>
#include <QDateTimeEdit>
#include <QLineEdit>

#include "foundation/text/cp1252.h"
#include "foundation/time/date_text.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/support/dialog_test_fixture.h"

namespace valdoran {
namespace {

using testing_support::DialogTest;
using testing_support::TDialogDriver;

class InputDialogs : public DialogTest {
  protected:
    // ShowInputRanges and PendingInputHint live outside the fixture and would change the captions
    // or hints of later tests, so they are put back here even after a failed test.
    void TearDown() override {
        ShowInputRanges = false;
        PendingInputHint.clear();
        DialogTest::TearDown();
    }
    // The next dialog gets the entry and OK; what it showed is kept.
    void Enter(std::string entry) {
        // The entry is captured by copy because the script runs only when the dialog opens, after
        // Enter has returned.
        dialogs.Then([this, entry](TDialogDriver& d) {
            d.SetText(300, entry);
            resultAfterOk = d.Press(kIdOk);
            if (resultAfterOk == 0) d.Press(kIdCancel);  // refused: the user gives up
        });
    }
    // Input errors share this caption, which separates them from other boxes.
    std::vector<std::string> Refusals() { return BoxTexts("Eingabefehler"); }
    int resultAfterOk = -1;
};

TEST_F(InputDialogs, TheIntegerDialogAcceptsTheRangeAndSaysWhyItRefuses) {
    // Both ends of the range belong to it: 1000 is accepted, even with blanks around it, while 0
    // and 1001 are the nearest values outside. The refusal repeats the entry as it was typed, so
    // text that is no number gets the same message.
    const struct {
        std::string entry;
        bool accepted;
        std::int32_t value;
        std::string refusal;
    } cases[] = {
        {"17", true, 17, ""},
        {" 1000 ", true, 1000, ""},
        {"0", false, 5, "Ganzzahl-Wert 0 muß >=1 und <=1000 sein"},
        {"1001", false, 5, "Ganzzahl-Wert 1001 muß >=1 und <=1000 sein"},
        {"zwölf", false, 5, "Ganzzahl-Wert zwölf muß >=1 und <=1000 sein"},
    };
    for (const auto& c : cases) {
        HeadlessBoxes().Clear();
        std::int32_t value = 5;
        // The table is written in UTF-8 while the fields and boxes hold code page 1252, so both
        // the entry and the expected refusal are converted.
        Enter(Cp1252(c.entry));
        EXPECT_EQ(AskLongint(nullptr, "Anzahl", "", 1, 1000, value), c.accepted) << c.entry;
        EXPECT_EQ(value, c.value) << c.entry;  // a refused entry and Cancel change nothing
        if (!c.accepted) {
            EXPECT_EQ(Refusals(), std::vector<std::string>{Cp1252(c.refusal)});
        }
    }
}

TEST_F(InputDialogs, TheIntegerCaptionShowsTheRangeAndTheHexFormShowsEightDigits) {
    ShowInputRanges = true;
    std::int32_t value = 255;
    std::string shown;
    dialogs.Then([&](TDialogDriver& d) {
        shown = d.Text(300);
        // A leading "$" marks the entry as hexadecimal, so "$10" gives 16.
        d.SetText(300, "$10");
        d.Press(kIdOk);
    });
    EXPECT_TRUE(AskLongintHex(nullptr, "Maske", "", 0, 1000, value));
    EXPECT_EQ(shown, "$000000FF");
    EXPECT_EQ(value, 16);
    EXPECT_EQ(dialogs.shown.back().caption, "Maske (0 - 1000)");
}

TEST_F(InputDialogs, NarrowedIntegersKeepTheirValueWhenCancelled) {
    std::uint16_t word = 300;
    std::uint8_t byte = 7;
    dialogs.Then([](TDialogDriver& d) {
        d.SetText(300, "400");
        d.Press(kIdCancel);
    });
    EXPECT_FALSE(AskWordValue(nullptr, "Wort", "", word, 0, 1000));
    EXPECT_EQ(word, 300);
    Enter("400");
    EXPECT_TRUE(AskWordValue(nullptr, "Wort", "", word, 0, 1000));
    EXPECT_EQ(word, 400);
    Enter("300");  // beyond the byte's limit
    // Cut down to a byte, 300 would become 44. That byte is still 7 shows the range is checked
    // before the value is narrowed.
    EXPECT_FALSE(AskByteValue(nullptr, "Byte", "", byte, 0, 255));
    EXPECT_EQ(byte, 7);
    Enter("9");
    EXPECT_TRUE(AskByteValue(nullptr, "Byte", "", byte, 0, 255));
    EXPECT_EQ(byte, 9);
}

TEST_F(InputDialogs, TheRealDialogShowsItsFormatAndReadsACommaDecimal) {
    TReal6 value = TReal6::From(3.14159L);
    std::string shown;
    dialogs.Then([&](TDialogDriver& d) {
        shown = d.Text(300);
        d.Press(kIdCancel);
    });
    EXPECT_FALSE(AskRealValue(nullptr, "Wert", "", 2, TReal6::From(0), TReal6::From(10), value));
    EXPECT_EQ(shown, "3.14");
    dialogs.Then([&](TDialogDriver& d) {
        shown = d.Text(300);
        d.Press(kIdCancel);
    });
    // A negative count of places means significant digits: -4 shows 3.14159 as 3.142, while 2
    // shows two decimals.
    AskRealValue(nullptr, "Wert", "", -4, TReal6::From(0), TReal6::From(10), value);
    EXPECT_EQ(shown, "3.142");
    // The shown text is rounded, the variable is not: after a cancel it still has its full
    // precision.
    EXPECT_NEAR(double(Extended(value)), 3.14159, 1e-9);

    Enter("1,5");
    EXPECT_TRUE(AskRealValue(nullptr, "Wert", "", 2, TReal6::From(0), TReal6::From(10), value));
    // An exact comparison works here because 1.5 has an exact binary form.
    EXPECT_EQ(Extended(value), 1.5L);
    Enter("abc");
    EXPECT_FALSE(AskRealValue(nullptr, "Wert", "", 2, TReal6::From(0), TReal6::From(10), value));
    EXPECT_EQ(Extended(value), 1.5L);
    EXPECT_EQ(Refusals(), std::vector<std::string>{"Realwert abc mu\xDF >=0 und <=10 sein"});
}

// A prompt too long to leave the edit a usable width beside it wraps
// above the edit, which then gets its whole length.
TEST_F(InputDialogs, ALongPromptWrapsAboveAnEditOfUsableWidth) {
    // Beside the prompt the two share 77 columns: a prompt of 70 leaves 7, which is still enough,
    // while 71 would leave 6 and wraps. A short entry needs less, so 20 and 5 fit side by side,
    // but 76 leaves 1 column for an entry of 5 and wraps too.
    const struct {
        int promptLength;
        int maxLength;
        int columns;   // the edit's width in columns
        bool wrapped;  // the prompt above the edit
    } cases[] = {
        {70, 30, 7, false},  // the narrowest beside the prompt
        {71, 30, 30, true},
        {80, 40, 40, true},
        {80, 140, 74, true},  // at most the dialog's width; scrolls for the rest
        {76, 5, 5, true},
        {20, 5, 5, false},
    };
    for (const auto& c : cases) {
        std::string text = "alt";
        int editColumns = 0, maxLength = 0;
        bool above = false, inside = false, whole = false;
        const std::string prompt(std::size_t(c.promptLength), 'p');
        dialogs.Then([&](TDialogDriver& d) {
            QWidget* label = d.Control(200);
            auto* edit = qobject_cast<QLineEdit*>(d.Control(300));
            // The width comes in pixels and is divided by the dialog's column width, so the table
            // does not depend on the font.
            editColumns = edit->width() / d.dialog.colwidth;
            maxLength = edit->maxLength();
            above = label->geometry().bottom() < edit->geometry().top();
            inside = edit->geometry().right() < d.dialog.Form()->width();
            whole = d.Text(200) == prompt;
            d.SetText(300, "neu");
            d.Press(kIdOk);
        });
        EXPECT_TRUE(AskTextInput(nullptr, "Titel", prompt, 0, c.maxLength, text)) << c.promptLength;
        EXPECT_EQ(editColumns, c.columns) << c.promptLength << "/" << c.maxLength;
        EXPECT_EQ(maxLength, c.maxLength);
        EXPECT_EQ(above, c.wrapped) << c.promptLength;
        EXPECT_TRUE(inside) << c.promptLength;
        EXPECT_TRUE(whole) << c.promptLength;
        EXPECT_EQ(text, "neu");
    }
}

TEST_F(InputDialogs, TheTextDialogChecksTheLengthAndFitsEightyColumns) {
    std::string text = "alt";
    int editColumns = 0, maxLength = 0;
    std::string prompt;
    dialogs.Then([&](TDialogDriver& d) {
        prompt = d.Text(200);
        auto* edit = qobject_cast<QLineEdit*>(d.Control(300));
        editColumns = edit->width() / d.dialog.colwidth;
        maxLength = edit->maxLength();
        d.SetText(300, "ab");
        // Two characters are below the minimum of 3, so OK is refused and the same dialog takes
        // the next entry. That one has exactly the maximum of 30, which is still allowed.
        EXPECT_EQ(d.Press(kIdOk), 0);
        d.SetText(300, std::string(30, 'x'));
        d.Press(kIdOk);
    });
    EXPECT_TRUE(AskTextInput(nullptr, "Titel", std::string(70, 'p'), 3, 30, text));
    EXPECT_EQ(editColumns, 7);
    EXPECT_EQ(maxLength, 30);
    EXPECT_EQ(text, std::string(30, 'x'));
    EXPECT_EQ(Refusals(),
              std::vector<std::string>{"Mindestens 3 und höchstens 30 Zeichen eingeben"_cp});

    dialogs.Then([&](TDialogDriver& d) {
        prompt = d.Text(200);
        d.SetText(300, "neu");
        d.Press(kIdCancel);
    });
    // An empty prompt is replaced by the title.
    EXPECT_FALSE(AskTextInput(nullptr, "Titel", "", 0, 20, text));
    EXPECT_EQ(prompt, "Titel");
    EXPECT_EQ(text, std::string(30, 'x'));
}

TEST_F(InputDialogs, TheMultiLineFieldHasAsManyLinesAsTheTextNeeds) {
    std::string text = "eins";
    int lines = 0;
    dialogs.Then([&](TDialogDriver& d) {
        // One row of the recorded height is not a text line, hence the minus one. The 5 lines
        // match 255 characters at 60 to a line, 4.25 rounded up.
        lines = d.Record(300)->height / d.dialog.rowunit - 1;
        d.SetText(300, "zwei\r\ndrei");
        d.Press(kIdOk);
    });
    EXPECT_TRUE(AskMultilineText(nullptr, "Notiz", "Text", text, 60, 255, 0));
    EXPECT_EQ(lines, 5);
    // The line break comes back as a single "\n", although it was entered as "\r\n".
    EXPECT_EQ(text, "zwei\ndrei");
}

TEST_F(InputDialogs, TheDatePickerHoldsTheDateInsideItsRange) {
    // A packed date is (year - 1900) * 10000 + month * 100 + day, so 2003 gives 103 and the whole
    // 1031120. The start value 1010101 is 1.1.2001, below the range, and the picker raises it to
    // lowest.
    const TPackedDate lowest = 1031120, highest = 1311231;  // 20.11.2003 .. 31.12.2031
    TPackedDate date = 1010101;
    QDate picked;
    dialogs.Then([&](TDialogDriver& d) {
        picked = qobject_cast<QDateTimeEdit*>(d.Control(300))->date();
        d.Press(kIdOk);
    });
    EXPECT_TRUE(AskDate(false, nullptr, "Datum", lowest, highest, date));
    EXPECT_EQ(picked, QDate(2003, 11, 20));
    EXPECT_EQ(date, lowest);

    dialogs.Then([&](TDialogDriver& d) {
        auto* picker = qobject_cast<QDateTimeEdit*>(d.Control(300));
        picker->setDate(QDate(1990, 5, 4));
        d.Press(kIdOk);
    });
    // The limits are passed the wrong way round, which switches the range off, so a date in 1990
    // is accepted. The first argument, now true, brings up the box with the old and the new date.
    EXPECT_TRUE(AskDate(true, nullptr, "Datum", highest, lowest, date));  // no range
    EXPECT_EQ(date, 900504);
    EXPECT_EQ(HeadlessBoxes().shown.back().text,
              "alt:" + DateToStr(lowest) + " neu:" + DateToStr(900504));
}

TEST_F(InputDialogs, TheDateAndTimeDialogReadsBothOrRefuses) {
    TPackedDate date = 1240101;
    TDaySeconds time = 3600;
    std::string shown;
    dialogs.Then([&](TDialogDriver& d) {
        shown = d.Text(300);
        d.SetText(300, "2.3.2024 12:30:15");
        d.Press(kIdOk);
    });
    EXPECT_TRUE(AskDateTime(nullptr, "Zeit", 0, 2000000, date, time));
    EXPECT_EQ(shown, DateToStr(1240101) + " " + TimeSpanToStr(3600));
    EXPECT_EQ(date, 1240302);
    EXPECT_EQ(time, 12 * 3600 + 30 * 60 + 15);
    // A date without a time is refused as a whole, with a single message.
    Enter("2.3.2024");
    EXPECT_FALSE(AskDateTime(nullptr, "Zeit", 0, 2000000, date, time));
    EXPECT_EQ(Refusals().size(), 1u);
}

TEST_F(InputDialogs, TheTimeRangeToleratesOneUnitAtEachBorder) {
    std::int32_t start = 12, end = 14;
    dialogs.Then([&](TDialogDriver& d) {
        // 9 and 21 each lie one unit outside 10 to 20; they are accepted and moved to the borders.
        d.SetText(300, "9");
        d.SetText(301, "21");
        d.Press(kIdOk);
    });
    EXPECT_TRUE(AskTimeRange(nullptr, kKindValue, "s", 10, 20, start, end));
    EXPECT_EQ(start, 10);
    EXPECT_EQ(end, 20);
    dialogs.Then([&](TDialogDriver& d) {
        // Both values are inside the range, but a span of no length is refused, and the cancel
        // keeps 10 and 20.
        d.SetText(300, "15");
        d.SetText(301, "15");
        EXPECT_EQ(d.Press(kIdOk), 0);
        d.Press(kIdCancel);
    });
    EXPECT_FALSE(AskTimeRange(nullptr, kKindValue, "s", 10, 20, start, end));
    EXPECT_EQ(start, 10);
    ASSERT_FALSE(HeadlessBoxes().shown.empty());
    EXPECT_EQ(HeadlessBoxes().shown.back().text, "Zeitraum falsch");
}

}  // namespace
}  // namespace valdoran
