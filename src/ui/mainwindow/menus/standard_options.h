#pragma once
// What the recurring options of the menus share wherever they appear: the
// icon of their command, the element count some captions carry, and the
// menu of the view that some commands open (read by the menu tree).

#include <string_view>

#include "ui/mainwindow/menus/menu_state.h"

namespace valdoran::menus {

// The icon number (Windows-1252 caption; 0 = none) of an option.
int StandardIcon(int code, std::string_view caption);

// The count a caption carries: "&Variable (3)", or for the pools
// "&Funktionenpool 3". list mlNone: no count.
struct TCaptionCount {
    TMenuList list = mlNone;
    bool pool = false;
    bool dots = false;  // ".." follows the count
};
// caption: Windows-1252, without the count.
TCaptionCount CaptionCountOf(int code, std::string_view caption);

// The menu of the view the option's command opens; 0 = none.
int TargetMenuOf(int menuNumber, int code);

}  // namespace valdoran::menus
