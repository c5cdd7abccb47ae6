/*
 * Looks a menu number up by searching the groups in turn; the first group that has it wins.
 */
#include "ui/mainwindow/menus/menu_tables.h"

namespace valdoran::menus {

std::span<const TMenuOption> FixedMenuOptions(int menuNumber) {
    for (auto group : {FlowChartMenus, SubmenusA, SubmenusB, WindowMenusA, WindowMenusB, StateMenus})
        for (const TFixedMenu& menu : group())
            if (menu.number == menuNumber) return menu.options;
    return {};
}

}  // namespace valdoran::menus
