/*
 * Draws data set elements by recursion: DrawVisuElement dispatches on the kind byte, a reference
 * enters DrawVisuComponents for its definition, and that calls DrawVisuElement again for each
 * component. Placement travels down by value in TVisuDrawArgs, while scale, angle, default colour
 * and process number are globals changed on the way down, so the order of saving, changing and
 * drawing matters. 3D bodies are not painted when met; their slot numbers gather in
 * VisuDrawState().bodies and go to the drawBodies hook once a top-level 3D reference or the
 * definition view is finished. In edit mode the hit boxes of definitions are recomputed after
 * their components, because they are built from the boxes stored in the component records.
 */
#include "project/visu/visu_element_helpers.h"
#include "visu/frame/visu_drawer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "foundation/drawing/drawing_primitives.h"
#include "foundation/files/records.h"
#include "foundation/text/text_hooks.h"
#include "foundation/text/short_string.h"
#include "project/names/element_kinds.h"
#include "project/names/element_names.h"
#include "project/visu/visu_element.h"
#include "project/visu/visu_props.h"
#include "project/variables/variable_access.h"
#include "project/variables/variable_reads.h"
#include "visu/marks/selection_marks.h"
#include "visu/marks/visu_kind_sets.h"
#include "foundation/drawing/text_screen.h"
#include "visu/painters/band_painters.h"
#include "visu/painters/element_painters.h"
#include "visu/painters/painter_support.h"
#include "visu/geometry/visu_geometry.h"
#include "visu/hierarchy/visu_hierarchy.h"
#include "foundation/drawing/palette.h"

namespace valdoran {

int CurrentProcessNr = 1;
std::uint8_t ShowHiddenVisuElements = 0;
TVisuFrameCounters VisuFrameCounters;

namespace {

// The span is a view into the set, so writes through it change the data set itself.
VisuRecordSpan Rec(VisuDatensatzSlot& set, int n) { return VisuRecord(set, static_cast<std::size_t>(n)); }

// Rounds before clamping to the byte range: 254.6 gives 255, -3 gives 0 and 300 gives 255.
int RoundByte(Extended v) { return static_cast<int>(std::clamp<Extended>(std::round(v), 0, 255)); }

bool Shown(ConstVisuRecordSpan e) { return Prop(e, kPropVisible) > 0 || ShowHiddenVisuElements != 0; }

// The process number of the element (byte at 294) passed on when set; the
// current process follows a number above 0.
class ProcessScope {
  public:
    // The parameter passed is both input and output: an element with its own number overwrites it,
    // otherwise the inherited one applies, and 0 leaves CurrentProcessNr as it is. With 3
    // inherited and 5 on the element, 5 is current and is also what the caller hands on to the
    // components.
    ProcessScope(ConstVisuRecordSpan e, int& passed) : saved_(CurrentProcessNr) {
        if (e[kVisuProzessAt] > 0) passed = e[kVisuProzessAt];
        if (passed > 0) CurrentProcessNr = passed;
    }
    // Runs on every way out of the enclosing block, so a sibling drawn next sees the process
    // number from before this element.
    ~ProcessScope() { CurrentProcessNr = saved_; }
    // A copy would write the saved number back a second time, at the end of its own lifetime.
    ProcessScope(const ProcessScope&) = delete;
    ProcessScope& operator=(const ProcessScope&) = delete;

