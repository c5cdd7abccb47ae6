// Menu entries: check marks, clicks, submenus, hints and icons.
#include <gtest/gtest.h>

#include <QMenuBar>
#include <memory>
#include <vector>

#include "foundation/text/cp1252.h"
#include "platform/application.h"
#include "platform/menus.h"
#include "platform/window.h"
#include "platform/qt_test_support.h"

namespace valdoran {
namespace {

using testing_support::Pump;

// Each kind of entry is clicked in two ways, by Click() and by Qt's action, and both must end with
// the same mark on the entry and on its action.
TEST(MenusTest, ClickingSetsTheCheckMarkByTheEntrysKind) {
    struct Case {
        bool checked, autoCheck;
        bool afterClick;
    };
    const Case cases[] = {
        {false, false, false},  // a plain entry gets no mark
        {true, false, true},    // a checked entry keeps its mark: its command sets it
        {false, true, true},    // an on/off switch toggles
        {true, true, false},
    };
    for (const Case& c : cases) {
        for (const bool fromMenu : {false, true}) {
            TMenuItem root;
            TMenuItem& item = root.Add("&Eintrag", 5);
            item.SetAutoCheck(c.autoCheck);
            item.SetChecked(c.checked);
            int clicks = 0;
            item.onClick = [&](TMenuItem& clicked) {
                EXPECT_EQ(&clicked, &item);
                ++clicks;
            };
            if (fromMenu) {
                // Qt flips the mark of a checkable action by itself when it is triggered. In the
                // second row that would clear the mark, so the entry has to put it back for the
                // expected true to hold.
                item.Action()->trigger();  // as a click in the shown menu
                Pump();
            } else {
                item.Click();
            }
            EXPECT_EQ(clicks, 1);
            EXPECT_EQ(item.Checked(), c.afterClick) << c.checked << c.autoCheck << fromMenu;
            EXPECT_EQ(item.Action()->isChecked(), c.afterClick) << c.checked << c.autoCheck;
            // Only entries that can carry a mark show a box for it.
            EXPECT_EQ(item.Action()->isCheckable(), c.afterClick || c.autoCheck);
        }
    }
}

TEST(MenusTest, RadioEntriesTakeTheMarkFromTheirGroupOnly) {
    TMenuItem root;
    std::vector<TMenuItem*> items;
    for (int i = 0; i < 4; ++i) {
        auto item = std::make_unique<TMenuItem>("Wahl", i + 1);
        // The first three entries form group 1, the last one is alone in group 2.
        item->groupIndex = i < 3 ? 1 : 2;
        item->SetRadio(true);
        item->SetAutoCheck(true);
        // The menu takes over the entry and returns a reference to it; the collected pointers are
        // good as long as root lives.
        items.push_back(&root.Add(std::move(item)));
    }
    items[0]->SetChecked(true);
    items[3]->SetChecked(true);
    // Entry 1 takes the mark from entry 0 in its group, while entry 3 keeps its own.
    items[1]->Action()->trigger();
    Pump();
    EXPECT_FALSE(items[0]->Checked());
    EXPECT_TRUE(items[1]->Checked());
    EXPECT_FALSE(items[2]->Checked());
    EXPECT_TRUE(items[3]->Checked()) << "another group keeps its mark";
    for (TMenuItem* item : items) EXPECT_EQ(item->Action()->isChecked(), item->Checked());
    // Setting the mark from code clears the rest of the group just as a click does.
    items[2]->SetChecked(true);
    EXPECT_FALSE(items[1]->Checked());
    EXPECT_FALSE(items[1]->Action()->isChecked());
}

TEST(MenusTest, DisabledEntriesSeparatorsAndSubmenuTitlesDoNotClick) {
    TMenuItem root;
    int clicks = 0;
    TMenuItem& disabled = root.Add("Aus", 1);
    disabled.SetEnabled(false);
    TMenuItem& separator = root.Add("-", 2);
    TMenuItem& sub = root.Add("Untermenü»"_cp, 11);
    sub.Add("Innen", 3).onClick = [&](TMenuItem&) { ++clicks; };
    // Each of the three gets a handler that would count, and is then tried both directly and
    // through its action.
    for (TMenuItem* item : {&disabled, &separator, &sub}) {
        item->onClick = [&](TMenuItem&) { ++clicks; };
        item->Click();
        item->Action()->trigger();
    }
    // Clicks through an action arrive only when events are processed; without this the count of 0
    // would prove nothing about them.
    Pump();
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(separator.IsSeparator());
    EXPECT_TRUE(separator.Action()->isSeparator());
    EXPECT_FALSE(disabled.Action()->isEnabled());
    // The entry inside the submenu does click, which shows that the counter works and that only
    // the title is inert.
    sub.Item(0).Click();
    EXPECT_EQ(clicks, 1);
}

// Entries keep their captions in code page 1252, and the actions carry them as Unicode. A submenu
// hangs in its parent's menu as the menu of one action, so "Zuletzt" is action 1 of "&Datei" and
// leads to the two entries below it.
TEST(MenusTest, SubmenusNestAndCaptionsReachQtAsUtf8) {
    TMenuItem root;
    TMenuItem& file = root.Add("&Datei", 0);
    file.Add("Ö&ffnen"_cp, 10);
    TMenuItem& recent = file.Add("Zuletzt", 0);
    recent.Add("eins", 21);
    recent.Add("zwei", 22);
    ASSERT_NE(file.SubMenu(), nullptr);
    ASSERT_EQ(file.SubMenu()->actions().size(), 2);
    EXPECT_EQ(file.SubMenu()->actions()[0]->text(), QString::fromUtf8("Ö&ffnen"));
    EXPECT_EQ(file.Item(0).Caption(), "Ö&ffnen"_cp);
    EXPECT_EQ(file.SubMenu()->actions()[1]->menu(), recent.SubMenu());
    EXPECT_EQ(recent.SubMenu()->actions().size(), 2);
    EXPECT_EQ(recent.Item(1).tag, 22);
    EXPECT_EQ(recent.Item(1).Parent(), &recent);
    EXPECT_EQ(root.Item(0).SubMenu(), file.SubMenu());
    EXPECT_EQ(recent.SubMenu()->actions()[1]->text().toStdString(), "zwei");
}

// A click through an action is queued and reaches the handler after Qt's trigger has returned.
// That lets the handler destroy the menu with the very entry and action that were clicked, so
// whoever calls it must not touch the entry afterwards.
TEST(MenusTest, AClickHandlerMayFreeItsOwnMenu) {
    TWindow window;
    auto menu = std::make_unique<TMainMenu>();
    TMenuItem& title = menu->Items().Add("&Ansicht", 0);
    TMenuItem& entry = title.Add("Neu aufbauen", 300);
    int clicks = 0;
    entry.onClick = [&](TMenuItem&) {
        ++clicks;
        // The window lets go of the menu before it is freed; the reset comes last because the
        // entry no longer exists after it.
        window.SetMenu(nullptr);
        menu.reset();  // a view change builds the menu again
    };
    window.SetMenu(menu.get());
    entry.Action()->trigger();
    Pump();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(window.Menu(), nullptr);

    // A click still waiting when its menu is freed is dropped with it.
    auto other = std::make_unique<TMainMenu>();
    TMenuItem& late = other->Items().Add("Später", 1);
    late.onClick = [&](TMenuItem&) { ++clicks; };
    // The order matters: the click is queued, its menu dies, and only then are events processed.
    // The count stays at 1 from the first half.
    late.Action()->trigger();
    other.reset();
    Pump();
    EXPECT_EQ(clicks, 1);
}

TEST(MenusTest, HighlightedEntriesGiveTheirHint) {
    TApplication app;
    std::vector<std::string> hints;
    app.onHint = [&](const std::string& hint) { hints.push_back(hint); };
    TMenuItem root;
    TMenuItem& item = root.Add("&Inhalt  F1", 91);
    item.SetHint("Hilfe über alles"_cp);
    // Sends the signal Qt gives when the pointer or the keyboard highlights the entry, so no menu
    // has to be open.
    item.Action()->hover();
    item.Action()->hover();  // the same hint again is no change
    // The listener gets the hint in the program's code page, while the action's status tip holds
    // it as Unicode.
    EXPECT_EQ(hints, (std::vector<std::string>{"Hilfe über alles"_cp}));
    EXPECT_EQ(item.Action()->statusTip(), QString::fromUtf8("Hilfe über alles"));
}

TEST(MenusTest, ShortcutsIconsAndDefaultEntryReachTheAction) {
    TMenuItem root;
    TMenuItem& item = root.Add("&Suchen", 93);
    item.SetShortCut(MakeShortCut(VK_F1, kShift));
    EXPECT_EQ(item.Action()->shortcut().toString().toStdString(), "Shift+F1");
    item.SetShortCut(0);
    EXPECT_TRUE(item.Action()->shortcut().isEmpty());

    TBitmap icon(32, 32);
    icon.Canvas()->SetBrush({MakeColorRef(255, 0, 0), TBrushStyle::Solid, nullptr});
    icon.Canvas()->FillRect({0, 0, 32, 32});
    item.SetIcon(icon);
    ASSERT_FALSE(item.Action()->icon().isNull());
    // Checks the icon as Qt would draw it, at a pixel in the middle; the entry's own bitmap is
    // read back separately below.
    const QImage shown = item.Action()->icon().pixmap(32, 32).toImage();
    EXPECT_EQ(QColor(shown.pixel(16, 16)), QColor(255, 0, 0));
    ASSERT_TRUE(item.Icon());
    EXPECT_EQ(item.Icon()->Pixel(0, 0), MakeColorRef(255, 0, 0));
    item.ClearIcon();
    EXPECT_TRUE(item.Action()->icon().isNull());

    item.SetDefault(true);
    EXPECT_TRUE(item.Action()->font().bold());
}

TEST(MenusTest, MainMenuTitlesFillTheWindowsMenuBar) {
    TWindow window;
    TMainMenu menu;
    // Add returns the new entry, so the chained call puts "Ende" under "&Datei" and not beside it.
    menu.Items().Add("&Datei", 0).Add("Ende", 1);
    menu.Items().Add("&Hilfe", 0);
    window.SetMenu(&menu);
    auto* bar = window.Widget()->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->actions().size(), 2);
    EXPECT_EQ(bar->actions()[0]->text().toStdString(), "&Datei");
    EXPECT_NE(bar->actions()[0]->menu(), nullptr);
    EXPECT_EQ(menu.Window(), &window);

