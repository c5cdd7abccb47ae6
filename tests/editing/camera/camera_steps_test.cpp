// The camera step commands on a camera record: each moves its angle or
// axis by the step width, zooms by a factor of at least 1.1, keeps the zoom
// at 1.0 or more and the step width at 1 or more, and marks the record
// changed.
#include "editing/camera/camera_steps.h"

#include <gtest/gtest.h>

#include <cstring>

namespace valdoran {
namespace {

// Steps a camera record of its own, but the step width and the function that finds the chosen
// camera are shared state, reached by reference and reset around each test.
class CameraStepsTest : public testing::Test {
  protected:
    void SetUp() override {
        CameraStepState() = TCameraStepState{};
        // Angles and axes start at 10, so a step in either direction is easy to tell: width 3
        // gives 7 or 13.
        for (int e : {kKamHub, kKamKipp, kKamDreh, kKamX, kKamY, kKamZ}) SetKameraValue(camera, e, 10);
        SetKameraValue(camera, kKamZoom, 2);
    }
    void TearDown() override {
        CameraStepState() = TCameraStepState{};
        // The last test stores a lambda that captures this fixture, so it must be gone before the
        // fixture is.
        ChosenCameraRecord() = nullptr;
    }
    std::int16_t Changed() const {
        std::int16_t w = 0;
        // The mark is a 16-bit word behind the 6-byte value of the kKamHub entry. There is one for
        // the whole record, whichever value moved. It is copied out because its offset need not be
        // aligned.
        std::memcpy(&w, camera.bytes.data() + KameraEntryAt(kKamHub) + 6, sizeof w);
        return w;
    }
    TKameraParamRec camera;
};

TEST_F(CameraStepsTest, EachCommandMovesItsValueByTheStepWidth) {
    // The direction differs by group: for the angles the lower command number subtracts (302 gives
    // 7), for the axes it adds (309 gives 13).
    const struct {
        int command;
        int entry;
        Extended after;
    } cases[] = {
        {302, kKamHub, 7},  {303, kKamHub, 13},  {305, kKamKipp, 7}, {306, kKamKipp, 13},
        {307, kKamDreh, 7}, {308, kKamDreh, 13}, {309, kKamX, 13},   {310, kKamX, 7},
        {311, kKamY, 13},   {312, kKamY, 7},     {313, kKamZ, 13},   {314, kKamZ, 7},
    };
    for (const auto& c : cases) {
        // Called again by hand so that steps do not add up from case to case. It also resets the
        // step width, which is therefore set afterwards.
        SetUp();
        CameraStepState().stepWidth = 3;
        const TKameraParamRec before = camera;
        // The result means refused: false is success here, the reverse of StepChosenCamera.
        EXPECT_FALSE(CameraStepCommand(c.command, camera)) << c.command;
        EXPECT_EQ(KameraValue(camera, c.entry), c.after) << c.command;
        EXPECT_EQ(Changed(), 1) << c.command;
        // Nothing else moved.
        for (int e = 0; e < kKameraEntries; ++e) {
            if (e != c.entry) EXPECT_EQ(KameraValue(camera, e), KameraValue(before, e)) << c.command << " " << e;
        }
    }
    // 304 and 317 change no value and are not refused.
    for (int command : {304, 317}) {
        SetUp();
        const Extended hub = KameraValue(camera, kKamHub);
        EXPECT_FALSE(CameraStepCommand(command, camera)) << command;
        EXPECT_EQ(KameraValue(camera, kKamHub), hub);
    }
    // The numbers just outside the commands 302 to 319 are refused.
    EXPECT_TRUE(CameraStepCommand(301, camera));
    EXPECT_TRUE(CameraStepCommand(320, camera));
}

TEST_F(CameraStepsTest, TheZoomFactorIsAtLeast1Point1AndTheZoomStaysAtOne) {
    const struct {
        int stepWidth;
        int command;
        Extended zoom, after;
        bool refused;
    } cases[] = {
        {1, 315, 2, 2.2L, false},    // 0.2 · 1 is below 1.1
        {10, 315, 2, 4, false},      // 0.2 · 10 = 2
        {10, 316, 5, 2.5L, false},
        {1, 316, 1.05L, 1, true},    // 1.05 / 1.1 falls below 1
        {1, 316, 1.1L, 1, false},
    };
    // The factor is 0.2 times the step width but at least 1.1, so width 10 takes 5 to 5 / 2 = 2.5.
    // A refused step still writes: 1.05 / 1.1 is about 0.95 and is set to 1, while 1.1 / 1.1 hits
    // 1 and counts as done.
    for (const auto& c : cases) {
        CameraStepState().stepWidth = std::int16_t(c.stepWidth);
        SetKameraValue(camera, kKamZoom, c.zoom);
        EXPECT_EQ(CameraStepCommand(c.command, camera), c.refused) << c.command << " " << double(c.zoom);
        // Compared with a tolerance because 2.2 has no exact binary form and changes slightly when
        // stored.
        EXPECT_NEAR(double(KameraValue(camera, kKamZoom)), double(c.after), 1e-9) << double(c.zoom);
    }
}

TEST_F(CameraStepsTest, TheStepWidthRisesAndFallsButNotBelowOne) {
    // The width starts at 1, so lowering it is refused at once; after that it goes 2, 3 and back
    // to 2.
    EXPECT_TRUE(CameraStepCommand(319, camera));
    EXPECT_EQ(CameraStepState().stepWidth, 1);
    EXPECT_FALSE(CameraStepCommand(318, camera));
    EXPECT_FALSE(CameraStepCommand(318, camera));
    EXPECT_EQ(CameraStepState().stepWidth, 3);
    EXPECT_FALSE(CameraStepCommand(319, camera));
    EXPECT_EQ(CameraStepState().stepWidth, 2);
    // The new width takes effect in the next step: 10 - 2 = 8.
    EXPECT_FALSE(CameraStepCommand(302, camera));
    EXPECT_EQ(KameraValue(camera, kKamHub), 8);
}

TEST_F(CameraStepsTest, OnlyAChosenCameraIsStepped) {
    EXPECT_FALSE(StepChosenCamera(303));
    // A function that is set but finds no camera must be handled just like no function at all.
    ChosenCameraRecord() = [] { return static_cast<TKameraParamRec*>(nullptr); };
    EXPECT_FALSE(StepChosenCamera(303));
    ChosenCameraRecord() = [this] { return &camera; };
    // True now means that a camera was stepped, here by the default width: 10 + 1 = 11.
    EXPECT_TRUE(StepChosenCamera(303));
    EXPECT_EQ(KameraValue(camera, kKamHub), 11);
    EXPECT_FALSE(StepChosenCamera(319)) << "refused at step width 1";
}

}  // namespace
}  // namespace valdoran