  private:
    int saved_;
};

// Appends the reference to the path; false when the path is full, which
// ends the nesting there.
bool EnterPath(TVisuRefPath& path, int reference) {
    // The check comes before the write because items has exactly kMaxVisuRefPath entries. A cycle
    // of definitions ends here too, since each turn through it adds an entry.
    if (path.count >= kMaxVisuRefPath) {
        TVisuDrawState& s = VisuDrawState();
        // A cyclic definition can arrive here many times in one frame; the flag keeps the report
        // to the first time while it stays set.
        if (!s.pathFullReported) VisuTrace("qonr-fehler: Referenz " + std::to_string(reference) + " tiefer als 10");
        s.pathFullReported = true;
        return false;
    }
    path.items[static_cast<std::size_t>(path.count)] = static_cast<std::int16_t>(reference);
    ++path.count;
    return true;
}

// Kinds that UpdateVisuDefBox leaves out of a definition's hit box.
bool IsLineKind(int kind) { return kind == 13 || kind == 14 || kind == 27; }

}  // namespace

void DrawVisuTextIn(int x, int y, int colour, const std::string& text) {
    ICanvas* canvas = OutputCanvas();
    if (!canvas) return;
    SetBrushStyleClear();
    // The current font is copied and given a new colour, so face and size chosen earlier, for
    // instance by UseVisuElementFont, are kept. The canvas is left with this colour afterwards.
    TFont font = canvas->Font();
    font.color = GetIndexColor(colour);
    canvas->SetFont(font);
    canvas->TextOut(x, y, text);
}

namespace {

// The width of the control that input fields (kinds 1 and 23) place over
// the right part of their box: the int16 at offset 12, stored when the
// control is made or placed.
constexpr std::size_t kInputControlWidthAt = 12;
// Free pixels between a caption and the control beside it.
constexpr int kCaptionGap = 4;

// The text cut at its end, with "…" (Windows-1252), so that it is at most
// room pixels wide on the canvas; the whole text when it fits.
std::string FitCaption(ICanvas& canvas, const std::string& text, int room) {
    // Shortens by one byte at a time, which is one character in Windows-1252, and measures again
    // with the ellipsis added. "Druck" is tried as "Druc…", then "Dru…", down to the ellipsis
    // alone; if even that is too wide the result is empty. The width depends on the font the
    // canvas has at this moment.
    if (canvas.TextExtent(text).x <= room) return text;
    std::string cut = text;
    while (!cut.empty()) {
        cut.pop_back();
        const std::string shown = cut + '\x85';
        if (canvas.TextExtent(shown).x <= room) return shown;
    }
    return {};
}

}  // namespace

TVisuDrawState& VisuDrawState() {
    static TVisuDrawState s;
    return s;
}

TVisuDrawHooks& VisuDrawHooks() {
    static TVisuDrawHooks h;
    return h;
}

void ResetVisuDrawHooks() { VisuDrawHooks() = TVisuDrawHooks{}; }

void VisuTrace(const std::string& line) {
    if (const auto& t = VisuDrawHooks().trace) t(line);
    else WriteDiagnosticLine(line);
}

// Brings linked property values in the record up to date before they are used for painting. It
// must run while the element's ProcessScope is alive, because the same variable can have a
// different value in each process.
void RefreshVisuProcessVars(VisuRecordSpan e) {
    for (int k = 0; k < 15; ++k) {
        const std::size_t at = PropEntryAt(k);
        TVisuPropRec entry;
        std::memcpy(&entry, e.data() + at, sizeof entry);
        // Entries without an active link, or linked to something other than a process variable,
        // keep their stored value.
        if (entry.linkActive <= 0 || !IsPVarOperand(entry.linkClass, entry.linkNumber)) continue;
        TReal6 value;
        bool ok = false;
        if (const auto& read = VisuDrawHooks().readVariable) {
            ok = read(entry.linkClass, entry.linkNumber, value);
        } else if (VisuProjekt) {
            // The project reads process variables through its own process number, so that is
            // switched to the drawing process for this one read and put back at once.
            const int saved = VisuProjekt->varAccessProzess;
            VisuProjekt->varAccessProzess = CurrentProcessNr;
            ok = GetVariableValue(*VisuProjekt, entry.linkClass, entry.linkNumber, value);
            VisuProjekt->varAccessProzess = saved;
        }
        // After a failed read the entry keeps the last value it had.
        if (!ok) continue;
        TVisuPropRec read = entry;
        read.value = value;
        // The condition is applied to the copy, so the comparison below sees the resulting
        // visibility and not the raw variable value.
        if (k == kPropVisible) ApplyVisibilityCondition(read);
        // Writes just the value and leaves the link fields alone. The copy goes to the start of
        // the entry, which relies on value being the first member of TVisuPropRec.
        if (!(read.value == entry.value)) std::memcpy(e.data() + at, &read.value, sizeof read.value);
    }
}

void DrawVisuElement(const TVisuDrawArgs& args, int element, VisuDatensatzSlot& set) {
    // Slot 0 is accepted as well as 1 to count; DrawVisuObjektDefView can pass it with painter
    // mode 2.
    if (element < 0 || element > args.count) return;
    VisuRecordSpan e = Rec(set, element);
    const int kind = e[0];
    TVisuDrawState& s = VisuDrawState();
    if (!IsVisuObjektRef(kind)) ++VisuFrameCounters.elements;
    if (IsVisuObjektRef(kind)) {
        TVisuDrawArgs down = args;
        // Works on down, not args, so a process number set on the reference reaches its components
        // but not its siblings.
        ProcessScope process(e, down.processNr);
        RefreshVisuProcessVars(e);
        const int savedColour = DefaultVisuColor;
        const int colour = RoundByte(Prop(e, kPropColour));
        // Colours 0 to 16 become the default of everything below the reference; a larger one, such
        // as 20, leaves the inherited default in force. The global is restored after the call, so
        // siblings are unaffected.
        if (colour <= 16) {
            DefaultVisuColor = colour;
            down.colour = colour;
        }
        DrawVisuReference(down, element, set);
        DefaultVisuColor = savedColour;
        return;
    }
    const bool changed = GetVisuChangeWord(e) != 0;
    if (IsVisu3DKind(kind)) {
        // A body is collected on a full redraw or when its own change word is set, and only while
        // it is shown.
        if (!Shown(e) || !(args.fullRedraw || changed)) return;
        // Bodies beyond the first kMaxVisuBodies are left out of the list, and so are not drawn;
        // the report is made once while the flag stays set.
        if (static_cast<int>(s.bodies.size()) < kMaxVisuBodies) {
            s.bodies.push_back(element);
        } else if (!s.bodiesFullReported) {
            s.bodiesFullReported = true;
            VisuTrace("rozahlfehler");
            if (const auto& log = VisuDrawHooks().comLog) log("rozahlfehler");
        }
        return;
    }
    // Without a full redraw just changed elements are painted, except the slider kinds 4 and 5,
    // which are painted each time.
    if (args.painterMode > 0 && (args.fullRedraw || changed || kind == 4 || kind == 5)) {
        if (IsVisuInputKind(kind)) {
            DrawVisuInputElement(args.editFlag, element, static_cast<int>(std::round(args.offsetX)), e,
                                 static_cast<int>(std::round(args.offsetY)));
        } else if (kind == 44) {
            DrawVisuVideoElement(args.window, element, args.editFlag, e, static_cast<int>(std::round(args.offsetY)),
                                 static_cast<int>(std::round(args.offsetX)));
        } else {
            int passed = args.processNr;
            ProcessScope process(e, passed);
            RefreshVisuProcessVars(e);
            PaintVisuElement2D(args.painterMode, s.selected, element, args.colour, 0, args.rotation, args.offsetX,
                               args.offsetY, e);
        }
        // The flags are cleared after painting, so that a later partial redraw skips this element
        // until something changes again.
        ClearVisuChangeFlags(e);
    }
    if (args.editFlag && s.elementLabels && !IsVisuTextKind(kind)) DrawVisuElementLabel(element, e);
}

void DrawVisuReference(const TVisuDrawArgs& args, int reference, VisuDatensatzSlot& set) {
    VisuRecordSpan r = Rec(set, reference);
    if (r[0] == 40) {
        // The camera is set for the outermost reference alone; nested ones are drawn under the
        // camera already chosen. Inside DrawVisuObjektDefView the depth is at least 1, so the hook
        // is not called there.
        if (VisuDrawState().referenceDepth == 0)
            if (const auto& setup = VisuDrawHooks().setup3DCamera) setup(reference, r);
        DrawVisuReference3D(args, reference, set);
    } else {
        DrawVisuReference2D(args, reference, set);
    }
}

void DrawVisuReference2D(const TVisuDrawArgs& args, int reference, VisuDatensatzSlot& set) {
    VisuRecordSpan r = Rec(set, reference);
    TVisuDrawArgs down = args;
    // Leaves before any depth counter or global has been changed, so nothing has to be undone when
    // the path is full.
    if (!EnterPath(down.path, reference)) return;
    ComponentScope scope;
    TVisuDrawState& s = VisuDrawState();
    ++s.referenceDepth;
    ++s.reference2DDepth;
    // The reference's position is measured in its parent's coordinates, so it uses the scale and
    // rotation in force before this reference adds its own below.
    Extended dx = ComponentScaleX * Prop(r, 2);
    Extended dy = ComponentScaleY * Prop(r, 3);
    if (down.rotation != 0) {
        const TVisuPoint turned = RotateAroundPoint(down.rotation, {dx, dy}, {0, 0});
        dx = turned.x;
        dy = turned.y;
    }
    down.offsetX += dx;
    down.offsetY += dy;
    // Added after the offset was turned, so the reference's own direction turns its components but
    // not its own position. Degrees become radians with the sign reversed: 90 adds -pi/2.
    if (const Extended direction = Prop(r, 6); direction != 0) down.rotation += -direction * M_PI / 180;
    down.valueOffset += Prop(r, 7);
    ComponentAngle = down.rotation;
    // Percent scales multiply through the nesting: a 50 percent reference inside another of 50
    // percent draws its components at 0.25.
    ComponentScaleX = ComponentScaleX * Prop(r, 4) / 100;
    ComponentScaleY = ComponentScaleY * Prop(r, 4) / 100;
    DrawVisuComponents(down, GetVisuDefNr(r), set);
    // Has to follow the components, whose drawn boxes it reads; a nested reference has already had
    // its own box updated by then.
    if (args.editFlag) UpdateVisuDefBox(args.count, reference, GetVisuDefNr(r), set);
    --s.referenceDepth;
    --s.reference2DDepth;
}

void DrawVisuReference3D(const TVisuDrawArgs& args, int reference, VisuDatensatzSlot& set) {
    VisuRecordSpan r = Rec(set, reference);
    TVisuDrawArgs down = args;
    // Returning here also skips push3DTransform, so pushes and pops stay paired.
    if (!EnterPath(down.path, reference)) return;
    TVisuDrawState& s = VisuDrawState();
    TVisuDrawHooks& h = VisuDrawHooks();
    ++VisuFrameCounters.references3D;
    ++s.referenceDepth;
    ++s.reference2DDepth;
    // The hook gets the depth already counted up, so an outermost reference pushes at depth 1.
    if (h.push3DTransform) h.push3DTransform(reference, r, s.referenceDepth);
    const Extended colour = std::clamp<Extended>(std::round(Prop(r, kPropColour)), 0, 65535);
    // Replaces the inherited colour for 0 to 16 and keeps it for larger numbers. The wide clamp
    // bounds the value before it is converted to int.
    if (colour < 17) down.colour = static_cast<int>(colour);
    DrawVisuComponents(down, GetVisuDefNr(r), set);
    if (h.pop3DTransform) h.pop3DTransform();
    if (args.editFlag) UpdateVisuDefBox(args.count, reference, GetVisuDefNr(r), set);
    --s.referenceDepth;
    --s.reference2DDepth;
    // Bodies wait until the top-level reference is finished, so that drawBodies receives those of
    // all nested levels in one list. The list is then emptied, and the next top-level reference
    // starts with none.
    if (GetVisuParent(r) == 0 && s.canvasFrame && !s.bodies.empty()) {
        if (h.drawBodies) h.drawBodies(s.bodies, set, args.count);
        // Tested once while collisionTested stays set, even if several top-level references have
        // bodies, and not in edit mode.
        if (!args.editFlag && !s.collisionTested && h.collisionTest) {
            s.collisionTested = true;
            h.collisionTest();
        }
        s.lastBodyList = static_cast<int>(s.bodies.size());
        s.largestBodyList = std::max(s.largestBodyList, s.lastBodyList);
        s.bodies.clear();
    }
}

void DrawVisuComponents(const TVisuDrawArgs& args, int definition, VisuDatensatzSlot& set) {
    // Definition 0 names none: the top-level elements have parent 0.
    if (definition < 1 || definition > args.count) return;
    // Plain components come first and references second, each in slot order. If slot 3 is a
    // reference and slot 5 a plain element, 5 is drawn before 3, and the reference lies on top
    // where they overlap.
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 1; i <= args.count; ++i) {
            auto c = Rec(set, i);
            if (IsVisuObjektRef(c[0]) != (pass == 1)) continue;
            if (GetVisuParent(c) != definition || IsVisuKindBlocked(c[0]) || !Shown(c)) continue;
            DrawVisuElement(args, i, set);
        }
}

