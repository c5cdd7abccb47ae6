// Renumbering the stored references after a variable is deleted or inserted.

#include "project/variables/reference_renumbering.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "foundation/messages/messages.h"
#include "project/support/element_links_support.h"

namespace valdoran {
namespace {

using testing_support::EntryAt;
using testing_support::LinkEntry;
using testing_support::UseDataSets;

// Passed to LinkEntry and EntryAt in place of their default block at 454.
constexpr std::size_t kCameraBlock = 73;

// Value sources lie 6 bytes apart from offset 88 of the profile's bytes, with profiles and columns
// counted from 1: column 1 is at 88 and column 2 at 94. The copy avoids reading a record through a
// byte pointer.
TOperandRef ProfilSource(ProjectModel& m, int profil, int column) {
    TOperandRef ref;
    std::memcpy(&ref,
                (*m.profilparam)[static_cast<std::size_t>(profil - 1)].data() + 88 +
                    6 * static_cast<std::size_t>(column - 1),
                sizeof ref);
    return ref;
}

// Writes to the place that ProfilSource reads, so both must keep the same offsets.
void SetProfilSource(ProjectModel& m, int profil, int column, TOperandRef ref) {
    std::memcpy((*m.profilparam)[static_cast<std::size_t>(profil - 1)].data() + 88 +
                    6 * static_cast<std::size_t>(column - 1),
                &ref, sizeof ref);
}

// Prepares a model with ten user variables and elements in both groups. The data sets refer to the
// model and the undo store, so these two members must stay declared before them.
class RenumberingTest : public ::testing::Test {
  protected:
    RenumberingTest() {
        ResetMessageService();
        HeadlessBoxes().Clear();
        m->variablen.SetCount(10);
        m->textvars.SetCount(3);
        m->speicherprozesse.SetCount(1);
        // Flags start cleared, so that those found set after a call come from the test's own
        // steps.
        m->changeFlags = {};
        // Group 1 gets one data set with two elements; group 2 gets two data sets, the second with
        // one element. Links must be placed within these counts to be reached.
        UseDataSets(*m, 1, 1, 1, 2);
        UseDataSets(*m, 2, 2, 2, 1);
    }
    ~RenumberingTest() override { HeadlessBoxes().Clear(); }

