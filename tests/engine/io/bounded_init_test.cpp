// A driver whose init never returns: the card fails after the time limit,
// the program keeps handling its messages meanwhile, and the other cards
// of the project stay as they are.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/io/bounded_call.h"
#include "engine/io/io_card_drivers.h"
#include "engine/io/io_test_support.h"
#include "foundation/messages/ui_hooks.h"

namespace valdoran {
namespace {

using testing_support::IOCardFixture;

class BoundedInitTest : public IOCardFixture {
  protected:
    ~BoundedInitTest() override { ProcessPendingMessagesHook = nullptr; }
};

TEST_F(BoundedInitTest, AHangingInitFailsItsCardInTimeAndTheOthersStay) {
    ASSERT_EQ(LoadCard(VALDORAN_SIMCARD), 0);
    ASSERT_EQ(LoadCard(VALDORAN_SIMCARD_HANGINIT), 0);
    int pumped = 0;
    ProcessPendingMessagesHook = [&] { ++pumped; };
    cards.initTimeoutMs = 200;

    const auto start = std::chrono::steady_clock::now();
    bool ok = true;
    cards.InitIOKarte(2, ok);
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_FALSE(ok);
    EXPECT_LT(waited, std::chrono::seconds(3));
    EXPECT_GT(pumped, 0);  // messages were handled while the driver hung
    EXPECT_EQ(m.IOKarteRun(2).initState, isInitFailed);
    EXPECT_FALSE(cards.HasIOProc(2));  // never called again
    ASSERT_EQ(BoxTexts().size(), 1u);
    EXPECT_NE(BoxTexts()[0].find("Initialisierung erfolglos keine Antwort des Treibers nach 200 ms"),
              std::string::npos)
        << BoxTexts()[0];

    // The project keeps both cards, and the sound one still works.
    EXPECT_EQ(m.ioKarten.Count(), 2u);
    cards.InitIOKarte(1, ok);
    EXPECT_TRUE(ok);
    cards.ExitIOKarte(2);  // nothing to call: no crash, no wait
    cards.CloseIOKarten();
}

TEST(BoundedCall, AFinishedCallReturnsAtOnceAndALateOneIsLeftRunning) {
    EXPECT_TRUE(RunBounded([] {}, 1000));
    auto release = std::make_shared<std::atomic<bool>>(false);
    EXPECT_FALSE(RunBounded(
        [release] {
            while (!*release) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        },
        50));
    *release = true;
}

}  // namespace
}  // namespace valdoran
