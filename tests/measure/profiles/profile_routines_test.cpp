// The profile routines run as statements by the program object: a profile
// file loaded into a memory, values looked up into the bound variable,
// rows inserted (the selector between its neighbours, or one past the
// last), deleted, stepped through and saved back, and the error lines of
// memories that hold no profile.
#include <gtest/gtest.h>

#include "measure/profiles/profile_files.h"
#include "measure/profiles/profile_table.h"
#include "measure/recording/recording_program_fixture.h"

namespace valdoran {
namespace {

class ProfileRoutinesTest : public testing_support::RecordingProgramFixture {
  protected:
    void SetUp() override {
        RecordingProgramFixture::SetUp();
        w = testing_support::AddVariable(Model(), "w");
        testing_support::AddVariable(Model(), "n");
        testing_support::AddVariable(Model(), "s");
        testing_support::AddVariable(Model(), "e");
        Model().param.profilZahl = 1;
        TProfilparamRec d;
        d.name = "Rampe";
        d.spaltenzahl = 2;
        d.interpolation = kInterpolLinear;
        d.quellen[1] = {1, static_cast<std::uint16_t>(w), 0};
        d.letzterDs = 2;
        TProfilDaten t{};
        const Extended rows[][2] = {{2, 20}, {4, 40}, {7, 10}};
        for (int r = 0; r < 3; ++r) {
            SetProfilValue(r, 1, 2, t, rows[r][0]);
            SetProfilValue(r, 2, 2, t, rows[r][1]);
        }
        StoreProfilparam(Model(), 1, d);
        ASSERT_TRUE(SaveProfilDaten(Model(), ProfileFile(), d, t));
    }
    std::string ProfileFile() { return program->Session().base + ".P1"; }
    Extended Var(int n) { return Model().variablen[n].wert.ToExtended(); }
    // The selectors of the profile file as saved.
    std::vector<Extended> SavedSelectors() {
        TProfilparamRec d = LoadProfilparam(Model(), 1);
        TProfilDaten t{};
        std::vector<Extended> s;
        if (!LoadProfilDaten(ProfileFile(), 1, d, t)) return s;
        for (int r = 0; r <= d.letzterDs; ++r) s.push_back(GetProfilValue(r, 1, 2, t));
        return s;
    }
    // The protocol lines from line `from` on, joined.
    std::string LinesFrom(int from) {
        std::string lines;
        for (int k = from; k <= Model().protokoll.Count(); ++k) lines += Model().protokoll.Line(k) + "\n";
        return lines;
    }
    int w = 0;
};

TEST_F(ProfileRoutinesTest, LookupsInsertionsAndDeletionsReachTheFileWhenSaved) {
    ASSERT_EQ(Run("ProfilLaden(1, 2);"), true);
    EXPECT_EQ(Run("n = ProfWertzahl(2); s = MaxProfilSelekt(2);"), true);
    EXPECT_EQ(Var(2), 3);
    EXPECT_EQ(Var(3), 7);
    EXPECT_EQ(Run("Profilwert(2, 3);"), true);
    EXPECT_EQ(Var(w), 30);
    EXPECT_EQ(Run("Profilwertkl(2, 6.9);"), true);
    EXPECT_EQ(Var(w), 40);

    // After the last row (7) the new selector is 8; between 2 and 4 it is 3.
    EXPECT_EQ(Run("w = 70; n = 3; ProfDsEinfuegen(2, n);"), true);
    EXPECT_EQ(Run("w = 25; n = 1; ProfDsEinfuegen(2, n);"), true);
    EXPECT_EQ(Run("n = 6; ProfDsEinfuegen(2, n);"), true);  // row count + 1: nothing
    EXPECT_EQ(Run("n = 7; ProfDsEinfuegen(2, n);"), false);
    EXPECT_EQ(Run("s = ProfilSelektor(2, 2); n = ProfWertzahl(2);"), true);
    EXPECT_EQ(Var(3), 3);
    EXPECT_EQ(Var(2), 5);
    EXPECT_EQ(Run("Profilwert(2, 3);"), true);
    EXPECT_EQ(Var(w), 25);

    // Deleting the last row k gives back k - 2; the other rows all stay.
    EXPECT_EQ(Run("n = 5; ProfDsLoeschen(2, n);"), true);
    EXPECT_EQ(Var(2), 3);
    EXPECT_EQ(Run("w = ProfWertzahl(2);"), true);
    EXPECT_EQ(Var(w), 4);
    EXPECT_EQ(Run("ProfSel2DsNr(2, 4, n, e);"), true);
    EXPECT_EQ(Var(2), 2);  // 0-based
    EXPECT_EQ(Var(4), 1);

    ASSERT_EQ(Run("ProfilSpeichern(2);"), true);
    EXPECT_EQ(SavedSelectors(), (std::vector<Extended>{2, 3, 4, 7}));

    // Stepping: from row 0 to the last, and no further.
    EXPECT_EQ(Run("ProfilDsWert(2, 1);"), true);
    EXPECT_EQ(Var(w), 20);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(Run("ProfNextPos(2, n, s);"), true);
    EXPECT_EQ(Var(2), 4);
    EXPECT_EQ(Var(3), 7);
    EXPECT_EQ(Run("ProfNextPos(2, n, s);"), false);
    EXPECT_EQ(Run("PrevProfilpos(2, n, s);"), true);
    EXPECT_EQ(Var(3), 4);
}

TEST_F(ProfileRoutinesTest, MemoriesWithoutAProfileFailWithTheirLine) {
    struct Case {
        const char* source;
        const char* line;  // the routine error line (protocol lines end at 80 characters)
    } cases[] = {
        {"n = ProfWertzahl(0);", "ProfWertzahl(0 Spnr=1"},
        {"n = ProfWertzahl(16);", "ProfWertzahl(16 Spnr=1"},
        {"n = ProfWertzahl(3);", "ProfWertzahl(3 Spnr=0"},
        {"ProfilLaden(1, 16);", "ProfilLaden(1,16"},
        {"ProfilLaden(2, 1);", "ProfilLaden(2,1"},
        {"Profilwert(3, 1.5);", "Profilwert(3,1.5"},
    };
    for (const Case& c : cases) {
        const int from = Model().protokoll.Count() + 1;
        EXPECT_EQ(Run(c.source), false) << c.source;
        const std::string lines = LinesFrom(from);
        EXPECT_NE(lines.find(std::string(" PFehler:") + c.line), std::string::npos)
            << c.source << ": " << lines;
    }
}

}  // namespace
}  // namespace valdoran
