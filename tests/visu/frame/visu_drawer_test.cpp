// The element drawer through references: placement by position, width and
// direction, visibility, colour and process inheritance, the end of
// nesting through self-referencing definitions, definition number 0, the
// definition's hit box, input captions and the video element.
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/drawing/palette.h"
#include "foundation/messages/messages.h"
#include "platform/bitmap.h"
#include "project/names/element_names.h"
#include "visu/frame/visu_drawer.h"
#include "visu/frame/visu_frame.h"
#include "visu/support/visu_fixture.h"
#include "visu/support/visu_set_fixture.h"

namespace valdoran {
namespace {

// Draws small sets of elements into a 200 x 200 bitmap and checks where they land, in which
// colour, and what the hooks were told. Circle and Ref append records, Frame runs DrawVisuObjects
// over them, and Centre or the image then shows the result. One percent is one pixel here, so
// expected positions follow directly from the entries. SetUp installs the trace hook after
// resetting the hooks, and TearDown releases target and hooks again because they refer to members
// of the fixture.
class DrawerTest : public VisuSetTest {
  protected:
    TBitmap image{200, 200};
    std::vector<std::string> traces;
    void SetUp() override {
        VisuSetTest::SetUp();
        ResetPainting();
        SetOutputTarget(image.Canvas());
        ResetVisuDrawHooks();
        ResetVisuFrameHooks();
        VisuDrawHooks().trace = [this](const std::string& line) { traces.push_back(line); };
    }
    void TearDown() override {
        SetOutputTarget(nullptr);
        ResetVisuDrawHooks();
        ResetVisuFrameHooks();
        VisuSetTest::TearDown();
    }
    // A circle (kind 9) of width w at (x, y) in colour c.
    int Circle(int parent, Extended x, Extended y, Extended w = 4, int colour = 5) {
        // Entries 2 and 3 are the centre, 4 and 5 the width and height, 8 and 12 the two colours.
        // Giving 4 and 5 the same value makes the ellipse a circle.
        const int n = Add(9, parent);
        SetPropValue(R(n), 2, x);
        SetPropValue(R(n), 3, y);
        SetPropValue(R(n), 4, w);
        SetPropValue(R(n), 5, w);
        SetPropValue(R(n), 8, colour);
        SetPropValue(R(n), 12, 16);
        return n;
    }
    int Ref(int parent, int definition, Extended x, Extended y, Extended width, Extended direction = 0) {
        // Kind 24 shows a definition. Its width in entry 4 acts as a scale in percent, so 50
        // halves both the sizes and the offsets of the components.
        const int n = Add(24, parent, definition);
        SetPropValue(R(n), 2, x);
        SetPropValue(R(n), 3, y);
        SetPropValue(R(n), 4, width);
        SetPropValue(R(n), 6, direction);
        SetPropValue(R(n), 8, 20);  // no colour of its own
        return n;
    }
    void Frame(bool editor = false) {
        TVisuObjectsArgs a;
        a.rect = {0, 0, 200, 200};
        // The count is read at each call, so elements added after one frame take part in the next.
        a.count = count;
        a.editFlag = editor;
        DrawVisuObjects(a, set);
    }
    TPoint Centre(int n) {
        // For a circle the drawn box stores centre and radii, not two corners, so x1 and y1 are
        // the centre. For a rectangle they would be its top-left corner.
        const TVisuDrawnBox b = GetVisuDrawnBox(R(n));
        return {b.x1, b.y1};
    }
};

TEST_F(DrawerTest, ReferencePlacesItsComponentsByPositionAndWidth) {
    const int def = Add(0);
    const int c = Circle(def, 10, 20, 8);
    Ref(0, def, 20, 10, 50);
    Frame();
    // The reference stands at (20, 10) and halves the offset (10, 20) to (5, 10), which gives (25,
    // 20).
    EXPECT_EQ(Centre(c).x, 25);
    EXPECT_EQ(Centre(c).y, 20);
    EXPECT_EQ(GetVisuDrawnBox(R(c)).x2, 2);  // radius 8 / 2 x 0.5
    EXPECT_EQ(image.Pixel(25, 20), GetIndexColor(5));
    EXPECT_TRUE(HeadlessBoxes().shown.empty());
}

TEST_F(DrawerTest, ThreeReferencesScaleAndTurnOneDefinitionEachTheirOwnWay) {
    const int def = Add(0);
    const int c = Circle(def, 10, 0, 4);
    struct TCase {
        Extended x, y, width, direction;
        int cx, cy;
    };
    // R(-direction) applied to (width / 100 x (10, 0)).
    const TCase cases[] = {{50, 50, 100, 0, 60, 50}, {50, 50, 200, 0, 70, 50}, {50, 50, 100, 90, 50, 40}};
    for (const TCase& k : cases) {
        SCOPED_TRACE(k.width + k.direction);
        // Clearing the set and the count rebuilds the definition as 1 and the circle as 2 in each
        // round. So c stays a valid number and no drawn box survives from the case before.
        set.fill(0);
        count = 0;
        Add(0);
        Circle(1, 10, 0, 4);
        Ref(0, 1, k.x, k.y, k.width, k.direction);
        Frame();
        EXPECT_EQ(Centre(c).x, k.cx);
        EXPECT_EQ(Centre(c).y, k.cy);
    }
}

TEST_F(DrawerTest, TurnedInnerReferenceTurnsItsComponentsNotItsPosition) {
    const int inner = Add(0);                 // 1
    const int c = Circle(inner, 10, 0);        // 2
    const int outer = Add(0);                  // 3
    Ref(outer, inner, 30, 30, 100, 90);        // 4: turned by 90 degrees
    const int sibling = Circle(outer, 30, 30);  // 5: where the inner reference stands
    Ref(0, outer, 0, 0, 100);                  // 6
    Frame();
    EXPECT_EQ(Centre(sibling).x, 30);
    EXPECT_EQ(Centre(sibling).y, 30);
    // The component offset (10, 0) turns to (0, -10) and is added to the unturned position (30,
    // 30). Turning the position as well would put the circle at (30, -40).
    EXPECT_EQ(Centre(c).x, 30);
    EXPECT_EQ(Centre(c).y, 20);
}

TEST_F(DrawerTest, HiddenComponentsAndHiddenReferencesDrawNothing) {
    const int def = Add(0);
    const int hidden = Circle(def, 10, 10);
    // Entry 0 is the visibility; 0 hides the element.
    SetPropValue(R(hidden), 0, 0);
    const int shown = Circle(def, 20, 20);
    const int ref = Ref(0, def, 0, 0, 100);
    Frame();
    // An element that is not drawn never gets a drawn box, so its record still holds zeros.
    EXPECT_EQ(Centre(hidden).x, 0);
    EXPECT_EQ(Centre(shown).x, 20);
    // Drawn boxes stay in the record between frames. Without this reset the box of the first frame
    // would look like a drawing in the second.
    SetVisuDrawnBox(R(shown), 0, 0, 0, 0);
    SetPropValue(R(ref), 0, 0);
    Frame();
    EXPECT_EQ(Centre(shown).x, 0);
}

TEST_F(DrawerTest, ReferenceColourReplacesOnlyMissingColours) {
    const int def = Add(0);
    const int free = Circle(def, 20, 20, 6, 30);  // colour above 16
    const int own = Circle(def, 60, 20, 6, 9);
    const int ref = Ref(0, def, 0, 0, 100);
    // Ref gives references colour 20, which counts as none; 3 is a real colour, so components
    // without one take it over.
    SetPropValue(R(ref), 8, 3);
    Frame();
    EXPECT_EQ(image.Pixel(20, 20), GetIndexColor(3));
    EXPECT_EQ(image.Pixel(60, 20), GetIndexColor(9));
    (void)free, (void)own;
}

TEST_F(DrawerTest, ReferenceProcessNumberReachesItsComponents) {
    const int def = Add(0);
    const int c = Circle(def, 20, 20);
    // The link makes the drawer fetch entry 2 through the readVariable hook, which is the moment
    // at which the process number can be observed.
    Link(c, 2, 0, kFirstPVarSysVar);
    const int second = Ref(0, def, 0, 0, 100);
    R(second)[kVisuProzessAt] = 2;
    Ref(0, def, 10, 0, 100);  // its sibling without a process number
    std::vector<int> processes;
    VisuDrawHooks().readVariable = [&](int, int, TReal6& v) {
        processes.push_back(CurrentProcessNr);
        // The hook returns the X that the circle already has, so the link does not move it.
        v = TReal6::From(20);
        return true;
    };
    Frame();
    // The first reference passes its process 2 down. The second has none and must see 1 again, so
    // the number is restored after each reference and does not leak to siblings.
    EXPECT_EQ(processes, (std::vector<int>{2, 1}));
    EXPECT_EQ(CurrentProcessNr, 1);
}

TEST_F(DrawerTest, SelfReferencingDefinitionEndsAtTenLevelsWithATraceLine) {
    const int def = Add(0);
    Circle(def, 1, 1);
    Ref(def, def, 1, 1, 100);  // the definition shows itself
    Ref(0, def, 0, 0, 100);
    Frame();
    Frame();
    ASSERT_EQ(traces.size(), 2u);  // once a frame
    // Searching backwards from position 0 can only match at the start, so this tests the prefix
    // and leaves the rest of the line open.
    EXPECT_EQ(traces[0].rfind("qonr-fehler", 0), 0u);
    EXPECT_TRUE(HeadlessBoxes().shown.empty());
    // The depth must be back at 0 after the nesting was cut off, otherwise the next frame would
    // start with part of its ten levels used up.
    EXPECT_EQ(VisuDrawState().referenceDepth, 0);
}

TEST_F(DrawerTest, DefinitionNumberZeroShowsNoTopLevelElement) {
    const int top = Circle(0, 50, 50);
    // Parent 0 also marks the top level, so a search for the components of definition 0 would
    // match the circle and even this reference itself.
    const int ref = Ref(0, 0, 10, 10, 50);
    Frame();
    // The top-level circle is drawn once, at its own place, not through the
    // reference.
    EXPECT_EQ(Centre(top).x, 50);
    EXPECT_EQ(VisuFrameCounters.elements, 1);
    (void)ref;
}

TEST_F(DrawerTest, EditorRecomputesTheDefinitionBox) {
    const int def = Add(0);
    Circle(def, 10, 10, 4);   // 8..12
    const int r = Add(11, def);  // a rectangle 20..30 x 20..25
    SetPropValue(R(r), 2, 20);
    SetPropValue(R(r), 3, 20);
    SetPropValue(R(r), 4, 10);
    SetPropValue(R(r), 5, 5);
    const int ref = Ref(0, def, 0, 0, 100);
    Frame(true);
    const TVisuDrawnBox rect = GetVisuDrawnBox(R(r));
    const TVisuDrawnBox box = GetVisuDrawnBox(R(def));
    // The circle's box must first be turned from centre and radii into corners, 10 - 2 = 8 and 10
    // + 2 = 12, before it can be joined with the rectangle's corners.
    EXPECT_EQ(box, (TVisuDrawnBox{8, 8, std::max(12, rect.x2), std::max(12, rect.y2)}));
    // This keeps the check above honest: if the rectangle had no box, the maximum would quietly
    // fall back to the circle's 12.
    EXPECT_GT(rect.x2, 12);
    // At position 0 with width 100 the reference covers the same pixels as the definition. Shape 2
    // marks a box given by corners.
    EXPECT_EQ(GetVisuDrawnBox(R(ref)), box);
    EXPECT_EQ(GetVisuDrawnShape(R(ref)), 2);
    const int empty = Add(0);  // a definition without components
    // The update is called directly, since this definition was added after the frame. Without
    // components it gets a box of 4 pixels around the origin instead of one without extent.
    UpdateVisuDefBox(count, 0, empty, set);
    EXPECT_EQ(GetVisuDrawnBox(R(empty)), (TVisuDrawnBox{-2, -2, 2, 2}));
}

TEST_F(DrawerTest, ValueInputCaptionShowsTheUnitAndTheModifiedMark) {
    const int n = Add(1);
    SetPropValue(R(n), 2, 10);
    SetPropValue(R(n), 3, 10);
    SetPropValue(R(n), 4, 40);
    SetPropValue(R(n), 5, 10);
    SetPropValue(R(n), 8, 14);
    // The hook reports every input as modified, so the caption must carry the star before the
    // name.
    VisuDrawHooks().inputModified = [](int) { return true; };
    RecordingCanvas canvas(200, 200);
    SetOutputTarget(&canvas);
    Frame();
    bool captioned = false;
    for (const std::string& call : canvas.CallsOf("TextOut"))
        if (call.find("* E1") != std::string::npos) captioned = true;
    EXPECT_TRUE(captioned);
    // For an input field X is the left edge; a box centred on X would start further left.
    EXPECT_EQ(GetVisuDrawnBox(R(n)).x1, 10);
}

// The caption of an input field keeps clear of the control that shows the
// value over the right part of the box (its width at offset 12): a long
// name is cut with "…", a short one stays whole; without a control width
// the caption is drawn whole.
TEST_F(DrawerTest, InputCaptionEndsBeforeTheControlBesideIt) {
    struct Case {
        int kind;
        const char* name;
        int control;  // pixels
        bool whole;
    };
    const Case cases[] = {
        {1, "Sollwert Temperatur Kessel", 20, false},
        {23, "Bemerkung zum Betrieb der Anlage", 24, false},
        {1, "T", 20, true},
        {1, "Sollwert Temperatur Kessel", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + std::string(" ") + std::to_string(c.control));
        // With the count back at 0 each case reuses the same record, so every field that matters
        // is written again below.
        count = 0;
        const int n = Add(c.kind);
        SetPropValue(R(n), 2, 10);
        SetPropValue(R(n), 3, 10);
        SetPropValue(R(n), 4, 15);
        SetPropValue(R(n), 5, 3);
        SetPropValue(R(n), 8, 14);
        const std::string name = c.name;
        // The name is a length byte at 32 followed by its characters from 33 on. Remains of a
        // longer earlier name do no harm, as the length ends the text.
        R(n)[32] = std::uint8_t(name.size());
        std::memcpy(R(n).data() + 33, name.data(), name.size());
        const std::int16_t control = std::int16_t(c.control);
        // The control width is a 16-bit number, copied bytewise so that the alignment of the
        // record does not matter.
        std::memcpy(R(n).data() + 12, &control, sizeof control);
        RecordingCanvas canvas(200, 200);
        SetOutputTarget(&canvas);
        Frame();
        const TVisuDrawnBox box = GetVisuDrawnBox(R(n));
        std::string shown;
        int x = 0;
        for (const std::string& call : canvas.CallsOf("TextOut")) {
            // A recorded call starts with the word TextOut and a blank, 8 characters. The number
            // after it is x, and the next blank separates the coordinates from the text. The loop
            // keeps the last text drawn.
            const std::size_t blank = call.find(' ', 8);
            x = std::stoi(call.substr(8));
            shown = call.substr(blank + 1);
        }
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown == c.name, c.whole) << shown << " in " << box.x1 << ".." << box.x2;
        // The text may reach up to the left edge of the control, which is its width back from the
        // right edge of the box.
        if (c.control > 0) EXPECT_LE(x + canvas.TextExtent(shown).x, box.x2 - c.control) << shown;
        // 0x85 is the single character "…" in the Windows-1252 code page.
        if (!c.whole) EXPECT_EQ(shown.back(), '\x85') << shown;
        // The recording canvas ends with this round, so the target goes back to the bitmap that
        // lives as long as the fixture.
        SetOutputTarget(image.Canvas());
    }
}

TEST_F(DrawerTest, VideoDoesNotStartWhileAnotherPlays) {
    const int n = Add(44);
    SetPropValue(R(n), 4, 20);
    SetPropValue(R(n), 5, 20);
    SetPropValue(R(n), 7, 1);  // start
    bool playing = true;
    int started = 0;
    // The hook reads the local by reference, so changing it below ends the other video for the
    // next frame.
    VisuDrawHooks().videoPlaying = [&] { return playing; };
    VisuDrawHooks().playVideo = [&](TWindowRef, const std::string&, const TRect&, int) { ++started; };
    Frame();
    EXPECT_EQ(started, 0);
    // The start request in entry 7 stays pending while another video plays, so it is not lost.
    EXPECT_EQ(GetPropValue(R(n), 7), 1);
    playing = false;
    Frame();
    EXPECT_EQ(started, 1);
    // Once started, entry 6 becomes 1 and the request is cleared, so later frames do not start the
    // video again.
    EXPECT_EQ(GetPropValue(R(n), 6), 1);
    EXPECT_EQ(GetPropValue(R(n), 7), 0);
}

TEST_F(DrawerTest, ThreeDBodiesAreCollectedUpToAHundred) {
    for (int i = 0; i < 101; ++i) Add(31);
    int drawn = 0;
    VisuDrawHooks().drawBodies = [&](const std::vector<int>& bodies, VisuDatensatzSlot&, int) {
        drawn = static_cast<int>(bodies.size());
    };
    Frame();
    // The 101st body is left out, and that costs one trace line and no message box; the other
    // hundred are still handed to the hook together.
    EXPECT_EQ(drawn, 100);
    ASSERT_EQ(traces.size(), 1u);
    EXPECT_EQ(traces[0], "rozahlfehler");
    EXPECT_TRUE(HeadlessBoxes().shown.empty());
}

}  // namespace
}  // namespace valdoran
