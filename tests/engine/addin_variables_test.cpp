// Add-in variables: the table the compiler fills, and reading, writing and
// checking through the libraries, with libraries made in code.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "addin_test_support.h"

namespace valdoran {
namespace {

using testing_support::AddinFixture;
using testing_support::FakeLibrary;
using testing_support::TCheckLine;

// Checks the path of an add-in variable from its name to its value. Resolving a name enters it in
// a table with the slot of its library, CheckAddinVars then asks that library for its own number
// of the variable, and reads and writes go through the library's entries. The fixture loads two
// made-up libraries: mathe in slot 2 knows two variables, geo in slot 5 has no entries for
// variables. Names have to be resolved first, because check and access work on the numbers of the
// table.
class AddinVariablesTest : public AddinFixture {
  protected:
    AddinVariablesTest() {
        // The library knows its variables without its own name in front, and the part behind that
        // name may itself contain a dot, as in A.B.
        mathe.varNumbers = {{"PI", 3}, {"A.B", 4}};
        mathe.values = {{3, 3.25L}, {4, 0}};
        // geo loads normally but offers no way to check, read or write a variable. This separates
        // a library without these entries from a library that is not there.
        geo.adjust = [](TAddinEntries& e) {
            e.checkVar = nullptr;
            e.getValue = nullptr;
            e.setValue = nullptr;
        };
        EXPECT_TRUE(libs.makeprogramexternprocfuncdaten(2, folder / "Mathe.so"));
        EXPECT_TRUE(libs.makeprogramexternprocfuncdaten(5, folder / "geo.so"));
    }

    // As members, both libraries are installed before the constructor body runs, and the body
    // loads them.
    FakeLibrary& mathe = Install("Mathe.so");
    FakeLibrary& geo = Install("geo.so");
};

TEST_F(AddinVariablesTest, NamesAreEnteredOnceWithTheSlotOfTheirLibrary) {
    struct Case {
        const char* name;
        int number;
        const char* stored;
        int slot;
    };
    // The rows build on each other because numbers are given in order of entry. The second row
    // finds the entry of the first, so seven names make six entries. A name without a loaded
    // library is entered too, with slot 0.
    const Case cases[] = {
        {"mathe.pi", 1, "MATHE.PI", 2},
        {"MATHE.PI", 1, "MATHE.PI", 2},  // equal without regard to case
        {"Geo.x", 2, "GEO.X", 5},
        {"mathe.a.b", 3, "MATHE.A.B", 2},  // the library part ends at the first dot
        {"unbekannt.y", 4, "UNBEKANNT.Y", 0},
        {"ohnepunkt", 5, "OHNEPUNKT", 0},      // no library part
        {"MATHE.X\xe4", 6, "MATHE.X\xc4", 2},  // Windows-1252 upper case
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(libs.ResolveAddinVar(c.name), c.number);
        ASSERT_NE(libs.AddinVar(c.number), nullptr);
        EXPECT_EQ(libs.AddinVar(c.number)->name.view(), c.stored);
        EXPECT_EQ(libs.AddinVar(c.number)->slot, c.slot);
        // Resolving does not ask the library. The number stays 0 until CheckAddinVars has run.
        EXPECT_EQ(libs.AddinVar(c.number)->number, 0);
        EXPECT_EQ(libs.FindAddinVar(c.name), c.number);
    }
    EXPECT_EQ(libs.AddinVarCount(), 6);
    EXPECT_EQ(libs.GetAddinVarName(3), "MATHE.A.B");
    EXPECT_EQ(libs.GetAddinVarName(7), "");
    EXPECT_EQ(libs.FindAddinVar("mathe.neu"), 0);
    EXPECT_EQ(libs.AddinVarCount(), 6);  // finding enters nothing
    libs.ClearAddinVars();
    EXPECT_EQ(libs.AddinVarCount(), 0);
}

TEST_F(AddinVariablesTest, TheEightyFirstNameIsNotResolved) {
    for (int i = 1; i <= kMaxAddinVars; ++i) {
        ASSERT_EQ(libs.ResolveAddinVar("mathe.v" + std::to_string(i)), i);
    }
    // Table numbers start at 1, so 0 can report that the name was not entered. The box shows the
    // refused name in upper case and the limit.
    EXPECT_EQ(libs.ResolveAddinVar("mathe.zuviel"), 0);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"MATHE.ZUVIEL: zu viele DllVars:80"});
    EXPECT_EQ(libs.ResolveAddinVar("mathe.v80"), 80);  // known names still resolve
    EXPECT_EQ(libs.AddinVarCount(), 80);
}

TEST_F(AddinVariablesTest, CheckingAsksTheLibrariesForTheirNumbers) {
    libs.ResolveAddinVar("mathe.pi");
    libs.ResolveAddinVar("mathe.a.b");
    libs.ResolveAddinVar("mathe.fehlt");
    libs.ResolveAddinVar("nix.y");
    libs.ResolveAddinVar("geo.z");

    bool ok = true;
    libs.CheckAddinVars(ok);

    EXPECT_FALSE(ok);
    // The library receives only the part behind the first dot. The names of nix and geo do not
    // reach mathe.
    EXPECT_EQ(mathe.namesAsked, (std::vector<std::string>{"PI", "A.B", "FEHLT"}));
    const int numbers[] = {3, 4, 0, 0, 0};
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(libs.AddinVar(n)->number, numbers[n - 1]) << n;
    // Boxes appear only where no library could be asked. A library that answers but does not know
    // the name, as for FEHLT, leads to a check line alone.
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"NIX.Y dllcheckvar:no libhandle",
                                                    "GEO.Z dllcheckvar:no libproc 8"}));
    EXPECT_EQ(checkLines, (std::vector<TCheckLine>{
                              {64, 3, "Addin:2 Vnr:0; Varname MATHE.FEHLT nicht gefunden"},
                              {64, 4, "Addin:0 Vnr:0; Varname NIX.Y nicht gefunden"},
                              {64, 5, "Addin:5 Vnr:0; Varname GEO.Z nicht gefunden"},
                          }));

    // Without the three failing names the same check leaves ok at true.
    libs.ClearAddinVars();
    libs.ResolveAddinVar("mathe.pi");
    ok = true;
    libs.CheckAddinVars(ok);
    EXPECT_TRUE(ok);
}

