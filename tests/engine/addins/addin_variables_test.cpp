// Add-in variables: the table the compiler fills, and reading, writing and
// checking through the libraries, with libraries made in code.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/addins/addin_test_support.h"

namespace valdoran {
namespace {

using testing_support::AddinFixture;
using testing_support::FakeLibrary;
using testing_support::TCheckLine;

// Checks how add-in variables are tied to loaded libraries and how their values are read and
// written through library entries. Two libraries are loaded for each test: one serves variables,
// the other has its variable entries removed. A variable is first entered in the compiler's table,
// which settles its library. CheckAddinVars then asks that library for the variable's number, and
// later reads and writes pass both name and number. Failures show in the ok flag, in check lines
// and, while checking, in boxes.
class AddinVariablesTest : public AddinFixture {
  protected:
    // The members below are initialised before this body runs, so both files and fakes exist here.
    // The entries must be set to null before the load, since the fake applies its adjustment when
    // the module is opened. Expectations are used instead of assertions because a fatal assertion
    // cannot return from a constructor.
    AddinVariablesTest() {
        mathe.varNumbers = {{"PI", 3}, {"A.B", 4}};
        mathe.values = {{3, 3.25L}, {4, 0}};
        geo.adjust = [](TAddinEntries& e) {
            e.checkVar = nullptr;
            e.getValue = nullptr;
            e.setValue = nullptr;
        };
        EXPECT_TRUE(libs.makeprogramexternprocfuncdaten(2, folder / "Mathe.so"));
        EXPECT_TRUE(libs.makeprogramexternprocfuncdaten(5, folder / "geo.so"));
    }

    FakeLibrary& mathe = Install("Mathe.so");
    FakeLibrary& geo = Install("geo.so");
};

// A library is known by its file name without extension, in any case. A name with the extension,
// an empty one or an unknown one gives 0, as does the name of a freed library.
TEST_F(AddinVariablesTest, LibraryNamesGiveTheSlotOfALoadedLibrary) {
    struct Case {
        const char* name;
        int slot;
    };
    const Case cases[] = {
        {"MATHE", 2}, {"mathe", 2}, {"GEO", 5}, {"MATHE.SO", 0}, {"", 0}, {"UNBEKANNT", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(libs.LibraryByName(c.name), c.slot) << c.name;
    libs.freeextproclib(5);
    EXPECT_EQ(libs.LibraryByName("GEO"), 0);
}

TEST_F(AddinVariablesTest, CheckingAsksTheLibrariesForTheirNumbers) {
    Enter("mathe.pi");
    // Only the part before the first dot names the library. The rest, A.B, is the variable's name
    // and keeps its own dot.
    Enter("mathe.a.b");
    Enter("mathe.fehlt");
    Enter("nix.y");
    Enter("geo.z");

    bool ok = true;
    libs.CheckAddinVars(ok);

    EXPECT_FALSE(ok);
    EXPECT_EQ(mathe.namesAsked, (std::vector<std::string>{"PI", "A.B", "FEHLT"}));
    // Number 0 means not found, whether the library does not know the name, has no entry to ask,
    // or is not loaded at all.
    const int numbers[] = {3, 4, 0, 0, 0};
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(vars.AddInVar(n)->varNumber, numbers[n - 1]) << n;
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"NIX.Y dllcheckvar:no libhandle",
                                                    "GEO.Z dllcheckvar:no libproc 8"}));
    // The second field is the variable's position in the table, so the failing entries 3, 4 and 5
    // each get a line.
    EXPECT_EQ(checkLines, (std::vector<TCheckLine>{
                              {64, 3, "Addin:2 Vnr:0; Varname MATHE.FEHLT nicht gefunden"},
                              {64, 4, "Addin:0 Vnr:0; Varname NIX.Y nicht gefunden"},
                              {64, 5, "Addin:5 Vnr:0; Varname GEO.Z nicht gefunden"},
                          }));

    // With the table emptied, only a variable the library knows is left, and ok keeps the true it
    // was given.
    vars.ClearAddInVars();
    Enter("mathe.pi");
    ok = true;
    libs.CheckAddinVars(ok);
    EXPECT_TRUE(ok);
}

TEST_F(AddinVariablesTest, ValuesTravelThroughTheLibraryByNameAndNumber) {
    const int pi = Enter("mathe.pi");
    const int ab = Enter("mathe.a.b");
    bool ok = true;
    libs.CheckAddinVars(ok);
    ASSERT_TRUE(ok);
    // Forgets the names asked while checking, so that the list below holds just the three
    // accesses.
    mathe.namesAsked.clear();

    // Starts with a value the library does not have, so the result must come from the read. The
    // values 3.25 and -7.5 are exact in binary and can be compared directly.
    TReal6 value = TReal6::From(99);
    libs.GetAddinVarValue(pi, value, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(value.ToExtended(), 3.25L);

    libs.SetAddinVarValue(ab, TReal6::From(-7.5), ok);
    EXPECT_TRUE(ok);
    libs.GetAddinVarValue(ab, value, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(value.ToExtended(), -7.5L);
    EXPECT_EQ(mathe.namesAsked, (std::vector<std::string>{"PI", "A.B", "A.B"}));
    EXPECT_TRUE(checkLines.empty());
}

TEST_F(AddinVariablesTest, AFailedAccessGivesZeroAndACheckLine) {
    const int pi = Enter("mathe.pi");
    const int nix = Enter("nix.y");
    // This local hides the fixture's library of the same name. In the cases below, geo is a
    // variable number.
    const int geo = Enter("geo.z");
    const int fehlt = Enter("mathe.fehlt");
    bool checked = true;
    // The check is needed for its numbers: pi gets 3 and the others stay 0. It also fails for
    // those others, so its result is ignored and its lines are cleared.
    libs.CheckAddinVars(checked);
    mathe.values.push_back({99, 0});
    checkLines.clear();

    struct Case {
        const char* label;
        int n;
        bool write;
        std::vector<TCheckLine> lines;
    };
    // A read and a write give the same line until the library itself is called, where the text
    // names the entry that failed. Four variables are entered, so 0 and 9 lie outside the table
    // and fail without a line.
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
            // A value other than zero, so that finding zero afterwards proves the failed read
            // cleared it.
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
    // The largest 6-byte real is about 1.7e38, so 1e39 cannot be converted. The variable itself
    // was found, which is why the line carries its number 3.
    libs.GetAddinVarValue(pi, value, ok);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(value.IsZero());
    EXPECT_EQ(checkLines.back().text, "Addin:2 Vnr:3:getValuebyNameError");
}

TEST_F(AddinVariablesTest, AFreedLibraryNoLongerServesItsVariables) {
    const int pi = Enter("mathe.pi");
    bool ok = true;
    libs.CheckAddinVars(ok);
    libs.freeextproclib(2);

    TReal6 value;
    libs.GetAddinVarValue(pi, value, ok);
    EXPECT_FALSE(ok);
    // The variable keeps library 2 and number 3 after the library is freed. Only the access fails,
    // as the slot has no handle any more.
    EXPECT_EQ(checkLines.back(), (TCheckLine{64, pi, "Addin:2 Vnr:3:Libhandelerror"}));
    EXPECT_EQ(Enter("mathe.neu"), 2);
    EXPECT_EQ(vars.AddInVar(2)->library, 0);  // no loaded library has that name now
}

}  // namespace
}  // namespace valdoran