    std::unique_ptr<ProjectModel> m = std::make_unique<ProjectModel>();
    UndoStore undo;
    VisuDatasets sets{*m, undo};
};

TEST_F(RenumberingTest, DeletingAVariableMovesTheReferencesAboveItDown) {
    // References to user variables 3 (below), 5 (deleted), 6 and 9 (above),
    // and to IO variable 9 (another class), in every place that keeps them.
    const int numbers[] = {3, 5, 6, 9};
    // A reference to the deleted variable becomes 0, those above it drop by one and the one below
    // stays.
    const int expected[] = {3, 0, 5, 8};
    m->param.monitorVarZahl = 5;
    m->param.grafikVarZahl = 4;
    m->param.profilZahl = 1;
    (*m->profilparam)[0][81] = 5;          // the selector and 4 value columns
    // Number 9 would turn into 8 if the selector column were treated as a value column, so it
    // shows that column 1 is left out.
    SetProfilSource(*m, 1, 1, {1, 9, 0});  // the selector column stays
    TTextVarRec& text = m->textvars[1];
    text.refCount = 4;
    Prozess& p1 = m->prozesse[1];
    p1.stepCount = 4;
    // Process 2 refers to an IO variable only, so it must neither change nor be marked as changed.
    m->prozesse[2].stepCount = 1;
    m->prozesse[2].Logikblock(1).waitLinkClass = 2;
    m->prozesse[2].Logikblock(1).waitLinkNr = 9;
    for (int i = 0; i < 4; ++i) {
        const auto nr = static_cast<std::uint16_t>(numbers[i]);
        // Classes 1 and 72 both mean user variables, so the even rows use one and the odd rows the
        // other.
        const std::uint16_t cls = i % 2 == 0 ? 1 : 72;  // both numberings
        m->param.monitorVars[i] = {cls, nr, 0};
        m->param.grafikVars[i] = {cls, nr, 0};
        m->speicherprozesse[1].spalten[i] = {cls, nr, 0};
        SetProfilSource(*m, 1, i + 2, {cls, nr, 0});
        text.refs[i] = {cls, nr, 0};
        LinkEntry(*m, 1, 1, 1, i + 1, cls, nr);
        // Fills entries 15 down to 12, up to the last entry that counts as a link, while the line
        // above covers entries 1 to 4.
        LinkEntry(*m, 2, 2, 1, 15 - i, cls, nr);
        p1.Logikblock(i + 1).waitLinkClass = static_cast<std::int16_t>(cls);
        p1.Logikblock(i + 1).waitLinkNr = nr;
    }
    m->param.monitorVars[4] = {2, 9, 0};
    LinkEntry(*m, 1, 1, 2, 16, 1, 9);                                // entry 16 is no link
    // The first byte of the element selects its kind. With this kind the links in the camera block
    // are renumbered too, which the entry set next relies on.
    std::memset(testing_support::ElementBytes(*m, 1, 1, 2), 40, 1);  // a 3D object reference
    LinkEntry(*m, 1, 1, 2, 2, 1, 9, kCameraBlock);

    RenumberReferences(*m, sets, 1, 5);

    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(numbers[i]);
        const int n = expected[i];
        EXPECT_EQ(m->param.monitorVars[i].number, n);
        EXPECT_EQ(m->param.grafikVars[i].number, n);
        EXPECT_EQ(m->speicherprozesse[1].spalten[i].number, n);
        EXPECT_EQ(ProfilSource(*m, 1, i + 2).number, n);
        EXPECT_EQ(text.refs[i].number, n);
        EXPECT_EQ(EntryAt(*m, 1, 1, 1, i + 1).linkNumber, n);
        EXPECT_EQ(EntryAt(*m, 2, 2, 1, 15 - i).linkNumber, n);
        EXPECT_EQ(p1.Logikblock(i + 1).waitLinkNr, n);
    }
    // These references must keep their 9, for the class differs, the column is the selector or the
    // entry is no link. The camera link is the exception and drops to 8.
    EXPECT_EQ(m->param.monitorVars[4].number, 9);
    EXPECT_EQ(ProfilSource(*m, 1, 1).number, 9);
    EXPECT_EQ(EntryAt(*m, 1, 1, 2, 16).linkNumber, 9);
    EXPECT_EQ(EntryAt(*m, 1, 1, 2, 2, kCameraBlock).linkNumber, 8);
    EXPECT_EQ(m->prozesse[2].Logikblock(1).waitLinkNr, 9);

