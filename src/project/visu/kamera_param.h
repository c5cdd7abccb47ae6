#pragma once
// The camera and light-source block: 17 entries of 18 bytes laid out like
// the property block of an element (value as a 6-byte real at +0, the
// link-active byte at +12), and the program's current block with the light
// values and the scene's extents that the 3D setting panels edit.

#include <array>
#include <cstddef>
#include <cstdint>

#include "foundation/numbers/real6.h"

namespace valdoran {

inline constexpr std::size_t kKameraEntrySize = 18;
inline constexpr int kKameraEntries = 17;
inline constexpr std::size_t kKameraLinkActiveAt = 12;

struct TKameraParamRec {
    std::array<std::uint8_t, kKameraEntries * kKameraEntrySize> bytes{};
};
static_assert(sizeof(TKameraParamRec) == 306);

// Entries by index (offset = 18 x index).
inline constexpr int kKamLichtX = 0;
inline constexpr int kKamProjY = 1;   // projection centre y, percent
inline constexpr int kKamX = 2;
inline constexpr int kKamY = 3;
inline constexpr int kKamKipp = 4;    // tilt angle
inline constexpr int kKamHub = 5;     // lift angle
inline constexpr int kKamDreh = 6;    // turn angle
inline constexpr int kKamZ = 7;
inline constexpr int kKamZoom = 9;
inline constexpr int kKamProjX = 10;  // projection centre x, percent
inline constexpr int kKamLichtY = 13;
inline constexpr int kKamLichtZ = 14;

inline constexpr std::size_t KameraEntryAt(int entry) {
    return kKameraEntrySize * static_cast<std::size_t>(entry);
}
static_assert(KameraEntryAt(kKamX) == 36 && KameraEntryAt(kKamY) == 54);
static_assert(KameraEntryAt(kKamZ) == 126 && KameraEntryAt(kKamHub) == 90);
static_assert(KameraEntryAt(kKamDreh) == 108 && KameraEntryAt(kKamKipp) == 72);
static_assert(KameraEntryAt(kKamZoom) == 162 && KameraEntryAt(kKamProjX) == 180);
static_assert(KameraEntryAt(kKamProjY) == 18 && KameraEntryAt(kKamLichtY) == 234);
static_assert(KameraEntryAt(kKamLichtZ) == 252);

// An entry outside 0..16 reads 0 and is not written.
Extended KameraValue(const TKameraParamRec& rec, int entry);
void SetKameraValue(TKameraParamRec& rec, int entry, Extended value);
bool KameraLinked(const TKameraParamRec& rec, int entry);
void SetKameraLinked(TKameraParamRec& rec, int entry, bool linked);
// Whether any of lift, turn, tilt, X, Y or Z is linked to a variable.
bool KameraAnyLinked(const TKameraParamRec& rec);

// The scene's half extents in X and Y and its height.
struct TSceneExtents {
    std::int16_t x = 1000;
    std::int16_t y = 1000;
    std::int16_t z = 1000;
};

// The current 3D settings of the display: the camera block, the light's
// intensity (0..1) and reflection percentage, and the change marks the
// panels set.
struct TSceneSettings {
    TKameraParamRec kamera;
    Extended lichtIntensitaet = 1;
    Extended reflektionProzent = 0;
    TSceneExtents extents;
    bool visusModified = false;
    bool lichtChanged = false;
    bool settings3DChanged = false;
};

TSceneSettings& CurrentScene();

}  // namespace valdoran
