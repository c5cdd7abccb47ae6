#pragma once
// The options a menu makes from lists of the program state: the IO cards,
// the processes, the project history, the web links, the shown graph
// windows and the data sets.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ui/mainwindow/menus/menu_tables.h"

namespace valdoran::menus {

struct TListOption {
    bool separator = false;
    std::int16_t code = 0;
    std::string caption;  // Windows-1252
    std::string hint;     // empty: the caption
    bool untranslated = false;  // the user's own text (project names, titles)

    static TListOption Command(int code, std::string caption, std::string hint = {},
                               bool untranslated = false) {
        return {false, std::int16_t(code), std::move(caption), std::move(hint), untranslated};
    }
    static TListOption Separator() { return {true, 0, {}, {}, false}; }
};

std::vector<TListOption> ListOptions(TOptionKind kind);

}  // namespace valdoran::menus
