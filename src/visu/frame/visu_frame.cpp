/*
 * Draws one complete frame of a visualisation and advances everything that moves with the frames.
 * DrawVisuFrame is the display path: it moves the camera ramps, builds a TVisuObjectsArgs, hands
 * it to DrawVisuObjects, and then handles speech countdowns, bubbles and stored pictures.
 * DrawVisuObjects settles the display mode, resets the shared draw state and component globals,
 * and passes the elements to the element drawer; bodies gathered on the way are output after the
 * loop. Whatever the frame needs from outside comes through the hook table, which is tested hook
 * by hook before a call. Ramps, speech steps, hooks and settings live in static objects and so
 * last from frame to frame.
 */
#include "visu/frame/visu_frame.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <utility>

#include "engine/routines/routine_targets.h"
#include "foundation/drawing/drawing_primitives.h"
#include "foundation/drawing/palette.h"
#include "foundation/drawing/text_screen.h"
#include "foundation/files/records.h"
#include "foundation/text/text_hooks.h"
#include "project/names/element_kinds.h"
#include "project/records/cast_records.h"
#include "project/variables/variable_access.h"
#include "engine/routines/kamera_ramps.h"
#include "project/visu/visu_element.h"
#include "project/visu/visu_props.h"
#include "visu/frame/visu_drawer.h"
#include "visu/geometry/visu_geometry.h"
#include "visu/hierarchy/visu_hierarchy.h"
#include "visu/marks/selection_marks.h"
#include "visu/painters/element_painters.h"

