// Deleting an IO card while the drivers of the cards are loaded: every
// later card keeps being served by its own driver library.
#include <gtest/gtest.h>

#include "editing/elements/element_delete.h"
#include "engine/io/io_access.h"
#include "engine/io/io_test_support.h"
#include "project/model/project_hooks.h"
#include "project/names/project_text_helpers.h"
#include "project/visu/undo_store.h"
#include "project/visu/visu_datasets.h"

namespace valdoran {
namespace {

class IOCardDeleteTest : public testing_support::IOCardFixture {
  protected:
    IOCardDeleteTest() {
        ConfirmationsSettingHook = [] { return false; };
        InstallLoadTreiberHook(&cards);
    }
    ~IOCardDeleteTest() override {
        InstallLoadTreiberHook(nullptr);
        ConfirmationsSettingHook = nullptr;
    }

    // Writes v to analog output 1 of the card and reads analog input 1
    // back; the simulated card returns v, its climbing variant v + 1.
    double RoundTrip(int card, double v) {
        bool ok = true;
        TReal6 value = TReal6::From(v);
        EXPECT_TRUE(cards.CallIOProc(card, ioAnaOut, 1, value, ok) && ok) << card;
        TReal6 read = TReal6::From(-1);
        ok = true;
        EXPECT_TRUE(cards.CallIOProc(card, ioAnaIn, 1, read, ok) && ok) << card;
        return read.ToExtended();
    }

    UndoStore undo;
    VisuDatasets sets{m, undo};
};

TEST_F(IOCardDeleteTest, TheLaterCardsKeepTheirOwnDriverAfterTheFirstIsDeleted) {
    ASSERT_EQ(LoadCard(VALDORAN_SIMCARD), 0);
    ASSERT_EQ(LoadCard(VALDORAN_SIMCARD_RAMP), 0);
    ASSERT_EQ(LoadCard(VALDORAN_SIMCARD), 0);
    AddIOVar("ramp", 2, ioAnaOut, 1);
    AddIOVar("plain", 3, ioAnaOut, 1);
    for (int card : {2, 3}) {
        bool ok = false;
        cards.InitIOKarte(card, ok);
        ASSERT_TRUE(ok) << card;
    }
    ASSERT_EQ(RoundTrip(2, 5), 6);
    ASSERT_EQ(RoundTrip(3, 5), 5);

    ASSERT_TRUE(ElementDeletion(m, sets).DeleteIOKarte(false, 1));
    ASSERT_EQ(m.ioKarten.Count(), 2u);
    EXPECT_FALSE(cards.Handle(3).Loaded()) << "nothing is left behind the last card";
    EXPECT_EQ(Var(1).karte, 1);
    EXPECT_EQ(Var(2).karte, 2);
    EXPECT_EQ(RoundTrip(1, 7), 8) << "the climbing card's own driver";
    EXPECT_EQ(RoundTrip(2, 7), 7) << "the plain card's own driver";
}

}  // namespace
}  // namespace valdoran
