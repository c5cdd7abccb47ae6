// The display frame and the editor frame: the display-mode fallback, the
// camera ramps, speaking persons, picture storing, the background and grid,
// the counters in the status panel and frames that fail without a box.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/routines/routine_targets.h"
#include "engine/support/recording_targets.h"
#include "foundation/drawing/palette.h"
#include "foundation/drawing/text_screen.h"
#include "foundation/messages/messages.h"
#include "platform/bitmap.h"
#include "project/records/cast_records.h"
#include "visu/frame/visu_drawer.h"
#include "visu/frame/visu_frame.h"
#include "visu/support/visu_fixture.h"
#include "visu/support/visu_set_fixture.h"

namespace valdoran {
namespace {

// Runs whole display frames through DrawVisuFrame and checks what happens around the elements:
// display mode, camera and light ramps, speech, picture storing, background and counters. The
// fixture owns the cast table and the routine targets and lends them to the frame hooks, while a
// recording object notes the camera calls as text lines. Most state lives in globals and in the
// targets and carries over from one frame to the next, which is why several tests call Frame
// repeatedly and compare the sequence. SetUp therefore resets settings, hooks and display mode,
// and TearDown detaches the hooks before the lent objects go.
class FrameTest : public VisuSetTest {
  protected:
    TBitmap image{200, 200};
    std::unique_ptr<RoutineTargets> targets = std::make_unique<RoutineTargets>();
    std::unique_ptr<TCastTable> cast = std::make_unique<TCastTable>();
    testing_support::RecordingVisu visu;
    std::vector<std::string> traces, panels, pictures;
    void SetUp() override {
        VisuSetTest::SetUp();
        ResetPainting();
        SetOutputTarget(image.Canvas());
        ResetVisuDrawHooks();
        ResetVisuFrameHooks();
        VisuFrameSettings() = TVisuFrameSettings{};
        targets->cast = cast.get();
        targets->visu = &visu;
        TVisuFrameHooks& h = VisuFrameHooks();
        h.targets = targets.get();
        h.statusPanel = [this](const std::string& t) { panels.push_back(t); };
        h.storePicture = [this](const std::string& name) { pictures.push_back(name); };
        VisuDrawHooks().trace = [this](const std::string& line) { traces.push_back(line); };
        VisuDisplayMode = 0;
    }
    void TearDown() override {
        SetOutputTarget(nullptr);
        ResetVisuDrawHooks();
        ResetVisuFrameHooks();
        VisuSetTest::TearDown();
    }
    void Frame(int mode = 0) { DrawVisuFrame(nullptr, {0, 0, 200, 200}, mode, set, count, 1); }
};

TEST_F(FrameTest, TwoTopLevel3DReferencesFallBackToTheCanvasAndStayThere) {
    const int def = Add(39);
    Add(40, 0, def);
    Add(40, 0, def);
    EXPECT_EQ(EffectiveVisuDisplayMode(2, set, count), 0);
    VisuDisplayMode = 2;
    Frame(VisuDisplayMode);
    // Frame passes the mode by value, so the 0 seen here was written to the global by the frame
    // itself. The next frame then already asks for mode 0.
    EXPECT_EQ(VisuDisplayMode, 0);
    Frame(VisuDisplayMode);
    EXPECT_EQ(VisuDisplayMode, 0);
    // Record 3 stops being a 3D reference and only record 2 is left. The fallback depends on the
    // number of references, not on an earlier fallback.
    R(3)[0] = 11;  // one reference left: the requested mode holds
    EXPECT_EQ(EffectiveVisuDisplayMode(2, set, count), 2);
}

TEST_F(FrameTest, ZoomRampOfFiveFramesAppliesStepsOneToFour) {
    TKameraRamp<1>& zoom = targets->kamera.zoom;
    zoom.start = {1};
    zoom.increment = {0.5L};
    zoom.steps = 5;
    // The counter is the number of the next step. Step n sets start + n x increment, so 1 + 1 x
    // 0.5 = 1.5 comes first and 1 + 4 x 0.5 = 3 last.
    zoom.counter = 1;
    for (int f = 0; f < 6; ++f) Frame();
    EXPECT_EQ(visu.lines, (std::vector<std::string>{"SetKameraZoom 1.5", "SetKameraZoom 2", "SetKameraZoom 2.5",
                                                     "SetKameraZoom 3"}));
    // Five steps give four calls: the ramp ends when the counter reaches the step count, and the
    // sixth frame adds nothing.
    EXPECT_EQ(zoom.counter, 0);
    // A ramp of one frame never starts.
    visu.lines.clear();
    zoom.steps = 1;
    zoom.running = true;
    Frame();
    EXPECT_TRUE(visu.lines.empty());
}

TEST_F(FrameTest, RampsRunInOrderAndStopWhileTheCameraFollows) {
    TKameraRamps& k = targets->kamera;
    k.pos = {};
    k.pos.start = {0, 0, 100};
    k.pos.increment = {10, 0, 0};
    k.pos.steps = 3;
    k.pos.counter = 1;
    // The flag must drop together with the counter when the ramp has ended.
    k.moving = true;
    VisuLightRamp() = {};
    VisuLightRamp().start = {5, 5, 5};
    VisuLightRamp().steps = 2;
    VisuLightRamp().counter = 1;
    std::vector<Extended> lights;
    VisuFrameHooks().setLightPos = [&](Extended x, Extended, Extended) { lights.push_back(x); };
    bool following = true;
    VisuFrameHooks().cameraFollowing = [&] { return following; };
    Frame();
    EXPECT_TRUE(visu.lines.empty());
    // While the camera follows, the ramp is held and not skipped: the counter stays at 1, so the
    // movement later starts with its first step.
    EXPECT_EQ(k.pos.counter, 1);
    following = false;
    Frame();
    Frame();
    EXPECT_EQ(visu.lines, (std::vector<std::string>{"SetKameraPos 10 0 100", "SetKameraPos 20 0 100"}));
    EXPECT_EQ(k.pos.counter, 0);
    EXPECT_FALSE(k.moving);
    // Two steps yield one light position, by the same rule as for the camera.
    EXPECT_EQ(lights.size(), 1u);
}

TEST_F(FrameTest, StoredPicturesEveryThirdFrameUntilTwo) {
    TPictureStore& p = targets->pictures;
    p.active = 1;
    p.distance = 3;
    p.count = 2;
    p.baseName = TShortStr<255>("BILD");
    p.number = 1;
    std::vector<int> after;
    for (int f = 1; f <= 7; ++f) {
        Frame();
        after.push_back(p.duePictures);
    }
    // With a distance of 3 the pictures fall due in frames 3 and 6. The names join the base name
    // and a number that starts at 1 and goes up with each picture.
    EXPECT_EQ(after, (std::vector<int>{0, 0, 1, 1, 1, 2, 2}));
    EXPECT_EQ(pictures, (std::vector<std::string>{"BILD1.BMP", "BILD2.BMP"}));
    EXPECT_EQ(p.active, 0);  // switched off at the seventh frame
}

TEST_F(FrameTest, SpeakingCountdownStepsTheMouthWhenTheRoundedStepChanges) {
    cast->count = 2;
    cast->persons[0].speechRemaining = 1600;
    cast->persons[1].speechRemaining = 1400;
    std::vector<int> steps;
    VisuFrameHooks().animateSpeaker = [&](int step) { steps.push_back(step); };
    VisuFrameHooks().lastCycleMs = [] { return 500; };
    int first = 0;
    // Persons are numbered from 1 here but stored from 0, so person 1 is persons[0]. The last
    // argument returns the mouth step.
    StepSpeakingPerson(*targets, 1, first);
    EXPECT_EQ(first, 2);
    // The numbers fit steps of 500 ms: 1600 / 500 = 3.2 rounds to 3 and 1100 / 500 = 2.2 to 2.
    // 1400 and 1300 give 2.8 and 2.6, both 3, so the mouth is left alone.
    EXPECT_EQ(steps, (std::vector<int>{2}));  // 1600 -> 1100: 3 -> 2
    VisuFrameHooks().lastCycleMs = [] { return 100; };
    int step = 0;
    StepSpeakingPerson(*targets, 2, step);
    EXPECT_EQ(steps.size(), 1u);  // 1400 -> 1300: 3 and 3
    bool ended = false;
    VisuFrameHooks().endSpeakerAnimation = [&] { ended = true; };
    // A cycle longer than the time left must end the speech at exactly 0 and not below.
    VisuFrameHooks().lastCycleMs = [] { return 5000; };
    Frame();
    EXPECT_TRUE(ended);
    EXPECT_EQ(cast->persons[0].speechRemaining, 0);
}

TEST_F(FrameTest, SpeechBubbleAtTheActorsAnchor) {
    cast->count = 1;
    cast->persons[0].speechRemaining = 3000;
    cast->persons[0].speechText = TShortStr<255>("Hallo");
    const int actor = Add(37);
    // Byte 7 holds the person number, again counted from 1.
    R(actor)[7] = 1;
    SetVisuReal(R(actor), 73, 100);
    SetVisuReal(R(actor), 91, 120);
    VisuFrameSettings().speechBubbles = true;
    VisuFrameSettings().bubbleColour = 14;
    Frame();
    // The anchor is (100, 120). The bubble covers the pixel 8 above it and leaves the one 30 below
    // it white, so it stands above the actor.
    EXPECT_EQ(image.Pixel(100, 112), GetIndexColor(14));
    EXPECT_EQ(image.Pixel(100, 150), kColorRefWhite);
}

TEST_F(FrameTest, BackgroundColourStripesAndGrid) {
    // Record 0 is the head record of the picture; its entry 8 is the background colour.
    SetPropValue(R(0), 8, 3);
    Frame();
    EXPECT_EQ(image.Pixel(150, 150), GetIndexColor(3));
    EXPECT_EQ(VisuBackgroundColour, 3);
    image = TBitmap(200, 200);
    // A fresh bitmap removes what the last frame painted, and its canvas has to be made the target
    // again.
    SetOutputTarget(image.Canvas());
    SetPropValue(R(0), 11, 1);  // stripes
    // Stripes follow the text rows, so line height and row count must be set before the frame.
    UseCanvasFontMetrics();
    TextScreen.TextRowCount = 10;
    Frame();
    const int row = TextScreen.LineHeight;
    const TPoint first = CellToPixel(1, 2);
    // Row 2 is coloured and row 3 is not. Half a line height is added to sample the middle of a
    // row, away from its edges.
    EXPECT_EQ(image.Pixel(50, first.y + row / 2), GetIndexColor(3));
    EXPECT_EQ(image.Pixel(50, CellToPixel(1, 3).y + row / 2), kColorRefWhite);
    image = TBitmap(200, 200);
    SetOutputTarget(image.Canvas());
    SetPropValue(R(0), 8, 15);
    TVisuObjectsArgs a;
    a.rect = {0, 0, 200, 200};
    a.grid = 25;
    a.gridOn = true;
    a.editFlag = true;
    // The grid arguments are given straight to the object drawer, since Frame has no parameter for
    // them.
    DrawVisuObjects(a, set);
    EXPECT_EQ(image.Pixel(25, 50), GetIndexColor(0));
    // This pixel lies in a grid row but beside a grid column. It stays white, so the grid consists
    // of single points and not of horizontal lines.
    EXPECT_EQ(image.Pixel(26, 50), kColorRefWhite);
    EXPECT_EQ(image.Pixel(100, 100), GetIndexColor(0));
}

TEST_F(FrameTest, BackgroundPictureIsPlacedByTheHeadRecord) {
    TBitmap picture(10, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) picture.SetPixel(x, y, GetIndexColor(4));
    VisuFrameHooks().backgroundBitmap = [&](int) -> const IBitmap* { return &picture; };
    SetPropValue(R(0), 2, 20);
    SetPropValue(R(0), 3, 30);
    SetPropValue(R(0), 4, 10);
    SetPropValue(R(0), 1, 1);  // stretched
    SetPropValue(R(0), 0, 1);  // shown
    const TVisuBackgroundPlacement p = GetVisuBackgroundPlacement(R(0), {0, 0, 200, 200});
    // The area is 200 pixels wide, so one percent is 2 pixels: 20 and 30 become 40 and 60, and the
    // width 10 becomes 20. The square picture stays square.
    EXPECT_EQ(p.box, (TRect{40, 60, 60, 80}));
    Frame();
    EXPECT_EQ(image.Pixel(50, 70), GetIndexColor(4));
    SetPropValue(R(0), 0, 0);  // a hidden head record shows no picture
    image = TBitmap(200, 200);
    SetOutputTarget(image.Canvas());
    Frame();
    EXPECT_EQ(image.Pixel(50, 70), kColorRefWhite);
}

TEST_F(FrameTest, CountersGoToTheStatusPanel) {
    for (int i = 0; i < 3; ++i) {
        const int n = Add(9);
        SetPropValue(R(n), 4, 4);
    }
    const int def = Add(39);
    Add(31, def);
    Add(40, 0, def);
    Frame();
    ASSERT_EQ(panels.size(), 1u);
    // The set holds six records, but none of the counters says 6: they count what the frame
    // handled, not what is stored. One frame writes one text.
    EXPECT_EQ(panels[0], "1 4 0 0");
}

TEST_F(FrameTest, FailingFrameWritesATraceLineAndTheNextOneDraws) {
    const int n = Add(9);
    SetPropValue(R(n), 4, 4);
    VisuDrawHooks().readVariable = [](int, int, TReal6&) -> bool { throw std::runtime_error("kaputt"); };
    // The link forces the frame to read a variable, so that the throwing hook is reached.
    Link(n, 2, 0, 43);
    Frame();
    ASSERT_EQ(traces.size(), 1u);
    // The exception ends inside the frame, and its text goes into the trace after a fixed prefix.
    EXPECT_EQ(traces[0], "allevisib: kaputt");
    EXPECT_TRUE(HeadlessBoxes().shown.empty());
    VisuDrawHooks().readVariable = {};
    Frame();
    // The trace still has one line, so the failure left nothing behind that would make the next
    // frame fail.
    EXPECT_EQ(traces.size(), 1u);
}

}  // namespace
}  // namespace valdoran
