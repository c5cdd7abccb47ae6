// Building main menus, pull-downs and popups from a catalogue.
#include "ui/framework/menu_builder.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "foundation/text/cp1252.h"

namespace valdoran {
namespace {

// A small catalogue: 1 is a main menu, 20 a submenu holding a radio
// submenu 21, 30 holds only submenus, 99 is empty.
int TestCatalogue(int menuNumber, TMenuItemDefs& entries) {
    TPulldownDefRec def;
    TMenuIconArray icons{};
    // Each Add call moves n on to the entry it has just filled, so a def.flags[n] line applies to
    // the entry directly above it and has to stay there.
    int n = 0;
    switch (menuNumber) {
        case 1:
            AddPulldownSubmenu(n, 20, "&Projekt", def);
            AddPulldownOption(n, 210, "Ausführen"_cp, def, "");
            // Number 99 has no case below and therefore yields a menu with no entries.
            AddPulldownSubmenu(n, 99, "&Leer", def);
            AddPulldownSubmenu(n, 22, "&Gesperrt", def);
            def.flags[n] |= kMenuOptDisabled;
            break;
        case 20:
            AddPulldownOption(n, 130, "&Neu..", def, "");
            AddPulldownSeparator(n, def);
            AddPulldownOption(n, 1, "&Beenden", def, "");
            def.flags[n] |= kMenuOptChecked;
            AddPulldownSubmenu(n, 21, "&Sprache", def);
            // The flag is set on the submenu option but takes effect on the entries of menu 21,
            // which both become radio items.
            def.flags[n] |= kMenuOptRadio;
            AddPulldownOption(n, 300, "Auto-Def.-Box ein/aus", def, "");
            def.flags[n] |= kMenuOptMarked;
            break;
        case 21:
            AddPulldownOption(n, 40, "Deutsch", def, "");
            AddPulldownOption(n, 41, "English", def, "");
            break;
        case 30:
            AddPulldownSubmenu(n, 20, "A", def);
            AddPulldownSubmenu(n, 21, "B", def);
            break;
        default:
            break;
    }
    def.count = std::uint8_t(n);
    return MakeMenuItemDefs(def, icons, entries);
}

TEST(MenuBuilderTest, MainMenuWithSubmenusSeparatorsAndMarks) {
    std::vector<int> clicked;
    auto menu =
        BuildMainMenu(1, TestCatalogue, [&](TMenuItem& item) { clicked.push_back(item.tag); });
    TMenuItem& bar = menu->Items();
    // ASSERT stops the test here on a wrong count, before the entries are reached by index.
    ASSERT_EQ(bar.Count(), 4);

    TMenuItem& projekt = bar.Item(0);
    // The builder adds a sign to some captions: » for a submenu, C for a checked option and A for
    // a marked one, which switches its own check mark when clicked.
    EXPECT_EQ(projekt.Caption(), "&Projekt»"_cp);
    // rfind with position 0 looks at the start of the name only, so whatever follows "Pulldown" is
    // left open.
    EXPECT_EQ(projekt.name.rfind("Pulldown", 0), 0u);
    ASSERT_EQ(projekt.Count(), 5);
    EXPECT_TRUE(projekt.Item(1).IsSeparator());
    EXPECT_EQ(projekt.Item(2).Caption(), "&Beenden C");
    EXPECT_TRUE(projekt.Item(2).Checked());
    TMenuItem& sprache = projekt.Item(3);
    ASSERT_EQ(sprache.Count(), 2);
    EXPECT_TRUE(sprache.Item(0).Radio());
    EXPECT_TRUE(sprache.Item(1).Radio());
    EXPECT_EQ(projekt.Item(4).Caption(), "Auto-Def.-Box ein/aus A");
    EXPECT_TRUE(projekt.Item(4).AutoCheck());

    // The option's code serves as tag and as help context, and the hint equals the caption.
    EXPECT_EQ(bar.Item(1).tag, 210);
    EXPECT_EQ(bar.Item(1).helpContext, 210);
    EXPECT_EQ(bar.Item(1).Hint(), "Ausführen"_cp);

    // An empty menu holds one blank entry.
    ASSERT_EQ(bar.Item(2).Count(), 1);
    EXPECT_EQ(bar.Item(2).Item(0).Caption(), " ");

    // A disabled submenu option is a plain, disabled entry.
    EXPECT_EQ(bar.Item(3).Count(), 0);
    EXPECT_FALSE(bar.Item(3).Enabled());

    projekt.Item(0).Click();
    bar.Item(3).Click();  // disabled: no click
    projekt.Item(4).Click();
    // Three entries were clicked, but the disabled one never reached the handler.
    EXPECT_EQ(clicked, (std::vector<int>{130, 300}));
    EXPECT_TRUE(projekt.Item(4).Checked());  // the switch checks itself
}

TEST(MenuBuilderTest, FindAndCheckByCode) {
    auto menu = BuildMainMenu(1, TestCatalogue, {});
    TMenuItem* beenden = FindMenuItemByCode(menu.get(), 1);
    ASSERT_NE(beenden, nullptr);
    EXPECT_EQ(beenden->Caption(), "&Beenden C");
    // The search goes down through nested menus: 41 lies in menu 21, which hangs in menu 20 below
    // the bar.
    EXPECT_EQ(FindMenuItemByCode(menu.get(), 41)->Caption(), "English");
    EXPECT_EQ(FindMenuItemByCode(menu.get(), 20), nullptr);  // a pull-down is not compared
    EXPECT_EQ(FindMenuItemByCode(nullptr, 1), nullptr);

    SetMainMenuChecked(menu.get(), 41, true);
    EXPECT_TRUE(FindMenuItemByCode(menu.get(), 41)->Checked());
    SetMenuItemChecked(menu.get(), 12345, true);  // no entry: nothing
    SetMenuItemChecked(nullptr, 41, true);
}

TEST(MenuBuilderTest, PopupsKeepPlainEntriesOnly) {
    // Menu 20 has five entries. Without the submenu option four remain, and the option with code
    // 300 moves up from index 4 to 3.
    auto popup = BuildPopupFromCatalogue(TestCatalogue, 20, false, {});
    EXPECT_EQ(popup->name, "pum20");
    ASSERT_EQ(popup->Items().Count(), 4);  // the submenu option is left out
    EXPECT_EQ(popup->Items().Item(3).tag, 300);

    // Menu 30 has nothing but submenus, so after leaving them out the popup gets the same single
    // blank entry as an empty menu.
    auto onlySubmenus = BuildPopupFromCatalogue(TestCatalogue, 30, false, {});
    ASSERT_EQ(onlySubmenus->Items().Count(), 1);
    EXPECT_EQ(onlySubmenus->Items().Item(0).Caption(), " ");
}

TMenuItemDefRec PictureEntry() {
    TMenuItemDefRec e = BlankMenuItemDef();
    e.code = 77;
    // The two picture numbers count differently: imageIndex 0 is the first picture of the icon
    // list, while icon 2 stands for bitmap 2 - 1 = 1.
    e.icon = 2;
    e.imageIndex = 0;
    e.caption = "Bild";
    return e;
}

// Menu 5: a plain entry with icon 2 and a submenu (6) holding one with icon
// 2 too; both name picture 0 of the icon list.
int PictureCatalogue(int menuNumber, TMenuItemDefs& entries) {
    if (menuNumber != 5 && menuNumber != 6) return 0;
    // Entries are filled from index 1, and the return value is the number of the last one.
    entries[1] = PictureEntry();
    if (menuNumber == 6) return 1;
    entries[2] = BlankMenuItemDef();
    entries[2].submenu = 6;
    entries[2].caption = "Unter";
    return 2;
}

TEST(MenuBuilderTest, PlainMainMenuEntriesTakeNoBitmapOfTheirOwn) {
    // Each picture has a different width, so the width alone tells where an entry got its picture:
    // 16 from the icon list, 20 or 24 from the bitmaps.
    const std::vector<TBitmap> icons{TBitmap(16, 16)};
    const std::vector<TBitmap> bitmaps{TBitmap(20, 20), TBitmap(24, 24)};
    // Only the addresses of the two vectors are stored, so both must still exist when a menu is
    // built from them.
    const TMenuImages images{&icons, &bitmaps};
    std::vector<int> clicked;
    const TMenuClickHandler onClick = [&](TMenuItem& item) { clicked.push_back(item.tag); };

    auto plain = CreatePlainMenuItem(PictureEntry(), onClick, images);
    ASSERT_TRUE(plain->Icon().has_value());
    EXPECT_EQ(plain->Icon()->Width(), 16);  // the icon list's picture
    EXPECT_EQ(plain->tag, 77);
    plain->Click();
    EXPECT_EQ(clicked, std::vector<int>{77});

    auto menu = BuildMainMenu(5, PictureCatalogue, onClick, images);
    TMenuItem& bar = menu->Items();
    ASSERT_EQ(bar.Count(), 2);
    ASSERT_TRUE(bar.Item(0).Icon().has_value());
    EXPECT_EQ(bar.Item(0).Icon()->Width(), 16);
    // A pull-down's entry gets its own copy of bitmap (icon - 1).
    ASSERT_EQ(bar.Item(1).Count(), 1);
    ASSERT_TRUE(bar.Item(1).Item(0).Icon().has_value());
    // Icon 2 picks bitmaps[1], which is 24 wide. The same record placed directly in the bar kept
    // the 16 of the icon list, so the place in the menu decides.
    EXPECT_EQ(bar.Item(1).Item(0).Icon()->Width(), 24);
}

// Logs the name of each action in the order of the calls and changes no text, so a test can
// compare the whole sequence at once.
class FakeMemo : public IMemoActions {
  public:
    std::vector<std::string> done;
    void Copy() override { done.push_back("copy"); }
    void Paste() override { done.push_back("paste"); }
    void SelectAll() override { done.push_back("all"); }
    void Undo() override { done.push_back("undo"); }
    void Replace() override { done.push_back("replace"); }
};

TEST(MenuBuilderTest, MemoPopupActsOrHandsToHost) {
    FakeMemo memo;
    std::vector<int> host;
    // The host callback gets the code of an entry that the popup does not carry out on the memo
    // itself.
    auto popup = BuildMemoPopup(memo, [&](int code, IMemoActions&) { host.push_back(code); });
    ASSERT_EQ(popup->Items().Count(), 6);
    for (int i = 0; i < 6; ++i) popup->Items().Item(i).Click();
    // Six clicks give five memo actions and one code for the host, so each entry goes to exactly
    // one of the two.
    EXPECT_EQ(memo.done, (std::vector<std::string>{"copy", "paste", "all", "undo", "replace"}));
    EXPECT_EQ(host, std::vector<int>{85});
}

}  // namespace
}  // namespace valdoran
