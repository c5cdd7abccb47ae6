/*
 * Turns stored font descriptors into font objects and back, and puts fonts on the output target. A
 * TFontObject owns its font, and null means no font; NewFont and FreeFont create and release it so
 * that FontCount keeps step. SetFontFrom and DescToFont fill in the fields, and FontToDesc goes
 * the other way. The canvas functions ask OutputCanvas for the target at each call and cope with
 * null; where cell metrics are wanted, they are recomputed after the font is in place.
 */
#include "foundation/drawing/fonts.h"

#include <array>
#include <cstdlib>
#include <cstring>

#include "foundation/text/cp1252.h"
#include "foundation/drawing/palette.h"
#include "foundation/drawing/text_screen.h"
#include "foundation/text/strings.h"

namespace valdoran {

int FontCount = 0;

namespace {

constexpr std::size_t kFontNameCap = 40;
// Must equal the capacity of TFontDesc::name, whose length byte and 37 characters fill the 38
// bytes before charset.
constexpr std::size_t kDescNameCap = 37;
constexpr int kMinNameLength = 4;

bool IsBoldWeight(int weight) {
    return weight > 3;
}

// Sets bits and clears none, so a caller that wants exactly these styles must zero the style
// first, as DescToFont does.
void AddStyle(TFont& font, bool italic, bool underline, int weight) {
    if (italic) font.style |= kFontItalic;
    if (underline) font.style |= kFontUnderline;
    if (IsBoldWeight(weight)) font.style |= kFontBold;
}

}  // namespace

void ClearFontDesc(TFontDesc& desc) {
    desc = TFontDesc{};
}

void MakeFontDesc(std::string_view name, int size, bool italic, int color, TFontDesc& desc) {
    ClearFontDesc(desc);
    desc.name.assign(name.substr(0, kDescNameCap));
    desc.size = std::int16_t(size);
    desc.italic = italic ? 1 : 0;
    desc.color = std::uint8_t(color);
    // 3 is the highest weight that IsBoldWeight doesn't take as bold.
    desc.weight = 3;
}

// Descriptors that differ only in colour, charset or angle count as the same. The trimmed names
// are written back, which is why neither parameter is const.
bool SameFontDesc(TFontDesc& a, TFontDesc& b) {
    std::string nameA = a.name.str(), nameB = b.name.str();
    TrimStr(nameA);
    TrimStr(nameB);
    a.name.assign(nameA);
    b.name.assign(nameB);
    return nameA == nameB && a.size == b.size && a.weight == b.weight && a.italic == b.italic;
}

// Arial with size 10, weight 4 and no italic gives "Arial Höhe:10 Fett".
std::string FontDescToStr(const TFontDesc& desc) {
    std::string text = desc.name.str() + " Höhe:"_cp + std::to_string(desc.size);
    if (IsBoldWeight(desc.weight)) text += " Fett";
    if (desc.italic) text += " Kursiv";
    return text;
}

void CheckFontDesc(TFontDesc& desc) {
    // A damaged length byte is not trusted beyond the capacity.
    if (desc.name.len > kDescNameCap) desc.name.len = kDescNameCap;
    // Too large a size or weight is cut to its limit, while a bad italic, angle or colour falls
    // back to 0: size 500 becomes 400, colour 17 becomes 0.
    if (desc.size > 400) desc.size = 400;
    if (desc.weight > 10) desc.weight = 10;
    if (desc.italic > 1) desc.italic = 0;
    if (std::abs(int(desc.angle)) >= 360) desc.angle = 0;
    if (desc.color > 16) desc.color = 0;
}

std::string FontInfoText(const TFont& font) {
    return font.name + " Height=" + std::to_string(font.height) +
           " Size=" + std::to_string(FontSizeForHeight(font.height)) +
           "Charset=" + std::to_string(font.charset);
}

// Frees the old font first, so reusing an object leaves FontCount unchanged. Afterwards font is
// never null.
void NewFont(TFontObject& font) {
    FreeFont(font);
    font = std::make_unique<TFont>();
    ++FontCount;
}

// The count drops only here, so resetting a TFontObject directly would leave it too high. A null
// font is ignored, which makes a second call harmless to the count.
void FreeFont(TFontObject& font) {
    if (!font) return;
    font.reset();
    --FontCount;
}

bool FontAssigned(const TFontObject& font) {
    return font != nullptr;
}

void SetFontFrom(bool pixelMode, int size, bool italic, bool underline, int weight, int color,
                 std::string_view name, TFont& font) {
    font.height = pixelMode ? size : FontHeightForSize(size);
    font.color = GetIndexColor(color);
    font.name = std::string(name.substr(0, kFontNameCap));
    AddStyle(font, italic, underline, weight);
}

// name must not view the old font's own name, because NewFont destroys that font before the name
// is read.
void MakeFontFromDesc(int size, bool italic, bool underline, int weight, int color,
                      std::string_view name, TFontObject& font) {
    NewFont(font);
    name = name.substr(0, kFontNameCap);
    // A shorter name still leaves a new font with its default fields, whereas
    // MakeFontFromDescChecked leaves none.
    if (int(name.size()) >= kMinNameLength)
        SetFontFrom(false, size, italic, underline, weight, color, name, *font);
}

void MakeFontFromDescChecked(TFontDesc& desc, TFontObject& font) {
    // Comes before the name test because it limits a damaged length; it changes the caller's
    // descriptor.
    CheckFontDesc(desc);
    if (int(desc.name.size()) < kMinNameLength) {
        FreeFont(font);
        return;
    }
    MakeFontFromDesc(desc.size, desc.italic != 0, false, desc.weight, desc.color, desc.name.view(),
                     font);
}

void DescToFont(bool pixelMode, const TFontDesc& desc, TFontObject& font) {
    NewFont(font);
    TFont& f = *font;
    f.height = pixelMode ? int(desc.size) : FontHeightForSize(desc.size);
    f.color = GetIndexColor(desc.color);
    f.name = desc.name.str();
    f.style = 0;
    AddStyle(f, desc.italic != 0, false, desc.weight);
    // Charset 0 stands for the default, so the new font keeps its own value.
    if (desc.charset != 0) f.charset = desc.charset;
}

void FontToDesc(bool pixelMode, const TFont& font, TFontDesc& desc) {
    ClearFontDesc(desc);
    int index = 0;
    bool found = false;
    ColorToIndex(font.color, index, found);
    // A colour without an index is stored as index 0.
    desc.color = std::uint8_t(found ? index : 0);
    int size = 0;
    if (pixelMode)
        size = font.height < 0 ? PointsToPixels(font) : font.height;
    else
        size = FontSizeForHeight(font.height);
    desc.size = std::int16_t(size);
    desc.name.assign(std::string_view(font.name).substr(0, kDescNameCap));
    // Clearing the name makes this a descriptor for no font. A struck-out font ends so because the
    // descriptor has no field for that style.
    if (size < 3 || (font.style & kFontStrikeOut)) desc.name.clear();
    desc.italic = (font.style & kFontItalic) ? 1 : 0;
    // 4 is the lowest bold weight. A normal weight of 3 comes back as 1, so SameFontDesc tells the
    // two apart.
    desc.weight = (font.style & kFontBold) ? 4 : 1;
    desc.charset = font.charset;
}

TFontObject MakeFontFromName(int size, bool italic, bool underline, int color,
                             std::string_view name) {
    TFontObject font;
    MakeFontFromDesc(size, italic, underline, 1, color, name.substr(0, kFontNameCap), font);
    return font;
}

void MakeDefaultFont(bool fixed, TFontObject& font) {
    MakeFontFromDesc(8, false, false, 2, 0, fixed ? kDefaultFixedFontName : kDefaultFontName, font);
}

int PointsToPixels(const TFont& font) {
    const int points = FontSizeForHeight(font.height);
    // 36 is half of 72 and rounds to the nearest pixel: 10 points give 996 / 72, so 13.
    return (points * kScreenPixelsPerInch + 36) / 72;
}

int PixelsToPoints(const TFont& font) {
    return FontSizeForHeight(font.height);
}

TFontObject& ProgramFontObject(int slot) {
    static std::array<TFontObject, kProgramFontSlots + 1> fonts;
    // Index 0 is the spare object, shared by all slot numbers out of range, so a bad number can't
    // disturb slots 1..9.
    return fonts[std::size_t(slot >= 1 && slot <= kProgramFontSlots ? slot : 0)];
}

TFontObject& ProjektFontObject() {
    static TFontObject font;
    return font;
}

// bytes must hold 47 readable bytes. They are copied first, so the limits are applied to the copy
// and the stored record stays as it was.
void FontFromStoredDesc(const std::uint8_t* bytes, TFontObject& font) {
    TFontDesc desc;
    std::memcpy(&desc, bytes, sizeof desc);
    MakeFontFromDescChecked(desc, font);
}

void StoreFontDesc(const TFontDesc& desc, std::uint8_t* bytes) {
    std::memcpy(bytes, &desc, sizeof desc);
}

void UseFontOnCanvas(TFontObject& font, int mode) {
    ICanvas* canvas = OutputCanvas();
    if (font && canvas) canvas->SetFont(*font);
    // The font is freed after it was handed to the canvas, and also when there is no canvas to
    // take it.
    if (font && (mode < 0 || mode > 2)) FreeFont(font);
    SetBrushClear();
}

void CopyFontToCanvas(TFontObject& font) {
    UseFontOnCanvas(font, 1);
}

void SetCanvasFont(TFontObject& font) {
    CopyFontToCanvas(font);
    UseCanvasFontMetrics();
}

// font is emptied even without a canvas, so name must not view its text. Work starts from a copy
// of the canvas font, so styles already set there remain.
void SetCanvasFontFrom(bool metrics, int size, bool italic, bool underline, int color,
                       std::string_view name, TFontObject& font) {
    FreeFont(font);
    ICanvas* canvas = OutputCanvas();
    if (!canvas) return;
    TFont f = canvas->Font();
    SetFontFrom(false, size, italic, underline, 3, color, name, f);
    canvas->SetFont(f);
    if (metrics) UseFontMetrics(&canvas->Font());
}

TFont SwapCanvasFontHandle(const TFont& font) {
    ICanvas* canvas = OutputCanvas();
    // Without a canvas the caller gets its own font back, so a later swap back needs no special
    // case.
    if (!canvas) return font;
    // Copied before SetFont, since Font() gives access to the canvas's own font.
    const TFont old = canvas->Font();
    canvas->SetFont(font);
    return old;
}

int StockFontObject(int kind, bool fixed) {
    if (fixed) return kind == 2 ? SYSTEM_FIXED_FONT : kind == 3 ? OEM_FIXED_FONT : ANSI_FIXED_FONT;
    return kind == 2 ? SYSTEM_FONT : kind == 3 ? DEVICE_DEFAULT_FONT : ANSI_VAR_FONT;
}

TFont StockFont(int object) {
    const bool fixed =
        object == SYSTEM_FIXED_FONT || object == OEM_FIXED_FONT || object == ANSI_FIXED_FONT;
    const bool system = object == SYSTEM_FIXED_FONT || object == SYSTEM_FONT;
    TFont stock;
    stock.name = std::string(fixed ? "Courier New" : kDefaultFontName);
    // At 96 pixels per inch these heights stand for 12 and, rounded, 10 points.
    stock.height = system ? -16 : -13;
    if (object == SYSTEM_FONT) stock.style = kFontBold;
    return stock;
}

// Passing old to SwapCanvasFontHandle later restores the font but not the cell metrics, which need
// their own call.
void SelectStockFont(int kind, bool fixed, TFont& old) {
    old = SwapCanvasFontHandle(StockFont(StockFontObject(kind, fixed)));
    UseCanvasFontMetrics();
}

}  // namespace valdoran
