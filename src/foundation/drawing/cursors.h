#pragma once
// Mouse cursors of controls: the hourglass while the program works, the
// arrow afterwards, any cursor of the window layer by its index, and the
// system cursors by their resource numbers.
//
// A control that shows cursors implements ICursorControl (the window layer's
// windows do). Every change remembers the cursor the control had before in
// RememberedCursor.

#include <cstdint>

namespace valdoran {

// Cursor indices of the window layer.
using TCursor = int;
inline constexpr TCursor crDefault = 0;
inline constexpr TCursor crNone = -1;
inline constexpr TCursor crArrow = -2;
inline constexpr TCursor crCross = -3;
inline constexpr TCursor crIBeam = -4;
inline constexpr TCursor crSizeNESW = -6;
inline constexpr TCursor crSizeNS = -7;
inline constexpr TCursor crSizeNWSE = -8;
inline constexpr TCursor crSizeWE = -9;
inline constexpr TCursor crUpArrow = -10;
inline constexpr TCursor crHourGlass = -11;
inline constexpr TCursor crDrag = -12;
inline constexpr TCursor crNoDrop = -13;
inline constexpr TCursor crNo = -18;
inline constexpr TCursor crAppStart = -19;
inline constexpr TCursor crHelp = -20;
inline constexpr TCursor crHandPoint = -21;
inline constexpr TCursor crSizeAll = -22;

// Resource numbers of the system cursors.
inline constexpr std::uint32_t kSystemCursorArrow = 0x7F00;
inline constexpr std::uint32_t kSystemCursorWait = 0x7F02;

class ICursorControl {
  public:
    virtual ~ICursorControl() = default;
    virtual TCursor Cursor() const = 0;
    virtual void SetCursor(TCursor cursor) = 0;
};

// The cursor a control had before the last change made here.
extern TCursor RememberedCursor;

void ShowHourglass(ICursorControl* control);
void ShowArrowCursor(ICursorControl* control);
// Nothing without a control.
void SetControlCursor(ICursorControl* control, TCursor cursor);
// The same on the output control of the text screen.
void SetOutputCursor(TCursor cursor);
// The output control shows the system cursor of the resource number (an
// unknown number shows the arrow).
void SetSystemCursor(std::uint32_t id);
TCursor CursorOfSystemCursor(std::uint32_t id);

// Shows the hourglass on a control while it lives and the cursor the
// control had before afterwards.
class THourglass {
  public:
    explicit THourglass(ICursorControl* control);
    ~THourglass();
    THourglass(const THourglass&) = delete;
    THourglass& operator=(const THourglass&) = delete;

  private:
    ICursorControl* control_;
    TCursor before_ = crDefault;
};

}  // namespace valdoran
