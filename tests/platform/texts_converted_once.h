#pragma once
// For the mains of the test programs that drive windows and dialogs: every
// test fails on a text that reaches Qt converted to UTF-8 twice ("Ã¤" for
// "ä"), that is a UTF-8 literal that skipped Cp1252() on its way into the
// Windows-1252 world.
#include <gtest/gtest.h>

#include <string_view>

#include "foundation/text/cp1252.h"
#include "platform/qt_convert.h"

namespace valdoran::testing_support {

inline void FailOnTextsConvertedTwice() {
    AlreadyUtf8TextHook = [](std::string_view cp1252) {
        ADD_FAILURE() << "a text reaches Qt converted twice: \"" << Utf8(cp1252) << "\"";
    };
}

}  // namespace valdoran::testing_support
