// The menu catalogue: every menu of a new project against the golden
// listing, and the rules that follow the program state.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/text/cp1252.h"
#include "foundation/messages/messages.h"
#include "foundation/text/text_hooks.h"
#include "ui/mainwindow/menus/menu_catalogue.h"
#include "ui/mainwindow/menus/menu_listing.h"
#include "ui/mainwindow/menus/menu_state.h"

namespace valdoran {
namespace {

// Fetches menus from the catalogue as the menu builder does and checks their options without
// opening a window. A test puts functions into MenuState() that stand for the program state,
// fetches a menu with Entries() or Find(), and reads the options through Entry(), Caption() and
// Hint(). Both fetching calls refill the same buffer, so what is read belongs to the menu fetched
// last. The menu state, the close switch and the hooks are global, which is why the fixture resets
// them around each test. One test compares the full listing with a golden file, while the others
// pin single rules.
std::filesystem::path GoldenPath() {
    return std::filesystem::path(VALDORAN_MAINWINDOW_TESTS_DIR) / "menus" / "golden" / "menus.txt";
}

std::string ReadWhole(const std::filesystem::path& path) {
    // Binary mode keeps the line ends as they are, so the comparison is exact byte by byte. A file
    // that can't be opened gives an empty string, which the golden test reports as a failure of
    // its own.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class MenuCatalogueTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetMenuState();
        MenuCloseSwitch = false;
        InstallMessageBoxes(nullptr);
        HeadlessBoxes().Clear();
    }
    void TearDown() override {
        ResetMenuState();
        MenuCloseSwitch = false;
        // Takes back the translation hook that the history test installs.
        ResetTextHooks();
        // A listener may hold a reference to a local variable of its test, so it must not outlive
        // that test.
        MessageListener = nullptr;
    }

    // Switches on besides the defaults of a new project.
    void SwitchOn(std::vector<TMenuSwitch> on) {
        // The list is copied into the function, which lives on after this call. Switches outside
        // the list keep their default, so this can turn switches on but not off. A second call
        // replaces the first.
        MenuState().switchOn = [on](TMenuSwitch sw) {
            for (TMenuSwitch s : on)
                if (s == sw) return true;
            return DefaultMenuSwitch(sw);
        };
    }

    // Entries of a menu as the builder gets them.
    int Entries(int menu) { return GetMenuDefinition(menu, entries_); }
    // Options count from 1, and the number is used as the index directly.
    const TMenuItemDefRec& Entry(int n) const { return entries_[std::size_t(n)]; }
    // Converted to UTF-8 so that umlauts compare equal to the literals in this source.
    std::string Caption(int n) const { return Utf8(Entry(n).caption.view()); }
    std::string Hint(int n) const { return Utf8(Entry(n).hint.view()); }
    // The option with the code, 0 when the menu has none.
    int Find(int menu, int code) {
        // Fetches the menu itself, so afterwards Entry() refers to this menu. The first option
        // with the code wins.
        const int count = Entries(menu);
        for (int n = 1; n <= count; ++n)
            if (Entry(n).code == code) return n;
        return 0;
    }

