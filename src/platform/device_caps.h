#pragma once
// The resolution of a drawing device: its colours, its size in millimetres
// and in pixels. A device is a paint device of the window library (a
// printer, a bitmap, a window); none stands for the primary screen.

#include <QPaintDevice>

namespace valdoran {

// The device facts that can be asked for, by their fixed numbers.
inline constexpr int HORZSIZE = 4;    // width in millimetres
inline constexpr int VERTSIZE = 6;    // height in millimetres
inline constexpr int HORZRES = 8;     // width in pixels
inline constexpr int VERTRES = 10;    // height in pixels
inline constexpr int NUMCOLORS = 24;  // colours the device shows

// One fact of the device; 0 for a number that is none of the above. A
// device of more than 24 colour bits counts 2^24 colours.
int GetDeviceCaps(const QPaintDevice* dc, int index);

int GetDeviceColors(const QPaintDevice* dc);
void GetDeviceSizeMm(const QPaintDevice* dc, int& width, int& height);
void GetDeviceSizePixels(const QPaintDevice* dc, int& width, int& height);

}  // namespace valdoran