    std::vector<std::size_t> marked;
    for (std::size_t e = 0; e < kProjektChangeFlags; ++e)
        if (m->changeFlags[e] != 0) marked.push_back(e);
    // The flags are gathered by rising index, so the expected list has to be in that order.
    // Process 2 must be absent.
    EXPECT_EQ(marked, (std::vector<std::size_t>{cfProjekt, cfBedienfelder, cfVisu, cfTextVars,
                                                cfSpeicherproz, cfProfilparam, cfProzess1}));
    // Deleting a user variable shows no message, unlike deleting a text variable.
    EXPECT_TRUE(HeadlessBoxes().shown.empty());
}

TEST_F(RenumberingTest, NothingToRenumberMarksNothing) {
    m->param.monitorVarZahl = 1;
    // Variable 4 lies below the deleted 5, so its references stay, and a pass that changes nothing
    // must not mark the project as changed.
    m->param.monitorVars[0] = {1, 4, 0};
    LinkEntry(*m, 1, 1, 1, 1, 1, 4);
    RenumberReferences(*m, sets, 1, 5);
    EXPECT_EQ(m->param.monitorVars[0].number, 4);
    for (std::size_t e = 0; e < kProjektChangeFlags; ++e) EXPECT_EQ(m->changeFlags[e], 0) << e;
}

TEST_F(RenumberingTest, InsertingRaisesEveryReferenceFromTheInsertedNumberOn) {
    // References to user variables 3 (below) and 4, 7 (from the inserted
    // 4 on), and to IO variable 7 (another class).
    const int numbers[] = {3, 4, 7};
    // The inserted number itself moves as well: 4 becomes 5 and 7 becomes 8, while 3 stays. No
    // reference is set to 0 here.
    const int expected[] = {3, 5, 8};
    m->param.monitorVarZahl = 4;
    m->param.grafikVarZahl = 3;
    m->param.profilZahl = 1;
    (*m->profilparam)[0][81] = 4;
    TTextVarRec& text = m->textvars[1];
    text.refCount = 3;
    Prozess& p1 = m->prozesse[1];
    p1.stepCount = 3;
    for (int i = 0; i < 3; ++i) {
        const auto nr = static_cast<std::uint16_t>(numbers[i]);
        const std::uint16_t cls = i % 2 == 0 ? 1 : 72;
        m->param.monitorVars[i] = {cls, nr, 0};
        m->param.grafikVars[i] = {cls, nr, 0};
        m->speicherprozesse[1].spalten[i] = {cls, nr, 0};
        SetProfilSource(*m, 1, i + 2, {cls, nr, 0});
        text.refs[i] = {cls, nr, 0};
        LinkEntry(*m, 1, 1, 1, i + 1, cls, nr);
        LinkEntry(*m, 2, 2, 1, 15 - i, cls, nr);
        p1.Logikblock(i + 1).waitLinkClass = static_cast<std::int16_t>(cls);
        p1.Logikblock(i + 1).waitLinkNr = nr;
    }
    // The IO references carry the number 7, which would become 8 if the class were ignored.
    m->param.monitorVars[3] = {2, 7, 0};
    LinkEntry(*m, 2, 2, 1, 4, 2, 7);

    InsertReferences(*m, sets, 1, 4);

    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(numbers[i]);
        const int n = expected[i];
        EXPECT_EQ(m->param.monitorVars[i].number, n);
        EXPECT_EQ(m->param.grafikVars[i].number, n);
        EXPECT_EQ(m->speicherprozesse[1].spalten[i].number, n);
        EXPECT_EQ(ProfilSource(*m, 1, i + 2).number, n);
        EXPECT_EQ(text.refs[i].number, n);
        EXPECT_EQ(EntryAt(*m, 1, 1, 1, i + 1).linkNumber, n);
        EXPECT_EQ(EntryAt(*m, 2, 2, 1, 15 - i).linkNumber, n);
        EXPECT_EQ(p1.Logikblock(i + 1).waitLinkNr, n);
    }
    EXPECT_EQ(m->param.monitorVars[3].number, 7);
    EXPECT_EQ(EntryAt(*m, 2, 2, 1, 4).linkNumber, 7);
    // Checks just that these parts are marked; flags set beyond them would not fail this test.
    for (std::size_t e : {cfProjekt, cfBedienfelder, cfVisu, cfTextVars, cfSpeicherproz,
                          cfProfilparam, cfProzess1})
        EXPECT_NE(m->changeFlags[e], 0) << e;
}

TEST_F(RenumberingTest, TextVariablesAreNamedFirst) {
    m->textvars[2].name = "Gruss";
    // Class 63 addresses text variables, and this link points to the one above the number deleted
    // next.
    LinkEntry(*m, 1, 1, 1, 1, 63, 3);
    RenumberReferences(*m, sets, 63, 2);
    ASSERT_EQ(HeadlessBoxes().shown.size(), 1u);
    EXPECT_EQ(HeadlessBoxes().shown[0].text, "Gruss");
    EXPECT_EQ(EntryAt(*m, 1, 1, 1, 1).linkNumber, 2);
    // Inserting at 2 undoes the shift: the link went from 3 to 2 on the deletion and now returns
    // to 3.
    InsertReferences(*m, sets, 63, 2);
    // Boxes add up over both calls, so the insertion has shown one of its own.
    EXPECT_EQ(HeadlessBoxes().shown.size(), 2u);
    EXPECT_EQ(EntryAt(*m, 1, 1, 1, 1).linkNumber, 3);
}

}  // namespace
}  // namespace valdoran
