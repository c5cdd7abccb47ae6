/*
 * Builds a menu from its fixed option table and the current program state. FillMenuDefinition
 * passes each option whose switch condition holds to TMenuFill, which adds counts, hints, icons
 * and target menus and expands list kinds into several options. The option counter keeps rising
 * past the 25 places, and that lets GetMenuDefinition detect and report a menu that is too long.
 * Captions in UTF-8 are converted to Windows-1252 before they enter the definition.
 */
#include "ui/mainwindow/menus/menu_catalogue.h"

#include <algorithm>
#include <string>

#include "foundation/text/cp1252.h"
#include "foundation/messages/messages.h"
#include "foundation/text/text_hooks.h"
#include "ui/mainwindow/menus/command_hints.h"
#include "ui/mainwindow/menus/dynamic_options.h"
#include "ui/mainwindow/menus/menu_state.h"
#include "ui/mainwindow/menus/menu_tables.h"
#include "ui/mainwindow/menus/standard_options.h"
#include "project/program/program_state.h"

namespace valdoran {

bool MenuCloseSwitch = false;

namespace {

using menus::TMenuOption;
using menus::TOptionKind;

constexpr int kHelpIcon = 38;

bool IsWindowMenu(int menuNumber) {
    return menuNumber < 11 || menuNumber > 119;
}

// With whenOff false the option needs its switch on, with whenOff true it needs it off.
bool Present(const TMenuOption& o) {
    return MenuSwitchOn(o.when) != o.whenOff;
}

// Three elements give " (3)", or " 3" when the pool flag is set.
std::string CountText(const menus::TCaptionCount& count) {
    const std::string n = std::to_string(MenuListCount(count.list));
    return count.pool ? " " + n : " (" + n + ")";
}

// One menu being filled: option counter n, the definition and the icons.
class TMenuFill {
  public:
    TMenuFill(int menu, TPulldownDefRec& def, TMenuIconArray& icons)
        : menu_(menu), def_(def), icons_(icons) {}

    int Count() const { return n_; }

    void Add(const TMenuOption& o) {
        switch (o.kind) {
            case TOptionKind::Back:
                // Counting option 1 as used keeps the "Zurück" or "Schliessen" text already placed
                // there. Behind other options this changes nothing.
                n_ = std::max(n_, 1);
                return;
            case TOptionKind::Separator:
                if (Room()) AddPulldownSeparator(n_, def_);
                return;
            case TOptionKind::Submenu:
                if (!Room()) return;
                AddPulldownSubmenu(n_, o.code, Cp1252(o.caption), def_);
                if (o.hint) SetHint(Cp1252(o.hint));
                break;
            case TOptionKind::Option:
                Command(o.code, Cp1252(o.caption), o.hint);
                break;
            case TOptionKind::Dictionary:
                Command(o.code, DictionaryLanguage() + Cp1252(o.caption), o.hint);
                break;
            case TOptionKind::About:
                Command(o.code, "&Über "_cp + ProgramName(), o.hint);
                break;
            case TOptionKind::Run:
                Command(o.code, "Ausführen"_cp + RunSuffix(), o.hint);
                break;
            default:
                // These options skip the star test below, and their icons stay at 0 as the fill
                // began.
                for (const menus::TListOption& made : menus::ListOptions(o.kind)) AddMade(made);
                return;
        }
        // A counter above 25 means the option was only counted. Without this test its empty list
        // would disable option 25, because Last() stops there.
        const bool made = n_ <= kMaxMenuOptions;
        if (made && o.star != mlNone && MenuListCount(o.star) == 0)
            def_.flags[Last()] |= kMenuOptDisabled;
    }

    // The help option of a window's menu.
    void AddHelp(bool userProgramMode) {
        if (!Room()) return;
        // User program mode is tested first, so in that mode the main menu too leads to submenu
        // 88.
        if (userProgramMode) {
            AddPulldownSubmenu(n_, 88, "&Hilfe", def_);
        } else if (menu_ == kMenuMain) {
            AddPulldownSubmenu(n_, 86, "Hilfe", def_);
        } else {
            AddPulldownOption(n_, 92, "Kontexthilfe F1", def_,
                              "auf das gegenwärtige Menü bezogene Hilfe anzeigen"_cp);
        }
        icons_[Last()] = kHelpIcon;
    }

  private:
    // Options beyond 25 are only counted, so that the first 25 stay as made.
    bool Room() {
        // The counter must rise here because no Add call follows to raise it: with 25 options
        // made, two more leave it at 27.
        if (n_ < kMaxMenuOptions) return true;
        ++n_;
        return false;
    }

