// The data sets of the visualisations and control panels: counts, the
// current set with its saved head and the panel rectangle, switching and
// start sets, copying, undo of the current set, and the switch requests of
// a running project.

#include "project/visu/visu_datasets.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "foundation/text/cp1252.h"
#include "foundation/messages/messages.h"
#include "project/model/project_hooks.h"
#include "project/visu/visu_set_support.h"

namespace valdoran {
namespace {

using namespace testing_support;

// Records what the datasets ask of the visualisation engine.
class FakeEngine : public IVisuEngine {
  public:
    // The mark is copied out when the call arrives, so later changes to the set cannot alter what
    // a test sees here.
    struct Shown {
        int group;
        std::uint16_t count;
        std::uint8_t mark;
        TWindowRef window;
    };
    std::uint16_t ShowVisuDatensatz(int group, std::uint16_t count, VisuDatensatzSlot& set,
                                    TWindowRef window) override {
        shown.push_back({group, count, MarkOf(set), window});
        return result;
    }
    void InitVisuControlState(VisuRecordSpan element) override {
        // Notes the kind in byte 0 and leaves 0xEE in byte 1, which shows in the set itself that
        // the engine was handed the real record and which elements it reached.
        initialised.push_back(element[0]);
        element[1] = 0xEE;
    }
    std::vector<Shown> shown;
    std::vector<std::uint8_t> initialised;  // kinds
    std::uint16_t result = 0;
};

class VisuDatasetsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetMessageService();
        HeadlessBoxes().Clear();
        // The engine is a member of this fixture and is passed by address, so it must not be used
        // once the fixture is gone.
        InstallVisuEngine(&engine);
        m.param.visuDatensaetze = 3;
        m.param.bedienfeldDatensaetze = 3;
    }
    void TearDown() override {
        ResetVisuHooks();
        ResetProjectHooks();
        ResetMessageService();
        HeadlessBoxes().Clear();
    }
    // Whatever is not 1 gives the control panel, so only 1 and 2 make sense here.
    VisuGroup& G(int group) { return group == 1 ? m.visu : m.bedfeld; }
    // Sets are numbered from 1 but stored from index 0; the counts array follows the same shift.
    VisuDatensatzSlot& Slot(int group, int s) { return (*G(group).sets)[s - 1]; }
    // Set s of the group: marked `mark`, n elements, as the loader leaves it.
    void PutSet(int group, int s, std::uint8_t mark, std::uint16_t n = 5) {
        // The element count lives in two places, the head record of the set and the counts of the
        // group. Both are set here so that they agree; a test that wants them to differ changes
        // one afterwards.
        Slot(group, s) = *MarkedSet(mark, n);
        G(group).counts[s - 1] = n;
    }
    // Byte 100 of a head record: a window setting, untouched by the services.
    static constexpr std::size_t kSettingAt = 100;

    // The model and the undo store come before ds because members are built in order of
    // declaration and ds is constructed from both. Tests change the model directly and ds sees it.
    ProjectModel m;
    UndoStore undo;
    VisuDatasets ds{m, undo};
    FakeEngine engine;
};

// Valid numbers run from 1 to the count of the group, so a group with count 0 has no valid set,
// and the unknown group 3 counts as empty instead of failing.
TEST_F(VisuDatasetsTest, CountsComeFromTheSettingsAndBoundTheValidSets) {
    m.param.visuDatensaetze = 4;
    m.param.bedienfeldDatensaetze = 0;
    const std::tuple<int, int, bool> cases[] = {{1, 0, false}, {1, 1, true},  {1, 4, true},
                                                {1, 5, false}, {2, 1, false}, {3, 1, false}};
    for (auto [group, set, valid] : cases)
        EXPECT_EQ(ds.IsVisuDatensatzValid(group, set), valid) << group << "/" << set;
    EXPECT_EQ(ds.GetVisuDatensatzCount(3), 0);
}