// Forms the union of the component boxes and stores it on the definition and, if given, on the
// reference that shows it. The boxes are those of the last drawing, so a component not drawn since
// it was moved still counts with its old box.
void UpdateVisuDefBox(int count, int reference, int definition, VisuDatensatzSlot& set) {
    if (definition < 1 || definition > count) return;
    VisuRecordSpan d = Rec(set, definition);
    const bool is3D = d[0] == 39;
    bool any = false;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    for (int i = 1; i <= count; ++i) {
        auto c = Rec(set, i);
        if (i == definition || GetVisuParent(c) != definition || c[0] == 255 || IsLineKind(c[0])) continue;
        const TVisuDrawnBox b = GetVisuDrawnBox(c);
        int l = b.x1, t = b.y1, rr = b.x2, bb = b.y2;
        // Round kinds store the centre in x1, y1 and the half sizes in x2, y2, which may be
        // negative. A centre of 50 with -20 gives 30 to 70.
        if (IsVisuRoundKind(c[0])) {
            l = b.x1 - std::abs(b.x2);
            rr = b.x1 + std::abs(b.x2);
            t = b.y1 - std::abs(b.y2);
            bb = b.y1 + std::abs(b.y2);
        }
        // Boxes drawn from right to left or bottom to top are put in order first, since the union
        // relies on minimum and maximum.
        if (l > rr) std::swap(l, rr);
        if (t > bb) std::swap(t, bb);
        // In a 3D definition a box of no extent at all is skipped, so it cannot pull the union
        // towards its point.
        if (is3D && l == rr && t == bb) continue;
        if (!any) {
            x1 = l, y1 = t, x2 = rr, y2 = bb;
            any = true;
        } else {
            x1 = std::min(x1, l), y1 = std::min(y1, t), x2 = std::max(x2, rr), y2 = std::max(y2, bb);
        }
    }
    // Without a usable component the box is 4 pixels wide and high around the origin, which keeps
    // the definition from having an empty hit box.
    if (!any) x1 = y1 = -2, x2 = y2 = 2;
    SetVisuDrawnBox(d, x1, y1, x2, y2, is3D ? 1 : 2);
    if (reference >= 1 && reference <= count) SetVisuDrawnBox(Rec(set, reference), x1, y1, x2, y2, 2);
}