    TMenuItemDefs entries_;
};

// Regenerate after a deliberate change with VALDORAN_UPDATE_GOLDEN=1; then
// read the difference line by line before committing it.
TEST_F(MenuCatalogueTest, EveryMenuOfANewProjectMatchesTheGoldenListing) {
    // Covers the whole range of menu numbers, so an option added to any menu shows up as a
    // difference.
    const std::string listing = testing_support::MenuListing(0, kLastMenuNumber);
    // Any value of the variable counts, even 0. The temporary stream is closed at the end of the
    // statement, so the read below gets the complete new file and the comparison then holds by
    // itself.
    if (std::getenv("VALDORAN_UPDATE_GOLDEN")) std::ofstream(GoldenPath(), std::ios::binary) << listing;
    const std::string golden = ReadWhole(GoldenPath());
    ASSERT_FALSE(golden.empty()) << GoldenPath();
    EXPECT_EQ(listing, golden);
}

TEST_F(MenuCatalogueTest, MainMenuAndStandardLayoutAsTheBuilderGetsThem) {
    const int count = Entries(kMenuMain);
    std::vector<std::string> captions;
    for (int n = 1; n <= count; ++n) captions.push_back(Caption(n));
    EXPECT_EQ(captions, (std::vector<std::string>{"&Projekt»", "Ausführen", "Projektdaten»",
                                                  "Darstellung»", "Prozess»", "Projektelemente»",
                                                  "Systemdaten»", "Info»", "Hilfe»"}));
    EXPECT_EQ(Entry(1).submenu, 55);
    EXPECT_EQ(Entry(2).code, 210);
    EXPECT_EQ(Entry(9).submenu, 86);
    EXPECT_EQ(Entry(9).icon, 38);

    // The number of options is also the number of the last one, here the context help.
    const int layout = Entries(kMenuStandardLayout);
    EXPECT_EQ(Caption(layout), "Kontexthilfe F1");
    EXPECT_EQ(Entry(1).icon, 39);
    EXPECT_TRUE(Entry(2).enabled);
    EXPECT_FALSE(Entry(4).enabled);  // NeuKopie: no text variable yet
    EXPECT_EQ(Entry(7).submenu, 0);  // a disabled submenu opens nothing

    // Called to fill the buffer; the count isn't needed.
    Entries(27);
    EXPECT_EQ(Caption(2), "-");
    // Numbers without a menu give no options and no error.
    EXPECT_EQ(Entries(12345), 0);
    EXPECT_EQ(Entries(9), 0);
}

TEST_F(MenuCatalogueTest, CaptionsAndHintsCarryTheElementCounts) {
    // Lists not named here count 0, and that is shown too, as "&Monitor (0)".
    MenuState().count = [](TMenuList list) {
        switch (list) {
            case mlVariables: return 3;
            case mlConditions: return 12;
            case mlFunctionPool: return 2;
            case mlStartProfiles: return 1;
            default: return 0;
        }
    };
    SwitchOn({msSystemEditing, msProfileMenu});
    struct Case {
        int menu, code;
        const char* caption;
        const char* hint;
    };
    // The counts have no common form: most stand in brackets, the function pool has a bare 2, and
    // some hints leave the count out.
    const Case cases[] = {
        {15, 60, "&Variable (3)", "Öffnet das Variablenfenster (3)"},
        {51, 65, "Bedingungen (12)", "Öffnet das Bedingungs-Fenster (12)"},
        {17, 196, "&Monitor (0)", "Ruft das Monitorvariablenmenü auf"},
        {52, 405, "&Funktionenpool 2", "Die Funktionen des Funktionenpools zeigen"},
        {50, 418, "vorab geladene Profile (1)..", "Liste der vorab zu ladenden Profile editieren (1)"},
    };
    for (const Case& c : cases) {
        const int n = Find(c.menu, c.code);
        // Has to stop the test, because 0 is no option that Entry() could show.
        ASSERT_NE(n, 0) << c.menu << " " << c.code;
        EXPECT_EQ(Caption(n), c.caption) << c.menu;
        EXPECT_EQ(Hint(n), c.hint) << c.menu;
    }
}

TEST_F(MenuCatalogueTest, OptionsOnASelectedElementWaitForTheirList) {
    struct Case {
        int menu, code;
        TMenuList list;
    };
    const Case cases[] = {
        {14, 117, mlVariables},     {130, 112, mlIOVariables},  {141, 113, mlFunctions},
        {142, 236, mlProcedures},   {143, 112, mlConditions},   {144, 734, mlStatements},
        {48, 425, mlTextVariables}, {125, 749, mlVisuElements}, {231, 711, mlIOCards},
        {53, 842, mlHistoryFileLines},
    };
    for (const Case& c : cases) {
        ResetMenuState();
        const int n = Find(c.menu, c.code);
        ASSERT_NE(n, 0) << c.menu << " " << c.code;
        EXPECT_FALSE(Entry(n).enabled) << c.menu << " " << c.code;
        // Only the list of this case gets an element, so an option that waits for a different list
        // stays disabled and fails.
        MenuState().count = [list = c.list](TMenuList l) { return l == list ? 1 : 0; };
        // The enabled state is worked out when the menu is fetched, so it is fetched again. The
        // option keeps its number n, as waiting disables it but doesn't remove it.
        Entries(c.menu);
        EXPECT_TRUE(Entry(n).enabled) << c.menu << " " << c.code;
    }
    // The new option never waits.
    ResetMenuState();
    EXPECT_TRUE(Entry(Find(14, 111)).enabled);
}

TEST_F(MenuCatalogueTest, OptionsOfOtherStatesFollowTheirSwitch) {
    struct Case {
        int menu, code;
        TMenuSwitch sw;
        // False marks an option that disappears when the switch goes on. In menu 138 the two kinds
        // replace each other: 986 is there while the run is paused, 985 while it isn't.
        bool presentWhenOn;
    };
    const Case cases[] = {
        {53, 956, msToolMenus, true},        {53, 776, msToolMenus, false},
        {88, 743, msToolMenus, false},       {150, 113, msToolMenus, true},
        {93, 800, msModem, true},            {64, 910, msOpenGL, true},
        {137, 261, msRunValues, true},       {137, 247, msRunProtocol, true},
        {138, 986, msRunPaused, true},       {138, 985, msRunPaused, false},
        {55, 130, msNewProjectAllowed, true}, {150, 110, msUserRunMenu, true},
        {170, 34, msProgramLanguages, true}, {86, 169, msProjectHelp, true},
        {44, 355, msUserVariableMenu, true}, {70, 547, msIOCardsPresent, true},
        // The author's editing options, and the IO cards and IO variables,
        // which a new project offers before its first card.
        {23, 154, msProcessCommands, true},  {23, 150, msProcessCommands, true},
        {52, 184, msSystemEditing, true},    {50, 454, msStorageMenu, true},
        {54, 879, msCodeTools, true},        {58, 290, msControlPanelMenu, true},
        {50, 871, msProjectTranslation, true}, {50, 751, msUserProgramSimulation, true},
        {58, 907, msTitleTests, true},       {89, 243, msSlaveProjectActive, true},
        {51, 61, msUserProgramMode, false},  {50, 185, msUserProgramMode, false},
    };
    for (const Case& c : cases) {
        for (bool on : {false, true}) {
            // Forces only the switch of this case and leaves the others at their defaults, so a
            // difference can only come from it.
            MenuState().switchOn = [c, on](TMenuSwitch sw) {
                return sw == c.sw ? on : DefaultMenuSwitch(sw);
            };
            // The option must be present exactly when the switch has the value that shows it. For
            // 138 and 985 that is off: with on false both sides are true, with on true both are
            // false.
            EXPECT_EQ(Find(c.menu, c.code) != 0, on == c.presentWhenOn)
                << c.menu << " " << c.code << " switch " << on;
        }
    }
}

TEST_F(MenuCatalogueTest, UserProgramModeHasItsHelpAndNoSaving) {
    SwitchOn({msUserProgramMode});
    // The checks on the main menu come before the calls of Find(), which overwrite the buffer with
    // menu 55.
    const int count = Entries(kMenuMainUserProgram);
    EXPECT_EQ(Caption(1), "Projekt»");
    EXPECT_EQ(Caption(count), "&Hilfe»");
    EXPECT_EQ(Entry(count).submenu, 88);
    EXPECT_EQ(Entry(count).icon, 38);
    EXPECT_EQ(Find(55, 132), 0);
    EXPECT_EQ(Find(55, 133), 0);
    EXPECT_NE(Find(55, 131), 0);
    const int list = Entries(141);  // a window menu too gets the user's help
    EXPECT_EQ(Entry(list).submenu, 88);
}

TEST_F(MenuCatalogueTest, TheCloseSwitchServesOneMenuOnly) {
    // The next menu fetched uses the switch up. Option 1 of menu 137 is "Schliessen" this once and
    // "Zurück" again at the second fetch.
    MenuCloseSwitch = true;
    Entries(137);
    EXPECT_EQ(Caption(1), "Schliessen");
    EXPECT_EQ(Hint(1), "Das Fenster schließen");
    EXPECT_EQ(Entry(1).code, 100);
    EXPECT_FALSE(MenuCloseSwitch);
    Entries(137);
    EXPECT_EQ(Caption(1), "Zurück");
    EXPECT_EQ(Hint(1), "Zurück zum aufrufenden Menü");

    MenuCloseSwitch = true;  // a menu that overwrites option 1 clears it too
    Entries(14);
    EXPECT_EQ(Caption(1), "&Minimieren");
    EXPECT_FALSE(MenuCloseSwitch);
}

TEST_F(MenuCatalogueTest, MoreThanTwentyFiveOptionsAreReportedAndCut) {
    std::vector<std::string> shown;
    MessageListener = [&](const std::string& text) { shown.push_back(text); };
    // Thirty names are five more than a menu can hold. The menu is cut to 25 options, and the
    // single message names the menu, the wanted number and the limit: 29, 30, 25.
    MenuState().processNames = [] {
        std::vector<std::string> names;
        for (int p = 1; p <= 30; ++p) names.push_back("P" + std::to_string(p));
        return names;
    };
    EXPECT_EQ(Entries(29), 25);
    EXPECT_EQ(Entry(25).code, 455);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "29 30 25 ozahl>maxmenoptzahl");