    void AddMade(const menus::TListOption& made) {
        if (!Room()) return;
        if (made.separator) {
            AddPulldownSeparator(n_, def_);
            return;
        }
        // The switch is global, so it is turned off just for this one caption and hint and then
        // put back to its former value.
        const bool translation = TranslationActive;
        if (made.untranslated) TranslationActive = false;
        AddPulldownOption(n_, made.code, made.caption, def_, made.hint);
        TranslationActive = translation;
    }

    // Options are numbered from 1, and the number is used directly as the array index; call it
    // after the option was added.
    std::size_t Last() const { return std::size_t(std::min(n_, kMaxMenuOptions)); }

    void SetHint(const std::string& hint) { def_.hints[Last()] = hint; }

    void Command(int code, std::string caption, const char* ownHint) {
        if (!Room()) return;
        // The count is looked up with the bare caption, before the number and the dots are
        // appended to it.
        const menus::TCaptionCount count = menus::CaptionCountOf(code, caption);
        const menus::TCommandHint codeHint = menus::CommandHint(code);
        std::string hint = Cp1252(ownHint ? ownHint : codeHint.text ? codeHint.text : "");
        if (count.list != mlNone) {
            caption += CountText(count);
            if (count.dots) caption += "..";
            // An option's own hint stays as written; only the hint of the code can take the
            // number.
            if (!ownHint && codeHint.withCount) hint += CountText({count.list, false});
        }
        AddPulldownOption(n_, std::int16_t(code), caption, def_, hint);
        // The icon is chosen from the caption as stored in the definition, so this has to come
        // after AddPulldownOption.
        icons_[Last()] = std::int16_t(menus::StandardIcon(code, def_.captions[Last()].view()));
        def_.targetMenus[Last()] = std::int16_t(menus::TargetMenuOf(menu_, code));
    }

    static std::string DictionaryLanguage() {
        const auto& language = MenuState().dictionaryLanguage;
        return language ? language() : std::string("Deutsch");
    }
    static std::string ProgramName() {
        const auto& name = MenuState().programName;
        return name ? name() : std::string(kProgramTitle);
    }
    static std::string RunSuffix() {
        // With both switches on, "(Slave)" wins.
        if (MenuSwitchOn(msSlave)) return "(Slave)";
        if (MenuSwitchOn(msMaster)) return "(Master)";
        return {};
    }

    int menu_;
    TPulldownDefRec& def_;
    TMenuIconArray& icons_;
    int n_ = 0;
};

}  // namespace

void FillMenuDefinition(int menuNumber, TPulldownDefRec& def, TMenuIconArray& icons) {
    icons.fill(0);
    InitPulldownDef(def);
    // Option 1 is written without being counted. A table that begins with a Back entry keeps it;
    // otherwise the first option added takes its place.
    if (MenuCloseSwitch)
        SetPulldownOption(1, 100, "Schliessen", def, "Das Fenster schließen"_cp);
    else
        SetPulldownOption(1, 100, "Zurück"_cp, def, "Zurück zum aufrufenden Menü"_cp);
    MenuCloseSwitch = false;

    TMenuFill fill(menuNumber, def, icons);
    for (const TMenuOption& o : menus::FixedMenuOptions(menuNumber))
        if (Present(o)) fill.Add(o);

    // Menu 138 is a window menu by its number but gets help only while its own switch is on.
    const bool helpWanted = IsWindowMenu(menuNumber) &&
                            (menuNumber != 138 || MenuSwitchOn(msRunMenuHelp));
    // A menu without options gets no help either, so its count stays 0 and GetMenuDefinition
    // returns no entries.
    if (helpWanted && fill.Count() > 0) fill.AddHelp(MenuSwitchOn(msUserProgramMode));
    // The count is stored in one byte: 270 options would wrap to 14 and pass the limit check in
    // GetMenuDefinition, while 255 still fails it.
    def.count = std::uint8_t(std::min(fill.Count(), 255));
}

int GetMenuDefinition(int menuNumber, TMenuItemDefs& entries) {
    TPulldownDefRec def;
    TMenuIconArray icons{};
    FillMenuDefinition(menuNumber, def, icons);
    if (def.count > kMaxMenuOptions) {
        ShowMessageText(std::to_string(menuNumber) + " " + std::to_string(def.count) + " " +
                        std::to_string(kMaxMenuOptions) + " ozahl>maxmenoptzahl");
        // Cutting the number is enough, since options from 26 on were never written.
        def.count = kMaxMenuOptions;
    }
    if (def.count == 0) return 0;
    return MakeMenuItemDefs(def, icons, entries);
}

}  // namespace valdoran