namespace valdoran {

std::uint8_t VisuDisplayMode = 0;
std::uint8_t OglDisplayModeSetting = 2;
int VisuBackgroundColour = 15;

namespace {

// Record 0 is the head of the data set and elements count from 1, so n is used as the index
// without an offset.
VisuRecordSpan Rec(VisuDatensatzSlot& set, int n) { return VisuRecord(set, static_cast<std::size_t>(n)); }
ConstVisuRecordSpan Rec(const VisuDatensatzSlot& set, int n) {
    return VisuRecord(set, static_cast<std::size_t>(n));
}

// Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
int Rounded(Extended v) { return static_cast<int>(std::lround(static_cast<double>(v))); }

// The record is a plain byte span, so it is copied into a typed object first; reading it through a
// cast pointer would break the alignment and aliasing rules.
bool IsTop(ConstVisuRecordSpan e) {
    visibobjekt v;
    std::memcpy(&v, e.data(), sizeof v);
    return IsVisuTopElement(v);
}

// The speech step of each person as last stored.
std::array<int, kMaxCast + 1>& SpeechSteps() {
    // One slot more than kMaxCast lets person numbers from 1 index the array directly. The values
    // must outlive the frame because they hold the last mouth step.
    static std::array<int, kMaxCast + 1> steps{};
    return steps;
}

}  // namespace

TVisuFrameHooks& VisuFrameHooks() {
    static TVisuFrameHooks h;
    return h;
}

// Assigns a fresh table into the same static object, so references taken earlier stay valid but
// see empty hooks and a null targets pointer.
void ResetVisuFrameHooks() { VisuFrameHooks() = TVisuFrameHooks{}; }

TVisuFrameSettings& VisuFrameSettings() {
    static TVisuFrameSettings s;
    return s;
}

int CountTopLevel3DRefs(const VisuDatensatzSlot& set, int count) {
    int n = 0;
    for (int i = 1; i <= count; ++i)
        if (Rec(set, i)[0] == 40 && GetVisuParent(Rec(set, i)) == 0) ++n;
    return n;
}

// With one top-level reference a request for mode 2 gives 2; with none or with two of them it
// gives 0.
int EffectiveVisuDisplayMode(int requested, const VisuDatensatzSlot& set, int count) {
    return CountTopLevel3DRefs(set, count) == 1 ? requested : 0;
}

// ---- background and grid ---------------------------------------------------------

TVisuBackgroundPlacement GetVisuBackgroundPlacement(ConstVisuRecordSpan head, const TRect& rect) {
    // Property 4 is the box size in percent of the target, properties 2 and 3 its position in
    // percent. For a 400 x 400 target at 0,0 with position 25,10 and size 50, the box is 200 x 200
    // and starts at 100,40. Centred, it starts at 200 - 100 = 100 on both axes.
    TVisuBackgroundPlacement p;
    p.target = rect;
    // Without window fitting the rectangle's own right and bottom edges are ignored: the picture
    // width serves for both sides, which makes the target a square.
    if (!VisuFitActive) {
        const int w = VisuPictureWidth();
        p.target.right = p.target.left + w;
        p.target.bottom = p.target.top + w;
    }
    p.stretch = Prop(head, 1) > 0;
    p.centred = Rounded(GetVisuReal(head, kVisuReal20At)) > 0;
    // Centring overrides the stored position with the middle, 50 percent; the box is then shifted
    // back by half its size below.
    const int x = p.centred ? 50 : Rounded(Prop(head, 2));
    const int y = p.centred ? 50 : Rounded(Prop(head, 3));
    const int size = Rounded(Prop(head, 4));
    const int tw = p.target.right - p.target.left, th = p.target.bottom - p.target.top;
    // Multiplying before dividing keeps the integer result close: 333 * 50 / 100 is 166, while 50
    // / 100 on its own would be 0.
    const int bw = tw * size / 100, bh = th * size / 100;
    int left = p.target.left + tw * x / 100, top = p.target.top + th * y / 100;
    if (p.centred) left -= bw / 2, top -= bh / 2;
    p.box = {left, top, left + bw, top + bh};
    return p;
}

// Paints in two independent layers: first the colour, as a full fill or as alternate rows, then
// the bitmap over it. A colour outside 1 to 14 paints nothing, but for group 1 it is still
// remembered in VisuBackgroundColour.
void DrawVisuBackground(int group, ConstVisuRecordSpan head, const TRect& rect) {
    ICanvas* canvas = OutputCanvas();
    if (!canvas) return;
    const int colour = Rounded(Prop(head, kPropColour));
    if (group == 1) VisuBackgroundColour = colour;
    if (colour >= 1 && colour <= 14) {
        if (Prop(head, 11) > 0) {
            ShadeAlternateRows(1, TextScreen.TextRowCount, colour);
        } else {
            canvas->SetBrush(TBrush{GetIndexColor(colour), TBrushStyle::Solid});
            canvas->FillRect(rect);
        }
    }
    // The head's visible property governs the bitmap alone; the colour layer has been painted by
    // now.
    if (Prop(head, kPropVisible) <= 0) return;
    const auto& bitmapOf = VisuFrameHooks().backgroundBitmap;
    const IBitmap* bitmap = bitmapOf ? bitmapOf(group) : nullptr;
    if (!bitmap || bitmap->Width() <= 0) return;
    const TVisuBackgroundPlacement p = GetVisuBackgroundPlacement(head, rect);
    // Unstretched, the bitmap keeps its own size and takes just the top left corner from the box.
    if (p.stretch) canvas->StretchDraw(p.box, *bitmap);
    else canvas->Draw(p.box.left, p.box.top, *bitmap);
}

// ---- ramps, persons, pictures ------------------------------------------------------

namespace {
// A ramp the routines started (running, counter still 0) runs from step 1.
template <int N>
bool RampRuns(TKameraRamp<N>& r) {
    // Calling this again in the same step changes nothing, because the counter is then already
    // above 0. Callers rely on that: they test the ramp here, read its value, and StepVisuRamp
    // tests it once more. A ramp of one step or fewer is not started.
    if (r.counter == 0 && r.running && r.steps > 1) r.counter = 1;
    return r.counter > 0;
}
}  // namespace

template <int N>
bool StepVisuRamp(TKameraRamp<N>& ramp) {
    // With steps = 3 a started ramp is applied at counter 1 and at counter 2; the second call
    // raises the counter to 3, which resets it to 0 and clears running. The call that ends the
    // ramp still returns true.
    if (!RampRuns(ramp)) return false;
    if (++ramp.counter >= ramp.steps) {
        ramp.counter = 0;
        ramp.running = false;
    }
    return true;
}
// The template body is in this source file, so other units can link only the sizes instantiated
// here: 1 for a single value such as the zoom, 3 for a position or angle triple.
template bool StepVisuRamp<1>(TKameraRamp<1>&);
template bool StepVisuRamp<3>(TKameraRamp<3>&);

namespace {
template <int N>
std::array<Extended, N> RampValue(const TKameraRamp<N>& r) {
    std::array<Extended, N> v{};
    // Each value is computed afresh from the start, start + counter * increment, so no rounding
    // error adds up over a long ramp.
    for (int i = 0; i < N; ++i) v[static_cast<std::size_t>(i)] = r.start[static_cast<std::size_t>(i)] + r.counter * r.increment[static_cast<std::size_t>(i)];
    return v;
}
}  // namespace

TKameraRamp<3>& VisuLightRamp() {
    static TKameraRamp<3> ramp;
    return ramp;
}

// The value is read before the ramp steps, since the step that ends the ramp sets the counter to 0
// and would yield the start position again. Without a setLightPos hook the ramp still runs down.
void ApplyLightRamp(RoutineTargets& t) {
    (void)t;
    TKameraRamp<3>& r = VisuLightRamp();
    if (!RampRuns(r)) return;
    const auto v = RampValue(r);
    if (const auto& set = VisuFrameHooks().setLightPos) set(v[0], v[1], v[2]);
    StepVisuRamp(r);
}

// Position, light, angle and zoom ramps advance independently, one step each per call. Each value
// goes to the camera before its counter moves, and the counters move on even when there is no
// visualisation to receive the values.
void StepVisuRamps(RoutineTargets& t) {
    TKameraRamps& k = t.kamera;
    if (RampRuns(k.pos)) {
        const auto v = RampValue(k.pos);
        if (t.visu) t.visu->SetKameraPos(v[0], v[1], v[2]);
        StepVisuRamp(k.pos);
        if (k.pos.counter == 0) k.moving = false;
    }
    ApplyLightRamp(t);
    if (RampRuns(k.winkel)) {
        const auto v = RampValue(k.winkel);
        if (t.visu) t.visu->SetKameraWinkel({v[0], v[1], v[2]});
        StepVisuRamp(k.winkel);
        if (k.winkel.counter == 0) k.moving = false;
    }
    if (RampRuns(k.zoom)) {
        if (t.visu) t.visu->SetKameraZoom(RampValue(k.zoom)[0]);
        StepVisuRamp(k.zoom);
    }
}

// Works in milliseconds left to speak. With 1300 left and a cycle of 100, the step goes from 1300
// / 500 = 2.6, rounded 3, to 1200 / 500 = 2.4, rounded 2, so the speaker is animated with step 2.
// If both round to the same number, the mouth stays as it is.
void StepSpeakingPerson(RoutineTargets& t, int person, int& speechStep) {
    TPersonRec* p = t.cast ? t.cast->Person(person) : nullptr;
    if (!p || p->speechRemaining <= 0) return;
    const TVisuFrameHooks& h = VisuFrameHooks();
    const bool events = h.speechDrivesMouth && h.speechDrivesMouth();
    // Taken before the countdown falls, so that the comparison below sees the step of the previous
    // state.
    const int before = static_cast<int>(std::lround(p->speechRemaining / 500.0));
    p->speechRemaining -= h.lastCycleMs ? h.lastCycleMs() : 0;
    // The countdown is pinned at 0, which makes the test at the top skip this person from the next
    // call on. The end of the animation is therefore signalled once per utterance, and not at all
    // while speech events drive the mouth.
    if (p->speechRemaining <= 0) {
        p->speechRemaining = 0;
        if (!events && h.endSpeakerAnimation) h.endSpeakerAnimation();
        return;
    }
    if (events) return;
    speechStep = static_cast<int>(std::lround(p->speechRemaining / 500.0));
    if (speechStep != before && h.animateSpeaker) h.animateSpeaker(speechStep);
}

void StepSpeakingPersons(RoutineTargets& t) {
    if (!t.cast) return;
    // The second bound keeps the index inside the step array even if the cast reports more persons
    // than it has room for.
    for (int k = 1; k <= t.cast->count && k <= static_cast<int>(kMaxCast); ++k)
        StepSpeakingPerson(t, k, SpeechSteps()[static_cast<std::size_t>(k)]);
}

// The point x, y is the tip of the tail and the bubble sits above it. Text of 80 x 16 pixels at
// 200,100 gives a box of 92 x 24 from 154,64 to 246,88, leaving 12 pixels for the tail.
void DrawSpeechBubble(int x, int y, const std::string& text, int colour, int style) {
    (void)style;  // one bubble form
    ICanvas* canvas = OutputCanvas();
    if (!canvas || text.empty()) return;
    const TPoint size = canvas->TextExtent(text);
    const int w = size.x + 12, h = size.y + 8;
    const TRect box{x - w / 2, y - h - 12, x - w / 2 + w, y - 12};
    canvas->SetPen(TPen{GetIndexColor(0), 1, TPenStyle::Solid});
    canvas->SetBrush(TBrush{GetIndexColor(colour), TBrushStyle::Solid});
    canvas->RoundRect(box, 10, 10);
    // The tail starts one pixel inside the box so that its fill covers the bubble's border there
    // and the two shapes join.
    const TPoint tail[] = {{x - 4, box.bottom - 1}, {x + 4, box.bottom - 1}, {x, y}};
    canvas->Polygon(tail);
    DrawVisuTextIn(box.left + 6, box.top + 4, 0, text);
}

// Matches persons to elements of kind 37 through byte 7, which holds the person number. A person
// shown by several visible elements gets a bubble at each of them.
void DrawSpeechBubbles(RoutineTargets& t, VisuDatensatzSlot& set, int count) {
    if (!t.cast) return;
    for (int k = 1; k <= t.cast->count && k <= static_cast<int>(kMaxCast); ++k) {
        const TPersonRec* p = t.cast->Person(k);
        if (!p || p->speechText.size() == 0 || p->speechRemaining <= 0) continue;
        for (int i = 1; i <= count; ++i) {
            auto e = Rec(set, i);
            if (e[0] != 37 || e[7] != k || Prop(e, kPropVisible) <= 0) continue;
            const int x = Rounded(GetVisuReal(e, 73)), y = Rounded(GetVisuReal(e, 91));
            // A position that rounds to 0 or less on either axis gets no bubble.
            if (x > 0 && y > 0) DrawSpeechBubble(x, y, p->speechText.str(), VisuFrameSettings().bubbleColour, 0);
        }
    }
}

void StepStorePicts(TPictureStore& store) {
    if (store.active == 0) return;
    // CountStoredPicture changes duePictures when a picture falls due, so comparing the count
    // before and after tells whether this frame is one to store.
    const std::uint16_t due = store.duePictures;
    CountStoredPicture(store);
    if (store.duePictures == due) return;
    const std::string name = store.baseName.str() + std::to_string(store.number) + ".BMP";
    // The number rises even without a storePicture hook. Base name "A" with number 7 gives
    // "A7.BMP", and the next due picture gets 8.
    ++store.number;
    if (const auto& save = VisuFrameHooks().storePicture) save(name);
}

std::string VisuFrameCounterText() {
    const TVisuFrameCounters& c = VisuFrameCounters;
    return std::to_string(c.references3D) + " " + std::to_string(c.elements) + " " +
           std::to_string(c.sortStatistic1) + " " + std::to_string(c.sortStatistic2);
}

// ---- frames ---------------------------------------------------------------------------

bool glstart3ddraw1(int width, int height) {
    (void)width;
    (void)height;
    // The size is not used; the answer depends just on whether a scene3D hook is set.
    return static_cast<bool>(VisuFrameHooks().scene3D);
}

// The background colour comes from record 0 here, and no canvas background is drawn in this mode.
// Pictures are stored after the scene hook has run, so they can show the finished frame.
void DrawVisuScene3D(TWindowRef window, const TRect& rect, int group, VisuDatensatzSlot& set, int count) {
    (void)window;
    if (!glstart3ddraw1(rect.right - rect.left, rect.bottom - rect.top)) return;
    const int colour = Rounded(Prop(Rec(set, 0), kPropColour));
    if (group == 1) VisuBackgroundColour = colour;
    VisuFrameHooks().scene3D(rect, group, set, count);
    if (RoutineTargets* t = VisuFrameHooks().targets; t && t->pictures.active >= 2) StepStorePicts(t->pictures);
}

// The order matters: mode and globals first, then background, elements, 3D bodies, and the
// editor's marks and handles on top. An exception skips whatever is left of this sequence but does
// not reach the caller.
void DrawVisuObjects(const TVisuObjectsArgs& args, VisuDatensatzSlot& set) {
    TVisuDrawState& s = VisuDrawState();
    const TVisuFrameHooks& h = VisuFrameHooks();
    // Every record access below uses this limited count, so a count that is negative or too large
    // cannot index outside the data set.
    const int count = std::clamp(args.count, 0, static_cast<int>(kMaxVisuElemente));
    try {
        ShowHiddenVisuElements = args.showHidden ? 1 : 0;
        const int mode = EffectiveVisuDisplayMode(args.requestedMode, set, count);
        VisuDisplayMode = static_cast<std::uint8_t>(mode);
        VisuFrameDisplayMode = static_cast<std::uint8_t>(mode);
        CurrentProcessNr = 1;
        // Component scale, angle and default colour start neutral in each frame, so values left by
        // an earlier drawing cannot distort the top-level elements.
        DefaultVisuColor = 16;
        ComponentAngle = 0;
        ComponentScaleX = ComponentScaleY = 1;
        // Resetting the whole state also drops bodies left over from a frame that ended in an
        // exception. The fields below must be set after it.
        s = TVisuDrawState{};
        s.editor = args.editFlag;
        s.elementLabels = args.editFlag && VisuFrameSettings().elementLabels;
        // A selection outside 1 to count becomes 0, which the marking code below reads as nothing
        // selected.
        s.selected = args.selected >= 1 && args.selected <= count ? args.selected : 0;
        s.canvasFrame = mode == 0;
        s.openGL = mode == 1;
        VisuFrameCounters.references3D = 0;
        VisuFrameCounters.elements = 0;
        // CollisionDanger (system variable 14) starts every display frame at 0.
        if (!args.editFlag && VisuProjekt && VisuProjekt->sysvars.Count() >= 14) SetSysVarValue(*VisuProjekt, 14, TReal6::From(0));
        if (mode == 0) {
            SetBrushStyleClear();
            DrawVisuBackground(args.group, args.head ? ConstVisuRecordSpan(*args.head) : Rec(std::as_const(set), 0),
                               args.rect);
            if (args.gridOn) DrawVisuGrid(args.grid);
        }
        TVisuDrawArgs a;
        a.window = args.window;
        a.count = count;
        a.editFlag = args.editFlag;
        // A first element of 0 brings in the head record as well, which is drawn with painter mode
        // 2. Other records must be top elements; elements below a parent are not started from this
        // loop.
        for (int n = std::max(args.firstElement, 0); n <= count; ++n) {
            auto e = Rec(set, n);
            const bool shown = Prop(e, kPropVisible) > 0 || args.showHidden;
            if (!shown || !(n == 0 || IsTop(e))) continue;
            a.painterMode = n == 0 ? 2 : 1;
            a.path = TVisuRefPath{};
            DrawVisuElement(a, n, set);
            if (args.editFlag) {
                const int mark = Rounded(Prop(e, 11));
                if (mark > 0) {
                    TRect r{};
                    DrawVisuSelectionMarks(mark, mark == 1, r, e);
                }
            }
        }
        // The bodies wait until all elements have been visited. Mode 2 hands them to the 3D scene,
        // mode 0 to the drawBodies hook, and in mode 1 the list is just emptied.
        if (!s.bodies.empty()) {
            if (mode == 2) DrawVisuScene3D(args.window, args.rect, args.group, set, count);
            else if (mode == 0 && VisuDrawHooks().drawBodies) VisuDrawHooks().drawBodies(s.bodies, set, count);
            s.bodies.clear();
        }
        if (args.editFlag && h.selectionPolygon) h.selectionPolygon();
        // Drawn after the elements and bodies so that nothing of the picture covers the marks of
        // the selected element.
        if (args.editFlag && s.selected != 0) {
            auto e = Rec(set, s.selected);
            TRect r{};
            DrawVisuSelectionMarks(0, true, r, e);
            if (s.elementLabels) DrawVisuElementLabel(s.selected, e);
        }
        if (mode == 1) {
            if (h.endOpenGLFrame) h.endOpenGLFrame();
            // In mode 1 the picture is stored after the OpenGL frame has been ended, otherwise an
            // unfinished frame could be saved.
            if (RoutineTargets* t = h.targets; t && t->pictures.active >= 2) StepStorePicts(t->pictures);
        }
        if (args.editFlag && h.geometryHandles) h.geometryHandles();
    } catch (const std::exception& e) {
        VisuTrace(std::string("allevisib: ") + e.what());
    }
}

// Camera movement comes before drawing so that the frame shows the new view; speech and pictures
// come after it. Without targets, just the elements and the status text remain.
void DrawVisuFrame(TWindowRef window, const TRect& rect, int requestedMode, VisuDatensatzSlot& set, int count,
                   int group) {
    const TVisuFrameHooks& h = VisuFrameHooks();
    RoutineTargets* t = h.targets;
    if (t) {
        // Following and ramps would both set the camera, so ramps pause while following is on.
        // Their counters keep their values and go on from there later.
        if (h.cameraFollowing && h.cameraFollowing()) {
            // The followed person sets the camera; no ramp advances.
        } else {
            StepVisuRamps(*t);
        }
        if (h.lookFollowing) h.lookFollowing();
    }
    // Text translation is switched off for the elements, persons and bubbles, and the caller's
    // setting is put back before the status panel is written.
    const bool translation = TranslationActive;
    TranslationActive = false;
    TVisuObjectsArgs a;
    a.window = window;
    a.rect = rect;
    a.requestedMode = requestedMode;
    a.count = count;
    a.group = group;
    DrawVisuObjects(a, set);
    if (t) {
        StepSpeakingPersons(*t);
        if (requestedMode == 0 && VisuFrameSettings().speechBubbles) DrawSpeechBubbles(*t, set, count);
        if (requestedMode == 0 && t->pictures.active != 0) StepStorePicts(t->pictures);
    }
    TranslationActive = translation;
    if (h.statusPanel) h.statusPanel(VisuFrameCounterText());
}

}  // namespace valdoran