    shown.clear();
    // The edge case: exactly 25 names fit, so nothing may be reported.
    MenuState().processNames = [] { return std::vector<std::string>(25, "P"); };
    EXPECT_EQ(Entries(29), 25);
    EXPECT_TRUE(shown.empty());
}

TEST_F(MenuCatalogueTest, OnlyWindowMenusWithOptionsGetTheHelpOption) {
    struct Case {
        int menu;
        int lastCode;  // code of the last option
        bool submenu;
    };
    const Case cases[] = {
        {18, 757, false},   // a submenu keeps its own help options
        {41, 157, false},   // a submenu gets none
        {170, 86, true},    // the main menu: the help submenu
        {178, 92, false},   // any other window menu: context help
        {1, 92, false},     // flow-chart menus lie below 11
        {138, 998, false},  // the run menu: only while switched on
    };
    for (const Case& c : cases) {
        const int count = Entries(c.menu);
        // Entry(count) needs at least one option, so an empty menu ends the test here.
        ASSERT_GT(count, 0) << c.menu;
        EXPECT_EQ(Entry(count).code, c.lastCode) << c.menu;
        EXPECT_EQ(Entry(count).submenu != 0, c.submenu) << c.menu;
    }
    Entries(178);
    // The inner call fills the buffer and returns the number of the last option, whose hint is
    // then read.
    EXPECT_EQ(Hint(Entries(178)), "auf das gegenwärtige Menü bezogene Hilfe anzeigen");
    SwitchOn({msRunMenuHelp});
    EXPECT_EQ(Entry(Entries(138)).code, 92);
}

