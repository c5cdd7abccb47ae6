#pragma once
// The element drawer: how one element of a data set is drawn by its kind,
// and how an object reference hands its placement (offsets, rotation,
// scale, default colour, process number, the reference path) to the
// components of the definition it shows. Plain 2D kinds go to
// PaintVisuElement2D, input elements draw their caption area or slider
// panel, the video element its frame or the media player, and 3D bodies
// are collected for the 3D view of the frame.
//
// Nesting through references ends at a path of 10 references: a definition
// that shows itself, directly or through others, draws its components ten
// levels deep and no further ("qonr-fehler" once as a diagnostic line, never
// a box in a frame). Definition number 0 names no definition: such a
// reference draws nothing.
//
// Hooks (VisuDrawHooks(); an empty hook acts as noted):
//   readVariable   a variable's value in the current process; none: the
//                  variable services of VisuProjekt
//   writeVariable  a value written to a linked variable; none: the
//                  variable services of VisuProjekt
//   inputModified  the user has changed the element's edit control; no
//   videoPlaying, closeVideo, playVideo
//                  the media player; none: no video plays and none starts
//   setup3DCamera, push3DTransform, pop3DTransform, drawBodies, collisionTest
//                  the 3D view; none: 3D references and bodies draw nothing
//   trace          diagnostic lines; none: WriteDiagnosticLine
//   comLog         the communication log; none: nothing more than the trace

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/drawing/geometry.h"
#include "foundation/messages/ui_hooks.h"
#include "foundation/numbers/real6.h"
#include "project/visu/visu_record.h"

namespace valdoran {

// The process whose process variables are read while drawing; 1 at the
// start of every frame, changed for the components of a reference.
extern int CurrentProcessNr;
// Elements whose visibility is 0 are drawn too (an editor option).
extern std::uint8_t ShowHiddenVisuElements;

inline constexpr int kMaxVisuRefPath = 10;
inline constexpr int kMaxVisuBodies = 100;

// The chain of references from the top-level element down to the one being
// drawn, outermost first.
struct TVisuRefPath {
    std::int16_t count = 0;
    std::array<std::int16_t, kMaxVisuRefPath> items{};
};

// The counters of a frame shown in the status bar.
struct TVisuFrameCounters {
    std::int16_t references3D = 0;
    std::uint8_t elements = 0;  // counts on past 255 from 0
    std::int16_t sortStatistic1 = 0;
    std::int16_t sortStatistic2 = 0;
};
extern TVisuFrameCounters VisuFrameCounters;

// The drawer's state within a frame.
struct TVisuDrawState {
    bool editor = false;
    bool elementLabels = false;  // the editor labels elements with number and name
    int selected = 0;
    bool openGL = false;  // display mode 1: 3D references draw through OpenGL
    bool canvasFrame = true;  // display mode 0
    int referenceDepth = 0;
    int reference2DDepth = 0;
    std::vector<int> bodies;  // the 3D bodies collected in this frame
    bool bodiesFullReported = false;
    bool pathFullReported = false;
    bool collisionTested = false;
    int largestBodyList = 0;
    int lastBodyList = 0;
};
TVisuDrawState& VisuDrawState();

struct TVisuDrawHooks {
    std::function<bool(int operandClass, int number, TReal6& value)> readVariable;
    std::function<bool(int operandClass, int number, TReal6 value)> writeVariable;
    std::function<bool(int element)> inputModified;
    std::function<bool()> videoPlaying;
    std::function<void()> closeVideo;
    std::function<void(TWindowRef owner, const std::string& file, const TRect& box, int mode)> playVideo;
    std::function<void(int element, VisuRecordSpan reference)> setup3DCamera;
    std::function<void(int element, VisuRecordSpan reference, int depth)> push3DTransform;
    std::function<void()> pop3DTransform;
    std::function<void(const std::vector<int>& bodies, VisuDatensatzSlot& set, int count)> drawBodies;
    std::function<void()> collisionTest;
    std::function<void(const std::string& line)> trace;
    std::function<void(const std::string& line)> comLog;
};
TVisuDrawHooks& VisuDrawHooks();
void ResetVisuDrawHooks();
// Through the trace hook.
void VisuTrace(const std::string& line);

// Everything the drawer passes down to the components of a reference.
struct TVisuDrawArgs {
    TWindowRef window = nullptr;
    int count = 0;
    bool fullRedraw = true;
    int painterMode = 1;  // 1 elements, 2 the head record
    bool editFlag = false;
    int processNr = 0;  // 0 keeps the current one
    int colour = 0;
    Extended rotation = 0;
    Extended offsetX = 0;
    Extended offsetY = 0;
    Extended valueOffset = 0;
    TVisuRefPath path;
};

void DrawVisuElement(const TVisuDrawArgs& args, int element, VisuDatensatzSlot& set);
void DrawVisuComponents(const TVisuDrawArgs& args, int definition, VisuDatensatzSlot& set);
void DrawVisuReference(const TVisuDrawArgs& args, int reference, VisuDatensatzSlot& set);
void DrawVisuReference2D(const TVisuDrawArgs& args, int reference, VisuDatensatzSlot& set);
void DrawVisuReference3D(const TVisuDrawArgs& args, int reference, VisuDatensatzSlot& set);

// The editor view of one definition: its components at its own position
// and size, the grid, the marks, the labels, a frame around its hit box and
// its name at the bottom left of the box.
struct TVisuDefViewArgs {
    TWindowRef window = nullptr;
    int group = 1;
    int count = 0;
    Extended grid = 0;  // percent; 0.1 or less: none
    int firstElement = 1;
    bool editFlag = true;
    int selected = 0;
};
void DrawVisuObjektDefView(const TVisuDefViewArgs& args, int definition, VisuDatensatzSlot& set);

// The hit box of a definition from the drawn boxes of its components (the
// line kinds 13, 14, 27 left out, round kinds as centre +- size; -2..2
// without any), stored with shape 2 (a 3D definition: only components with
// a drawn box, shape 1), and its copy on the reference (0: none) with
// shape 2.
void UpdateVisuDefBox(int count, int reference, int definition, VisuDatensatzSlot& set);
// The label position: the centre of a round kind, else the middle of the
// drawn box.
TPoint GetVisuLabelPos(ConstVisuRecordSpan element);
// A text in a colour index with a clear brush.
void DrawVisuTextIn(int x, int y, int colour, const std::string& text);
// A dot at (i s, j s) percent for i, j = 1..trunc(100 / s); nothing for a
// spacing of 0.1 or less.
void DrawVisuGrid(Extended spacing);
// Number, one blank, translated name at the label position, text colour 0.
void DrawVisuElementLabel(int element, ConstVisuRecordSpan rec);

void DrawVisuInputElement(bool editFlag, int element, int offsetX, VisuRecordSpan rec, int offsetY);
void DrawVisuVideoElement(TWindowRef window, int element, bool editFlag, VisuRecordSpan rec, int offsetY,
                          int offsetX);
// The value entry of a slider (4 horizontal, 5 vertical) from a mouse
// position along it.
void SetVisuSliderFromPosition(int kind, int position, VisuRecordSpan element);

// Property entries 0..14 that follow process variables read again in
// CurrentProcessNr; the visibility entry through its condition.
void RefreshVisuProcessVars(VisuRecordSpan element);

}  // namespace valdoran
