#pragma once
// The camera and light source of a visualisation, read and set through its
// parameter block (TKameraParamRec: 17 entries laid out like an element's
// property block), the scene light's brightness, the two speech-output
// flags and the hand-over of a text to the run protocol.
//
// Every accessor takes the block, so that the current block of the display
// and copies of it are served alike. Only SetKameraPos and SetKameraWinkel
// limit what they store; the changed flags and links of the entries stay.
//
// Hook: ProtokollTextProc receives the texts of PassProtokollText; the
// main window's set-up and every run start install the run-protocol
// writer. Until then it only empties the text it is given.

#include <cstdint>
#include <functional>
#include <string>

#include "foundation/files/records.h"
#include "foundation/numbers/real6.h"
#include "project/program/program_param.h"
#include "project/visu/kamera_param.h"

namespace valdoran {

// Camera positions are limited to -limit..limit in x and y, 0..limit in z.
struct TKameraLimitXY {
    std::int16_t x = 10000;
    std::int16_t y = 10000;
};
inline constexpr TKameraLimitXY KameraLimitXY{};
inline constexpr std::int16_t KameraLimitZ = 10000;
inline constexpr Extended kKameraTiltLimit = 90;

VALDORAN_PACKED_BEGIN
// A point in space (x, y, z as 6-byte reals at 0, 6 and 12).
struct VALDORAN_PACKED TRaumPunktRec {
    TReal6 x;
    TReal6 y;
    TReal6 z;
};
VALDORAN_PACKED_END
static_assert(sizeof(TRaumPunktRec) == 18);

struct TKameraPos {
    Extended x = 0, y = 0, z = 0;
};
struct TKameraAngles {
    Extended hub = 0, dreh = 0, kipp = 0;  // lift, turn, tilt (degrees)
};

TKameraPos GetKameraPos(const TKameraParamRec& rec);
TRaumPunktRec GetKameraPunkt(const TKameraParamRec& rec);
// x and y limited to +-KameraLimitXY, z to 0..KameraLimitZ.
void SetKameraPos(TKameraParamRec& rec, Extended x, Extended y, Extended z);
Extended GetKameraX(const TKameraParamRec& rec);
Extended GetKameraY(const TKameraParamRec& rec);
Extended GetKameraZ(const TKameraParamRec& rec);
// Unlimited.
void SetKameraX(TKameraParamRec& rec, Extended v);
void SetKameraY(TKameraParamRec& rec, Extended v);
void SetKameraZ(TKameraParamRec& rec, Extended v);
TKameraAngles GetKameraWinkel(const TKameraParamRec& rec);
void SetKameraHubDreh(TKameraParamRec& rec, Extended hub, Extended dreh);
// SetKameraHubDreh, then the tilt limited to -90..90.
void SetKameraWinkel(TKameraParamRec& rec, Extended hub, Extended dreh, Extended kipp);
Extended GetKameraZoom(const TKameraParamRec& rec);
void SetKameraZoom(TKameraParamRec& rec, Extended zoom);
TKameraPos GetLichtPos(const TKameraParamRec& rec);
void SetLichtPos(TKameraParamRec& rec, Extended x, Extended y, Extended z);

// The scene light: current and target brightness (0..1) and the steps the
// dim ramp has left (0: none).
struct TSceneLightState {
    Extended current = 1;
    Extended target = 1;
    std::int16_t rampSteps = 0;
    Extended rampStep = 0;
};
extern TSceneLightState SceneLightState;
// Above 100 nothing; otherwise the ramp stops and both brightness values
// become percent / 100.
void SetLichtHelligkeit(std::uint8_t percent);

// Speech output is wanted when the program's and the project's switches
// are both on, and active when the program also chose a speech kind.
extern std::uint8_t SpeechOutputWanted;
extern std::uint8_t SpeechOutputActive;
// The settings CheckSpeechOutput reads; none: speech is off.
extern const TProgParamRec* VisuProgramParam;
bool CheckSpeechOutput();

// The run-protocol procedure: (kind, text).
extern std::function<void(int kind, std::string& text)> ProtokollTextProc;
void ResetProtokollTextProc();
// A copy of the text (at most 255 characters) with kind 1.
void PassProtokollText(std::string_view text);

}  // namespace valdoran
