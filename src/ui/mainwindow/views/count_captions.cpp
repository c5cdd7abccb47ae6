#include "ui/mainwindow/views/count_captions.h"

#include <array>
#include <optional>

#include "ui/mainwindow/menus/menu_state.h"
#include "ui/mainwindow/views/view_stack.h"
#include "ui/mainwindow/windows/child_window.h"

namespace valdoran {

namespace {

using TListCounts = std::array<int, std::size_t(mlProcesses) + 1>;

std::optional<TListCounts>& BuiltWith() {
    static std::optional<TListCounts> counts;
    return counts;
}

TListCounts CurrentCounts() {
    TListCounts counts{};
    for (std::size_t n = 0; n < counts.size(); ++n) counts[n] = MenuListCount(TMenuList(n));
    return counts;
}

}  // namespace

bool RebuildMenusOnCountChange() {
    const TListCounts now = CurrentCounts();
    std::optional<TListCounts>& built = BuiltWith();
    if (built && *built == now) return false;
    built = now;
    for (TACW* window : WindowTable)
        if (window && window->mainMenu) RebuildMenu(*window);
    return true;
}

void ForgetMenuCounts() {
    BuiltWith().reset();
}

}  // namespace valdoran