    // Another menu takes the bar; the first one is free again.
    TMainMenu second;
    second.Items().Add("&Projekt", 0);
    // The same menu bar is filled anew, so the pointer to it stays good; the link from the first
    // menu back to the window must be cut.
    window.SetMenu(&second);
    ASSERT_EQ(bar->actions().size(), 1);
    EXPECT_EQ(menu.Window(), nullptr);
    {
        TMainMenu third;
        third.Items().Add("Kurz", 0);
        // This menu dies at the end of the block while the window still uses it, so its end has to
        // detach it and empty the bar.
        window.SetMenu(&third);
    }
    EXPECT_EQ(window.Menu(), nullptr) << "a freed menu leaves the window";
    EXPECT_TRUE(bar->actions().isEmpty());
}

TEST(MenusTest, PopupMenusOpenAndClose) {
    TPopupMenu popup("pum170");
    TMenuItem& entry = popup.Items().Add("Kopieren", 80);
    int clicks = 0;
    entry.onClick = [&](TMenuItem&) { ++clicks; };
    EXPECT_EQ(popup.name, "pum170");
    // Opens the menu and returns at once, so the test can go on while it is open.
    popup.Popup(100, 100);
    EXPECT_TRUE(popup.IsOpen());
    // The click is still queued when the menu closes; closing must not drop it.
    entry.Action()->trigger();
    popup.CloseMenu();
    Pump();
    EXPECT_FALSE(popup.IsOpen());
    EXPECT_EQ(clicks, 1);

    TPopupMenu empty;
    empty.Popup(0, 0);  // no entries: nothing opens
    EXPECT_FALSE(empty.IsOpen());
}

}  // namespace
}  // namespace valdoran
