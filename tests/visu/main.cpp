// The visualisation painters share one Qt application on the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "platform/texts_converted_once.h"

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    valdoran::testing_support::FailOnTextsConvertedTwice();
    return RUN_ALL_TESTS();
}
