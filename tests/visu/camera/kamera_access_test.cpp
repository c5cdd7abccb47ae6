// The camera's limits, the light's brightness and the run-protocol hand-over.
#include <gtest/gtest.h>

#include "visu/camera/kamera_access.h"

namespace valdoran {
namespace {

// Shows on fresh parameter records which setters limit their values and which store them as given,
// reading back through the getters or by entry number with KameraValue. The light, speech and
// protocol tests work on globals instead, so they put those into a known state before the call
// they check.
TEST(KameraAccessTest, PositionIsLimitedOnlyBySetKameraPos) {
    TKameraParamRec rec;
    // Three limits in one call: 20000 is cut to 10000, -20000 to -10000, and z stops at 0 from
    // below.
    SetKameraPos(rec, 20000, -20000, -5);
    const TKameraPos p = GetKameraPos(rec);
    EXPECT_EQ(p.x, 10000);
    EXPECT_EQ(p.y, -10000);
    EXPECT_EQ(p.z, 0);
    SetKameraPos(rec, 1, 2, 3);
    EXPECT_EQ(GetKameraZ(rec), 3);
    EXPECT_EQ(GetKameraPunkt(rec).y.ToExtended(), 2);
    // The single-axis setters bypass those limits, so 50000 and later -7 come back unchanged.
    SetKameraX(rec, 50000);
    EXPECT_EQ(GetKameraX(rec), 50000);
    SetKameraZ(rec, -7);
    EXPECT_EQ(GetKameraZ(rec), -7);
    EXPECT_EQ(KameraLimitXY.x, 10000);
    EXPECT_EQ(KameraLimitZ, 10000);
}

TEST(KameraAccessTest, TiltIsLimitedLiftAndTurnAreNot) {
    TKameraParamRec rec;
    // 720 is more than a full turn and stays; only kipp is held within -90 to 90, so 120 becomes
    // 90.
    SetKameraWinkel(rec, 720, 720, 120);
    TKameraAngles a = GetKameraWinkel(rec);
    EXPECT_EQ(a.hub, 720);
    EXPECT_EQ(a.dreh, 720);
    EXPECT_EQ(a.kipp, 90);
    SetKameraWinkel(rec, 0, 0, -95);
    EXPECT_EQ(GetKameraWinkel(rec).kipp, -90);
    // Entries 5, 6 and 4 of the block.
    EXPECT_EQ(KameraValue(rec, kKamKipp), -90);
    SetKameraZoom(rec, 300);
    EXPECT_EQ(KameraValue(rec, kKamZoom), 300);
}

TEST(KameraAccessTest, LightPositionUsesEntries0_13_14) {
    TKameraParamRec rec;
    SetLichtPos(rec, 1, 2, 3);
    const TKameraPos p = GetLichtPos(rec);
    EXPECT_EQ(p.x, 1);
    EXPECT_EQ(p.y, 2);
    EXPECT_EQ(p.z, 3);
    // Reading by number proves where y and z are stored; the getter alone would pass with other
    // entries too.
    EXPECT_EQ(KameraValue(rec, 13), 2);
    EXPECT_EQ(KameraValue(rec, 14), 3);
}

TEST(KameraAccessTest, BrightnessAbove100ChangesNothing) {
    SceneLightState = {};
    // 5 and 0.3 are markers: 101 is ignored whole and not cut to 100, while 0 ends the ramp at
    // once.
    SceneLightState.rampSteps = 5;
    SceneLightState.current = 0.3L;
    SetLichtHelligkeit(101);
    EXPECT_EQ(SceneLightState.rampSteps, 5);
    EXPECT_EQ(SceneLightState.current, 0.3L);
    SetLichtHelligkeit(0);
    EXPECT_EQ(SceneLightState.rampSteps, 0);
    EXPECT_EQ(SceneLightState.current, 0);
    EXPECT_EQ(SceneLightState.target, 0);
}

TEST(KameraAccessTest, SpeechIsOffWithoutSettings) {
    VisuProgramParam = nullptr;
    EXPECT_FALSE(CheckSpeechOutput());
    EXPECT_EQ(SpeechOutputWanted, 0);
}

TEST(KameraAccessTest, ProtocolTextGoesToTheInstalledProcedure) {
    std::string seen;
    int kind = 0;
    // The lambda refers to locals of this test, so the global procedure must be reset before they
    // go out of scope.
    ProtokollTextProc = [&](int k, std::string& text) {
        kind = k;
        seen = text;
    };
    PassProtokollText(std::string(300, 'a'));
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(seen.size(), 255u);
    ResetProtokollTextProc();
    // After the reset, the default procedure empties the text it receives by reference.
    std::string text = "x";
    ProtokollTextProc(1, text);
    EXPECT_TRUE(text.empty());
}

}  // namespace
}  // namespace valdoran
