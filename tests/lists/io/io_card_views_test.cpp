// The card description, the read-in inputs of a card, the channel values
// of the bound IO variables and the driver rows.
#include "lists/io/io_card_views.h"

#include <gtest/gtest.h>

#include "foundation/text/cp1252.h"
#include "foundation/text/strings.h"
#include "lists/support/list_model.h"
#include "lists/support/text_cells.h"

namespace valdoran {
namespace {

// Each test builds a small project in the model, has a list drawn on the recording canvas and
// reads the result back by text row. Card() supplies the one card the row numbers rest on: three
// binary inputs, one binary output and two analog inputs, six channel lines in all. Channel values
// reach the lists as a TChannelValues table, either filled by hand or gathered by
// BoundChannelValues from the variables that Bind() adds. The canvas keeps collecting calls, so a
// test that draws twice clears them in between. The driver row needs no model and is tested on its
// own.
class IOCardViewsTest : public testing_support::ListModelTest {
  protected:
    // Sizes the card table before touching entry 1, the first one, since the tables count from 1.
    // The run record is handed back by reference so that a test can still change the channel
    // counts before it builds a value table.
    iokarte& Card() {
        model->ioKarten.SetCount(1);
        model->ioKarten[1].kartenname = "Relais";
        iokarte& run = model->IOKarteRun(1);
        run.bezeichnung = "Relaiskarte 8";
        run.ioPortArt = 1;
        run.binIn = 3;
        run.anaIn = 2;
        run.binOut = 1;
        return run;
    }
    // Appends, so the order of the Bind() calls is the order in the variable table; the test with
    // two variables on one channel depends on that. The card number is fixed at 1, the card that
    // Card() creates.
    void Bind(const char* name, int kind, int channel, Extended value) {
        const std::size_t n = model->iovars.Count() + 1;
        model->iovars.SetCount(n);
        model->iovars[n].name = name;
        model->iovars[n].karte = 1;
        model->iovars[n].ioType = std::int16_t(kind);
        model->iovars[n].kanal = std::int16_t(channel);
        model->iovars[n].wert = TReal6::From(value);
    }
};

// The text starts in column 2, which gives the leading blank in each row read back. Medium and
// name take two rows, and the three channel kinds with a count above zero take one each, making
// five. Analog outputs stay at zero here and get no row.
TEST_F(IOCardViewsTest, TheDescriptionListsOnlyTheCountsACardHas) {
    Card();
    CardDescription(*model, 2, 2, 1);
    const auto rows = testing_support::TextRows(canvas);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows.at(2), " " + PadStrRight(30, "Bezeichnung:") + "Relaiskarte 8");
    EXPECT_EQ(rows.at(3), " " + PadStrRight(30, "IO-Medium:") + "Serielle Schnittstelle");
    EXPECT_EQ(rows.at(4), " " + PadStrRight(30, Cp1252("binäre Eingänge:")) + "  3");
    EXPECT_EQ(rows.at(5), " " + PadStrRight(30, Cp1252("binäre Ausgänge:")) + "  1");
    EXPECT_EQ(rows.at(6), " " + PadStrRight(30, Cp1252("analoge Eingänge:")) + "  2");
    canvas.calls.clear();
    CardDescription(*model, 2, 2, 2);  // no such card
    EXPECT_TRUE(canvas.CallsOf("TextOut").empty());
}

TEST_F(IOCardViewsTest, TheReadInShowsTheSelectedInputKinds) {
    const iokarte& run = Card();
    // The variable's own value is 0 while the table below holds 512 for the same channel, so the
    // row can only show 512 if the list takes its value from the table.
    Bind("Temp", 8, 2, 0);
    TChannelValues values(run);
    values.SetValue(0, 1, 1);
    values.SetFailed(0, 3, true);
    values.SetValue(8, 2, 512);
    values.SetCalibrated(2, 21.5);

    // Selector 20 takes in both input kinds, 3 binary + 2 analog = 5 lines, without the binary
    // output. 8 and 0 pick a single kind, and 2 matches no input of this card. With onlyBound,
    // just the analog channel bound to Temp remains.
    struct Case {
        int selector;
        bool onlyBound;
        int lines;
    } cases[] = {{20, false, 5}, {8, false, 2}, {0, false, 3}, {2, false, 0}, {20, true, 1}};
    for (const Case& c : cases) {
        canvas.calls.clear();
        ListCardInputs(*model, 1, c.onlyBound, values, 3, 1, 1, c.selector);
        const auto rows = testing_support::TextRows(canvas);
        // Title and header take two rows and are drawn even when no input line follows, so they
        // come off the count.
        EXPECT_EQ(int(rows.size()) - 2, c.lines) << c.selector << c.onlyBound;
        EXPECT_EQ(rows.at(1).substr(0, 9), "IO-Karte:");
    }
    canvas.calls.clear();
    ListCardInputs(*model, 1, false, values, 3, 1, 1, 20);
    // With the first input on row 3, binary inputs 1 to 3 fill rows 3 to 5 and analog inputs 1 and
    // 2 rows 6 and 7. Raw and calibrated value stand side by side in two right-aligned fields of
    // 12 characters, from offsets 37 and 49.
    auto rows = testing_support::TextRows(canvas);
    EXPECT_EQ(rows.at(5).substr(76), "Fehler");  // binary input 3 failed
    EXPECT_EQ(rows.at(7).substr(37, 24), PadStrLeft(12, "512") + PadStrLeft(12, "21.5"));
    EXPECT_EQ(rows.at(7).find("Temp"), 17u);
    EXPECT_EQ(rows.at(6).substr(49, 12), std::string(12, ' '));  // unbound: no calibrated value
    // Scrolled by two lines: the first two inputs are above the list.
    canvas.calls.clear();
    // The argument changed from 3 to 1 is the row of the first input. Inputs 1 and 2 would fall on
    // rows 1 and 2, which belong to title and header, so input 3 is the first one visible, on row
    // 3.
    ListCardInputs(*model, 1, false, values, 1, 1, 1, 20);
    rows = testing_support::TextRows(canvas);
    EXPECT_EQ(rows.at(3).substr(0, 16), PadStrRight(10, "BoolIn") + PadStrLeft(6, "3"));
    EXPECT_EQ(rows.count(6), 0u);  // five inputs, the first two above the list
}

TEST_F(IOCardViewsTest, TheChannelListScrollsByLineNumbersAcrossTheKinds) {
    Card();  // binary inputs 1..3, a binary output, analog inputs 1..2
    const TChannelValues values = BoundChannelValues(*model, 1);
    struct Case {
        int scroll;              // the window's scroll position
        const char* firstLabel;  // on the first data row (row 3)
        std::size_t rows;        // title, header and the channel lines
    } cases[] = {{1, "BoolIn         1", 8}, {3, "BoolIn         3", 6},
                 {4, "BoolOut        1", 5}, {6, "AnalogIn       2", 3}};
    for (const Case& c : cases) {
        canvas.calls.clear();
        ListCardChannels(*model, 1, 1, 1, values, 0, -1, 4 - c.scroll);
        const auto rows = testing_support::TextRows(canvas);
        EXPECT_EQ(rows.size(), c.rows) << c.scroll;
        EXPECT_EQ(rows.at(3).substr(0, 16), c.firstLabel) << c.scroll;
    }
}

TEST_F(IOCardViewsTest, ChannelValuesComeFromTheBoundVariablesOfEveryChannel) {
    iokarte& run = Card();
    // The count has to be raised before BoundChannelValues runs, because the value table is sized
    // from the card; channel 400 then is its last entry.
    run.binIn = 400;
    Bind("Letzter", 0, 400, 1);
    Bind("Erster", 0, 1, 1);
    Bind("Zweiter", 0, 1, 0);  // the first bound variable of a channel counts
    const TChannelValues values = BoundChannelValues(*model, 1);
    EXPECT_EQ(values.Value(0, 400), 1);
    EXPECT_EQ(values.Value(0, 1), 1);
    EXPECT_EQ(values.Value(0, 2), 0);
    // A card number outside the table yields a table without channels.
    EXPECT_EQ(BoundChannelValues(*model, 3).Count(0), 0);
}

TEST(DriverRowTest, TheDriverRow) {
    TTreiberRec driver{};
    driver.text1 = "treiber\\relais.drv";
    driver.text2 = "Relais";
    driver.useCount = 2;
    TListRowRec row;
    // The return value is the number of cells filled. The flag cell is empty for 0 and holds a
    // cross for 1, as the second call with the same row shows.
    ASSERT_EQ(DriverRow(4, driver, row), 5);
    EXPECT_EQ(row.cells[0].str(), "  4");
    EXPECT_EQ(row.cells[1].str(), "");
    EXPECT_EQ(row.cells[2].str(), " 2");
    EXPECT_EQ(row.cells[3].str(), "Relais");
    EXPECT_EQ(row.cells[4].str(), "treiber/relais.drv");  // as this machine writes it
    driver.flag = 1;
    DriverRow(4, driver, row);
    EXPECT_EQ(row.cells[1].str(), " x");
}

}  // namespace
}  // namespace valdoran
