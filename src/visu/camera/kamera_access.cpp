/*
 * Reads and writes camera and light values as numbered entries of a parameter block that the
 * caller passes in, so the accessors keep no state of their own. The scene light, the speech flags
 * and the protocol hook are globals shared with the rest of the program. CheckSpeechOutput
 * refreshes the two flags from the current settings, so they are only as recent as its last call.
 */
#include "visu/camera/kamera_access.h"

#include "engine/tables/sys_routine_helpers.h"
#include "foundation/numbers/number_helpers.h"
#include "visu/geometry/visu_geometry.h"

namespace valdoran {

TSceneLightState SceneLightState;
std::uint8_t SpeechOutputWanted = 0;
std::uint8_t SpeechOutputActive = 0;
// Only pointed to, not owned; whoever sets it must keep the record alive while it is set.
const TProgParamRec* VisuProgramParam = nullptr;

namespace {
void EmptyProtokollText(int, std::string& text) {
    text.clear();
}
}  // namespace

std::function<void(int kind, std::string& text)> ProtokollTextProc = EmptyProtokollText;

TKameraPos GetKameraPos(const TKameraParamRec& rec) {
    return {KameraValue(rec, kKamX), KameraValue(rec, kKamY), KameraValue(rec, kKamZ)};
}

TRaumPunktRec GetKameraPunkt(const TKameraParamRec& rec) {
    const TKameraPos p = GetKameraPos(rec);
    // The values are converted to 6-byte reals, so they can lose precision against GetKameraPos.
    return {TReal6::From(p.x), TReal6::From(p.y), TReal6::From(p.z)};
}

void SetKameraPos(TKameraParamRec& rec, Extended x, Extended y, Extended z) {
    // Limits apply before storing: x = 12000 is kept as 10000 and z = -5 as 0. SetKameraX,
    // SetKameraY and SetKameraZ skip this step.
    x = ClampReal(x, -KameraLimitXY.x, KameraLimitXY.x);
    y = ClampReal(y, -KameraLimitXY.y, KameraLimitXY.y);
    z = ClampReal(z, 0, KameraLimitZ);
    SetKameraValue(rec, kKamX, x);
    SetKameraValue(rec, kKamY, y);
    SetKameraValue(rec, kKamZ, z);
}

Extended GetKameraX(const TKameraParamRec& rec) { return KameraValue(rec, kKamX); }
Extended GetKameraY(const TKameraParamRec& rec) { return KameraValue(rec, kKamY); }
Extended GetKameraZ(const TKameraParamRec& rec) { return KameraValue(rec, kKamZ); }
void SetKameraX(TKameraParamRec& rec, Extended v) { SetKameraValue(rec, kKamX, v); }
void SetKameraY(TKameraParamRec& rec, Extended v) { SetKameraValue(rec, kKamY, v); }
void SetKameraZ(TKameraParamRec& rec, Extended v) { SetKameraValue(rec, kKamZ, v); }

TKameraAngles GetKameraWinkel(const TKameraParamRec& rec) {
    return {KameraValue(rec, kKamHub), KameraValue(rec, kKamDreh), KameraValue(rec, kKamKipp)};
}

void SetKameraHubDreh(TKameraParamRec& rec, Extended hub, Extended dreh) {
    SetKameraValue(rec, kKamHub, hub);
    SetKameraValue(rec, kKamDreh, dreh);
}

void SetKameraWinkel(TKameraParamRec& rec, Extended hub, Extended dreh, Extended kipp) {
    SetKameraHubDreh(rec, hub, dreh);
    // Only the tilt is limited, so 120 is stored as 90; lift and turn are stored as given.
    SetKameraValue(rec, kKamKipp, ClampReal(kipp, -kKameraTiltLimit, kKameraTiltLimit));
}

Extended GetKameraZoom(const TKameraParamRec& rec) { return KameraValue(rec, kKamZoom); }
void SetKameraZoom(TKameraParamRec& rec, Extended zoom) { SetKameraValue(rec, kKamZoom, zoom); }

TKameraPos GetLichtPos(const TKameraParamRec& rec) {
    return {KameraValue(rec, kKamLichtX), KameraValue(rec, kKamLichtY),
            KameraValue(rec, kKamLichtZ)};
}

void SetLichtPos(TKameraParamRec& rec, Extended x, Extended y, Extended z) {
    SetKameraValue(rec, kKamLichtX, x);
    SetKameraValue(rec, kKamLichtY, y);
    SetKameraValue(rec, kKamLichtZ, z);
}

void SetLichtHelligkeit(std::uint8_t percent) {
    if (percent > 100) return;
    // With no steps left, no ramp remains to pull the brightness away from the new value.
    SceneLightState.rampSteps = 0;
    // The conversion comes before the division, because whole-number division would turn 40 into 0
    // instead of 0.4.
    SceneLightState.target = Extended(percent) / 100;
    SceneLightState.current = SceneLightState.target;
}

bool CheckSpeechOutput() {
    bool wanted = false, active = false;
    // Without program settings or a project both flags end up 0; the flags are written in every
    // case, so no old state survives.
    if (VisuProgramParam && VisuProjekt) {
        wanted = IsSpeechOutputActive(VisuProgramParam->speechOutputOn, VisuProjekt->param);
        // The speech kind: 1 or 2 while speech is on, 0 otherwise.
        active = wanted && SysParamOf(*VisuProgramParam, VisuProjekt->param, 1) != 0;
    }
    SpeechOutputWanted = wanted ? 1 : 0;
    SpeechOutputActive = active ? 1 : 0;
    return active;
}

void ResetProtokollTextProc() {
    ProtokollTextProc = EmptyProtokollText;
}

void PassProtokollText(std::string_view text) {
    // The hook takes a changeable string, so it gets a copy and the caller's text stays untouched.
    std::string copy(text.substr(0, 255));
    // The hook can be set to an empty function, and calling one would throw.
    if (ProtokollTextProc) ProtokollTextProc(1, copy);
}

}  // namespace valdoran
