// The row table of a profile: the lookup with and without interpolation at
// and beyond its ends, the selector search, storing by selector, inserting
// after a row, and a full table that refuses one more row.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "foundation/messages/messages.h"
#include "measure/profiles/profile_table.h"

namespace valdoran {
namespace {

// Works the row table's free functions on one pair, the definition d and the value array t, which
// the fixture hands to every call together. Fill writes pairs as rows, At and the tests look up or
// change them, and Rows reads back what d still counts. Values lie row after row, so the column
// count 2 given to the accessors must equal d.spaltenzahl.
class ProfileTableTest : public ::testing::Test {
  protected:
    // Two columns: selector and one value, one row per pair.
    void Fill(const std::vector<std::pair<Extended, Extended>>& rows) {
        d.spaltenzahl = 2;
        // letzterDs is the 0-based index of the last row, so an empty list gives -1 and the loop
        // in Rows does not run.
        d.letzterDs = static_cast<std::int32_t>(rows.size()) - 1;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            SetProfilValue(static_cast<int>(r), 1, 2, t, rows[r].first);
            SetProfilValue(static_cast<int>(r), 2, 2, t, rows[r].second);
        }
    }
    std::vector<std::pair<Extended, Extended>> Rows() const {
        std::vector<std::pair<Extended, Extended>> rows;
        for (int r = 0; r <= d.letzterDs; ++r)
            rows.emplace_back(GetProfilValue(r, 1, 2, t), GetProfilValue(r, 2, 2, t));
        return rows;
    }
    Extended At(std::uint8_t kind, Extended x) {
        TProfilDatensatz rec{};
        EXPECT_GE(LookupProfil(kind, d, t, x, rec), 0);
        return rec[2].ToExtended();
    }

    TProfilparamRec d;
    TProfilDaten t{};
};

// Between rows the linear kind gives 100 + (15 - 10) * (50 - 100) / 10 = 75. Below the first row
// it extends the first segment (-5 gives -50), yet past the last row it holds 50. kInterpolOhne
// takes the nearest row and the lower one on a tie, as at 5; kProfilKeinerUnter takes the last row
// not above x, or the first row.
TEST_F(ProfileTableTest, LookupByInterpolationKind) {
    Fill({{0, 0}, {10, 100}, {20, 50}});
    struct Case {
        std::uint8_t kind;
        Extended x, value;
    } cases[] = {
        {kInterpolLinear, 5, 50},   {kInterpolLinear, 15, 75},  {kInterpolLinear, 25, 50},
        {kInterpolLinear, -5, -50}, {kInterpolKubisch, 15, 75}, {kInterpolOhne, 5, 0},
        {kInterpolOhne, 5.1L, 100}, {kInterpolOhne, 19, 50},    {kProfilKeinerUnter, 19, 100},
        {kProfilKeinerUnter, -1, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(At(c.kind, c.x), c.value) << +c.kind << " at " << c.x;

    TProfilDatensatz rec{};
    EXPECT_EQ(LookupProfil(kInterpolLinear, d, t, 5, rec), 1);
    EXPECT_EQ(rec[1].ToExtended(), 5);  // the interpolated row carries x
    // The definition alone says how many rows count: t still holds three here, yet the lookup
    // gives -1.
    TProfilparamRec empty;
    EXPECT_EQ(LookupProfil(kInterpolLinear, empty, t, 5, rec), -1);
}

TEST_F(ProfileTableTest, TheSelectorSearchAndStoringBySelector) {
    Fill({{0, 0}, {10, 100}, {20, 50}});
    struct Find {
        Extended x;
        int row;
        bool exists;
    } finds[] = {{10, 1, true}, {12, 1, false}, {-3, 0, false}, {20, 2, true}, {99, 2, false}};
    // For a missing selector the row is the last one below it (12 gives row 1), but -3 also gives
    // row 0, so exists must be read as well.
    for (const Find& f : finds) {
        int row = -1;
        bool exists = false;
        FindProfilSelector(d, t, row, exists, f.x);
        EXPECT_EQ(row, f.row) << f.x;
        EXPECT_EQ(exists, f.exists) << f.x;
    }

    TProfilDatensatz rec{};
    rec[1] = TReal6::From(15);
    rec[2] = TReal6::From(7);
    int pos = -1;
    ASSERT_TRUE(StoreProfilDatensatz(false, pos, d, t, rec));
    EXPECT_EQ(pos, 2);
    rec[1] = TReal6::From(10);
    EXPECT_FALSE(StoreProfilDatensatz(false, pos, d, t, rec));  // exists, no replace
    ASSERT_TRUE(StoreProfilDatensatz(true, pos, d, t, rec));
    EXPECT_EQ(pos, 1);
    rec[1] = TReal6::From(-4);
    ASSERT_TRUE(StoreProfilDatensatz(false, pos, d, t, rec));
    EXPECT_EQ(pos, 0);
    rec[1] = TReal6::From(30);
    ASSERT_TRUE(StoreProfilDatensatz(false, pos, d, t, rec));
    EXPECT_EQ(pos, 5);
    // The row with selector 10 shows 7 instead of 100, because the second store replaced it in
    // place.
    EXPECT_EQ(Rows(), (std::vector<std::pair<Extended, Extended>>{
                          {-4, 7}, {0, 0}, {10, 7}, {15, 7}, {20, 50}, {30, 7}}));

    // Removing selector 10 moves 15 up into row 2; the last index falls from 5 to 4, so row 5 no
    // longer exists for the next call.
    ASSERT_TRUE(DeleteProfilDatensatz(2, d, t));
    EXPECT_EQ(d.letzterDs, 4);
    EXPECT_EQ(GetProfilValue(2, 1, 2, t), 15);
    EXPECT_FALSE(DeleteProfilDatensatz(5, d, t));
}

TEST_F(ProfileTableTest, AFullTableRefusesOneMoreRowAndWritesNothingPastIt) {
    std::vector<std::pair<Extended, Extended>> rows;
    // 1000 rows of 2 columns fill the 2000 values exactly.
    for (int r = 0; r < 1000; ++r) rows.emplace_back(r, r * 2);
    Fill(rows);
    const TProfilDaten before = t;
    std::vector<std::string> shown;
    MessageListener = [&shown](const std::string& text) { shown.push_back(text); };
    TProfilDatensatz rec{};
    rec[1] = TReal6::From(2000);
    int pos = 0;
    EXPECT_FALSE(StoreProfilDatensatz(false, pos, d, t, rec));
    EXPECT_FALSE(InsertProfilDatensatz(3, d, rec, t));
    // The listener refers to the local vector, so it is removed before that vector goes out of
    // scope.
    MessageListener = nullptr;
    EXPECT_EQ(shown, (std::vector<std::string>{kProfilTabelleVoll, kProfilTabelleVoll}));
    EXPECT_EQ(d.letzterDs, 999);
    EXPECT_EQ(std::memcmp(t.data(), before.data(), sizeof t), 0);
}

}  // namespace
}  // namespace valdoran
