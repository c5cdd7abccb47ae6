/*
 * Checks the size and colour queries for paint devices, which hand back width and height through
 * reference arguments and the number of colours as the result. Images of known resolution and
 * depth allow exact numbers. A null device is compared with what Qt reports for the primary
 * screen, as that differs between machines.
 */
#include "platform/device_caps.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QScreen>

namespace valdoran {
namespace {

// A bitmap of 200 x 100 pixels at 4 pixels per millimetre: 50 x 25 mm.
TEST(DeviceCapsTest, ABitmapGivesItsSizeInPixelsAndMillimetresAndItsColours) {
    QImage image(200, 100, QImage::Format_RGB32);
    image.setDotsPerMeterX(4000);
    image.setDotsPerMeterY(4000);
    int w = 0, h = 0;
    GetDeviceSizePixels(&image, w, h);
    EXPECT_EQ(w, 200);
    EXPECT_EQ(h, 100);
    GetDeviceSizeMm(&image, w, h);
    EXPECT_EQ(w, 50);
    EXPECT_EQ(h, 25);
    // Of the 32 bits of a pixel only 24 carry colour.
    EXPECT_EQ(GetDeviceColors(&image), 1 << 24);
    EXPECT_EQ(GetDeviceCaps(&image, NUMCOLORS), GetDeviceColors(&image));
    EXPECT_EQ(GetDeviceCaps(&image, 99), 0);

    QImage mono(8, 8, QImage::Format_Mono);
    EXPECT_EQ(GetDeviceColors(&mono), 2);
}

TEST(DeviceCapsTest, NoDeviceStandsForThePrimaryScreen) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    int w = 0, h = 0;
    GetDeviceSizePixels(nullptr, w, h);
    EXPECT_EQ(w, screen->size().width());
    EXPECT_EQ(h, screen->size().height());
    EXPECT_GT(GetDeviceColors(nullptr), 1);
}

}  // namespace
}  // namespace valdoran
