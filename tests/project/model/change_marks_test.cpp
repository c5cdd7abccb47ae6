// Change marks of the project parts, the question whether the project was
// modified, start values taken from the current values, and the list
// rebuild requests.

#include "project/model/change_marks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "project/model/change_flags.h"

namespace valdoran {
namespace {

// Checks how changes are recorded as marks per project part and how the save logic reads them
// back. An edit sets an entry in the change flags; the queries then list, name or merely detect
// the marked parts, with start values kept apart from real modifications. A pending change of the
// current process and the OpenGL flag from a hook enter the flags only when IsProjektModified is
// asked. List rebuild requests are a separate flag table in which a stronger request must survive
// a weaker one.
TEST(ChangeFlags, AllPartsMarkedLeaveTheStartValuesAlone) {
    TProjektChangeFlags f;
    MarkAllPartsModified(f);
    // Entries 0 to 40 are the parts that get marked. The start value entries lie above them and
    // keep 0, which is why IsVarStartModified still answers false.
    for (std::size_t e = 0; e < kProjektChangeFlags; ++e)
        EXPECT_EQ(f[e], e <= 40 ? kChangedByEditor : 0) << e;
    EXPECT_FALSE(IsVarStartModified(f));
    // A mark set by the loader counts as much as one set by the editor.
    f[cfIOStartwerte] = kChangedByLoader;
    EXPECT_TRUE(IsVarStartModified(f));
}

TEST(ChangeFlags, ListRequestsReachTheirListsAndKeepAMenuRequest) {
    struct Case {
        void (*mark)(TListChangedFlags&);
        std::vector<TListKind> lists;
    };
    const Case cases[] = {
        {MarkProcListsChanged, {lkUprocs, lkUfuncs, lkSysProcs, lkSysFuncs}},
        {MarkVarListsChanged,
         {lkProzessVariablen, lkVariablen, lkIOVariablen, lkSysVariablen, lkTextVariablen}},
    };
    for (const Case& c : cases) {
        TListChangedFlags lists;
        // The variable list already holds the stronger request, 2. MarkVarListsChanged names this
        // list and must not lower it to 1; MarkProcListsChanged does not name it and must not
        // touch it.
        lists[lkVariablen] = kListRefillAndMenu;
        c.mark(lists);
        for (std::size_t k = 0; k < kListKinds; ++k) {
            const auto kind = static_cast<TListKind>(k);
            const bool named = std::find(c.lists.begin(), c.lists.end(), kind) != c.lists.end();
            const std::uint8_t want = kind == lkVariablen ? kListRefillAndMenu : named ? 1 : 0;
            EXPECT_EQ(lists[kind], want) << k;
        }
    }
    TListChangedFlags all;
    all[lkAnweisungen] = kListRefillAndMenu;
    MarkAllListsChanged(all);
    for (std::size_t k = 0; k < kListKinds; ++k)
        EXPECT_EQ(all[static_cast<TListKind>(k)], k == lkAnweisungen ? 2 : 1) << k;
}

class ProjektModified : public ::testing::Test {
  protected:
    // The hooks are global, and a test may install a lambda that refers to its own local variable.
    // Left in place, it would be called after that variable is gone.
    void TearDown() override { ResetChangeMarkHooks(); }
    ProjectModel m;
};

// Each number is the entry plus one with a space before it, so a filled list starts with a space.
// cfAnweisungen is entry 7 and cfProzess1 entry 26, which gives " 8 27".
TEST_F(ProjektModified, ListsTheMarkedPartsByNumberPlusOne) {
    struct Case {
        std::vector<std::size_t> marked;
        bool modified;
        std::string list;
    };
    const Case cases[] = {
        {{}, false, ""},
        {{cfAnweisungen, cfProzess1}, true, " 8 27"},
        {{cfProjekt, 40}, true, " 1 41"},
        {{cfVarStartwerte, cfIOStartwerte}, false, ""},  // start values are no modification
    };
    for (const Case& c : cases) {
        m.changeFlags = {};
        for (std::size_t e : c.marked) m.changeFlags[e] = kChangedByEditor;
        // The old text must be replaced even when no part is marked, so the caller need not clear
        // it.
        std::string list = "old";
        EXPECT_EQ(IsProjektModified(m, list), c.modified) << c.list;
        EXPECT_EQ(list, c.list);
    }
}

// The save question and the project information name the changed parts as
// the user knows them, not by their entry numbers.
TEST_F(ProjektModified, NamesTheChangedPartsAndTellsWhetherThereAreAny) {
    struct Case {
        std::vector<std::size_t> marked;
        // A pending change has no entry yet, so it yields no name but still counts as a change. An
        // empty name list therefore does not mean that there is nothing to save.
        bool pending;  // a change of the current process not yet entered
        std::string names;
        bool changes;
    };
    const Case cases[] = {
        {{}, false, "", false},
        {{cfVariablen}, false, "Variablen", true},
        {{cfProjekt, cfAnweisungen, cfProzess1 + 2}, false, "Projektdaten, Anweisungen, Prozess 3",
         true},
        {{cfOpenGl, 40}, false, "3D-Parameter, Prozess 15", true},
        {{}, true, "", true},
        {{cfVarStartwerte}, false, "", false},  // start values are saved without asking
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.names);
        m.changeFlags = {};
        for (std::size_t e : c.marked) m.changeFlags[e] = kChangedByEditor;
        m.currentProzessChangePending = c.pending;
        EXPECT_EQ(ChangedProjektPartNames(m.changeFlags), c.names);
        EXPECT_EQ(HasProjektChanges(m), c.changes);
        // Unlike IsProjektModified, which moves the pending change into the flags,
        // HasProjektChanges leaves it pending.
        EXPECT_EQ(m.currentProzessChangePending, c.pending);  // asking changes nothing
    }
}

TEST_F(ProjektModified, EntersThePendingProcessChangeAndTheOpenGlFlag) {
    // The pending change is entered for whichever process is current, so the selection decides the
    // entry: process 3 is entry 28 and appears as 29. The OpenGL entry is 25 and appears as 26.
    m.prozesse.SelectCurrent(3);
    m.currentProzessChangePending = true;
    std::uint8_t ogl = 1;
    // Captured by reference, so setting ogl to 0 later changes what the hook returns on the next
    // call.
    ProjektOglChangedHook = [&] { return ogl; };
    std::string list;
    EXPECT_TRUE(IsProjektModified(m, list));
    EXPECT_EQ(list, " 26 29");
    EXPECT_EQ(m.changeFlags.Prozess(3), kChangedByEditor);
    EXPECT_FALSE(m.currentProzessChangePending);

    // The OpenGL entry is a copy: a cleared record flag clears it again.
    ogl = 0;
    // With the process mark gone, only the OpenGL entry could still report a modification.
    m.changeFlags.Prozess(3) = 0;
    EXPECT_FALSE(IsProjektModified(m, list));
    EXPECT_EQ(m.changeFlags[cfOpenGl], 0);
}

TEST_F(ProjektModified, NothingPendingMarksNoProcess) {
    MarkCurrentProzessChanged(m);
    for (int p = 1; p <= 15; ++p) EXPECT_EQ(m.changeFlags.Prozess(p), 0);
}

// Entries are numbered from 1 in the order they are added, separately for variables and IO
// variables.
class StartValues : public ::testing::Test {
  protected:
    // A variable and an IO variable: value v, start value s, keep flag k.
    void AddVar(double v, double s, bool keep) {
        AVAR a{};
        a.wert = v;
        a.anfangswert = s;
        a.wertZuStartwert = keep;
        m.variablen.Append(a);
    }
    void AddIOVar(double v, double s, bool keep) {
        IOVAR a{};
        a.wert = v;
        a.anfangswert = s;
        a.wertZuStartwert = keep;
        m.iovars.Append(a);
    }
    ProjectModel m;
};

// The mark follows from a difference, not from the call: variable 2 goes from 0.0 to 2.0 and marks
// its file, while the IO variable already starts at its value of 3.0.
TEST_F(StartValues, AllVariablesTakeTheirValueAndAChangeMarksTheirFile) {
    AddVar(1.5, 1.5, false);
    AddVar(2.0, 0.0, false);
    AddIOVar(3.0, 3.0, false);
    TakeVariableStartValues(m);
    EXPECT_EQ(m.variablen[2].anfangswert.ToExtended(), 2.0L);
    EXPECT_EQ(m.changeFlags[cfVarStartwerte], kChangedByEditor);
    EXPECT_EQ(m.changeFlags[cfIOStartwerte], 0);  // the IO start value was already its value
}

// Variable 1 differs from its start value but lacks the keep flag, so it stays at 1.0. The flag
// applies to IO variables in the same way.
TEST_F(StartValues, MarkedOnlyTakesTheVariablesMarkedToKeepTheirValue) {
    AddVar(7.0, 1.0, false);
    AddVar(8.0, 1.0, true);
    AddIOVar(9.0, 1.0, true);
    TakeMarkedStartValues(m);
    EXPECT_EQ(m.variablen[1].anfangswert.ToExtended(), 1.0L);
    EXPECT_EQ(m.variablen[2].anfangswert.ToExtended(), 8.0L);
    EXPECT_EQ(m.iovars[1].anfangswert.ToExtended(), 9.0L);
    EXPECT_EQ(m.changeFlags[cfVarStartwerte], kChangedByEditor);
    EXPECT_EQ(m.changeFlags[cfIOStartwerte], kChangedByEditor);
}

}  // namespace
}  // namespace valdoran
