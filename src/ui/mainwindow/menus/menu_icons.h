#pragma once
// The program's icon list: 92 icons of 32 x 32 pixels, numbered 1..92
// (icon n is list entry n - 1), that the list views, tree views and child
// windows show and the menu definitions number. The pictures are drawn by
// the program itself into the image controls Image1..Image93 of the hidden
// icon form; Image93 is the main window's background picture (401 x 385).
// Creating the form copies the icons into the list in a fixed order.

#include <cstdint>
#include <vector>

#include "platform/bitmap.h"
#include "platform/window.h"

namespace valdoran {

inline constexpr int kMenuIconCount = 92;
inline constexpr int kMenuIconSize = 32;
inline constexpr int kIconFormImages = 93;
inline constexpr int kBackgroundWidth = 401;
inline constexpr int kBackgroundHeight = 385;

using TMenuIconList = std::vector<TBitmap>;

// Set when the icons have been copied into the list.
extern bool MenuIconsLoaded;

// The image control (1..92) whose picture becomes icon n (1..92); 0 for others.
int IconImageOf(int iconNumber);
// True when every icon of the list has a picture.
bool MenuIconsComplete(const TMenuIconList& list);

// The picture of image control k (1..93).
TBitmap DrawIconFormImage(int k);

// The icon form.
class TForm1 : public TWindow {
  public:
    // A child of the main window that fills the icon list (92 entries).
    TForm1(TWindow* owner, TMenuIconList& icons);
    // Copies icons 1..92 from their image controls and sets MenuIconsLoaded.
    void puticons();
    // Image control k (1..93); an empty picture for any other k.
    const TBitmap& Image(int k) const;

    // The image controls: Image1..Image92 the 32 x 32 icon pictures,
    // Image93 the background picture.
    TBitmap Image1, Image2, Image3, Image4, Image5, Image6, Image7, Image8;
    TBitmap Image9, Image10, Image11, Image12, Image13, Image14, Image15, Image16;
    TBitmap Image17, Image18, Image19, Image20, Image21, Image22, Image23, Image24;
    TBitmap Image25, Image26, Image27, Image28, Image29, Image30, Image31, Image32;
    TBitmap Image33, Image34, Image35, Image36, Image37, Image38, Image39, Image40;
    TBitmap Image41, Image42, Image43, Image44, Image45, Image46, Image47, Image48;
    TBitmap Image49, Image50, Image51, Image52, Image53, Image54, Image55, Image56;
    TBitmap Image57, Image58, Image59, Image60, Image61, Image62, Image63, Image64;
    TBitmap Image65, Image66, Image67, Image68, Image69, Image70, Image71, Image72;
    TBitmap Image73, Image74, Image75, Image76, Image77, Image78, Image79, Image80;
    TBitmap Image81, Image82, Image83, Image84, Image85, Image86, Image87, Image88;
    TBitmap Image89, Image90, Image91, Image92, Image93;

  private:
    TMenuIconList& icons_;
};

// The background picture (Image93) into the bitmap.
void CopyBackgroundBitmap(const TForm1& form, TBitmap& bitmap);

}  // namespace valdoran
