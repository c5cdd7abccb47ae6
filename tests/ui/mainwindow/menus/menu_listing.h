#pragma once
// A text listing of menu definitions, one line per option, for comparing the
// catalogue with its golden file.

#include <string>

namespace valdoran::testing_support {

// Menus first..last as the catalogue fills them in the current state:
//   <menu> <option> <code> [sub] [off] "<caption>" hint "<hint>" [icon <n>] [-> <target>]
// a separator as "<menu> <option> ---", a menu without options as "<menu> (none)".
std::string MenuListing(int first, int last);

}  // namespace valdoran::testing_support
