/*
 * Checks the colour names in German and English, their lookup by index and by text, and the tables
 * that list them. A name depends on an index, a language and an optional number in brackets, while
 * a lookup by text takes its language from the global ProgramLanguage. That variable and the text
 * hooks outlive a test, so the fixture resets them before and after each one. Expected texts with
 * umlauts are written in UTF-8 and converted to code page 1252 for comparison.
 */
#include "foundation/drawing/colours.h"

#include <gtest/gtest.h>

#include "foundation/text/cp1252.h"
#include "foundation/text/program_language.h"
#include "foundation/text/text_hooks.h"

namespace valdoran {
namespace {

class ColourNames : public testing::Test {
  protected:
    void SetUp() override {
        ProgramLanguage = 0;
        ResetTextHooks();
    }
    void TearDown() override {
        ProgramLanguage = 0;
        ResetTextHooks();
    }
};

TEST_F(ColourNames, NameByIndexLanguageAndNumber) {
    // The angle brackets mark a text that went through the hook. Languages 0 and 1 must come back
    // without them although the hook is set.
    TranslateHook = [](std::string_view t) { return "<" + std::string(t) + ">"; };
    struct Case {
        int index, language;
        bool withNumber;
        const char* name;  // UTF-8
    };
    const Case cases[] = {
        {3, 0, false, "türkis"},
        {3, 1, false, "cyan"},
        {18, 0, false, "undefiniert"},
        {18, 1, false, "undefiniert"},
        {255, 1, true, "undefiniert(255)"},
        {4, 0, true, "rot(4)"},
        {12, 1, false, "hellred"},
        {15, 0, false, "weiß"},
        {16, 1, false, "transparent"},
        {17, 0, false, "ohne"},
        {17, 1, true, "without(17)"},
        {11, 0, true, "helltürkis(11)"},
        {13, 1, true, "lightmagenta(13)"},
        {2, 3, false, "<grün>"},  // other languages translate the German name
        {13, 2, true, "<hellviolett>(13)"},
        {8, 2, true, "<dunkelgrau>(8)"},  // 20 characters: nothing cut yet
        {9, 2, true, "<hellblau>(9)"},
        {12, 0, true, "hellrot(12)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ColorIndexNameLang(static_cast<TColorIndex>(c.index), c.language, c.withNumber),
                  Cp1252(c.name))
            << c.index << " in " << c.language;
    }
    // a long translation is cut at 20 characters, the number too
    TranslateHook = [](std::string_view) { return std::string(19, 'x'); };
    // 19 letters and "(1)" would make 22 characters, so the cut at 20 leaves just the opening
    // bracket.
    EXPECT_EQ(ColorIndexNameLang(1, 2, true), std::string(19, 'x') + "(");
}

TEST_F(ColourNames, ProgramLanguageSelectsTheList) {
    ProgramLanguage = 1;
    EXPECT_EQ(ColorIndexName(3), "cyan");
    ProgramLanguage = 0;
    EXPECT_EQ(ColorIndexName(3), Cp1252("türkis"));
    EXPECT_EQ(ColorIndexName(18), "undefiniert");
}

TEST_F(ColourNames, NameToIndexTrimsAndIgnoresCase) {
    struct Case {
        int language;
        const char* text;  // UTF-8
        bool ok;
        int index;
    };
    // A failed lookup gives index 0, which is also the index of schwarz, so a caller has to look
    // at ok and not at the index.
    const Case cases[] = {
        {0, "  ROT  ", true, 4},
        {0, "GRÜN", true, 2},
        {0, "Weiß", true, 15},
        {0, "schwarz", true, 0},
        {0, "Transparent", true, 16},
        {0, "ohne", true, 17},
        {0, "lila", false, 0},
        {0, "red", false, 0},  // English names only in English
        {1, "RED", true, 4},
        {1, "hellred", true, 12},
        {1, "rot", false, 0},
        {0, "undefiniert", false, 0},  // not a colour of 0 to 17
        {0, "rot(4)", false, 0},
        {0, "", false, 0},
        // cut at 20 characters before trimming: the tail beyond is lost
        {0, "gelb                x", true, 14},
    };
    for (const Case& c : cases) {
        ProgramLanguage = static_cast<std::uint8_t>(c.language);
        // Starts as the opposite of the expected value, so a call that leaves ok unwritten fails
        // the case.
        bool ok = !c.ok;
        EXPECT_EQ(ColorNameToIndex(Cp1252(c.text), ok), c.index) << c.text;
        EXPECT_EQ(ok, c.ok) << c.text;
    }
}

TEST_F(ColourNames, FillsTablesAndClearsTheRest) {
    TColorNameTable table;
    // Old text in the entries shows whether those past the last index are really wiped.
    for (auto& e : table) e = "old";
    FillColorNameTable(table, 5, 1, true);
    EXPECT_EQ(table[0].view(), "black(0)");
    EXPECT_EQ(table[5].view(), "magenta(5)");
    for (std::size_t i = 6; i < table.size(); ++i) {
        EXPECT_TRUE(table[i].empty()) << i;
        EXPECT_EQ(table[i].chars[0], '\0') << i;  // cleared, not just shortened
    }
    FillColorNameTable(table, 99, 0, true);  // never beyond the 31 entries
    EXPECT_EQ(table[30].view(), "undefiniert(30)");

    ProgramLanguage = 1;
    // The result is the highest index filled, not the number of names: entries 0 to 17 are 18
    // names.
    EXPECT_EQ(GetColorNameList(table), 17);
    EXPECT_EQ(table[17].view(), "without");
    EXPECT_EQ(table[3].view(), "cyan");
    EXPECT_TRUE(table[18].empty());
}

}  // namespace
}  // namespace valdoran