TPoint GetVisuLabelPos(ConstVisuRecordSpan e) {
    const TVisuDrawnBox b = GetVisuDrawnBox(e);
    if (IsVisuRoundKind(e[0])) return {b.x1, b.y1};
    // Integer halves, so a box from 10 to 25 has its label at 17. Adding half the difference also
    // works when x2 is less than x1.
    return {b.x1 + (b.x2 - b.x1) / 2, b.y1 + (b.y2 - b.y1) / 2};
}

void DrawVisuElementLabel(int element, ConstVisuRecordSpan rec) {
    const TPoint p = GetVisuLabelPos(rec);
    DrawVisuTextIn(p.x, p.y, 0, std::to_string(element) + " " + GetVisuTranslatedName(rec));
}

// Stores the box first, for later hit boxes and labels, then draws by kind. Input elements get
// offsets but no rotation.
void DrawVisuInputElement(bool editFlag, int element, int offsetX, VisuRecordSpan e, int offsetY) {
    const int kind = e[0];
    const TRect box = GetVisuControlBox(e, offsetX, offsetY);
    SetVisuDrawnBox(e, box.left, box.top, box.right, box.bottom, 2);
    if ((kind == 1 || kind == 23) && OutputCanvas()) {
        int colour1 = 0, colour2 = 16;
        GetVisuObjectColors(e, colour1, colour2);
        // The rectangle is left out when both colours are 16 or more.
        if (colour1 < 16 || colour2 < 16) DrawRectStyled(box.left, box.top, box.right, box.bottom, colour1, colour2, 1);
        std::string caption = GetVisuCaption(e);
        if (kind == 1) {
            const std::string unit = VisuLinkedUnit(e, 7);
            if (!unit.empty()) caption += "(" + unit + ")";
        }
        // The mark is put in front before the caption is fitted, so that cutting the end never
        // removes it.
        if (const auto& modified = VisuDrawHooks().inputModified; modified && modified(element)) caption = "* " + caption;
        // Must come before the caption is measured and drawn, because both depend on the font.
        UseVisuElementFont(e);
        const int h = GetVisuFontHeight(VisuProjekt, e);
        // The caption ends before the control that shows the value.
        const int control = LoadAt<std::int16_t>(e.data(), kInputControlWidthAt);
        const int width = box.right - box.left;
        // With a box 200 wide and a control of 80, the caption has 200 - 80 - 2 - 4 = 114 pixels;
        // the 2 is the left margin used below. A control width of 0, or one that fills the box,
        // leaves the caption uncut.
        if (control > 0 && control < width)
            caption = FitCaption(*OutputCanvas(), caption, width - control - 2 - kCaptionGap);
        // Centred vertically: a box 30 high with a font height of 16 starts the text 7 below the
        // top. A font taller than the box starts at its top edge. Text on colour 0 is drawn in 15,
        // otherwise in 0.
        DrawVisuTextIn(box.left + 2, box.top + std::max(0, (box.bottom - box.top - h) / 2), colour1 == 0 ? 15 : 0,
                       caption);
    } else if (kind == 4) {
        PaintHorSliderPanel(editFlag ? kVisuDrawOutline : kVisuDrawFull, offsetX, offsetY, e);
    } else if (kind == 5) {
        PaintVertSliderPanel(editFlag ? kVisuDrawOutline : kVisuDrawFull, offsetX, offsetY, e);
    }
    // The word at 588 is the shown state of the element's control (1 shown):
    // the marks are drawn while no control covers the element.
    constexpr std::size_t kControlShownAt = 588;
    if (editFlag && LoadAt<std::int16_t>(e.data(), kControlShownAt) == 0) {
        const int mark = static_cast<int>(std::round(Prop(e, 11)));
        if (mark > 0) {
            TRect r = box;
            DrawVisuSelectionMarks(mark, mark == 1, r, e);
        }
    }
}

