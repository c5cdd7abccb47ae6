// These tests share one Qt application on the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>

#include "platform/texts_converted_once.h"

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // The program's settings store lives in a folder of this run, never in
    // the user's configuration.
    char config[] = "/tmp/valdoran-test-config-XXXXXX";
    const bool ownConfig = mkdtemp(config) != nullptr;
    if (ownConfig) setenv("XDG_CONFIG_HOME", config, 1);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    valdoran::testing_support::FailOnTextsConvertedTwice();
    const int result = RUN_ALL_TESTS();
    std::error_code error;
    if (ownConfig) std::filesystem::remove_all(config, error);
    return result;
}
