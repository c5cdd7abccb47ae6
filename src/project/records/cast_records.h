#pragma once
// The cast of an animation: up to 50 persons (TPersonRec, 1329 bytes), each
// with its voice, its pose (the joint values of the human figure), its look
// and its run-time state. The project's cast file holds the count byte and
// records 1..count exactly as held here, so the offsets are a file format.
// Fields named further... belong to the scene engine and are kept unchanged.

#include <array>
#include <cstddef>
#include <cstdint>

#include "foundation/numbers/real6.h"
#include "foundation/files/records.h"
#include "foundation/text/short_string.h"

namespace valdoran {

inline constexpr std::size_t kMaxCast = 50;
inline constexpr std::size_t kPersonJoints = 40;

VALDORAN_PACKED_BEGIN

struct VALDORAN_PACKED TPersonRec {
    TShortStr<40> name;                  // 0
    TShortStr<120> beschreibung;         // 41
    std::uint8_t gender = 0;             // 162: 0 man, 1 woman
    std::uint16_t pitch = 0;             // 163: voice pitch, %
    std::uint16_t speed = 0;             // 165: voice speed, %
    std::int16_t state = 0;              // 167: move code of the running movement
    std::uint8_t further169[8] = {};     // 169
    std::int32_t moveRemaining = 0;      // 177: ms
    std::uint8_t further181[6] = {};     // 181
    TReal6 jointTimes[kPersonJoints];    // 187: [0] movement duration, increments
    TReal6 jointAngles[kPersonJoints];   // 427: current joint values
    TReal6 jointTargets[kPersonJoints];  // 667: target joint values
    std::uint8_t further907[6] = {};     // 907
    std::int16_t linkClass = 0;          // 913: variable set when a motion ends
    std::int16_t linkNumber = 0;         // 915
    std::uint8_t further917[2] = {};     // 917
    std::uint8_t skinColour = 0;         // 919
    std::uint8_t hairColour = 0;         // 920
    std::uint8_t shoeColour = 0;         // 921
    std::uint8_t further922[6] = {};     // 922
    std::uint8_t restingState = 0;       // 928
    TShortStr<255> speechText;           // 929: the text the person speaks now
    std::int32_t speechRemaining = 0;    // 1185
    std::int16_t face = 0;               // 1189
    std::uint8_t further1191[25] = {};   // 1191: flags and the carried list
    TReal6 stepX;                        // 1216: walk displacement per ms
    TReal6 stepY;                        // 1222
    TReal6 size;                         // 1228: size factor of the figure
    std::uint8_t further1234[83] = {};   // 1234
    TReal6 thickness;                    // 1317: 0 = standard
    std::uint8_t onStage1 = 0;           // 1323: set by an entrance
    std::uint8_t onStage2 = 0;           // 1324: set by an entrance, cleared by an exit
    std::uint8_t further1325[3] = {};    // 1325
    std::uint8_t voice = 0;              // 1328: voice number of the speech output
};

VALDORAN_PACKED_END

static_assert(sizeof(TPersonRec) == 1329);
static_assert(offsetof(TPersonRec, beschreibung) == 41);
static_assert(offsetof(TPersonRec, gender) == 162);
static_assert(offsetof(TPersonRec, pitch) == 163);
static_assert(offsetof(TPersonRec, speed) == 165);
static_assert(offsetof(TPersonRec, moveRemaining) == 177);
static_assert(offsetof(TPersonRec, jointTimes) == 187);
static_assert(offsetof(TPersonRec, jointAngles) == 427);
static_assert(offsetof(TPersonRec, jointTargets) == 667);
static_assert(offsetof(TPersonRec, linkClass) == 913);
static_assert(offsetof(TPersonRec, linkNumber) == 915);
static_assert(offsetof(TPersonRec, skinColour) == 919);
static_assert(offsetof(TPersonRec, shoeColour) == 921);
static_assert(offsetof(TPersonRec, restingState) == 928);
static_assert(offsetof(TPersonRec, speechText) == 929);
static_assert(offsetof(TPersonRec, speechRemaining) == 1185);
static_assert(offsetof(TPersonRec, face) == 1189);
static_assert(offsetof(TPersonRec, stepX) == 1216);
static_assert(offsetof(TPersonRec, size) == 1228);
static_assert(offsetof(TPersonRec, thickness) == 1317);
static_assert(offsetof(TPersonRec, onStage1) == 1323);
static_assert(offsetof(TPersonRec, voice) == 1328);

// The cast: persons 1..count (count at most 50).
struct TCastTable {
    std::uint8_t count = 0;
    std::array<TPersonRec, kMaxCast> persons{};

    // Person n, 1..50; nullptr for any other number.
    TPersonRec* Person(int n) {
        return n >= 1 && n <= static_cast<int>(kMaxCast) ? &persons[static_cast<std::size_t>(n - 1)]
                                                         : nullptr;
    }
};

}  // namespace valdoran
