// The menus of the flow-chart window's elements (steps, actions, gates, branches).
#include "ui/mainwindow/menus/menu_tables.h"

namespace valdoran::menus {

namespace {

// No option here has its own hint, so each command shows the hint of its code. Code 143 is
// captioned "Typändern" here but "Ändern" in menus 2, 3 and 5.
constexpr TMenuOption kMenu1[] = {
    Opt(100, "Schliessen"),
    Opt(158, "&Minimieren"),
    Opt(141, "&Neu vor"),
    Opt(143, "Typändern"),
    Opt(147, "Markieren"),
    Sub(41, "Einfügen"),
    Opt(146, "Löschen"),
};
// Codes such as 141, 146 and 147 are shared with the menus of other elements. The hints set here
// replace the general ones so that the text speaks of the action.
constexpr TMenuOption kMenu2[] = {
    Opt(100, "Schliessen"),
    Opt(158, "&Minimieren"),
    Opt(143, "Ändern").Hint("Die gewählte Aktion ändern"),
    Opt(526, "Andere"),
    Opt(140, "&Neu hinter"),
    Opt(141, "&Neu vor").Hint("Vor der gewählten Aktion eine neue Aktion einfügen"),
    Opt(581, "Verschmelzen"),
    Opt(147, "Markieren").Hint("Die gewählte Aktion markieren"),
    Sub(41, "Einfügen"),
    Sub(42, "Verschieben"),
    Opt(119, "Sperren"),
    Opt(146, "Löschen").Hint("Die gewählte Aktion löschen."),
    Opt(236, "Definition"),
};
// Row for row the same as kMenu5, hints included; a change to one usually belongs in the other
// too.
constexpr TMenuOption kMenu3[] = {
    Opt(100, "Schliessen"),
    Opt(158, "&Minimieren"),
    Opt(140, "&Neu hinter").Hint("Hinter dem gewählten Eingang einen neuen Eingang einfügen"),
    Opt(141, "&Neu vor").Hint("Vor dem gewählten Eingang einen neuen Eingang eingefügen."),
    Opt(144, "Invertieren"),
    Opt(143, "Ändern").Hint("Den gewählten Eingang (Bedingung oder Logikbaustein) ändern."),
    Opt(526, "Andere"),
    Opt(147, "Markieren").Hint("Den gewählten Eingang markieren"),
    Sub(41, "Einfügen"),
    Sub(42, "Verschieben"),
    Opt(146, "Löschen").Hint("Den gewählten Eingang löschen."),
};
// A block offers marking and inserting only; it has no command to change or delete it.
constexpr TMenuOption kMenu4[] = {
    Opt(100, "Schliessen"),
    Opt(158, "&Minimieren"),
    Opt(147, "Markieren").Hint("Die Aktionen des gewählten Blocks markieren."),
    Sub(41, "Einfügen"),
};
constexpr TMenuOption kMenu5[] = {
    Opt(100, "Schliessen"),
    Opt(158, "&Minimieren"),
    Opt(140, "&Neu hinter").Hint("Hinter dem gewählten Eingang einen neuen Eingang einfügen"),
    Opt(141, "&Neu vor").Hint("Vor dem gewählten Eingang einen neuen Eingang eingefügen."),
    Opt(144, "Invertieren"),
    Opt(143, "Ändern").Hint("Den gewählten Eingang (Bedingung oder Logikbaustein) ändern."),
    Opt(526, "Andere"),
    Opt(147, "Markieren").Hint("Den gewählten Eingang markieren"),
    Sub(41, "Einfügen"),
    Sub(42, "Verschieben"),
    Opt(146, "Löschen").Hint("Den gewählten Eingang löschen."),
};
// Code 144 changes the step's condition here but inverts an input in menus 3 and 5, so the code
// alone does not tell what is meant: the menu it came from matters.
constexpr TMenuOption kMenu6[] = {
    Opt(100, "Schliessen"),
    Opt(158, "&Minimieren"),
    Opt(140, "&Neu hinter").Hint("Hinter dem gewählten Schritt einen neuen Schritt einfügen."),
    Opt(141, "&Neu vor").Hint("Vor der gewählten Schritt einen neuen Schritt einfügen."),
    Opt(147, "Markieren").Hint("Den gewählten Schritt markieren."),
    Sub(41, "Einfügen"),
    Sub(42, "Verschieben"),
    Opt(146, "Löschen").Hint("Den gewählten Schritt löschen."),
    Opt(144, "Bedingung").Hint("Die Schrittbedingung ändern."),
    Sub(63, "Zusätze"),
};
// Code 146 deletes the whole branch with its steps here, while in menu 6 it deletes one step; the
// hint spells out the wider effect.
constexpr TMenuOption kMenu7[] = {
    Opt(100, "Schliessen"),
    Opt(158, "&Minimieren"),
    Opt(146, "P-Zweig löschen").Hint("Den gewählten P-Zweig mit allen in ihm enthaltenen Schritten löschen"),
};
// The rows of kMenu7 plus marking, which comes before the move offered in menu 10.
constexpr TMenuOption kMenu8[] = {
    Opt(100, "Schliessen"),
    Opt(158, "&Minimieren"),
    Opt(147, "Markieren").Hint("Das P-Zweigende markieren."),
    Opt(146, "P-Zweig löschen").Hint("Den gewählten P-Zweig mit allen in ihm enthaltenen Schritten löschen"),
};
// Takes the branch end that was marked before and moves it here. Code 145 is also "Verschieben
// vor" in menu 42.
constexpr TMenuOption kMenu10[] = {
    Opt(100, "Schliessen"),
    Opt(158, "&Minimieren"),
    Opt(145, "markiertes Zweigende hierhin verschieben"),
};

// Lookup compares the number, not the position: menu 10 stands at index 8 because 9 has no entry.
// A new table needs its row here to be found.
constexpr TFixedMenu kMenus[] = {
    {1, kMenu1},
    {2, kMenu2},
    {3, kMenu3},
    {4, kMenu4},
    {5, kMenu5},
    {6, kMenu6},
    {7, kMenu7},
    {8, kMenu8},
    {10, kMenu10},
};

}  // namespace

// The span points at a table with static storage, so callers may keep it.
std::span<const TFixedMenu> FlowChartMenus() {
    return kMenus;
}

}  // namespace valdoran::menus
