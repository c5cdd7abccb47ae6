// Boxes of 3D elements, standard views and the hierarchy helpers.
#include <gtest/gtest.h>

#include "foundation/messages/messages.h"
#include "visu/extents/visu_extents.h"
#include "visu/support/visu_fixture.h"

namespace valdoran {
namespace {

// These tests fill a table of 3D boxes and check how a scene box, a camera view, titles and parent
// chains are derived from it and from the element records. Body boxes go into VisuBoxTable by
// hand, ComputeVisuSceneBox merges them through definitions and references, and row 0 receives the
// whole scene. The table, the view flag and the status bar are globals, so a test resets or
// presets the ones it reads.
TEST(VisuExtentsTest, SceneWithoutBodiesStaysEmpty) {
    ClearVisuBoxTable();
    VisuDatensatzSlot set{};
    VisuRecord(set, 1)[0] = 9;
    ComputeVisuSceneBox(1, set);
    // The empty box is inverted, with min far above max, so the first real body replaces both
    // limits by plain minimum and maximum.
    EXPECT_EQ(VisuBoxTable[0].min[0], 1000000);
    EXPECT_EQ(VisuBoxTable[0].max[2], -1000000);
}

TEST(VisuExtentsTest, ReferenceSpansTheBodiesOfItsDefinition) {
    ClearVisuBoxTable();
    VisuDatensatzSlot set{};
    // 1: definition (39); 2, 3: bodies in it; 4: reference to 1 at top level.
    VisuRecord(set, 1)[0] = 39;
    for (int i : {2, 3}) {
        VisuRecord(set, std::size_t(i))[0] = 31;
        StoreAt<std::int16_t>(VisuRecord(set, std::size_t(i)).data(), kVisuParentAt, 1);
    }
    VisuRecord(set, 4)[0] = 40;
    // Byte 1 of a reference holds the number of the definition it shows; the bodies themselves
    // hang on that definition through their parent entry.
    VisuRecord(set, 4)[1] = 1;
    VisuBoxTable[2] = {{0, 0, 0}, {1, 1, 1}};
    VisuBoxTable[3] = {{-2, 0, 0}, {1, 5, 1}};
    ComputeVisuSceneBox(4, set);
    // The two bodies merge per axis: min x is the smaller of 0 and -2, max y the larger of 1 and
    // 5. The definition's row 1 and the scene's row 0 get the same limits.
    EXPECT_EQ(VisuBoxTable[4].min[0], -2);
    EXPECT_EQ(VisuBoxTable[4].max[1], 5);
    EXPECT_EQ(VisuBoxTable[1].min[0], -2);
    EXPECT_EQ(VisuBoxTable[0].max[1], 5);
}

TEST(VisuExtentsTest, SelfReferencingDefinitionsEnd) {
    ClearVisuBoxTable();
    VisuDatensatzSlot set{};
    // 1 is a definition holding a reference (2) to itself and a body (3).
    VisuRecord(set, 1)[0] = 39;
    VisuRecord(set, 2)[0] = 40;
    VisuRecord(set, 2)[1] = 1;
    // The reference lies inside the definition it shows, so following it leads from 1 to 2 and
    // back to 1. The test passes only if the computation returns.
    StoreAt<std::int16_t>(VisuRecord(set, 2).data(), kVisuParentAt, 1);
    VisuRecord(set, 3)[0] = 31;
    StoreAt<std::int16_t>(VisuRecord(set, 3).data(), kVisuParentAt, 1);
    VisuBoxTable[3] = {{0, 0, 0}, {2, 2, 2}};
    VisuRecord(set, 4)[0] = 40;
    VisuRecord(set, 4)[1] = 1;
    ComputeVisuSceneBox(4, set);
    EXPECT_EQ(VisuBoxTable[0].max[0], 2);
}

class FakeBar : public IStatusBar {
  public:
    std::string panels[3];
    int PanelCount() const override { return 3; }
    // The panel number indexes the array directly, so callers must stay within 0 to PanelCount() -
    // 1.
    void SetPanelText(int panel, std::string_view text) override { panels[panel] = std::string(text); }
    void Repaint() override {}
};

TEST(VisuExtentsTest, StandardViewFromAbove) {
    FakeBar bar;
    IStatusBar* saved = CurrentStatusBar;
    // The global points at a local object here and must be put back before the test ends.
    CurrentStatusBar = &bar;
    VisuBoxTable[5] = {{0, 0, 0}, {4, 2, 1}};
    TKameraParamRec camera;
    // Angles other than 0 prove that the view from above really overwrites them.
    SetKameraWinkel(camera, 10, 20, 30);
    VisuStandardViewSet = false;
    SetVisuStandardView(5, kViewOben, camera);
    CurrentStatusBar = saved;
    EXPECT_TRUE(VisuStandardViewSet);
    const TKameraPos p = GetKameraPos(camera);
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 0);
    // The height 8 is twice the longest edge of the box, 4.
    EXPECT_EQ(p.z, 8);
    const TKameraAngles a = GetKameraWinkel(camera);
    EXPECT_EQ(a.hub, 0);
    EXPECT_EQ(a.dreh, 0);
    EXPECT_EQ(a.kipp, 0);
    EXPECT_EQ(GetKameraZoom(camera), 300);
    EXPECT_NE(bar.panels[0].find("DM="), std::string::npos);
    EXPECT_NE(bar.panels[0].find('8'), std::string::npos);
    // The 2 and 1 are the middles of the x and y edges 0..4 and 0..2.
    EXPECT_NE(bar.panels[2].find("2 1 0"), std::string::npos);
    // Another direction leaves position and angles.
    SetVisuStandardView(5, 7, camera);
    EXPECT_EQ(GetKameraPos(camera).z, 8);
}

TEST(VisuExtentsTest, ViewNamesAndTitles) {
    EXPECT_EQ(GetVisuViewName(5), "Ansicht von oben");
    EXPECT_EQ(GetVisuViewName(7), "Ansicht von ?");
    ResetPainting();
    TestElement def(39);
    def.Name("Robo");
    EXPECT_EQ(GetVisuPositionTitle(def.CSpan()), "Position des 3D-Objekts Robo :");
    EXPECT_EQ(GetVisuCameraTitle(0, def.CSpan()), "Editierkameraeinstellung des 3D-Objekts Robo :");
    EXPECT_EQ(GetVisuCameraTitle(2, def.CSpan()), "Ansicht von hinten");
}

TEST(VisuExtentsTest, InsideDefinitionStopsAfterTenSteps) {
    VisuDatensatzSlot set{};
    // A chain 1 <- 2 <- ... <- 12 with a definition at its top.
    VisuRecord(set, 1)[0] = 39;
    for (int i = 2; i <= 12; ++i) {
        VisuRecord(set, std::size_t(i))[0] = 9;
        StoreAt<std::int16_t>(VisuRecord(set, std::size_t(i)).data(), kVisuParentAt, std::int16_t(i - 1));
    }
    // Element 11 needs ten parent steps to reach record 1, which is just within the limit.
    EXPECT_TRUE(IsVisuInsideDefinition(12, 11, set));
    EXPECT_FALSE(IsVisuInsideDefinition(12, 12, set));  // 11 steps away
    // A cycle ends too.
    StoreAt<std::int16_t>(VisuRecord(set, 2).data(), kVisuParentAt, 3);
    StoreAt<std::int16_t>(VisuRecord(set, 3).data(), kVisuParentAt, 2);
    // Records 2 and 3 now name each other as parent, so the walk never meets the definition and
    // only the step limit ends it.
    EXPECT_FALSE(IsVisuInsideDefinition(12, 3, set));
}

TEST(VisuExtentsTest, DetachClearsParentAndPivotEntries) {
    TestElement e(9);
    // Entry 7 is the control value: it must keep its 4 while the parent and the pivot entries go
    // to 0, so detaching does not wipe the record.
    e.Set(6, 1).Set(9, 2).Set(10, 3).Set(7, 4);
    StoreAt<std::int16_t>(e.bytes.data(), kVisuParentAt, 5);
    DetachVisuObject(e.Span());
    EXPECT_EQ(GetVisuParent(e.CSpan()), 0);
    EXPECT_EQ(e.Get(6), 0);
    EXPECT_EQ(e.Get(10), 0);
    EXPECT_EQ(e.Get(7), 4);
}

}  // namespace
}  // namespace valdoran
