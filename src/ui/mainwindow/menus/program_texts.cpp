#include "ui/mainwindow/menus/program_texts.h"

#include <set>

#include "foundation/text/cp1252.h"
#include "services/translation/translation.h"
#include "ui/mainwindow/menus/command_hints.h"
#include "ui/mainwindow/menus/menu_tables.h"

namespace valdoran {

namespace {

// The menus a user opens from the main window's menu bar, and the menus
// they lead to.
constexpr int kMainMenu = 170;
constexpr int kUserProgramMainMenu = 150;
constexpr int kDictionaryMenu = 60;
constexpr int kHelpMenu = 86;
constexpr int kUserProgramHelpMenu = 88;
constexpr int kRunParameterMenu = 137;
constexpr int kRunningMenu = 138;

// The hints the options show in the status bar: their own, else their
// command's.
void CollectMenuHints(const std::set<int>& menus, std::vector<std::string>& texts) {
    for (int menu : menus)
        for (const menus::TMenuOption& o : menus::FixedMenuOptions(menu)) {
            const char* hint = o.hint;
            if (!hint && o.kind != menus::TOptionKind::Submenu && o.kind != menus::TOptionKind::Separator)
                hint = menus::CommandHint(o.code).text;
            if (hint && *hint) texts.push_back(Cp1252(hint));
        }
}

void CollectMenuTexts(int menu, std::set<int>& seen, std::vector<std::string>& texts) {
    if (!seen.insert(menu).second) return;
    for (const menus::TMenuOption& o : menus::FixedMenuOptions(menu)) {
        std::string caption = Cp1252(o.caption ? o.caption : "");
        // The dictionary options begin with the language of the open
        // dictionaries: German while none is open, else the shipped one.
        if (o.kind == menus::TOptionKind::Dictionary) {
            texts.push_back(GetLanguageName(1) + caption);
            caption = GetLanguageName(0) + caption;
        }
        if (o.kind == menus::TOptionKind::Run) caption = Cp1252("Ausführen");
        if (o.kind == menus::TOptionKind::About) caption = Cp1252("&Über Valdoran");
        if (!caption.empty()) texts.push_back(caption);
        if (o.kind == menus::TOptionKind::Submenu) CollectMenuTexts(o.code, seen, texts);
    }
}

}  // namespace

std::vector<std::string> ShippedDictionaryTexts() {
    std::vector<std::string> texts;
    std::set<int> seen;
    for (int menu : {kMainMenu, kUserProgramMainMenu, kDictionaryMenu, kHelpMenu, kUserProgramHelpMenu,
                     kRunParameterMenu, kRunningMenu})
        CollectMenuTexts(menu, seen, texts);
    // The texts of the language switch and of a new language, the help
    // submenu the main menu ends with, the titles of the boxes and the
    // buttons of the dialogs.
    for (int language = 0; language <= 5; ++language) texts.push_back(GetLanguageName(language));
    for (const char* text : {"Sprache des Programms ist nun", "Programmsprache wählen", "Sprache", "Kein Wörterbuch",
                             "Kein Wörterbuch!", "Neue Sprache", "Name der neuen Sprache:", "Hilfe", "Mitteilung",
                             "Frage", "Abbruch", "Zurück", "Schliessen"})
        texts.push_back(Cp1252(text));
    CollectMenuHints(seen, texts);
    return texts;
}

}  // namespace valdoran