// Takes offsetY before offsetX, unlike DrawVisuInputElement, so the arguments of the two calls are
// not interchangeable.
void DrawVisuVideoElement(TWindowRef window, int element, bool editFlag, VisuRecordSpan e, int offsetY,
                          int offsetX) {
    (void)element;
    const TRect box = GetVisuElementBox(e, offsetX, offsetY);
    const std::string file = LoadAt<TShortStr<80>>(e.data(), 73).str();
    if (editFlag) {
        DrawFrameRect(box.left, box.top, box.right, box.bottom, 0, 1);
        DrawVisuTextIn(box.left + 2, box.top + 2, 0, "AVI:" + file);
        return;
    }
    TVisuDrawHooks& h = VisuDrawHooks();
    const bool playing = h.videoPlaying && h.videoPlaying();
    // Playback starts when no video is running, entry 6 is 0 and entry 7 is above 0.
    if (playing || Prop(e, 6) != 0 || Prop(e, 7) <= 0) return;
    // Sets the entry in the record and, if it is linked, the variable behind it as well; otherwise
    // the next read of the variable could bring the old value back. The hook takes precedence over
    // the project.
    auto store = [&](int entry, Extended v) {
        SetPropValue(e, entry, v);
        SetPropChanged(e, entry, 2);
        if (PropLinked(e, entry) && h.writeVariable) h.writeVariable(PropLinkClass(e, entry), PropLinkNumber(e, entry), TReal6::From(v));
        else if (PropLinked(e, entry) && VisuProjekt)
            SetOperandValueAt(*VisuProjekt, PropLinkClass(e, entry), PropLinkNumber(e, entry), TReal6::From(v));
    };
    // Entry 6 goes to 1 and entry 7 to 0 before the player is called, so the start condition above
    // no longer holds and the same request does not start the video twice.
    store(6, 1);
    store(7, 0);
    if (h.closeVideo) h.closeVideo();
    if (h.playVideo) h.playVideo(window, file, box, RoundByte(Prop(e, 1)));
}

