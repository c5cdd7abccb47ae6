// The menus whose options follow the program state most: the main menus,
// the project menu with its history, running, help, the dictionaries, the
// data sets and the menus made wholly from lists of the program.
#include "ui/mainwindow/menus/menu_tables.h"

namespace valdoran::menus {

namespace {

using K = TOptionKind;

// One placeholder stands for all cards, since their number is known only from the program state.
constexpr TMenuOption kIOCards[] = {Made(K::IOCards)};
// Like kIOCards, a single placeholder, here for the processes.
constexpr TMenuOption kProcesses[] = {Made(K::Processes)};

// In user-program mode everything that writes or restores the project drops out, leaving loading,
// searching, ending and the history, plus "&Neu.." if its switch is on. The history comes last
// because its length varies.
constexpr TMenuOption kProject[] = {
    Opt(130, "&Neu..").When(msNewProjectAllowed),
    Opt(131, "Laden.."),
    Opt(138, "Suchen.."),
    Opt(132, "Speichern").Unless(msUserProgramMode),
    Opt(133, "&Speichern unter..").Unless(msUserProgramMode),
    // The Autoplay list ("&Edit..", "Start..") has its way in here.
    Sub(95, "Autoplay").Unless(msUserProgramMode),
    // The project as it was before the last backup of the ring.
    Opt(525, "Rückgängig (Sicherung laden)")
        .Hint("Das Projekt aus der vorletzten Sicherung wiederherstellen")
        .Unless(msUserProgramMode),
    Sep(),
    Opt(1, "&Beenden"),
    Made(K::History),
};

// The dictionary captions begin with a space because the language name is put in front: with the
// default language, code 370 reads "Deutsch Wort-Wörterbuch bearbeiten". The rows under
// msManyDictionaryLanguages need more than two languages and are off by default.
constexpr TMenuOption kDictionaries[] = {
    Opt(914, "Wörterbuch wählen"),
    Made(K::Dictionary, 370, " Wort-Wörterbuch bearbeiten"),
    Made(K::Dictionary, 371, " Satz-Wörterbuch bearbeiten"),
    Made(K::Dictionary, 374, " System-Wörterbuch bearbeiten"),
    Opt(375, "Wörterbuch aktualisieren").When(msManyDictionaryLanguages),
    Opt(594, "Wörterbuch exportieren").When(msManyDictionaryLanguages),
    Opt(826, "Engl. WB kopieren, Übers. importieren..").When(msManyDictionaryLanguages),
    Opt(886, "Textvariable ins Wörterbuch").When(msManyDictionaryLanguages),
    // A further language is made here, also while English is the only one.
    Opt(884, "&Neue Sprache"),
    Sep(),
    Opt(841, "&Wörterbuchtest"),
};

constexpr TMenuOption kWebLinks[] = {Made(K::WebLinks)};
constexpr TMenuOption kGraphWindows[] = {Made(K::GraphWindows)};

// The manual gives way while the tool submenus are on. The last row joins "&Über " and the program
// name, by default "&Über Valdoran".
constexpr TMenuOption kHelp[] = {
    Opt(92, "Kontexthilfe F1"),
    Opt(93, "Index F3"),
    Opt(743, "Handbuch F2").Unless(msToolMenus),
    Opt(169, "&Projekthilfe").When(msProjectHelp),
    Opt(911, "Text-Datei bearbeiten"),
    Sep(),
    Made(K::About, 90),
};

// The help of the user program: it adds the menu tree and "UPDATE" to the rows of kHelp and leaves
// out the text file editing.
constexpr TMenuOption kUserProgramHelp[] = {
    Opt(92, "Kontexthilfe F1"),
    Opt(93, "Index F3"),
    Opt(743, "Handbuch F2").Unless(msToolMenus),
    Opt(757, "Menübaum"),
    Opt(169, "&Projekthilfe").When(msProjectHelp),
    Opt(976, "UPDATE"),
    Sep(),
    Made(K::About, 90),
};

// Macros because the rows must be spliced into constexpr arrays as plain initialisers. They end
// without a comma, so the place of use supplies it.
#define VALDORAN_DATA_SET_STEPS                                                   \
    Opt(331, "&Voriger Datens."), Opt(330, "&Nächster Datens."), Sep()
// Starts with a separator to set the file commands apart from the data sets made above them.
#define VALDORAN_DATA_SET_FILES                                                   \
    Sep(), Opt(294, "&Laden.."), Opt(293, "&Speichern als.."), Opt(323, "&Neu"), \
        Opt(357, "&Löschen"), Opt(553, "Importieren..")

// Menus 106 and 107 only step through and choose data sets; 108 and 109 add the file commands.
constexpr TMenuOption kVisuDataSets[] = {VALDORAN_DATA_SET_STEPS, Made(K::VisuDataSets)};
constexpr TMenuOption kPanelDataSets[] = {VALDORAN_DATA_SET_STEPS, Made(K::PanelDataSets)};
constexpr TMenuOption kVisuDataSetFiles[] = {VALDORAN_DATA_SET_STEPS, Made(K::VisuDataSets),
                                             VALDORAN_DATA_SET_FILES};
// Differs from kVisuDataSetFiles only in the placeholder. The command codes are the same for both
// kinds, so a code such as 357 does not say which kind of data set is meant.
constexpr TMenuOption kPanelDataSetFiles[] = {VALDORAN_DATA_SET_STEPS, Made(K::PanelDataSets),
                                              VALDORAN_DATA_SET_FILES};
#undef VALDORAN_DATA_SET_STEPS
#undef VALDORAN_DATA_SET_FILES

// The first two rows exclude each other: a master gets 212 and the slave data path, any other
// program kind gets 211 alone.
constexpr TMenuOption kUserRun[] = {
    Made(K::Run, 211).Unless(msMaster),
    Made(K::Run, 212).When(msMaster),
    Opt(920, "Slave-Datenpfad").When(msMaster),
};

// The value and protocol rows follow the run settings and are off by default, as is the project
// help. "Slave Info" appears for a master only.
constexpr TMenuOption kRunParameters[] = {
    Back(),
    Opt(240, "Starten"),
    // The test view: single step, single cycle and debug runs.
    Opt(455, "&Test..").Hint("Projekt prüfen und schrittweise, taktweise oder mit Debugmodus ausführen"),
    Opt(261, "&Werte").When(msRunValues),
    Opt(247, "&Protokoll").When(msRunProtocol),
    Sub(81, "Zusätze"),
    Opt(169, "&Projekthilfe").When(msProjectHelp),
    Opt(717, "Slave Info").When(msMaster),
};

// msRunPaused swaps two sets of rows: paused offers 986, 987, 996, 533 and 172, running offers
// 985, 317, 902 and 988. With the default switches a running project thus shows 241, these four,
// 1074 and 998. A new row that suits only one of the two states needs When or Unless to match.
constexpr TMenuOption kRunning[] = {
    Opt(242, "Projekt beenden").When(msRunEndOption),
    Opt(241, "Abbrechen"),
    Opt(986, "Fortsetzen").When(msRunPaused),
    Opt(987, "Drehbuch bearbeiten").When(msRunPaused),
    Opt(996, "Gehe zu Drehbuchzeile").When(msRunPaused),
    Opt(533, "Protokoll zeigen").When(msRunPaused),
    Opt(172, "Besetzung zeigen").When(msRunPaused),
    Opt(985, "Pause").Unless(msRunPaused),
    Opt(317, "Kamerabox zeigen").Unless(msRunPaused),
    Opt(902, "Beleuchtungsbox zeigen").Unless(msRunPaused),
    Opt(988, "Drehbuch zeigen").Unless(msRunPaused),
    Opt(1074, "Debugmodus.."),
    Opt(998, "Szeneninfo zeigen"),
    Sub(113, "&Edit").When(msToolMenus),
    Sub(112, "&Generate").When(msToolMenus),
    Sub(111, "&Show").When(msToolMenus),
};

// With the default switches only "Projekt" and "&Einstellungen" remain; the project's user-mode
// settings and the tool switch bring in the others.
constexpr TMenuOption kUserProgramMain[] = {
    Sub(55, "Projekt"),
    Sub(110, "Ausführen").When(msUserRunMenu),
    Opt(168, "Messdaten").When(msUserMeasurementMenu),
    Sub(44, "&Einstellungen"),
    Sub(113, "&Edit").When(msToolMenus),
    Sub(112, "&Generate").When(msToolMenus),
    Sub(111, "&Show").When(msToolMenus),
};

// Running uses code 210 here for every program kind, unlike kUserRun with 211 and 212; only the
// caption's ending changes with the kind. By default the last two rows are absent.
constexpr TMenuOption kMain[] = {
    Sub(55, "&Projekt"),
    Made(K::Run, 210),
    Sub(50, "Projektdaten"),
    Sub(58, "Darstellung"),
    Sub(23, "Prozess"),
    Sub(51, "Projektelemente"),
    Sub(52, "Systemdaten"),
    Sub(27, "Info"),
    Sub(34, "&Programmsprache").When(msProgramLanguages),
    // The DOS target's tools while its resource folder is present.
    Sub(113, "&Edit").When(msToolMenus),
};

// These numbers lie inside the ranges of the other groups. FixedMenuOptions searches this group
// last, so a table with the same number in an earlier group would hide the one here.
constexpr TFixedMenu kMenus[] = {
    {11, kIOCards},
    {29, kProcesses},
    {55, kProject},
    {60, kDictionaries},
    {74, kWebLinks},
    {80, kGraphWindows},
    {86, kHelp},
    {88, kUserProgramHelp},
    {106, kVisuDataSets},
    {107, kPanelDataSets},
    {108, kVisuDataSetFiles},
    {109, kPanelDataSetFiles},
    {110, kUserRun},
    {137, kRunParameters},
    {138, kRunning},
    {150, kUserProgramMain},
    {170, kMain},
};

}  // namespace

std::span<const TFixedMenu> StateMenus() {
    return kMenus;
}

}  // namespace valdoran::menus
