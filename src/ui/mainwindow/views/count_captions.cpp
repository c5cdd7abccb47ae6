/*
 * Keeps, for each window number, the list counts its menu was built with and rebuilds a menu when
 * they no longer match. NoteMenuCounts stores the counts, RebuildMenusOnCountChange compares and
 * rebuilds, and ForgetMenuCounts empties the slots.
 */
#include "ui/mainwindow/views/count_captions.h"

#include <array>
#include <optional>

#include "ui/mainwindow/menus/menu_state.h"
#include "ui/mainwindow/views/view_stack.h"
#include "ui/mainwindow/windows/child_window.h"

namespace valdoran {

namespace {

using TListCounts = std::array<int, std::size_t(mlProcesses) + 1>;

// By window number (0 the main window).
std::array<std::optional<TListCounts>, kChildWindowCount + 1>& BuiltWith() {
    static std::array<std::optional<TListCounts>, kChildWindowCount + 1> counts;
    return counts;
}

TListCounts CurrentCounts() {
    TListCounts counts{};
    for (std::size_t n = 0; n < counts.size(); ++n) counts[n] = MenuListCount(TMenuList(n));
    return counts;
}

// Null for a window number outside the table; such a window is neither noted nor rebuilt.
std::optional<TListCounts>* SlotOf(const TACW& window) {
    const int n = window.childIndex;
    return n >= 0 && n <= kChildWindowCount ? &BuiltWith()[std::size_t(n)] : nullptr;
}

}  // namespace

void NoteMenuCounts(const TACW& window) {
    if (std::optional<TListCounts>* slot = SlotOf(window)) *slot = CurrentCounts();
}

bool RebuildMenusOnCountChange() {
    const TListCounts now = CurrentCounts();
    bool rebuilt = false;
    for (TACW* window : WindowTable) {
        if (!window || !window->mainMenu) continue;
        std::optional<TListCounts>* slot = SlotOf(*window);
        // An empty slot counts as changed, so a window that was never noted or was forgotten is
        // rebuilt once.
        if (!slot || (*slot && **slot == now)) continue;
        RebuildMenu(*window);  // notes the counts
        *slot = now;
        rebuilt = true;
    }
    return rebuilt;
}

void ForgetMenuCounts() {
    for (auto& slot : BuiltWith()) slot.reset();
}

}  // namespace valdoran