TEST_F(AddinVariablesTest, ValuesTravelThroughTheLibraryByNameAndNumber) {
    const int pi = libs.ResolveAddinVar("mathe.pi");
    const int ab = libs.ResolveAddinVar("mathe.a.b");
    bool ok = true;
    libs.CheckAddinVars(ok);
    ASSERT_TRUE(ok);
    // The check has asked for both names already. Emptying the list leaves only the requests of
    // the reads and writes below.
    mathe.namesAsked.clear();

    TReal6 value = TReal6::From(99);
    libs.GetAddinVarValue(pi, value, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(value.ToExtended(), 3.25L);

    libs.SetAddinVarValue(ab, TReal6::From(-7.5), ok);
    EXPECT_TRUE(ok);
    libs.GetAddinVarValue(ab, value, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(value.ToExtended(), -7.5L);
    // Each read and each write asks by name again, although the numbers are known: PI for the
    // read, A.B for the write and again for the read behind it.
    EXPECT_EQ(mathe.namesAsked, (std::vector<std::string>{"PI", "A.B", "A.B"}));
    EXPECT_TRUE(checkLines.empty());
}

TEST_F(AddinVariablesTest, AFailedAccessGivesZeroAndACheckLine) {
    const int pi = libs.ResolveAddinVar("mathe.pi");
    const int nix = libs.ResolveAddinVar("nix.y");
    const int geo = libs.ResolveAddinVar("geo.z");
    const int fehlt = libs.ResolveAddinVar("mathe.fehlt");
    bool checked = true;
    libs.CheckAddinVars(checked);
    mathe.values.push_back({99, 0});
    // Drops the lines of the check, so that each case sees only its own.
    checkLines.clear();

    struct Case {
        const char* label;
        int n;
        bool write;
        std::vector<TCheckLine> lines;
    };
    // The cases fail one stage later each time: no library in the slot, a library without the
    // entry, an entry that reports failure. The numbers 0 and 9 lie outside the four entries and
    // fail without a check line, as there is no variable to report.
    const std::vector<Case> cases = {
        {"no library", nix, false, {{64, nix, "Addin:0 Vnr:0:Libhandelerror"}}},
        {"no library", nix, true, {{64, nix, "Addin:0 Vnr:0:Libhandelerror"}}},
        {"no entry", geo, false, {{64, geo, "Addin:5 Vnr:0:getvalueProcAddressError"}}},
        {"no entry", geo, true, {{64, geo, "Addin:5 Vnr:0:getvalueProcAddressError"}}},
        {"library fails", fehlt, false, {{64, fehlt, "Addin:2 Vnr:0:getValuebyNameError"}}},
        {"library fails", fehlt, true, {{64, fehlt, "Addin:2 Vnr:0:setValuebyNameError"}}},
        {"no such variable", 0, false, {}},
        {"no such variable", 9, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.label) + (c.write ? " (write)" : " (read)"));
        checkLines.clear();
        bool ok = true;
        if (c.write) {
            libs.SetAddinVarValue(c.n, TReal6::From(1), ok);
        } else {
            // Starts at 5 so that a zero afterwards must have been set by the failed read.
            TReal6 value = TReal6::From(5);
            libs.GetAddinVarValue(c.n, value, ok);
            EXPECT_TRUE(value.IsZero());
        }
        EXPECT_FALSE(ok);
        EXPECT_EQ(checkLines, c.lines);
    }

    // A value no 6-byte real can hold is a failed read, not an overflow.
    mathe.values = {{3, 1e39L}};
    bool ok = true;
    TReal6 value = TReal6::From(5);
    libs.GetAddinVarValue(pi, value, ok);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(value.IsZero());
    // The line shows number 3 because the check had found PI; only its value, beyond the limit of
    // about 1.7e38, made the read fail.
    EXPECT_EQ(checkLines.back().text, "Addin:2 Vnr:3:getValuebyNameError");
}

TEST_F(AddinVariablesTest, AFreedLibraryNoLongerServesItsVariables) {
    const int pi = libs.ResolveAddinVar("mathe.pi");
    bool ok = true;
    libs.CheckAddinVars(ok);
    libs.freeextproclib(2);

    TReal6 value;
    libs.GetAddinVarValue(pi, value, ok);
    EXPECT_FALSE(ok);
    // The entry keeps slot 2 and number 3 after the library is freed, so the line can still name
    // them while the access fails.
    EXPECT_EQ(checkLines.back(), (TCheckLine{64, pi, "Addin:2 Vnr:3:Libhandelerror"}));
    EXPECT_EQ(libs.ResolveAddinVar("mathe.neu"), 2);
    EXPECT_EQ(libs.AddinVar(2)->slot, 0);  // no loaded library has that name now
}

}  // namespace
}  // namespace valdoran
