// Visualisation element, mouse and picture routines: the mouse of the run
// view, finding, moving, colouring and turning the elements of the current
// visualisation, switching its data set, the refresh request and the
// picture store.
//
// "Element n" is element n of the current visualisation data set; a number
// outside 1..its count makes a routine do nothing. The mouse routines read
// the pointer state of the windows' mouse handlers (RoutineTargets::mouse),
// else the visualisation display's; the hit test and the percent
// conversions belong to the display: without it those routines fail.

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/routines/kamera_ramps.h"
#include "engine/routines/register_routines.h"
#include "engine/routines/target_routine_support.h"
#include "project/run/system_variables.h"

namespace valdoran {

namespace {

// Positions in the dispatcher's table that compiled code stores, so an existing number must never
// be changed or given to another routine.
enum VisuFunction : int {
    fnMouseclick = 30,
    fnVElementAt = 31,
    fnMouseup = 32,
    fnVEConnect = 33,
};

enum VisuProcedure : int {
    prSetVisu = 36,
    prAMouseLclickPos = 76,
    prVElementProps = 77,
    prVElementMove = 78,
    prAMouseupPos = 79,
    prVElementCol = 82,
    prVElementWinkel = 83,
    prMousePos = 84,
    prGet3dKoord = 85,
    prAMouseRclickPos = 87,
    prStorePicts = 169,
    prGetStorePictParam = 170,
    prAktuvisu = 186,
};

// The value of an element record's first byte that marks a line; the connection search skips
// elements of any other kind.
constexpr std::uint8_t kLineKind = 13;
constexpr std::int16_t kValueChanged = 2;

// The pointer state the routines read: the windows' when installed, else
// the visualisation display's; null without either.
TVisuMouseState* MouseOf(RoutineTargets& t) {
    if (t.mouse != nullptr) return t.mouse;
    return t.visu != nullptr ? &t.visu->Mouse() : nullptr;
}

void RegisterMouse(SysRoutineDispatcher& d, RoutineContext& c) {
    // The handlers keep this reference and look up the mouse again at each call, so a mouse or
    // display set after registration is still found.
    RoutineTargets& t = c.targets;
    // Without a visualisation there is no mouse: no click, no release and
    // positions of 0; none of these fails.
    const auto takeFlag = [&t](bool TVisuMouseState::*flag) {
        // Reading consumes the flag: after a click the first call gives 1 and the next gives 0
        // until the flag is set again. Two clicks between two calls therefore count as one. The
        // stored click positions are left alone and can still be read afterwards.
        return GuardedFunction([&t, flag](TSysParamBlock&, bool&) {
            TVisuMouseState* mouse = MouseOf(t);
            if (mouse == nullptr) return Extended(0);
            bool& f = mouse->*flag;
            const bool was = f;
            f = false;
            return Extended(was ? 1 : 0);
        });
    };
    d.RegisterFunction(fnMouseclick, takeFlag(&TVisuMouseState::clicked));
    d.RegisterFunction(fnMouseup, takeFlag(&TVisuMouseState::released));

    const auto position = [&t](int TVisuMouseState::*x, int TVisuMouseState::*y) {
        return GuardedProcedure([&t, x, y](TSysParamBlock& block, bool&) {
            // Stands in for a missing mouse, so that both arguments are still written and the
            // caller does not go on with old values.
            static const TVisuMouseState none{};
            const TVisuMouseState* mouse = MouseOf(t);
            const TVisuMouseState& m = mouse != nullptr ? *mouse : none;
            SetArgValue(block, 1, m.*x);
            SetArgValue(block, 2, m.*y);
        });
    };
    d.RegisterProcedure(prAMouseLclickPos,
                        position(&TVisuMouseState::leftClickX, &TVisuMouseState::leftClickY));
    d.RegisterProcedure(prAMouseRclickPos,
                        position(&TVisuMouseState::rightClickX, &TVisuMouseState::rightClickY));
    d.RegisterProcedure(prAMouseupPos,
                        position(&TVisuMouseState::releaseX, &TVisuMouseState::releaseY));
    // Gives the current pointer position and the state of both buttons as 1 or 0. Unlike the click
    // and release functions it resets nothing, so it can be polled in every pass.
    d.RegisterProcedure(prMousePos, GuardedProcedure([&t](TSysParamBlock& block, bool&) {
                            static const TVisuMouseState none{};
                            const TVisuMouseState* mouse = MouseOf(t);
                            const TVisuMouseState& m = mouse != nullptr ? *mouse : none;
                            SetArgValue(block, 1, m.x);
                            SetArgValue(block, 2, m.y);
                            SetArgValue(block, 3, m.leftDown ? 1 : 0);
                            SetArgValue(block, 4, m.rightDown ? 1 : 0);
                        }));
}

// Left squared so that no root is needed; callers must compare it with a squared tolerance. Points
// (0,0) and (3,4) give 25, which is below the square of 6 but not below the square of 5.
Extended SquaredDistance(Extended ax, Extended ay, Extended bx, Extended by) {
    return (ax - bx) * (ax - bx) + (ay - by) * (ay - by);
}

void RegisterElementQueries(SysRoutineDispatcher& d, RoutineContext& c) {
    RoutineTargets& t = c.targets;
    // Without a visualisation no element is hit and no line connects.
    d.RegisterFunction(fnVElementAt, GuardedFunction([&t](TSysParamBlock& block, bool&) {
                           if (t.visu == nullptr) return Extended(0);
                           // The point is handed on without the percent conversion used by the
                           // line search below, and the result of the hit test is returned as it
                           // is.
                           return Extended(t.visu->VisuHitTest(
                               WordArg(block, 1), RealToLong(ArgValue(block, 2)),
                               RealToLong(ArgValue(block, 3))));
                       }));
    // Finds the line that joins two points: arguments 1 to 4 are the points and 5 the tolerance,
    // all in percent. They are converted to pixels first, because the comparison with the line
    // ends is made in pixels. If several lines fit, the lowest element number wins.
    d.RegisterFunction(
        fnVEConnect, GuardedFunction([&c, &t](TSysParamBlock& block, bool&) {
            if (t.visu == nullptr) return Extended(0);
            IVisuRunService& v = *t.visu;
            const Extended p1x = v.PercentToPixelX(ArgValue(block, 1));
            const Extended p1y = v.PercentToPixelY(ArgValue(block, 2));
            const Extended p2x = v.PercentToPixelX(ArgValue(block, 3));
            const Extended p2y = v.PercentToPixelY(ArgValue(block, 4));
            const Extended tol = v.PercentToPixelSize(ArgValue(block, 5));
            // The comparisons below are strict, so a tolerance of 0 finds nothing, not even an
            // exact hit.
            const Extended tt = tol * tol;
            for (int n = 1; n <= CurrentVisuCount(c); ++n) {
                const VisuRecordSpan e = *CurrentVisuElement(c, n);
                // Lines that have a parent element are passed over; only free-standing ones can
                // connect.
                if (e[0] != kLineKind || GetVisuParent(e) != 0) continue;
                Extended ax = 0, ay = 0, bx = 0, by = 0;
                v.GetLineEndPoints(e, ax, ay, bx, by);
                // The caller need not know in which direction the line was drawn. With a tolerance
                // of 5 and a line from (10,10) to (100,10), the points (98,12) and (11,9) fail
                // forward but match backward, with squared distances 8 and 2 against 25.
                const bool forward = SquaredDistance(p1x, p1y, ax, ay) < tt &&
                                     SquaredDistance(p2x, p2y, bx, by) < tt;
                const bool backward = SquaredDistance(p1x, p1y, bx, by) < tt &&
                                      SquaredDistance(p2x, p2y, ax, ay) < tt;
                if (forward || backward) return Extended(n);
            }
            // Element numbers start at 1, so 0 clearly means that no line was found.
            return Extended(0);
        }));
    d.RegisterProcedure(prVElementProps,
                        GuardedProcedure([&c](TSysParamBlock& block, bool&) {
                            const auto e = CurrentVisuElement(c, WordArg(block, 1));
                            // Arguments 2 to 4 keep their old values when there is no such
                            // element.
                            if (!e) return;
                            SetArgValue(block, 2, (*e)[0]);
                            SetArgValue(block, 3, GetPropValue(*e, kPropX));
                            SetArgValue(block, 4, GetPropValue(*e, kPropY));
                        }));
    // The 3D position of a picture point is not computed.
    d.RegisterProcedure(prGet3dKoord, GuardedProcedure([](TSysParamBlock&, bool&) {}));
}

void RegisterElementChanges(SysRoutineDispatcher& d, RoutineContext& c) {
    const auto change = [&c](std::initializer_list<int> entries) {
        // The handler runs long after this call, when the array behind the initializer list is
        // gone, so the entries are copied into a vector that the handler owns.
        std::vector<int> list(entries);
        return GuardedProcedure([&c, list](TSysParamBlock& block, bool&) {
            const auto e = CurrentVisuElement(c, WordArg(block, 1));
            if (!e) return;
            int k = 2;
            // Values start at argument 2, in the order of the list: for turning, arguments 2, 3
            // and 4 go to the X, Y and Z angle. Every listed property is written, so a caller must
            // pass all of them.
            for (int entry : list) ChangePropValue(*e, entry, ArgValue(block, k++), kValueChanged);
            MarkVisuForRedraw(*e);
        });
    };
    d.RegisterProcedure(prVElementMove, change({kPropX, kPropY}));
    d.RegisterProcedure(prVElementCol, change({kPropColour}));
    d.RegisterProcedure(prVElementWinkel, change({kPropWinkelX, kPropWinkelY, kPropWinkelZ}));
}

void RegisterDisplay(SysRoutineDispatcher& d, RoutineContext& c) {
    RoutineTargets& t = c.targets;
    // Does not switch the data set itself but leaves the wanted number in a system variable. A
    // number outside the existing data sets fails the call and leaves the variable as it was.
    d.RegisterProcedure(prSetVisu, GuardedProcedure([&c](TSysParamBlock& block, bool& ok) {
                            const int n = WordArg(block, 1);
                            ok = n >= 1 && n <= c.model.param.visuDatensaetze;
                            if (ok && c.model.sysvars.Count() >= kSysVarVisuChange)
                                c.model.sysvars[kSysVarVisuChange].wert = TReal6::From(n);
                        }));
    d.RegisterProcedure(prAktuvisu, GuardedProcedure([&t](TSysParamBlock&, bool&) {
                            t.visuRefreshRequest = true;
                        }));
    d.RegisterProcedure(
        prStorePicts, GuardedProcedure([&c, &t](TSysParamBlock& block, bool&) {
            TPictureStore& p = t.pictures;
            p.active = static_cast<std::uint8_t>(ByteArg(block, 1));
            const int name = WordArg(block, 4);
            // Switching off ends here, so the name, number and counters of the last series remain
            // readable.
            if (p.active == 0 || !IsTextVarValid(c.model, name)) return;
            p.baseName = TextVarDisplayText(c, name);
            // Both counters restart, otherwise a new series would inherit the progress of the
            // previous one and could end at once.
            p.frameCounter = 0;
            p.duePictures = 0;
            p.distance = static_cast<std::uint16_t>(WordArg(block, 2));
            p.count = static_cast<std::uint16_t>(WordArg(block, 3));
            const int number = WordArg(block, 5);
            // A 0 keeps the number already in the store.
            if (number > 0) p.number = static_cast<std::uint16_t>(number);
            p.width = static_cast<std::uint16_t>(WordArg(block, 6));
        }));
    d.RegisterProcedure(prGetStorePictParam,
                        GuardedProcedure([&t](TSysParamBlock& block, bool&) {
                            // This turns 0 by itself once the requested count is reached, so a
                            // program can poll it to see the end of a series.
                            SetArgValue(block, 1, t.pictures.active);
                            SetArgValue(block, 2, t.pictures.number);
                        }));
}

}  // namespace

// Each call counts one frame, and every distance-th frame makes a picture due. With distance 3 and
// count 2, calls 3 and 6 each make one due, and call 7 switches the store off.
void CountStoredPicture(TPictureStore& p) {
    // A count of 0 sets no limit; the series then runs until it is switched off by the routine.
    if (p.count != 0 && p.duePictures >= p.count) {
        p.active = 0;
        return;
    }
    // A distance of 0 behaves like 1: a picture becomes due at every call.
    if (++p.frameCounter >= p.distance) {
        p.frameCounter = 0;
        ++p.duePictures;
    }
}

// The registered handlers hold references to the context and its targets, so both must outlive the
// use of the dispatcher.
void RegisterVisuRoutines(SysRoutineDispatcher& dispatcher, RoutineContext& context) {
    RegisterMouse(dispatcher, context);
    RegisterElementQueries(dispatcher, context);
    RegisterElementChanges(dispatcher, context);
    RegisterDisplay(dispatcher, context);
}

}  // namespace valdoran
