/*
 * Checks the start-up of the global drawing environment and the helpers around it: system
 * description, centring, resolution, mouse messages and help. InitEnvironment turns the desktop
 * facts into Environment and also sets the palette and the date locale, so tests spoil those first
 * to see them replaced. Help calls go out through hooks, and message boxes are recorded in a
 * shared list instead of shown.
 */
#include "foundation/drawing/environment.h"

#include <gtest/gtest.h>

#include "foundation/drawing/drawing_fixture.h"
#include "foundation/messages/messages.h"
#include "foundation/time/date_locale.h"

#include <vector>

namespace valdoran {
namespace {

using EnvironmentTest = testing_support::DrawingTest;

TEST_F(EnvironmentTest, StartUpTakesTheDesktopAndSetsUpThePalette) {
    // The fixture has already filled the palette; emptying it proves that InitEnvironment fills it
    // again.
    ColorPalette = {};
    TDesktopFacts facts;
    facts.screenWidth = 1281;
    facts.screenHeight = 1023;
    facts.vScrollThumb = 17;
    InitEnvironment(facts);
    EXPECT_EQ(Environment.ScreenWidth, 1281);
    // Odd sizes are halved by integer division: 1281 gives 640 and 1023 gives 511. The quarter of
    // 17 is likewise 4.
    EXPECT_EQ(Environment.HalfScreenWidth, 640);
    EXPECT_EQ(Environment.DrawAreaHeight, 1023);
    EXPECT_EQ(Environment.HalfDrawAreaHeight, 511);
    EXPECT_EQ(Environment.VScrollThumbQuarter, 4);
    EXPECT_EQ(Extended(Environment.DialogScaleY), 1);
    EXPECT_EQ(Environment.WindowsPlatform, 2u);
    EXPECT_EQ(GetIndexColor(9), MakeColorRef(166, 202, 240));
    EXPECT_EQ(GetWindowsVersion().text.rfind("Version ", 0), 0u);
}

// The system information names this system: the kernel as uname gives it
// and the distribution from its os-release file.
TEST_F(EnvironmentTest, TheSystemIsDescribedByItsKernelAndDistribution) {
    // PRETTY_NAME wins over the other entries; without it NAME is followed by VERSION if there is
    // one. Quotes of either kind, escapes and a carriage return at the line end are removed, and a
    // text without a name gives an empty result.
    const struct {
        const char* text;
        const char* name;
    } cases[] = {
        {"NAME=\"Ubuntu\"\nVERSION=\"24.04.1 LTS (Noble Numbat)\"\nPRETTY_NAME=\"Ubuntu 24.04.1 LTS\"\n",
         "Ubuntu 24.04.1 LTS"},
        {"NAME=Fedora\r\nVERSION='40 (Workstation Edition)'\r\n", "Fedora 40 (Workstation Edition)"},
        {"# a comment\nPRETTY_NAME=\"Debian \\\"bookworm\\\"\"", "Debian \"bookworm\""},
        {"NAME=Arch Linux\n", "Arch Linux"},
        {"ID=unknown\n", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(OsReleaseName(c.text), c.name) << c.text;

    const TSystemDescription system = DescribeSystem();
    // rfind with position 0 can match at the start alone, so this tests the prefix.
    EXPECT_EQ(system.kernel.rfind("Linux ", 0), 0u) << system.kernel;
    for (const std::string& text : {system.kernel, system.distribution})
        EXPECT_EQ(text.find("Windows"), std::string::npos) << text;
}

TEST_F(EnvironmentTest, CentringNeverGoesLeftOfTheArea) {
    const TRect parent{0, 0, 300, 200};
    // The free space is split in half: (300 - 100) / 2 = 100 and (200 - 50) / 2 = 75. A width of
    // 400 would give -50 and is held at 0.
    EXPECT_EQ(CentreOffsets(&parent, 100, 50), (TPoint{100, 75}));
    EXPECT_EQ(CentreOffsets(&parent, 400, 50), (TPoint{0, 75}));
    // Without a parent the area is 1024 by 768: (1024 - 24) / 2 = 500 and (768 - 8) / 2 = 380.
    EXPECT_EQ(CentreOffsets(nullptr, 24, 8), (TPoint{500, 380}));
    EXPECT_EQ(ProcOrdinal(2, 3), 35);
}

TEST_F(EnvironmentTest, AZeroResolutionDividesNothingByZero) {
    TReal6 x, y;
    // 2000 pixels over 200 mm make 10 per mm. The height of 0 mm cannot be divided by, so y falls
    // back to 96 pixels per inch of 25.4 mm.
    GetPixelsPerMm(TDeviceSize{2000, 1000, 200, 0}, x, y);
    EXPECT_EQ(Extended(x), 10);
    EXPECT_NEAR(double(Extended(y)), 96 / 25.4, 1e-6);
    EXPECT_EQ(MmToPixels(20, 10), 200);
    EXPECT_EQ(MmToPixels(20, 0), 0);
    EXPECT_EQ(Extended(PixelsToMm(100, 0)), 0);
    EXPECT_EQ(Extended(PixelsToMm(100, 4)), 25);
}

TEST_F(EnvironmentTest, MouseMessagesAndHelp) {
    bool left = false, right = false, middle = false;
    // 0x13 combines the Windows button bits 1 for left, 2 for right and 0x10 for middle.
    GetMouseButtons3(0x13, left, right, middle);
    EXPECT_TRUE(left && right && middle);
    int x = 0, y = 0;
    // The low word holds x, 0x10 = 16, and the high word y, 0x20 = 32.
    GetMousePos(0x00200010, x, y);
    EXPECT_EQ(x, 16);
    EXPECT_EQ(y, 32);

    // The list of boxes is shared by the whole program, so entries from earlier code are removed
    // before counting.
    HeadlessBoxes().Clear();
    ShowHelpContext(0);
    EXPECT_TRUE(HeadlessBoxes().shown.empty());
    ShowHelpContext(7);
    ASSERT_EQ(HeadlessBoxes().shown.size(), 1u);
    EXPECT_EQ(HeadlessBoxes().shown[0].text, "No help");
    // A hook that returns true has dealt with the request, so no second box is added.
    HelpContextHook = [](int context) { return context == 7; };
    ShowHelpContext(7);
    HelpContextHook = nullptr;
    EXPECT_EQ(HeadlessBoxes().shown.size(), 1u);
}

TEST_F(EnvironmentTest, HelpFileCallsReachTheHelpSystemWithTheirCommands) {
    struct Call {
        std::uintptr_t window;
        std::string file;
        std::uint32_t command;
        std::string keyword;
    };
    std::vector<Call> calls;
    HelpSystemHook = [&calls](std::uintptr_t window, const std::string& file,
                              std::uint32_t command, const std::string& keyword) {
        calls.push_back({window, file, command, keyword});
    };
    std::string name = "C:\\HILFE\\PROJEKT.HLP";
    ShowHelpKeyword(5, name, "Ventil");
    ShowHelpFile(5, name);
    name = "weg";  // the help system's copy outlives the caller's text
    CloseHelpFile(0, "C:\\HILFE\\PROJEKT.HLP");
    // The hook refers to the local vector calls and must not stay installed after this test.
    HelpSystemHook = nullptr;
    ShowHelpFile(0, "OHNE.HLP");  // no help system: nothing, no box

    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].command, HELP_KEY);
    EXPECT_EQ(calls[0].keyword, "Ventil");
    EXPECT_EQ(calls[0].window, 5u);
    EXPECT_EQ(calls[1].command, kHelpContents);
    EXPECT_EQ(calls[1].file, "C:\\HILFE\\PROJEKT.HLP");
    EXPECT_EQ(calls[2].command, HELP_QUIT);
    EXPECT_TRUE(calls[2].keyword.empty());
    // The file name is kept even when no help system is there to receive the call.
    EXPECT_EQ(HelpFileName(), "OHNE.HLP");
}

TEST_F(EnvironmentTest, TheStartUpSetsTheGermanLocaleFirst) {
    SystemDateTimeLocale().shortDateFormat = "yyyy-mm-dd";
    SystemDateTimeLocale().longMonthNames[0] = "January";
    InitEnvironment(TDesktopFacts{});
    EXPECT_EQ(Environment.localeId, kGermanLocaleId);
    // A Windows language identifier holds the primary language in its low ten bits and the
    // sublanguage above them, so German, 0x0407, splits into 7 and 1.
    EXPECT_EQ(Environment.primaryLanguage, 7);
    EXPECT_EQ(Environment.subLanguage, 1);
    EXPECT_EQ(SystemDateTimeLocale().shortDateFormat, GermanDateTimeLocale().shortDateFormat);
    EXPECT_EQ(SystemDateTimeLocale().longMonthNames[0], "Januar");
}

}  // namespace
}  // namespace valdoran