TEST_F(MenuCatalogueTest, TheProjectMenuListsTheHistoryFromTheLastEntryUntranslated) {
    MenuState().history = [] {
        return std::vector<TMenuHistoryEntry>{{"ALT", "Erstes"}};
    };
    EXPECT_EQ(Entries(55), 9);  // one entry: no history; a submenu: no help
    // Three entries add four options to the nine: a separator and one per project. They are listed
    // backwards, but the code keeps the place in the history: "NEU" is third and has 603 in option
    // 11, "ALT" is first and has 601 in option 13.
    MenuState().history = [] {
        return std::vector<TMenuHistoryEntry>{{"ALT", "Erstes"}, {"MITTE", ""}, {"NEU", "Drittes"}};
    };
    // The brackets show which texts went through the translation. Project names and their hints
    // must come out without them.
    TranslateHook = [](std::string_view text) { return "[" + std::string(text) + "]"; };
    TranslationActive = true;
    const int count = Entries(55);
    ASSERT_EQ(count, 13);
    EXPECT_EQ(Caption(1), "[&Neu..]");
    EXPECT_EQ(Entry(6).code, 95);  // the Autoplay submenu
    EXPECT_EQ(Entry(7).code, 525);  // the undo of the last backup
    EXPECT_EQ(Caption(9), "[&Beenden]");
    EXPECT_EQ(Caption(10), "-");
    EXPECT_EQ(Entry(11).code, 603);
    EXPECT_EQ(Caption(11), "NEU");
    EXPECT_EQ(Hint(11), "Projekt Laden:Drittes");
    EXPECT_EQ(Entry(13).code, 601);
    EXPECT_EQ(Caption(13), "ALT");
    EXPECT_TRUE(TranslationActive);  // on again afterwards
    EXPECT_EQ(Caption(Find(137, 240)), "[Starten]");
}

