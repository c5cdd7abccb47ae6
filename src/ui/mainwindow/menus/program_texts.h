#pragma once
// The program's own texts the shipped dictionaries translate: the captions
// and hints of the menus a user opens from the main window's menu bar (and
// the menus they lead to), the language names and the texts of the
// language switch, the box titles and dialog buttons. Windows-1252, as the
// translation looks them up.

#include <string>
#include <vector>

namespace valdoran {

std::vector<std::string> ShippedDictionaryTexts();

}  // namespace valdoran