void DrawVisuGrid(Extended spacing) {
    // The limit also bounds the work: just above 0.1 there are at most 999 dots along each axis.
    if (spacing <= 0.1L) return;
    // A spacing of 30 gives 3, with dots at 30, 60 and 90 percent on both axes, 9 in all.
    const int n = static_cast<int>(std::trunc(100 / spacing));
    const TColorRef dot = GetIndexColor(0);
    ICanvas* canvas = OutputCanvas();
    if (!canvas) return;
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) {
            const TPoint p = PercentPointToPixel(i * spacing, j * spacing);
            canvas->SetPixel(p.x, p.y, dot);
        }
}

void SetVisuSliderFromPosition(int kind, int position, VisuRecordSpan element) {
    const bool vertical = kind == 5;
    const int length = vertical ? PaintAreaHeight : PaintAreaWidth;
    // A paint area without a size yet would give a length of 0; at least 1 is passed on.
    SetVisuValueFromPosition(vertical, static_cast<std::uint16_t>(std::max(1, length)),
                             static_cast<std::int16_t>(position), element);
}

void DrawVisuObjektDefView(const TVisuDefViewArgs& args, int definition, VisuDatensatzSlot& set) {
    if (definition < 1 || definition > args.count) return;
    VisuRecordSpan d = Rec(set, definition);
    TVisuDrawState& s = VisuDrawState();
    // The view does by hand what a reference does for its definition: it sets scale and offset
    // from the definition's own entries and then draws the components.
    ComponentScope scope;
    s.canvasFrame = true;
    s.openGL = false;
    s.editor = args.editFlag;
    s.selected = args.selected;
    // Drops bodies left from an earlier drawing, which would otherwise appear in this view.
    s.bodies.clear();
    if (d[0] == 0) {
        ComponentScaleX = Prop(d, 4) / 100;
        ComponentScaleY = Prop(d, 4) / 100;
    }
    TVisuDrawArgs a;
    a.window = args.window;
    a.count = args.count;
    a.editFlag = args.editFlag;
    // The definition itself takes the first place in the path, which leaves room for nine nested
    // references.
    a.path.count = 1;
    a.path.items[0] = static_cast<std::int16_t>(definition);
    TVisuDrawHooks& h = VisuDrawHooks();
    if (d[0] == 39) {
        if (h.push3DTransform) h.push3DTransform(definition, d, 1);
    } else {
        a.offsetX = std::round(Prop(d, 2));
        a.offsetY = std::round(Prop(d, 3));
        a.valueOffset = Prop(d, 7);
    }
    DrawVisuGrid(args.grid);
    // Components count as nested, so a 3D reference among them does not set the camera again.
    ++s.referenceDepth;
    for (int i = std::max(args.firstElement, 0); i <= args.count; ++i) {
        auto c = Rec(set, i);
        if (GetVisuParent(c) != definition || IsVisuKindBlocked(c[0]) || !Shown(c)) continue;
        a.painterMode = i == 0 ? 2 : 1;
        DrawVisuElement(a, i, set);
    }
    if (d[0] == 39 && h.pop3DTransform) h.pop3DTransform();
    // Reference 0 stores the box on the definition alone. It runs before the frame at the end,
    // which is drawn from that stored box.
    if (args.editFlag) UpdateVisuDefBox(args.count, 0, definition, set);
    --s.referenceDepth;
    // This view has no top-level reference to hand over the bodies, so it does so itself once all
    // components are through.
    if (!s.bodies.empty() && h.drawBodies) h.drawBodies(s.bodies, set, args.count);
    s.bodies.clear();
    // A separate loop after the bodies, so the marks lie over everything drawn before. It does not
    // test visibility, so hidden components with a mark show it too.
    for (int i = 1; i <= args.count; ++i) {
        auto c = Rec(set, i);
        if (GetVisuParent(c) != definition) continue;
        const int mark = static_cast<int>(std::round(Prop(c, 11)));
        if (mark > 0) {
            TRect r{};
            DrawVisuSelectionMarks(mark, mark == 1, r, c);
        }
    }
    const TVisuDrawnBox box = GetVisuDrawnBox(d);
    DrawFrameRect(box.x1, box.y1, box.x2, box.y2, 0, 1);
    DrawVisuTextIn(box.x1, box.y2 + 2, 0, GetVisuTranslatedName(d));
}

}  // namespace valdoran
