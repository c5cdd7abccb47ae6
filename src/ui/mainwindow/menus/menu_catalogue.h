#pragma once
// The menu catalogue: every menu of the program by its menu number
// (0..236), filled as a pull-down definition with the icon numbers of its
// options, according to the program state of MenuState().
//
// Option 1 starts as "Zurück" (code 100); a menu either keeps it and adds
// its options behind it, or overwrites it. Menus of a window (numbers
// outside 11..119) end with the help option. A number without options
// gives an empty definition.

#include "ui/framework/menu_defs.h"

namespace valdoran {

inline constexpr int kMenuMain = 170;
inline constexpr int kMenuMainUserProgram = 150;
inline constexpr int kMenuStandardLayout = 178;
inline constexpr int kLastMenuNumber = 236;

// Set before a menu is built to make option 1 "Schliessen" instead of
// "Zurück"; every catalogue call clears it.
extern bool MenuCloseSwitch;

void FillMenuDefinition(int menuNumber, TPulldownDefRec& def, TMenuIconArray& icons);

// The catalogue callback of the menu builder: the entries of a menu number
// and their count. More than 25 options are reported ("<menu> <count> 25
// ozahl>maxmenoptzahl") and cut to 25.
int GetMenuDefinition(int menuNumber, TMenuItemDefs& entries);

}  // namespace valdoran
