/*
 * Checks the captions that change with the program's language and the yes/no routines built on
 * them. SetCaptionLanguage fills the shared StandardCaptions; YesNoStr and StrToYesNo then work
 * from the current texts, so a switch changes what they return and accept. Language 0 is German,
 * while 1 and 7 both give English. Because the captions are shared, the fixture sets the language
 * back to 0 after each test.
 */
#include "foundation/text/captions.h"

#include <gtest/gtest.h>

#include "foundation/text/cp1252.h"

namespace valdoran {
namespace {

class CaptionsTest : public ::testing::Test {
  protected:
    void TearDown() override { SetCaptionLanguage(0); }
};

TEST_F(CaptionsTest, LanguageSwitchRewritesEveryCaption) {
    // The three tables run in parallel: entry i of the German and English texts belongs to field
    // i, so a new caption needs a line at the same place in each.
    const TShortStr<20> TStandardCaptions::*const fields[] = {
        &TStandardCaptions::CaptionYes,        &TStandardCaptions::CaptionNo,
        &TStandardCaptions::CaptionCancel,     &TStandardCaptions::CaptionQuestion,
        &TStandardCaptions::CaptionWarning,    &TStandardCaptions::CaptionError,
        &TStandardCaptions::CaptionErrorUpper, &TStandardCaptions::CaptionApply,
        &TStandardCaptions::CaptionAbout,      &TStandardCaptions::CaptionInputError,
        &TStandardCaptions::CaptionDialogHelp, &TStandardCaptions::CaptionMessage,
        &TStandardCaptions::CaptionAttention,  &TStandardCaptions::CaptionHelp,
        &TStandardCaptions::CaptionNextStep,   &TStandardCaptions::CaptionNext,
        &TStandardCaptions::CaptionPrevious,
    };
    const char* german[] = {"JA",          "NEIN",       "Abbruch",    "Frage", "Warnung",
                            "Fehler",      "FEHLER",     "Übernehmen", "über",  "Eingabefehler",
                            "Dialoghilfe", "Mitteilung", "Achtung",    "Hilfe", "Weiter",
                            "Nächster",    "Voriger"};
    const char* english[] = {"Yes",         "No",          "Cancel",    "Question", "Warning",
                             "Error",       "ERROR",       "Apply",     "about",    "Input Error",
                             "Dialog Help", "Information", "Attention", "Help",     "Next Step",
                             "Next",        "Previous"};
    for (int round = 0; round < 2; ++round) {  // German at start, and after English again
        // The captions are held in Windows-1252 and the literals here are UTF-8, hence the
        // conversion; the English texts are plain ASCII and need none.
        for (std::size_t i = 0; i < std::size(fields); ++i)
            EXPECT_EQ((StandardCaptions.*fields[i]).view(), Cp1252(german[i])) << german[i];
        SetCaptionLanguage(7);
        for (std::size_t i = 0; i < std::size(fields); ++i)
            EXPECT_EQ((StandardCaptions.*fields[i]).view(), english[i]) << english[i];
        SetCaptionLanguage(0);
    }
}

TEST_F(CaptionsTest, YesNoTextsFollowTheLanguage) {
    EXPECT_EQ(YesNoStr(1), "JA");
    EXPECT_EQ(YesNoStr(0), "NEIN");
    // Any value but 0 counts as yes, negative ones included.
    EXPECT_EQ(YesNoStr(-3), "JA");
    EXPECT_EQ(BoolToYesNoStr(false), "NEIN");
    SetCaptionLanguage(1);
    EXPECT_EQ(YesNoStr(1), "Yes");
    EXPECT_EQ(BoolToYesNoStr(false), "No");
    SetCaptionLanguage(0);
    EXPECT_EQ(YesNoStr(1), "JA");
    // YesNoStr reads the caption at each call and cuts it to 10 characters.
    StandardCaptions.CaptionYes = "Selbstverständlich";  // longer than 10
    EXPECT_EQ(YesNoStr(1), "Selbstvers");
}

TEST_F(CaptionsTest, StrToYesNoReadsTheCurrentCaptions) {
    const struct {
        int language;
        const char* text;
        bool ok;
        int value;
    } cases[] = {
        {0, "ja", true, 1},           {0, "  nein ", true, 0}, {0, "NEIN", true, 0},
        {0, "Yes", false, 0},         {0, "jaa", false, 0},    {0, "", false, 0},
        {0, "         ja", false, 0},  // cut to 10 characters before trimming
        {1, "YES", true, 1},          {1, " no", true, 0},     {1, "ja", false, 0},
    };
    for (const auto& c : cases) {
        SetCaptionLanguage(c.language);
        // The value is 0 both for "no" and for unreadable text, so ok tells them apart; it starts
        // out wrong to prove it gets set.
        bool ok = !c.ok;
        EXPECT_EQ(StrToYesNo(c.text, ok), c.value) << c.text;
        EXPECT_EQ(ok, c.ok) << "'" << c.text << "' in language " << c.language;
    }
}

}  // namespace
}  // namespace valdoran
