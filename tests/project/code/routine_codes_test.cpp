/*
 * Checks the names of routine categories and their translated captions. Numbers up to 29 have
 * fixed names, 30 is unknown, and add-in libraries start at 31 and take their name from the
 * library passed in.
 */
#include "project/code/routine_codes.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/text/cp1252.h"
#include "foundation/text/text_hooks.h"

namespace valdoran {
namespace {

// Category codes are stored in project files and add-in descriptors.
TEST(RoutineCategory, NamesOfTheStoredCodes) {
    struct Case {
        int category;
        const char* name;
    };
    const Case cases[] = {
        {rcSonstige, "Sonstige"},
        {2, "Melden,Fragen,Protokoll"},
        {14, "Datum-Zeit"},
        {15, "Zählen"},
        {25, "Pascal-Elemente"},
        {26, "Kinetra"},
        {27, "Variable/IO-Variable"},
        {28, "Sprachein/-ausgabe"},
        {29, "Multimedia"},
        {30, "??"},
        {AddinCategory(1), "Addin MATHLIB"},
        {50, "Addin MATHLIB"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8(SysRoutineCategoryName(c.category, "MATHLIB")), c.name) << c.category;
    }
    EXPECT_EQ(AddinCategory(1), 31);
}

TEST(RoutineCategory, CaptionIsTranslatedOnlyWhileATranslationIsActive) {
    // The hook is set before the first check to show that it alone changes nothing;
    // TranslationActive must be true as well.
    TranslateHook = [](std::string_view text) { return "[" + std::string(text) + "]"; };
    EXPECT_EQ(SysRoutineCategoryCaption(rcProfile), "Profile");
    TranslationActive = true;
    EXPECT_EQ(SysRoutineCategoryCaption(rcProfile), "[Profile]");
    EXPECT_EQ(SysRoutineCategoryCaption(33, "LIB"), "[Addin LIB]");
    // Hook and flag are both global, so both are put back for the tests that follow.
    ResetTextHooks();
    TranslationActive = false;
}

}  // namespace
}  // namespace valdoran