TEST_F(MenuCatalogueTest, MenusMadeFromTheProgramState) {
    // Kind 1 is shown as Master and kind 2 as Slave.
    MenuState().programKind = [] { return std::uint8_t(1); };
    int n = Find(kMenuMain, 210);
    EXPECT_EQ(Caption(n), "Ausführen(Master)");
    TPulldownDefRec def;
    TMenuIconArray icons{};
    FillMenuDefinition(kMenuMain, def, icons);
    // Targets are indexed by option number: option 2 is "Ausführen", and it leads to the run menu
    // 137.
    EXPECT_EQ(def.targetMenus[2], 137);
    EXPECT_NE(Find(110, 212), 0);
    EXPECT_NE(Find(137, 717), 0);
    MenuState().programKind = [] { return std::uint8_t(2); };
    EXPECT_EQ(Caption(Find(kMenuMain, 210)), "Ausführen(Slave)");

    MenuState().ioCardTexts = [] { return std::vector<std::string>{"Karte A", "Karte B"}; };
    EXPECT_EQ(Entries(11), 2);
    EXPECT_EQ(Entry(2).code, 672);
    EXPECT_EQ(Caption(2), "Karte B");

    // A graph window brings its own code and caption, which must arrive unchanged.
    MenuState().graphWindows = [] {
        return std::vector<TMenuGraphWindow>{{622, "(2)Grafikfenster 2"}};
    };
    EXPECT_EQ(Entries(80), 1);
    EXPECT_EQ(Entry(1).code, 622);
    EXPECT_EQ(Caption(1), "(2)Grafikfenster 2");

    // The caption gets two dots appended to the name of the link.
    MenuState().webLinks = [] { return std::vector<std::string>{"Hersteller"}; };
    EXPECT_EQ(Entries(74), 1);
    EXPECT_EQ(Entry(1).code, 1040);
    EXPECT_EQ(Caption(1), "Hersteller..");

    // The options for the data sets are inserted among the fixed ones, so the numbers checked here
    // hold only for two data sets.
    MenuState().count = [](TMenuList l) { return l == mlPanelDataSets ? 2 : 0; };
    EXPECT_EQ(Entries(109), 11);
    EXPECT_EQ(Entry(5).code, 1001);
    EXPECT_EQ(Caption(5), "Datensatz 2");
    EXPECT_EQ(Hint(5), "Zeigt das Bedienfeld 2");
    EXPECT_EQ(Entry(7).code, 294);

    MenuState().dictionaryLanguage = [] { return std::string("English"); };
    EXPECT_EQ(Caption(Find(60, 371)), "English Satz-Wörterbuch bearbeiten");
    // A new language is made also while there is only one besides German;
    // the tools for several languages come with the second.
    EXPECT_NE(Find(60, 884), 0);
    EXPECT_EQ(Find(60, 826), 0);
    SwitchOn({msManyDictionaryLanguages});
    EXPECT_NE(Find(60, 884), 0);
    EXPECT_NE(Find(60, 826), 0);
}

}  // namespace
}  // namespace valdoran
