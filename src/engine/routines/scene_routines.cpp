// Person, camera, light and stage routines of the animated 3D scene: poses,
// movements and colours of the cast's persons, camera moves, turns and zoom,
// the light, the stage limits and stage coordinates; and the ramp steps of
// the visualisation's frame drawing.
//
// Person numbers are the arguments rounded to 0..65535; the routines that
// check them fail outside 1..50. The scene engine moves the persons and the
// camera; without it these routines fail.

#include <cstdint>

#include "engine/routines/kamera_ramps.h"
#include "engine/routines/register_routines.h"
#include "engine/routines/target_routine_support.h"
#include "engine/routines/visu_person_objects.h"
#include "foundation/numbers/angles.h"

namespace valdoran {

namespace {
// Binds the scene procedures to their numbers and evaluates camera ramps frame by frame. Each
// handler reads its arguments from a parameter block, checks what it needs and passes the values
// to the scene, the visualisation, the cast record or the stage limits held in the shared targets.
// A camera turn also fills a ramp of start, increment and step count, and the step functions near
// the end compute start plus k times increment from such ramps. The pointer below is the one piece
// of state kept here, and it stays null until an installer sets it.
IVisuPersonObjects* installedPersonObjects = nullptr;
}  // namespace

// Returns null until something is installed, so a caller has to test the result before using it,
// as the setmoveart handler does.
IVisuPersonObjects* VisuPersonObjects() {
    return installedPersonObjects;
}

// Keeps the bare pointer and takes no ownership. The installer must keep the object alive while it
// is installed, and install null before destroying it.
void InstallVisuPersonObjects(IVisuPersonObjects* objects) {
    installedPersonObjects = objects;
}

namespace {

// Each value is the number its handler is registered under. Changing one moves the handler to
// another number, so these are fixed keys and not a free sequence.
enum SceneProcedure : int {
    prBodyexmove = 102,
    prSetArmpos = 103,
    prSetBeinpos = 104,
    prSetMenschCol = 105,
    prSetBodypos = 126,
    prBodymove = 131,
    prSetmoveart = 133,
    prHideAllPersons = 134,
    prSetstagelimits = 135,
    prSetLicht = 151,
    prStage2physkoord = 153,
    prKamerazoom = 161,
    prKameraMove = 162,
    prKameraLookat = 163,
    prKameraPos = 164,
    prSetBeinSpreiz = 166,
    prSetArmSpreiz = 167,
    prKameraDreh = 168,
};

// Exclusive upper bound: the colour numbers accepted by the setMenschCol handler are 0 to 15.
constexpr int kColours = 16;

// Both ends are included, so 0 is no person here. The lookat handler gives 0 a meaning of its own
// and therefore does not use this check.
bool IsPersonNr(int v) {
    return v >= 1 && v <= static_cast<int>(kMaxCast);
}

// The scene for a person routine: ok false for an invalid person number,
// the only failure; without a scene nothing is done.
ISceneService* PersonScene(SysRoutineDispatcher&, RoutineContext& c, int,
                           const TSysParamBlock& block, int& v, bool& ok) {
    // The number is stored in v and checked before the scene is looked at, so a wrong number fails
    // even without a scene. A null result with ok true means the call is valid but has nothing to
    // act on.
    v = WordArg(block, 1);
    ok = IsPersonNr(v);
    if (!ok) return nullptr;
    return c.targets.scene;
}

// Arguments first..first + 5.
void SixAngles(const TSysParamBlock& block, int first, Extended (&a)[6]) {
    // The array reference fixes the length at six when compiling. With first = 2 this reads
    // arguments 2 to 7, with first = 3 arguments 3 to 8.
    for (int k = 0; k < 6; ++k) a[k] = ArgValue(block, first + k);
}

// Argument k becomes 0; the person's variable set when its pose is reached
// is that argument's variable.
void WatchPoseReached(RoutineContext& c, TSysParamBlock& block, int k, int v) {
    // The reset happens even without a cast, so a value left by an earlier pose is not mistaken
    // for the end of this one.
    SetArgValue(block, k, 0);
    if (c.targets.cast == nullptr) return;
    TPersonRec* p = c.targets.cast->Person(v);
    // Arguments count from 1 and the block's arrays from 0: for k = 5 the link is taken from
    // classes[4] and numbers[4]. Both callers have already had v accepted by PersonScene.
    p->linkClass = static_cast<std::int16_t>(block.classes[k - 1]);
    p->linkNumber = static_cast<std::int16_t>(block.numbers[k - 1]);
}

// Each pose handler first asks PersonScene for the scene and leaves on null. Only then does it
// read the other arguments and hand over the target.
void RegisterPoses(SysRoutineDispatcher& d, RoutineContext& c) {
    using Setter = void (ISceneService::*)(int, const Extended (&)[6]);
    // Builds one handler for the setters that share the same signature: person in argument 1, six
    // angles in arguments 2 to 7. The number and the member pointer are captured by value because
    // they are gone when the handler runs, while the dispatcher and context are captured by
    // reference.
    const auto six = [&d, &c](int index, Setter set) {
        return GuardedProcedure([&d, &c, index, set](TSysParamBlock& block, bool& ok) {
            int v = 0;
            ISceneService* s = PersonScene(d, c, index, block, v, ok);
            if (s == nullptr) return;
            Extended a[6];
            SixAngles(block, 2, a);
            (s->*set)(v, a);
        });
    };
    d.RegisterProcedure(prSetArmpos, six(prSetArmpos, &ISceneService::SetPersonArmpos));
    d.RegisterProcedure(prSetArmSpreiz, six(prSetArmSpreiz, &ISceneService::SetPersonArmSpreiz));
    d.RegisterProcedure(prSetBeinSpreiz,
                        six(prSetBeinSpreiz, &ISceneService::SetPersonBeinSpreiz));
    d.RegisterProcedure(prSetBeinpos, GuardedProcedure([&d, &c](TSysParamBlock& block, bool& ok) {
                            int v = 0;
                            ISceneService* s = PersonScene(d, c, prSetBeinpos, block, v, ok);
                            if (s == nullptr) return;
                            Extended a[6];
                            // Argument 2 is a single value passed ahead of the angles, so the six
                            // angles start one place later, at argument 3.
                            SixAngles(block, 3, a);
                            s->SetPersonBeinpos(v, ArgValue(block, 2), a);
                        }));
    d.RegisterProcedure(prBodymove, GuardedProcedure([&d, &c](TSysParamBlock& block, bool& ok) {
                            int v = 0;
                            ISceneService* s = PersonScene(d, c, prBodymove, block, v, ok);
                            if (s == nullptr) return;
                            s->SetPersonBodyTarget(v, ArgValue(block, 2), ArgValue(block, 3),
                                                   ArgValue(block, 4), ArgValue(block, 5),
                                                   ArgValue(block, 6), ArgValue(block, 7),
                                                   ArgValue(block, 8));
                        }));
    d.RegisterProcedure(prSetBodypos, GuardedProcedure([&d, &c](TSysParamBlock& block, bool& ok) {
                            int v = 0;
                            ISceneService* s = PersonScene(d, c, prSetBodypos, block, v, ok);
                            if (s == nullptr) return;
                            // The setter's order differs from the routine's: argument 3 goes
                            // first, argument 4 follows the person, and argument 2 comes last.
                            // Argument 2 is given in degrees and handed over in radians, so 180
                            // arrives as about 3.14159.
                            s->SetPersonPoseTarget(
                                static_cast<std::uint16_t>(WordArg(block, 3)), v,
                                ArgValue(block, 4), DegToRad(ArgValue(block, 2)).ToExtended());
                            // Argument 5 must be a variable, since it is cleared here and
                            // remembered in the person's record.
                            WatchPoseReached(c, block, 5, v);
                        }));
    d.RegisterProcedure(prBodyexmove, GuardedProcedure([&d, &c](TSysParamBlock& block, bool& ok) {
                            int v = 0;
                            ISceneService* s = PersonScene(d, c, prBodyexmove, block, v, ok);
                            if (s == nullptr) return;
                            // Arguments 3 to 6 become whole numbers in this order, and the
                            // position in the array is all that tells the scene which is which.
                            const std::int32_t codes[4] = {
                                RealToLong(ArgValue(block, 3)), RealToLong(ArgValue(block, 4)),
                                RealToLong(ArgValue(block, 5)), RealToLong(ArgValue(block, 6))};
                            // Argument 7 is passed before argument 2; swapping them would still
                            // compile, as both are real values.
                            s->SetPersonExtremityTargets(codes, v, ArgValue(block, 7),
                                                         ArgValue(block, 2));
                            WatchPoseReached(c, block, 8, v);
                        }));
}

// The handlers here differ in how they treat a wrong person number: setMenschCol ignores the call
// without touching ok, while setmoveart fails.
void RegisterLooks(SysRoutineDispatcher& d, RoutineContext& c) {
    // The reference names the targets inside the context, so handlers that capture it stay valid
    // after this function returns, as long as the context lives.
    RoutineTargets& t = c.targets;
    d.RegisterProcedure(prSetMenschCol, GuardedProcedure([&t](TSysParamBlock& block, bool&) {
                            const int v = WordArg(block, 1);
                            const int skin = WordArg(block, 2);
                            const int hair = WordArg(block, 3);
                            const int shoe = WordArg(block, 4);
                            // All tests come before the first write, so the three colours change
                            // together or not at all. Skin 3 with hair 16 leaves the skin as it
                            // was too.
                            if (t.cast == nullptr || !IsPersonNr(v) || skin >= kColours ||
                                hair >= kColours || shoe >= kColours)
                                return;
                            TPersonRec* p = t.cast->Person(v);
                            p->skinColour = static_cast<std::uint8_t>(skin);
                            p->hairColour = static_cast<std::uint8_t>(hair);
                            p->shoeColour = static_cast<std::uint8_t>(shoe);
                        }));
    d.RegisterProcedure(prSetmoveart, GuardedProcedure([&d, &t](TSysParamBlock& block, bool& ok) {
                            const int v = WordArg(block, 1);
                            // Checked before the visualisation is looked up, so a wrong number
                            // fails even when there is no object to change.
                            ok = IsPersonNr(v);
                            if (!ok) return;
                            // No visualisation: no object shows the person.
                            IVisuPersonObjects* objects = VisuPersonObjects();
                            if (objects == nullptr) return;
                            const auto kind = static_cast<std::uint8_t>(ByteArg(block, 2));
                            // A person can be shown by several objects, and each gets the same
                            // angle and move kind. An empty list changes nothing and is no
                            // failure.
                            for (int object : objects->PersonVisuObjects(v)) {
                                objects->SetVisuObjectAngle(object, ArgValue(block, 3));
                                objects->SetVisuObjectMoveKind(object, kind);
                            }
                        }));
    // Never fails: without a scene there is nobody to hide.
    d.RegisterProcedure(prHideAllPersons, GuardedProcedure([&t](TSysParamBlock&, bool&) {
                            if (t.scene != nullptr) t.scene->HideAllPersons();
                        }));
}

void RegisterStage(SysRoutineDispatcher& d, RoutineContext& c) {
    RoutineTargets& t = c.targets;
    d.RegisterProcedure(prSetstagelimits, GuardedProcedure([&t](TSysParamBlock& block, bool&) {
                            // The corners are stored as given and not sorted, so x1 may be greater
                            // than x2 and y1 greater than y2. Code that needs the larger value has
                            // to compare them, as GetStageMaxY does.
                            t.stage.x1 = RealToSmallIntCounted(ArgValue(block, 1));
                            t.stage.y1 = RealToSmallIntCounted(ArgValue(block, 2));
                            t.stage.x2 = RealToSmallIntCounted(ArgValue(block, 3));
                            t.stage.y2 = RealToSmallIntCounted(ArgValue(block, 4));
                        }));
    d.RegisterProcedure(prStage2physkoord, GuardedProcedure([&t](TSysParamBlock& block, bool&) {
                            // Both results are computed into locals before either is written back,
                            // so an output variable that is also an input cannot disturb the other
                            // coordinate.
                            Extended x = 0, y = 0;
                            StageToPhys(t.stage, ArgValue(block, 1), ArgValue(block, 2), x, y);
                            SetArgValue(block, 3, x);
                            SetArgValue(block, 4, y);
                        }));
    // Never fails: without a visualisation there is no light to set.
    d.RegisterProcedure(prSetLicht, GuardedProcedure([&t](TSysParamBlock& block, bool&) {
                            if (t.visu == nullptr) return;
                            const int b = ByteArg(block, 1);
                            // A brightness above 100 is ignored and not cut down: 101 leaves the
                            // light as it is.
                            if (b <= 100) t.visu->SetLichtHelligkeit(static_cast<std::uint8_t>(b));
                        }));
}

void RegisterKamera(SysRoutineDispatcher& d, RoutineContext& c) {
    RoutineTargets& t = c.targets;
    // The camera routines never fail: without a scene (or, for the turn,
    // a visualisation) there is no camera and they do nothing.
    const auto scene = [&t](int, bool&) -> ISceneService* { return t.scene; };
    // WordArg already yields 0 to 65535, so the narrowing loses nothing. Besides durations it also
    // serves the first argument of the KameraPos handler.
    const auto ms = [](const TSysParamBlock& block, int k) {
        return static_cast<std::uint16_t>(WordArg(block, k));
    };
    d.RegisterProcedure(prKamerazoom,
                        GuardedProcedure([scene, ms](TSysParamBlock& block, bool& ok) {
                            // The duration is argument 2 but goes first; argument 1, the zoom,
                            // follows it.
                            if (ISceneService* s = scene(prKamerazoom, ok))
                                s->ZoomKamera(ms(block, 2), ArgValue(block, 1));
                        }));
    d.RegisterProcedure(prKameraMove,
                        GuardedProcedure([scene, ms](TSysParamBlock& block, bool& ok) {
                            if (ISceneService* s = scene(prKameraMove, ok))
                                s->MoveKamera(ArgValue(block, 1), ArgValue(block, 2),
                                              ArgValue(block, 3), ms(block, 4));
                        }));
    d.RegisterProcedure(
        prKameraDreh, GuardedProcedure([&t, scene, ms](TSysParamBlock& block, bool& ok) {
            ISceneService* s = scene(prKameraDreh, ok);
            if (s == nullptr || t.visu == nullptr) return;
            TKameraRamp<3>& r = t.kamera.winkel;
            // The old turn is stopped before its values are replaced, so a half-filled ramp is
            // never marked as running.
            r.running = false;
            // The start is the angle the visualisation has now, so a turn requested in the middle
            // of another continues from where the camera stands.
            const TKameraWinkel from = t.visu->GetKameraWinkel();
            const std::uint16_t n = s->DurationToSteps(ms(block, 4));
            const TKameraWinkel to{ArgValue(block, 1), ArgValue(block, 2), ArgValue(block, 3)};
            r.start = {from.dreh, from.hub, from.kipp};
            // Zero steps would divide by zero; dividing by 1 makes the increment the whole
            // difference instead. Turning from 10 to 70 in 30 steps gives an increment of 2.
            const Extended steps = n > 0 ? n : 1;
            r.increment = {(to.dreh - from.dreh) / steps, (to.hub - from.hub) / steps,
                           (to.kipp - from.kipp) / steps};
            r.steps = n;
            r.counter = 0;
            // The scene gets the same step count and target as the ramp, so the two describe the
            // same turn.
            s->TurnKamera(n, to);
            // Set last, when every field of the ramp is filled. With 0 or 1 steps there is nothing
            // to spread over frames and the ramp stays off.
            if (n > 1) r.running = true;
        }));
    d.RegisterProcedure(prKameraLookat, GuardedProcedure([scene](TSysParamBlock& block, bool& ok) {
                            ISceneService* s = scene(prKameraLookat, ok);
                            if (s == nullptr) return;
                            // Any earlier following ends first. Person 0 therefore means only that
                            // the camera stops following, and it is not aimed anew.
                            s->SetGazeFollow(0, 0);
                            const int p = WordArg(block, 1);
                            if (p == 0) return;
                            const int o = s->FindPersonVisuObject(p);
                            const auto follow = static_cast<std::uint8_t>(ByteArg(block, 2));
                            // With argument 2 at 0 the camera is aimed at the object without
                            // following being switched on.
                            if (follow != 0) s->SetGazeFollow(follow, o);
                            s->AimKameraAtVisuObject(o);
                        }));
    d.RegisterProcedure(prKameraPos, GuardedProcedure([scene, ms](TSysParamBlock& block, bool& ok) {
                            if (ISceneService* s = scene(prKameraPos, ok))
                                s->SetKameraAtPerson(ms(block, 1),
                                                     static_cast<std::uint8_t>(ByteArg(block, 5)),
                                                     ArgValue(block, 2), ArgValue(block, 3),
                                                     ArgValue(block, 4));
                        }));
}

}  // namespace

// Takes the larger of the two because the limits are stored unsorted: y1 = 300 and y2 = -100 give
// 300.
Extended GetStageMaxY(const TStageLimits& stage) {
    return std::max(stage.y1, stage.y2);
}

// The axes use different origins. Horizontally 0 is the middle of the stage and -50 to 50 spans
// its width; vertically 0 is y1 and 100 is y2. With x from -200 to 200 and y from 0 to 400, the
// point 50, 25 becomes 200 / 100, that is x = 200 and y = 100.
void StageToPhys(const TStageLimits& s, Extended xs, Extended ys, Extended& x, Extended& y) {
    x = xs / 100 * (s.x2 - s.x1) + (s.x1 + s.x2) / 2;
    y = ys * (s.y2 - s.y1) / 100 + s.y1;
}

// Each step is computed from the start and not from the step before, so rounding does not add up.
// With start 10 and increment 2, k = 15 gives 40. The order of the three values must match the one
// used when the ramp is filled: dreh, hub, kipp.
void StepKameraWinkel(const TKameraRamps& r, IVisuRunService& visu, std::uint16_t k) {
    const auto& w = r.winkel;
    visu.SetKameraWinkel({w.start[0] + k * w.increment[0], w.start[1] + k * w.increment[1],
                          w.start[2] + k * w.increment[2]});
}

// Same calculation as for the angles, applied to the three position values; k is only read, so the
// caller has to advance it.
void StepKameraPos(const TKameraRamps& r, IVisuRunService& visu, std::uint16_t k) {
    const auto& p = r.pos;
    visu.SetKameraPos(p.start[0] + k * p.increment[0], p.start[1] + k * p.increment[1],
                      p.start[2] + k * p.increment[2]);
}

// Shows step k first and then advances the caller's counter, unlike the two functions above. With
// 4 steps k runs 0, 1, 2, 3 and returns to 0; with 0 or 1 steps it is 0 again after each call.
void StepKameraZoom(const TKameraRamps& r, IVisuRunService& visu, std::uint16_t& k) {
    visu.SetKameraZoom(r.zoom.start[0] + k * r.zoom.increment[0]);
    if (++k >= r.zoom.steps) k = 0;
}

// Counts the caller's k up and ends the movement on reaching n. With n = 3 and k = 0 the first two
// calls leave 1 and 2, and the third sets k to 0 and clears moving. With n = 0 the first call
// already ends it.
void AdvanceRampStep(TKameraRamps& r, std::uint16_t n, std::uint16_t& k) {
    if (++k >= n) {
        k = 0;
        r.moving = false;
    }
}

// The handlers keep references to the dispatcher or the context, so both must outlive every call
// made through them.
void RegisterSceneRoutines(SysRoutineDispatcher& dispatcher, RoutineContext& context) {
    RegisterPoses(dispatcher, context);
    RegisterLooks(dispatcher, context);
    RegisterStage(dispatcher, context);
    RegisterKamera(dispatcher, context);
}

}  // namespace valdoran