TEST_F(VisuDatasetsTest, TheTenthSetCanBeAddedButNotAnEleventh) {
    m.param.visuDatensaetze = 8;
    // The old contents lie just beyond the count of 8, exactly where the next set is added;
    // AddDatensatz has to wipe both the slot and its count.
    PutSet(1, 9, 77, 4);  // left over from an earlier project
    bool ok = false;
    ds.AddDatensatz(1, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(m.param.visuDatensaetze, 9);
    EXPECT_EQ(m.changeFlags[cfProjekt], kChangedByEditor);
    EXPECT_EQ(MarkOf(Slot(1, 9)), 0);
    EXPECT_EQ(m.visu.counts[8], 0);
    ds.AddDatensatz(1, ok);
    EXPECT_TRUE(ok);
    ds.AddDatensatz(1, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(m.param.visuDatensaetze, 10);

    // The limit check takes the present count: with 9 there is room for one more, with 10 there is
    // none.
    VisuDatasets::CheckDatensatzLimit(9, ok);
    EXPECT_TRUE(ok);
    // The refused third AddDatensatz above showed no box either; the message comes from
    // CheckDatensatzLimit alone.
    EXPECT_TRUE(HeadlessBoxes().shown.empty());
    VisuDatasets::CheckDatensatzLimit(10, ok);
    EXPECT_FALSE(ok);
    ASSERT_EQ(HeadlessBoxes().shown.size(), 1u);
    EXPECT_EQ(HeadlessBoxes().shown[0].text, "Kein weiterer Datensatz möglich"_cp);
}

// The count comes from the head record, not from the counts array, which PutSet leaves at 0. It is
// cut to 171, so a damaged head with 500 cannot lead past the last element of the slot.
TEST_F(VisuDatasetsTest, SelectingTakesTheHeadCountWithinTheSet) {
    const std::tuple<std::uint16_t, std::uint16_t> cases[] = {{0, 0}, {171, 171}, {500, 171}};
    for (auto [head, count] : cases) {
        PutSet(1, 2, 1, 0);
        SetHeadCountOf(Slot(1, 2), head);
        ds.SelectDatensatz(1, 2);
        EXPECT_EQ(ds.CurrentNr(1), 2);
        // Current points at the set inside the model, so writing through it changes the project
        // and not a copy.
        EXPECT_EQ(ds.Current(1), &Slot(1, 2));
        EXPECT_EQ(ds.ElementCount(1), count) << head;
    }
    // A set number outside the table is ignored and the selection stays, whereas an unknown group
    // throws.
    for (int outside : {0, 32}) {
        ds.SelectDatensatz(1, outside);
        EXPECT_EQ(ds.CurrentNr(1), 2);
    }
    EXPECT_THROW(ds.SelectDatensatz(3, 1), std::out_of_range);
}

TEST_F(VisuDatasetsTest, TheSavedHeadCarriesNoPropertyLinks) {
    PutSet(1, 1, 1);
    // Property entries are 18 bytes each from byte 454 on, with the link 12 bytes into the entry:
    // entry 1 has it at 466 and entry 15 at 718. Only the first 15 links are cleared in the saved
    // copy, so 16 and 17 keep their 1.
    for (std::size_t e = 1; e <= 17; ++e) Slot(1, 1)[454 + (e - 1) * 18 + 12] = 1;
    ds.SelectDatensatzAndSaveHeader(1, 1);
    const VisibobjektBytes& saved = ds.SavedHead(1);
    for (std::size_t e = 1; e <= 17; ++e)
        EXPECT_EQ(saved[454 + (e - 1) * 18 + 12], e <= 15 ? 0 : 1) << e;
    EXPECT_EQ(Slot(1, 1)[454 + 12], 1);  // the set's own head keeps them
}

// Left and right are percentages of the screen width, top and bottom of its height: 10% of 1000 is
// 100 and 75% of 768 is 576. Selecting with a saved head converts to pixels, and ReloadVisuHeader
// converts back.
TEST_F(VisuDatasetsTest, ThePanelRectangleIsPixelsHereAndPercentInTheHead) {
    ScreenSizeHook = [] { return ScreenSize{1000, 768}; };
    PutSet(2, 1, 1);
    for (int i = 0; i < 4; ++i) {
        const std::int32_t pct[] = {10, 33, 50, 75};
        // Writes the percentage as a 32-bit value with the low byte first, four in a row from byte
        // 32.
        for (int b = 0; b < 4; ++b)
            Slot(2, 1)[32 + 4 * i + b] = static_cast<std::uint8_t>(pct[i] >> (8 * b));
    }
    ds.SelectDatensatzAndSaveHeader(2, 1);
    EXPECT_EQ(ds.panelRect, (TPanelRect{100, 253, 500, 576}));  // 33% of 768 = 253.44

    // Halves round up on the way back: 255 of 1000 is 25.5% and becomes 26, and 745 is 74.5% and
    // becomes 75. The height 100 of 768 is 13.02% and becomes 13.
    ds.panelRect = {255, 100, 745, 768};
    ds.ReloadVisuHeader(2);
    EXPECT_EQ(GetVisuHeadRect(VisuRecord(Slot(2, 1), 0)), (TPanelRect{26, 13, 75, 100}));

    // Visualisations have no panel rectangle.
    PutSet(1, 1, 1);
    // Values that no conversion would produce, so any write for group 1 would show.
    ds.panelRect = {1, 2, 3, 4};
    ds.SelectDatensatzAndSaveHeader(1, 1);
    ds.ReloadVisuHeader(1);
    EXPECT_EQ(ds.panelRect, (TPanelRect{1, 2, 3, 4}));
    EXPECT_EQ(GetVisuHeadRect(VisuRecord(Slot(1, 1), 0)), (TPanelRect{0, 0, 0, 0}));
}

// While a set is shown, its head exists twice: record 0 in the set and the saved head. On leaving,
// the saved head goes back over record 0, so the 9 wins over the editor's 3, and only then does
// the head of set 2 become the saved one.
TEST_F(VisuDatasetsTest, ChangingGivesTheOutgoingSetTheSavedHeadBack) {
    PutSet(1, 1, 11, 4);
    PutSet(1, 2, 22, 6);
    engine.result = 42;
    std::uint16_t result = 0;
    // Any distinct address will do as a window here, because the fake engine only records it.
    TWindowRef window = &result;
    ds.SwitchVisuDatensatz(1, 1, result, window);
    ds.SavedHead(1)[kSettingAt] = 9;   // a window setting changed while set 1 is shown
    (*ds.Current(1))[kSettingAt] = 3;  // the editor's work copy in record 0
    ds.ChangeVisuDatensatz(1, 2, result, window);
    EXPECT_EQ(Slot(1, 1)[kSettingAt], 9);
    EXPECT_EQ(HeadCountOf(Slot(1, 1)), 4);
    EXPECT_EQ(ds.CurrentNr(1), 2);
    EXPECT_EQ(ds.SavedHead(1)[2], 6);  // set 2's head is now the saved head
    ASSERT_EQ(engine.shown.size(), 2u);
    EXPECT_EQ(engine.shown[1].mark, 22);
    EXPECT_EQ(engine.shown[1].count, 6);
    EXPECT_EQ(engine.shown[1].window, window);
    EXPECT_EQ(result, 42);
    EXPECT_EQ(ds.LastSwitchResult(), 42);

    // Set 0 keeps the current set and shows it again.
    ds.ChangeVisuDatensatz(1, 0, result, window);
    EXPECT_EQ(ds.CurrentNr(1), 2);
    EXPECT_EQ(engine.shown.back().mark, 22);
}

// Two ways to hold a saved head that does not belong to the current set. In both, writing it back
// would overwrite a head that is right.
TEST_F(VisuDatasetsTest, AHeadNeverSavedOrOfAnotherProjectIsNotWrittenIntoASet) {
    PutSet(1, 1, 11);
    Slot(1, 1)[kSettingAt] = 5;
    std::uint16_t result = 0;
    // Selecting alone saves no head, so the change that follows has nothing to put back and the 5
    // must survive.
    ds.SelectDatensatz(1, 1);  // selected, its head not saved
    ds.ChangeVisuDatensatz(1, 0, result, nullptr);
    EXPECT_EQ(Slot(1, 1)[kSettingAt], 5);

    ds.SelectDatensatzAndSaveHeader(1, 1);
    // The head saved one line earlier carries 5 in the tested byte. Without forgetting it, that 5
    // would end up in set 1 of the next project, which has 0 there.
    ds.ForgetCurrentDatensaetze();  // the project is left
    PutSet(1, 1, 12);               // the next project's set 1
    m.param.startVisuDatensatz = 1;
    ds.StartVisuDatensatz(result, nullptr);
    EXPECT_EQ(Slot(1, 1)[kSettingAt], 0);
    EXPECT_EQ(MarkOf(Slot(1, 1)), 12);
}

// A start number is pulled into 1 to count and the corrected value is stored in the settings: with
// three sets, 0 becomes 1 and 7 becomes 3. With no sets at all the setting stays as it is and
// nothing is shown.
TEST_F(VisuDatasetsTest, TheStartSetIsClampedAndWrittenBack) {
    struct Case {
        std::uint8_t count, start, clamped;
        bool shown;
    };
    const Case cases[] = {{0, 5, 5, false}, {3, 0, 1, true}, {3, 7, 3, true}, {3, 2, 2, true}};
    for (const Case& c : cases) {
        // Each set is marked with its own number, so the mark the engine received names the set
        // that was shown.
        for (int s = 1; s <= 3; ++s) PutSet(1, s, static_cast<std::uint8_t>(s));
        m.param.visuDatensaetze = c.count;
        m.param.startVisuDatensatz = c.start;
        engine.shown.clear();
        std::uint16_t result = 0;
        ds.StartVisuDatensatz(result, nullptr);
        EXPECT_EQ(m.param.startVisuDatensatz, c.clamped) << int(c.start);
        ASSERT_EQ(engine.shown.size(), c.shown ? 1u : 0u);
        if (c.shown) {
            EXPECT_EQ(engine.shown[0].mark, c.clamped);
        }
    }
}

// The order of the arguments is visualisation first, the order of the calls is panel first; the
// recorded groups 2 and then 1 check the latter.
TEST_F(VisuDatasetsTest, StartSetsSwitchTheControlPanelFirst) {
    PutSet(1, 2, 12);
    PutSet(2, 3, 23);
    m.param.startVisuDatensatz = 2;
    m.param.startBedienfeldDatensatz = 3;
    std::uint16_t rv = 0, rp = 0;
    int wv = 0, wp = 0;
    ds.SwitchStartDatensaetze(rv, &wv, rp, &wp);
    ASSERT_EQ(engine.shown.size(), 2u);
    EXPECT_EQ(engine.shown[0].group, 2);
    EXPECT_EQ(engine.shown[0].mark, 23);
    EXPECT_EQ(engine.shown[0].window, &wp);
    EXPECT_EQ(engine.shown[1].group, 1);
    EXPECT_EQ(engine.shown[1].mark, 12);
}

// The undo state holds the current set 1, not the set being overwritten: its mark is 11 although
// set 3 is the target. The count of 9 travels with the copy, and only the group copied in is
// flagged as modified.
TEST_F(VisuDatasetsTest, CopyingStoresAnUndoStateAndTakesTheElementCount) {
    PutSet(2, 1, 11, 4);
    PutSet(2, 2, 22, 9);
    ds.SelectDatensatz(2, 1);
    ds.CopyDatensatz(2, 2, 3);
    EXPECT_EQ(MarkOf(Slot(2, 3)), 22);
    EXPECT_EQ(m.bedfeld.counts[2], 9);
    EXPECT_EQ(undo.Count(), 1);
    EXPECT_EQ(undo.Title(1), "Anfangszustand");
    EXPECT_EQ(MarkOf(undo.State(1)), 11);  // the current set before the copy
    EXPECT_TRUE(ds.IsVisuGroupModified(2));
    EXPECT_FALSE(ds.IsVisuGroupModified(1));

    // Onto itself: unchanged, and still an undo state.
    const VisuDatensatzSlot before = Slot(2, 2);
    // Source and target are the same slot here, so the copy must not clear the target before
    // reading from it.
    ds.CopyDatensatz(2, 2, 2);
    EXPECT_EQ(Slot(2, 2), before);
    EXPECT_EQ(undo.Count(), 2);
}

// Kinds 6 and 40 are passed over, and the others are taken in set and element order,
// visualisations before panels. Set 1 stops at its seventh element and so misses kind 2, set 2
// adds one, and the panel set gives six, which makes twelve.
TEST_F(VisuDatasetsTest, InputAndOutputElementsOfEverySetGetTheirControlState) {
    m.param.visuDatensaetze = 2;
    m.param.bedienfeldDatensaetze = 1;
    const std::uint8_t kinds[] = {1, 6, 7, 23, 40, 41, 43, 2};
    PutSet(1, 1, 0, 7);
    PutSet(1, 2, 0, 1);
    PutSet(2, 1, 0, 8);
    PutSet(1, 3, 0, 8);  // beyond the group's count
    for (int set : {1, 2, 3})
        for (std::size_t e = 1; e <= 8; ++e) Slot(1, set)[e * kRecordSize] = kinds[e - 1];
    for (std::size_t e = 1; e <= 8; ++e) Slot(2, 1)[e * kRecordSize] = kinds[e - 1];
    ds.InitVisuControls();
    // Set 1: elements 1..7; set 2: element 1; panel set 1: elements 1..8.
    const std::vector<std::uint8_t> want = {1, 7, 23, 41, 43, 1, 1, 7, 23, 41, 43, 2};
    EXPECT_EQ(engine.initialised, want);
    EXPECT_EQ(Slot(1, 1)[2 * kRecordSize + 1], 0);  // kind 6 untouched
    EXPECT_EQ(Slot(1, 1)[3 * kRecordSize + 1], 0xEE);
}

TEST_F(VisuDatasetsTest, TheHeadlessEngineClearsTheControlLinksOnly) {
    // With no engine given, the built-in headless one takes over. Element 1 has kind 1, so it is
    // among those handed to the engine.
    InstallVisuEngine(nullptr);
    m.param.visuDatensaetze = 1;
    PutSet(1, 1, 0, 1);
    Slot(1, 1)[kRecordSize] = 1;
    FillRecordBytes(Slot(1, 1), 1, 12, 22, 0xAA);
    ds.InitVisuControls();
    // Only bytes 14 to 19 become 0; the two bytes on either side keep the filler and mark the
    // edges.
    for (std::size_t at = 12; at < 22; ++at)
        EXPECT_EQ(Slot(1, 1)[kRecordSize + at], at >= 14 && at < 20 ? 0 : 0xAA) << at;
}

// Calling SaveUndoState with false only flags the group as modified, and with true it stores a
// state as well.
TEST_F(VisuDatasetsTest, UndoOfTheCurrentSet) {
    PutSet(1, 1, 1, 3);
    ds.SelectDatensatz(1, 1);
    ds.SaveUndoState(1, false, "x");
    EXPECT_TRUE(ds.IsVisuGroupModified(1));
    EXPECT_EQ(undo.Count(), 0);

    ds.SaveVisuStartState(1);
    EXPECT_EQ(undo.Title(1), "Start");
    for (std::uint8_t k = 2; k <= 4; ++k) {
        Slot(1, 1)[kMarkAt] = k;
        // The stored state takes its element count from here, so it is changed along with the
        // mark.
        m.visu.counts[0] = k;
        ds.SaveUndoState(1, true, "S" + std::to_string(k));
    }
    EXPECT_EQ(undo.Count(), 4);
    // Saving a start state drops the four states already there, so undo cannot go back past the
    // moment the editor was opened.
    ds.SaveVisuStartState(1);
    EXPECT_EQ(undo.Count(), 1);  // a fresh store
    EXPECT_EQ(MarkOf(undo.State(1)), 4);
}

// Mark and element count both equal k in state k, so a restore that brings back only one of them
// is noticed.
TEST_F(VisuDatasetsTest, RestoreAndRedoBringBackTheStoredStates) {
    PutSet(1, 1, 1, 1);
    ds.SelectDatensatz(1, 1);
    for (std::uint8_t k = 1; k <= 4; ++k) {
        Slot(1, 1)[kMarkAt] = k;
        m.visu.counts[0] = k;
        ds.SaveUndoState(1, true, "S" + std::to_string(k));
    }
    undo.SetPosition(2);
    ds.RestoreUndoState(1, 2);
    EXPECT_EQ(MarkOf(Slot(1, 1)), 2);
    EXPECT_EQ(ds.ElementCount(1), 2);

    HeadlessBoxes().answers = {true};
    ASSERT_TRUE(undo.ConfirmRedo(1));
    // RedoState relies on the target that ConfirmRedo fixed just before. Position 2 leads to state
    // 3, and the position moves there without adding a state, so the count stays 4.
    ds.RedoState(1);
    EXPECT_EQ(MarkOf(Slot(1, 1)), 3);
    EXPECT_EQ(ds.ElementCount(1), 3);
    EXPECT_EQ(undo.Count(), 4);
    EXPECT_EQ(undo.Position(), 3);
    EXPECT_EQ(undo.Title(3), "S3");

    // States of the other group, or beyond the store, restore nothing.
    PutSet(2, 1, 50);
    ds.SelectDatensatz(2, 1);
    // The store belongs to group 1, so the request for group 2 is ignored although position 1
    // exists; otherwise the panel would receive a visualisation's contents.
    ds.RestoreUndoState(2, 1);
    EXPECT_EQ(MarkOf(Slot(2, 1)), 50);
    ds.RestoreUndoState(1, 6);
    EXPECT_EQ(MarkOf(Slot(1, 1)), 3);
}

// Collects the calls in one string, so one comparison checks which calls came, for which group and
// in what order.
class FakeDisplay : public IVisuDisplay {
  public:
    bool VisuShown() override { return shown; }
    void CountDatensatzChange(int group) override {
        calls += "count" + std::to_string(group) + " ";
    }
    void CloseDisplay(int group) override { calls += "close" + std::to_string(group) + " "; }
    void Repaint(int group) override { calls += "paint" + std::to_string(group) + " "; }
    bool shown = true;
    std::string calls;
};

// A switch takes place only if the visualisation is shown and the request names another set from 1
// to the count. The display then counts the change, closes and repaints, in that order; a request
// that is ignored makes no call at all.
TEST_F(VisuDatasetsTest, RequestsOfARunningProjectSwitchTheVisualisation) {
    struct Case {
        bool shown;
        std::uint16_t request;
        int current;  // after the request
    };
    const Case cases[] = {
        {false, 2, 1},  // the visualisation is not shown
        {true, 1, 1},   // the current set
        {true, 4, 1},   // above the count
        {true, 0, 1},  {true, 3, 3},
    };
    for (const Case& c : cases) {
        for (int s = 1; s <= 3; ++s) PutSet(1, s, static_cast<std::uint8_t>(s));
        std::uint16_t result = 0;
        // Puts set 1 back as the current one, because the last case leaves set 3 behind.
        ds.SwitchVisuDatensatz(1, 1, result, nullptr);
        FakeDisplay display;
        display.shown = c.shown;
        ApplyDatensatzRequests(ds, {c.request, 0}, display);
        EXPECT_EQ(ds.CurrentNr(1), c.current) << c.request;
        EXPECT_EQ(display.calls, c.current == 3 ? "count1 close1 paint1 " : "") << c.request;
    }
}

// For the panel the request also governs visibility: a number from 1 to the count switches and
// shows it, while 0 or a number above the count hides it and keeps the current set.
TEST_F(VisuDatasetsTest, RequestsOfARunningProjectSwitchAndHideTheControlPanel) {
    for (int s = 1; s <= 3; ++s) PutSet(2, s, static_cast<std::uint8_t>(s));
    std::uint16_t result = 0;
    ds.SwitchVisuDatensatz(2, 1, result, nullptr);
    FakeDisplay display;
    display.shown = false;  // the panel does not depend on the visualisation being shown

    ApplyDatensatzRequests(ds, {0, 5}, display);
    EXPECT_EQ(ds.CurrentNr(2), 1);
    EXPECT_EQ(ds.controlPanelVisible, 0);
    EXPECT_EQ(display.calls, "");

    ApplyDatensatzRequests(ds, {0, 0}, display);
    EXPECT_EQ(ds.controlPanelVisible, 0);

    ApplyDatensatzRequests(ds, {0, 2}, display);
    EXPECT_EQ(ds.CurrentNr(2), 2);
    EXPECT_EQ(ds.controlPanelVisible, 1);
    EXPECT_EQ(display.calls, "count2 close2 paint2 ");
}

// The numbers cross over: variable 21 drives the visualisation and 20 the panel. Values are
// rounded and then kept within 16 bits, so 2.6 gives 3, 70000 gives 65535 and -4 gives 0.
TEST_F(VisuDatasetsTest, RequestsAreTheRoundedSystemVariables20And21) {
    m.sysvars[21].wert = 2.6;
    m.sysvars[20].wert = 70000.0;
    TDatensatzRequests r = DatensatzRequestsOf(m);
    EXPECT_EQ(r.visu, 3);
    EXPECT_EQ(r.panel, 65535);
    m.sysvars[21].wert = -4.0;
    EXPECT_EQ(DatensatzRequestsOf(m).visu, 0);
}

}  // namespace
}  // namespace valdoran
