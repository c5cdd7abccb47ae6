#pragma once
// The menus the program shows right after its start, in the state of a new
// project: the main menu (170), the standard layout's menu (178) and their
// pull-downs. The full menu catalogue with all menu numbers and program
// states replaces this through MainWindowHooks().menuCatalogue.

#include "ui/framework/menu_defs.h"

namespace valdoran {

inline constexpr int kMenuMain = 170;
inline constexpr int kMenuMainUserProgram = 150;
inline constexpr int kMenuStandardLayout = 178;

// Fills the definition and icon numbers of a menu number; a number it does
// not know gets no option.
void FillStartMenuDefinition(int menuNumber, TPulldownDefRec& def, TMenuIconArray& icons);
// The catalogue callback of the menu builder over FillStartMenuDefinition.
int GetStartMenuDefinition(int menuNumber, TMenuItemDefs& entries);

}  // namespace valdoran
