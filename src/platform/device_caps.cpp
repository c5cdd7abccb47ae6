/*
 * Answers questions about a drawing device's size and colours. GetDeviceCaps does the work, asking
 * the paint device or, for a null one, the primary screen through ScreenCaps; the other functions
 * are shorthands that pass null on in the same way.
 */
#include "platform/device_caps.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>

namespace valdoran {

namespace {

int ScreenCaps(int index) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen each fact is 0, so callers that divide by a size must check it.
    if (!screen) return 0;
    switch (index) {
        case HORZSIZE:
            // Qt gives the screen's millimetres as fractions: 508.6 becomes 509.
            return int(std::lround(screen->physicalSize().width()));
        case VERTSIZE:
            return int(std::lround(screen->physicalSize().height()));
        case HORZRES:
            return screen->size().width();
        case VERTRES:
            return screen->size().height();
        case NUMCOLORS:
            // Depth 8 gives 256 colours. The limit also keeps the shift within an int, which a
            // depth of 32 would overrun.
            return 1 << std::min(screen->depth(), 24);
        default:
            return 0;
    }
}

}  // namespace

int GetDeviceCaps(const QPaintDevice* dc, int index) {
    if (!dc) return ScreenCaps(index);
    switch (index) {
        case HORZSIZE:
            return dc->widthMM();
        case VERTSIZE:
            return dc->heightMM();
        case HORZRES:
            return dc->width();
        case VERTRES:
            return dc->height();
        case NUMCOLORS:
            return 1 << std::min(dc->depth(), 24);
        default:
            return 0;
    }
}

int GetDeviceColors(const QPaintDevice* dc) {
    return GetDeviceCaps(dc, NUMCOLORS);
}

void GetDeviceSizeMm(const QPaintDevice* dc, int& width, int& height) {
    width = GetDeviceCaps(dc, HORZSIZE);
    height = GetDeviceCaps(dc, VERTSIZE);
}

void GetDeviceSizePixels(const QPaintDevice* dc, int& width, int& height) {
    width = GetDeviceCaps(dc, HORZRES);
    height = GetDeviceCaps(dc, VERTRES);
}

}  // namespace valdoran
