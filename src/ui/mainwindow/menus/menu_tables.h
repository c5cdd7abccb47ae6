#pragma once
// The fixed menus of the catalogue as data: for each menu number its options
// in order. An option is a command (caption and code), a submenu (caption
// and the submenu's menu number), a separator, or a place where options of
// the program state are made (the IO cards, the processes, the history ...).
// Options may be present only while a switch is on (or off), and options
// that act on the selected element of a list are disabled while that list is
// empty. Captions and hints are UTF-8 here.

#include <cstdint>
#include <span>

#include "ui/mainwindow/menus/menu_state.h"

namespace valdoran::menus {

enum class TOptionKind : std::uint8_t {
    Option,
    Submenu,
    Separator,
    Back,        // keeps option 1, the "Zurück" (or "Schliessen") option
    Dictionary,  // the dictionary language's name before the caption
    About,       // "&Über " and the program name
    Run,         // "Ausführen", then "(Slave)" or "(Master)" by the program kind
    IOCards,
    Processes,
    History,
    WebLinks,
    GraphWindows,
    VisuDataSets,
    PanelDataSets,
};

struct TMenuOption {
    TOptionKind kind = TOptionKind::Option;
    std::int16_t code = 0;  // command code, or the submenu's menu number
    const char* caption = "";
    const char* hint = nullptr;  // nullptr: the hint of the command code
    TMenuList star = mlNone;     // disabled while this list is empty
    TMenuSwitch when = msAlways;
    bool whenOff = false;  // present while the switch is off instead

    constexpr TMenuOption Hint(const char* text) const {
        TMenuOption o = *this;
        o.hint = text;
        return o;
    }
    constexpr TMenuOption Star(TMenuList list) const {
        TMenuOption o = *this;
        o.star = list;
        return o;
    }
    constexpr TMenuOption When(TMenuSwitch sw) const {
        TMenuOption o = *this;
        o.when = sw;
        return o;
    }
    constexpr TMenuOption Unless(TMenuSwitch sw) const {
        TMenuOption o = When(sw);
        o.whenOff = true;
        return o;
    }
};

constexpr TMenuOption Opt(int code, const char* caption) {
    return {TOptionKind::Option, std::int16_t(code), caption};
}
constexpr TMenuOption Sub(int menu, const char* caption) {
    return {TOptionKind::Submenu, std::int16_t(menu), caption};
}
constexpr TMenuOption Sep() {
    return {TOptionKind::Separator};
}
constexpr TMenuOption Back() {
    return {TOptionKind::Back, 100};
}
constexpr TMenuOption Made(TOptionKind kind, int code = 0, const char* caption = "") {
    return {kind, std::int16_t(code), caption};
}

struct TFixedMenu {
    int number;
    std::span<const TMenuOption> options;
};

// The menus by group, each in ascending number.
std::span<const TFixedMenu> FlowChartMenus();  // 1..10
std::span<const TFixedMenu> SubmenusA();       // 11..59
std::span<const TFixedMenu> SubmenusB();       // 60..119
std::span<const TFixedMenu> WindowMenusA();    // 120..169
std::span<const TFixedMenu> WindowMenusB();    // 170..236
// The menus whose options depend most on the program state (main menus,
// project, run, help, data-set and dynamic menus).
std::span<const TFixedMenu> StateMenus();

// The options of a menu number; empty when none are defined.
std::span<const TMenuOption> FixedMenuOptions(int menuNumber);

}  // namespace valdoran::menus
