#pragma once
// Fonts as stored in project and settings records (a 47-byte descriptor)
// and as font objects for the canvas; putting a font on the current output
// target recomputes the text-cell metrics.
//
// A descriptor whose name has fewer than 4 characters stands for no font.
// FontCount counts the font objects made here and not yet freed by
// FreeFont.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/drawing/canvas.h"
#include "foundation/files/records.h"
#include "foundation/text/short_string.h"

namespace valdoran {

VALDORAN_PACKED_BEGIN
struct VALDORAN_PACKED TFontDesc {
    TShortStr<37> name;
    std::uint8_t charset = 0;  // 0: the font's default
    std::int16_t weight = 0;   // 1 normal (3 from MakeFontDesc), above 3 bold, at most 10
    std::int16_t size = 0;     // points, or a pixel height where the caller works in pixels
    std::uint8_t italic = 0;
    std::int16_t angle = 0;  // degrees, stored and limited only
    std::uint8_t color = 0;  // colour index, at most 16
};
VALDORAN_PACKED_END
static_assert(sizeof(TFontDesc) == 47);
static_assert(offsetof(TFontDesc, charset) == 38);
static_assert(offsetof(TFontDesc, weight) == 39);
static_assert(offsetof(TFontDesc, size) == 41);
static_assert(offsetof(TFontDesc, italic) == 43);
static_assert(offsetof(TFontDesc, angle) == 44);
static_assert(offsetof(TFontDesc, color) == 46);

// The font everything is drawn in by default; the window layer maps it to
// an installed face of the same metrics.
inline constexpr std::string_view kDefaultFontName = "Arial";
inline constexpr std::string_view kDefaultFixedFontName = "Courier";

using TFontObject = std::unique_ptr<TFont>;
extern int FontCount;

// ---- Descriptors ------------------------------------------------------------

void ClearFontDesc(TFontDesc& desc);
void MakeFontDesc(std::string_view name, int size, bool italic, int color, TFontDesc& desc);
// Trims the names of both in place; then names (exactly), size, weight and
// italic equal.
bool SameFontDesc(TFontDesc& a, TFontDesc& b);
// The name, " Höhe:" and the size, then " Fett" and " Kursiv" as they apply.
std::string FontDescToStr(const TFontDesc& desc);
// Holds every field within its limits.
void CheckFontDesc(TFontDesc& desc);
std::string FontInfoText(const TFont& font);

// ---- Font objects -------------------------------------------------------------

void NewFont(TFontObject& font);
void FreeFont(TFontObject& font);
bool FontAssigned(const TFontObject& font);
// pixelMode: the size is a pixel height, else points. Italic, underline
// and bold (weight above 3) are added to the style; nothing is removed.
void SetFontFrom(bool pixelMode, int size, bool italic, bool underline, int weight, int color,
                 std::string_view name, TFont& font);
void MakeFontFromDesc(int size, bool italic, bool underline, int weight, int color,
                      std::string_view name, TFontObject& font);
// None for a name of fewer than 4 characters.
void MakeFontFromDescChecked(TFontDesc& desc, TFontObject& font);
void DescToFont(bool pixelMode, const TFontDesc& desc, TFontObject& font);
void FontToDesc(bool pixelMode, const TFont& font, TFontDesc& desc);
TFontObject MakeFontFromName(int size, bool italic, bool underline, int color,
                             std::string_view name);
// The fixed-pitch or the proportional default: 8 points, weight 2, colour 0.
void MakeDefaultFont(bool fixed, TFontObject& font);
// |size| x 96 / 72 and |height| x 72 / 96, rounded.
int PointsToPixels(const TFont& font);
int PixelsToPoints(const TFont& font);

// ---- The program's and the project's fonts -------------------------------------

// The font slots of the program settings (1..9) and the open project's
// font, as font objects rebuilt from their stored descriptors.
inline constexpr int kProgramFontSlots = 9;
// Slot 1..9; any other slot number gives one spare object.
TFontObject& ProgramFontObject(int slot);
TFontObject& ProjektFontObject();
// The 47 stored bytes as a descriptor, checked, and the font made from it;
// none for a descriptor without a name.
void FontFromStoredDesc(const std::uint8_t* bytes, TFontObject& font);
// The descriptor's 47 bytes as records store them.
void StoreFontDesc(const TFontDesc& desc, std::uint8_t* bytes);

// ---- The font of the output target ---------------------------------------------

// Modes 0..2 copy the font into the canvas font; any other mode copies and
// frees it. The brush becomes clear in every case.
void UseFontOnCanvas(TFontObject& font, int mode);
void CopyFontToCanvas(TFontObject& font);
// CopyFontToCanvas, then the cell metrics of the canvas font.
void SetCanvasFont(TFontObject& font);
// Changes the canvas font itself (points, weight 3); font becomes none.
void SetCanvasFontFrom(bool metrics, int size, bool italic, bool underline, int color,
                       std::string_view name, TFontObject& font);
// Puts the font into the canvas and returns the one it had (a font is its
// own handle here).
TFont SwapCanvasFontHandle(const TFont& font);
// The system's stock fonts, by their fixed object numbers.
inline constexpr int OEM_FIXED_FONT = 10;
inline constexpr int ANSI_FIXED_FONT = 11;
inline constexpr int ANSI_VAR_FONT = 12;
inline constexpr int SYSTEM_FONT = 13;
inline constexpr int DEVICE_DEFAULT_FONT = 14;
inline constexpr int SYSTEM_FIXED_FONT = 16;
// The stock object of a kind: fixed pitch 2 SYSTEM_FIXED_FONT, 3
// OEM_FIXED_FONT, other ANSI_FIXED_FONT; proportional 2 SYSTEM_FONT, 3
// DEVICE_DEFAULT_FONT, other ANSI_VAR_FONT.
int StockFontObject(int kind, bool fixed);
// The face that stands for a stock object: the fixed ones in the
// fixed-pitch default, the others in the proportional one; the two system
// fonts are larger, the proportional one bold.
TFont StockFont(int object);
// A stock font of the system (by kind, fixed or proportional) into the
// canvas; old receives the font it had. Then the cell metrics.
void SelectStockFont(int kind, bool fixed, TFont& old);

}  // namespace valdoran
