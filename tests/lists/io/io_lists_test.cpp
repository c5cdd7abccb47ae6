// The IO lists: hexadecimal and address texts, the channel value table
// sized by the card, and channel lines located by number.
#include "lists/io/io_lists.h"

#include <gtest/gtest.h>

#include "foundation/text/strings.h"
#include "lists/support/list_model.h"
#include "lists/support/text_cells.h"

namespace valdoran {
namespace {

TEST(IOListsTest, HexAndAddressTexts) {
    EXPECT_EQ(ChannelHexText(70000), "FFFF");
    EXPECT_EQ(ChannelHexText(-5), "0000");
    EXPECT_EQ(ChannelHexText(255), "00FF");
    EXPECT_EQ(IOCardAddressText(256), "$0100");
    EXPECT_EQ(IOCardAddressText(99), "99");
    EXPECT_EQ(GetIOMediumName(1), "Serielle Schnittstelle");
    EXPECT_EQ(GetIOMediumShortName(4), "??");
}

TEST(IOListsTest, TheValueTableHoldsEveryChannelTheCardHas) {
    iokarte card{};
    card.anaIn = 400;  // more than the 150 a fixed table held
    card.binOut = 3;
    TChannelValues values(card);
    EXPECT_EQ(values.Count(8), 400);
    values.SetValue(8, 400, 7.5);
    EXPECT_EQ(values.Value(8, 400), 7.5);
    values.SetValue(8, 401, 1);  // beyond the card: nothing
    EXPECT_EQ(values.Value(8, 401), 0);
    EXPECT_EQ(values.Count(1), 3);
}

TEST(IOListsTest, ChannelLinesAreNumberedAcrossTheKindsInOrder) {
    iokarte card{};
    card.binIn = 2;   // kind 0
    card.binOut = 3;  // kind 1
    card.anaIn = 1;   // kind 8
    struct Case {
        int line, kind, channel;
    };
    for (const Case& c :
         {Case{1, 0, 1}, Case{2, 0, 2}, Case{3, 1, 1}, Case{5, 1, 3}, Case{6, 8, 1}}) {
        int kind = -1, channel = -1;
        ASSERT_TRUE(LocateChannelLine(card, c.line, kind, channel)) << c.line;
        EXPECT_EQ(kind, c.kind) << c.line;
        EXPECT_EQ(channel, c.channel) << c.line;
    }
    int kind = 0, channel = 0;
    EXPECT_FALSE(LocateChannelLine(card, 7, kind, channel));
}

class CardChannelsTest : public testing_support::ListModelTest {};

TEST_F(CardChannelsTest, TheChannelListOfACard) {
    model->ioKarten.SetCount(1);
    model->ioKarten[1].kartenname = "Relais";
    model->ioKarten[1].portAdresse = 0x300;
    iokarte& run = model->IOKarteRun(1);
    run.binOut = 2;
    run.anaIn = 1;
    model->iovars.SetCount(1);
    model->iovars[1].name = "Pumpe";
    model->iovars[1].karte = 1;
    model->iovars[1].kanal = 2;
    model->iovars[1].ioType = 1;
    TChannelValues values(run);
    values.SetValue(8, 1, 70000);

    EXPECT_EQ(CardTitleText(*model, 1), "IO-Karte:  1 $0300  Relais");
    ListCardChannels(*model, 1, 1, 1, values, 0, -1, 3);
    const auto rows = testing_support::TextRows(canvas);
    EXPECT_EQ(rows.at(1), "IO-Karte:  1 $0300  Relais");
    EXPECT_EQ(rows.at(2).substr(0, 20), "Art       Kanal Name");
    EXPECT_NE(rows.at(4).find("Pumpe"), std::string::npos);  // binary output 2
    EXPECT_EQ(rows.at(5).substr(61), PadStrLeft(12, "FFFF"));
    // A card number outside the table draws nothing.
    canvas.calls.clear();
    ListCardChannels(*model, 1, 1, 2, values, 0, 0, 3);
    EXPECT_TRUE(canvas.CallsOf("TextOut").empty());
}

// Simulated variables count with or without their routine; the others count
// as executed only on a card of the project that is not locked, and none
// while the project switches the IO actions off.
TEST_F(CardChannelsTest, TheIOSimulationCounts) {
    model->ioKarten.SetCount(2);
    model->ioKarten[2].gesperrt = 1;
    const struct {
        int card;
        bool simulated;
        int routine;
    } vars[] = {{1, true, 3}, {1, true, 0}, {1, false, 0}, {2, false, 0}, {5, false, 0}};
    model->iovars.SetCount(std::size(vars));
    for (std::size_t k = 0; k < std::size(vars); ++k) {
        IOVAR& v = model->iovars[k + 1];
        v.karte = std::int16_t(vars[k].card);
        v.simulieren = vars[k].simulated ? 1 : 0;
        v.simFunktion = std::int16_t(vars[k].routine);
    }
    TIOSimulationCounts c = CountIOSimulation(*model);
    EXPECT_EQ(c.lockedCards, 1);
    EXPECT_EQ(c.simulated, 2);
    EXPECT_EQ(c.simulatedWithRoutine, 1);
    EXPECT_EQ(c.executed, 1);
    model->param.ioAktionenAus = 1;
    EXPECT_EQ(CountIOSimulation(*model).executed, 0);
}

}  // namespace
}  // namespace valdoran
