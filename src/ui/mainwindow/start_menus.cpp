/*
 * Builds the fixed menus for a freshly started program from a menu number. FillStartMenuDefinition
 * clears the caller's records, adds the entries of the chosen menu through TFill and finally
 * stores their number in the definition. GetStartMenuDefinition runs it on local records and
 * converts the result into the menu builder's entries. The counts in the captions are constant
 * text here, for example "(0)".
 */
#include "ui/mainwindow/start_menus.h"

#include "foundation/cp1252.h"

namespace valdoran {

namespace {

// Adds entries one after another and keeps the definition and the icon array in step. n is the
// number of the entry added last, so after the last call it is also the count.
struct TFill {
    TPulldownDefRec& def;
    TMenuIconArray& icons;
    int n = 0;

    void Option(int code, const char* caption, int icon = 0, const char* hint = "") {
        // The call moves n on to the new entry, so the icon must be stored after it; before it,
        // the icon would land on the preceding entry.
        AddPulldownOption(n, std::int16_t(code), Cp1252(caption), def, Cp1252(hint));
        icons[std::size_t(n)] = std::int16_t(icon);
    }
    // An option that works on a selected element: disabled while the list is empty.
    void ListOption(int code, const char* caption, int icon = 0, const char* hint = "") {
        Option(code, caption, icon, hint);
        // Set with an or, so that flags the entry already has are kept.
        def.flags[std::size_t(n)] |= kMenuOptDisabled;
    }
    void Submenu(int menu, const char* caption, int icon = 0) {
        AddPulldownSubmenu(n, std::int16_t(menu), Cp1252(caption), def);
        icons[std::size_t(n)] = std::int16_t(icon);
    }
    void Separator() { AddPulldownSeparator(n, def); }
};

}  // namespace

// Both records are reset first, so whatever the caller left in them has no effect. A number
// without a case runs through the default and ends with a count of 0.
void FillStartMenuDefinition(int menuNumber, TPulldownDefRec& def, TMenuIconArray& icons) {
    icons.fill(0);
    InitPulldownDef(def);
    // Set directly and not through f, so it does not count in f.n.
    SetPulldownOption(1, 100, "Zurück"_cp, def, "Zurück zum aufrufenden Menü"_cp);
    TFill f{def, icons};
    switch (menuNumber) {
        case kMenuMain:
            f.Submenu(55, "&Projekt");
            f.Option(210, "Ausführen");
            // Gives this option a target menu besides its command code. f.n still names the entry
            // just added, so this has to stand directly after it.
            def.targetMenus[std::size_t(f.n)] = 137;
            f.Submenu(50, "Projektdaten");
            f.Submenu(58, "Darstellung");
            f.Submenu(23, "Prozess");
            f.Submenu(51, "Projektelemente");
            f.Submenu(52, "Systemdaten");
            f.Submenu(27, "Info");
            break;
        case kMenuStandardLayout:
            f.Option(158, "&Minimieren", 39, "Das Fenster als Icon zeigen");
            f.Option(111, "&Neu", 36, "Ein neues Element hinzufügen");
            f.Option(107, "Neu hinter");
            f.ListOption(117, "NeuKopie", 0,
                         "Neue Variable als Kopie der gewählten Variable hinzufügen");
            f.ListOption(112, "Ändern..", 37, "Das gewählte Element ändern");
            f.ListOption(113, "Löschen", 35);
            f.Submenu(85, "&Zusätze");
            // Submenu has no disabled variant as Option has in ListOption, so the flag is set by
            // hand on the entry just added.
            def.flags[std::size_t(f.n)] |= kMenuOptDisabled;
            break;
        case 23:
            f.Option(124, "&Ablaufplan", 10);
            f.Option(102, "Prozess&daten..");
            break;
        case 27:
            f.Option(255, "Projektinfo");
            f.Separator();
            f.ListOption(533, "Protokoll zeigen");
            f.ListOption(538, "Protokoll löschen");
            f.Option(999, "Auftritt-Statistik zeigen");
            f.Option(994, "Kamerainfo");
            f.Separator();
            f.Option(427, "&Systeminfo");
            f.Option(459, "Registryinfo");
            break;
        case 50:
            f.Option(137, "Einstellungen..");
            f.Separator();
            f.Separator();
            break;
        case 51:
            f.Option(59, "&P-Variable");
            f.Option(60, "&Variable (0)", 1);
            f.Option(62, "&Prozeduren (0)", 3);
            f.Option(63, "&Funktionen (0)", 4);
            f.Option(230, "Anweisungen (0)");
            f.Option(65, "Bedingungen (0)", 6);
            f.Option(182, "&Textvariable (0)", 16);
            break;
        case 52:
            f.Option(389, "Systemeinstellungen..");
            f.Option(190, "&Schriftarten..");
            f.Option(195, "System-Elemente", 7);
            f.Separator();
            break;
        case 55:
            f.Option(130, "&Neu..");
            f.Option(131, "Laden..");
            f.Option(138, "Suchen..");
            f.Option(132, "Speichern");
            f.Option(133, "&Speichern unter..");
            f.Separator();
            f.Option(1, "&Beenden");
            break;
        case 58:
            f.Option(217, "&Visualisierung (0)", 11);
            f.Separator();
            f.Option(767, "Personen");
            break;
        case 86:
            f.Option(92, "Kontexthilfe F1", 38);
            f.Option(93, "Index F3", 22);
            f.Option(911, "Text-Datei bearbeiten");
            f.Separator();
            f.Option(90, "&Über Valdoran");
            break;
        default:
            break;
    }
    // Menus of a window (outside 11..119) end with help.
    const bool windowMenu = menuNumber < 11 || menuNumber > 119;
    // Menu 170 gets the help submenu 86 and menu 178 the single help option, while pull-downs such
    // as 27 or 55 get neither. The test of f.n keeps an unknown number, for example 200, from
    // showing a menu with help alone.
    if (windowMenu && f.n > 0) {
        if (menuNumber == kMenuMain)
            f.Submenu(86, "Hilfe", 38);
        else
            f.Option(92, "Kontexthilfe F1", 38,
                     "auf das gegenwärtige Menü bezogene Hilfe anzeigen");
    }
    // Stored last, so that the help entry is counted too: the main menu has 8 entries of its own
    // and gets 9.
    def.count = std::uint8_t(f.n);
}

// Both records are local, so a call leaves nothing behind except the filled entries and the
// returned value.
int GetStartMenuDefinition(int menuNumber, TMenuItemDefs& entries) {
    TPulldownDefRec def;
    TMenuIconArray icons{};
    FillStartMenuDefinition(menuNumber, def, icons);
    return MakeMenuItemDefs(def, icons, entries);
}

}  // namespace valdoran
