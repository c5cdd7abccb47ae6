// The identifier lookup that keeps element names unique.

#include <gtest/gtest.h>

#include "foundation/text/cp1252.h"
#include "project/support/names_fixture.h"
#include "project/names/identifier_lookup.h"

namespace valdoran {
namespace {

using testing_fixture::NamesTest;

class IdentifierLookupTest : public NamesTest {};

TEST_F(IdentifierLookupTest, KindsAreSearchedInTheirOrder) {
    // Every kind holds the name "Wert" once (user variables twice), so the
    // search order decides; removing the winner lets the next kind win.
    AddSysVar("Andere");
    AddSysVar("wert");
    AddVar("WERT");
    AddVar("Wert");
    AddIOVar("Wert");
    AddTextVar("Wert");
    AddRoutine(*m->uprocs, "Wert");
    AddRoutine(*m->ufuncs, "Wert");
    routines.Add(TSysRoutineTable::Functions, "Wert");
    routines.Add(TSysRoutineTable::Procedures, "Wert");

    struct Step {
        int kind, number;
    };
    const Step order[] = {{0, 2}, {1, 2}, {2, 1}, {10, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}};
    auto rename = [&](int kind, int n) {
        switch (kind) {
            case 0:
                m->sysvars[n].name = "x";
                break;
            case 1:  // both user variables named so
                m->variablen[1].name = "x";
                m->variablen[n].name = "x";
                break;
            case 2:
                m->iovars[n].name = "x";
                break;
            case 10:
                m->textvars[n].name = "x";
                break;
            case 5:
                m->uprocs->Find(n)->head.name = "x";
                break;
            case 6:
                m->ufuncs->Find(n)->head.name = "x";
                break;
            case 7:
                routines.functions[0].name = "x";
                break;
            case 8:
                routines.procedures[0].name = "x";
                break;
        }
    };
    for (const Step& s : order) {
        const TIdentifierHit hit = FindIdentifierText(*m, "wErT");
        ASSERT_TRUE(hit.found) << s.kind;
        EXPECT_EQ(hit.kind, s.kind);
        EXPECT_EQ(hit.number, s.number) << "the last match of the kind wins";
        rename(s.kind, s.number);
    }
    EXPECT_FALSE(FindIdentifierText(*m, "Wert").found);
}

TEST_F(IdentifierLookupTest, TheElementItselfIsSkipped) {
    AddVar("Pumpe");
    AddVar("Motor");
    AddTextVar("Motor");
    // Renaming variable 2: its own name is no clash, the text variable is.
    TIdentifierHit hit = FindIdentifier(*m, kIdentVar, 2, "MOTOR");
    ASSERT_TRUE(hit.found);
    EXPECT_EQ(hit.kind, kIdentTextVar);
    EXPECT_EQ(hit.number, 1);
    // The same number of another kind is not skipped.
    hit = FindIdentifier(*m, kIdentIOVar, 2, "MOTOR");
    EXPECT_EQ(hit.kind, kIdentVar);
    EXPECT_FALSE(FindIdentifier(*m, kIdentVar, 1, "Pumpe").found);
    EXPECT_TRUE(FindIdentifier(*m, kIdentVar, 2, "Pumpe").found);
}

TEST_F(IdentifierLookupTest, UmlautsCompareWithoutRegardToCase) {
    AddVar("Größe"_cp);
    const TIdentifierHit hit = FindIdentifierText(*m, "GRÖSSE"_cp);
    EXPECT_FALSE(hit.found) << "sharp s has no upper-case letter of its own";
    EXPECT_TRUE(FindIdentifierText(*m, "GRÖßE"_cp).found);
    EXPECT_TRUE(FindIdentifierText(*m, "größe"_cp).found);
    EXPECT_FALSE(FindIdentifierText(*m, "Grösse"_cp).found);
}

TEST_F(IdentifierLookupTest, OnlyValidEntriesCount) {
    AddVar("Rest");
    m->variablen.Remove(1);
    m->variablen[2].name = "Rest";  // a slot beyond the count is no element
    EXPECT_FALSE(FindIdentifierText(*m, "Rest").found);
    EXPECT_FALSE(FindIdentifierText(*m, "").found);
}

}  // namespace
}  // namespace valdoran
