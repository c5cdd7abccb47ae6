#pragma once
// The program's icon list: 92 icons of 32 x 32 pixels, numbered 1..92
// (icon n is list entry n - 1), that the list views, tree views and child
// windows show and the menu definitions number. The pictures are drawn by
// the program itself into the image controls Image1..Image93 of the hidden
// icon form; Image93 is the main window's background picture (401 x 385).
// Creating the form copies the icons into the list in a fixed order.

#include <array>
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
    const TBitmap& Image(int k) const { return images_.at(std::size_t(k)); }

  private:
    std::array<TBitmap, kIconFormImages + 1> images_;  // 0 unused
    TMenuIconList& icons_;
};

// The background picture (Image93) into the bitmap.
void CopyBackgroundBitmap(const TForm1& form, TBitmap& bitmap);

}  // namespace valdoran
