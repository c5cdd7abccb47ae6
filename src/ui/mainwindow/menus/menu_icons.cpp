/*
 * Draws the program's icons and background picture and hands the icons over as a list. One table
 * names the image controls by number, the other says which control supplies each icon. The form's
 * constructor runs the second table backwards to find what to draw into each control, then
 * puticons runs it forwards to fill the list. The two directions must agree, so a change to the
 * icon table alters both the drawing and the copying. DrawIcon takes glyph and colour from LookOf,
 * and the background is drawn separately.
 */
#include "ui/mainwindow/menus/menu_icons.h"

#include <string>

#include "foundation/text/cp1252.h"

namespace valdoran {

bool MenuIconsLoaded = false;

namespace {

using TImageControl = TBitmap TForm1::*;

// The image controls by number (entry 0 unused).
const TImageControl kImageControls[kIconFormImages + 1] = {
    nullptr,
    &TForm1::Image1, &TForm1::Image2, &TForm1::Image3, &TForm1::Image4, &TForm1::Image5, &TForm1::Image6,
    &TForm1::Image7, &TForm1::Image8, &TForm1::Image9, &TForm1::Image10, &TForm1::Image11, &TForm1::Image12,
    &TForm1::Image13, &TForm1::Image14, &TForm1::Image15, &TForm1::Image16, &TForm1::Image17, &TForm1::Image18,
    &TForm1::Image19, &TForm1::Image20, &TForm1::Image21, &TForm1::Image22, &TForm1::Image23, &TForm1::Image24,
    &TForm1::Image25, &TForm1::Image26, &TForm1::Image27, &TForm1::Image28, &TForm1::Image29, &TForm1::Image30,
    &TForm1::Image31, &TForm1::Image32, &TForm1::Image33, &TForm1::Image34, &TForm1::Image35, &TForm1::Image36,
    &TForm1::Image37, &TForm1::Image38, &TForm1::Image39, &TForm1::Image40, &TForm1::Image41, &TForm1::Image42,
    &TForm1::Image43, &TForm1::Image44, &TForm1::Image45, &TForm1::Image46, &TForm1::Image47, &TForm1::Image48,
    &TForm1::Image49, &TForm1::Image50, &TForm1::Image51, &TForm1::Image52, &TForm1::Image53, &TForm1::Image54,
    &TForm1::Image55, &TForm1::Image56, &TForm1::Image57, &TForm1::Image58, &TForm1::Image59, &TForm1::Image60,
    &TForm1::Image61, &TForm1::Image62, &TForm1::Image63, &TForm1::Image64, &TForm1::Image65, &TForm1::Image66,
    &TForm1::Image67, &TForm1::Image68, &TForm1::Image69, &TForm1::Image70, &TForm1::Image71, &TForm1::Image72,
    &TForm1::Image73, &TForm1::Image74, &TForm1::Image75, &TForm1::Image76, &TForm1::Image77, &TForm1::Image78,
    &TForm1::Image79, &TForm1::Image80, &TForm1::Image81, &TForm1::Image82, &TForm1::Image83, &TForm1::Image84,
    &TForm1::Image85, &TForm1::Image86, &TForm1::Image87, &TForm1::Image88, &TForm1::Image89, &TForm1::Image90,
    &TForm1::Image91, &TForm1::Image92, &TForm1::Image93,
};

// Icon n takes the picture of image control kIconImages[n]; Image16 gives
// icons 11 and 60, Image84 none.
const TImageControl kIconImages[kMenuIconCount + 1] = {
    nullptr,
    &TForm1::Image21, &TForm1::Image20, &TForm1::Image24, &TForm1::Image23, &TForm1::Image18, &TForm1::Image19,
    &TForm1::Image22, &TForm1::Image26, &TForm1::Image25, &TForm1::Image31, &TForm1::Image16, &TForm1::Image30,
    &TForm1::Image9, &TForm1::Image33, &TForm1::Image32, &TForm1::Image29, &TForm1::Image28, &TForm1::Image27,
    &TForm1::Image4, &TForm1::Image34, &TForm1::Image35, &TForm1::Image36, &TForm1::Image37, &TForm1::Image38,
    &TForm1::Image39, &TForm1::Image40, &TForm1::Image41, &TForm1::Image42, &TForm1::Image43, &TForm1::Image44,
    &TForm1::Image45, &TForm1::Image46, &TForm1::Image47, &TForm1::Image48, &TForm1::Image49, &TForm1::Image50,
    &TForm1::Image51, &TForm1::Image52, &TForm1::Image53, &TForm1::Image54, &TForm1::Image55, &TForm1::Image56,
    &TForm1::Image57, &TForm1::Image58, &TForm1::Image59, &TForm1::Image60, &TForm1::Image1, &TForm1::Image2,
    &TForm1::Image3, &TForm1::Image5, &TForm1::Image6, &TForm1::Image7, &TForm1::Image8, &TForm1::Image10,
    &TForm1::Image11, &TForm1::Image12, &TForm1::Image13, &TForm1::Image14, &TForm1::Image15, &TForm1::Image16,
    &TForm1::Image17, &TForm1::Image61, &TForm1::Image62, &TForm1::Image63, &TForm1::Image64, &TForm1::Image65,
    &TForm1::Image66, &TForm1::Image67, &TForm1::Image68, &TForm1::Image69, &TForm1::Image70, &TForm1::Image71,
    &TForm1::Image72, &TForm1::Image73, &TForm1::Image74, &TForm1::Image75, &TForm1::Image76, &TForm1::Image77,
    &TForm1::Image78, &TForm1::Image79, &TForm1::Image80, &TForm1::Image81, &TForm1::Image82, &TForm1::Image83,
    &TForm1::Image85, &TForm1::Image86, &TForm1::Image87, &TForm1::Image88, &TForm1::Image89, &TForm1::Image90,
    &TForm1::Image91, &TForm1::Image92,
};

// The number of an image control.
int ImageNumberOf(TImageControl control) {
    // Entry 0 is null and is skipped, so 0 can stand for "not found".
    for (int k = 1; k <= kIconFormImages; ++k)
        if (kImageControls[k] == control) return k;
    return 0;
}

// The icon number whose picture image control k holds; 0 for Image84.
int IconOfImage(int k) {
    if (k < 1 || k > kIconFormImages) return 0;
    // The lowest icon number wins: Image16 is found as icon 11, so icon 60 later shows the same
    // "V" picture and the look of number 60 is not asked for.
    for (int n = 1; n <= kMenuIconCount; ++n)
        if (kIconImages[n] == kImageControls[k]) return n;
    return 0;
}

// A null glyph makes DrawIcon write the icon number instead, as for every icon that falls to the
// default of LookOf.
struct TIconLook {
    const char* glyph;  // UTF-8
    TColorRef colour;
};

// The look of the icons that the menus and windows name; the others carry
// their number.
TIconLook LookOf(int icon) {
    switch (icon) {
        case 1:
            return {"x", 0x00A05000};  // variables
        case 3:
            return {"P", 0x00207020};  // procedures
        case 4:
            return {"f", 0x00006080};  // functions
        case 5:
            return {"A", 0x00804000};  // statements
        case 6:
            return {"B", 0x00400080};  // conditions
        case 7:
            return {"S", 0x00505050};  // system elements
        case 10:
            // The empty glyph is not written: DrawIcon returns with the drawn boxes before it
            // comes to the text.
            return {"", 0x00806000};  // flow chart (drawn)
        case 11:
            return {"V", 0x00C08000};  // visualisation
        case 12:
            return {"BF", 0x000080C0};  // control panel
        case 13:
            return {"D", 0x00008040};  // storage processes
        case 16:
            return {"T", 0x00606000};  // text variables
        case 17:
            return {"M", 0x00004080};  // monitor
        case 18:
            return {"~", 0x00800040};  // graph
        case 21:
            return {"H", 0x00404080};  // manual
        case 22:
            return {"I", 0x00404080};  // help index
        case 23:
            return {"ok", 0x00008000};  // check
        case 25:
            return {"ab", 0x00606060};  // rename
        case 34:
            return {"S", 0x000000A0};  // protection
        case 35:
            return {"X", 0x000000C0};  // delete
        case 36:
            return {"+", 0x00008000};  // new
        case 37:
            return {"Ä", 0x00A06000};  // change
        case 38:
            return {"?", 0x00C04000};  // help
        case 39:
            return {"_", 0x00707070};  // minimise
        case 40:
            return {"E", 0x00606000};  // properties
        case 44:
            return {"<", 0x00806040};  // to the back
        case 45:
            return {">", 0x00806040};  // to the front
        case 52:
            return {"Dr", 0x00404040};  // print
        case 85:
            return {"PV", 0x00A05000};  // process variable
        case 89:
            return {"Mo", 0x00206080};  // modem
        default:
            return {nullptr, 0x00908070};
    }
}

// Two boxes one above the other, joined by a line at x = 16, the middle of the icon. The
// coordinates are fixed for 32 x 32 pixels and do not follow kMenuIconSize.
void DrawFlowGlyph(ICanvas& c) {
    c.SetPen({kColorRefWhite, 2});
    c.SetBrush({kColorRefWhite});
    c.Rectangle({10, 5, 22, 11});
    c.Rectangle({10, 21, 22, 27});
    c.MoveTo(16, 11);
    c.LineTo(16, 21);
}

// Draws a light square, on it a rounded tile in the icon's colour with a margin of one pixel, and
// last the white glyph. Icon 0, which Image84 leads to, is drawn as a tile with the number 0.
TBitmap DrawIcon(int icon) {
    TBitmap bmp(kMenuIconSize, kMenuIconSize);
    ICanvas& c = *bmp.Canvas();
    const TIconLook look = LookOf(icon);
    c.SetBrush({0x00F0F0F0});
    c.FillRect({0, 0, kMenuIconSize, kMenuIconSize});
    c.SetPen({0x00303030, 1});
    c.SetBrush({look.colour});
    c.RoundRect({1, 1, kMenuIconSize - 1, kMenuIconSize - 1}, 8, 8);
    if (icon == 10) {
        DrawFlowGlyph(c);
        return bmp;
    }
    const std::string glyph = look.glyph ? Cp1252(look.glyph) : std::to_string(icon);
    TFont font;
    font.name = "Arial";
    font.style = kFontBold;
    font.color = kColorRefWhite;
    // The length is taken after the conversion to Windows-1252, where "Ä" is one byte and not two
    // as in UTF-8. It therefore gets the large font, while "BF" or "47" get the small one to fit
    // the tile.
    font.height = glyph.size() > 1 ? -13 : -20;
    c.SetFont(font);
    // The clear brush keeps the text from painting a box of its own over the tile.
    c.SetBrush({look.colour, TBrushStyle::Clear});
    // The extent depends on the font, so the font must be set first. A text 12 pixels wide starts
    // at x = 10.
    const TPoint size = c.TextExtent(glyph);
    c.TextOut((kMenuIconSize - size.x) / 2, (kMenuIconSize - size.y) / 2, glyph);
    return bmp;
}

// A quiet picture for the main window's background: a flow of steps.
TBitmap DrawBackground() {
    TBitmap bmp(kBackgroundWidth, kBackgroundHeight);
    ICanvas& c = *bmp.Canvas();
    for (int y = 0; y < kBackgroundHeight; ++y) {
        // The shade falls from 255 in the top row to 196 in the bottom row (384 * 60 / 385 = 59).
        // The lowest colour byte stays 40 below it, from 215 to 156, so neither byte leaves its
        // range.
        const int shade = 255 - y * 60 / kBackgroundHeight;
        c.SetBrush({TColorRef(0x00FF0000 | (shade << 8) | (shade - 40))});
        c.FillRect({0, y, kBackgroundWidth, y + 1});
    }
    c.SetPen({0x00805020, 2});
    c.SetBrush({0x00FFF4E8});
    const int x = kBackgroundWidth / 2;
    for (int step = 0; step < 4; ++step) {
        // The boxes start at 40, 120, 200 and 280 and are 40 high, so the last one ends at 320,
        // inside the picture's 385 rows.
        const int top = 40 + step * 80;
        c.RoundRect({x - 70, top, x + 70, top + 40}, 10, 10);
        // Four boxes have three gaps. In the first one the line runs from 80 to 120, with a
        // crossbar at 100, halfway down. The last box gets none below it.
        if (step < 3) {
            c.MoveTo(x, top + 40);
            c.LineTo(x, top + 80);
            c.MoveTo(x - 40, top + 60);
            c.LineTo(x + 41, top + 60);
        }
    }
    TFont font;
    font.height = -18;
    font.style = kFontBold;
    font.color = 0x00603010;
    c.SetFont(font);
    c.SetBrush({0, TBrushStyle::Clear});
    for (int step = 0; step < 4; ++step) {
        const std::string text = "Schritt " + std::to_string(step + 1);
        const TPoint size = c.TextExtent(text);
        // The top of the box is worked out again as 40 + step * 80 and must match the loop above,
        // or the labels leave their boxes. A text 20 pixels high in the second box starts at y =
        // 130.
        c.TextOut(x - size.x / 2, 40 + step * 80 + (40 - size.y) / 2, text);
    }
    return bmp;
}

}  // namespace

// Several icons may give the same image: 11 and 60 both return 16.
int IconImageOf(int iconNumber) {
    if (iconNumber < 1 || iconNumber > kMenuIconCount) return 0;
    return ImageNumberOf(kIconImages[iconNumber]);
}

// A picture of width 0 counts as missing. Entries beyond the first 92 are not looked at.
bool MenuIconsComplete(const TMenuIconList& list) {
    if (list.size() < std::size_t(kMenuIconCount)) return false;
    for (int n = 0; n < kMenuIconCount; ++n)
        if (list[std::size_t(n)].Width() == 0) return false;
    return true;
}

TBitmap DrawIconFormImage(int k) {
    // The background has to be tested first: image 93 has no icon number, so it would otherwise be
    // drawn as a tile with the number 0.
    if (k == kIconFormImages) return DrawBackground();
    if (k < 1 || k > kIconFormImages) return TBitmap();
    return DrawIcon(IconOfImage(k));
}

// The form keeps a reference to the caller's list, so the list must outlive every later call of
// puticons.
TForm1::TForm1(TWindow* owner, TMenuIconList& icons) : TWindow(owner), icons_(icons) {
    SetCaption("Menüicons"_cp);
    // All controls must be drawn before puticons runs, since it copies the pictures as they are at
    // that moment. The loop starts at 1 because entry 0 of the table is a null member pointer.
    for (int k = 1; k <= kIconFormImages; ++k) this->*kImageControls[k] = DrawIconFormImage(k);
    Show();
    puticons();
}

void TForm1::puticons() {
    // The list is only ever lengthened: entries a caller has behind the 92 icons stay as they are.
    if (icons_.size() < std::size_t(kMenuIconCount)) icons_.resize(std::size_t(kMenuIconCount));
    // Icon n goes to entry n - 1, so icon 1 takes the picture of Image21 and lands in entry 0. A
    // second call overwrites the same entries.
    for (int n = 1; n <= kMenuIconCount; ++n) icons_[std::size_t(n - 1)] = this->*kIconImages[n];
    MenuIconsLoaded = true;
}

const TBitmap& TForm1::Image(int k) const {
    // Static, so that the returned reference stays valid after the call.
    static const TBitmap kNone;
    return k >= 1 && k <= kIconFormImages ? this->*kImageControls[k] : kNone;
}

// The constructor has already drawn Image93, so any finished form can be passed; the bitmap's
// former picture is replaced.
void CopyBackgroundBitmap(const TForm1& form, TBitmap& bitmap) {
    bitmap = form.Image93;
}

}  // namespace valdoran
