#pragma once
// One frame of a visualisation or control panel: in the display view
// DrawVisuFrame (camera ramps, camera and look following, the elements,
// speaking persons, speech bubbles, picture storing, the frame counters in
// status panel 2), in the editor view DrawVisuObjects directly with the
// editor's grid, selection and hidden-element option. Both draw the
// background (colour, stripes, bitmap), the grid, the elements in drawing
// order through the element drawer and the 3D bodies of the frame.
//
// Display modes: 0 everything on the canvas; 1 and 2 OpenGL. A frame
// falls back to 0 unless its data set holds exactly one top-level 3D
// object reference, and the fallback is kept in VisuDisplayMode until the
// display is opened again.
//
// Nothing here opens a box: a failure inside a frame ends that frame with
// the diagnostic line "allevisib: " + the message, and the next frame
// starts normally.
//
// Hooks (VisuFrameHooks(); an empty hook acts as noted):
//   targets           the routines' targets (ramps, picture store, cast);
//                     none: no ramps, no persons, no stored pictures
//   cameraFollowing   camera following is on and sets the camera; off
//   lookFollowing     look following is on and turns the camera; off
//   setLightPos       the light position of the camera record; none
//   speechDrivesMouth speech events drive the mouth; no
//   animateSpeaker, endSpeakerAnimation
//                     the speech animation of the current speaker; none
//   lastCycleMs       the last measured run cycle time; 0
//   backgroundBitmap  the group's background picture; none
//   storePicture      stores the frame as a picture file of that name; none
//   statusPanel       status panel 2 of the window; none
//   scene3D           DrawVisuScene3D's OpenGL frame (mode 2); none: the 3D
//                     bodies of that frame draw nothing
//   endOpenGLFrame    ends an OpenGL frame of mode 1; none
//   selectionPolygon  the editor's group-selection polygon; none
//   geometryHandles   the editor's handles of the marked elements; none

#include <cstdint>
#include <functional>
#include <string>

#include "foundation/drawing/canvas.h"
#include "foundation/drawing/geometry.h"
#include "foundation/messages/ui_hooks.h"
#include "foundation/numbers/real6.h"
#include "project/visu/visu_record.h"

namespace valdoran {

struct RoutineTargets;
struct TPictureStore;
template <int N>
struct TKameraRamp;

// The display mode of the display (0, 1, 2), kept across frames.
extern std::uint8_t VisuDisplayMode;
// The mode a display opens in when 3D use is on and OpenGL is available.
extern std::uint8_t OglDisplayModeSetting;
// The background colour of the visualisation (group 1) as last drawn.
extern int VisuBackgroundColour;

// The names of the two stage directions that run ramps of their own.
inline constexpr const char* LICHTQKOORD = "LICHTQKOORD";
inline constexpr const char* KAMERAZOOM = "KAMERAZOOM";

struct TVisuFrameHooks {
    RoutineTargets* targets = nullptr;
    std::function<bool()> cameraFollowing;
    std::function<bool()> lookFollowing;
    std::function<void(Extended x, Extended y, Extended z)> setLightPos;
    std::function<bool()> speechDrivesMouth;
    std::function<void(int step)> animateSpeaker;
    std::function<void()> endSpeakerAnimation;
    std::function<int()> lastCycleMs;
    std::function<const IBitmap*(int group)> backgroundBitmap;
    std::function<void(const std::string& fileName)> storePicture;
    std::function<void(const std::string& text)> statusPanel;
    std::function<void(const TRect& rect, int group, VisuDatensatzSlot& set, int count)> scene3D;
    std::function<void()> endOpenGLFrame;
    std::function<void()> selectionPolygon;
    std::function<void()> geometryHandles;
};
TVisuFrameHooks& VisuFrameHooks();
void ResetVisuFrameHooks();

// Settings the frame reads of the project (none: the defaults).
struct TVisuFrameSettings {
    bool speechBubbles = false;
    int bubbleColour = 14;
    bool elementLabels = false;  // the editor labels its elements
};
TVisuFrameSettings& VisuFrameSettings();

// What DrawVisuObjects draws: the display frame passes no grid, no
// selection, first element 1, hidden not shown, edit flag off.
struct TVisuObjectsArgs {
    TWindowRef window = nullptr;
    TRect rect;
    int requestedMode = 0;
    Extended grid = 0;  // percent of the picture width
    bool gridOn = false;
    int selected = 0;
    int firstElement = 1;
    bool showHidden = false;
    bool editFlag = false;
    int count = 0;  // the last element drawn
    int group = 1;
    // The head the background is drawn from. In the editor record 0 may hold
    // the work copy of the element being edited, and the set's saved head is
    // the one in force; without one, record 0 is the head.
    const VisibobjektBytes* head = nullptr;
};

// The number of top-level 3D object references (kind 40, parent 0).
int CountTopLevel3DRefs(const VisuDatensatzSlot& set, int count);
// The mode a frame draws in: the requested one with exactly one top-level
// 3D object reference, else 0.
int EffectiveVisuDisplayMode(int requested, const VisuDatensatzSlot& set, int count);

void DrawVisuObjects(const TVisuObjectsArgs& args, VisuDatensatzSlot& set);
void DrawVisuFrame(TWindowRef window, const TRect& rect, int requestedMode, VisuDatensatzSlot& set, int count,
                   int group);
void DrawVisuScene3D(TWindowRef window, const TRect& rect, int group, VisuDatensatzSlot& set, int count);
// Starts the OpenGL frame of DrawVisuScene3D with the rectangle's size;
// false without a 3D view.
bool glstart3ddraw1(int width, int height);

// Where the background picture goes: the target rectangle (the drawing
// rectangle, or the picture width square without window fitting) and the
// picture's box in it.
struct TVisuBackgroundPlacement {
    TRect target;
    TRect box;
    bool stretch = false;
    bool centred = false;
};
TVisuBackgroundPlacement GetVisuBackgroundPlacement(ConstVisuRecordSpan head, const TRect& rect);
void DrawVisuBackground(int group, ConstVisuRecordSpan head, const TRect& rect);

// One step of a ramp: true while it runs (counter above 0) and so was
// applied; the counter rises and returns to 0 at the ramp's frame count.
template <int N>
bool StepVisuRamp(TKameraRamp<N>& ramp);
// The light-source position ramp (stage direction LICHTQKOORD), x, y, z.
TKameraRamp<3>& VisuLightRamp();
// The light-source ramp's position of this step into the camera record.
void ApplyLightRamp(RoutineTargets& targets);
// The four ramps of one display frame, unless camera following is on.
void StepVisuRamps(RoutineTargets& targets);

// Persons whose speaking countdown runs: the countdown falls by the last
// cycle time; the mouth steps when countdown / 500 (rounded) changes.
void StepSpeakingPersons(RoutineTargets& targets);
// One person; speechStep holds countdown / 500 as last stored.
void StepSpeakingPerson(RoutineTargets& targets, int person, int& speechStep);
void DrawSpeechBubbles(RoutineTargets& targets, VisuDatensatzSlot& set, int count);
void DrawSpeechBubble(int x, int y, const std::string& text, int colour, int style);

// Picture storing: every Dist-th frame a picture is due and stored as
// base name + number + ".BMP"; storing stops once Anz pictures are due.
void StepStorePicts(TPictureStore& store);

// The status text of the frame counters.
std::string VisuFrameCounterText();

}  // namespace valdoran
